#pragma once
// Child processes for tests that run programs as a user would (krw, the
// database server and its tools): no shell, an environment of the test's
// choosing, output collected in files, a time limit, and no child outliving
// the test process.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace krwtest {

struct Saida {
  int Exit = -1;         // exit code; 128 + signal when killed
  bool Expirou = false;  // killed at the time limit
  std::string Out;
  std::string Err;
};

// Environment changes over the test's own: a value sets, nullopt removes.
using Ambiente = std::map<std::string, std::optional<std::string>>;

class Processo {
 public:
  // Starts argv[0] (a path) with argv; stdin from `entrada` when given;
  // stdout and stderr go to files under `pasta`. The child is killed when
  // the test process dies.
  Processo(const std::vector<std::string>& argv, const Ambiente& ambiente, const std::string& pasta,
           const std::string& entrada = {});
  ~Processo();  // stops the child if still running (SIGTERM, then SIGKILL)
  Processo(const Processo&) = delete;
  Processo& operator=(const Processo&) = delete;

  // Waits for the end, at most `limite`; then the child is killed.
  Saida Esperar(std::chrono::seconds limite = std::chrono::seconds(120));
  // Still running?
  bool Vivo();
  // Sends `sinal` to the child if it still runs; answers whether it did.
  bool Sinalizar(int sinal);
  pid_t Pid() const { return FPid; }
  // SIGTERM, up to `prazo` for the end, then SIGKILL.
  void Parar(std::chrono::seconds prazo = std::chrono::seconds(10));
  std::string Err() const;

 private:
  pid_t FPid = -1;
  int FStatus = 0;
  std::string FOut, FErr;
};

// Runs a program to its end (see Processo).
Saida Rodar(const std::vector<std::string>& argv, const Ambiente& ambiente, const std::string& pasta,
            const std::string& entrada = {}, std::chrono::seconds limite = std::chrono::seconds(120));

}  // namespace krwtest
