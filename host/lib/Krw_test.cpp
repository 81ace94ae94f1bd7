// The krw program as a user meets it: the built binary, run on the host test
// plug-in, with its exit code, its stderr and the files it leaves behind.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <string_view>
#include <utility>
#include <vector>

#include "RunReport.h"
#include "db/ConexaoImpl.h"
#include "db/Kdmconexao_u.h"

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

using Env = std::vector<std::pair<std::string, std::string>>;

// Starts a program with its arguments (no shell), stdout and stderr into
// files of `scratch`, in the directory `cwd` when one is given. The child
// sees no database or host setting of the caller's: each case names its own
// in `env` (an empty KRW_DB also turns off the sample database krw falls
// back to).
pid_t Start(const std::vector<std::string>& argv, const fs::path& scratch, const Env& env = {},
            const fs::path& cwd = {}) {
  const fs::path out = scratch / "stdout", err = scratch / "stderr";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  Env all = env;
  if (std::none_of(env.begin(), env.end(), [](const auto& kv) { return kv.first == "KRW_DB"; }))
    all.emplace_back("KRW_DB", "");
  std::vector<std::string> texts;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view var(*e);
    const bool replaced = std::any_of(all.begin(), all.end(), [&](const auto& kv) {
      return var.rfind(kv.first + "=", 0) == 0;
    });
    if (!replaced && var.rfind("KRW_DB", 0) != 0 && var.rfind("KRW_SETTING_", 0) != 0) texts.emplace_back(var);
  }
  for (const auto& [k, v] : all) texts.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& t : texts) envp.push_back(t.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &fa, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

// Waits for a started program and collects what it wrote.
Outcome Finish(pid_t pid, const fs::path& scratch) {
  Outcome o;
  if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    o.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  o.Out = Slurp(scratch / "stdout");
  o.Err = Slurp(scratch / "stderr");
  fs::remove(scratch / "stdout");
  fs::remove(scratch / "stderr");
  return o;
}

Outcome Spawn(const std::vector<std::string>& argv, const fs::path& scratch, const Env& env = {},
              const fs::path& cwd = {}) {
  return Finish(Start(argv, scratch, env, cwd), scratch);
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

  Outcome Krw(std::vector<std::string> args, const Env& env = {}) {
    args.insert(args.begin(), krwtest::KrwProgram());
    return Spawn(args, dir_, env);
  }
  // A copy of the sample database of its own, for runs of the real reports.
  std::string SampleCopy() {
    const fs::path copy = dir_ / "sample.fdb";
    if (!fs::exists(copy)) fs::copy_file(krwtest::BinaryDir() + "/database/sample.fdb", copy);
    return copy.string();
  }
  static std::string Plugins() { return krwtest::BinaryDir() + "/plugins"; }
  // Files in the scratch output directory (to see that nothing was left).
  std::vector<std::string> WorkFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "work")) names.push_back(e.path().filename());
    return names;
  }
  std::string Work(const std::string& name) const { return (dir_ / "work" / name).string(); }

  fs::path dir_;
};

