/*
 * Keeps a report's parameters and variables as typed items, found by folded name or by position,
 * along with its separators and queries. Carregar fills the set from a definition; after that,
 * each write to an item passes through Converter, so the stored value is either null or already
 * converted for the declared type, and the getters convert again to what the reader asks for.
 * Failed conversions surface as EkParam carrying the item. Panel state sits in the item's control,
 * which Separa consults to decide whether the item splits the report.
 */
#include "report/Kpqclass.h"

#include <cctype>

#include "db/DataSet.h"
#include "report/Kfracontrole.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Kpqclass {

namespace {

// Add and ParamUnCheck must fold names alike, or entries would be stored under keys that lookups
// miss.
std::string Chave(std::string_view name) { return rtl::AnsiUpperCase(name); }

const char* NomeTipo(TTipoParam t) {
  switch (t) {
    case TTipoParam::Texto: return "texto";
    case TTipoParam::Inteiro: return "inteiro";
    case TTipoParam::Decimal: return "decimal";
    case TTipoParam::Data: return "data";
    case TTipoParam::Logico: return "lógico";
  }
  return "?";
}

// Accepts a letter or underscore, then also digits and "$": "COD_1$" passes, while "1COD", "A.B"
// and the empty text fail.
bool EhIdentificador(std::string_view s) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    // std::isalpha and std::isdigit are undefined for negative values, which a plain char may hold
    // for accented letters.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const bool ok = std::isalpha(c) || c == '_' || (i > 0 && (std::isdigit(c) || c == '$'));
    if (!ok) return false;
  }
  return true;
}

}  // namespace

void GerarErroParametro(const std::string& message, TkpqParamItem* param) { throw EkParam(param, message); }

// A blank type means text. The error carries no item because Carregar calls this before the item
// is added.
TTipoParam TipoParamDeTexto(std::string_view type) {
  const std::string t = rtl::LowerCase(rtl::Trim(type));
  if (t.empty() || t == "string" || t == "text") return TTipoParam::Texto;
  if (t == "integer") return TTipoParam::Inteiro;
  if (t == "float") return TTipoParam::Decimal;
  if (t == "date") return TTipoParam::Data;
  if (t == "boolean") return TTipoParam::Logico;
  throw EkParam(nullptr, "Tipo de parâmetro desconhecido: \"" + std::string(type) + "\"");
}

// ---- TkpqParamItem

TkpqParamItem::TkpqParamItem(TkpqPowerParam* owner, std::string name, TTipoParam type, bool variable)
    : FOwner(owner), FNome(std::move(name)), FTipo(type), FVariavel(variable) {}

// Defined here because the header only forward-declares TkFraControle, and the unique_ptr needs
// the complete type to delete it.
TkpqParamItem::~TkpqParamItem() = default;

void TkpqParamItem::SetControle(std::unique_ptr<Kfracontrole::TkFraControle> control) {
  FControle = std::move(control);
}

// The getters are const but EkParam hands out a mutable item, hence the cast.
void TkpqParamItem::ErroTipo(const std::string& text, const char* asked) const {
  throw EkParam(const_cast<TkpqParamItem*>(this), "Valor inválido para o parâmetro " + FNome + " (" + asked +
                                                      "): \"" + text + "\"");
}

