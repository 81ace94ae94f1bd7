#pragma once
// The caption of an apportionment unit in the registers that list a row per
// employee and unit: other company, cost centre and class type with their
// names, or "Sem Rateio" for a row with none. The reports' tables differ, so
// each hands over its current row's six unit fields.
#include <string>

#include "db/DataSet.h"

namespace Rateio {

// The unit fields of a table's current row (codes and captions).
struct TCamposUnidade {
  const Db::TField* CodigoOutEmp = nullptr;
  const Db::TField* NomeOutEmp = nullptr;
  const Db::TField* CodigoCentroCusto = nullptr;
  const Db::TField* DescrCentroCusto = nullptr;
  const Db::TField* CodigoProfTipoAula = nullptr;
  const Db::TField* DescrProfTipoAula = nullptr;
};

// The six fields of a mapping object that names them like the tables do.
template <class TMapa>
TCamposUnidade CamposUnidade(const TMapa& m) {
  return {m.CodigoOutEmp,     m.NomeOutEmp,         m.CodigoCentroCusto,
          m.DescrCentroCusto, m.CodigoProfTipoAula, m.DescrProfTipoAula};
}

// Other company (code to 4 digits) + "-" + name + four blanks, cost centre
// (code to 10 digits) + "-" + description + three blanks, class type (code to
// 4 digits) + "-" + description; each part only when its code is not null.
std::string TextoRateio(const TCamposUnidade& u);

}  // namespace Rateio