// Every kind of bad input or failure: exit 2 for bad input, 1 for a failed
// run; exactly one line on stderr; nothing on stdout; no output file, and an
// output file that existed before the run left as it was. A row is the
// command line, its environment and the start of the line on stderr.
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
  // Settings files: one malformed line, one unknown name.
  const std::string malformed = (dir_ / "malformed.conf").string(), unknown = (dir_ / "unknown.conf").string();
  std::ofstream(malformed) << "# faltas\ngCalculoFaltas=1\ngHoraCent\n";
  std::ofstream(unknown) << "gNada=1\n";

  const std::string db = SampleCopy();
  const std::string existing = Work("existente.txt");
  const std::string laco = (dir_ / "laco1").string();
  fs::create_symlink(dir_ / "laco2", dir_ / "laco1");
  fs::create_symlink(dir_ / "laco1", dir_ / "laco2");
  const std::string readOnly = (dir_ / "somente-leitura.fdb").string();
  fs::copy_file(db, readOnly);
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::vector<std::string> termination = {"run", "krolORDemonstRescisao", "--plugins", Plugins(),
                                                "--db", db, "--out", existing};
  const std::vector<std::string> registerRun = {"run", "krolORRelacaoCalculo", "--plugins", Plugins(),
                                                "--db", db, "--out", existing};
  auto with = [](std::vector<std::string> base, std::initializer_list<std::string> more) {
    base.insert(base.end(), more);
    return base;
  };

  const struct {
    std::vector<std::string> args;
    int exit;
    std::string error;  // start of the one line on stderr
    Env env = {};
  } cases[] = {
      {{"frobnicate"}, 2, "krw: comando desconhecido: \"frobnicate\""},
      {{"run", "krwNaoExiste", "--out", Work("a.pdf")}, 2, "krw: relatório desconhecido: \"krwNaoExiste\""},
      {{"run", "../plugins/krwHostTest", "--out", Work("a.pdf")}, 2, "krw: nome de relatório inválido"},
      {{"run", "krwHostTest", "--plugins", bare.string(), "--out", Work("a.pdf")}, 2,
       "krw: " + (bare / "krwHostTest.json").string() + ": report definition not found"},
      {{"run", "krwHostTest", "--plugins", broken.string(), "--out", Work("a.pdf")}, 2,
       "krw: " + (broken / "krwHostTest.json").string() + ": page.lines: expected an integer"},
      {{"run", "krwHostTest", "--param", "pNaoExiste=1", "--out", Work("a.pdf")}, 2,
       "krw: Parâmetro desconhecido: pNaoExiste"},
      {{"run", "krwHostTest", "--param", "pLinhas=dez", "--out", Work("a.pdf")}, 2,
       "krw: Valor inválido para o parâmetro pLinhas"},
      {{"run", "krwHostTest", "--param", "pLinhas", "--out", Work("a.pdf")}, 2,
       "krw: --param precisa de pNome=valor"},
      {{"run", "krwHostTest", "--param", "pLinhas=2", "--param", "PLINHAS=3", "--out", existing}, 2,
       "krw: Parâmetro repetido: PLINHAS"},
      {{"run", "krwHostTest", "--db", Work("nao-existe.fdb"), "--out", Work("a.pdf")}, 2, "krw: "},
      {{"run", "krwHostTest", "--plugins", query.string(), "--out", Work("a.pdf")}, 2,
       "krw: o relatório krwHostTest lê o banco de dados: informe --db ARQUIVO"},
      {{"run", "krwHostTest", "--out", Work("sem/pasta/a.pdf")}, 2,
       "krw: " + Work("sem/pasta/a.pdf") + ": não foi possível gravar a saída"},
      {{"run", "krwHostTest", "--out", Work("a.doc")}, 2, "krw: --out deve nomear um arquivo .pdf ou .txt"},
      {{"run", "krwHostTest", "--out", (dir_ / "pasta.pdf").string()}, 2,
       "krw: " + (dir_ / "pasta.pdf").string() + ": não foi possível gravar a saída: é uma pasta"},
      // Databases that cannot be opened as named: a loop of links, an
      // address whose port is no port, a file the user may not write.
      {with(termination, {"--db", laco}), 2,
       "krw: não foi possível abrir o banco de dados " + laco + ": Banco de dados inacessível: " + laco +
           " (o caminho tem um laço de links simbólicos)"},
      {with(termination, {"--db", "127.0.0.1/naoporta:x.fdb"}), 2,
       "krw: não foi possível abrir o banco de dados 127.0.0.1/naoporta:x.fdb: Endereço de servidor inválido"},
      {with(termination, {"--db", readOnly}), 2,
       "krw: não foi possível abrir o banco de dados " + readOnly + ": O banco de dados " + readOnly +
           " não pode ser gravado por este usuário"},
      // The report's own files' directory, named, that takes no file.
      {termination, 2, "krw: O diretório de saída /proc/self (KRW_OUTPUT_DIR) não aceita gravação.",
       {{"KRW_OUTPUT_DIR", "/proc/self"}}},
      // Host settings.
      {{"run", "krwHostTest", "--setting", "gNada=1", "--out", existing}, 2,
       "krw: --setting: Configuração desconhecida: gNada (conhecidas: gHoraCent, gUTILCALCPROF, gCalculoFaltas, "
       "gCodigoEmpresa, gCodigoEmpresaAtiva, DiretorioSaida)"},
      {{"run", "krwHostTest", "--setting", "=1", "--out", existing}, 2, "krw: --setting precisa de NOME=VALOR"},
      {{"run", "krwHostTest", "--out", existing}, 2, "krw: KRW_SETTING_gNada: Configuração desconhecida: gNada",
       {{"KRW_SETTING_gNada", "1"}}},
      {{"run", "krwHostTest", "--settings", malformed, "--out", existing}, 2,
       "krw: " + malformed + ": linha 3: esperado NOME=VALOR: \"gHoraCent\""},
      {{"run", "krwHostTest", "--settings", unknown, "--out", existing}, 2,
       "krw: " + unknown + ":1: Configuração desconhecida: gNada"},
      {{"run", "krwHostTest", "--settings", Work("nenhum.conf"), "--out", existing}, 2,
       "krw: " + Work("nenhum.conf") + ": arquivo de configurações não encontrado"},
      // Values the definition does not allow: outside a combo's choices, above a maximum.
      {with(termination, {"--param", "pOrdenarFuncionario=5"}), 2,
       "krw: Valor inválido para o parâmetro pOrdenarFuncionario: \"5\" (valores aceitos: 0, 1)"},
      {with(termination, {"--param", "oStep_1=3"}), 2,
       "krw: Valor inválido para o parâmetro oStep_1: \"3\" (valores aceitos: 0, 1, 2)"},
      {with(registerRun, {"--param", "pTipoRel=4"}), 2,
       "krw: Valor inválido para o parâmetro pTipoRel: \"4\" (valores aceitos: 1, 2, 3)"},
      {with(registerRun, {"--param", "pQuebraImp=99"}), 2,
       "krw: Valor inválido para o parâmetro pQuebraImp: \"99\" (valores aceitos: 1, 2, 3, 4, 5, 6)"},
      {with(termination, {"--param", "pCopias=100000"}), 2,
       "krw: Parâmetro pCopias: 100000 está fora do intervalo aceito (de 1 a 999)."},
      // Selections: reversed, holding a control character (escaped in the one
      // line), and one the report parses itself.
      {with(termination, {"--param", "pCodigoFuncContr=5..1"}), 2,
       "krw: Parâmetro pCodigoFuncContr: Seleção inválida (intervalo invertido \"5..1\"): \"5..1\""},
      {with(termination, {"--param", "pCodigoFuncContr=1\n2\x1b[2J"}), 2,
       "krw: Parâmetro pCodigoFuncContr: Seleção inválida (caractere de controle): \"1\\n2\\x1b[2J\""},
      {with(registerRun, {"--param", "pCodigoGrupoProc=0", "--param", "pCodigoEmpresa=2..1"}), 2,
       "krw: Parâmetro pCodigoEmpresa: Seleção inválida (intervalo invertido \"2..1\")"},
      // Options no command knows, wherever they stand.
      {{"run", "krwHostTest", "--frob", "--out", existing}, 2, "krw: opção desconhecida: --frob"},
      {{"run", "-x", "krwHostTest", "--out", existing}, 2, "krw: opção desconhecida: -x"},
      {{"list", "--frob"}, 2, "krw: opção desconhecida: --frob"},
      {{"db", "create", Work("x.fdb"), "--frob"}, 2, "krw db: opção desconhecida: --frob"},
      {{"db", "create"}, 2, "krw db: create recebe exatamente um ARQUIVO"},
      // A text the report reads as a date in its own code names the
      // parameter it came from.
      {{"run", "krwHostTest", "--param", "pData=13/13/2024", "--out", existing}, 2,
       "krw: Parâmetro pData: '13/13/2024' não é uma data válida."},
      {{"run", "krwHostTest", "--param", "pData= ", "--out", existing}, 2,
       "krw: Parâmetro pData: valor vazio não é uma data válida."},
      // The report's own refusal: it printed nothing and said why (its
      // lines folded into one).
      {{"run", "krwHostTest", "--param", "pRecusar=True", "--out", existing}, 2,
       "krw: Informe o período de cálculo. Nada foi impresso."},
      // A failure the report listed instead of raising it, after printing.
      {{"run", "krwHostTest", "--param", "pErro=True", "--out", existing}, 1,
       "krw: Falha listada pelo teste"},
      // A database that cannot be created: the database's detail in the line.
      {{"db", "create", Work("sem/pasta/x.fdb")}, 1,
       "krw db create: Não foi possível criar o banco de dados " + Work("sem/pasta/x.fdb") + ": "},
  };
  for (const auto& c : cases) {
    std::ofstream(existing) << "anterior\n";
    const Outcome o = Krw(c.args, c.env);
    std::string all;
    for (const auto& a : c.args) all += a + " ";
    EXPECT_EQ(o.Exit, c.exit) << all << "\n" << o.Err;
    EXPECT_EQ(o.Err.rfind(c.error, 0), 0u) << all << "\n" << o.Err;
    EXPECT_EQ(std::count(o.Err.begin(), o.Err.end(), '\n'), 1) << all << "\n" << o.Err;
    EXPECT_TRUE(o.Out.empty()) << all;
    EXPECT_EQ(WorkFiles(), std::vector<std::string>{"existente.txt"}) << all;
    EXPECT_EQ(Slurp(existing), "anterior\n") << all;
  }
}

