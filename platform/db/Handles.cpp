/*
 * Maps integer ids to dataset pointers in one process-wide table, built on first use. Each
 * function holds the table's mutex while it touches the map, so ids may be registered, checked and
 * released from several threads.
 */
#include "db/Handles.h"

#include <map>
#include <mutex>

#include "rtl/Exception.h"

namespace krw::db {
namespace {

struct TRegistro {
  std::mutex Trava;
  std::map<int, Db::TkClientDataSet*> Vivos;
  int Proximo = 1;
};

TRegistro& Registro() {
  static TRegistro r;
  return r;
}

}  // namespace

int RegistrarDataSet(Db::TkClientDataSet* ds) {
  if (ds == nullptr) throw rtl::Exception("Handle de dataset: dataset nulo");
  auto& r = Registro();
  std::lock_guard<std::mutex> g(r.Trava);
  const int id = r.Proximo++;
  r.Vivos[id] = ds;
  return id;
}

void LiberarDataSet(int id) {
  auto& r = Registro();
  std::lock_guard<std::mutex> g(r.Trava);
  r.Vivos.erase(id);
}

bool HandleValido(int id) {
  auto& r = Registro();
  std::lock_guard<std::mutex> g(r.Trava);
  return r.Vivos.count(id) != 0;
}

// The lock ends with the lookup, so the owner must keep the dataset alive while the caller uses
// the reference.
Db::TkClientDataSet& DataSetDoHandle(int id) {
  auto& r = Registro();
  std::lock_guard<std::mutex> g(r.Trava);
  auto it = r.Vivos.find(id);
  if (it == r.Vivos.end()) throw rtl::Exception("Handle de dataset inválido: " + std::to_string(id));
  return *it->second;
}

}  // namespace krw::db
