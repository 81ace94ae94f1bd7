#include "db/ClienteFirebird.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "db/Kdmconexao_u.h"

#ifndef KRW_FIREBIRD_ROOT
#define KRW_FIREBIRD_ROOT ""
#endif

namespace Kdmconexao_u {

namespace fs = std::filesystem;

namespace {

Firebird::IMaster* gMaster = nullptr;
std::string gRaizPropria;
// The root's entries, full paths, for the removal from a signal handler.
std::vector<std::string> gEntradas;

// The private configuration root: the installed root's entries linked, and
// a firebird.conf whose first line sets the shared mode (the first setting
// of a name wins, so the included installed file cannot undo it). Nothing
// is made when the user chose a root or the installed one is unknown; a
// failure leaves the library's default (one process per file).
void PrepararRaiz() {
  const char* usuario = std::getenv("FIREBIRD");
  if (usuario != nullptr && *usuario != '\0') return;
  const fs::path instalada = KRW_FIREBIRD_ROOT;
  std::error_code ec;
  if (instalada.empty() || !fs::is_regular_file(instalada / "firebird.conf", ec)) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string modelo = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/krw-firebird-XXXXXX";
  if (::mkdtemp(modelo.data()) == nullptr) return;
  const fs::path raiz = modelo;
  bool ok = true;
  std::vector<std::string> entradas{(raiz / "firebird.conf").string()};
  for (const auto& e : fs::directory_iterator(instalada, ec)) {
    if (e.path().filename() == "firebird.conf") continue;
    entradas.push_back((raiz / e.path().filename()).string());
    fs::create_symlink(e.path(), entradas.back(), ec);
    if (ec) ok = false;
  }
  if (ec) ok = false;
  {
    std::ofstream conf(raiz / "firebird.conf");
    conf << "# krw: the installed settings, with the embedded engine shared between processes.\n"
         << "ServerMode = SuperClassic\n"
         << "include " << (instalada / "firebird.conf").string() << "\n";
    if (!conf) ok = false;
  }
  if (!ok || ::setenv("FIREBIRD", raiz.c_str(), 1) != 0) {
    fs::remove_all(raiz, ec);
    return;
  }
  gEntradas = std::move(entradas);
  gRaizPropria = raiz.string();
}

void EncerrarNaSaida() { EncerrarClienteFirebird(); }

}  // namespace

Firebird::IMaster* MasterFirebird() {
  static Firebird::IMaster* master = [] {
    PrepararRaiz();
    gMaster = Firebird::fb_get_master_interface();
    // Registered after the library loaded: runs before its own clean-up.
    std::atexit(EncerrarNaSaida);
    return gMaster;
  }();
  return master;
}

void EncerrarClienteFirebird() {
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
  if (!gRaizPropria.empty()) {
    std::error_code ec;
    fs::remove_all(gRaizPropria, ec);
    gRaizPropria.clear();
  }
}

void RemoverRaizNoSinal() {
  if (gRaizPropria.empty()) return;
  for (const std::string& e : gEntradas) ::unlink(e.c_str());
  ::rmdir(gRaizPropria.c_str());
}

}  // namespace Kdmconexao_u
