#pragma once
// The health-plan and alimony cursors' statements and the captions of their
// lines, shared by the termination statements and the vacation receipt.
#include <string>

#include "db/DataSet.h"

namespace Rescisao {

// The statements of the health-plan (CALCULOFUNCPLANOSAUDE) and alimony
// (CALCULOPENSAO) cursors: the charges of a payroll period, a termination or a
// vacation receipt within :pDataInicial..:pDataFinal. "%s" takes the caller's
// selection, written by FilterInterval; the text still goes through PegarSQL.
const char* SqlCursorPlanoSaude();
const char* SqlCursorPensaoJudicial();

// "Seq NomeBenef" of the health-plan cursor's current row.
std::string PegarTextoBeneficiarioPlanoSaude(Db::TkClientDataSet& curPlanoSaude);
// "Titular / " (TipoBeneficiario 1) or "Dependentes / ", then NomeOutEmp.
std::string PegarTextoTitularDependente(Db::TkClientDataSet& curPlanoSaude);
// The current row's number within the alimony cursor's range (from 1), " - "
// and its NomeBenef.
std::string PegarTextoBeneficiarioPensao(Db::TkClientDataSet& curPensaoJudicial);

}  // namespace Rescisao