rtl::Variant TkpqParamItem::Converter(const rtl::Variant& v) const {
  if (v.IsClear()) return rtl::Variant::Null();
  // Blank text is null for the other types, but a text item keeps spaces: "  " stays "  " there,
  // and only "" becomes null.
  if (v.IsString() && rtl::Trim(v.AsString()).empty() && FTipo != TTipoParam::Texto) return rtl::Variant::Null();
  if (v.IsString() && v.AsString().empty()) return rtl::Variant::Null();
  try {
    switch (FTipo) {
      case TTipoParam::Texto:
        if (v.Type() == rtl::VarType::Date) return rtl::DateToStr(v.AsDate());
        return v.AsString();
      case TTipoParam::Inteiro:
        if (v.IsString()) return rtl::StrToInt64(rtl::Trim(v.AsString()));
        if (v.Type() == rtl::VarType::Boolean) return static_cast<int64_t>(v.AsBoolean() ? 1 : 0);
        return v.AsInt64();
      case TTipoParam::Decimal:
        if (v.IsString()) return rtl::StrToFloat(rtl::Trim(v.AsString()));
        return v.AsFloat();
      case TTipoParam::Data:
        if (v.IsString()) return rtl::Variant(rtl::StrToDate(rtl::Trim(v.AsString())));
        return rtl::Variant(v.AsDate());
      case TTipoParam::Logico:
        if (v.IsString()) return rtl::StrToBool(rtl::Trim(v.AsString()));
        return v.AsBoolean();
    }
  } catch (const EkParam&) {
    // EkParam derives from rtl::Exception, so it must be caught first; the handler below would
    // otherwise wrap it in a new message.
    throw;
  } catch (const rtl::Exception&) {
    ErroTipo(v.AsString(), NomeTipo(FTipo));
  }
  return rtl::Variant::Null();
}

std::string TkpqParamItem::GetAsString() const {
  if (FValor.IsClear()) return {};
  if (FValor.Type() == rtl::VarType::Date) return rtl::DateToStr(FValor.AsDate());
  return FValor.AsString();
}

int TkpqParamItem::GetAsInteger() const { return static_cast<int>(GetAsLargeInt()); }

int64_t TkpqParamItem::GetAsLargeInt() const {
  if (FValor.IsClear()) return 0;
  try {
    if (FValor.Type() == rtl::VarType::Boolean) return FValor.AsBoolean() ? 1 : 0;
    if (FValor.IsString()) return rtl::StrToInt64(rtl::Trim(FValor.AsString()));
    return FValor.AsInt64();
  } catch (const rtl::Exception&) {
    // ErroTipo never returns, so this path needs no return value. The same holds in the getters
    // below.
    ErroTipo(FValor.AsString(), "inteiro");
  }
}

double TkpqParamItem::GetAsFloat() const {
  if (FValor.IsClear()) return 0.0;
  try {
    if (FValor.IsString()) return rtl::StrToFloat(rtl::Trim(FValor.AsString()));
    return FValor.AsFloat();
  } catch (const rtl::Exception&) {
    ErroTipo(FValor.AsString(), "decimal");
  }
}

bool TkpqParamItem::GetAsBoolean() const {
  if (FValor.IsClear()) return false;
  try {
    if (FValor.IsString()) return rtl::StrToBool(rtl::Trim(FValor.AsString()));
    return FValor.AsBoolean();
  } catch (const rtl::Exception&) {
    ErroTipo(FValor.AsString(), "lógico");
  }
}

rtl::TDateTime TkpqParamItem::GetAsDate() const {
  if (FValor.IsClear()) return rtl::TDateTime(0.0);
  try {
    if (FValor.IsString()) return rtl::StrToDate(rtl::Trim(FValor.AsString()));
    return FValor.AsDate();
  } catch (const rtl::Exception&) {
    ErroTipo(FValor.AsString(), "data");
  }
}

// Converter runs before the assignment, so when it raises, the item keeps its previous value. This
// applies to all the setters here.
void TkpqParamItem::SetAsString(std::string_view v) { FValor = Converter(rtl::Variant(v)); }
void TkpqParamItem::SetAsInteger(int64_t v) { FValor = Converter(rtl::Variant(static_cast<long long>(v))); }
void TkpqParamItem::SetAsFloat(double v) { FValor = Converter(rtl::Variant(v)); }
void TkpqParamItem::SetAsBoolean(bool v) { FValor = Converter(rtl::Variant(v)); }
void TkpqParamItem::SetAsDate(rtl::TDateTime v) { FValor = Converter(rtl::Variant(v)); }
void TkpqParamItem::SetAsVariant(const rtl::Variant& v) { FValor = Converter(v); }
void TkpqParamItem::Clear() { FValor = rtl::Variant::Null(); }

