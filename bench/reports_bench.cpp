// Every installed report on a synthetic office (company 900 of
// `krw db create FILE --employees N`), each run as a user runs it: the krw
// program of this build as a process, text output, its parameters the
// report's defaults with the company pointed at 900 (pCodigoEmpresa,
// pEmpresaAtiva, pEmpresas 900; pCodigoGrupoProc, pGrupoProcessamento 0; the
// settings gCodigoEmpresa and gCodigoEmpresaAtiva 900).
//
//   reports_bench [EMPLOYEES ...] [--only TEXT] [--reports A,B,...] [--shard I/N] [--timeout SECONDS]
//                 [--memory MB]
// Defaults: 10000 employees, every report, 600 s and 6000 MB a run. Each
// size's database (<tmp>/krw_reports_bench_N.fdb) is made by `krw db create`
// when missing or older than the database scripts. --only runs the reports
// whose name holds TEXT, --reports the reports named; --shard I/N every N-th report from the I-th (1-based),
// to share a long run between processes (their times then disturb each other).
//
// How to read it. First a run's fixed cost, on the first size's database:
//   attach          the database attach alone in a fresh process (the embedded
//                   engine loaded), and a second attach in that process;
//   krw list        the program's start: every plug-in's definition read and
//                   its class created, no database;
//   small report    a one-page report (krolORAcordoCompHoraGraf, the
//                   overtime-compensation agreement of one contract): load,
//                   attach, definition, a page. What it costs beyond
//                   `attach` is start-up, not work.
// Then one line per report and size: seconds (wall, as a process), pages
// (form feeds of the text output, +1), peak resident memory (MB, the
// process's high-water mark as last read while it ran: a growth in its final
// milliseconds may be missed), milliseconds per page, and what it printed: "content",
// "empty" ("Nenhum registro selecionado."), "none" (no page), or how it failed
// ("exit N", "timeout", killed by the memory cap as "exit 1" or a signal);
// a report that ran out of time is "skipped" at the larger sizes.
// With two or more sizes, the last column is the time's ratio from the first
// size to the last (linear in the employees is the sizes' ratio, 5x from 10k
// to 50k). Flags, at the line's end:
//   SLOW-GROWTH  time grows more than 6x from 10k to 50k (scaled for other
//                sizes: more than 1.2 times the sizes' ratio);
//   SLOW-PAGE    more time per page at the largest size than 10 times the
//                register's (krolORRelacaoCalculo's) on the same database;
//   MEMORY       peak memory over 420 MB;
//   TIMEOUT      it did not end in the time given a run.
// Reports under a second are not flagged for growth: their time is start-up.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BancoSintetico.h"
#include "DefinitionReader.h"
#include "PluginLoader.h"
#include "ReportRun.h"
#include "db/Kdmconexao_u.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kRegister = "krolORRelacaoCalculo";
const char* const kSmall = "krolORAcordoCompHoraGraf";
// Runs of each fixed-cost figure (the median is shown).
constexpr int kVezes = 9;

struct Figure {
  double Seconds = 0;
  double PeakMb = 0;
  int Pages = 0;
  std::string Outcome;  // content, empty, none, exit N, timeout
};

// Runs args as a process with its address space capped at memoryMb, killed
// after timeout seconds; its wall time, peak resident memory and exit, its
// output to /dev/null. The peak is the process's own high-water mark
// (/proc/PID/status VmHWM, read while it runs): the rusage of a child also
// counts the memory of the process it was started from.
Figure Spawn(const std::vector<std::string>& args, double timeout, long memoryMb, int* exitCode) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int erro = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  Figure f;
  if (erro != 0) {
    *exitCode = 127;
    return f;
  }
  if (memoryMb > 0) {
    rlimit lim{};
    lim.rlim_cur = lim.rlim_max = static_cast<rlim_t>(memoryMb) * 1024 * 1024;
    ::prlimit(pid, RLIMIT_AS, &lim, nullptr);
  }
  int status = 0;
  bool killed = false;
  const std::string estado = "/proc/" + std::to_string(pid) + "/status";
  long picoKb = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::duration<double>(Clock::now() - start).count() > timeout && !killed) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
    std::ifstream in(estado);
    for (std::string linha; std::getline(in, linha);)
      if (linha.rfind("VmHWM:", 0) == 0) picoKb = std::max(picoKb, std::atol(linha.c_str() + 6));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  f.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
  f.PeakMb = static_cast<double>(picoKb) / 1024.0;
  *exitCode = killed ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return f;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::string Database(const std::string& employees) {
  const std::string path = (fs::temp_directory_path() / ("krw_reports_bench_" + employees + ".fdb")).string();
  if (BancoSinteticoFaltando(path)) {
    std::printf("creating %s with %s employees...\n", path.c_str(), employees.c_str());
    std::fflush(stdout);
    int exit = 0;
    // As a process, so that this one attaches its first database below.
    const Figure f = Spawn({KRW_PROGRAM, "db", "create", path, "--employees", employees}, 3600, 0, &exit);
    if (exit != 0) {
      std::fprintf(stderr, "reports_bench: krw db create failed (%d)\n", exit);
      std::exit(1);
    }
    std::printf("created in %.1f s\n", f.Seconds);
  }
  return path;
}

