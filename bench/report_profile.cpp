// One report's statement profile on a database: the report run in this
// process as `krw run` runs it (text renderer, output discarded), then the
// run's time, pages, its statements as the database layer counted them, and
// the slowest statement texts (their time over all executions, how often
// they ran, the rows they returned), each text cut at 160 characters.
// Without pNome=valor of its own, a parameter the report declares among
// pCodigoEmpresa, pEmpresaAtiva, pEmpresas (900), pCodigoGrupoProc and
// pGrupoProcessamento (0) takes the synthetic office's value, as
// reports_bench runs it; the settings gCodigoEmpresa and gCodigoEmpresaAtiva
// are 900.
//
//   report_profile DATABASE REPORT [pNome=valor ...] [--top N] [--runs N]
// With --runs N the report runs N times after one warm-up and the figures are
// the median run's (by its time).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "PluginLoader.h"
#include "ReportRun.h"
#include "db/Kdmconexao_u.h"

namespace {

using Clock = std::chrono::steady_clock;

// Discards the pages, counting them.
class TContador : public krw::PageSink {
 public:
  void Take(const krw::Document&, krw::Page&&) override { ++Paginas; }
  void Discard() override { Paginas = 0; }
  size_t Paginas = 0;
};

struct TMedida {
  double Segundos = 0;
  size_t Paginas = 0;
  Kdmconexao_u::TEstatisticaComandos Comandos;
  std::vector<Kdmconexao_u::TComandoMedido> MaisDemorados;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: report_profile DATABASE REPORT [pNome=valor ...] [--top N] [--runs N]\n");
    return 2;
  }
  const std::string banco = argv[1], relatorio = argv[2];
  size_t top = 8;
  int execucoes = 1;
  std::map<std::string, std::string> dados;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--top" || a == "--runs") && i + 1 < argc) {
      if (a == "--top")
        top = static_cast<size_t>(std::max(1, std::atoi(argv[++i])));
      else
        execucoes = std::max(1, std::atoi(argv[++i]));
      continue;
    }
    const auto igual = a.find('=');
    if (igual == std::string::npos) {
      std::fprintf(stderr, "report_profile: '%s' is not pNome=valor\n", a.c_str());
      return 2;
    }
    dados[a.substr(0, igual)] = a.substr(igual + 1);
  }

  krwhost::RunOptions opcoes;
  opcoes.Deliverable = relatorio;
  opcoes.PluginDir = krwhost::PluginDir();
  opcoes.Database = banco;
  opcoes.Settings = {{"gCodigoEmpresa", "900", "report_profile"}, {"gCodigoEmpresaAtiva", "900", "report_profile"}};
  static const std::map<std::string, std::string> kEmpresa = {{"pCodigoEmpresa", "900"},
                                                              {"pEmpresaAtiva", "900"},
                                                              {"pEmpresas", "900"},
                                                              {"pCodigoGrupoProc", "0"},
                                                              {"pGrupoProcessamento", "0"}};
  const auto def = krwhost::ReadDefinitionFile(opcoes.PluginDir + "/" + relatorio + ".json");
  for (const auto& p : def.Params) {
    if (auto d = dados.find(p.Name); d != dados.end())
      opcoes.Params.emplace_back(p.Name, d->second);
    else if (auto e = kEmpresa.find(p.Name); e != kEmpresa.end())
      opcoes.Params.emplace_back(p.Name, e->second);
  }

  auto executar = [&]() {
    TMedida m;
    TContador paginas;
    opcoes.Pages = &paginas;
    Kdmconexao_u::ZerarEstatisticaComandos();
    const auto inicio = Clock::now();
    krwhost::RunResult r;
    krwhost::RunReport(opcoes, r);
    m.Segundos = std::chrono::duration<double>(Clock::now() - inicio).count();
    m.Paginas = paginas.Paginas;
    m.Comandos = Kdmconexao_u::EstatisticaComandos();
    m.MaisDemorados = Kdmconexao_u::ComandosMaisDemorados(top);
    for (const auto& msg : r.Messages) std::fprintf(stderr, "  message: %s\n", msg.Text.c_str());
    return m;
  };
  std::vector<TMedida> medidas;
  if (execucoes > 1) executar();
  for (int i = 0; i < execucoes; ++i) medidas.push_back(executar());
  std::sort(medidas.begin(), medidas.end(), [](const TMedida& a, const TMedida& b) { return a.Segundos < b.Segundos; });
  const TMedida& m = medidas[medidas.size() / 2];
  std::printf("%s: %zu pages in %.3f s; %ld statements (%ld distinct, %ld rows) took %.3f s\n", relatorio.c_str(),
              m.Paginas, m.Segundos, m.Comandos.Comandos, m.Comandos.Distintos, m.Comandos.Linhas,
              m.Comandos.Segundos);
  for (const auto& c : m.MaisDemorados)
    std::printf("  %8.3f s %7ldx %8ld rows  %.160s\n", c.Segundos, c.Vezes, c.Linhas, c.Sql.c_str());
  return 0;
}
