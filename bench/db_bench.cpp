// Reads one million calculated events into a client dataset and compares
// the rate with the raw client-API fetch of the same rows.
//   db_bench [DATABASE] [--employees N]
// The database (default: <tmp>/krw_db_bench.fdb) is built on first use with
// a synthetic payroll of N employees (default 100000, ten events each).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DbCommand.h"
#include "db/ConexaoImpl.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"

namespace {

const char* const kSql =
    "select CE.CODIGOEMPRESA, CE.CODIGOPERCALCULO, CE.CODIGOFUNCCONTR, CE.CODIGOEVENTO, CE.REFEREVENTO, "
    "CE.VALOREVENTO, CE.BASEEVENTO from CALCULOEVENTO CE where CE.CODIGOEMPRESA = 900 "
    "order by CE.CODIGOEMPRESA, CE.CODIGOPERCALCULO, CE.CODIGOFUNCCONTR, CE.CODIGOEVENTO";

template <class F>
double Seconds(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::string db = (std::filesystem::temp_directory_path() / "krw_db_bench.fdb").string();
  std::string employees = "100000";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--employees" && i + 1 < argc) employees = argv[++i];
    else db = a;
  }
  try {
    if (!std::filesystem::exists(db)) {
      std::printf("building %s with %s employees...\n", db.c_str(), employees.c_str());
      double s = Seconds([&] {
        if (KrwDbCommand({"create", db, "--employees", employees}) != 0) std::exit(1);
      });
      std::printf("built in %.1f s\n", s);
    }
    auto& con = Kdmconexao_u::kDMConexao();
    Kdmconexao_u::TConfiguracaoConexao cfg;
    cfg.Database = db;
    con.Conectar(cfg);
    Kdmconexao_u::TkLeituraRelatorio run;

    // Warm the page cache and the statement once on each path.
    Kdmconexao_u::BuscarBruto(con, kSql);
    Kutildb::ExecutarSQL(kSql).reset();

    double bestRaw = 1e9, bestCds = 1e9;
    size_t rawRows = 0, cdsRows = 0;
    for (int round = 0; round < 3; ++round) {
      bestRaw = std::min(bestRaw, Seconds([&] { rawRows = Kdmconexao_u::BuscarBruto(con, kSql); }));
      bestCds = std::min(bestCds, Seconds([&] {
        auto ds = Kutildb::ExecutarSQL(kSql);
        cdsRows = static_cast<size_t>(ds->RecordCount());
      }));
    }
    std::printf("rows: raw %zu, client dataset %zu\n", rawRows, cdsRows);
    std::printf("raw client-API fetch : %10.0f rows/s (%.3f s)\n", rawRows / bestRaw, bestRaw);
    std::printf("TkClientDataSet load : %10.0f rows/s (%.3f s)\n", cdsRows / bestCds, bestCds);
    std::printf("ratio dataset/raw time: %.2f\n", bestCds / bestRaw);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "db_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
