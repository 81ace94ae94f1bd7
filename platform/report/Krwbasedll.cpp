/*
 * Implements the base that report classes build on, as a thin layer over a host report it points
 * to but does not own. Construction hooks the report's striping event and destruction unhooks
 * whatever the object installed. RepPrintSectionCrescida measures with LinhasSecao before it
 * prints, so captions must already hold their final texts when it is called. ListarFalha, a free
 * function, decides which failures become report messages and which go on to the caller.
 */
#include "report/Krwbasedll.h"

#include <algorithm>

#include "db/Kutilinclusao.h"
#include "report/HostServices.h"
#include "report/Kutilform.h"
#include "report/ListarFalha.h"
#include "report/QuebraMemo.h"
#include "rtl/ConversaoTexto.h"
#include "rtl/Exception.h"

namespace Krwbasedll {

// The striping of the listed sections: the list, asked once at the first
// print, and the prints counted.
struct TkrwBaseDll::TEstadoBase {
  bool ListaZebraPronta = false;
  std::vector<int> ListaZebra;
  int ContadorZebra = 0;
};

TkrwBaseDll::TkrwBaseDll(Krwclass::TkrwReport* ARep) : FRep(ARep), FEstadoBase(std::make_unique<TEstadoBase>()) {
  if (!ARep) throw rtl::Exception("TkrwBaseDll criado sem relatório");
  // The handler is registered under `this` as owner, the same key the destructor passes to
  // DesligarEventosDe.
  FRep->OnZebrado.Set(this, [this](Krwclass::TkrwReport* sender, int section) {
    // Asked at the first print and not in the constructor, where the virtual call would reach this
    // class's own version instead of an override.
    if (!FEstadoBase->ListaZebraPronta) {
      FEstadoBase->ListaZebra = CriarListaSectionsParaZebrar();
      FEstadoBase->ListaZebraPronta = true;
    }
    DoZebradoBeforeSection(sender, section);
  });
}

TkrwBaseDll::~TkrwBaseDll() {
  // The host may have freed its report first; ask the registry before
  // touching it.
  if (auto* rep = Krwclass::TkrwReport::FromHandle(reinterpret_cast<intptr_t>(FRep))) rep->DesligarEventosDe(this);
  // FRep may already be dangling here, so only the pointer's value is passed on and nothing is
  // read through it.
  Kdmpower_u::GetDMPower().EsquecerRelatorio(FRep);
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
void TkrwBaseDll::DoZebradoBeforeSection(Krwclass::TkrwReport* Sender, int Section) {
  const auto& lista = FEstadoBase->ListaZebra;
  if (std::find(lista.begin(), lista.end(), Section) == lista.end()) return;
  // One counter serves all the striped sections: with the list {3, 5}, prints of 3, 5, 3 come out
  // white, grey, white. Sections outside the list return above and do not advance it.
  Krwutilapp::ZebrarSection(Sender, Section, (FEstadoBase->ContadorZebra++ % 2 == 0) ? 0xFFFFFF : 0xF0F0F0, true);
}

namespace {
template <class F>
void ParaCadaLabel(Krwclass::TkrwReport* rep, int section, F f) {
  if (Krwclass::TkrwSection* s = rep->GetSections(section))
    for (auto* o : s->Objects())
      if (auto* l = dynamic_cast<Krwclass::TkpqLabel*>(o)) f(*l);
}
}  // namespace

rtl::Variant TkrwBaseDll::PegarTamanhoFonteObjCaptionDaSection(int section) const {
  rtl::Variant r = rtl::Variant::Null();
  ParaCadaLabel(FRep, section, [&](Krwclass::TkpqLabel& l) {
    // The Null test keeps the first label's size. A size of 0 means none was set, and the default
    // is answered in its place.
    if (r.IsNull()) r = l.FontSize ? l.FontSize : Krwclass::kTamanhoFontePadrao;
  });
  return r;
}

void TkrwBaseDll::AjustaTamanhoFonteObjCaptionDaSection(int section, int size) {
  ParaCadaLabel(FRep, section, [&](Krwclass::TkpqLabel& l) { l.FontSize = size; });
}

void TkrwBaseDll::AjustaFonteObjCaptionDaSection(int section, bool bold, bool italic) {
  ParaCadaLabel(FRep, section, [&](Krwclass::TkpqLabel& l) {
    l.Bold = bold;
    l.Italic = italic;
  });
}
void TkrwBaseDll::DepoisConfigurar(Kfracontrole::TkPainel*) {}
void TkrwBaseDll::AntesConfigurar(Kfracontrole::TkPainel*) {}

Kdmpower_u::TkDMPower& TkrwBaseDll::GetDMPower() const {
  auto& modulo = Kdmpower_u::GetDMPower();
  modulo.SetRelatorio(FRep);
  return modulo;
}

Db::TkClientDataSet* TkrwBaseDll::DataSetPrincipal() const { return FRep->DataSetPrincipal(); }

std::string TkrwBaseDll::RepParam(std::string_view name) const { return FRep->GetValues(name); }

std::string TkrwBaseDll::RepParam(std::string_view name, const rtl::Variant& value) {
  Kpqclass::TkpqParamItem& item = FRep->Param(name);
  // Read before the write, since the answer is the text the item had until now.
  std::string antes = item.GetAsString();
  item.SetAsVariant(value);
  return antes;
}

// The handlers are tried in order, so the specific ones must stay ahead of std::exception. A
// conversion error is listed only when it names a field; without one it is rethrown, as are aborts
// and invalid filters.
void ListarFalha(Krwclass::TkrwReport& rep, std::string_view etapa, std::exception_ptr falha) {
  if (!falha) return;
  try {
    std::rethrow_exception(falha);
  } catch (const rtl::EConversaoTexto& e) {
    if (e.Campo().empty()) throw;
    rep.MsgConfigurar("Erro");
    rep.MsgMensagem(std::string(etapa) + e.Message());
  } catch (const rtl::EAbort&) {
    throw;
  } catch (const Kutilinclusao::EFiltroInvalido&) {
    throw;  // a selection the user typed: bad input, which the host names
  } catch (const std::exception& e) {
    rep.MsgConfigurar("Erro");
    rep.MsgMensagem(std::string(etapa) + e.what());
  }
}

int TkrwBaseDll::LinhasSecao(int number) const {
  const Krwclass::TkrwSection* s = FRep->GetSections(number);
  if (!s) return 0;
  int linhas = s->Height;
  for (const Krwclass::TkpqObjeto* o : s->Objects())
    if (o->Def().Kind == "memo")
      linhas = std::max(linhas, o->Def().Line + krw::LinhasMemo(FRep->ResolverTexto(o->GetCaption(), o->Def().Format), o->Def().Width));
  return linhas;
}

bool TkrwBaseDll::RepPrintSectionCrescida(int number) {
  Krwclass::TkrwSection* s = FRep->GetSections(number);
  if (!s) return RepPrintSection(number);
  const int altura = s->Height;
  // The page-fit test and the line advance both read Height, so it is changed for the print and
  // put back on both ways out.
  s->Height = LinhasSecao(number);
  try {
    const bool impresso = RepPrintSection(number);
    s->Height = altura;
    return impresso;
  } catch (...) {
    s->Height = altura;
    throw;
  }
}

}  // namespace Krwbasedll
