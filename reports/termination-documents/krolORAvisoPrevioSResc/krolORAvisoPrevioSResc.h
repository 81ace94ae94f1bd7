#pragma once
// The employer's notice letter from parameters: the notice typed on the panel
// (kind, dates, days) printed for every employee of the main query. The panel
// proposes the termination date from the notice date and the days.
#include <string>

#include "report/Krwbasedll.h"

class TkrolORAvisoPrevioSResc : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORAvisoPrevioSResc(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.22.2]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamExit(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;

 private:
  void RecalcularDataRescisao();
  void PrepararCarta(const std::string& tipo);
};
