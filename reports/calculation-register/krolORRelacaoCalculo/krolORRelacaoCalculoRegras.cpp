// Rule labels: a label of the layout whose name starts with "rol" is named
// after the rule text it shows; the provider of the moment (ADM) evaluates
// it. Also the subtitle line that opens every summary block.
#include <map>
#include <string>

#include "ImprimirSubTitulo.h"
#include "krolORRelacaoCalculo.h"
#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"

namespace {

// Fills the "rol" labels of a section by asking ADM to evaluate the rule each label is named
// after, so ADM must already point to the right provider. The labels of a section are searched
// once and then reused, so one added or renamed later is not noticed. Results either replace the
// captions, are added to the numbers already in them, or go into a map of sums kept by the caller.
bool EhLabelDeRegra(const Krwclass::TkpqObjeto& obj, int secao) {
  return obj.Section() == secao && std::string_view(obj.ClassName()) == "TkpqLabel" &&
         obj.Name().compare(0, 3, "rol") == 0;
}

// GPS cells that keep the text of their last plain evaluation when a
// summing pass adds up rows.
bool NaoSomavel(const std::string& nome) {
  for (const char* n : {"rol(352)", "rol(353)", "rol(354)", "rol(355)", "rol(365)", "rol(366)", "rol(367)"}) {
    if (rtl::SameText(nome, n)) return true;
  }
  return false;
}

}  // namespace

// The caller's slot keeps the pointer after the first search. A missing object throws, so the
// returned reference is always valid.
Krwclass::TkpqObjeto& TkrolORRelacaoCalculo::Retido(Krwclass::TkpqObjeto*& slot, const char* nome) {
  if (slot == nullptr) {
    slot = Rep()->FindObject(nome);
    if (slot == nullptr) throw rtl::Exception("Objeto não encontrado: " + std::string(nome));
  }
  return *slot;
}

const std::vector<Krwclass::TkpqObjeto*>& TkrolORRelacaoCalculo::LabelsDeRegra(int secao) {
  auto [it, novo] = FRetidos.LabelsDeRegra.try_emplace(secao);
  // A section without rule labels is remembered too, as an empty list, and is not searched again.
  if (novo) {
    for (int i = 0; i < Rep()->GetObjectCount(); ++i) {
      auto& obj = Rep()->GetObjects(i);
      if (EhLabelDeRegra(obj, secao)) it->second.push_back(&obj);
    }
  }
  return it->second;
}

void TkrolORRelacaoCalculo::ProcessarRegraDetalhe(int ADetalhe, bool ASomar) {
  for (Krwclass::TkpqObjeto* obj : LabelsDeRegra(ADetalhe)) {
    if (!ASomar) {
      obj->SetCaption(ADM->ProcessarRegra(obj->Name()).Texto);
      continue;
    }
    if (NaoSomavel(obj->Name())) continue;
    // The caption itself is the running total. "1.234,50" loses its thousands point, is read as
    // 1234,50, and adding 10 writes "1.244,50"; blank or non-numeric text counts as 0.
    const std::string atual = rtl::StringReplace(obj->GetCaption(), ".", "", {rtl::rfReplaceAll});
    const double anterior = rtl::StrToFloatDef(rtl::Trim(atual), 0);
    obj->SetCaption(rtl::FormatFloat("#,##0.00", anterior + ADM->ProcessarRegra(obj->Name()).Valor));
  }
}

void TkrolORRelacaoCalculo::SomarRegrasDetalhe(int ADetalhe, std::map<std::string, double>& somas) {
  // Each value is rounded before it is added, so sums agree with two-decimal figures: 0.004 twice
  // gives 0.00, not 0.01.
  for (Krwclass::TkpqObjeto* obj : LabelsDeRegra(ADetalhe))
    somas[obj->Name()] += Kutil::RoundValor(ADM->ProcessarRegra(obj->Name()).Valor, 2);
}

void TkrolORRelacaoCalculo::ImprimirDetalhe(int ADetalhe) {
  ProcessarRegraDetalhe(ADetalhe, false);
  RepPrintSection(ADetalhe);
}

void TkrolORRelacaoCalculo::LimparValorDetalhe(int ADetalhe, bool APreencherZeros) {
  for (Krwclass::TkpqObjeto* obj : LabelsDeRegra(ADetalhe)) obj->SetCaption(APreencherZeros ? "0,00" : "");
}

void TkrolORRelacaoCalculo::LimparValorDetalhe16() {
  for (const char* n : {"rol(350)", "rol(352)", "rol(353)", "rol(354)", "rol(355)", "rol(357)", "rol(358)",
                        "rol(359)", "rol(363)", "rol(462)"}) {
    RepObjCaption(n, "0,00");
  }
  RepObjCaption("EtqParteRAT", "Parte RAT (0%) + Acrés. FAP (0%) :");
  RepObjCaption("etq_par_rat_gps", "(0,00 - 0,00)");
}

void TkrolORRelacaoCalculo::ImprimirSubTitulo(std::string_view texto, bool comCabecalho) {
  RelacaoCalculoComum::ImprimirSubTitulo(*Rep(), texto, comCabecalho);
}