// With a panel value of "20", SetValue("5") records "5" as the initial value and still reads 20.
// Nothing clears the panel flag once set, and in that case the text is not checked against the
// type.
void TkpqParamItem::SetValue(std::string_view text) {
  FValorInicial = std::string(text);
  if (!FTemValorPainel) SetAsString(text);
}

void TkpqParamItem::SetValorPainel(std::string_view text) {
  SetAsString(text);  // checks the type before the flag changes
  FTemValorPainel = true;
}

// ---- TkpqPowerParam

TkpqPowerParam::TkpqPowerParam() = default;
TkpqPowerParam::~TkpqPowerParam() = default;

TkpqParamItem& TkpqPowerParam::Add(std::string_view name, TTipoParam type, bool variable) {
  if (rtl::Trim(name).empty()) throw EkParam(nullptr, "Nome de parâmetro vazio");
  if (rtl::Length(name) > kTamanhoMaximoNome)
    throw EkParam(nullptr, "Nome de parâmetro com mais de 128 caracteres: " + std::string(name));
  std::string key = Chave(name);
  if (FPorNome.count(key)) throw EkParam(nullptr, "Parâmetro repetido: " + std::string(name));
  // Items are allocated one by one, so the raw pointers in FPorNome and the references handed out
  // survive growth of the vector. All checks come before this line, so a refused name leaves the
  // set unchanged.
  FItens.push_back(std::make_unique<TkpqParamItem>(this, std::string(name), type, variable));
  TkpqParamItem* item = FItens.back().get();
  FPorNome.emplace(std::move(key), item);
  return *item;
}

// Adds to whatever the set already holds: a variable named like a parameter, or a second load of
// the same names, raises EkParam. Entries added before an exception stay in the set.
void TkpqPowerParam::Carregar(const std::vector<krw::ParamDef>& params, const std::vector<std::string>& variables) {
  for (const auto& p : params) {
    TkpqParamItem& item = Add(p.Name, TipoParamDeTexto(p.Type), false);
    item.Caption = p.Caption;
    item.FlagPainel1 = p.Visible;
    item.FlagPainel2 = p.Visible;
    auto control = Kfracontrole::CriarControle(p.Control, &item);
    control->Visible = p.Visible;
    // Choices matter only to combo boxes and check lists; for other kinds they are ignored.
    if (auto* combo = dynamic_cast<Kfracontrole::TkFraCtrlNDComboBox*>(control.get())) {
      for (const auto& [valor, caption] : p.Choices) combo->AddValorNomes(valor, caption);
    } else if (auto* lista = dynamic_cast<Kfracontrole::TkFraCtrlNDCheckListBox*>(control.get())) {
      for (const auto& [valor, caption] : p.Choices) lista->AddItem(valor, caption);
    }
    item.SetControle(std::move(control));
    try {
      // SetValue rather than SetValorPainel, so that a default does not pass for the user's choice
      // and reports can still change it.
      item.SetValue(p.Default);
    } catch (const EkParam&) {
      throw EkParam(&item, "Valor padrão inválido para o parâmetro " + p.Name + ": \"" + p.Default + "\"");
    }
  }
  for (const auto& v : variables) Add(v, TTipoParam::Texto, true);
}

TkpqParamItem* TkpqPowerParam::ParamUnCheck(std::string_view name) const {
  char buf[64];
  std::string_view chave;
  // When the stack buffer serves, the lookup uses a view and builds no std::string, which the
  // map's transparent comparison allows. Otherwise Chave folds the name; both ways must give the
  // same key for the same name.
  auto it = rtl::AsciiUpperCaseInto(name, buf, chave) ? FPorNome.find(chave) : FPorNome.find(Chave(name));
  return it == FPorNome.end() ? nullptr : it->second;
}

TkpqParamItem& TkpqPowerParam::Param(std::string_view name) const {
  if (TkpqParamItem* item = ParamUnCheck(name)) return *item;
  throw EkParam(nullptr, "Parâmetro não encontrado: " + std::string(name));
}

