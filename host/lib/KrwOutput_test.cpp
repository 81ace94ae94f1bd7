// The life of krw's output, through the built program: only a run that
// succeeded writes it, and the file the report writes of its own with it; a
// failed, cancelled, killed or empty run, a report that lists an error and a
// write that fails leave existing files as they were and nothing beside
// them, and say why in one line.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "RunReport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  int Exit = -1;
  std::string Err;
};

// How a case runs krw besides its arguments.
struct Launch {
  std::string Stdout{};    // where standard output goes
  rlim_t FileLimit = 0;    // a file size limit in bytes (0: none); writes past it fail
  int SignalMidRun = 0;    // sent once the run has written into its output file
  std::string Cwd{};       // krw's working directory (empty: the test's)
  std::string OutputDir{}; // KRW_OUTPUT_DIR (empty: unset)
};

// The size of the largest file krw holds open in `dir`, or -1: its output
// being written (an unnamed file shows as "<dir>/#inode (deleted)").
long long OutputBeingWritten(pid_t pid, const fs::path& dir) {
  long long size = -1;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const fs::path target = fs::read_symlink(e.path(), ec);
    if (ec || target.string().rfind(dir.string() + "/", 0) != 0) continue;
    struct stat st {};
    if (::stat(e.path().c_str(), &st) == 0) size = std::max<long long>(size, st.st_size);
  }
  return size;
}

Outcome RunKrw(const std::vector<std::string>& args, const Launch& how, const fs::path& work, const fs::path& err) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // No database of the caller's: the test plug-in reads none.
  static char noDatabase[] = "KRW_DB=";
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string_view(*e).rfind("KRW_DB", 0) != 0 && std::string_view(*e).rfind("KRW_OUTPUT_DIR=", 0) != 0)
      env.push_back(*e);
  env.push_back(noDatabase);
  std::string outputDir = "KRW_OUTPUT_DIR=" + how.OutputDir;
  if (!how.OutputDir.empty()) env.push_back(outputDir.data());
  env.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(how.Stdout.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || errFd < 0 || ::dup2(out, 1) < 0 || ::dup2(errFd, 2) < 0) ::_exit(126);
    if (!how.Cwd.empty() && ::chdir(how.Cwd.c_str()) != 0) ::_exit(126);
    if (how.FileLimit > 0) {
      // Past the limit a write fails with EFBIG instead of killing krw.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit lim{how.FileLimit, how.FileLimit};
      ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    ::execve(argv[0], argv.data(), env.data());
    ::_exit(127);
  }
  if (how.SignalMidRun != 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (OutputBeingWritten(pid, work) <= 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(OutputBeingWritten(pid, work), 0) << "the run never wrote into its output";
    ::kill(pid, how.SignalMidRun);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  Outcome o;
  o.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  o.Err = Slurp(err);
  return o;
}

class KrwOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("krw_output_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "work");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Work(const std::string& name) const { return (dir_ / "work" / name).string(); }
  std::vector<std::string> WorkFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "work")) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// The report's own file (pArquivo) follows the output: replaced with it,
