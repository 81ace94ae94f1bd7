// krw on a database others use too: several runs at once on one embedded
// file, and a run through a Firebird server started for the test.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "Processo.h"
#include "RunReport.h"
#include "db/ConexaoImpl.h"
#include "db/Kdmconexao_u.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class KrwBanco : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("krw_banco_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "tmp");
    fs::create_directories(dir_ / "lock");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // krw with the shipped plug-ins; each process makes its own client
  // configuration (no FIREBIRD of the test's) in a temporary directory of
  // the test's, to see it removed at exit. The engine's lock directory is the
  // test's own as well: a child stopped at the time limit can then leave no
  // lock held for the other programs of the machine. Every program that opens
  // the test's files at once must share it.
  std::vector<std::string> Krw(std::vector<std::string> args) const {
    if (args[0] == "run") args.insert(args.end(), {"--plugins", krwtest::BinaryDir() + "/plugins"});
    args.insert(args.begin(), krwtest::KrwProgram());
    return args;
  }
  krwtest::Ambiente Ambiente(krwtest::Ambiente extra = {}) const {
    extra.emplace("FIREBIRD", std::nullopt);
    extra.emplace("KRW_DB", std::nullopt);
    extra.emplace("KRW_DB_USER", std::nullopt);
    extra.emplace("KRW_DB_PASSWORD", std::nullopt);
    extra.emplace("TMPDIR", (dir_ / "tmp").string());
    extra.emplace("FIREBIRD_LOCK", (dir_ / "lock").string());
    return extra;
  }
  std::string CopiaDaAmostra(const std::string& nome) const {
    const fs::path copia = dir_ / nome;
    fs::copy_file(krwtest::BinaryDir() + "/database/sample.fdb", copia);
    return copia.string();
  }

  fs::path dir_;
};

int PortaLivre();

// Empties the eSocial category of company 2's contracts in `banco`, so that
// the register's audits of company 2 find something to write and print.
void SemCategoriaESocial(const std::string& banco) {
  Kdmconexao_u::TkDMConexao con;
  auto cfg = Kdmconexao_u::ConfiguracaoPadrao();
  cfg.Database = banco;
  con.Conectar(cfg);
  con.StartTransaction();
  const std::string sql = "UPDATE FUNCCONTRATO SET CATEGESOCIAL = NULL WHERE CODIGOEMPRESA = 2";
  Kdmconexao_u::Executar(con, sql, {}, sql);
  con.Commit();
  con.Desconectar();
}

// The register writes its audit findings while it runs, so runs at once also
// meet each other's writes: each prints the findings it wrote, as a run alone
// does.
TEST_F(KrwBanco, RunsAtOnceOnOneEmbeddedFileGiveTheSingleRunsOutput) {
  const std::string banco = CopiaDaAmostra("folha.fdb");
  SemCategoriaESocial(banco);
  const auto sozinho = krwtest::Rodar(
      Krw({"run", "krolORRelacaoCalculo", "--db", banco, "--out", (dir_ / "sozinho.txt").string()}),
      Ambiente(), dir_.string());
  ASSERT_EQ(sozinho.Exit, 0) << sozinho.Err;
  const std::string esperado = Slurp(dir_ / "sozinho.txt");
  ASSERT_NE(sozinho.Err.find("Auditorias nativas executadas"), std::string::npos) << sozinho.Err;
  ASSERT_NE(esperado.find("Auditoria: Débito da DCTFWeb sem valor retornado"), std::string::npos);
  ASSERT_NE(esperado.find("Auditoria: Contrato calculado sem categoria do eSocial"), std::string::npos);

  constexpr int kJuntos = 8, kRodadas = 3;
  for (int rodada = 0; rodada < kRodadas; ++rodada) {
    std::vector<std::unique_ptr<krwtest::Processo>> juntos;
    for (int i = 0; i < kJuntos; ++i)
      juntos.push_back(
          std::make_unique<krwtest::Processo>(Krw({"run", "krolORRelacaoCalculo", "--db", banco, "--out",
                                                   (dir_ / ("junto" + std::to_string(i) + ".txt")).string()}),
                                              Ambiente(), dir_.string()));
    for (int i = 0; i < kJuntos; ++i) {
      const auto s = juntos[i]->Esperar(120s);
      EXPECT_EQ(s.Exit, 0) << "round " << rodada << ", run " << i << ": " << s.Err;
      EXPECT_EQ(s.Err, sozinho.Err) << "round " << rodada << ", run " << i;
      EXPECT_EQ(Slurp(dir_ / ("junto" + std::to_string(i) + ".txt")), esperado) << "round " << rodada << ", run " << i;
    }
  }
  // Every process removed its client configuration at exit.
  EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
}

