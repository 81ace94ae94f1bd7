#pragma once
// TkrolORRelacaoGRCS: the union contribution list por tipo (the shared run of the
// contribution lists with this list's variant).
#include "RelacaoGRCS.h"

class TkrolORRelacaoGRCS : public Sindicato::TRelacaoGRCSBase {
 public:
  explicit TkrolORRelacaoGRCS(Krwclass::TkrwReport* ARep)
      : TRelacaoGRCSBase(ARep, Sindicato::TVarianteGRCS{false, false, false}) {}
};
