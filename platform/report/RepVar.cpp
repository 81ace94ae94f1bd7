/*
 * Keeps the process-wide table of script implementations and gives each report its own list of
 * declared functions over it. A declared function holds only its name and its owner; the
 * implementation is looked up at each call, so it may be registered or replaced after the report
 * is built.
 */
#include "report/RepVar.h"

#include <map>
#include <mutex>

#include "db/DataSet.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"

namespace Krwclass {

namespace {

struct TTabelaFuncoes {
  std::mutex Trava;
  std::map<std::string, TFuncaoScript, std::less<>> Funcoes;  // upper-case name
};
TTabelaFuncoes& Tabela() {
  static TTabelaFuncoes* t = new TTabelaFuncoes;  // never destroyed: plug-ins may call at exit
  return *t;
}

}  // namespace

void RegistrarFuncaoScript(std::string_view nome, TFuncaoScript funcao) {
  auto& t = Tabela();
  std::lock_guard g(t.Trava);
  t.Funcoes[rtl::AnsiUpperCase(nome)] = std::move(funcao);
}

bool FuncaoScriptRegistrada(std::string_view nome) {
  auto& t = Tabela();
  std::lock_guard g(t.Trava);
  return t.Funcoes.count(rtl::AnsiUpperCase(nome)) != 0;
}

void TkFuncaoScript::Call(const std::vector<std::string>& argumentos) const {
  // Copied under the lock and run outside it, so an implementation can itself use the table, and
  // replacing it meanwhile does not destroy the one running.
  TFuncaoScript funcao;
  {
    auto& t = Tabela();
    std::lock_guard g(t.Trava);
    auto it = t.Funcoes.find(rtl::AnsiUpperCase(FNome));
    if (it != t.Funcoes.end()) funcao = it->second;
  }
  if (!funcao) throw rtl::Exception("Função de script sem implementação: " + FNome);
  funcao(*FDono, argumentos);
}

TkRepVar::TkRepVar(TkrwReport& report, const std::vector<std::string>& scripts) : FReport(&report) {
  // Names are not checked against the table here; a missing implementation shows up only in Call.
  // Of two equal names, Find answers the first.
  for (const auto& nome : scripts) FFuncoes.push_back(std::make_unique<TkFuncaoScript>(*this, nome));
}

TkRepVar::~TkRepVar() = default;

TkFuncaoScript* TkRepVar::Find(std::string_view nome) {
  for (auto& f : FFuncoes)
    if (rtl::SameText(f->Nome(), nome)) return f.get();
  return nullptr;
}

Db::TkClientDataSet* TkRepVar::Slot(std::string_view nome) const {
  if (rtl::SameText(nome, "Funcionario")) return Funcionario.get();
  if (rtl::SameText(nome, "Empresa")) return Empresa.get();
  return nullptr;
}

}  // namespace Krwclass
