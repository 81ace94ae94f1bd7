// The calculation register on a synthetic payroll (company 900, 10,000
// employees by default), run end to end as `krw run` runs it (the report, then
// the text or PDF renderer, then the output file), timed beside two database
// times:
//  - the database alone: the six queries that return the rows a run reads
//    (the calculated events with their contracts, workplaces and events, and
//    the catalogues the register looks up), fetched into client datasets;
//  - the run's own statements: every statement the run issued, as the
//    database layer counted and timed them inside the run (prepare, execute,
//    fetch and decode), and the five that took longest (their time over all
//    their executions, how often they ran and the rows they returned);
//  - the floor of the employer-charge blocks: the period's charge rows with
//    their contracts' workplaces, grouped by establishment in one statement
//    (what the contributions summary and the agreements list need at least).
// Each figure is the median of RUNS runs after one warm-up; last, the `krw`
// program itself is timed as a process (start, attach, run, render, write).
//
//   register_bench [DATABASE [EMPLOYEES [RUNS]]]
// DATABASE is made with `krw db create DATABASE --employees N` when it does
// not exist or is older than the database scripts (default
// /tmp/krw_register_bench.fdb).
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BancoSintetico.h"
#include "DbCommand.h"
#include "OutputFile.h"
#include "PluginLoader.h"
#include "Renderers.h"
#include "ReportRun.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Segundos(Clock::time_point inicio) { return std::chrono::duration<double>(Clock::now() - inicio).count(); }

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double Razao(double a, double b) { return b > 0 ? a / b : 0; }

// The rows of one run, fetched into client datasets as the run fetches them.
size_t LerLinhasDaExecucao() {
  const std::vector<std::string> consultas = {
      "SELECT CE.CODIGOEMPRESA, CE.CODIGOFUNCCONTR, CE.CODIGOEVENTO, CE.REFEREVENTO, CE.VALOREVENTO, CE.BASEEVENTO,"
      " FC.NOMEFUNC, FC.CODIGOFUNC, FC.CODIGOTIPOCONTR, FC.CODIGOSIT, FC.VALORSAL, FC.TIPOSAL,"
      " E.DESCREVENTO, E.TIPOEVENTO, E.CODIGOESTRUT"
      " FROM CALCULOEVENTO CE"
      " JOIN FUNCCONTRATO FC ON FC.CODIGOEMPRESA = CE.CODIGOEMPRESA AND FC.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR"
      " JOIN EVENTO E ON E.CODIGOEVENTO = CE.CODIGOEVENTO"
      " WHERE CE.CODIGOEMPRESA = 900 AND CE.CODIGOPERCALCULO = 202401"
      " ORDER BY CE.CODIGOFUNCCONTR, CE.CODIGOEVENTO",
      "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, CLASSIFORGAN FROM FUNCLOCAL"
      " WHERE CODIGOEMPRESA = 900 ORDER BY CODIGOFUNCCONTR, DATATRANSF",
      "SELECT * FROM EVENTO ORDER BY CODIGOEVENTO",
      "SELECT * FROM PERIODOCALCULO ORDER BY CODIGOEMPRESA, CODIGOPERCALCULO",
      "SELECT * FROM ESTAB ORDER BY CODIGOEMPRESA, CODIGOESTAB",
      "SELECT * FROM TIPOCALCULO ORDER BY CODIGOTIPOCALC",
  };
  size_t linhas = 0;
  for (const auto& sql : consultas) linhas += static_cast<size_t>(Kutildb::ExecutarSQL(sql)->RecordCount());
  return linhas;
}

// The floor of the charge blocks: one statement over the period's charges.
size_t LerEncargosDoPeriodo() {
  return static_cast<size_t>(
      Kutildb::ExecutarSQL(
          "SELECT FL.CODIGOESTAB, CE.CODIGOIMPOSTO, CE.VARIACAOIMPOSTO, CE.CODIGOFPAS, SUM(CE.BASECALCULO),"
          " SUM(CE.VALOR) FROM CALCULOENCARGOS CE"
          " JOIN FUNCPERCALCULO FP ON FP.CODIGOEMPRESA = CE.CODIGOEMPRESA AND FP.CODIGOPERCALCULO = CE.CODIGOPERCALCULO"
          " AND FP.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR"
          " JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = FP.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = FP.CODIGOFUNCCONTR"
          " AND FL.DATATRANSF = FP.DATALOCAL"
          " WHERE CE.CODIGOEMPRESA = 900 AND CE.CODIGOPERCALCULO = 202401"
          " GROUP BY FL.CODIGOESTAB, CE.CODIGOIMPOSTO, CE.VARIACAOIMPOSTO, CE.CODIGOFPAS")
          ->RecordCount());
}

// A figure of a repeated timing: its median.
template <typename F>
double MedianaDe(int vezes, F&& f) {
  std::vector<double> tempos;
  for (int i = 0; i < vezes; ++i) {
    const auto inicio = Clock::now();
    Kdmconexao_u::TkLeituraRelatorio leitura;
    f();
    tempos.push_back(Segundos(inicio));
  }
  return Mediana(tempos);
}

const std::vector<std::pair<std::string, std::string>> kParametros = {
    {"pCodigoGrupoProc", "0"},  {"pEmpresaAtiva", "900"}, {"pCodigoEmpresa", "900"},
    {"pCodigoPerCalculo", "202401"}, {"pQuebraImp", "2"},    {"pTipoRel", "3"},
    {"pTotalizar", "CodigoEmpresa;CodigoEstab"}};

struct TMedida {
  double Total = 0;
  Kdmconexao_u::TEstatisticaComandos Comandos;
  std::vector<Kdmconexao_u::TComandoMedido> MaisDemorados;
  size_t Paginas = 0;
};

