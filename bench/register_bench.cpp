// The calculation register on a synthetic payroll (company 900, 10,000
// employees by default), timed beside the time the database takes to return
// the rows the run reads: the calculated events with their contracts,
// workplaces and events, and the catalogues the register looks up.
//
//   register_bench [DATABASE [EMPLOYEES]]
// DATABASE is made with `krw db create DATABASE --employees N` when it does
// not exist or is older than the database scripts (default
// /tmp/krw_register_bench.fdb).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DbCommand.h"
#include "PluginLoader.h"
#include "ReportRun.h"
#include "db/CriarBanco.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"

namespace {

using Clock = std::chrono::steady_clock;

double Segundos(Clock::time_point inicio) { return std::chrono::duration<double>(Clock::now() - inicio).count(); }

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

}  // namespace

int main(int argc, char** argv) {
  const std::string banco = argc > 1 ? argv[1] : "/tmp/krw_register_bench.fdb";
  const std::string empregados = argc > 2 ? argv[2] : "10000";
  namespace fs = std::filesystem;
  bool antigo = false;
  if (fs::exists(banco))
    for (const auto& s : krw::db::ScriptsDoBanco(std::string(KRW_TEST_SOURCE_DIR) + "/database", true))
      antigo = antigo || fs::last_write_time(banco) < fs::last_write_time(s);
  if (antigo) fs::remove(banco);
  if (!fs::exists(banco)) {
    std::printf("creating %s with %s employees...\n", banco.c_str(), empregados.c_str());
    if (KrwDbCommand({"create", banco, "--employees", empregados}) != 0) return 1;
  }

  auto cfg = Kdmconexao_u::ConfiguracaoPadrao(banco);
  cfg.Database = banco;
  Kdmconexao_u::kDMConexao().Conectar(cfg);

  // Warm-up, then the database alone.
  LerLinhasDaExecucao();
  auto inicio = Clock::now();
  size_t linhas = 0;
  {
    Kdmconexao_u::TkLeituraRelatorio leitura;
    linhas = LerLinhasDaExecucao();
  }
  const double tempoBanco = Segundos(inicio);

  krwhost::RunOptions opcoes;
  opcoes.Deliverable = "krolORRelacaoCalculo";
  opcoes.PluginDir = krwhost::PluginDir();
  opcoes.Params = {{"pCodigoGrupoProc", "0"}, {"pEmpresaAtiva", "900"}, {"pCodigoEmpresa", "900"},
                   {"pCodigoPerCalculo", "202401"}, {"pQuebraImp", "2"}, {"pTipoRel", "3"},
                   {"pTotalizar", "CodigoEmpresa;CodigoEstab"}};
  inicio = Clock::now();
  const krwhost::RunResult r = krwhost::RunReport(opcoes);
  const double tempoRelatorio = Segundos(inicio);

  std::printf("database: %zu rows in %.3f s\n", linhas, tempoBanco);
  std::printf("register: %zu pages in %.3f s (%.1fx the database time)\n", r.Document.Pages.size(), tempoRelatorio,
              tempoBanco > 0 ? tempoRelatorio / tempoBanco : 0.0);
  return 0;
}
