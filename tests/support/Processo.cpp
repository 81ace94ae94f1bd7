/*
 * Starts a program as a child process with stdout and stderr sent to files, then lets the caller
 * poll, signal, stop or wait for it. Vivo reaps the child once it exits, leaving the wait status
 * in FStatus and -1 in FPid, and the signalling methods check it first. Esperar reads the status
 * and both files into a Saida, and the destructor stops a child still running.
 */
#include "Processo.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace krwtest {

namespace {

std::string Ler(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::atomic<int> gSeq{0};

}  // namespace

Processo::Processo(const std::vector<std::string>& argv, const Ambiente& ambiente, const std::string& pasta,
                   const std::string& entrada) {
  // The counter keeps the output files of several children in one folder apart.
  const std::string base = pasta + "/proc" + std::to_string(++gSeq);
  FOut = base + ".out";
  FErr = base + ".err";
  // Everything the child needs is built before fork: only exec-safe calls after.
  std::vector<std::string> envTexto;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view v(*e);
    // Drops inherited variables that ambiente names, so an entry without a value unsets its
    // variable.
    if (!ambiente.contains(std::string(v.substr(0, v.find('='))))) envTexto.emplace_back(v);
  }
  for (const auto& [nome, valor] : ambiente)
    if (valor) envTexto.push_back(nome + "=" + *valor);
  std::vector<char*> env, args;
  // Pointers are taken only once envTexto is complete, as further growth could move the strings.
  for (auto& e : envTexto) env.push_back(e.data());
  env.push_back(nullptr);
  // execve does not search PATH, so the first argument must be a path to the program.
  std::vector<std::string> argvCopia = argv;
  for (auto& a : argvCopia) args.push_back(a.data());
  args.push_back(nullptr);
  const pid_t pai = ::getpid();
  FPid = ::fork();
  if (FPid < 0) throw std::runtime_error("fork falhou");
  if (FPid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before prctl took effect would send no death signal, so the child checks
    // for that itself.
    if (::getppid() != pai) ::_exit(127);
    const int in = ::open(entrada.empty() ? "/dev/null" : entrada.c_str(), O_RDONLY);
    const int out = ::open(FOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(FErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execve(args[0], args.data(), env.data());
    ::_exit(127);
  }
}

Processo::~Processo() { Parar(); }

bool Processo::Vivo() {
  if (FPid <= 0) return false;
  const pid_t r = ::waitpid(FPid, &FStatus, WNOHANG);
  if (r == 0) return true;
  FPid = -1;
  return false;
}

// Checking Vivo first matters because kill with pid -1 would signal every process it may.
bool Processo::Sinalizar(int sinal) { return Vivo() && ::kill(FPid, sinal) == 0; }

void Processo::Parar(std::chrono::seconds prazo) {
  if (!Vivo()) return;
  ::kill(FPid, SIGTERM);
  const auto fim = std::chrono::steady_clock::now() + prazo;
  while (Vivo() && std::chrono::steady_clock::now() < fim)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (Vivo()) {
    ::kill(FPid, SIGKILL);
    ::waitpid(FPid, &FStatus, 0);
    FPid = -1;
  }
}

std::string Processo::Err() const { return Ler(FErr); }

Saida Processo::Esperar(std::chrono::seconds limite) {
  Saida s;
  const auto fim = std::chrono::steady_clock::now() + limite;
  while (Vivo() && std::chrono::steady_clock::now() < fim)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (Vivo()) {
    s.Expirou = true;
    Parar(std::chrono::seconds(5));
  }
  // Death by signal follows the shell's convention: SIGKILL (9) gives 137.
  s.Exit = WIFEXITED(FStatus) ? WEXITSTATUS(FStatus) : 128 + WTERMSIG(FStatus);
  s.Out = Ler(FOut);
  s.Err = Ler(FErr);
  return s;
}

Saida Rodar(const std::vector<std::string>& argv, const Ambiente& ambiente, const std::string& pasta,
            const std::string& entrada, std::chrono::seconds limite) {
  Processo p(argv, ambiente, pasta, entrada);
  return p.Esperar(limite);
}

}  // namespace krwtest
