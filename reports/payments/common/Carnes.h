#pragma once
// The contribution-booklet lists: every entry of the main query (section 8)
// with the five amounts summed per group and printed on a total line
// (section 9). The employee list groups by company and contract and closes
// each company with "Total da Empresa:" and section 10 ("pQuebra" 1 ends the
// page there); the third-party list groups by worker only and cannot be
// cancelled.
#include <array>
#include <string>

#include "report/Engine.h"

namespace Pagamentos {

struct TVarianteCarne {
  bool PorFuncionario;  // employee list (two levels) or third parties (one)
};

class TkrolORRelacaoCarneBase : public Krwbasedll::TkrwBaseDll {
 public:
  TkrolORRelacaoCarneBase(Krwclass::TkrwReport* ARep, const TVarianteCarne& variante)
      : TkrwBaseDll(ARep), FVariante(variante) {}

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  using TSomas = std::array<double, 5>;
  void ImprimirTotal(const TSomas& somas, const std::string& legenda);

  TVarianteCarne FVariante;
};

}  // namespace Pagamentos