// Every count and level a report takes has its range in the definition, and
// a value outside it ends the run before it starts: one line naming the
// parameter, exit 2, nothing written. Each row is a family's report and the
// parameter that, unbounded, ran for minutes or exhausted the memory.
TEST_F(KrwProgram, CountsAndLevelsOutsideTheirRangeAreRefused) {
  const std::string db = SampleCopy();
  const struct {
    const char* report;
    const char* param;
    const char* value;
    const char* range;
  } cases[] = {
      {"krolORRelacaoCalculoResumo", "pNivelOrgram", "100000", "de 0 a 15"},
      {"krolORControleEntregaEPI", "pNumeroCopias", "202499", "de 1 a 999"},
      {"krolORLiquidoCalculo", "pQuebraPagina", "-1", "de 0 a 5"},
      {"krolORTermoResilicao", "pCopias", "202499", "de 1 a 999"},
      {"krolORTermoHomologacao", "pCopias", "0", "de 1 a 999"},
      {"krolORRPA", "pQuantCopia", "202499", "de 1 a 999"},
      {"krolORReciboFeriasGraf", "pQuantCopia", "202499", "de 1 a 999"},
      {"krolORAvisoPrevioCadastro", "pQuebra", "202499", "de 1 a 4"},
      {"krolORINSSFuncCompet", "pQuebra", "202499", "de 0 a 3"},
      {"krolORLiquidoDiferenca", "pQuebra", "202499", "de 0 a 3"},
      {"krolORLiquidoRescisao", "pQuebra", "202499", "de 0 a 3"},
      {"krolORResumoGPS", "pQuebra", "202499", "de 0 a 3"},
      {"krolORSaldoFGTS", "pQuebra", "202499", "de 1 a 3"},
      {"krolORFuncDadosBanco", "pNivelOrg", "202499", "de 0 a 15"},
      {"krolOROutraEmpPgto", "pNivelOrg", "202499", "de 0 a 15"},
      {"krolORLiquidoRescisao", "pNivelOrg", "202499", "de 0 a 15"},
      {"krolORRelacaoCheque", "pNivelOrg", "-1", "de 0 a 15"},
      {"krolORValeParcelaCompet", "pNivelOrg", "202499", "de 0 a 15"},
      {"krolORCalculoEvento", "pNivelOrgram", "16", "de 0 a 15"},
  };
  for (const auto& c : cases) {
    const std::string out = Work("r.txt");
    const Outcome o = Krw({"run", c.report, "--plugins", Plugins(), "--db", db, "--param",
                           std::string(c.param) + "=" + c.value, "--out", out});
    const std::string line = std::string("krw: Parâmetro ") + c.param + ": " + c.value +
                             " está fora do intervalo aceito (" + c.range + ").\n";
    EXPECT_EQ(o.Exit, 2) << c.report << " " << c.param << "\n" << o.Err;
    EXPECT_EQ(o.Err, line) << c.report;
    EXPECT_TRUE(WorkFiles().empty()) << c.report;
  }
}

// Values of the wrong form for their parameter: refused at the host, one
// Portuguese line naming the parameter, exit 2, never a database message.
TEST_F(KrwProgram, MalformedParameterValuesAreRefused) {
  const std::string db = SampleCopy();
  const std::string longCode(31, 'A');
  const struct {
    const char* report;
    std::string param;  // pName=value
    std::string error;  // the line on stderr starts so
  } cases[] = {
      {"krolORRPA", "pQuantCopia=abc", "krw: Valor inválido para o parâmetro pQuantCopia (inteiro): \"abc\""},
      {"krolORCompenMObra", "pCompet=13/13/2024", "krw: Valor inválido para o parâmetro pCompet (data): \"13/13/2024\""},
      {"krolORCalculoContribPatronal", "pDataEmissao=xx",
       "krw: Valor inválido para o parâmetro pDataEmissao (data): \"xx\""},
      {"krolOROcorreciasQualificacaoCadastralGraf", "pCadastros=abc",
       "krw: Valor inválido para o parâmetro pCadastros: \"abc\" (valores aceitos: 1, 2)"},
      {"krolOROcorreciasQualificacaoCadastralGraf", "pStatus=1;5",
       "krw: Valor inválido para o parâmetro pStatus: \"1;5\" (valores aceitos: 1, 2, 3, 4)"},
      {"krolORRelacaoCalculo", "pCodigoEmpresa=1;x",
       "krw: Parâmetro pCodigoEmpresa: Seleção inválida (código numérico inválido \"x\")"},
      {"krolORRelacaoCalculo", "pCodigoEmpresa=1..3..5",
       "krw: Parâmetro pCodigoEmpresa: Seleção inválida (intervalo inválido \"1..3..5\")"},
      {"krolORFuncAdmDem", "pCodigoFuncContr=1..", "krw: Parâmetro pCodigoFuncContr: Seleção inválida"},
      {"krolORRelacaoCalculo", "pClassifOrgan=01;" + longCode,
       "krw: Parâmetro pClassifOrgan: o código \"" + longCode + "\" tem mais de 30 caracteres."},
      {"krolORRelacaoCalculo", "pClassifOrgan=01\xff",
       "krw: Parâmetro pClassifOrgan: o valor tem bytes que não são texto UTF-8."},
      {"krolORRelacaoPagamentoTerc", "pAno=abc", "krw: Valor inválido para o parâmetro pAno (inteiro): \"abc\""},
      {"krolORRelacaoBancaria", "pCodigoBanco=123456",
       "krw: Parâmetro pCodigoBanco: \"123456\" tem mais de 5 caracteres."},
      {"krolORContratoExpComissao", "pCPFTestemunha1=123.456.789-091",
       "krw: Parâmetro pCPFTestemunha1: \"123.456.789-091\" não é um CPF (até 11 dígitos, com ou sem pontuação)."},
      {"krolORContratoExpComissao", "pCPFTestemunha2=123.456.789-0A",
       "krw: Parâmetro pCPFTestemunha2: \"123.456.789-0A\" não é um CPF"},
  };
  for (const auto& c : cases) {
    const Outcome o =
        Krw({"run", c.report, "--plugins", Plugins(), "--db", db, "--param", c.param, "--out", Work("r.txt")});
    EXPECT_EQ(o.Exit, 2) << c.report << " " << c.param << "\n" << o.Err;
    EXPECT_EQ(o.Err.rfind(c.error, 0), 0u) << c.param << "\n" << o.Err;
    EXPECT_EQ(std::count(o.Err.begin(), o.Err.end(), '\n'), 1) << o.Err;
    EXPECT_TRUE(WorkFiles().empty()) << c.report;
  }
}

