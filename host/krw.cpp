// krw: runs report plug-ins from the command line.
//
//   krw run <deliverable> [--db FILE|host:path] [--param pName=value ...]
//           [--setting NAME=VALUE ...] [--settings FILE] [--out FILE.pdf|FILE.txt]
//   krw list
//   krw db ...
//
// Every command also takes --plugins DIR. Bad input ends with one line on
// stderr and exit 2, a failed run or a failed write with one line and exit 1;
// Ctrl-C ends the program with 130 and SIGTERM with 143 (Interrupcao.h: the
// database's work is cancelled and detached first; a second signal ends it
// at once). Only a
// run that succeeded writes its output, and the files its report wrote of its
// own (beside --out, or in KRW_OUTPUT_DIR), each named on stderr: a failed,
// cancelled or killed run, or one whose report lists an "Erro" message,
// leaves existing files as they were and no temporary file beside them.
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
#include "Desfecho.h"
#include "HostSettings.h"
#include "Interrupcao.h"
#include "OutputFile.h"
#include "PluginLoader.h"
#include "Renderers.h"
#include "ReportRun.h"
#include "SideFiles.h"
#include "db/ClienteFirebird.h"
#include "db/Kutilinclusao.h"
#include "rtl/StrUtils.h"

extern char** environ;

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitCancelled = 130;

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const char* const kUsage =
    "uso: krw run <relatório> [--db ARQUIVO|servidor:caminho] [--param pNome=valor ...]\n"
    "               [--setting NOME=VALOR ...] [--settings ARQUIVO] [--out ARQUIVO.pdf|ARQUIVO.txt]\n"
    "     krw list\n"
    "     krw db create ARQUIVO [--employees N]\n"
    "opções de todo comando: --plugins PASTA, --help\n"
    "\n"
    "run:\n"
    "  --param pNome=valor    um parâmetro do relatório, uma vez por nome (combo: uma das opções)\n"
    "  --setting NOME=VALOR   uma configuração do sistema que os relatórios leem: gHoraCent, gUTILCALCPROF,\n"
    "                         gCalculoFaltas, gCodigoEmpresa, gCodigoEmpresaAtiva\n"
    "  --settings ARQUIVO     configurações, uma NOME=VALOR por linha (# inicia um comentário)\n"
    "  ambiente               KRW_SETTING_<NOME>=VALOR define uma configuração; KRW_DB o banco de dados;\n"
    "                         KRW_OUTPUT_DIR onde vão os arquivos do próprio relatório (senão ao lado de --out)\n"
    "  precedência            ambiente, depois --settings ARQUIVO, depois --setting\n"
    "  sem --out              o texto vai para a saída padrão\n"
    "\n"
    "saída: 0 concluído (documento, ou o cabeçalho e \"Nenhum registro selecionado.\"),\n"
    "       1 a execução falhou, 2 entrada recusada, 130 Ctrl-C, 143 SIGTERM\n";

const char* const kUsageList =
    "uso: krw list [--plugins PASTA]\n"
    "  mostra cada relatório instalado: nome, classe e versão\n";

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
        krwhost::BarraVisivel(true);
      }
    }
    return false;
  }

  void Clear() {
    if (shown_) {
      std::fprintf(stderr, "\r%*s\r", 40, "");
      std::fflush(stderr);
      shown_ = false;
      krwhost::BarraVisivel(false);
    }
  }

 private:
  bool enabled_;
  bool shown_ = false;
  int last_ = -1;
};

// Each message under its title, each of its lines indented ("\r\n", "\r"
// and "\n" end a line; blank ends dropped), control characters escaped:
// nothing raw reaches the terminal.
void PrintMessages(const std::vector<krw::Message>& messages) {
  const std::string* title = nullptr;
  for (const auto& m : messages) {
    if (title == nullptr || *title != m.Title) {
      title = &m.Title;
      std::cerr << (m.Title.empty() ? std::string("Mensagens") : m.Title) << ":\n";
    }
    std::vector<std::string> lines{std::string()};
    for (size_t i = 0; i < m.Text.size(); ++i) {
      const char c = m.Text[i];
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < m.Text.size() && m.Text[i + 1] == '\n') ++i;
        lines.emplace_back();
      } else {
        lines.back() += c;
      }
    }
    while (lines.size() > 1 && rtl::Trim(lines.back()).empty()) lines.pop_back();
    for (const auto& line : lines) std::cerr << "  " << rtl::EscaparControles(line) << '\n';
  }
}

