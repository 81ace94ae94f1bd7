#pragma once
// Kpqclass: the parameter engine. TkpqPowerParam is the parameter set of a
// report: the panel's parameters ("pCodigoEmpresa" ...) and the report
// variables ("R1", "C0" ...) live side by side in one name space, looked up
// without regard to case; names hold at most 128 characters. TkpqParamItem is
// one entry: a typed value with a null state, its panel flags and its panel
// control (null for variables). TkpqQuery is one query of the definition.
//
// Decisions on the points callers leave open:
// - Reading or writing a name that the set does not hold (GetValues,
//   SetValues, Param, RepParam) raises EkParam naming it; ParamUnCheck answers
//   null and ParamExists false. Report variables must be declared in the
//   definition, so a misspelt name fails loudly instead of printing nothing.
// - Values are typed by the declaration ("string", "integer", "float",
//   "date", "boolean"; variables are "string" unless declared). A write
//   converts to that type; a text that does not convert raises EkParam with
//   the name, the type and the text. The empty text writes null.
// - Reads convert: null reads as "", 0, 0.0, False and the zero date; a text
//   item read as a number, date or Boolean converts with the Brazilian
//   settings and raises EkParam when it cannot.
// - The item keeps the value the panel (the user, or the host's --param)
//   gave apart from its initial value: SetValue(text) changes the initial
//   value and the current one only while the panel has given none, so a
//   constructor that resets an item does not wipe out the user's choice.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "report/Definition.h"
#include "report/Evento.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/Variant.h"

namespace Db {
class TkClientDataSet;
}
namespace Kfracontrole {
class TkFraControle;
}

namespace Kpqclass {

class TkpqParamItem;
class TkpqPowerParam;

// Raised to refuse a parameter value (by a report's DoParamChange, or by the
// engine for an unknown name or a value that does not fit the type).
class EkParam : public rtl::Exception {
 public:
  EkParam(TkpqParamItem* item, std::string message) : rtl::Exception(std::move(message)), FItem(item) {}
  TkpqParamItem* Item() const { return FItem; }

 private:
  TkpqParamItem* FItem;
};
// The reports' spelling of "raise EkParam".
[[noreturn]] void GerarErroParametro(const std::string& message, TkpqParamItem* param);

enum class TTipoParam { Texto, Inteiro, Decimal, Data, Logico };
// "string", "integer", "float", "date", "boolean"; raises EkParam otherwise.
TTipoParam TipoParamDeTexto(std::string_view type);

inline constexpr int kTamanhoMaximoNome = 128;

class TkpqParamItem {
 public:
  TkpqParamItem(TkpqPowerParam* owner, std::string name, TTipoParam type, bool variable);
  ~TkpqParamItem();
  TkpqParamItem(const TkpqParamItem&) = delete;
  TkpqParamItem& operator=(const TkpqParamItem&) = delete;

  const std::string& NomeParam() const { return FNome; }
  TTipoParam Tipo() const { return FTipo; }
  bool EhVariavel() const { return FVariavel; }
  TkpqPowerParam* Owner() const { return FOwner; }
  std::string Caption;

  // ---- value
  bool IsNull() const { return FValor.IsClear(); }
  const rtl::Variant& GetValue() const { return FValor; }
  std::string GetAsString() const;
  int GetAsInteger() const;
  int64_t GetAsLargeInt() const;
  double GetAsFloat() const;
  bool GetAsBoolean() const;
  rtl::TDateTime GetAsDate() const;

  void SetAsString(std::string_view v);
  void SetAsInteger(int64_t v);
  void SetAsFloat(double v);
  void SetAsBoolean(bool v);
  void SetAsDate(rtl::TDateTime v);
  // Any value: converted to the item's type (texts as by SetAsString).
  void SetAsVariant(const rtl::Variant& v);
  void Clear();

  // The initial value (see the header comment).
  void SetValue(std::string_view text);
  const std::string& ValorInicial() const { return FValorInicial; }
  // The panel's value: what the user typed (the host's --param).
  void SetValorPainel(std::string_view text);
  bool TemValorPainel() const { return FTemValorPainel; }

  // ---- panel
  // Shown on the panel, and the second flag; a report clears both to hide a
  // parameter.
  bool FlagPainel1 = true;
  bool FlagPainel2 = true;
  bool FlagPainel3 = false;
  // The separator kind: 0 no separator, 1 always, 2 the user's choice
  // through the separator check box of the item's control. A separating
  // parameter splits the report into one print per value of its value list;
  // read it through Separa, never the kind alone.
  int SeparadorComporta = 0;
  bool Separa() const;
  std::string FiltroParam;
  // "text=value" entries separated by ";" (a choice list built in code).
  std::string ListaValores;
  // For the separator's value list: the column and the table it reads.
  std::string CampoConsulta;
  std::string TabelaConsulta;

