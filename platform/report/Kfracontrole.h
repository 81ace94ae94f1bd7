#pragma once
// Kfracontrole: the parameter panel as data. Each parameter of the panel has
// a control; the host (or a test) changes values through it and calls the
// report object's DoParamChange / DoParamEnter / DoParamExit, and reads back
// the flags and items the report set. Nothing here draws anything.
//
// A control shows its parameter's value: GetAsString reads the item and the
// setters write it as the panel does (a user value, see Kpqclass). The display
// text is what the control shows for that value: a combo box's caption of the
// chosen entry, a link edit's looked-up description.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/Evento.h"
#include "rtl/DateTime.h"

namespace Kpqclass {
class TkpqParamItem;
}

namespace Kfracontrole {

// One entry of a combo box or check list.
struct TkItemControle {
  std::string Valor;
  std::string Caption;
  bool Enabled = true;
  bool Checked = false;
};

class TkFraControle {
 public:
  explicit TkFraControle(Kpqclass::TkpqParamItem* item) : FItem(item) {}
  virtual ~TkFraControle() = default;
  TkFraControle(const TkFraControle&) = delete;
  TkFraControle& operator=(const TkFraControle&) = delete;

  Kpqclass::TkpqParamItem* Item() const { return FItem; }
  const std::string& Nome() const;
  // "edit", "combo", "linkedit", "checklist".
  virtual const char* Tipo() const { return "edit"; }

  std::string GetAsString() const;
  int GetAsInteger() const;
  rtl::TDateTime GetAsDate() const;
  void SetAsString(std::string_view v);
  void SetAsDate(rtl::TDateTime v);
  void Clear();
  virtual std::string GetDisplayText() const;
  void SetDisplayText(std::string text) { FDisplayText = std::move(text); }

  bool Enabled = true;
  bool Required = false;
  bool Visible = true;
  // Characters the field accepts (empty: any).
  std::string FieldValido;
  const std::string& GetFieldValido() const { return FieldValido; }

  // The separator check box beside the control, for a parameter whose
  // separator is the user's choice (SeparadorComporta 2): ticked state and a
  // click event. Click toggles the box, then runs the handler, which may
  // untick it again or raise to refuse the choice.
  struct TkCheckSeparador {
    bool Checked = false;
    krw::TEvento<TkCheckSeparador*> OnClick;
    void Click() {
      Checked = !Checked;
      OnClick(this);
    }
  };
  TkCheckSeparador CheckSeparador;

  // Takes every handler that owner installed off this control.
  virtual void DesligarEventosDe(const void* owner) { CheckSeparador.OnClick.Remover(owner); }

 protected:
  Kpqclass::TkpqParamItem* FItem;
  std::string FDisplayText;
};

// A choice list with value/caption entries; the value is the chosen entry's
// value, the display text its caption.
class TkFraCtrlNDComboBox : public TkFraControle {
 public:
  using TkFraControle::TkFraControle;
  const char* Tipo() const override { return "combo"; }

  void ClearItems() { FItens.clear(); }
  void AddValorNomes(std::string_view valor, std::string_view caption);
  // Removes the entry with that caption (case ignored); false when none.
  bool RemoverItem(std::string_view caption);
  int GetCount() const { return static_cast<int>(FItens.size()); }
  const TkItemControle& GetItem(int i) const;
  // Chooses the entry with that value; false (nothing changes) when none.
  bool SelecionarValor(std::string_view valor);
  int IndiceSelecionado() const;  // -1 when the value is none of the entries
  std::string GetDisplayText() const override;

 private:
  std::vector<TkItemControle> FItens;
};

// A code field with a lookup. OnDepoisCriarFiltro lets the report extend the
// lookup's filter after the engine built it.
class TkFraCtrlNDLinkEdit : public TkFraControle {
 public:
  using TkFraControle::TkFraControle;
  const char* Tipo() const override { return "linkedit"; }

  krw::TEvento<TkFraCtrlNDLinkEdit*, std::string&> OnDepoisCriarFiltro;
  // The lookup's filter: base, then whatever the handler made of it.
  std::string CriarFiltro(std::string base = {});
  void DesligarEventosDe(const void* owner) override {
    TkFraControle::DesligarEventosDe(owner);
    OnDepoisCriarFiltro.Remover(owner);
  }
};

// A list of check boxes; items are indexed from 0 and found by caption
// without regard to case. The value is the ";"-separated values of the
// checked items.
class TkFraCtrlNDCheckListBox : public TkFraControle {
 public:
  using TkFraControle::TkFraControle;
  const char* Tipo() const override { return "checklist"; }

  void ClearItems() { FItens.clear(); }
  void AddItem(std::string_view valor, std::string_view caption);
  int GetCount() const { return static_cast<int>(FItens.size()); }
  TkItemControle& Items(int i);
  int IndexOfCaption(std::string_view caption) const;  // -1 when none
  // Ticks or unticks item i; the other items keep what the value holds.
  void SetChecked(int i, bool checked);
  void SetItemEnabled(int i, bool enabled);
  // Writes the checked values into the parameter.
  void AtualizarValor();

 private:
  std::vector<TkItemControle> FItens;
};

// A notice label a report adds to the panel.
struct TkLabel {
  std::string Caption;
  std::string Cor;  // "clRed" ...
  bool Centralizado = false;
  // Docked at the top of the panel, above the parameters.
  bool AlinhadoTopo = false;
};

// The panel's parent control, handed to AntesConfigurar / DepoisConfigurar.
class TkPainel {
 public:
  TkLabel& AdicionarLabel(std::string caption);
  const std::vector<std::unique_ptr<TkLabel>>& Labels() const { return FLabels; }

 private:
  std::vector<std::unique_ptr<TkLabel>> FLabels;
};

// The control a parameter declared with that kind gets.
std::unique_ptr<TkFraControle> CriarControle(std::string_view tipo, Kpqclass::TkpqParamItem* item);

}  // namespace Kfracontrole
