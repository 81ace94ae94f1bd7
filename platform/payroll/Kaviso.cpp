/*
 * Stores notices in the order they arrive and groups them under their titles only when they are
 * listed. Each notice keeps the index of the title current when it was added, so titles may only
 * be appended, and must be cleared together with the notices. Both ways of listing take their
 * lines from Linhas.
 */
#include "payroll/Kaviso.h"

#include "rtl/Exception.h"

namespace Kaviso {

namespace {
constexpr int kErro = 0;
constexpr int kAviso = 1;
}  // namespace

// Text and kind must both match to resume a group; the same text with another kind opens a new
// one.
void TkAviso::AddTituloMensagem(std::string_view titulo, int tipo) {
  for (size_t i = 0; i < FTitulos.size(); ++i)
    if (FTitulos[i].Texto == titulo && FTitulos[i].Tipo == tipo) {
      FTituloAtual = static_cast<int>(i);
      return;
    }
  FTitulos.push_back({std::string(titulo), tipo});
  FTituloAtual = static_cast<int>(FTitulos.size()) - 1;
}

void TkAviso::Adicionar(int tipo, std::string_view texto, int codigoEmpresa, int codigoFuncContr) {
  std::string linha;
  // One nonzero code is enough to print both, so company 1 without a contract reads "Empresa: 1 -
  // Contrato: 0".
  if (codigoEmpresa != 0 || codigoFuncContr != 0)
    linha = "Empresa: " + std::to_string(codigoEmpresa) + " - Contrato: " + std::to_string(codigoFuncContr);
  if (!texto.empty()) linha += (linha.empty() ? "" : " - ") + std::string(texto);
  FAvisos.push_back({FTituloAtual, tipo, std::move(linha)});
}

void TkAviso::AddInconsistencia(std::string_view texto, int codigoEmpresa, int codigoFuncContr) {
  Adicionar(kAviso, texto, codigoEmpresa, codigoFuncContr);
}

void TkAviso::AddAviso(std::string_view texto, int codigoEmpresa, int codigoFuncContr) {
  Adicionar(kAviso, texto, codigoEmpresa, codigoFuncContr);
}

void TkAviso::AddErro(std::string_view texto, int codigoEmpresa, int codigoFuncContr) {
  Adicionar(kErro, texto, codigoEmpresa, codigoFuncContr);
}

void TkAviso::Add(std::string_view titulo, int tipo, std::string_view linha) {
  // The title stays current afterwards, so later notices also fall under it.
  AddTituloMensagem(titulo, tipo);
  Adicionar(tipo, linha, 0, 0);
}

void TkAviso::LimparTodosOsAvisos() {
  FTitulos.clear();
  // An old index would point into the emptied title list.
  FTituloAtual = -1;
  FAvisos.clear();
}

std::vector<std::pair<std::string, int>> TkAviso::Linhas() const {
  std::vector<std::pair<std::string, int>> linhas;
  // Notices without a title first, then each title's group in order of first use.
  for (int t = -1; t < static_cast<int>(FTitulos.size()); ++t) {
    bool titulo = false;
    for (const auto& item : FAvisos) {
      if (item.Titulo != t) continue;
      // The title is written on meeting its first notice, which keeps titles without notices out.
      if (t >= 0 && !titulo) {
        linhas.emplace_back(FTitulos[static_cast<size_t>(t)].Texto, FTitulos[static_cast<size_t>(t)].Tipo);
        titulo = true;
      }
      linhas.emplace_back(item.Texto, item.Tipo);
    }
  }
  return linhas;
}

void TkAviso::Listar(Krwclass::TkListaMensagem& lista) const {
  for (const auto& [texto, tipo] : Linhas()) lista.Add(texto, tipo);
}

void TkAviso::Listar() const {
  const auto linhas = Linhas();
  if (linhas.empty()) return;
  std::string mensagem;
  // Only the texts are joined; the kinds are lost in this form.
  for (const auto& linha : linhas) mensagem += (mensagem.empty() ? "" : "\n") + linha.first;
  throw rtl::Exception(mensagem);
}

}  // namespace Kaviso