// A CPF typed as printed on the card or as its digits prints the same, with
// the CPF's mask.
TEST_F(KrwProgram, ACPFTakesItsPunctuation) {
  const std::string db = SampleCopy();
  const auto run = [&](const std::string& cpf) {
    const Outcome o = Krw({"run", "krolORContratoExpComissao", "--plugins", Plugins(), "--db", db, "--param",
                           "pCPFTestemunha1=" + cpf});
    EXPECT_EQ(o.Exit, 0) << cpf << "\n" << o.Err;
    return o.Out;
  };
  const std::string plain = run("12345678909");
  EXPECT_NE(plain.find("123.456.789-09"), std::string::npos) << plain;
  EXPECT_EQ(run("123.456.789-09"), plain);
}

// Every command answers --help with its usage on stdout and exit 0, and does
// nothing else: `krw db create --help` creates no file named "--help".
TEST_F(KrwProgram, EveryCommandAnswersHelp) {
  const std::vector<std::vector<std::string>> pedidos = {
      {"--help"}, {"help"}, {"-h"}, {"run", "--help"}, {"run", "krwHostTest", "--help"},
      {"list", "--help"}, {"db", "--help"}, {"db", "create", "--help"}, {"db", "create", Work("x.fdb"), "-h"}};
  for (const auto& pedido : pedidos) {
    std::vector<std::string> argv = {krwtest::KrwProgram()};
    argv.insert(argv.end(), pedido.begin(), pedido.end());
    std::string all;
    for (const auto& a : pedido) all += a + " ";
    const Outcome o = Spawn(argv, dir_, {}, dir_ / "work");
    EXPECT_EQ(o.Exit, 0) << all << o.Err;
    EXPECT_EQ(o.Out.rfind("uso: krw ", 0), 0u) << all << o.Out;
    EXPECT_TRUE(o.Err.empty()) << all << o.Err;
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

// A run that prints no detail row and says nothing (the test listing with no
// line: no main query, no count of its own) ends with the header and the one
// line, in text and PDF alike, never a blank page.
TEST_F(KrwProgram, ARunThatPrintsNoRowSaysSoInTextAndPdf) {
  for (const char* saida : {"r.txt", "r.pdf"}) {
    const Outcome o = Krw({"run", "krwHostTest", "--param", "pLinhas=0", "--out", Work(saida)});
    ASSERT_EQ(o.Exit, 0) << saida << o.Err;
    EXPECT_TRUE(o.Err.empty()) << o.Err;
  }
  ASSERT_EQ(Spawn({"/usr/bin/pdftotext", "-layout", "-enc", "UTF-8", Work("r.pdf"), Work("pdf.txt")}, dir_).Exit,
            0);
  for (const char* texto : {"r.txt", "pdf.txt"}) {
    const auto pages = Pages(Slurp(Work(texto)));
    ASSERT_EQ(pages.size(), 1u) << texto;
    ASSERT_GE(pages[0].size(), 2u) << texto;
    EXPECT_NE(pages[0].front().find("Relação de teste"), std::string::npos) << texto;
    EXPECT_EQ(pages[0].back(), "Nenhum registro selecionado.") << texto;
  }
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

namespace {

// The termination statement's absence detail lists leave records only when
// the host setting gCalculoFaltas is 1: the setting reaches the report from
// the command line, a file and the environment, the command line winning.
TEST_F(KrwProgram, HostSettingsReachTheReport) {
  const std::string db = SampleCopy();
  std::ofstream(dir_ / "um.conf") << "# modo de faltas\n gCalculoFaltas = 1\r\n\n";
  std::ofstream(dir_ / "zero.conf") << "gCalculoFaltas=0\n";
  // An editor's byte-order mark, and a comment after the value.
  std::ofstream(dir_ / "marca.conf") << "\xEF\xBB\xBFgCalculoFaltas=1 # liga\n";
  const std::vector<std::string> run = {"run", "krolORDemonstRescisao", "--plugins", Plugins(),
                                        "--db", db, "--param", "pDetalharFaltas=True"};
  const std::string leave = "16/08/2023 a 20/08/2023";
  const struct {
    std::vector<std::string> more;
    Env env;
    bool listed;
  } cases[] = {
      {{}, {}, false},
      {{"--setting", "gCalculoFaltas=1"}, {}, true},
      {{"--setting", "GCALCULOFALTAS=1"}, {}, true},
      {{"--settings", (dir_ / "um.conf").string()}, {}, true},
      {{"--settings", (dir_ / "marca.conf").string()}, {}, true},
      {{}, {{"KRW_SETTING_gCalculoFaltas", "1"}}, true},
      {{"--settings", (dir_ / "um.conf").string()}, {{"KRW_SETTING_gCalculoFaltas", "0"}}, true},
      {{"--settings", (dir_ / "zero.conf").string(), "--setting", "gCalculoFaltas=1"}, {}, true},
      {{"--setting", "gCalculoFaltas=0"}, {{"KRW_SETTING_gCalculoFaltas", "1"}}, false},
  };
  for (const auto& c : cases) {
    auto args = run;
    args.insert(args.end(), c.more.begin(), c.more.end());
    const Outcome o = Krw(args, c.env);
    std::string all;
    for (const auto& a : c.more) all += a + " ";
    ASSERT_EQ(o.Exit, 0) << all << o.Err;
    EXPECT_EQ(o.Out.find(leave) != std::string::npos, c.listed) << all;
  }
}

// Values past what a parameter or a host setting takes are refused before
// anything is written: exit 2 and one line naming the parameter (its value
// cut to 60 characters) or the setting and where it came from. Each would
// otherwise reach the database or the report and end in the database's text
// or a failed run.
TEST_F(KrwProgram, ValuesPastTheirBoundsAreRefusedNamingThem) {
  const std::string db = SampleCopy();
  const std::string longo(100000, '7');
  std::ofstream(dir_ / "empresa.conf") << "gCodigoEmpresa=-1\n";
  const struct {
    std::string report;
    std::vector<std::string> more;
    std::string error;  // start of the one line on stderr
    Env env = {};
  } cases[] = {
      {"krolORFuncLocado", {"--param", "pCodigoPerCalculo=2147483648"},
       "krw: Parâmetro pCodigoPerCalculo: 2147483648 está fora do intervalo aceito"},
      {"krolORSaldoFGTS", {"--param", "pDataEmissao=31/12/9999"},
       "krw: Parâmetro pDataEmissao: \"31/12/9999\" está fora das datas aceitas (de 01/01/1900 a 31/12/2999)"},
      {"krolORResumoFGTSDigital", {"--param", "pCompet=01/01/0001"}, "krw: Parâmetro pCompet: \"01/01/0001\" está fora"},
      {"krolORRelacaoPagamentoTerc", {"--param", "pAno=32768"}, "krw: Parâmetro pAno: 32768 está fora"},
      {"krolOROcorreciasQualificacaoCadastralGraf", {"--param", "pCadastros=;"},
       "krw: Parâmetro pCadastros: marque ao menos um cadastro"},
      {"krolORReceitaBaseINSS", {"--param", "pCurDado=1"}, "krw: Parâmetro pCurDado: é preenchido pelo próprio"},
      {"krolORDeclInexistDepIRGraf", {"--param", "pCodigoGrupoProc=" + longo},
       "krw: Parâmetro pCodigoGrupoProc: o valor tem 100000 caracteres"},
      // A selection the report reads itself.
      {"krolORDemonstRescisao", {"--param", "pComplementarCheck=" + longo.substr(0, 100)},
       "krw: Parâmetro pComplementarCheck: Seleção inválida (código numérico inválido \"" + longo.substr(0, 60) +
           "...\")"},
      {"krolORAcordoProrrogHora", {"--param", "pGrid=<dados>"}, "krw: Parâmetro pGrid: XML inválido"},
      {"krolORAvisoFeriasSRec", {"--param", "pDataInicial=01/08/2024", "--param", "pDataFinal=30/07/2024"},
       "krw: Parâmetros pDataInicial e pDataFinal: A data inicial deve ser inferior a data final."},
      {"krolORDemonstRescisao", {"--setting", "gCalculoFaltas=sim"},
       "krw: --setting: Configuração gCalculoFaltas: 'sim' não é um valor aceito (0 ou 1)."},
      {"krolORDemonstRescisao", {}, "krw: KRW_SETTING_gHoraCent: Configuração gHoraCent: 'abc' não é um valor aceito",
       {{"KRW_SETTING_gHoraCent", "abc"}}},
      {"krolORSefip", {"--settings", (dir_ / "empresa.conf").string()},
       "krw: " + (dir_ / "empresa.conf").string() + ":1: Configuração gCodigoEmpresa: '-1' não é um valor aceito"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"run", c.report, "--plugins", Plugins(), "--db", db, "--out", Work("r.txt")};
    args.insert(args.end(), c.more.begin(), c.more.end());
    const Outcome o = Krw(args, c.env);
    SCOPED_TRACE(c.report + " " + (c.more.empty() ? std::string() : c.more.back().substr(0, 80)));
    EXPECT_EQ(o.Exit, 2) << o.Err;
    EXPECT_EQ(o.Err.rfind(c.error, 0), 0u) << o.Err.substr(0, 400);
    EXPECT_EQ(std::count(o.Err.begin(), o.Err.end(), '\n'), 1) << o.Err.substr(0, 400);
    EXPECT_LT(o.Err.size(), 300u);
    EXPECT_TRUE(WorkFiles().empty());
  }
}

// Runs one statement on a database file and commits it: a copy altered
// for a case.
void Alterar(const std::string& banco, const std::string& sql) {
  Kdmconexao_u::TkDMConexao con;
  auto cfg = Kdmconexao_u::ConfiguracaoPadrao();
  cfg.Database = banco;
  con.Conectar(cfg);
  con.StartTransaction();
  Kdmconexao_u::Executar(con, sql, {}, sql);
  con.Commit();
  con.Desconectar();
}

// Stored values a report cannot use end the run with one Portuguese line
// naming the row and the field (or, when the database computes with them,
// the table read and what went wrong, its own text after it), exit 1 and no
// output; an odd row the run does not need stops nothing.
TEST_F(KrwProgram, BadStoredValuesEndInOneLineNamingTheirField) {
  const struct {
    std::string sql, report;
    std::vector<std::string> more;
    int exit;
    std::string error;  // start of the krw line; empty: none
  } cases[] = {
      {"UPDATE TERCEIRO SET NUMEROAGENCIA = '1234-5'", "krolORRelacaoBancaria", {}, 1,
       "krw: Empresa 1, autônomo 2: agência '1234-5' não é numérica."},
      {"UPDATE FUNCCONTRATO SET NUMEROAGENCIA = '1234-5' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 1",
       "krolORRelacaoBancaria", {}, 1, "krw: Empresa 1, contrato 1: agência '1234-5' não é numérica."},
      {"UPDATE TERCEIRO SET CODIGOBANCO = '00A'", "krolORRelacaoBancaria", {}, 1,
       "krw: Empresa 1, autônomo 2: banco '00A' não é numérico."},
      // Another company's odd agency: company 1's list prints.
      {"UPDATE FUNCCONTRATO SET NUMEROAGENCIA = '1234-5' WHERE CODIGOEMPRESA = 2", "krolORRelacaoBancaria", {}, 0, ""},
      // Dates out of order count no month worked, the last admission date included.
      {"UPDATE FUNCCONTRATO SET DATAADM = '9999-12-31'", "krolORSeguroDesemp", {}, 0, ""},
      // No workplace in force at a termination dated on the empty date.
      {"UPDATE RESCISAO SET DATARESC = '1899-12-30'", "krolORSeguroDesemp", {}, 1,
       "krw: Empresa 1, contrato 5: nenhum local de trabalho (FUNCLOCAL) em vigor na data da rescisão, 30/12/1899."},
      {"DELETE FROM FUNCLOCAL WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 5", "krolORSeguroDesemp", {}, 1,
       "krw: Empresa 1, contrato 5: nenhum local de trabalho (FUNCLOCAL) em vigor na data da rescisão, 20/01/2024."},
      // The end of an experience period or its extension past the database's
      // dates, in each family of contracts and letters that cites it.
      {"UPDATE FUNCCONTRATO SET DATAADM = '9999-12-31', DIASEXPERIENCIA = 30 WHERE CODIGOEMPRESA = 1 AND "
       "CODIGOFUNCCONTR = 100",
       "krolORContratoExperiencia", {}, 1,
       "krw: Empresa 1, contrato 100: o fim da experiência não cabe nas datas do banco de dados (01/01/0001 a "
       "31/12/9999): admissão (DATAADM) 31/12/9999, 30 dias de experiência (DIASEXPERIENCIA)."},
      {"UPDATE FUNCCONTRATO SET DATAADM = '2023-09-01', DIASEXPERIENCIA = 30, DIASPRORROGACAO = 2147483647 "
       "WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 100",
       "krolORContratoExperiencia001Graf", {}, 1,
       "krw: Empresa 1, contrato 100: o fim da prorrogação não cabe nas datas do banco de dados (01/01/0001 a "
       "31/12/9999): admissão (DATAADM) 01/09/2023, 30 dias de experiência (DIASEXPERIENCIA), 2147483647 de "
       "prorrogação (DIASPRORROGACAO)."},
      {"UPDATE FUNCCONTRATO SET DATAADM = '9999-12-31' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 100",
       "krolORContratoProrrog", {}, 1, "krw: Empresa 1, contrato 100: o fim da experiência não cabe"},
      {"UPDATE FUNCCONTRATO SET DIASEXPERIENCIA = 2147483647, DATAADM = '2015-01-01' WHERE CODIGOEMPRESA = 1",
       "krolORRescisaoContratoExpEmp",
       {}, 1,
       "krw: Empresa 1, contrato 1: o fim da experiência não cabe nas datas do banco de dados (01/01/0001 a "
       "31/12/9999): admissão (DATAADM) 01/01/2015, 2147483647 dias de experiência (DIASEXPERIENCIA)."},
      // The harvest contract computes the ends where it reads the row.
      {"UPDATE FUNCCONTRATO SET DATAADM = '2024-02-01', DIASEXPERIENCIA = 90, DIASPRORROGACAO = 2147483647 "
       "WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 204",
       "krolORContratoSafra", {}, 1,
       "krw: Empresa 1, contrato 204: o fim da prorrogação não cabe nas datas do banco de dados (01/01/0001 a "
       "31/12/9999): admissão (DATAADM) 01/02/2024, 90 dias de experiência (DIASEXPERIENCIA), 2147483647 de "
       "prorrogação (DIASPRORROGACAO)."},
      // Another company's odd admission: company 1's letters print.
      {"UPDATE FUNCCONTRATO SET DATAADM = '9999-12-31' WHERE CODIGOEMPRESA = 2", "krolORContratoExpSRescEmp",
       {"--param", "pCodigoEmpresa=1"}, 0, ""},
      // An expiry past the database's dates lies in no window: nothing stops.
      {"UPDATE FUNCCONTRATO SET DATAADM = '9999-12-31'", "krolORContratoExpVenc", {}, 0, ""},
      // A registered notice's end past them: the letter and the listing name it.
      {"UPDATE FUNCAVISOPREVIO SET DATAAVPREVIO = '9999-12-31', DIASAVISOTRAB = 30 WHERE CODIGOEMPRESA = 1 AND "
       "CODIGOFUNCCONTR = 1",
       "krolORAvisoPrevioCAviPrev", {}, 1,
       "krw: Empresa 1, contrato 1: o fim do aviso prévio não cabe nas datas do banco de dados (01/01/0001 a "
       "31/12/9999): aviso (DATAAVPREVIO) 31/12/9999, 30 dias trabalhados (DIASAVISOTRAB)."},
      {"UPDATE FUNCAVISOPREVIO SET DATAAVPREVIO = '2024-06-01', DIASAVISOTRAB = 2147483647 WHERE CODIGOEMPRESA = 1 "
       "AND CODIGOFUNCCONTR = 1",
       "krolORAvisoPrevioCadastro", {"--param", "pDataInicial=", "--param", "pDataFinal="}, 1,
       "krw: Empresa 1, contrato 1: o fim do aviso prévio não cabe nas datas do banco de dados (01/01/0001 a "
       "31/12/9999): aviso (DATAAVPREVIO) 01/06/2024, 2147483647 dias trabalhados (DIASAVISOTRAB)."},
      {"UPDATE FUNCAVISOPREVIO SET DIASAVISOTRAB = 2147483647 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 1",
       "krolORAvisoPrevioCadastro", {}, 0, ""},  // its end lies in no window
      // The notice period the listing prints, indemnified days included.
      {"UPDATE FUNCAVISOPREVIO SET DATAAVPREVIO = '2024-06-01', DIASAVINDEN = 2147483647, DIASAVISOTRAB = 30, "
       "DIASAVREAV = 0 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 1",
       "krolORAvisoPrevioCadastro", {}, 1,
       "krw: Empresa 1, contrato 1: o fim do período do aviso prévio não cabe nas datas do banco de dados "
       "(01/01/0001 a 31/12/9999): aviso (DATAAVPREVIO) 01/06/2024, 2147483647 dias indenizados (DIASAVINDEN), 30 "
       "trabalhados (DIASAVISOTRAB), 0 reavidos (DIASAVREAV)."},
      // A vacation receipt's end or return past them: the letter, the receipt
      // and the acquisition periods name the receipt; a period that cites
      // only the stored end prints it.
      {"UPDATE RECIBOFERIAS SET DATAFINALFERIAS = '9999-12-31' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 3",
       "krolORAvisoFeriasCRec", {}, 1,
       "krw: Empresa 1, contrato 3: o retorno das férias não cabe nas datas do banco de dados (01/01/0001 a "
       "31/12/9999): fim das férias (DATAFINALFERIAS) 31/12/9999."},
      {"UPDATE RECIBOFERIAS SET DATAFINALFERIAS = '9999-12-31' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 3",
       "krolORReciboFeriasGraf", {}, 1,
       "krw: Empresa 1, contrato 3: o retorno das férias não cabe nas datas do banco de dados (01/01/0001 a "
       "31/12/9999): fim das férias (DATAFINALFERIAS) 31/12/9999."},
      // The bonus period the receipt and the letter print, past them.
      {"UPDATE RECIBOFERIAS SET DATAABONO = '9999-12-31'", "krolORReciboFeriasGraf", {}, 1,
       "krw: Empresa 1, contrato 6: o fim do abono não cabe nas datas do banco de dados (01/01/0001 a 31/12/9999): "
       "início do abono (DATAABONO) 31/12/9999, 10 dias de abono (DIASABONO)."},
      {"UPDATE RECIBOFERIAS SET DATAABONO = '9999-12-31'", "krolORAvisoFeriasCRec", {}, 1,
       "krw: Empresa 1, contrato 6: o fim do abono não cabe nas datas do banco de dados (01/01/0001 a 31/12/9999): "
       "início do abono (DATAABONO) 31/12/9999, 10 dias de abono (DIASABONO)."},
      // The receipt told not to show the return prints the stored end.
      {"UPDATE RECIBOFERIAS SET DATAFINALFERIAS = '9999-12-31'", "krolORReciboFeriasGraf",
       {"--param", "pExibirDataRetorno=0"}, 0, ""},
      // A receipt's days past what an acquisition period gives, the receipt
      // printed or an earlier one of its period (its days summed); the letter
      // and the acquisition periods name it too.
      {"UPDATE RECIBOFERIAS SET DIASFERIAS = 2147483647 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 3",
       "krolORReciboFeriasGraf", {}, 1,
       "krw: Empresa 1, contrato 3: os dias do recibo de férias de 08/01/2024 não cabem nos 0 a 30 dias de um "
       "período aquisitivo: dias de férias (DIASFERIAS) 2147483647."},
      {"UPDATE RECIBOFERIAS SET DIASFERIAS = 2147483647 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 3",
       "krolORAvisoFeriasCRec", {}, 1,
       "krw: Empresa 1, contrato 3: os dias do recibo de férias de 08/01/2024 não cabem nos 0 a 30 dias de um "
       "período aquisitivo: dias de férias (DIASFERIAS) 2147483647."},
      {"UPDATE RECIBOFERIAS SET DIASFERIAS = 2147483647 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 3",
       "krolORPeriodoAquisReciboFerias", {}, 1,
       "krw: Empresa 1, contrato 3: os dias do recibo de férias de 08/01/2024 não cabem nos 0 a 30 dias de um "
       "período aquisitivo: dias de férias (DIASFERIAS) 2147483647."},
      {"UPDATE RECIBOFERIAS SET DIASFERIAS = 2147483647 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 6 AND "
       "DATAINICIALFERIAS = '2024-02-05'",
       "krolORReciboFeriasGraf", {"--param", "pCodigoFuncContr=6", "--param", "pDataInicialFerias=01/03/2024"}, 1,
       "krw: Empresa 1, contrato 6: os dias do recibo de férias de 05/02/2024 não cabem nos 0 a 30 dias de um "
       "período aquisitivo: dias de férias (DIASFERIAS) 2147483647."},
      {"UPDATE PERIODOAQUIS SET DIASFALTAS = 2147483647 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 3",
       "krolORPeriodoAquisReciboFerias", {}, 1,
       "krw: Empresa 1, contrato 3: os dias do período aquisitivo de 01/03/2022 a 28/02/2023 não cabem nos 0 a 366 "
       "dias de um período: faltas (DIASFALTAS) 2147483647."},
      // An acquisition period ending so early that the months its averages
      // read would begin before the first date.
      {"UPDATE PERIODOAQUIS SET DATAFINAL = '0001-01-01' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 6",
       "krolORMediaFerias", {}, 1,
       "krw: 2.3: Empresa 1, contrato 6: a janela de 12 meses das médias não cabe nas datas do banco de dados "
       "(01/01/0001 a 31/12/9999): fim do período aquisitivo (DATAFINAL) 01/01/0001."},
      // An acquisition period ending on the last date: twelve twelfths.
      {"UPDATE PERIODOAQUIS SET DATAFINAL = '9999-12-31'", "krolORReciboFeriasGraf", {}, 0, ""},
      {"UPDATE RECIBOFERIAS SET DATAFINALFERIAS = NULL, DIASFERIAS = 2147483647 WHERE CODIGOEMPRESA = 1 AND "
       "CODIGOFUNCCONTR = 3",
       "krolORPeriodoAquisReciboFerias", {}, 1,
       "krw: Empresa 1, contrato 3: o fim das férias não cabe nas datas do banco de dados (01/01/0001 a "
       "31/12/9999): início das férias (DATAINICIALFERIAS) "},
      {"UPDATE RECIBOFERIAS SET DATAFINALFERIAS = '9999-12-31'", "krolORPeriodoAquisReciboFerias", {}, 0, ""},
      {"UPDATE FAIXAPATRONAL SET ALIQUOTA = 999999999.99", "krolORCalculoContribPatronal", {}, 1,
       "krw: Empresa 1, estabelecimento 1, sindicato 1: a contribuição sobre o capital 49.000,00 pela faixa da "
       "tabela patronal 1 (FAIXAPATRONAL: ALIQUOTA 999999999,99, PARCELAADIC 80,00) passa do maior valor que o "
       "banco de dados calcula."},
      {"UPDATE CALCULORATEIO SET CODIGOCENTROCUSTO = -1", "krolORFuncLocado", {}, 1,
       "krw: 2: Empresa 1, contrato 11: CODIGOCENTROCUSTO -1 não é um código válido."},
      // Employees without a workplace are listed, under no establishment.
      {"DELETE FROM FUNCLOCAL", "krolORCalculoEvento", {}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report + ": " + c.sql);
    const fs::path copy = dir_ / "alterada.fdb";
    fs::remove(copy);
    fs::copy_file(krwtest::BinaryDir() + "/database/sample.fdb", copy);
    Alterar(copy.string(), c.sql);
    std::vector<std::string> args = {"run", c.report, "--plugins", Plugins(), "--db", copy.string(), "--out",
                                     Work("r.txt")};
    args.insert(args.end(), c.more.begin(), c.more.end());
    const Outcome o = Krw(args);
    EXPECT_EQ(o.Exit, c.exit) << o.Err;
    const size_t at = o.Err.find("krw:");
    if (c.error.empty()) {
      EXPECT_EQ(at, std::string::npos) << o.Err;
      fs::remove(Work("r.txt"));
      continue;
    }
    ASSERT_NE(at, std::string::npos) << o.Err;
    EXPECT_EQ(o.Err.substr(at, c.error.size()), c.error) << o.Err;
    EXPECT_EQ(o.Err.find('\n', at), o.Err.size() - 1) << "one line, the last";
    EXPECT_TRUE(WorkFiles().empty());
  }
}

// A control character stored in the data (an escape sequence in a name)
// never reaches the text document raw, where it would act on the terminal
// or printer it goes to: it shows as "?".
TEST_F(KrwProgram, ControlCharactersOfTheDataShowAsQuestionMarks) {
  const std::string db = SampleCopy();
  Alterar(db,
          "UPDATE FUNCCONTRATO SET NOMEFUNC = 'Ana' || ASCII_CHAR(27) || '[2J' || ASCII_CHAR(7) || 'Souza' "
          "WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 1");
  const Outcome o =
      Krw({"run", "krolORFichaRegistro", "--plugins", Plugins(), "--db", db, "--param", "pCodigoFuncContr=1"});
  ASSERT_EQ(o.Exit, 0) << o.Err;
  EXPECT_NE(o.Out.find("Ana?[2J?Souza"), std::string::npos);
  for (const char c : o.Out)
    EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\f') << static_cast<int>(c);
  // Nor do a message's line ends reach the terminal raw: each line of it
  // goes on a line of its own.
  const Outcome ppp = Krw({"run", "krolORPPP", "--plugins", Plugins(), "--db", db, "--out", Work("ppp.txt")});
  ASSERT_EQ(ppp.Exit, 0) << ppp.Err;
  EXPECT_NE(ppp.Err.find("\n  Sem Sócio ResponsávelEmpresa: 0002 Filial: 0001\n"), std::string::npos) << ppp.Err;
  EXPECT_EQ(ppp.Err.find('\r'), std::string::npos);
}

// A run that selected no rows prints the header and one line saying so: a
// period that does not exist, a selection that matches nothing.
TEST_F(KrwProgram, EmptySelectionSaysSo) {
  const std::string db = SampleCopy();
  const struct {
    std::vector<std::string> args;
    std::string header;
  } cases[] = {
      {{"run", "krolORRelacaoCalculo", "--param", "pCodigoPerCalculo=202413"}, "Relação de Cálculo"},
      {{"run", "krolORRelacaoCalculo", "--param", "pCodigoPerCalculo=0"}, "Relação de Cálculo"},
      {{"run", "krolORRelacaoCalculo", "--param", "pCodigoGrupoProc=0", "--param", "pCodigoFuncContr=9999"},
       "Relação de Cálculo"},
      {{"run", "krolORDemonstRescisao", "--param", "pCodigoFuncContr=9999"}, "Demonstrativo de Rescisão"},
      {{"run", "krolORDemonstRescisao", "--param", "pCodigoEmpresa=99"}, "Demonstrativo de Rescisão"},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--plugins", Plugins(), "--db", db});
    const Outcome o = Krw(args);
    ASSERT_EQ(o.Exit, 0) << args[1] << " " << args[3] << "\n" << o.Err;
    const auto pages = Pages(o.Out);
    ASSERT_EQ(pages.size(), 1u) << o.Out;
    ASSERT_GE(pages[0].size(), 2u) << o.Out;
    EXPECT_NE(pages[0].front().find(c.header), std::string::npos) << o.Out;
    // The header's lines and rules, then the one line.
    EXPECT_EQ(pages[0].back(), "Nenhum registro selecionado.") << o.Out;
    // No skeleton: no zero totals, no summaries.
    for (const auto& line : pages[0]) {
      EXPECT_EQ(line.find("0,00"), std::string::npos) << o.Out;
      EXPECT_EQ(line.find("Total"), std::string::npos) << o.Out;
    }
  }
}

}  // namespace

namespace {

// Every krw command line the README shows runs as written (from a scratch
// directory, on a copy of the sample database) and does what the README says
// it does. A command without a check here fails the test: add its check.
TEST_F(KrwProgram, ReadmeCommandsDoWhatTheySay) {
  std::istringstream readme(Slurp(std::string(KRW_TEST_SOURCE_DIR) + "/README.md"));
  const fs::path cwd = dir_ / "work";
  const Env env = {{"KRW_DB", SampleCopy()}, {"KRW_PLUGIN_DIR", Plugins()},
                   {"KRW_SOURCE_DIR", KRW_TEST_SOURCE_DIR}};
  const std::string prefix = "    build/bin/krw ";

  const struct {
    std::string command;  // the README's line without the program
    std::function<void(const Outcome&)> check;
  } checks[] = {
      {"list",
       [](const Outcome& o) {
         EXPECT_NE(o.Out.find("krolORRelacaoCalculo\tTkrolORRelacaoCalculo\t"), std::string::npos) << o.Out;
         EXPECT_NE(o.Out.find("krolORDemonstRescisao\t"), std::string::npos) << o.Out;
       }},
      {"run krolORRelacaoCalculo --param pCodigoGrupoProc=0 --param pCodigoEmpresa=1 --out register.pdf",
       [&](const Outcome&) {
         // Company 1 alone.
         ASSERT_EQ(Spawn({"/usr/bin/pdftotext", "-layout", "-enc", "UTF-8", (cwd / "register.pdf").string(),
                          (dir_ / "register.txt").string()},
                         dir_)
                       .Exit,
                   0);
         const std::string text = Slurp(dir_ / "register.txt");
         EXPECT_NE(text.find("CNPJ: 11222333000181"), std::string::npos);
         EXPECT_EQ(text.find("CNPJ: 44555666000172"), std::string::npos);
         EXPECT_NE(text.find("Empregado:"), std::string::npos);
       }},
      {"run krolORDemonstRescisao --out termination.txt",
       [&](const Outcome&) {
         const std::string text = Slurp(cwd / "termination.txt");
         EXPECT_NE(text.find("Demonstrativo de Rescisão"), std::string::npos);
         EXPECT_NE(text.find("Funcionário: 5 - "), std::string::npos);
       }},
      {"run krolORDemonstRescisao --param pDetalharFaltas=True --setting gCalculoFaltas=1 --out absences.txt",
       [&](const Outcome&) {
         const std::string text = Slurp(cwd / "absences.txt");
         EXPECT_NE(text.find("16/08/2023 a 20/08/2023"), std::string::npos);
         EXPECT_NE(text.find("Total em dias:"), std::string::npos);
       }},
      {"db create payroll.fdb --employees 100",
       [&](const Outcome& o) {
         EXPECT_TRUE(fs::exists(cwd / "payroll.fdb"));
         EXPECT_EQ(o.Out, "Banco de dados criado: payroll.fdb (100 funcionários sintéticos)\n");
       }},
  };

  int ran = 0;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    const std::string command = line.substr(prefix.size());
    const auto check = std::find_if(std::begin(checks), std::end(checks),
                                    [&](const auto& c) { return c.command == command; });
    ASSERT_NE(check, std::end(checks)) << "README command without a check: " << command;
    std::vector<std::string> args = {krwtest::KrwProgram()};
    std::istringstream words(command);
    for (std::string w; words >> w;) args.push_back(w);
    const Outcome o = Spawn(args, dir_, env, cwd);
    ASSERT_EQ(o.Exit, 0) << command << "\n" << o.Err;
    check->check(o);
    ++ran;
  }
  EXPECT_EQ(ran, static_cast<int>(std::size(checks))) << "a checked command is no longer in the README";
}

}  // namespace
