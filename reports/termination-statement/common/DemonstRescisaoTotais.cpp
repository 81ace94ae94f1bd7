// The termination totals block and the net-pay check.
#include "DemonstRescisao.h"

#include <cmath>

#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"

namespace Rescisao {

// In the HomologNet ordering the gross is what the listing printed as
// provents (the form items, the agreement differences of item 95 among them,
// and the events without a form code); the agreement differences of item 115
// count with the deductions and both kinds of difference with the net, so
// that provents less deductions is the net whenever the termination's own
// summary events agree (which the net-pay check tells).
void TDemonstRescisaoBase::ImprimirBlocoTotais(bool homolognet) {
  // The form items store their amounts in the report currency, as every other
  // total already is.
  // In another currency each line is converted on its own: the totals are
  // the sums of the printed lines, not the stored totals converted.
  const bool outraMoeda = FValorCotacao != 1;
  const double bruto = homolognet ? FTotalGeralProvento : outraMoeda ? FProventosListados : FTotalPro;
  const double diferencas = homolognet ? FDiferencasProvento - FDiferencasDesconto : 0.0;
  const double descontos = outraMoeda ? (homolognet ? FTotalGeralDescont : FDescontosListados)
                                      : FTotalDes + (homolognet ? FDiferencasDesconto : 0.0);
  RepParam("C1", rtl::FormatFloat("#,##0.00", bruto));
  RepParam("C2", rtl::FormatFloat("#,##0.00", descontos));
  FValoresBrutoResc = bruto;
  FValoresLiqResc = bruto - descontos;
  if (outraMoeda)
    RepParam("C3", rtl::FormatFloat("#,##0.00", bruto - descontos));
  else if (ProfessorDetalhadoPorEvento() || ProfessorDetalhadoPorTipoAula())
    RepParam("C3", rtl::FormatFloat("#,##0.00", std::abs(FTotalPro - FTotalDes) + diferencas));
  else
    RepParam("C3", rtl::FormatFloat("#,##0.00", FTotalLiq + diferencas));
  // The net-pay check compares the stored totals, whatever printed.
  if (homolognet && Kutil::TruncateValor(FTotalLiq, 2) != Kutil::TruncateValor(FTotalPro - FTotalDes, 2))
    Avisos->AddInconsistencia(
        "ATENÇÃO: O valor líquido da rescisão não está igual ao demonstrado na listagem dos eventos.",
        FCodigoEmpresa, FCodigoFuncContr);
  FRem = RemuneracaoMensal();
  RepParam("C0", rtl::FormatFloat("#,##0.00", FRem));
  RepParam("pRemun", rtl::FormatFloat("#,##0.00", FRemun));
  RepParam("pSaldoFGTS", rtl::FormatFloat("###,##0.00", FSaldoFGTS));
  PreencherSalarioBase();
  if (FVariante.ImprimeTotais) ImprimirSecao(11);
  ImprimirFGTSRescisaoSimulada();
  FPrintInfFunc = true;
}

// The month the salary balance stands for: the balance over its days times
// 30. A balance that is the salary's own days (salary / 30 x days, rounded
// to the cent in the report's currency) is the salary's month, so the
// salary prints as itself rather than the rounded balance scaled back up.
double TDemonstRescisaoBase::RemuneracaoMensal() const {
  if (FDiasTrab <= 0) return 0;
  if (std::abs(FRem - FSalarioRescisao / 30 * FDiasTrab) < 0.01) return FSalarioRescisao;
  return FRem / FDiasTrab * 30;
}

void TDemonstRescisaoBase::ImprimirTotalRescisaoHomolognet() {
  if (!FPrint) return;
  if (FPrintTotal) ImprimirSubtotalGrupo();
  ImprimirBlocoTotais(true);
}

void TDemonstRescisaoBase::ImprimirTotalRescisao() {
  if (!FPrint || !FTemEvento) return;
  FTemEvento = false;
  ImprimirBlocoTotais(false);
}

void TDemonstRescisaoBase::FinalizarTotalRescisao() {
  if (!FPrint || (FTipoOrdenacao != 0 && FTipoOrdenacao != 1)) return;
  FTemEvento = true;
  ImprimirTotalRescisao();
}

void TDemonstRescisaoBase::PreencherSalarioBase() {
  if (FFormaCalculo != 2) {
    RepParam("pSalarioBase", rtl::FormatFloat("##,###,##0.00", FValorSal));
    return;
  }
  RepParam("pSalarioBase",
           rtl::FormatFloat("##,###,##0.00",
                            FRefEventoProf > 0 ? Kutil::Dividir(FValEventoProf, FRefEventoProf) * 60 : 0.0));
  FValEventoProf = 0;
  FRefEventoProf = 0;
}

}  // namespace Rescisao
