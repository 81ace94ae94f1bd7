#pragma once
// Positions the walked dataset on the employee of a sorted matrix row: the
// record whose CodigoEmpresa and CodigoFuncContr equal the row's company
// (column 0) and contract cells. False when no record matches; the staff
// listings then end their walk as if the rows had ended.
#include "db/DataSet.h"
#include "rtl/Variant.h"

namespace Funcionarios {

bool LocalizarFuncionario(Db::TkClientDataSet& ds, const rtl::Variant& matriz, int linha, int colunaContrato);

}  // namespace Funcionarios
