/*
 * Finds a worker's father and mother among the dependants. The caller keeps the cursor between
 * calls: an empty one is opened, an existing one is rerun with the new keys.
 */
#include "PaisDependente.h"

#include "db/DataSet.h"
#include "rtl/Variant.h"

namespace PaisDependente {
namespace {
const char* const kSqlPais =
    "select nomedepend, sexo  from dependente where parentesco = '03'   and codigoempresa = :CodigoEmpresa   and "
    "CodigoFuncContr = :CodigoFuncContr order by 1";
}  // namespace

TPais LerPais(Kutildb::TDataSetPtr& cursor, int empresa, int contrato) {
  const auto valores = rtl::VarArrayOf({empresa, contrato});
  if (!cursor)
    cursor = Kutildb::ExecutarSQL(kSqlPais, valores, false, true);
  else
    Kutildb::RefreshSQL(cursor, valores);
  TPais p;
  // Rows arrive in name order and later ones overwrite: with Carlos and José both sexo 1, José
  // stays.
  for (cursor->First(); !cursor->Eof(); cursor->Next()) {
    const int sexo = cursor->FieldByName("Sexo").AsInteger();
    if (sexo == 1) {
      p.Pai = cursor->FieldByName("NomeDepend").AsString();
      p.TemPai = true;
    } else if (sexo == 2) {
      p.Mae = cursor->FieldByName("NomeDepend").AsString();
      p.TemMae = true;
    }
  }
  return p;
}

}  // namespace PaisDependente
