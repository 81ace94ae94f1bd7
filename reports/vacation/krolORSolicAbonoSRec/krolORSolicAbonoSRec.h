#pragma once
// "Solicitação de Abono Pecuniário sem recibo": the request of each employee
// of the selected establishment, dated by the date typed in the panel.
#include <memory>
#include <string>

#include "payroll/Kcabecalhorelatorio.h"
#include "report/Krwbasedll.h"

class TkrolORSolicAbonoSRec : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORSolicAbonoSRec(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The letter has no page header of its own: nothing to do.
  void DoAfterSection(Krwclass::TkrwReport*, int) {}

 private:
  int FCodigoEstab = 0;
  int FCodigoEmpresa = 0;
  rtl::TDateTime FDataInicial = 0;
  rtl::TDateTime FDataFinal = 0;
  bool FMultiplaSelecaoFilial = false;
};
