/*
 * Finds a matrix row's employee with one two-field lookup, the values given in the order of the
 * field names.
 */
#include "LocalizarFuncionario.h"

namespace Funcionarios {

bool LocalizarFuncionario(Db::TkClientDataSet& ds, const rtl::Variant& matriz, int linha,
                          int colunaContrato) {
  return ds.Locate("CodigoEmpresa;CodigoFuncContr",
                   rtl::VarArrayOf({matriz(linha, 0), matriz(linha, colunaContrato)}));
}

}  // namespace Funcionarios
