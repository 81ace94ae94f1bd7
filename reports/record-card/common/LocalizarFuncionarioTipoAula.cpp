/*
 * Looks the row up by two or three key fields, choosing the key from the matrix row itself.
 */
#include "LocalizarFuncionarioTipoAula.h"

namespace FichaRegistro {

bool LocalizarFuncionarioTipoAula(Db::TkClientDataSet& ds, const rtl::Variant& matriz, int linha, int colunaContrato,
                                  int colunaTipoAula) {
  const rtl::Variant tipoAula = matriz(linha, colunaTipoAula);
  // An empty cell is left out of the key instead of being searched for as a value.
  if (tipoAula.IsClear())
    return ds.Locate("CodigoEmpresa;CodigoFuncContr", rtl::VarArrayOf({matriz(linha, 0), matriz(linha, colunaContrato)}));
  return ds.Locate("CodigoEmpresa;CodigoFuncContr;CodigoProfTipoAula",
                   rtl::VarArrayOf({matriz(linha, 0), matriz(linha, colunaContrato), tipoAula}));
}

}  // namespace FichaRegistro
