#include "Interrupcao.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "OutputFile.h"
#include "db/ClienteFirebird.h"

namespace krwhost {
namespace {

std::atomic<int> gSinal{0};
std::atomic<bool> gBarra{false};
std::atomic<bool> gLinhaEscrita{false};
// Held while a signal is taken and while the delivery starts.
std::mutex gEntregaMutex;
bool gEntregue = false;
std::mutex gFimMutex;
std::condition_variable gFimCv;
bool gFim = false;  // the main thread is printing the end of the run

constexpr char kLinha[] = "krw: execução interrompida; nenhum arquivo gravado\n";

void Escrever(const char* texto, size_t n) { (void)!::write(STDERR_FILENO, texto, n); }

void LimparBarra() {
  if (!gBarra.exchange(false)) return;
  static const char limpa[] = "\r                                        \r";
  Escrever(limpa, sizeof limpa - 1);
}

// The end without unwinding: nothing of the engine's is held (the library is
// not running), or the user asked for it with a second signal.
[[noreturn]] void EncerrarJa() {
  RemovePendingOutput();
  Kdmconexao_u::RemoverRaizNoSinal();
  LimparBarra();
  if (!gLinhaEscrita.exchange(true)) Escrever(kLinha, sizeof kLinha - 1);
  ::_exit(128 + gSinal.load());
}

void Vigiar(sigset_t sinais) {
  int recebidos = 0, aposEntrega = 0;
  for (;;) {
    int sig = 0;
    if (::sigwait(&sinais, &sig) != 0) continue;
    {
      // Once the result takes its place the run ends as written; only a
      // second signal then ends the process at once (its result stays).
      const std::lock_guard<std::mutex> entrega(gEntregaMutex);
      if (DeliveryStarted() || gEntregue) {
        if (++aposEntrega > 1) ::_exit(128 + sig);
        continue;
      }
      if (++recebidos == 1) gSinal = sig;
    }
    if (recebidos > 1) EncerrarJa();
    Kdmconexao_u::InterromperBanco(EncerrarJa);
    // The database gives the run back within moments; should it not, say
    // how to end it now.
    std::thread([] {
      std::unique_lock<std::mutex> lock(gFimMutex);
      if (gFimCv.wait_for(lock, std::chrono::seconds(5), [] { return gFim; })) return;
      LimparBarra();
      static const char espera[] =
          "krw: aguardando o banco de dados encerrar a operação; um segundo sinal encerra à força\n";
      Escrever(espera, sizeof espera - 1);
    }).detach();
  }
}

}  // namespace

void IniciarInterrupcao() {
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGINT);
  sigaddset(&sinais, SIGTERM);
  ::pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
  std::thread(Vigiar, sinais).detach();
}

int SinalInterrupcao() noexcept { return gSinal.load(); }

int FimInterrompido(int codigo) {
  const int sig = gSinal.load();
  if (sig == 0) return codigo;
  {
    const std::lock_guard<std::mutex> lock(gFimMutex);
    gFim = true;
  }
  gFimCv.notify_all();
  LimparBarra();
  if (!gLinhaEscrita.exchange(true)) Escrever(kLinha, sizeof kLinha - 1);
  return 128 + sig;
}

bool ComecarEntrega() {
  const std::lock_guard<std::mutex> entrega(gEntregaMutex);
  if (gSinal != 0) return false;
  gEntregue = true;
  return true;
}

void BarraVisivel(bool visivel) noexcept { gBarra = visivel; }

}  // namespace krwhost
