// A report class that is never registered: ClassDll stays null.
#include "krwBaseDllReg.h"

namespace {
class TkrwNaoRegistrado : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 0.0.0.1]"; }
  void ImprimirInterno() override { RepPrintSection(1); }
};
}  // namespace

KRW_EXPORT int krwFrameTesteInstanciar(intptr_t rep) {
  // Keeps the class in the library without registering it.
  TkrwNaoRegistrado obj(reinterpret_cast<Krwclass::TkrwReport*>(rep));
  return static_cast<int>(obj.Versao().size());
}