  Kfracontrole::TkFraControle* ControleParam() const { return FControle.get(); }
  void SetControle(std::unique_ptr<Kfracontrole::TkFraControle> control);

 private:
  rtl::Variant Converter(const rtl::Variant& v) const;
  [[noreturn]] void ErroTipo(const std::string& text, const char* asked) const;

  TkpqPowerParam* FOwner;
  std::string FNome;
  TTipoParam FTipo;
  bool FVariavel;
  rtl::Variant FValor = rtl::Variant::Null();
  std::string FValorInicial;
  bool FTemValorPainel = false;
  std::unique_ptr<Kfracontrole::TkFraControle> FControle;
};

class TkpqPowerParam {
 public:
  TkpqPowerParam();
  ~TkpqPowerParam();
  TkpqPowerParam(const TkpqPowerParam&) = delete;
  TkpqPowerParam& operator=(const TkpqPowerParam&) = delete;

  // Builds the set of a definition: the parameters at their defaults, with
  // their panel controls, then the variables (null, no control).
  void Carregar(const std::vector<krw::ParamDef>& params, const std::vector<std::string>& variables);
  // Adds one entry; raises EkParam for an empty, too long or repeated name.
  TkpqParamItem& Add(std::string_view name, TTipoParam type = TTipoParam::Texto, bool variable = false);

  TkpqParamItem& Param(std::string_view name) const;  // raises EkParam when absent
  TkpqParamItem* ParamUnCheck(std::string_view name) const;
  bool ParamExists(std::string_view name) const { return ParamUnCheck(name) != nullptr; }
  int GetCount() const { return static_cast<int>(FItens.size()); }
  TkpqParamItem& GetParams(int i) const;

  std::string GetValues(std::string_view name) const { return Param(name).GetAsString(); }
  void SetValues(std::string_view name, std::string_view text) { Param(name).SetAsString(text); }

  // ---- panel
  Kfracontrole::TkFraControle* EdFindFieldControl(std::string_view name) const;
  void EdEnabledField(std::string_view name, bool enabled);
  void EdRequiredField(std::string_view name, bool required);
  void EdVisibleField(std::string_view name, bool visible);

  // ---- separators: the parameters whose separator switch is on, in order.
  int GetSeparadoresCount() const;
  TkpqParamItem& GetSeparadores(int i) const;
  // The value-list query of separator i: "select distinct T_T.<field> from
  // <table> T_T order by 1", then OnSQLSeparador may replace it. The field
  // and the table must be plain identifiers (EkParam otherwise): handlers
  // paste them into SQL.
  std::string GerarSQLSeparador(int i);
  krw::TEvento<TkpqPowerParam*, const std::string& /*AConsultFields*/, const std::string& /*ATabela*/,
               const std::string& /*AFiltro*/, int /*ARecNoSeparador*/, std::string& /*ASQLOriginal*/>
      OnSQLSeparador;

  // Takes every handler that owner installed off this set and its controls.
  void DesligarEventosDe(const void* owner);

 private:
  std::vector<std::unique_ptr<TkpqParamItem>> FItens;
  std::unordered_map<std::string, TkpqParamItem*, rtl::THashTexto, std::equal_to<>> FPorNome;  // upper-case name
};

// One query of the report definition. The host prepares it (its before-open
// handlers may rewrite the SQL), opens it and attaches the dataset, which the
// report object then owns.
class TkpqQuery {
 public:
  TkpqQuery(std::string name, std::string sql);
  ~TkpqQuery();
  TkpqQuery(const TkpqQuery&) = delete;
  TkpqQuery& operator=(const TkpqQuery&) = delete;

  const std::string& Nome() const { return FNome; }
  const std::string& GetSQL() const { return FSQL; }
  void SetSQL(std::string sql) { FSQL = std::move(sql); }
  // The dataset, null until the host attached one.
  Db::TkClientDataSet* GetDataQuery() const { return FDataSet.get(); }
  void SetDataQuery(std::unique_ptr<Db::TkClientDataSet> ds);
  std::unique_ptr<Db::TkClientDataSet> ReleaseDataQuery();

  // Fired by the host right before it opens the query (Sender = this).
  krw::TEvento<TkpqQuery*> BeforeOpen;
  void DispararBeforeOpen() { BeforeOpen(this); }

 private:
  std::string FNome;
  std::string FSQL;
  std::unique_ptr<Db::TkClientDataSet> FDataSet;
};

}  // namespace Kpqclass
