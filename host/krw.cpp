// krw: runs report plug-ins from the command line.
//
//   krw run <deliverable> [--db FILE|host:path] [--param pName=value ...] [--out FILE.pdf|FILE.txt]
//   krw list
//   krw db ...
//
// Every command also takes --plugins DIR. Bad input ends with one line on
// stderr and a non-zero exit (2 for usage and input, 1 for a failed run or a
// failed write, 130 for a run cancelled with Ctrl-C). Only a run that
// succeeded writes its output: a failed, cancelled or killed run leaves an
// existing output file as it was and no temporary file beside it.
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "DbCommand.h"
#include "DefinitionReader.h"
#include "OutputFile.h"
#include "PluginLoader.h"
#include "Renderers.h"
#include "ReportRun.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitCancelled = 130;

volatile std::sig_atomic_t gInterrupted = 0;

void OnInterrupt(int) { gInterrupted = 1; }

// The first Ctrl-C asks the report to stop at its next progress call; the
// handler then reverts to the default, so a second one ends the program even
// when the report never asks.
void InstallInterruptHandler() {
  struct sigaction sa {};
  sa.sa_handler = OnInterrupt;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &sa, nullptr);
}

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const char* const kUsage =
    "usage: krw run <deliverable> [--db FILE|host:path] [--param pName=value ...] [--out FILE.pdf|FILE.txt]\n"
    "       krw list\n"
    "       krw db ...\n"
    "options for every command: --plugins DIR\n";

class ProgressBar {
 public:
  explicit ProgressBar(bool enabled) : enabled_(enabled) {}
  ~ProgressBar() { Clear(); }

  bool Update(int done, int total) {
    if (enabled_ && total > 0) {
      const int percent = static_cast<int>(100LL * std::min(std::max(done, 0), total) / total);
      if (percent != last_) {
        last_ = percent;
        constexpr int kWidth = 30;
        const int filled = percent * kWidth / 100;
        std::fprintf(stderr, "\r[%.*s%*s] %3d%%", filled, "##############################", kWidth - filled, "",
                     percent);
        std::fflush(stderr);
        shown_ = true;
      }
    }
    return gInterrupted != 0;
  }

  void Clear() {
    if (shown_) {
      std::fprintf(stderr, "\r%*s\r", 40, "");
      std::fflush(stderr);
      shown_ = false;
    }
  }

 private:
  bool enabled_;
  bool shown_ = false;
  int last_ = -1;
};

void PrintMessages(const std::vector<krw::Message>& messages) {
  const std::string* title = nullptr;
  for (const auto& m : messages) {
    if (title == nullptr || *title != m.Title) {
      title = &m.Title;
      std::cerr << (m.Title.empty() ? std::string("Mensagens") : m.Title) << ":\n";
    }
    std::cerr << "  " << m.Text << '\n';
  }
}

// Splits the options off the positional arguments; --plugins is taken here.
struct Args {
  std::vector<std::string> Positional;
  std::vector<std::pair<std::string, std::string>> Options;  // (--name, value) in order
  std::string Plugins;
};

Args Parse(int argc, char** argv, int from, const std::vector<std::string>& valued) {
  Args a;
  for (int i = from; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0) {
      a.Positional.push_back(arg);
      continue;
    }
    std::string value;
    bool hasValue = false;
    if (auto eq = arg.find('='); eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      hasValue = true;
    }
    const bool known = arg == "--plugins" || std::find(valued.begin(), valued.end(), arg) != valued.end();
    if (!known) throw UsageError("unknown option " + arg);
    if (!hasValue) {
      if (i + 1 >= argc) throw UsageError("option " + arg + " needs a value");
      value = argv[++i];
    }
    if (arg == "--plugins") {
      a.Plugins = value;
    } else {
      a.Options.emplace_back(arg, value);
    }
  }
  return a;
}

// Every library of the plug-in directory, one line each: name, class,
// Versao. One that cannot be described shows "?" and the reason goes to
// stderr; the listing goes on and still succeeds, so one broken library
// does not hide the others.
int CmdList(int argc, char** argv) {
  const Args a = Parse(argc, argv, 2, {});
  if (!a.Positional.empty()) throw UsageError("list takes no arguments");
  const std::string dir = krwhost::PluginDir(a.Plugins);
  for (const auto& name : krwhost::InstalledDeliverables(dir)) {
    try {
      const auto info = krwhost::DescribePlugin(dir, name);
      std::cout << name << '\t' << info.ClassName << '\t' << info.Versao << '\n';
    } catch (const std::exception& e) {
      std::cout << name << "\t?\t?\n";
      std::cerr << "krw: " << name << ": " << e.what() << '\n';
    }
  }
  return 0;
}