// kept with it.
TEST_F(KrwOutput, OnlyASucceededRunReplacesTheOutput) {
  const std::string old = "the previous output\n";
  const std::string oldSide = "the previous side file\n";
  enum Left { kOld, kNew };
  const struct {
    const char* what;
    std::vector<std::string> args;
    Launch how;
    int exit;
    std::string line;  // start of krw's one line on stderr; empty: none
    Left file;
  } cases[] = {
      {"success", {"--param", "pLinhas=30", "--out", Work("r.pdf")}, {}, 0, "", kNew},
      {"success, text", {"--param", "pLinhas=30", "--out", Work("r.txt")}, {}, 0, "", kNew},
      {"the report fails", {"--param", "pFalhar=True", "--out", Work("r.pdf")}, {}, 1,
       "krw: Falha pedida pelo teste", kOld},
      {"the report lists an error", {"--param", "pErro=True", "--out", Work("r.pdf")}, {}, 1,
       "krw: Falha listada pelo teste", kOld},
      {"the file cannot grow", {"--param", "pLinhas=20000", "--out", Work("r.txt")}, {.Stdout = "", .FileLimit = 65536}, 1,
       "krw: " + Work("r.txt") + ": não foi possível gravar a saída: arquivo grande demais", kOld},
      {"interrupted with Ctrl-C", {"--param", "pLinhas=100000000", "--out", Work("r.pdf")},
       {.Stdout = "", .SignalMidRun = SIGINT}, 130, "krw: execução interrompida; nenhum arquivo gravado", kOld},
      {"killed", {"--param", "pLinhas=100000000", "--out", Work("r.txt")}, {.Stdout = "", .SignalMidRun = SIGKILL},
       128 + SIGKILL, "", kOld},
      {"no rows", {"--param", "pLinhas=0", "--out", Work("r.txt")}, {}, 0, "", kNew},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string target = c.args.back();
    std::ofstream(target, std::ios::binary) << old;
    std::ofstream(Work("lado.txt"), std::ios::binary) << oldSide;
    std::vector<std::string> args = {krwtest::KrwProgram(), "run", "krwHostTest", "--param", "pArquivo=lado.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const bool noRows = c.args[1] == "pLinhas=0";
    Launch how = c.how;
    how.Stdout = (dir_ / "stdout").string();
    const Outcome o = RunKrw(args, how, dir_ / "work", dir_ / "stderr");

    EXPECT_EQ(o.Exit, c.exit) << o.Err;
    std::vector<std::string> krwLines;
    std::istringstream err(o.Err);
    for (std::string line; std::getline(err, line);)
      if (line.rfind("krw:", 0) == 0) krwLines.push_back(line);
    if (c.line.empty()) {
      EXPECT_TRUE(krwLines.empty()) << o.Err;
    } else {
      ASSERT_EQ(krwLines.size(), 1u) << o.Err;
      EXPECT_EQ(krwLines[0].rfind(c.line, 0), 0u) << o.Err;
    }
    EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"lado.txt", fs::path(target).filename()}))
        << "nothing beside the output";
    const std::string now = Slurp(target);
    const std::string side = Slurp(Work("lado.txt"));
    const bool sideWritten = c.file == kNew && !noRows;
    EXPECT_EQ(side, sideWritten ? "30 linhas\n" : oldSide);
    EXPECT_EQ(o.Err.find("Gravado: ") != std::string::npos, sideWritten) << o.Err;
    if (c.file == kOld) {
      EXPECT_EQ(now, old);
    } else {
      EXPECT_NE(now, old);
      EXPECT_NE(now.find(target.ends_with(".pdf")  ? "%%EOF"
                         : noRows                  ? "Nenhum registro selecionado."
                                                   : "Linha 30"),
                std::string::npos);
      struct stat st {};
      ::stat(target.c_str(), &st);
      const mode_t mask = ::umask(0);
      ::umask(mask);
      EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "an output file, not a private temporary one";
    }
    EXPECT_TRUE(Slurp(dir_ / "stdout").empty());
    fs::remove(target);
    fs::remove(Work("lado.txt"));
  }
}

