// The termination totals block and the net-pay check.
#include "DemonstRescisao.h"

#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"

namespace Rescisao {

void TDemonstRescisaoBase::ImprimirBlocoTotais(bool homolognet) {
  // The form items store their amounts in the report currency, as every other
  // total already is.
  const double bruto = homolognet ? FTotalGeralProvento : FTotalPro;
  RepParam("C1", rtl::FormatFloat("#,##0.00", bruto));
  RepParam("C2", rtl::FormatFloat("#,##0.00", FTotalDes));
  FValoresBrutoResc = bruto;
  FValoresLiqResc = bruto - FTotalDes;
  if (ProfessorDetalhadoPorEvento() || ProfessorDetalhadoPorTipoAula())
    RepParam("C3", rtl::FormatFloat("#,##0.00", FTotalPro > FTotalDes ? FTotalPro - FTotalDes : FTotalDes - FTotalPro));
  else
    RepParam("C3", rtl::FormatFloat("#,##0.00", FTotalLiq));
  if (homolognet && Kutil::TruncateValor(FTotalLiq, 2) != Kutil::TruncateValor(FTotalPro - FTotalDes, 2))
    Avisos->AddInconsistencia(
        "ATENÇÃO: O valor líquido da rescisão não está igual ao demonstrado na listagem dos eventos.",
        FCodigoEmpresa, FCodigoFuncContr);
  FRem = Kutil::Dividir(FRem, FDiasTrab) * 30;
  RepParam("C0", rtl::FormatFloat("#,##0.00", FRem));
  RepParam("pRemun", rtl::FormatFloat("#,##0.00", FRemun));
  RepParam("pSaldoFGTS", rtl::FormatFloat("###,##0.00", FSaldoFGTS));
  PreencherSalarioBase();
  if (FVariante.ImprimeTotais) ImprimirSecao(11);
  ImprimirFGTSRescisaoSimulada();
  FPrintInfFunc = true;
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