// Different reports at once on a copy just written (the register writing its
// audit findings while the others read the same company's rows, a
// simulation writing and rolling back): each prints what it prints alone,
// round after round on a fresh copy.
TEST_F(KrwBanco, DifferentReportsAtOnceOnAFreshlyWrittenCopy) {
  const std::vector<std::vector<std::string>> relatorios = {
      {"krolORRelacaoCalculo"},         {"krolORCalculoEvento001"}, {"krolORCalculoEvento"},
      {"krolORDemonstRescisao"},        {"krolORRelacaoBancaria"},  {"krolORResumoINSS"},
      {"krolORSimulaRescisao"},         {"krolORRelacaoCalculo", "--param", "pCodigoGrupoProc=0", "--param",
                                         "pCodigoEmpresa=2"}};
  auto comando = [&](const std::string& banco, size_t i, const std::string& saida) {
    std::vector<std::string> args = {"run"};
    args.insert(args.end(), relatorios[i].begin(), relatorios[i].end());
    args.insert(args.end(), {"--db", banco, "--out", saida});
    return Krw(args);
  };
  std::vector<std::string> esperados, errosSozinhos;
  {
    const std::string banco = CopiaDaAmostra("sozinho.fdb");
    SemCategoriaESocial(banco);
    for (size_t i = 0; i < relatorios.size(); ++i) {
      const std::string saida = (dir_ / ("sozinho" + std::to_string(i) + ".txt")).string();
      const auto s = krwtest::Rodar(comando(banco, i, saida), Ambiente(), dir_.string());
      ASSERT_EQ(s.Exit, 0) << relatorios[i][0] << ": " << s.Err;
      esperados.push_back(Slurp(saida));
      errosSozinhos.push_back(s.Err);
    }
  }
  for (int rodada = 0; rodada < 2; ++rodada) {
    const std::string banco = CopiaDaAmostra("rodada" + std::to_string(rodada) + ".fdb");
    SemCategoriaESocial(banco);
    std::vector<std::unique_ptr<krwtest::Processo>> juntos;
    for (size_t i = 0; i < relatorios.size(); ++i)
      juntos.push_back(std::make_unique<krwtest::Processo>(
          comando(banco, i, (dir_ / ("junto" + std::to_string(i) + ".txt")).string()), Ambiente(), dir_.string()));
    for (size_t i = 0; i < relatorios.size(); ++i) {
      const auto s = juntos[i]->Esperar(120s);
      SCOPED_TRACE("round " + std::to_string(rodada) + ", " + relatorios[i][0]);
      EXPECT_EQ(s.Exit, 0) << s.Err;
      EXPECT_EQ(s.Err, errosSozinhos[i]);
      EXPECT_EQ(Slurp(dir_ / ("junto" + std::to_string(i) + ".txt")), esperados[i]);
    }
  }
}

