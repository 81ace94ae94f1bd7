#include "TkrwFrameTeste.h"

#include "krwBaseDllReg.h"

namespace {
// Static state of the report unit, set while the library loads: the class
// may only be registered once these exist.
const std::string kVersao = std::string("[versao: ") + "1.0.0.0]";
const bool kRegistradaAntesDaUnidade = ClassDll() != nullptr;
}  // namespace

KRW_EXPORT int krwFrameTesteRegistradaAntesDaUnidade() { return kRegistradaAntesDaUnidade ? 1 : 0; }

TkrwFrameTeste::TkrwFrameTeste(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

TkrwFrameTeste::~TkrwFrameTeste() {
  if (Rep()->ParamExists("vDestruido")) Rep()->SetValues("vDestruido", "1");
}

std::string TkrwFrameTeste::Versao() { return kVersao; }

void TkrwFrameTeste::ImprimirInterno() {
  if (RepParam("pAcao") == "falhar") throw rtl::Exception("falha no relatório");
  RepPrintSection(1);
}
