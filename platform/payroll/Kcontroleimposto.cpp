/*
 * Writes lookup conditions into the FiltroParam of two panel controls, which it uses without
 * owning. Set both controls first, then call CriarControleImposto: until then groups are only
 * collected and no condition is written.
 */
#include "payroll/Kcontroleimposto.h"

#include "report/Kfracontrole.h"
#include "report/Kpqclass.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Kcontroleimposto {

TkControleImposto& TkControleImposto::SetCodigoImposto(Kfracontrole::TkFraControle* controle) {
  FCodigo = controle;
  return *this;
}

TkControleImposto& TkControleImposto::SetVariacaoImposto(Kfracontrole::TkFraControle* controle) {
  FVariacao = controle;
  return *this;
}

TkControleImposto& TkControleImposto::LimparImpostoGrupo() {
  FGrupos.clear();
  AplicarFiltroCodigo();
  return *this;
}

TkControleImposto& TkControleImposto::CriarControleImposto() {
  // Must come before the two calls below, which return at once while it is false.
  FCriado = true;
  AplicarFiltroCodigo();
  AtualizarVariacao();
  return *this;
}

TkControleImposto& TkControleImposto::AddImpostoGrupo(std::string_view grupo) {
  const std::string g = rtl::Trim(grupo);
  // The check precedes push_back, so a refused group leaves the list and the filter as they were.
  if (g.empty() || g.find_first_not_of("0123456789.") != std::string::npos)
    throw rtl::Exception("Grupo de imposto inválido: \"" + std::string(grupo) + "\"");
  FGrupos.push_back(g);
  AplicarFiltroCodigo();
  return *this;
}

void TkControleImposto::AplicarFiltroCodigo() {
  if (!FCriado || FCodigo == nullptr || FCodigo->Item() == nullptr) return;
  std::string filtro;
  // Groups 1.2 and 3 give CODIGOGRUPOIMPOSTO IN ('1.2', '3').
  for (const auto& g : FGrupos) filtro += (filtro.empty() ? "" : ", ") + std::string("'") + g + "'";
  FCodigo->Item()->FiltroParam = filtro.empty() ? std::string() : "CODIGOGRUPOIMPOSTO IN (" + filtro + ")";
}

// Reads the code at the moment of the call, so it must be called again after the code changes.
void TkControleImposto::AtualizarVariacao() {
  if (!FCriado || FVariacao == nullptr || FVariacao->Item() == nullptr) return;
  int codigo = 0;
  const bool temCodigo = FCodigo != nullptr && rtl::TryStrToInt(rtl::Trim(FCodigo->GetAsString()), codigo);
  FVariacao->Item()->FiltroParam = temCodigo ? "CODIGOIMPOSTO = " + std::to_string(codigo) : std::string();
}

}  // namespace Kcontroleimposto
