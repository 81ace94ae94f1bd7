// krw stopped by a signal, or killed: a signalled run cancels its database
// work and detaches before it ends, so the engine's lock directory is free
// for the next process; an interrupted database build leaves no file.
// Every process here uses a lock directory of the test's own (each case of
// the killed builds one of its own): a process that ends inside the engine
// can then hold nothing of the machine's.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Processo.h"
#include "RunReport.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Relogio = std::chrono::steady_clock;

constexpr const char* kLinhaInterrompida = "krw: execução interrompida; nenhum arquivo gravado\n";

class KrwInterrupcao : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("krw_interrupcao_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "tmp");
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::vector<std::string> Krw(std::vector<std::string> args) {
    if (args[0] == "run") args.insert(args.end(), {"--plugins", krwtest::BinaryDir() + "/plugins"});
    args.insert(args.begin(), krwtest::KrwProgram());
    return args;
  }
  // The environment of a process of the test: the engine's lock directory
  // `trava` (made here), its client configuration in the test's directory.
  krwtest::Ambiente Ambiente(const fs::path& trava) const {
    fs::create_directories(trava);
    return {{"FIREBIRD", std::nullopt},          {"FIREBIRD_LOCK", trava.string()},
            {"TMPDIR", (dir_ / "tmp").string()}, {"KRW_DB", std::nullopt},
            {"KRW_DB_USER", std::nullopt},       {"KRW_DB_PASSWORD", std::nullopt}};
  }
  // The files the engine left in a lock directory for a trace configuration
  // ("fb_trace_XXXXXX", and its shared memory): each process that ends
  // inside the engine leaves its own.
  static std::vector<std::string> RestosDoRastreio(const fs::path& trava) {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(trava))
      if (e.path().filename().string().find("trace") != std::string::npos) nomes.push_back(e.path().filename());
    return nomes;
  }
  static std::vector<std::string> Arquivos(const fs::path& d) {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(d)) nomes.push_back(e.path().filename());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
  }

  fs::path dir_;
};

// Waits (at most 10 s) until krw answers SIGINT and SIGTERM (blocked for a
// watcher, or caught), as its main thread's status in /proc shows: before
// that the signal would meet a process still being loaded, which no program
// answers.
bool VigiaPronto(pid_t pid) {
  const auto limite = Relogio::now() + 10s;
  const auto ambos = [](const std::string& linha) {
    const unsigned long long m = std::stoull(linha.substr(7), nullptr, 16);
    return (m >> (SIGINT - 1) & 1) && (m >> (SIGTERM - 1) & 1);
  };
  while (Relogio::now() < limite) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string linha;
    while (std::getline(status, linha))
      if ((linha.rfind("SigBlk:", 0) == 0 || linha.rfind("SigCgt:", 0) == 0) && ambos(linha)) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

// A signal at a moment of a process's run: the moment a fraction of a full
// run, retried with the run taken as shorter when the process ended before
// its signal (the full run was timed on a less busy machine).
struct Momento {
  int Sinal;
  double Fracao;
  fs::path Pasta;
  bool Sinalizado = false;
  std::string Falha;
  krwtest::Saida Saida;
};

void Sinalizar(Momento& m, Relogio::duration inteira, const std::function<std::vector<std::string>()>& comando,
               const krwtest::Ambiente& ambiente, const std::function<void()>& limpar) {
  auto ritmo = inteira;
  for (int tentativa = 0; tentativa < 6 && !m.Sinalizado; ++tentativa) {
    krwtest::Processo p(comando(), ambiente, m.Pasta.string());
    if (!VigiaPronto(p.Pid())) {
      m.Falha = "krw never blocked the signals for its watcher: " + p.Err();
      return;
    }
    std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(ritmo * m.Fracao));
    m.Sinalizado = p.Sinalizar(m.Sinal);
    m.Saida = p.Esperar(60s);
    // The run may still have ended between the look and the signal: a run
    // that exits 0 was not interrupted, whatever the signal (a SIGKILL sent to
    // a run that has ended but not yet been reaped is accepted and does nothing).
    if (m.Sinalizado && m.Saida.Exit == 0) m.Sinalizado = false;
    if (!m.Sinalizado) {
      limpar();
      ritmo = ritmo * 7 / 10;
    }
  }
  if (!m.Sinalizado) m.Falha = "every run ended before its signal";
}

// Each moment in a thread of its own: the runs go side by side.
void SinalizarJuntos(std::vector<Momento>& momentos, const std::function<void(Momento&)>& sinalizar) {
  std::vector<std::thread> juntos;
  for (Momento& m : momentos) juntos.emplace_back([&sinalizar, &m] { sinalizar(m); });
  for (auto& t : juntos) t.join();
}

