#include "db/ClienteFirebird.h"

#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "db/ConexaoImpl.h"
#include "db/Kdmconexao_u.h"

#ifndef KRW_FIREBIRD_ROOT
#define KRW_FIREBIRD_ROOT ""
#endif

namespace Kdmconexao_u {

namespace fs = std::filesystem;

namespace {

Firebird::IMaster* gMaster = nullptr;
// Held while the library starts and while it shuts down, and by an
// interruption that finds it not running (see InterromperBanco).
std::mutex gEstado;
bool gEmUso = false;
std::atomic<bool> gInterrompido{false};
std::string gRaizPropria;
// The root's entries, full paths, for the removal from a signal handler.
std::vector<std::string> gEntradas;

// Removes from `dir` the private roots this user's processes left when they
// were killed: "krw-firebird-<pid>-..." directories whose process is gone.
// A root of a live process (or of another user) stays.
void RemoverRaizesAbandonadas(const fs::path& dir) {
  static const std::string kPrefixo = "krw-firebird-";
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string nome = e.path().filename().string();
    if (nome.rfind(kPrefixo, 0) != 0) continue;
    const size_t fim = nome.find('-', kPrefixo.size());
    if (fim == std::string::npos || fim == kPrefixo.size()) continue;
    const std::string digitos = nome.substr(kPrefixo.size(), fim - kPrefixo.size());
    if (digitos.find_first_not_of("0123456789") != std::string::npos || digitos.size() > 9) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digitos));
    struct stat st {};
    if (pid <= 0 || pid == ::getpid() || ::lstat(e.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignorado;
    fs::remove_all(e.path(), ignorado);  // links and a file: nothing is followed
  }
}

// Fills `raiz` with the installed root's entries linked and a firebird.conf
// whose first line sets the shared mode (the first setting of a name wins,
// so the included installed file cannot undo it). Answers the entries made,
// empty with `erro` set when one could not be made.
std::vector<std::string> MontarRaiz(const fs::path& raiz, const fs::path& instalada, std::string& erro) {
  std::vector<std::string> entradas{(raiz / "firebird.conf").string()};
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(instalada, ec)) {
    if (e.path().filename() == "firebird.conf") continue;
    entradas.push_back((raiz / e.path().filename()).string());
    fs::create_symlink(e.path(), entradas.back(), ec);
    if (ec) break;
  }
  if (!ec) {
    std::ofstream conf(raiz / "firebird.conf");
    conf << "# krw: the installed settings, with the embedded engine shared between processes.\n"
         << "ServerMode = SuperClassic\n"
         << "include " << (instalada / "firebird.conf").string() << "\n";
    conf.close();
    if (!conf) ec = std::make_error_code(std::errc::io_error);
  }
  if (!ec) return entradas;
  erro = ec.message();
  return {};
}

// The private configuration root. Nothing is made when the user chose a root
// or the installed one is unknown.
void PrepararRaiz() {
  const char* usuario = std::getenv("FIREBIRD");
  if (usuario != nullptr && *usuario != '\0') return;
  const fs::path instalada = KRW_FIREBIRD_ROOT;
  std::error_code ec;
  if (instalada.empty() || !fs::is_regular_file(instalada / "firebird.conf", ec)) return;
  std::vector<std::string> bases;
  if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0') bases.emplace_back(tmp);
  for (const char* b : {"/tmp", "/var/tmp"})
    if (std::find(bases.begin(), bases.end(), b) == bases.end()) bases.emplace_back(b);
  std::string falhas;
  for (const auto& base : bases) {
    RemoverRaizesAbandonadas(base);
    std::string modelo = base + "/krw-firebird-" + std::to_string(::getpid()) + "-XXXXXX";
    std::string erro;
    if (::mkdtemp(modelo.data()) == nullptr) {
      erro = std::strerror(errno);
    } else {
      auto entradas = MontarRaiz(modelo, instalada, erro);
      if (!entradas.empty() && ::setenv("FIREBIRD", modelo.c_str(), 1) == 0) {
        gEntradas = std::move(entradas);
        gRaizPropria = modelo;
        return;
      }
      if (erro.empty()) erro = std::strerror(errno);
      fs::remove_all(modelo, ec);
    }
    falhas += (falhas.empty() ? "" : "; ") + base + ": " + erro;
  }
  throw EBancoIndisponivel(
      "Não foi possível preparar o banco de dados para uso compartilhado: nenhum diretório temporário aceitou a "
      "configuração (" + falhas + "). Defina TMPDIR com um diretório gravável.");
}

