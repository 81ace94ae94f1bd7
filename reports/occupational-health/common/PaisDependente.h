#pragma once
// The employee's parents among the dependants (relationship '03', 1 the
// father, 2 the mother), as the accident and benefit forms print them.
#include <string>

#include "db/Kutildb.h"

namespace PaisDependente {

struct TPais {
  std::string Pai, Mae;
  bool TemPai = false, TemMae = false;
};

// Runs the parents statement for the contract the first time (cursor empty)
// and re-runs it after; walking the parents in name order, the last father
// and the last mother win.
TPais LerPais(Kutildb::TDataSetPtr& cursor, int empresa, int contrato);

}  // namespace PaisDependente
