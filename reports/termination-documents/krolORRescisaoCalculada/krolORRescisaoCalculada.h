#pragma once
// "Relação de Rescisões Calculadas": one line per termination of the main
// query (real or simulated, of a period or of a batch of collective
// terminations) with six amounts totalled per company, establishment and
// org-chart unit by the group-break engine: FGTS balance, termination pay
// basis, provents, discounts, net value and the FGTS of the collection guide,
// each group with its record count. The amounts come from the main query as
// they stand (the guide's FGTS is the GRFC total to collect; a simulation has
// no guide and shows 0). The workplace (establishment and unit) is the one
// in force at the termination date, put in the rows by the termination
// listings' routine (LocalRescisao.h); without one a termination groups
// under establishment 0 and unit "".
//
// The class shares its name with the net termination listing's; each lives
// in its deliverable's namespace.
#include <memory>

#include "TermoRescisaoBase.h"
#include "payroll/Kquebra.h"

namespace krolORRescisaoCalculada {

class TkrolORLiquidoRescisao : public TermosRescisao::TTermoRescisaoBase {
 public:
  using TTermoRescisaoBase::TTermoRescisaoBase;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  // "pSimulado" must exist in the definition.
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void LerParametros();
  void MontarQuebras();
  void DefinirOrdenacao();
  void DoCabecalhoQuebra(const std::string& texto);
  void DoTotalQuebra(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais, int registros);
  void ImprimirFechamentoSeCouber();

  int FOrdenacao = 0;
  int FQuebraPagina = 0;
  int FQuebra = 0;
  std::unique_ptr<Kquebra::TkQuebra> Quebra;
  bool FSimulado = false;
  std::string FIndice;
};

}  // namespace krolORRescisaoCalculada