// The layout check's records (KRW_VERIFICAR_LAYOUT), one a line.
void PrintLayoutFaults(const std::vector<krw::LayoutFault>& faltas) {
  if (faltas.empty()) return;
  std::cerr << "Verificação de layout:\n";
  for (const auto& f : faltas)
    std::cerr << "  " << f.Report << " seção " << f.Section << " " << f.Object << ": " << f.Kind << ": \"" << f.Text
              << "\"" << (f.Count > 1 ? " (" + std::to_string(f.Count) + " vezes)" : std::string()) << '\n';
}

// Splits the options off the positional arguments; --plugins is taken here.
// --help (or -h) asks for the command's usage; any other word that starts
// with "-" must be one of the command's options.
struct Args {
  std::vector<std::string> Positional;
  std::vector<std::pair<std::string, std::string>> Options;  // (--name, value) in order
  std::string Plugins;
  bool Help = false;
};

Args Parse(int argc, char** argv, int from, const std::vector<std::string>& valued) {
  Args a;
  for (int i = from; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      a.Help = true;
      continue;
    }
    if (arg.empty() || arg[0] != '-') {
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
    if (!known) throw UsageError("opção desconhecida: " + arg);
    if (!hasValue) {
      if (i + 1 >= argc) throw UsageError("a opção " + arg + " precisa de um valor");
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
  if (a.Help) {
    std::cout << kUsageList;
    return 0;
  }
  if (!a.Positional.empty()) throw UsageError("list não recebe argumentos");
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
  const Args a = Parse(argc, argv, 2, {"--db", "--param", "--out", "--setting", "--settings"});
  if (a.Help) {
    std::cout << kUsage;
    return 0;
  }
  if (a.Positional.size() != 1) throw UsageError("run recebe exatamente um relatório");

  krwhost::RunOptions options;
  options.Deliverable = a.Positional[0];
  options.PluginDir = krwhost::PluginDir(a.Plugins);
  std::string out;
  // Host settings: the environment's first, then the file's, then the
  // command line's; a later value of a name wins.
  options.Settings = krwhost::SettingsFromEnvironment(environ);
  std::vector<krwhost::HostSetting> fromLine;
  for (const auto& [name, value] : a.Options) {
    if (name == "--db") {
      options.Database = value;
    } else if (name == "--out") {
      out = value;
    } else if (name == "--settings") {
      for (auto& s : krwhost::ReadSettingsFile(value)) options.Settings.push_back(std::move(s));
    } else if (name == "--setting") {
      fromLine.push_back(krwhost::ParseSetting(value));
    } else {
      const auto eq = value.find('=');
      if (eq == std::string::npos || eq == 0)
        throw UsageError("--param precisa de pNome=valor, recebeu \"" + value + "\"");
      options.Params.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    }
  }

  options.Settings.insert(options.Settings.end(), fromLine.begin(), fromLine.end());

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
      throw UsageError("--out deve nomear um arquivo .pdf ou .txt: " + out);
    }
    file.emplace(out);
    // The report's own files go beside the document.
    const auto slash = out.rfind('/');
    krw::DefinirDiretorioDocumento(slash == std::string::npos ? "." : (slash == 0 ? "/" : out.substr(0, slash)));
  } else {
    file.emplace(krwhost::OutputFile::kStandardOutput);
  }
  file->HoldSignalsOnDelivery();
  const auto renderer =
      krwhost::BackgroundRenderer(pdf ? krwhost::PdfRenderer(*file) : krwhost::TextRenderer(*file));
  options.Pages = renderer.get();

  ProgressBar bar(::isatty(STDERR_FILENO) == 1);
  // A signal cancels the run at its next progress call (and its database
  // work at once).
  options.Progress = [&bar](int done, int total) {
    return bar.Update(done, total) || krwhost::SinalInterrupcao() != 0;
  };

  // A page that could not be written stops the run from inside the report,
  // or is swallowed by a report that catches what its print calls throw:
  // either way the failed write is the failure to show.
  auto writeFailed = [&] {
    try {
      renderer->Wait();  // the failure, if any, is known once the writing has settled
    } catch (...) {
    }
    if (file->Failure().empty()) return false;
    std::cerr << "krw: " << file->Failure() << '\n';
    return true;
  };
  krwhost::RunResult result;
  krwhost::TFimExecucao fim = krwhost::TFimExecucao::Documento;
  try {
    krwhost::RunReport(options, result, fim);
  } catch (...) {
    bar.Clear();
    // Interrupted: what failed on the way is the interruption; main says so.
    if (krwhost::SinalInterrupcao() != 0) return kExitFailed;
    PrintMessages(result.Messages);
    if (writeFailed()) return kExitFailed;
    throw;
  }
  bar.Clear();
  if (krwhost::SinalInterrupcao() != 0) return kExitFailed;
  if (fim != krwhost::TFimExecucao::Recusa && fim != krwhost::TFimExecucao::Falha)
    PrintMessages(result.Messages);
  PrintLayoutFaults(result.Document.Faltas);
  if (result.Cancelled) {
    std::cerr << "krw: execução cancelada; nenhum arquivo gravado\n";
    return kExitCancelled;
  }
  if (writeFailed()) return kExitFailed;
  // A run stopped by its report's messages, or whose report listed a
  // failure, keeps no output: its messages are the refusal, one line each.
  if (fim == krwhost::TFimExecucao::Recusa || fim == krwhost::TFimExecucao::Falha) {
    // A failure shows what the report listed under "Erro"; a refusal every
    // message, each the reason it stopped.
    for (const auto& m : result.Messages)
      if (fim == krwhost::TFimExecucao::Recusa || m.Title == "Erro")
        std::cerr << "krw: " << rtl::UmaLinha(m.Text) << '\n';
    return fim == krwhost::TFimExecucao::Recusa ? kExitUsage : kExitFailed;
  }
  // The report's own files are made ready before the document takes its
  // place and put in theirs right after it: a run that cannot write one of
  // them writes nothing.
  try {
    renderer->Finish(result.Document);
    krwhost::SideFiles sideFiles(krw::RetirarArquivosSaida());
    if (!krwhost::ComecarEntrega()) return kExitFailed;
    file->Commit();
    for (const auto& line : sideFiles.Commit()) std::cerr << line << '\n';
  } catch (const krwhost::OutputError& e) {
    std::cerr << "krw: " << e.what() << '\n';
    return kExitFailed;
  }
  return 0;
}