// Ctrl-C and SIGTERM at the database's opening, amid the queries and at the
// end (the detach), runs side by side on one file: each ends with 130 or 143
// and one line, leaves no output, and leaves nothing of the engine's held:
// no trace file in the lock directory, and a new process opens the file at
// once.
TEST_F(KrwInterrupcao, ASignalCancelsTheDatabaseWorkAndTheNextAttachFollows) {
  const fs::path trava = dir_ / "trava";
  const auto ambiente = Ambiente(trava);
  const std::string banco = (dir_ / "grande.fdb").string();
  const auto criado = krwtest::Rodar(Krw({"db", "create", banco, "--employees", "1000"}), ambiente, dir_.string(),
                                     {}, 300s);
  ASSERT_EQ(criado.Exit, 0) << criado.Err;
  auto registro = [&](const fs::path& saida) {
    return Krw({"run", "krolORRelacaoCalculo", "--db", banco, "--param", "pCodigoGrupoProc=0", "--param",
                "pEmpresaAtiva=900", "--param", "pCodigoEmpresa=900", "--out", saida.string()});
  };
  const auto inicio = Relogio::now();
  const auto inteira = krwtest::Rodar(registro(dir_ / "r.pdf"), ambiente, dir_.string());
  const auto duracao = Relogio::now() - inicio;
  ASSERT_EQ(inteira.Exit, 0) << inteira.Err;

  std::vector<Momento> momentos;
  for (const int sinal : {SIGINT, SIGTERM})
    for (const double fracao : {0.03, 0.5, 0.97}) {
      const fs::path pasta = dir_ / ("m" + std::to_string(momentos.size()));
      fs::create_directories(pasta / "saida");
      momentos.push_back({sinal, fracao, pasta, false, {}, {}});
    }
  SinalizarJuntos(momentos, [&](Momento& m) {
    const fs::path saida = m.Pasta / "saida" / "r.pdf";
    Sinalizar(
        m, duracao, [&] { return registro(saida); }, ambiente, [&] { fs::remove(saida); });
  });
  for (const Momento& m : momentos) {
    SCOPED_TRACE("signal " + std::to_string(m.Sinal) + " at " + std::to_string(m.Fracao));
    ASSERT_EQ(m.Falha, "");
    EXPECT_EQ(m.Saida.Exit, 128 + m.Sinal) << m.Saida.Err;
    // Late, the run's own messages may have been printed before it.
    EXPECT_TRUE(m.Saida.Err.ends_with(kLinhaInterrompida)) << m.Saida.Err;
    EXPECT_EQ(m.Saida.Err.find("krw:"), m.Saida.Err.rfind(kLinhaInterrompida)) << m.Saida.Err;
    EXPECT_TRUE(fs::is_empty(m.Pasta / "saida"));
  }
  EXPECT_EQ(RestosDoRastreio(trava), std::vector<std::string>{});
  const auto depois = krwtest::Rodar(
      Krw({"run", "krolORTabelaINSSPer", "--db", banco, "--out", (dir_ / "depois.txt").string()}), ambiente,
      dir_.string(), {}, 20s);
  EXPECT_FALSE(depois.Expirou) << "the next attach waited on a lock a signalled run left held";
  EXPECT_EQ(depois.Exit, 0) << depois.Err;
}

// A build interrupted at any moment leaves no file: Ctrl-C and SIGTERM end
// it with their codes and the line (no file of the target's name, no
// temporary one); a killed build leaves no file of the target's name either,
// and the next build of it succeeds and takes away what the killed one left.
TEST_F(KrwInterrupcao, AnInterruptedCreateLeavesNoFile) {
  const auto medida = Ambiente(dir_ / "trava-medida");
  const auto inicio = Relogio::now();
  const auto inteira = krwtest::Rodar(Krw({"db", "create", (dir_ / "inteira.fdb").string(), "--employees", "300"}),
                                      medida, dir_.string(), {}, 300s);
  const auto duracao = Relogio::now() - inicio;
  ASSERT_EQ(inteira.Exit, 0) << inteira.Err;

  std::vector<Momento> momentos;
  for (const int sinal : {SIGINT, SIGTERM, SIGKILL})
    for (const double fracao : {0.1, 0.5, 0.9}) {
      const fs::path pasta = dir_ / ("c" + std::to_string(momentos.size()));
      fs::create_directories(pasta / "banco");
      momentos.push_back({sinal, fracao, pasta, false, {}, {}});
    }
  SinalizarJuntos(momentos, [&](Momento& m) {
    const fs::path alvo = m.Pasta / "banco" / "p.fdb";
    Sinalizar(
        m, duracao, [&] { return Krw({"db", "create", alvo.string(), "--employees", "300"}); },
        Ambiente(m.Pasta / "trava"), [&] {
          fs::remove_all(m.Pasta / "banco");
          fs::create_directories(m.Pasta / "banco");
        });
  });
  for (const Momento& m : momentos) {
    SCOPED_TRACE("signal " + std::to_string(m.Sinal) + " at " + std::to_string(m.Fracao));
    ASSERT_EQ(m.Falha, "");
    EXPECT_EQ(m.Saida.Exit, 128 + m.Sinal) << m.Saida.Err;
    const fs::path alvo = m.Pasta / "banco" / "p.fdb";
    EXPECT_FALSE(fs::exists(alvo));
    if (m.Sinal == SIGKILL) {
      // A lock directory of its own: the killed build may have left its own held.
      const auto nova = krwtest::Rodar(Krw({"db", "create", alvo.string()}), Ambiente(m.Pasta / "trava-nova"),
                                       dir_.string(), {}, 120s);
      EXPECT_EQ(nova.Exit, 0) << nova.Err;
      EXPECT_EQ(Arquivos(m.Pasta / "banco"), std::vector<std::string>{"p.fdb"});
    } else {
      EXPECT_EQ(m.Saida.Err, kLinhaInterrompida);
      EXPECT_TRUE(fs::is_empty(m.Pasta / "banco"));
    }
  }
}

}  // namespace