// Termination simulations by several users at once: each writes its
// employees' terminations in a transaction it rolls back, under the keys of
// the others'. Each gets the document a run alone prints, promptly.
TEST_F(KrwBanco, SimulationsAtOnceOnOneFileGiveTheSingleRunsDocument) {
  const std::string banco = CopiaDaAmostra("folha.fdb");
  const auto sozinha = krwtest::Rodar(
      Krw({"run", "krolORSimulaRescisao", "--db", banco, "--out", (dir_ / "sozinha.txt").string()}), Ambiente(),
      dir_.string());
  ASSERT_EQ(sozinha.Exit, 0) << sozinha.Err;
  const std::string esperado = Slurp(dir_ / "sozinha.txt");
  ASSERT_NE(esperado.find("Simulação de Rescisão em"), std::string::npos);

  constexpr int kJuntas = 8;
  std::vector<std::unique_ptr<krwtest::Processo>> juntas;
  const auto inicio = std::chrono::steady_clock::now();
  for (int i = 0; i < kJuntas; ++i)
    juntas.push_back(std::make_unique<krwtest::Processo>(
        Krw({"run", "krolORSimulaRescisao", "--db", banco, "--out", (dir_ / ("s" + std::to_string(i) + ".txt")).string()}),
        Ambiente(), dir_.string()));
  for (int i = 0; i < kJuntas; ++i) {
    const auto s = juntas[i]->Esperar(60s);
    EXPECT_EQ(s.Exit, 0) << "run " << i << ": " << s.Err;
    EXPECT_EQ(s.Err, sozinha.Err) << "run " << i;
    EXPECT_EQ(Slurp(dir_ / ("s" + std::to_string(i) + ".txt")), esperado) << "run " << i;
  }
  // One after another at worst, never the engine's deadlock wait (10 s).
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, 9s);
}

// The engine's shared mode whatever the temporary directory: with none that
// can be written krw makes its configuration elsewhere, so two runs at once
// both succeed; and the configurations of killed runs (their pid gone) are
// removed by the next run, those of live ones kept.
TEST_F(KrwBanco, SharedModeWithoutAWritableTMPDIRAndLeftoversOfDeadRuns) {
  const std::string banco = CopiaDaAmostra("folha.fdb");
  const auto semTmp = Ambiente({{"TMPDIR", (dir_ / "nao-existe").string()}});
  std::vector<std::unique_ptr<krwtest::Processo>> juntos;
  for (int i = 0; i < 2; ++i)
    juntos.push_back(std::make_unique<krwtest::Processo>(
        Krw({"run", "krolORRelacaoCalculo", "--db", banco, "--out", (dir_ / ("r" + std::to_string(i) + ".txt")).string()}),
        semTmp, dir_.string()));
  for (auto& p : juntos) {
    const auto s = p->Esperar(120s);
    EXPECT_EQ(s.Exit, 0) << s.Err;
  }

  const pid_t morto = ::fork();
  if (morto == 0) ::_exit(0);
  ::waitpid(morto, nullptr, 0);
  const fs::path abandonada = dir_ / "tmp" / ("krw-firebird-" + std::to_string(morto) + "-Ab12Cd");
  const fs::path viva = dir_ / "tmp" / ("krw-firebird-" + std::to_string(::getpid()) + "-Ef34Gh");
  for (const auto& d : {abandonada, viva}) {
    fs::create_directories(d);
    fs::create_directory_symlink(dir_, d / "plugins");  // a link is removed, never followed
  }
  const auto s = krwtest::Rodar(Krw({"run", "krolORTabelaINSSPer", "--db", banco, "--out", (dir_ / "t.txt").string()}),
                                Ambiente(), dir_.string());
  EXPECT_EQ(s.Exit, 0) << s.Err;
  EXPECT_FALSE(fs::exists(abandonada));
  EXPECT_TRUE(fs::exists(viva / "plugins"));
  EXPECT_TRUE(fs::exists(dir_ / "r0.txt"));
}

