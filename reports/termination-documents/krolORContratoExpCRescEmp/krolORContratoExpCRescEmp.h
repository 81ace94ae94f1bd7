#pragma once
// Término do contrato de experiência com rescisão (empregador): the experience-contract letter printed from
// the definition, citing the end date of the experience period or of its extension.
#include <string>

#include "TermoRescisaoBase.h"

class TkrolORContratoExpCRescEmp : public TermosRescisao::TTermoRescisaoBase {
 public:
  explicit TkrolORContratoExpCRescEmp(Krwclass::TkrwReport* ARep) : TTermoRescisaoBase(ARep) {}

  std::string Versao() override { return "[versao: 1.0.26.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override {
    TTermoRescisaoBase::DepoisConfigurar(AParent);
  }
};
