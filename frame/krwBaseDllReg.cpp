#include "krwBaseDllReg.h"

#include <memory>

#include "rtl/StrUtils.h"

namespace krwBaseDllReg {

const TkrwBaseDllClass* FClassDll = nullptr;

namespace {

// The load-time registration. This object file is the last one of the
// library (add_report_plugin() lists the frame after the deliverable's
// sources), so this initialiser runs after every other one of the library.
struct TRegistro {
  TRegistro() {
    if (&ClasseRegistrada != nullptr) FClassDll = ClasseRegistrada();
  }
};
const TRegistro registro;

}  // namespace
}  // namespace krwBaseDllReg

KRW_EXPORT const Krwbasedll::TkrwBaseDllClass* ClassDll() { return krwBaseDllReg::FClassDll; }

KRW_EXPORT void Imprimir(intptr_t report) {
  // The class check asks the engine's registry of live reports: an address it
  // does not know is never dereferenced.
  Krwclass::TkrwReport* rep = Krwclass::TkrwReport::FromHandle(report);
  if (!rep)
    throw rtl::Exception("Erro: Endereço: " + rtl::IntToHex(static_cast<uint64_t>(report), 8) +
                         " nao é de relatório.");
  if (!krwBaseDllReg::FClassDll) throw rtl::Exception("FClassDll está nil.");
  // Freed whether ImprimirInterno returns or throws: the exception leaves
  // this frame only after the report object's destructor has run.
  std::unique_ptr<Krwbasedll::TkrwBaseDll> obj = krwBaseDllReg::FClassDll->Create(rep);
  obj->ImprimirInterno();
}