// A file another program opened for itself (the installed tool, in the
// engine's exclusive mode) is a failed run, said in Portuguese; so is a
// server that does not answer.
TEST_F(KrwBanco, FileInUseAndServerAwayAreFailedRuns) {
  if (std::string(KRW_FIREBIRD_ISQL).empty()) GTEST_SKIP() << "isql is not installed";
  const std::string banco = CopiaDaAmostra("folha.fdb");
  const fs::path conectado = dir_ / "conectado";
  std::ofstream(dir_ / "segura.sql") << "CONNECT '" << banco << "' USER 'SYSDBA';\n"
                                     << "SHELL touch " << conectado.string() << ";\n"
                                     << "SHELL sleep 60;\n";
  krwtest::Processo isql({KRW_FIREBIRD_ISQL, "-q"}, {{"FIREBIRD", std::nullopt}, {"FIREBIRD_LOCK", (dir_ / "lock").string()}}, dir_.string(),
                         (dir_ / "segura.sql").string());
  const auto fim = std::chrono::steady_clock::now() + 30s;
  while (!fs::exists(conectado) && isql.Vivo() && std::chrono::steady_clock::now() < fim)
    std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(fs::exists(conectado)) << isql.Err();
  const auto emUso = krwtest::Rodar(
      Krw({"run", "krolORTabelaINSSPer", "--db", banco, "--out", (dir_ / "em-uso.txt").string()}), Ambiente(),
      dir_.string());
  isql.Parar(1s);
  EXPECT_EQ(emUso.Exit, 1) << emUso.Err;
  EXPECT_NE(emUso.Err.find("está em uso por outro programa"), std::string::npos) << emUso.Err;
  EXPECT_FALSE(fs::exists(dir_ / "em-uso.txt"));

  const auto longe = krwtest::Rodar(
      Krw({"run", "krolORTabelaINSSPer", "--db", "127.0.0.1/" + std::to_string(PortaLivre()) + ":/folha.fdb", "--out",
           (dir_ / "longe.txt").string()}),
      Ambiente({{"KRW_DB_USER", "SYSDBA"}, {"KRW_DB_PASSWORD", "x"}}), dir_.string());
  EXPECT_EQ(longe.Exit, 1) << longe.Err;
  EXPECT_NE(longe.Err.find("não respondeu"), std::string::npos) << longe.Err;
}

// A free TCP port on the loopback interface.
int PortaLivre() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int porta = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    porta = ntohs(a.sin_port);
  ::close(s);
  return porta;
}

bool Aceita(int porta) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(porta));
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

std::string SenhaAleatoria() {
  std::random_device rd;
  std::string s;
  for (int i = 0; i < 16; ++i) s += "abcdefghijkmnpqrstuvwxyz23456789"[rd() % 32];
  return s;
}

// A Firebird server of its own for the test: the installed binary with a
// private configuration root (its port on 127.0.0.1, its security database
// with a SYSDBA password made here), stopped when the test ends.
class ServidorDeTeste {
 public:
  explicit ServidorDeTeste(const fs::path& dir) : dir_(dir) {
    if (std::string(KRW_FIREBIRD_SERVER).empty() || std::string(KRW_FIREBIRD_ISQL).empty()) {
      falha_ = "the Firebird server or isql is not installed (scripts/setup installs them)";
      return;
    }
    porta_ = PortaLivre();
    senha_ = SenhaAleatoria();
    const fs::path raiz = dir_ / "raiz";
    fs::create_directories(raiz);
    for (const auto& e : fs::directory_iterator(KRW_FIREBIRD_ROOT))
      if (e.path().filename() != "firebird.conf") fs::create_symlink(e.path(), raiz / e.path().filename());
    std::ofstream(raiz / "firebird.conf")
        << "RemoteServicePort = " << porta_ << "\n"
        << "RemoteBindAddress = 127.0.0.1\n"
        << "SecurityDatabase = " << (dir_ / "security3.fdb").string() << "\n";
    const krwtest::Ambiente ambiente{
        {"FIREBIRD", raiz.string()}, {"ISC_USER", std::nullopt}, {"ISC_PASSWORD", std::nullopt}};
    // The security database, made embedded, holds SYSDBA's password.
    const fs::path script = dir_ / "security.sql";
    std::ofstream(script) << "CREATE DATABASE '" << (dir_ / "security3.fdb").string() << "' USER 'SYSDBA';\n"
                          << "CREATE USER SYSDBA PASSWORD '" << senha_ << "';\nCOMMIT;\n";
    const auto isql =
        krwtest::Rodar({KRW_FIREBIRD_ISQL, "-q"}, ambiente, dir_.string(), script.string(), 60s);
    if (isql.Exit != 0 || !isql.Err.empty()) {
      falha_ = "isql: " + isql.Err + isql.Out;
      return;
    }
    servidor_ = std::make_unique<krwtest::Processo>(std::vector<std::string>{KRW_FIREBIRD_SERVER}, ambiente,
                                                    dir_.string());
    const auto fim = std::chrono::steady_clock::now() + 30s;
    while (!Aceita(porta_)) {
      if (!servidor_->Vivo() || std::chrono::steady_clock::now() > fim) {
        falha_ = "the server did not start: " + servidor_->Err();
        return;
      }
      std::this_thread::sleep_for(50ms);
    }
  }
  ~ServidorDeTeste() {
    if (servidor_) servidor_->Parar();
  }

