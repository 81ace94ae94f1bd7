#pragma once
// TkControleImposto: ties the tax-code and tax-variation parameters of a
// panel to the tax groups a report accepts.
//
// Decisions:
// - The panel's controls carry no data field: the control itself is bound,
//   and the lookups are restricted through its parameter item's FiltroParam.
// - CriarControleImposto and every AddImpostoGrupo restrict the tax-code
//   lookup to the taxes of the groups added ("CODIGOGRUPOIMPOSTO IN (...)");
//   LimparImpostoGrupo forgets the groups (no restriction).
// - AtualizarVariacao restricts the variation lookup to the chosen code
//   ("CODIGOIMPOSTO = n"); without a whole-number code there is none.
// - A group is a code of digits and dots; anything else is refused, so a
//   group never changes what the lookup's condition does.
// - Each set-up operation answers the control itself, for chaining.
#include <string>
#include <string_view>
#include <vector>

namespace Kfracontrole {
class TkFraControle;
}

namespace Kcontroleimposto {

class TkControleImposto {
 public:
  TkControleImposto& SetCodigoImposto(Kfracontrole::TkFraControle* controle);
  TkControleImposto& SetVariacaoImposto(Kfracontrole::TkFraControle* controle);
  TkControleImposto& LimparImpostoGrupo();
  TkControleImposto& CriarControleImposto();
  TkControleImposto& AddImpostoGrupo(std::string_view grupo);
  void AtualizarVariacao();

  const std::vector<std::string>& Grupos() const { return FGrupos; }

 private:
  void AplicarFiltroCodigo();

  Kfracontrole::TkFraControle* FCodigo = nullptr;
  Kfracontrole::TkFraControle* FVariacao = nullptr;
  std::vector<std::string> FGrupos;
  bool FCriado = false;
};

}  // namespace Kcontroleimposto