// Standard output gets the whole document or nothing, and a write that fails
// there is a failure.
TEST_F(KrwOutput, StandardOutputIsWholeOrNothing) {
  const struct {
    const char* what;
    std::vector<std::string> params;
    std::string stdoutPath;
    int exit;
    std::string line;
    bool printed;
  } cases[] = {
      {"success", {"pLinhas=30"}, (dir_ / "stdout").string(), 0, "", true},
      {"the report lists an error", {"pLinhas=30", "pErro=True"}, (dir_ / "stdout").string(), 1,
       "krw: Falha listada pelo teste", false},
      {"the report fails", {"pFalhar=True"}, (dir_ / "stdout").string(), 1, "krw: Falha pedida pelo teste", false},
      {"a full device", {"pLinhas=30"}, "/dev/full", 1, "krw: não foi possível gravar na saída padrão: sem espaço no dispositivo",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {krwtest::KrwProgram(), "run", "krwHostTest"};
    for (const auto& p : c.params) args.insert(args.end(), {"--param", p});
    const Outcome o = RunKrw(args, {.Stdout = c.stdoutPath}, dir_ / "work", dir_ / "stderr");
    EXPECT_EQ(o.Exit, c.exit) << o.Err;
    const auto krw = o.Err.find("krw:");
    if (c.line.empty()) {
      EXPECT_EQ(krw, std::string::npos) << o.Err;
    } else {
      ASSERT_NE(krw, std::string::npos) << o.Err;
      EXPECT_EQ(o.Err.compare(krw, c.line.size(), c.line), 0) << o.Err;
      EXPECT_EQ(o.Err.find('\n', krw), o.Err.size() - 1) << "one line, the last: " << o.Err;
    }
    if (c.stdoutPath != "/dev/full") {
      const std::string out = Slurp(c.stdoutPath);
      EXPECT_EQ(out.find("Linha 30") != std::string::npos, c.printed) << out;
      if (!c.printed) {
        EXPECT_TRUE(out.empty()) << out;
      }
    }
  }
}

// Where the report's own file goes and what krw says of it: beside the
// document, else in KRW_OUTPUT_DIR (which wins), else here; a new file has
// the usual mode and one that takes another's place keeps that one's mode,
// as the document does; a missing KRW_OUTPUT_DIR stops the run before it
// starts.
TEST_F(KrwOutput, SideFileGoesBesideTheDocumentAndIsNamed) {
  const fs::path cwd = dir_ / "cwd", out = dir_ / "out", saida = dir_ / "saida";
  for (const auto& d : {cwd, out, saida}) fs::create_directories(d);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  auto mode = [](const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  };
  auto krw = [&](std::vector<std::string> extra, const std::string& outputDir = {}) {
    std::vector<std::string> args = {krwtest::KrwProgram(), "run", "krwHostTest", "--param", "pArquivo=SEFIP.RE"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunKrw(args, {.Stdout = (dir_ / "stdout").string(), .Cwd = cwd.string(), .OutputDir = outputDir},
                  dir_ / "work", dir_ / "stderr");
  };

  // Beside --out, in another directory than the current one.
  Outcome o = krw({"--out", (out / "r.pdf").string()});
  EXPECT_EQ(o.Exit, 0) << o.Err;
  EXPECT_NE(o.Err.find("Gravado: " + (out / "SEFIP.RE").string() + "\n"), std::string::npos) << o.Err;
  EXPECT_EQ(Slurp(out / "SEFIP.RE"), "10 linhas\n");
  EXPECT_EQ(mode(out / "SEFIP.RE"), 0666 & ~mask);
  EXPECT_FALSE(fs::exists(cwd / "SEFIP.RE"));

  // Again over files kept private: both replaced, both still private.
  fs::permissions(out / "SEFIP.RE", fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(out / "r.pdf", fs::perms::owner_read | fs::perms::owner_write);
  o = krw({"--param", "pLinhas=12", "--out", (out / "r.pdf").string()});
  EXPECT_EQ(o.Exit, 0) << o.Err;
  EXPECT_NE(o.Err.find("Gravado: " + (out / "SEFIP.RE").string() + " (substituiu o anterior)\n"),
            std::string::npos)
      << o.Err;
  EXPECT_EQ(Slurp(out / "SEFIP.RE"), "12 linhas\n");
  EXPECT_EQ(mode(out / "SEFIP.RE"), 0600u);
  EXPECT_EQ(mode(out / "r.pdf"), 0600u);

  // KRW_OUTPUT_DIR wins over the document's directory.
  o = krw({"--out", (out / "r.pdf").string()}, saida.string());
  EXPECT_EQ(o.Exit, 0) << o.Err;
  EXPECT_EQ(Slurp(saida / "SEFIP.RE"), "10 linhas\n");
  EXPECT_EQ(Slurp(out / "SEFIP.RE"), "12 linhas\n");

  // Standard output: the current directory.
  o = krw({});
  EXPECT_EQ(o.Exit, 0) << o.Err;
  EXPECT_NE(o.Err.find("Gravado: ./SEFIP.RE\n"), std::string::npos) << o.Err;
  EXPECT_EQ(Slurp(cwd / "SEFIP.RE"), "10 linhas\n");

  // A KRW_OUTPUT_DIR that does not exist: refused before a run that would
  // never end, nothing written.
  fs::remove(out / "r.pdf");
  o = krw({"--param", "pLinhas=100000000", "--out", (out / "r.pdf").string()}, (dir_ / "nada").string());
  EXPECT_EQ(o.Exit, 2) << o.Err;
  EXPECT_NE(o.Err.find((dir_ / "nada").string()), std::string::npos) << o.Err;
  EXPECT_NE(o.Err.find("KRW_OUTPUT_DIR"), std::string::npos) << o.Err;
  EXPECT_FALSE(fs::exists(out / "r.pdf"));
}

}  // namespace