// Every error is one line: a message of several lines (a database's
// status) is folded and control characters are escaped.
int Fail(int code, const std::string& message) {
  std::cerr << "krw: " << rtl::UmaLinha(message) << '\n';
  return code;
}

int Main(int argc, char** argv) {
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
    throw UsageError("comando desconhecido: \"" + command + "\"");
  } catch (...) {
    // An interrupted run fails on its way out: the interruption is the one line.
    if (krwhost::SinalInterrupcao() != 0) return kExitFailed;
    try {
      throw;
    } catch (const UsageError& e) {
      return Fail(kExitUsage, std::string(e.what()) + " (krw --help mostra o uso)");
    } catch (const krwhost::RunInputError& e) {
      return Fail(kExitUsage, e.what());
    } catch (const krwhost::PluginError& e) {
      return Fail(kExitUsage, e.what());
    } catch (const krwhost::DefinitionError& e) {
      return Fail(kExitUsage, e.what());
    } catch (const krwhost::OutputError& e) {
      return Fail(kExitUsage, e.what());
    } catch (const Kutilinclusao::EFiltroInvalido& e) {
      // A selection the report parsed itself: bad input like the host's own.
      return Fail(kExitUsage, e.what());
    } catch (const std::exception& e) {
      return Fail(kExitFailed, e.what());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread exists: every thread made later keeps the signals
  // blocked, and one watcher takes them.
  krwhost::IniciarInterrupcao();
  return krwhost::FimInterrompido(Main(argc, argv));
}
