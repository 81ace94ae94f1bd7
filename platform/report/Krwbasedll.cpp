#include "report/Krwbasedll.h"

#include "report/Kutilform.h"
#include "rtl/Exception.h"

namespace Krwbasedll {

TkrwBaseDll::TkrwBaseDll(Krwclass::TkrwReport* ARep) : FRep(ARep) {
  if (!ARep) throw rtl::Exception("TkrwBaseDll criado sem relatório");
}

TkrwBaseDll::~TkrwBaseDll() {
  // The host may have freed its report first; ask the registry before
  // touching it.
  if (auto* rep = Krwclass::TkrwReport::FromHandle(reinterpret_cast<intptr_t>(FRep))) rep->DesligarEventosDe(this);
}

std::vector<int> TkrwBaseDll::CriarListaSectionsParaZebrar() { return {}; }
std::vector<int> TkrwBaseDll::CriarListaSectionsTrocaCor() { return {}; }

void TkrwBaseDll::RepInterno(Kutilform::TkDMReport* modulo) {
  if (!modulo) throw rtl::Exception("RepInterno sem módulo de relatório");
  FRep->RepInterno(*modulo);
}

void TkrwBaseDll::DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) {}
void TkrwBaseDll::DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) {}
void TkrwBaseDll::DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) {}
void TkrwBaseDll::DoZebradoBeforeSection(Krwclass::TkrwReport*, int) {}
void TkrwBaseDll::DepoisConfigurar(Kfracontrole::TkPainel*) {}
void TkrwBaseDll::AntesConfigurar(Kfracontrole::TkPainel*) {}

Db::TkClientDataSet* TkrwBaseDll::DataSetPrincipal() const { return FRep->DataSetPrincipal(); }

std::string TkrwBaseDll::RepParam(std::string_view name) const { return FRep->GetValues(name); }

std::string TkrwBaseDll::RepParam(std::string_view name, const rtl::Variant& value) {
  Kpqclass::TkpqParamItem& item = FRep->Param(name);
  std::string antes = item.GetAsString();
  item.SetAsVariant(value);
  return antes;
}

}  // namespace Krwbasedll
