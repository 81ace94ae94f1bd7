#pragma once
// "Solicitação de Extrato do FGTS": the employees of the main dataset grouped
// by company and by the bank and branch that keep their establishment's FGTS
// (the centralising establishment's when the FGTS is centralised), one group
// per request, each on its own pages.
//
// Decisions:
// - Bank codes and branch numbers are kept as the text the configuration
//   stores (leading zeros are part of the code); an establishment without a
//   configuration row has empty ones and groups with the other such rows.
// - A missing bank or branch leaves its name empty ("pBanco" = code + " ").
#include "report/Engine.h"

class TkrolORSolicExtratoFGTS : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORSolicExtratoFGTS(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