// The run's arguments: the defaults, with the company pointed at 900.
std::vector<std::string> RunArgs(const std::string& deliverable, const std::string& db, const std::string& out,
                                 const std::vector<std::pair<std::string, std::string>>& extra = {}) {
  std::vector<std::string> args = {KRW_PROGRAM, "run", deliverable, "--db", db, "--out", out,
                                   "--setting", "gCodigoEmpresa=900", "--setting", "gCodigoEmpresaAtiva=900"};
  static const std::map<std::string, std::string> kCompany = {{"pCodigoEmpresa", "900"},
                                                              {"pEmpresaAtiva", "900"},
                                                              {"pEmpresas", "900"},
                                                              {"pCodigoGrupoProc", "0"},
                                                              {"pGrupoProcessamento", "0"}};
  krw::ReportDefinition def;
  try {
    def = krwhost::ReadDefinitionFile(krwhost::PluginDir() + "/" + deliverable + ".json");
  } catch (const std::exception&) {
  }
  for (const auto& p : def.Params) {
    auto e = std::find_if(extra.begin(), extra.end(), [&](const auto& x) { return x.first == p.Name; });
    auto c = kCompany.find(p.Name);
    if (e != extra.end())
      args.insert(args.end(), {"--param", p.Name + "=" + e->second});
    else if (c != kCompany.end())
      args.insert(args.end(), {"--param", p.Name + "=" + c->second});
  }
  return args;
}