int CmdRun(int argc, char** argv) {
  const Args a = Parse(argc, argv, 2, {"--db", "--param", "--out"});
  if (a.Positional.size() != 1) throw UsageError("run takes exactly one deliverable");

  krwhost::RunOptions options;
  options.Deliverable = a.Positional[0];
  options.PluginDir = krwhost::PluginDir(a.Plugins);
  std::string out;
  for (const auto& [name, value] : a.Options) {
    if (name == "--db") {
      options.Database = value;
    } else if (name == "--out") {
      out = value;
    } else {
      const auto eq = value.find('=');
      if (eq == std::string::npos || eq == 0) throw UsageError("--param needs pName=value, got \"" + value + "\"");
      options.Params.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    }
  }

  // With no --db and no KRW_DB, the sample database built beside krw; an
  // empty KRW_DB means "no database".
  if (options.Database.empty() && std::getenv("KRW_DB") == nullptr) {
    struct stat st {};
    if (::stat(KRW_SAMPLE_DB, &st) == 0) options.Database = KRW_SAMPLE_DB;
  }

  // The output is checked (and its temporary file made) before the run, so a
  // path that cannot be written costs no report run. Pages are rendered and
  // written as the run finishes them; the output takes its place (or goes to
  // standard output) only when the run has succeeded.
  bool pdf = false;
  std::optional<krwhost::OutputFile> file;
  if (!out.empty()) {
    auto ends = [&](const char* ext) {
      const size_t n = std::strlen(ext);
      return out.size() > n && strcasecmp(out.c_str() + out.size() - n, ext) == 0;
    };
    if (ends(".pdf")) {
      pdf = true;
    } else if (!ends(".txt")) {
      throw UsageError("--out must name a .pdf or .txt file: " + out);
    }
    file.emplace(out);
  } else {
    file.emplace(krwhost::OutputFile::kStandardOutput);
  }
  const auto renderer = pdf ? krwhost::PdfRenderer(*file) : krwhost::TextRenderer(*file);
  options.Pages = renderer.get();

  ProgressBar bar(::isatty(STDERR_FILENO) == 1);
  options.Progress = [&bar](int done, int total) { return bar.Update(done, total); };
  InstallInterruptHandler();

  // A page that could not be written stops the run from inside the report,
  // or is swallowed by a report that catches what its print calls throw:
  // either way the failed write is the failure to show.
  auto writeFailed = [&] {
    if (file->Failure().empty()) return false;
    std::cerr << "krw: " << file->Failure() << '\n';
    return true;
  };
  krwhost::RunResult result;
  try {
    krwhost::RunReport(options, result);
  } catch (...) {
    bar.Clear();
    PrintMessages(result.Messages);
    if (writeFailed()) return kExitFailed;
    throw;
  }
  bar.Clear();
  PrintMessages(result.Messages);
  if (result.Cancelled || gInterrupted != 0) {
    std::cerr << "krw: run cancelled; no output written\n";
    return kExitCancelled;
  }
  if (writeFailed()) return kExitFailed;
  // A report lists a failure under "Erro" instead of throwing it; the host
  // keeps no output of such a run.
  const bool listedError = std::any_of(result.Messages.begin(), result.Messages.end(),
                                       [](const krw::Message& m) { return m.Title == "Erro"; });
  if (listedError) {
    std::cerr << "krw: the report listed an error; no output written\n";
    return kExitFailed;
  }
  try {
    renderer->Finish(result.Document);
    file->Commit();
  } catch (const krwhost::OutputError& e) {
    std::cerr << "krw: " << e.what() << '\n';
    return kExitFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << kUsage;
    return kExitUsage;
  }
  const std::string command = argv[1];
  try {
    if (command == "run") return CmdRun(argc, argv);
    if (command == "list") return CmdList(argc, argv);
    if (command == "db") return KrwDbCommand(std::vector<std::string>(argv + 2, argv + argc));
    if (command == "help" || command == "--help" || command == "-h") {
      std::cout << kUsage;
      return 0;
    }
    throw UsageError("unknown command \"" + command + "\"");
  } catch (const UsageError& e) {
    std::cerr << "krw: " << e.what() << " (krw help shows the usage)\n";
    return kExitUsage;
  } catch (const krwhost::RunInputError& e) {
    std::cerr << "krw: " << e.what() << '\n';
    return kExitUsage;
  } catch (const krwhost::PluginError& e) {
    std::cerr << "krw: " << e.what() << '\n';
    return kExitUsage;
  } catch (const krwhost::DefinitionError& e) {
    std::cerr << "krw: " << e.what() << '\n';
    return kExitUsage;
  } catch (const krwhost::OutputError& e) {
    std::cerr << "krw: " << e.what() << '\n';
    return kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "krw: " << e.what() << '\n';
    return kExitFailed;
  }
}