// One run as `krw run --out FILE` makes it: the report, its pages rendered and
// written on their own thread as they end, the file.
TMedida Executar(bool pdf, const std::string& saida) {
  krwhost::RunOptions opcoes;
  opcoes.Deliverable = "krolORRelacaoCalculo";
  opcoes.PluginDir = krwhost::PluginDir();
  opcoes.Params = kParametros;
  Kdmconexao_u::ZerarEstatisticaComandos();
  const auto inicio = Clock::now();
  TMedida m;
  {
    // Pages go to the renderer as the run ends them, as krw run hands them.
    krwhost::OutputFile arquivo(saida);
    const auto renderizador =
        krwhost::BackgroundRenderer(pdf ? krwhost::PdfRenderer(arquivo) : krwhost::TextRenderer(arquivo));
    opcoes.Pages = renderizador.get();
    krwhost::RunResult r;
    krwhost::RunReport(opcoes, r);
    renderizador->Finish(r.Document);
    arquivo.Commit();
    m.Paginas = renderizador->PageCount();
  }
  m.Total = Segundos(inicio);
  m.Comandos = Kdmconexao_u::EstatisticaComandos();
  m.MaisDemorados = Kdmconexao_u::ComandosMaisDemorados(5);
  return m;
}

// `krw run` as a process (no shell); the wall time, or a negative one when it failed.
double ExecutarPrograma(const std::string& banco, const std::string& saida) {
  std::vector<std::string> args = {KRW_PROGRAM, "run", "krolORRelacaoCalculo", "--db", banco, "--out", saida};
  for (const auto& [nome, valor] : kParametros) {
    args.push_back("--param");
    args.push_back(nome + "=" + valor);
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto inicio = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, KRW_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return Segundos(inicio);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string banco = argc > 1 ? argv[1] : "/tmp/krw_register_bench.fdb";
  const std::string empregados = argc > 2 ? argv[2] : "10000";
  const int execucoes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  namespace fs = std::filesystem;
  if (BancoSinteticoFaltando(banco)) {
    std::printf("creating %s with %s employees...\n", banco.c_str(), empregados.c_str());
    if (KrwDbCommand({"create", banco, "--employees", empregados}) != 0) return 1;
  }

  auto cfg = Kdmconexao_u::ConfiguracaoPadrao(banco);
  cfg.Database = banco;
  Kdmconexao_u::kDMConexao().Conectar(cfg);
  const std::string saida = (fs::temp_directory_path() / "krw_register_bench").string();

  // The database alone.
  LerLinhasDaExecucao();
  size_t linhas = 0, encargos = 0;
  const double tempoBanco = MedianaDe(execucoes, [&] { linhas = LerLinhasDaExecucao(); });
  std::printf("database: %zu rows of 6 queries in %.3f s (median of %d)\n", linhas, tempoBanco, execucoes);
  LerEncargosDoPeriodo();
  const double tempoPiso = MedianaDe(execucoes, [&] { encargos = LerEncargosDoPeriodo(); });
  std::printf("charge blocks' floor: the period's charges by establishment, %zu rows in %.3f s; with the 6 queries "
              "%.3f s\n",
              encargos, tempoPiso, tempoBanco + tempoPiso);

  // The run, in this process: its figures and those of its statements.
  for (const bool pdf : {false, true}) {
    const std::string arquivo = saida + (pdf ? ".pdf" : ".txt");
    Executar(pdf, arquivo);
    std::vector<double> totais, comandos;
    TMedida m;
    for (int i = 0; i < execucoes; ++i) {
      m = Executar(pdf, arquivo);
      totais.push_back(m.Total);
      comandos.push_back(m.Comandos.Segundos);
    }
    const double total = Mediana(totais), proprios = Mediana(comandos);
    std::printf("register %s: %zu pages in %.3f s = %.1fx the 6 queries, %.1fx the 6 queries and the floor; its %ld "
                "statements (%ld distinct, %ld rows) took %.3f s: %.1fx its statements\n",
                pdf ? "pdf " : "text", m.Paginas, total, Razao(total, tempoBanco), Razao(total, tempoBanco + tempoPiso),
                m.Comandos.Comandos, m.Comandos.Distintos, m.Comandos.Linhas, proprios, Razao(total, proprios));
    if (pdf) continue;
    std::printf("  its five slowest statements (the last run; time over all executions):\n");
    for (const auto& c : m.MaisDemorados) {
      std::string texto = c.Sql;
      for (char& ch : texto)
        if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
      if (texto.size() > 110) texto = texto.substr(0, 107) + "...";
      std::printf("  %8.3f s %5ldx %8ld rows  %s\n", c.Segundos, c.Vezes, c.Linhas, texto.c_str());
    }
  }
  Kdmconexao_u::kDMConexao().Desconectar();

  // The program as a user runs it.
  for (const bool pdf : {false, true}) {
    const std::string arquivo = saida + (pdf ? ".pdf" : ".txt");
    std::vector<double> totais;
    for (int i = 0; i < execucoes; ++i) {
      const double t = ExecutarPrograma(banco, arquivo);
      if (t < 0) {
        std::fprintf(stderr, "register_bench: krw run failed\n");
        return 1;
      }
      totais.push_back(t);
    }
    const double total = Mediana(totais);
    std::printf("krw run --out %s: %.3f s as a process = %.1fx the 6 queries\n", pdf ? "pdf " : "text", total,
                Razao(total, tempoBanco));
  }
  for (const char* ext : {".txt", ".pdf"}) fs::remove(saida + ext);
  return 0;
}
