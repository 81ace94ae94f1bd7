#pragma once
// "Aviso de Férias sem recibo": the vacation notice of each employee of the
// selected establishment, for the vacation typed in the panel (start, days,
// end, payment and return dates), under the standard company header, with the
// fractioning declaration and the place and date of the letter. Typing the
// start or the days fills in the end and clears the payment and return
// dates, which depend on them; the run refuses a vacation that is not whole
// (no start or days, an end other than start + days - 1, a payment or return
// date missing), naming the parameter.
#include <memory>
#include <string>

#include "payroll/Kcabecalhorelatorio.h"
#include "report/Krwbasedll.h"

class TkrolORAvisoFeriasSRec : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORAvisoFeriasSRec(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  void DoAfterSection(Krwclass::TkrwReport* Sender, int Section);

 private:
  void VerificarFerias();
  std::unique_ptr<Kcabecalhorelatorio::TkCabecalhoRelatorio> FCabecalho;
  int FCodigoEstab = 0;
  int FCodigoEmpresa = 0;
  rtl::TDateTime FDataInicial = 0;
  rtl::TDateTime FDataFinal = 0;
  bool FMultiplaSelecaoFilial = false;
};
