// The krw program as a user meets it: the built binary, run on the host test
// plug-in, with its exit code, its stderr and the files it leaves behind.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "RunReport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a program with its arguments (no shell) and collects what it wrote.
Outcome Spawn(const std::vector<std::string>& argv, const fs::path& scratch) {
  const fs::path out = scratch / "stdout", err = scratch / "stderr";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The child sees no database setting of the caller's: each case names its
  // own. An empty KRW_DB also turns off the sample database krw falls back to.
  static char noDatabase[] = "KRW_DB=";
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string_view(*e).rfind("KRW_DB", 0) != 0) env.push_back(*e);
  env.push_back(noDatabase);
  env.push_back(nullptr);
  pid_t pid = 0;
  Outcome o;
  if (posix_spawn(&pid, args[0], &fa, nullptr, args.data(), env.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    o.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&fa);
  o.Out = Slurp(out);
  o.Err = Slurp(err);
  fs::remove(out);
  fs::remove(err);
  return o;
}

class KrwProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("krw_cli_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "work");
  }
  void TearDown() override { fs::remove_all(dir_); }

  Outcome Krw(std::vector<std::string> args) {
    args.insert(args.begin(), krwtest::KrwProgram());
    return Spawn(args, dir_);
  }
  // Files in the scratch output directory (to see that nothing was left).
  std::vector<std::string> WorkFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "work")) names.push_back(e.path().filename());
    return names;
  }
  std::string Work(const std::string& name) const { return (dir_ / "work" / name).string(); }

  fs::path dir_;
};

// Every kind of bad input: one line on stderr, a non-zero exit, no output.
TEST_F(KrwProgram, BadInputGivesOneLineAndNoOutput) {
  const std::string plugins = krwtest::BinaryDir() + "/test-plugins";
  // A plug-in directory holding the test plug-in with a broken definition,
  // and one holding it with none at all.
  const fs::path broken = dir_ / "broken", bare = dir_ / "bare";
  fs::create_directories(broken);
  fs::create_directories(bare);
  fs::create_symlink(plugins + "/krwHostTest.so", broken / "krwHostTest.so");
  fs::create_symlink(plugins + "/krwHostTest.so", bare / "krwHostTest.so");
  std::ofstream(broken / "krwHostTest.json") << R"({"name": "krwHostTest", "page": {"lines": "x"}})";
  fs::create_directories(dir_ / "pasta.pdf");
  // And one whose definition reads the database.
  const fs::path query = dir_ / "query";
  fs::create_directories(query);
  fs::create_symlink(plugins + "/krwHostTest.so", query / "krwHostTest.so");
  std::string def = Slurp(plugins + "/krwHostTest.json");
  def.replace(def.find("\"variables\""), 0, R"("queries": [{"sql": "select 1 from RDB$DATABASE"}], )");
  std::ofstream(query / "krwHostTest.json") << def;

  const struct {
    std::vector<std::string> args;
    int exit;
    std::string error;  // start of the one line on stderr
  } cases[] = {
      {{"frobnicate"}, 2, "krw: unknown command \"frobnicate\""},
      {{"run", "krwNaoExiste", "--out", Work("a.pdf")}, 2, "krw: unknown deliverable \"krwNaoExiste\""},
      {{"run", "../plugins/krwHostTest", "--out", Work("a.pdf")}, 2, "krw: invalid deliverable name"},
      {{"run", "krwHostTest", "--plugins", bare.string(), "--out", Work("a.pdf")}, 2,
       "krw: " + (bare / "krwHostTest.json").string() + ": report definition not found"},
      {{"run", "krwHostTest", "--plugins", broken.string(), "--out", Work("a.pdf")}, 2,
       "krw: " + (broken / "krwHostTest.json").string() + ": page.lines: expected an integer"},
      {{"run", "krwHostTest", "--param", "pNaoExiste=1", "--out", Work("a.pdf")}, 2,
       "krw: Parâmetro desconhecido: pNaoExiste"},
      {{"run", "krwHostTest", "--param", "pLinhas=dez", "--out", Work("a.pdf")}, 2,
       "krw: Valor inválido para o parâmetro pLinhas"},
      {{"run", "krwHostTest", "--param", "pLinhas", "--out", Work("a.pdf")}, 2,
       "krw: --param needs pName=value"},
      {{"run", "krwHostTest", "--db", Work("nao-existe.fdb"), "--out", Work("a.pdf")}, 2, "krw: "},
      {{"run", "krwHostTest", "--plugins", query.string(), "--out", Work("a.pdf")}, 2,
       "krw: report krwHostTest reads the database: give --db FILE"},
      {{"run", "krwHostTest", "--out", Work("sem/pasta/a.pdf")}, 2,
       "krw: " + Work("sem/pasta/a.pdf") + ": cannot write the output"},
      {{"run", "krwHostTest", "--out", Work("a.doc")}, 2, "krw: --out must name a .pdf or .txt file"},
      {{"run", "krwHostTest", "--out", (dir_ / "pasta.pdf").string()}, 2,
       "krw: " + (dir_ / "pasta.pdf").string() + ": cannot write the output: is a directory"},
  };
  for (const auto& c : cases) {
    const Outcome o = Krw(c.args);
    std::string all;
    for (const auto& a : c.args) all += a + " ";
    EXPECT_EQ(o.Exit, c.exit) << all << "\n" << o.Err;
    EXPECT_EQ(o.Err.rfind(c.error, 0), 0u) << all << "\n" << o.Err;
    EXPECT_EQ(std::count(o.Err.begin(), o.Err.end(), '\n'), 1) << all << "\n" << o.Err;
    EXPECT_TRUE(o.Out.empty()) << all;
    EXPECT_TRUE(WorkFiles().empty()) << all;
  }
}

