#pragma once
// Captions of the health-plan and alimony lines, shared by the termination
// statements and the vacation receipt, which hold cursors of the same columns.
#include <string>

#include "db/DataSet.h"

namespace Rescisao {

// "Seq NomeBenef" of the health-plan cursor's current row.
std::string PegarTextoBeneficiarioPlanoSaude(Db::TkClientDataSet& curPlanoSaude);
// "Titular / " (TipoBeneficiario 1) or "Dependentes / ", then NomeOutEmp.
std::string PegarTextoTitularDependente(Db::TkClientDataSet& curPlanoSaude);
// The current row's number within the alimony cursor's range (from 1), " - "
// and its NomeBenef.
std::string PegarTextoBeneficiarioPensao(Db::TkClientDataSet& curPensaoJudicial);

}  // namespace Rescisao