TkpqParamItem& TkpqPowerParam::GetParams(int i) const {
  if (i < 0 || i >= GetCount())
    throw EkParam(nullptr, "Índice de parâmetro fora dos limites: " + std::to_string(i));
  return *FItens[static_cast<size_t>(i)];
}

// An unknown name raises EkParam, but a variable yields null because it has no control. The Ed
// methods below skip that null.
Kfracontrole::TkFraControle* TkpqPowerParam::EdFindFieldControl(std::string_view name) const {
  return Param(name).ControleParam();
}

void TkpqPowerParam::EdEnabledField(std::string_view name, bool enabled) {
  if (auto* c = EdFindFieldControl(name)) c->Enabled = enabled;
}
void TkpqPowerParam::EdRequiredField(std::string_view name, bool required) {
  if (auto* c = EdFindFieldControl(name)) c->Required = required;
}
void TkpqPowerParam::EdVisibleField(std::string_view name, bool visible) {
  TkpqParamItem& item = Param(name);
  if (auto* c = item.ControleParam()) c->Visible = visible;
}

// Kind 2 needs a control with its box ticked, so an item without a control separates only with
// kind 1.
bool TkpqParamItem::Separa() const {
  if (SeparadorComporta == 1) return true;
  return SeparadorComporta == 2 && FControle && FControle->CheckSeparador.Checked;
}

int TkpqPowerParam::GetSeparadoresCount() const {
  int n = 0;
  for (const auto& i : FItens) n += i->Separa() ? 1 : 0;
  return n;
}

// Positions are counted afresh on each call. With kinds 1, 0 and a ticked 2, index 1 is the third
// item; once its box is unticked, index 1 raises. Fetch the count again after any such change.
TkpqParamItem& TkpqPowerParam::GetSeparadores(int i) const {
  int n = 0;
  for (const auto& item : FItens) {
    if (!item->Separa()) continue;
    if (n++ == i) return *item;
  }
  throw EkParam(nullptr, "Índice de separador fora dos limites: " + std::to_string(i));
}

std::string TkpqPowerParam::GerarSQLSeparador(int i) {
  TkpqParamItem& item = GetSeparadores(i);
  // Must precede the concatenation, since both names go into the SQL unquoted. FiltroParam is not
  // part of the default query; handlers receive it as an argument.
  if (!EhIdentificador(item.CampoConsulta) || !EhIdentificador(item.TabelaConsulta))
    throw EkParam(&item, "Campo ou tabela inválidos no separador " + item.NomeParam());
  std::string sql = "select distinct T_T." + item.CampoConsulta + " from " + item.TabelaConsulta + " T_T order by 1";
  // sql goes by reference with the default already in it, so a handler may edit or replace it. For
  // CODIGO and EMPRESA it starts as "select distinct T_T.CODIGO from EMPRESA T_T order by 1".
  OnSQLSeparador(this, item.CampoConsulta, item.TabelaConsulta, item.FiltroParam, i, sql);
  return sql;
}

// The call on each control is virtual, so a link edit also drops its filter handlers.
void TkpqPowerParam::DesligarEventosDe(const void* owner) {
  OnSQLSeparador.Remover(owner);
  for (const auto& i : FItens)
    if (auto* c = i->ControleParam()) c->DesligarEventosDe(owner);
}

// ---- TkpqQuery

TkpqQuery::TkpqQuery(std::string name, std::string sql) : FNome(std::move(name)), FSQL(std::move(sql)) {}
TkpqQuery::~TkpqQuery() = default;

// Destroys any dataset attached before, so pointers from GetDataQuery do not outlive this call.
void TkpqQuery::SetDataQuery(std::unique_ptr<Db::TkClientDataSet> ds) { FDataSet = std::move(ds); }
// Ownership passes to the caller and GetDataQuery answers null afterwards.
std::unique_ptr<Db::TkClientDataSet> TkpqQuery::ReleaseDataQuery() { return std::move(FDataSet); }

}  // namespace Kpqclass