  const std::string& Falha() const { return falha_; }
  std::string Dsn(const fs::path& arquivo) const {
    return "127.0.0.1/" + std::to_string(porta_) + ":" + arquivo.string();
  }
  const std::string& Senha() const { return senha_; }

 private:
  fs::path dir_;
  int porta_ = 0;
  std::string senha_;
  std::string falha_;
  std::unique_ptr<krwtest::Processo> servidor_;
};

TEST_F(KrwBanco, ServerRunGivesTheEmbeddedRunsOutput) {
  ServidorDeTeste servidor(dir_ / "servidor");
  ASSERT_EQ(servidor.Falha(), "");
  const auto usuario = Ambiente({{"KRW_DB_USER", "SYSDBA"}, {"KRW_DB_PASSWORD", servidor.Senha()}});
  const std::string dsn = servidor.Dsn(dir_ / "servidor" / "folha.fdb");

  const auto criado = krwtest::Rodar(Krw({"db", "create", dsn}), usuario, dir_.string());
  ASSERT_EQ(criado.Exit, 0) << criado.Err;
  const auto remoto = krwtest::Rodar(
      Krw({"run", "krolORRelacaoCalculo", "--db", dsn, "--out", (dir_ / "servidor.txt").string()}), usuario,
      dir_.string());
  ASSERT_EQ(remoto.Exit, 0) << remoto.Err;
  const auto embutido =
      krwtest::Rodar(Krw({"run", "krolORRelacaoCalculo", "--db", CopiaDaAmostra("embutido.fdb"), "--out",
                          (dir_ / "embutido.txt").string()}),
                     Ambiente(), dir_.string());
  ASSERT_EQ(embutido.Exit, 0) << embutido.Err;
  EXPECT_EQ(Slurp(dir_ / "servidor.txt"), Slurp(dir_ / "embutido.txt"));
  EXPECT_EQ(remoto.Err, embutido.Err);

  // The server checks the password: a wrong one is refused, nothing written.
  const auto recusado = krwtest::Rodar(
      Krw({"run", "krolORRelacaoCalculo", "--db", dsn, "--out", (dir_ / "recusado.txt").string()}),
      Ambiente({{"KRW_DB_USER", "SYSDBA"}, {"KRW_DB_PASSWORD", servidor.Senha() + "x"}}), dir_.string());
  EXPECT_EQ(recusado.Exit, 2);
  EXPECT_NE(recusado.Err.find("recusou o usuário e a senha de KRW_DB_USER e KRW_DB_PASSWORD"), std::string::npos)
      << recusado.Err;
  EXPECT_NE(recusado.Err.find("password"), std::string::npos) << recusado.Err;
  EXPECT_FALSE(fs::exists(dir_ / "recusado.txt"));

  // Without a user and password the refusal says where they go.
  const auto semSenha = krwtest::Rodar(
      Krw({"run", "krolORRelacaoCalculo", "--db", dsn, "--out", (dir_ / "sem-senha.txt").string()}), Ambiente(),
      dir_.string());
  EXPECT_EQ(semSenha.Exit, 2);
  EXPECT_NE(semSenha.Err.find("KRW_DB_USER e KRW_DB_PASSWORD"), std::string::npos) << semSenha.Err;
}

}  // namespace