// A run that fails inside the report shows the report's own message and the
// messages it listed first, and leaves no file, not even a temporary one.
TEST_F(KrwProgram, FailedRunLeavesNoFile) {
  const Outcome o = Krw({"run", "krwHostTest", "--param", "pFalhar=True", "--out", Work("r.pdf")});
  EXPECT_EQ(o.Exit, 1);
  EXPECT_NE(o.Err.find("Problemas:\n  Antes da falha\n"), std::string::npos) << o.Err;
  EXPECT_NE(o.Err.find("krw: Falha pedida pelo teste\n"), std::string::npos) << o.Err;
  EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(KrwProgram, RunPrintsTextAndMessages) {
  const Outcome o = Krw({"run", "krwHostTest", "--param", "pLinhas=3"});
  EXPECT_EQ(o.Exit, 0) << o.Err;
  EXPECT_NE(o.Out.find("Relação de teste"), std::string::npos) << o.Out;
  EXPECT_NE(o.Out.find("Linha 3"), std::string::npos) << o.Out;
  EXPECT_NE(o.Err.find("Problemas:\n  3 linhas impressas\n"), std::string::npos) << o.Err;
  // No terminal on stderr: no progress bar.
  EXPECT_EQ(o.Err.find('\r'), std::string::npos);
}

// Normalises pdftotext -layout output and ours to compare page by page: the
// PDF's placement of columns is approximate, the words and lines are not.
std::vector<std::vector<std::string>> Pages(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    size_t ff;
    while ((ff = line.find('\f')) != std::string::npos) {
      const std::string before = line.substr(0, ff);
      if (!before.empty()) pages.back().push_back(before);
      pages.emplace_back();
      line = line.substr(ff + 1);
    }
    line = std::regex_replace(line, std::regex("\\s+"), " ");
    line = std::regex_replace(line, std::regex("^ | $"), "");
    if (!line.empty()) pages.back().push_back(line);
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

TEST_F(KrwProgram, PdfMatchesTextRendering) {
  const Outcome txt = Krw({"run", "krwHostTest", "--param", "pLinhas=150", "--out", Work("r.txt")});
  ASSERT_EQ(txt.Exit, 0) << txt.Err;
  const Outcome pdf = Krw({"run", "krwHostTest", "--param", "pLinhas=150", "--out", Work("r.pdf")});
  ASSERT_EQ(pdf.Exit, 0) << pdf.Err;
  ASSERT_EQ(Spawn({"/usr/bin/pdftotext", "-layout", "-enc", "UTF-8", Work("r.pdf"), Work("pdf.txt")}, dir_).Exit,
            0);

  const auto ours = Pages(Slurp(Work("r.txt")));
  const auto theirs = Pages(Slurp(Work("pdf.txt")));
  ASSERT_GE(ours.size(), 3u);  // several pages, so page breaks are compared too
  EXPECT_EQ(theirs, ours);
  // Accented letters survive the WinAnsi encoding.
  ASSERT_FALSE(theirs.empty());
  ASSERT_FALSE(theirs[0].empty());
  EXPECT_NE(theirs[0][0].find("Relação de teste — página"), std::string::npos) << theirs[0][0];
}

// A library that registers no class is listed with "?" and does not stop
// the listing.
TEST_F(KrwProgram, ListShowsClassAndVersion) {
  const fs::path dir = dir_ / "plugins";
  fs::create_directories(dir);
  const std::string plugins = krwtest::BinaryDir() + "/test-plugins";
  fs::create_symlink(plugins + "/krwHostTest.so", dir / "krwHostTest.so");
  fs::create_symlink(krwtest::BinaryDir() + "/lib/libkrwplatform.so", dir / "aSemClasse.so");
  const Outcome o = Krw({"list", "--plugins", dir.string()});
  EXPECT_EQ(o.Exit, 0) << o.Err;
  EXPECT_EQ(o.Out, "aSemClasse\t?\t?\nkrwHostTest\tTkrwHostTest\t[versao: 1.2.3.4]\n");
  EXPECT_EQ(o.Err.rfind("krw: aSemClasse: ", 0), 0u) << o.Err;
}

}  // namespace