void EncerrarNaSaida() { EncerrarClienteFirebird(); }

}  // namespace

Firebird::IMaster* MasterFirebird() {
  static Firebird::IMaster* master = [] {
    const std::lock_guard<std::mutex> estado(gEstado);
    if (gInterrompido) throw EExecucaoInterrompida("Execução interrompida");
    PrepararRaiz();
    gMaster = Firebird::fb_get_master_interface();
    gEmUso = true;
    // Registered after the library loaded: runs before its own clean-up.
    std::atexit(EncerrarNaSaida);
    return gMaster;
  }();
  return master;
}

void EncerrarClienteFirebird() {
  const std::lock_guard<std::mutex> estado(gEstado);
  if (gMaster == nullptr) return;  // never started, or already shut down
  try {
    kDMConexao().Desconectar();
  } catch (...) {
  }
  Firebird::IMaster* master = gMaster;
  gMaster = nullptr;
  Firebird::ThrowStatusWrapper st(master->getStatus());
  Firebird::IProvider* prov = master->getDispatcher();
  try {
    prov->shutdown(&st, 0, fb_shutrsn_app_stopped);
  } catch (const Firebird::FbException&) {
  }
  prov->release();
  st.dispose();
  gEmUso = false;
  if (!gRaizPropria.empty()) {
    std::error_code ec;
    fs::remove_all(gRaizPropria, ec);
    gRaizPropria.clear();
  }
}

void InterromperBanco(void (*seLivre)()) {
  const std::lock_guard<std::mutex> estado(gEstado);
  gInterrompido = true;
  if (!gEmUso) {
    if (seLivre != nullptr) seLivre();
    return;
  }
  CancelarAnexos();
}

bool BancoInterrompido() { return gInterrompido; }

void RemoverRaizNoSinal() {
  if (gRaizPropria.empty()) return;
  for (const std::string& e : gEntradas) ::unlink(e.c_str());
  ::rmdir(gRaizPropria.c_str());
}

}  // namespace Kdmconexao_u

#ifdef KRW_ICU_VERSAO
namespace {

using FuncaoDlopen = void* (*)(const char*, int);

FuncaoDlopen DlopenDoSistema() {
  static const FuncaoDlopen sistema = reinterpret_cast<FuncaoDlopen>(::dlsym(RTLD_NEXT, "dlopen"));
  return sistema;
}

// A name the engine gives when it searches for ICU ("libicuuc.so.52",
// "libicui18n.so.4_8", ...) of a version other than the installed one, while
// the installed one loads.
bool OutraVersaoDoICU(const char* nome) {
  if (std::strchr(nome, '/') != nullptr) return false;
  const char* versao = nullptr;
  for (const char* prefixo : {"libicuuc.so.", "libicui18n.so."})
    if (std::strncmp(nome, prefixo, std::strlen(prefixo)) == 0) versao = nome + std::strlen(prefixo);
  if (versao == nullptr || std::strcmp(versao, KRW_ICU_VERSAO) == 0) return false;
  // Loaded once and kept: the engine loads it next.
  static const bool instalada = DlopenDoSistema()("libicuuc.so." KRW_ICU_VERSAO, RTLD_LAZY) != nullptr;
  return instalada;
}

}  // namespace

// Every library the process loads comes through here (see the header): the
// other versions' ICU names fail as a missing file fails, dlerror() set, with
// one open of a path that cannot exist instead of a search.
extern "C" __attribute__((visibility("default"))) void* dlopen(const char* nome, int modo) {
  if (nome != nullptr && OutraVersaoDoICU(nome)) return DlopenDoSistema()((std::string("/dev/null/") + nome).c_str(), modo);
  return DlopenDoSistema()(nome, modo);
}
#endif
