/*
 * Gives the panel's controls their behaviour over a parameter item: the value itself lives in the
 * item, while the controls keep the entries, ticks and display text around it. Writes end in the
 * item's SetValorPainel, so they count as the user's choice, and a text that does not fit the type
 * raises EkParam. A combo box works out its selection from the item's text on request, and a check
 * list syncs its ticks with that text when one changes. CriarControle picks the class for a
 * declared kind.
 */
#include "report/Kfracontrole.h"

#include <algorithm>
#include <stdexcept>

#include "report/Kpqclass.h"
#include "rtl/StrUtils.h"

namespace Kfracontrole {

const std::string& TkFraControle::Nome() const { return FItem->NomeParam(); }

std::string TkFraControle::GetAsString() const { return FItem->GetAsString(); }
int TkFraControle::GetAsInteger() const { return FItem->GetAsInteger(); }
rtl::TDateTime TkFraControle::GetAsDate() const { return FItem->GetAsDate(); }
void TkFraControle::SetAsString(std::string_view v) { FItem->SetValorPainel(v); }
// The item's own SetAsDate converts the date but does not mark it as the panel's. Writing the text
// back through SetValorPainel sets that mark; without it a later SetValue would replace the date.
void TkFraControle::SetAsDate(rtl::TDateTime v) {
  FItem->SetAsDate(v);
  FItem->SetValorPainel(FItem->GetAsString());
}
// The null written here still counts as a panel value, so a later SetValue does not bring a
// default back.
void TkFraControle::Clear() {
  FItem->SetValorPainel("");
  FDisplayText.clear();
}
std::string TkFraControle::GetDisplayText() const { return FDisplayText.empty() ? GetAsString() : FDisplayText; }

// ---- combo box

void TkFraCtrlNDComboBox::AddValorNomes(std::string_view valor, std::string_view caption) {
  FItens.push_back({std::string(valor), std::string(caption)});
}

bool TkFraCtrlNDComboBox::RemoverItem(std::string_view caption) {
  for (auto it = FItens.begin(); it != FItens.end(); ++it) {
    if (rtl::AnsiSameText(it->Caption, caption)) {
      // erase invalidates the iterator, so the loop must end here. Only the first match goes, and
      // the parameter's value stays as it was.
      FItens.erase(it);
      return true;
    }
  }
  return false;
}

const TkItemControle& TkFraCtrlNDComboBox::GetItem(int i) const { return FItens.at(static_cast<size_t>(i)); }

bool TkFraCtrlNDComboBox::SelecionarValor(std::string_view valor) {
  for (const auto& item : FItens) {
    if (item.Valor == valor) {
      SetAsString(valor);
      return true;
    }
  }
  return false;
}

// Compares with the text read back after type conversion, so a Valor must be spelled as
// GetAsString returns it. A null value reads as "" and matches an entry with an empty Valor.
int TkFraCtrlNDComboBox::IndiceSelecionado() const {
  const std::string v = GetAsString();
  for (size_t i = 0; i < FItens.size(); ++i)
    if (FItens[i].Valor == v) return static_cast<int>(i);
  return -1;
}

std::string TkFraCtrlNDComboBox::GetDisplayText() const {
  const int i = IndiceSelecionado();
  return i < 0 ? TkFraControle::GetDisplayText() : FItens[static_cast<size_t>(i)].Caption;
}

// ---- link edit

std::string TkFraCtrlNDLinkEdit::CriarFiltro(std::string base) {
  OnDepoisCriarFiltro(this, base);
  return base;
}

// ---- check list

void TkFraCtrlNDCheckListBox::AddItem(std::string_view valor, std::string_view caption) {
  FItens.push_back({std::string(valor), std::string(caption)});
}

TkItemControle& TkFraCtrlNDCheckListBox::Items(int i) { return FItens.at(static_cast<size_t>(i)); }

int TkFraCtrlNDCheckListBox::IndexOfCaption(std::string_view caption) const {
  for (size_t i = 0; i < FItens.size(); ++i)
    if (rtl::AnsiSameText(FItens[i].Caption, caption)) return static_cast<int>(i);
  return -1;
}

void TkFraCtrlNDCheckListBox::SetChecked(int i, bool checked) {
  // The parameter's value is what is ticked: a value set through the value
  // path (the host, a default) has not touched the flags, so they are read
  // back from it before one item changes.
  std::vector<std::string> marcados;
  for (const auto& parte : rtl::SplitString(GetAsString(), ";")) marcados.push_back(rtl::Trim(parte));
  // With items 1, 2, 3 and the value "3; 1", ticking index 1 flags all three and writes "1;2;3":
  // list order, not the old text's order.
  for (auto& item : FItens)
    item.Checked = std::find(marcados.begin(), marcados.end(), item.Valor) != marcados.end();
  Items(i).Checked = checked;
  AtualizarValor();
}

void TkFraCtrlNDCheckListBox::SetItemEnabled(int i, bool enabled) { Items(i).Enabled = enabled; }

// Trusts the Checked flags alone. After changing a flag through Items, call this before
// SetChecked, which reloads the flags from the value.
void TkFraCtrlNDCheckListBox::AtualizarValor() {
  std::string v;
  for (const auto& item : FItens) {
    if (!item.Checked) continue;
    if (!v.empty()) v += ";";
    v += item.Valor;
  }
  SetAsString(v);
}

// ---- panel

TkLabel& TkPainel::AdicionarLabel(std::string caption) {
  // Labels are held by pointer, so a returned reference stays valid when the vector grows.
  FLabels.push_back(std::make_unique<TkLabel>());
  FLabels.back()->Caption = std::move(caption);
  return *FLabels.back();
}

std::unique_ptr<TkFraControle> CriarControle(std::string_view tipo, Kpqclass::TkpqParamItem* item) {
  const std::string t = rtl::LowerCase(rtl::Trim(tipo));
  if (t.empty() || t == "edit") return std::make_unique<TkFraControle>(item);
  if (t == "combo") return std::make_unique<TkFraCtrlNDComboBox>(item);
  if (t == "linkedit") return std::make_unique<TkFraCtrlNDLinkEdit>(item);
  if (t == "checklist") return std::make_unique<TkFraCtrlNDCheckListBox>(item);
  throw Kpqclass::EkParam(item, "Tipo de controle desconhecido: \"" + std::string(tipo) + "\"");
}

}  // namespace Kfracontrole
