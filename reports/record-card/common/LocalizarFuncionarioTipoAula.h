#pragma once
// Positions a matrix-sorted listing's walked dataset on the row that a sorted
// matrix row stands for, where a teacher has one row per class type: on
// company, contract and class type when the row's class-type cell holds a
// value, on company and contract when it is empty or null.
#include "db/DataSet.h"
#include "rtl/Variant.h"

namespace FichaRegistro {

// The company is matrix column 0; the contract and the class type are the
// given columns. Answers whether the row was found.
bool LocalizarFuncionarioTipoAula(Db::TkClientDataSet& ds, const rtl::Variant& matriz, int linha, int colunaContrato,
                                  int colunaTipoAula);

}  // namespace FichaRegistro
