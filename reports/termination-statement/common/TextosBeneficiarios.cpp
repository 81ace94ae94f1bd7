/*
 * Supplies the query texts for health-plan charges and alimony amounts, and builds line captions
 * from the rows they return. The health-plan query returns single charges, with a computed column
 * that tells employee from dependant, while the alimony query returns amounts already summed per
 * beneficiary. The caption functions read the cursor's current row and do not move it, so the
 * caller has to position it first.
 */
#include "TextosBeneficiarios.h"

#include "rtl/SysUtils.h"

namespace Rescisao {

// A charge qualifies by its payroll period, by the termination date when it has no period, or by a
// vacation that starts or ends in the range; only receipt sequence 1, or none, is accepted. The
// name falls back to the employee's when no dependant is found. "%s" follows a finished condition,
// so inserted text must begin with AND. The ordering uses column positions, 16 being Complementar,
// so a new column in the middle of the list would shift it.
const char* SqlCursorPlanoSaude() {
  return "select C.CODIGOEMPRESA, C.CodigoFuncContr, C.TIPODESPESA, C.DATAINICIALFERIAS, RF.DataFinalFerias, "
         "RF.DataAbono, C.CODIGOOUTEMP, OE.NomeOutEmp, C.CODIGODEPEND, C.SEQ, C.VALOR, C.VALORBENFEMP, "
         "Coalesce(D.NomeDepend, FP.NomeFunc) NomeBenef, RF.DiasFerias, RF.DiasAbono, C.Complementar, case "
         "when(C.CODIGODEPEND is null) then 1 else 2 end TipoBeneficiario from CALCULOFUNCPLANOSAUDE C join "
         "funcContrato FC on FC.CodigoEmpresa = C.CodigoEmpresa and FC.CodigoFuncContr = C.CodigoFuncContr "
         "join "
         "Funcionario FP on FP.CodigoFunc = FC.CodigoFunc join OUTRAEMPEMP OEE on OEE.CodigoEmpresa = "
         "C.CodigoEmpresa and OEE.CodigoOutEmp = C.CodigoOutEmp join OutraEmpresa OE on OE.CodigoOutEmp = "
         "OEE.CodigoOutEmp left join Periodocalculo PC on PC.CodigoEmpresa = C.CodigoEmpresa and "
         "PC.CodigoPerCalculo = C.CodigoPerCalculo left join Dependente D on D.CodigoFunc = FC.CodigoFunc "
         "and "
         "D.CodigoDepend = C.CodigoDepend left join reciboferias RF on RF.CodigoEmpresa = C.CodigoEmpresa "
         "and "
         "RF.CodigoFuncContr = C.CodigoFuncContr and RF.datainicial = C.datainicial and RF.datainicialferias "
         "= "
         "C.datainicialferias and RF.seqreciboferias = C.seqreciboferias left join rescisao R on "
         "R.CodigoEmpresa = C.CodigoEmpresa and R.CodigoFuncContr = C.CodigoFuncContr and R.complementar = "
         "C.complementar where ((PC.Compet between :pDataInicial and :pDataFinal) or (R.DataResc between "
         ":pDataInicial and :pDataFinal and C.CodigoPerCalculo is null) or (C.DataInicialFERIAS between "
         ":pDataInicial and :pDataFinal or RF.DataFinalFERIAS between :pDataInicial and :pDataFinal)) and "
         "coalesce(C.SeqReciboFerias, 1) = 1 %s order by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16";
}

// Besides the date range this needs :pCodigoTipoCalc, :pDataInicialAno and :pDataFinalAno. With
// type 21 or 23, rows of type 20 from the whole Ano range count too, not just the requested type
// within the normal range. A CodigoPerCalculo of zero is treated like null when matching by
// termination date. Amounts are summed per group, while the percentage, payment type and days take
// the maximum; any plain column added to the select must also join the group by.
const char* SqlCursorPensaoJudicial() {
  return "select C.CODIGOEMPRESA, C.CodigoFuncContr, EV.CODIGOESTRUT, C.DATAINICIALFERIAS, "
         "RF.DataFinalFerias, "
         "RF.DataAbono, C.CODIGOBENEF, P.NomeBenef, CAST(MAX(P.PercValor) AS NUMERIC(16,4)) PercValor, "
         "MAX(P.TIPOPGTO) TIPOPGTO, CAST(SUM(C.VALOR) AS NUMERIC(14,2)) Valor, CAST(MAX(RF.DiasFerias) AS "
         "NUMERIC(4,2)) DiasFerias, CAST(MAX(RF.DiasAbono) AS NUMERIC(4,2)) DiasAbono from CALCULOPENSAO C "
         "join "
         "EVENTO EV on EV.CodigoEvento = C.CodigoEvento left join Periodocalculo PC on PC.CodigoEmpresa = "
         "C.CodigoEmpresa and PC.CodigoPerCalculo = C.CodigoPerCalculo left join PensaoJud P on "
         "P.CodigoEmpresa "
         "= C.CodigoEmpresa and P.CodigoFuncContr = C.CodigoFuncContr and P.CodigoBenef = C.CODIGOBENEF left "
         "join reciboferias RF on RF.CodigoEmpresa = C.CodigoEmpresa and RF.CodigoFuncContr = "
         "C.CodigoFuncContr "
         "and RF.datainicialferias = C.datainicialferias and RF.seqreciboferias = C.seqreciboferias left "
         "join "
         "rescisao R on R.CodigoEmpresa = C.CodigoEmpresa and R.CodigoFuncContr = C.CodigoFuncContr and "
         "R.Complementar = C.Complementar where ((PC.Compet between :pDataInicial and :pDataFinal and "
         "PC.CodigoTipoCalc = :pCodigoTipoCalc) or ((21 = :pCodigoTipoCalc or 23 = :pCodigoTipoCalc) and "
         "PC.CodigoTipoCalc = 20 and PC.Compet between :pDataInicialAno and :pDataFinalAno) or (R.DataResc "
         "between :pDataInicial and :pDataFinal and coalesce(C.CodigoPerCalculo, 0) = 0) or "
         "(C.DataInicialFERIAS "
         "between :pDataInicial and :pDataFinal or RF.DataFinalFERIAS between :pDataInicial and "
         ":pDataFinal)) and "
         "coalesce(C.SeqReciboFerias, 1) = 1 %s group by C.CODIGOEMPRESA, C.CodigoFuncContr, "
         "EV.CODIGOESTRUT, "
         "C.DATAINICIALFERIAS, RF.DataFinalFerias, RF.DataAbono, C.CODIGOBENEF, P.NomeBenef order by 1, 2, "
         "3, 4";
}

std::string PegarTextoBeneficiarioPlanoSaude(Db::TkClientDataSet& cur) {
  return cur.FieldByName("Seq").AsString() + " " + cur.FieldByName("NomeBenef").AsString();
}

// TipoBeneficiario is computed by the health-plan query as 1 when CODIGODEPEND is null and 2
// otherwise; here whatever is not 1 is captioned as a dependant.
std::string PegarTextoTitularDependente(Db::TkClientDataSet& cur) {
  return std::string(cur.FieldByName("TipoBeneficiario").AsInteger() == 1 ? "Titular / " : "Dependentes / ") +
         cur.FieldByName("NomeOutEmp").AsString();
}

// The number is the row's position, not a stored code, so it depends on the range and order the
// cursor has at the time of the call.
std::string PegarTextoBeneficiarioPensao(Db::TkClientDataSet& cur) {
  return rtl::IntToStr(cur.RecNo()) + " - " + cur.FieldByName("NomeBenef").AsString();
}

}  // namespace Rescisao
