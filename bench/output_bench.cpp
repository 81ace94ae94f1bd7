// Peak memory and time of `krw run` on the calculation register at two sizes
// of a synthetic payroll (company 900), with text and with PDF output: the
// krw program of this build, measured from outside (its rusage), so the
// figure is what a user's run takes.
//
//   output_bench [EMPLOYEES_SMALL EMPLOYEES_LARGE [RUNS]]
// Defaults: 10000 and 50000 employees, 3 runs each (the median is shown).
// The databases (<tmp>/krw_output_bench_N.fdb) are made with
// `krw db create FILE --employees N` when missing or older than the
// database scripts.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BancoSintetico.h"
#include "DbCommand.h"

namespace {

namespace fs = std::filesystem;

struct Figure {
  double PeakMb = 0;
  double Seconds = 0;
  int Exit = 0;
};

Figure RunKrw(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  Figure f;
  f.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.PeakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  f.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return f;
}

std::string Database(const std::string& employees) {
  const std::string path = (fs::temp_directory_path() / ("krw_output_bench_" + employees + ".fdb")).string();
  if (BancoSinteticoFaltando(path)) {
    std::printf("creating %s with %s employees...\n", path.c_str(), employees.c_str());
    if (KrwDbCommand({"create", path, "--employees", employees}) != 0) std::exit(1);
  }
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> sizes = {argc > 2 ? argv[1] : "10000", argc > 2 ? argv[2] : "50000"};
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  const auto out = fs::temp_directory_path() / ("krw_output_bench_" + std::to_string(::getpid()));
  fs::create_directories(out);

  std::printf("%10s %6s %12s %10s %14s\n", "employees", "format", "peak MB", "seconds", "output bytes");
  for (const auto& employees : sizes) {
    const std::string db = Database(employees);
    for (const char* ext : {"txt", "pdf"}) {
      const std::string file = (out / (std::string("register.") + ext)).string();
      std::vector<Figure> figures;
      for (int i = 0; i < runs; ++i) {
        figures.push_back(RunKrw({KRW_PROGRAM, "run", "krolORRelacaoCalculo", "--db", db, "--param",
                                  "pCodigoGrupoProc=0", "--param", "pEmpresaAtiva=900", "--param",
                                  "pCodigoEmpresa=900", "--param", "pCodigoPerCalculo=202401", "--param",
                                  "pQuebraImp=2", "--param", "pTipoRel=3", "--param",
                                  "pTotalizar=CodigoEmpresa;CodigoEstab", "--out", file}));
        if (figures.back().Exit != 0) {
          std::fprintf(stderr, "krw exited with %d\n", figures.back().Exit);
          return 1;
        }
      }
      auto median = [&](auto field) {
        std::vector<double> v;
        for (const auto& f : figures) v.push_back(f.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
      };
      std::printf("%10s %6s %12.1f %10.2f %14ju\n", employees.c_str(), ext, median(&Figure::PeakMb),
                  median(&Figure::Seconds), static_cast<uintmax_t>(fs::file_size(file)));
    }
  }
  fs::remove_all(out);
  return 0;
}