// One report's run: its figures and what its text output holds.
Figure RunReport(const std::string& deliverable, const std::string& db, double timeout, long memoryMb,
                 const std::vector<std::pair<std::string, std::string>>& extra = {}) {
  const fs::path dir = fs::temp_directory_path() / ("krw_reports_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string out = (dir / (deliverable + ".txt")).string();
  fs::remove(out);
  ::setenv("KRW_OUTPUT_DIR", dir.c_str(), 1);
  int exit = 0;
  Figure f = Spawn(RunArgs(deliverable, db, out, extra), timeout, memoryMb, &exit);
  std::string text;
  if (std::ifstream in(out, std::ios::binary); in) {
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  fs::remove_all(dir);
  const bool any = text.find_first_not_of(" \r\n\f") != std::string::npos;
  f.Pages = any ? 1 + static_cast<int>(std::count(text.begin(), text.end(), '\f')) : 0;
  if (exit == -1)
    f.Outcome = "timeout";
  else if (exit != 0)
    f.Outcome = "exit " + std::to_string(exit);
  else if (!any)
    f.Outcome = "none";
  else if (text.find(krwhost::kSemRegistros) != std::string::npos && f.Pages == 1)
    f.Outcome = "empty";
  else
    f.Outcome = "content";
  return f;
}

// The fixed cost of a run, on db.
void FixedCost(const std::string& db) {
  // The attach alone, the first in a process (the embedded engine loads).
  std::vector<double> first, again;
  for (int i = 0; i < kVezes; ++i) {
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) return;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeFd[0]);
      auto cfg = Kdmconexao_u::ConfiguracaoPadrao(db);
      cfg.Database = db;
      double t[2];
      for (double& x : t) {
        const auto s = Clock::now();
        Kdmconexao_u::kDMConexao().Conectar(cfg);
        x = std::chrono::duration<double>(Clock::now() - s).count();
        Kdmconexao_u::kDMConexao().Desconectar();
      }
      (void)!::write(pipeFd[1], t, sizeof t);
      ::_exit(0);
    }
    ::close(pipeFd[1]);
    double t[2] = {0, 0};
    (void)!::read(pipeFd[0], t, sizeof t);
    ::close(pipeFd[0]);
    ::waitpid(pid, nullptr, 0);
    first.push_back(t[0]);
    again.push_back(t[1]);
  }
  std::vector<double> list, small;
  for (int i = 0; i < kVezes; ++i) {
    int exit = 0;
    list.push_back(Spawn({KRW_PROGRAM, "list"}, 60, 0, &exit).Seconds);
    small.push_back(RunReport(kSmall, db, 60, 0).Seconds);
  }
  const double attach = Median(first), small_ = Median(small);
  std::printf("fixed cost (median of %d):\n", kVezes);
  std::printf("  attach             %7.1f ms first in a process, %.1f ms again\n", attach * 1e3,
              Median(again) * 1e3);
  std::printf("  krw list           %7.1f ms\n", Median(list) * 1e3);
  std::printf("  small report       %7.1f ms (%s): %.1f ms beyond the attach\n", small_ * 1e3, kSmall,
              (small_ - attach) * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> sizes;
  std::string only;
  double timeout = 600;
  long memoryMb = 6000;
  int shard = 1, shards = 1;
  std::string nomes;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--only" && i + 1 < argc)
      only = argv[++i];
    else if (a == "--reports" && i + 1 < argc)
      nomes = "," + std::string(argv[++i]) + ",";
    else if (a == "--shard" && i + 1 < argc)
      std::sscanf(argv[++i], "%d/%d", &shard, &shards);
    else if (a == "--timeout" && i + 1 < argc)
      timeout = std::atof(argv[++i]);
    else if (a == "--memory" && i + 1 < argc)
      memoryMb = std::atol(argv[++i]);
    else
      sizes.push_back(a);
  }
  if (sizes.empty()) sizes = {"10000"};
  std::vector<std::string> dbs;
  for (const auto& s : sizes) dbs.push_back(Database(s));
  FixedCost(dbs.front());

  std::vector<std::string> reports;
  int index = 0;
  for (const auto& r : krwhost::InstalledDeliverables(krwhost::PluginDir()))
    if (r == kRegister || ((only.empty() || r.find(only) != std::string::npos) &&
                           (nomes.empty() || nomes.find("," + r + ",") != std::string::npos) &&
                           index++ % std::max(1, shards) == std::max(1, shard) - 1))
      reports.push_back(r);
  // The register first: the others' time per page is measured against it.
  std::stable_partition(reports.begin(), reports.end(), [](const std::string& r) { return r == kRegister; });

  std::printf("\n%-40s", "report");
  for (const auto& s : sizes) std::printf(" | %6s: %8s %6s %7s %8s %-8s", s.c_str(), "seconds", "pages", "peak MB",
                                          "ms/page", "printed");
  if (sizes.size() > 1) std::printf(" | %6s", "ratio");
  std::printf("\n");
  std::vector<double> registerMsPerPage(sizes.size(), 0);
  const double sizeRatio = std::atof(sizes.back().c_str()) / std::max(1.0, std::atof(sizes.front().c_str()));
  for (const auto& r : reports) {
    std::printf("%-40s", r.c_str());
    std::fflush(stdout);
    std::vector<Figure> figures;
    for (size_t i = 0; i < sizes.size(); ++i) {
      // A report that ran out of time at a smaller size is not run larger.
      if (!figures.empty() && figures.back().Outcome == "timeout") {
        std::printf(" | %6s: %8s %6s %7s %8s %-8s", sizes[i].c_str(), "-", "-", "-", "-", "skipped");
        continue;
      }
      const Figure f = RunReport(r, dbs[i], timeout, memoryMb);
      const double msPage = f.Pages > 0 ? f.Seconds * 1e3 / f.Pages : 0;
      if (r == kRegister) registerMsPerPage[i] = msPage;
      std::printf(" | %6s: %8.2f %6d %7.1f %8.2f %-8s", sizes[i].c_str(), f.Seconds, f.Pages, f.PeakMb, msPage,
                  f.Outcome.c_str());
      std::fflush(stdout);
      figures.push_back(f);
    }
    std::string flags;
    const Figure& last = figures.back();
    if (figures.size() < sizes.size()) {
      if (sizes.size() > 1) std::printf(" | %6s", "-");
      flags += " TIMEOUT";
    } else if (sizes.size() > 1) {
      const double ratio = figures.front().Seconds > 0 ? last.Seconds / figures.front().Seconds : 0;
      std::printf(" | %5.1fx", ratio);
      if (last.Seconds >= 1 && ratio > 1.2 * sizeRatio) flags += " SLOW-GROWTH";
    }
    if (last.Outcome == "timeout" && figures.size() == sizes.size()) flags += " TIMEOUT";
    if (figures.size() == sizes.size() && last.Pages > 0 && registerMsPerPage.back() > 0 &&
        last.Seconds * 1e3 / last.Pages > 10 * registerMsPerPage.back() && last.Seconds >= 1)
      flags += " SLOW-PAGE";
    for (const auto& f : figures)
      if (f.PeakMb > 420) {
        flags += " MEMORY";
        break;
      }
    std::printf("%s\n", flags.c_str());
  }
  return 0;
}
