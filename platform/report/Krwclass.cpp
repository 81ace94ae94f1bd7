/*
 * Builds a report from its definition and prints it into a page model, placing sections line by
 * line and resolving their texts from parameters, published methods and query rows as they print.
 * A band goes through RepPrintSection, ImprimirGrupos, Imprimir, AbrirPaginaPara, Gravar and
 * GravarEm, while FLinhaAtual, FPaginaAberta and FFimPaginaPendente carry the page state from one
 * call to the next. A report attached to a host fires its own events but writes on the host's
 * pages. Closed pages go to the sink when there is one, so FinalizarDocumento must follow the last
 * band for the final page to leave.
 */
#include "report/Krwclass.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "db/DataSet.h"
#include "report/Kutilform.h"
#include "report/ObjetosVivos.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace Krwclass {

namespace {

using TReportsVivos = krw::TObjetosVivos<TkrwReport>;

// Object names, method names and property names are stored and searched in this form, which makes
// them case-insensitive. An insert or a lookup that bypasses it would miss.
std::string Chave(std::string_view s) { return rtl::AnsiUpperCase(s); }

// Being noreturn lets functions such as CriarObjeto and ComoLogico end in this call without a
// return value.
[[noreturn]] void Erro(const std::string& msg) { throw rtl::Exception(msg); }

// A number is true when it is not zero and a text must be one TryStrToBool accepts. Any other
// value raises, naming the property, rather than counting as false.
bool ComoLogico(const rtl::Variant& v, std::string_view property) {
  if (v.Type() == rtl::VarType::Boolean) return v.AsBoolean();
  if (v.IsNumeric()) return v.AsInt64() != 0;
  bool b = false;
  if (v.IsString() && rtl::TryStrToBool(rtl::Trim(v.AsString()), b)) return b;
  Erro("Valor inválido para a propriedade " + std::string(property) + ": \"" + v.AsString() + "\"");
}

// The kind is matched without regard to case and an empty one means a label. An unknown kind
// raises, which stops the construction of the whole report.
std::unique_ptr<TkpqObjeto> CriarObjeto(const krw::ObjectDef& def, int section) {
  const std::string k = rtl::LowerCase(def.Kind);
  if (k.empty() || k == "label") return std::make_unique<TkpqLabel>(def, section);
  if (k == "memo") return std::make_unique<TkpqMemo>(def, section);
  if (k == "richtext") return std::make_unique<TkpqRichText>(def, section);
  if (k == "field") return std::make_unique<TkpqField>(def, section);
  if (k == "image") return std::make_unique<TkpqImage>(def, section);
  if (k == "line") return std::make_unique<TkpqLine>(def, section);
  Erro("Tipo de objeto desconhecido: \"" + def.Kind + "\" (" + def.Name + ")");
}

// A null field answers false even in a decimal column, so ResolverTexto prints the field's own
// text for it and not a masked number.
bool EhDecimal(const Db::TField& f) {
  if (f.IsNull()) return false;
  switch (f.DataType()) {
    case rtl::ftFloat:
    case rtl::ftCurrency:
    case rtl::ftBCD:
    case rtl::ftFMTBcd:
      return true;
    default:
      return false;
  }
}

// What the layout check calls a value shown in a text.
krw::TOrigemTrecho OrigemDoValor(const rtl::Variant& v) {
  switch (v.Type()) {
    case rtl::VarType::Integer:
      return krw::TOrigemTrecho::Inteiro;
    case rtl::VarType::Double:
      return krw::TOrigemTrecho::Decimal;
    case rtl::VarType::Date:
      return krw::TOrigemTrecho::Data;
    default:
      return krw::TOrigemTrecho::Texto;
  }
}

// Only decimal columns look at comFormato, because they are the only ones ResolverTexto puts
// through the mask.
krw::TOrigemTrecho OrigemDoCampo(const Db::TField& f, bool comFormato) {
  switch (f.DataType()) {
    case rtl::ftSmallint:
    case rtl::ftInteger:
    case rtl::ftLargeint:
      return krw::TOrigemTrecho::Inteiro;
    case rtl::ftFloat:
    case rtl::ftCurrency:
    case rtl::ftBCD:
    case rtl::ftFMTBcd:
      return comFormato ? krw::TOrigemTrecho::Formatado : krw::TOrigemTrecho::Decimal;
    case rtl::ftDate:
    case rtl::ftDateTime:
    case rtl::ftTimeStamp:
    case rtl::ftTime:
      return krw::TOrigemTrecho::Data;
    default:
      return krw::TOrigemTrecho::Texto;
  }
}

// Decides whether bracketed text can be a marker at all: "[see note]" has a space and stays as
// caption text. Bytes from 0x80 up are accepted so that accented letters can appear in names. The
// cast to unsigned char is needed because isalnum is undefined for negative values.
bool EhNomeDeMarcador(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || c == '_' || c == '.' || u >= 0x80)) return false;
  }
  return true;
}

// A caption may hold the expression "@IsData~value~" around a resolved value:
// it prints the value, as a date alone when the value is a date and time, and
// never the markup. A "~" left open prints the rest as it stands.
constexpr std::string_view kExpressaoData = "@IsData~";
// In "@IsData~abc~!" the value starts at 8 and the closing "~" is at 11, so 12 characters are
// replaced by "abc" and the result is "abc!".
std::string AvaliarExpressoesData(std::string texto) {
  size_t i = 0;
  while ((i = texto.find(kExpressaoData, i)) != std::string::npos) {
    const size_t inicio = i + kExpressaoData.size();
    const size_t fim = texto.find('~', inicio);
    if (fim == std::string::npos) break;
    std::string valor = texto.substr(inicio, fim - inicio);
    rtl::TDateTime d = 0;
    // Only a value with a space is tried as a date and time. One that does not parse is kept as it
    // was.
    if (valor.find(' ') != std::string::npos && rtl::TryStrToDateTime(valor, d))
      valor = rtl::FormatDateTime("dd/mm/yyyy", d);
    texto.replace(i, fim + 1 - i, valor);
    // Goes on after the inserted value, so that a value which itself holds the expression is not
    // evaluated again.
    i += valor.size();
  }
  return texto;
}

}  // namespace

// ---- layout objects

TkpqObjeto::TkpqObjeto(const krw::ObjectDef& def, int section) : FDef(def), FSection(section), FCaption(def.Text) {
  Visible = def.Visible;
  Bold = def.Bold;
  Italic = def.Italic;
  Alignment = def.Alignment.empty() ? "left" : def.Alignment;
}

void TkpqObjeto::SetProperty(std::string_view property, const rtl::Variant& value) {
  const std::string p = Chave(property);
  // The text replaces the whole style: "[fsBold, fsItalic]" turns bold and italic on and underline
  // off, and "[]" turns all three off. The flags are collected in locals first, so an invalid name
  // raises before the object has changed. fsStrikeOut is accepted but sets nothing.
  if (p == "FONT.STYLE") {
    std::string text = rtl::Trim(value.AsString());
    if (!text.empty() && text.front() == '[') text.erase(0, 1);
    if (!text.empty() && text.back() == ']') text.pop_back();
    bool bold = false, italic = false, underline = false;
    for (const std::string& raw : rtl::SplitString(text, ",")) {
      const std::string t = Chave(rtl::Trim(raw));
      if (t.empty()) continue;
      if (t == "FSBOLD") bold = true;
      else if (t == "FSITALIC") italic = true;
      else if (t == "FSUNDERLINE") underline = true;
      else if (t != "FSSTRIKEOUT") Erro("Valor inválido para a propriedade Font.Style: \"" + value.AsString() + "\"");
    }
    Bold = bold;
    Italic = italic;
    Underline = underline;
  } else if (p == "ENABLED") {
    Enabled = ComoLogico(value, property);
  } else if (p == "VISIBLE") {
    Visible = ComoLogico(value, property);
  } else if (p == "ALIGNMENT") {
    const std::string a = Chave(rtl::Trim(value.AsString()));
    // The text-control names, the layout engine's own (kpqa...) and plain.
    if (a == "TALEFTJUSTIFY" || a == "KPQALEFT" || a == "LEFT") Alignment = "left";
    else if (a == "TARIGHTJUSTIFY" || a == "KPQARIGHT" || a == "RIGHT") Alignment = "right";
    else if (a == "TACENTER" || a == "KPQACENTER" || a == "CENTER") Alignment = "center";
    else Erro("Valor inválido para a propriedade Alignment: \"" + value.AsString() + "\"");
  } else if (p == "CAPTION") {
    FCaption = value.AsString();
  } else if (p == "FONT.SIZE") {
    FontSize = value.AsInteger();
  } else if (p == "COLOR") {
    Color = value.AsString();
  } else {
    // Properties not handled above raise no error: they are kept under their uppercase name for
    // GetProperty to give back.
    FOutras[p] = value;
  }
}

rtl::Variant TkpqObjeto::GetProperty(std::string_view property) const {
  const std::string p = Chave(property);
  if (p == "FONT.STYLE") {
    // Builds the form SetProperty reads, so a style can be read from one object and set on
    // another: bold and italic give "[fsBold,fsItalic]".
    std::vector<std::string> s;
    if (Bold) s.push_back("fsBold");
    if (Italic) s.push_back("fsItalic");
    if (Underline) s.push_back("fsUnderline");
    std::string r = "[";
    for (size_t i = 0; i < s.size(); ++i) r += (i ? "," : "") + s[i];
    return r + "]";
  }
  if (p == "ENABLED") return Enabled;
  if (p == "VISIBLE") return Visible;
  if (p == "ALIGNMENT") return Alignment;
  if (p == "CAPTION") return FCaption;
  if (p == "FONT.SIZE") return FontSize;
  if (p == "COLOR") return Color;
  if (p == "NAME") return Name();
  auto it = FOutras.find(p);
  return it == FOutras.end() ? rtl::Variant::Null() : it->second;
}

// ---- sections and messages

TkrwSection::TkrwSection(const krw::SectionDef& def)
    : Height(def.Height),
      FNumber(def.Number),
      FRole(def.Role),
      FChave(rtl::SameText(def.Role, "group") ? def.Key : std::string()),
      FCabecalho(rtl::SameText(def.Role, "header")),
      FRodape(rtl::SameText(def.Role, "footer")) {}

void TkListaMensagem::Add(std::string_view text, int kind) {
  FItens.push_back(krw::Message{FTitulo, kind, std::string(text)});
}

// ---- the report

TkrwReport::TkrwReport(const krw::ReportDefinition& def) : Schema(*this, def.Scripts), FDef(def) {
  FParams.Carregar(def.Params, def.Variables);
  for (const auto& q : def.Queries) FQueries.push_back(std::make_unique<Kpqclass::TkpqQuery>(q.Name, q.Sql));
  for (const auto& sd : def.Sections) {
    // The number is the key every print looks a section up by, so a second section with it would
    // hide the first.
    if (FSecaoPorNumero.count(sd.Number)) Erro("Seção repetida na definição: " + std::to_string(sd.Number));
    auto sec = std::make_unique<TkrwSection>(sd);
    for (const auto& od : sd.Objects) {
      auto obj = CriarObjeto(od, sd.Number);
      // An object without a name is printed like the others but cannot be reached through
      // FindObject. Names must be unique over the whole report, not just within their section.
      if (!od.Name.empty()) {
        if (!FObjetoPorNome.emplace(Chave(od.Name), obj.get()).second)
          Erro("Objeto repetido na definição: " + od.Name);
      }
      // The section keeps a plain pointer and the report's own list takes ownership, so the
      // pointer has to be taken before the move.
      sec->FObjetos.push_back(obj.get());
      FObjetos.push_back(std::move(obj));
    }
    // The indexes below also hold plain pointers into FSecoes, filled in definition order. That
    // order is the order in which headers, footers and groups print.
    FSecaoPorNumero[sd.Number] = sec.get();
    if (sec->EhCabecalho()) FCabecalhos.push_back(sec.get());
    if (sec->EhRodape()) FRodapes.push_back(sec.get());
    if (sec->EhGrupo()) FGrupos.push_back(sec.get());
    FSecoes.push_back(std::move(sec));
  }
  FDoc.Title = def.Title;
  FDoc.PageLines = def.PageLines;
  FDoc.PageColumns = def.PageColumns;
  FVerificarLayout = krw::VerificacaoLayoutLigada();
  // Registered last: when a constructor throws, the destructor does not run, so an earlier
  // registration would leave a dead address in the registry.
  TReportsVivos::Registro().Registrar(this);
}

TkrwReport::~TkrwReport() {
  TReportsVivos::Registro().Retirar(this);
}

// The handle is a report's address, looked up among the living reports instead of being cast back,
// so the handle of a freed report is not dereferenced.
TkrwReport* TkrwReport::FromHandle(intptr_t handle) {
  return TReportsVivos::Registro().Buscar(handle);
}

// Here the handle is the address of a report's parameter set, so the living reports are searched
// for the one that contains it.
TkrwReport* TkrwReport::FromParamsHandle(intptr_t handle) {
  return TReportsVivos::Registro().Primeiro(
      [handle](const TkrwReport& r) { return reinterpret_cast<intptr_t>(&r.FParams) == handle; });
}

// A variable's name is refused just like an unknown one: only true parameters take a value from
// the panel.
void TkrwReport::DefinirParametro(std::string_view name, std::string_view text) {
  Kpqclass::TkpqParamItem* item = FParams.ParamUnCheck(name);
  if (!item || item->EhVariavel()) throw Kpqclass::EkParam(nullptr, "Parâmetro desconhecido: " + std::string(name));
  item->SetValorPainel(text);
}

Kpqclass::TkpqQuery& TkrwReport::GetQueries(int i) const {
  if (i < 0 || i >= GetQueryCount())
    Erro("Consulta " + std::to_string(i) + " não existe no relatório " + FDef.Name);
  return *FQueries[static_cast<size_t>(i)];
}

// The first query of the definition is the main one. Unqualified markers in captions read their
// columns from it.
Db::TkClientDataSet* TkrwReport::DataSetPrincipal() const {
  return FQueries.empty() ? nullptr : FQueries.front()->GetDataQuery();
}

void TkrwReport::AnexarDataSet(int query, std::unique_ptr<Db::TkClientDataSet> ds) {
  // The definition's column labels go on the dataset's fields; a label of a
  // column the query lacks is a definition error.
  if (ds && query >= 0 && query < static_cast<int>(FDef.Queries.size())) {
    // The labels go on before ownership is handed over below, since `ds` is empty after the move.
    // A query index out of range skips this block and is refused by GetQueries.
    for (const auto& [coluna, rotulo] : FDef.Queries[static_cast<size_t>(query)].Labels) {
      Db::TField* f = ds->FindField(coluna);
      if (f == nullptr) Erro("Rótulo de uma coluna que a consulta não tem: " + coluna);
      f->SetDisplayLabel(rotulo);
    }
  }
  GetQueries(query).SetDataQuery(std::move(ds));
}

TkrwSection* TkrwReport::GetSections(int number) const {
  auto it = FSecaoPorNumero.find(number);
  return it == FSecaoPorNumero.end() ? nullptr : it->second;
}

TkpqObjeto& TkrwReport::GetObjects(int i) const {
  if (i < 0 || i >= GetObjectCount()) Erro("Objeto " + std::to_string(i) + " fora dos limites");
  return *FObjetos[static_cast<size_t>(i)];
}

// The key is first uppercased into a stack buffer, which spares an allocation on each lookup. When
// AsciiUpperCaseInto answers false, Chave builds the key instead.
TkpqObjeto* TkrwReport::FindObject(std::string_view name) const {
  char buf[96];
  std::string_view chave;
  auto it = rtl::AsciiUpperCaseInto(name, buf, chave) ? FObjetoPorNome.find(chave) : FObjetoPorNome.find(Chave(name));
  return it == FObjetoPorNome.end() ? nullptr : it->second;
}

// Null stands both for a name that does not exist and for an object of another kind.
TkpqLabel* TkrwReport::LabelByName(std::string_view name) const { return dynamic_cast<TkpqLabel*>(FindObject(name)); }
TkpqImage* TkrwReport::ImageByName(std::string_view name) const { return dynamic_cast<TkpqImage*>(FindObject(name)); }

void TkrwReport::RepObjCaption(std::string_view obj, std::string text) {
  TkpqObjeto* o = FindObject(obj);
  if (!o) Erro("Objeto não encontrado: " + std::string(obj));
  o->SetCaption(std::move(text));
}

void TkrwReport::RepObjProperty(std::string_view obj, std::string_view property, const rtl::Variant& value) {
  TkpqObjeto* o = FindObject(obj);
  if (!o) Erro("Objeto não encontrado: " + std::string(obj));
  o->SetProperty(property, value);
}

rtl::Variant TkrwReport::RepObjProperty(std::string_view obj, std::string_view property) const {
  // This pair is answered before any object is searched and gives the number FromHandle accepts.
  if (rtl::SameText(obj, "Report") && rtl::SameText(property, "Self")) return static_cast<long long>(Handle());
  TkpqObjeto* o = FindObject(obj);
  if (!o) Erro("Objeto não encontrado: " + std::string(obj));
  return o->GetProperty(property);
}

// Replaces each marker with its current value. "[@x]" calls a published method. "[x]" tries a
// parameter or variable, then a column of the main dataset, then PageNo, so a parameter hides a
// column of the same name. "[q.x]" reads query q or, failing that, the RepVar slot q. An
// unresolved marker is printed with its brackets. With x = "12" as text, "Total: [x]" gives
// "Total: 12", with the pieces 0 to 7 as caption and 7 to 9 as value.
std::string TkrwReport::ResolverTexto(std::string_view templ, std::string_view formato, bool emRTF,
                                      std::vector<krw::TTrecho>* trechos) const {
  using krw::TOrigemTrecho;
  // The list may already hold pieces from the caller. This mark lets the expression case at the
  // end drop only the ones added here.
  const size_t trechosAntes = trechos ? trechos->size() : 0;
  // Most captions hold no marker: they are the text as it stands, built in
  // one allocation rather than appended piece by piece.
  if (templ.find('[') == std::string_view::npos) {
    if (templ.find(kExpressaoData) != std::string_view::npos) {
      // The expression's value is data, printed as it is.
      std::string valor = AvaliarExpressoesData(std::string(templ));
      if (trechos) trechos->push_back({0, valor.size(), TOrigemTrecho::Texto});
      return valor;
    }
    if (trechos) trechos->push_back({0, templ.size(), TOrigemTrecho::Legenda});
    return std::string(templ);
  }
  std::string out;
  auto trecho = [&](size_t inicio, TOrigemTrecho origem) {
    if (trechos && out.size() > inicio) trechos->push_back({inicio, out.size(), origem});
  };
  size_t i = 0;
  while (i < templ.size()) {
    const size_t open = templ.find('[', i);
    if (open == std::string_view::npos) break;
    const size_t close = templ.find(']', open + 1);
    // A bracket that is never closed ends the scan, and the text from there on is copied as it
    // stands after the loop.
    if (close == std::string_view::npos) break;
    const size_t antes = out.size();
    out.append(templ.substr(i, open - i));
    trecho(antes, TOrigemTrecho::Legenda);
    const std::string_view name = templ.substr(open + 1, close - open - 1);
    std::string valor;
    bool achou = false;
    TOrigemTrecho origem = TOrigemTrecho::Texto;
    if (name.size() > 1 && name[0] == '@' && EhNomeDeMarcador(name.substr(1))) {
      auto it = FMetodos.find(Chave(name.substr(1)));
      if (it != FMetodos.end()) {
        const rtl::Variant v = it->second.Metodo();
        valor = v.AsString();
        origem = OrigemDoValor(v);
        achou = true;
      }
    } else if (EhNomeDeMarcador(name)) {
      if (auto* item = FParams.ParamUnCheck(name)) {
        valor = item->GetAsString();
        origem = OrigemDoValor(item->GetValue());
        // A heading parameter's text is the report's caption (looked up only
        // for the layout check, which alone asks for the pieces).
        if (trechos && origem == TOrigemTrecho::Texto)
          for (const auto& p : FDef.Params)
            if (p.Heading && rtl::SameText(p.Name, name)) origem = TOrigemTrecho::Legenda;
        achou = true;
      } else {
        Db::TkClientDataSet* ds = DataSetPrincipal();
        std::string_view coluna = name;
        const size_t dot = name.find('.');
        if (dot != std::string_view::npos) {
          ds = nullptr;
          bool consulta = false;
          for (const auto& q : FQueries)
            if (rtl::SameText(q->Nome(), name.substr(0, dot))) {
              ds = q->GetDataQuery();
              consulta = true;
            }
          // The slot is tried only when no query has the name. A query found without a dataset
          // does not fall back to it.
          if (!consulta) ds = Schema.RepVar.Slot(name.substr(0, dot));
          coluna = name.substr(dot + 1);
        }
        if (ds && ds->Active()) {
          if (Db::TField* f = ds->FindField(coluna)) {
            // Set as soon as the column exists, even when there are no rows: an empty dataset then
            // prints nothing in place of the marker, not the marker itself.
            achou = true;
            // The mask shows a decimal column; an integer one (days, codes,
            // counts) keeps its own text.
            if (!ds->IsEmpty()) valor = !formato.empty() && EhDecimal(*f) ? rtl::FormatFloat(std::string(formato), f->AsFloat())
                                                                       : f->AsString();
            origem = OrigemDoCampo(*f, !formato.empty());
          }
        }
        if (!achou && rtl::SameText(name, "PageNo")) {
          valor = std::to_string(GetPageNo());
          origem = TOrigemTrecho::Inteiro;
          achou = true;
        }
      }
    }
    // Only the inserted value is escaped, so a brace in the data prints as a brace while the
    // caption's own rich text markup keeps working.
    if (achou && emRTF) {
      std::string escapado;
      for (char c : valor) {
        if (c == '\\' || c == '{' || c == '}') escapado += '\\';
        escapado += c;
      }
      valor = std::move(escapado);
    }
    const size_t inicio = out.size();
    out += achou ? valor : std::string(templ.substr(open, close - open + 1));
    trecho(inicio, achou ? origem : TOrigemTrecho::Legenda);
    i = close + 1;
  }
  const size_t inicio = out.size();
  out.append(templ.substr(std::min(i, templ.size())));
  trecho(inicio, TOrigemTrecho::Legenda);
  // Tested after the markers are resolved, so a caption such as "@IsData~[x]~" evaluates the value
  // of x.
  if (out.find(kExpressaoData) != std::string::npos) {
    // The expression's value is data: its pieces are no longer where they
    // were, so the whole text counts as one.
    out = AvaliarExpressoesData(std::move(out));
    if (trechos) {
      trechos->resize(trechosAntes);
      trechos->push_back({0, out.size(), TOrigemTrecho::Texto});
    }
  }
  return out;
}

// ---- page model

int TkrwReport::AlturaEfetiva(const TkrwSection& s) const { return s.Visible ? std::max(1, s.Height) : 0; }

// The lines above the footers. With 60 lines per page and visible footers of heights 2 and 0, it
// is 60 - 3 = 57, as a visible section takes at least one line. It is worked out at each call
// because a hidden footer gives its lines back.
int TkrwReport::CapacidadeUtil() const {
  int rodape = 0;
  for (const TkrwSection* s : FRodapes) rodape += AlturaEfetiva(*s);
  return FDoc.PageLines - rodape;
}

int TkrwReport::AlturaCabecalhos() const {
  int h = 0;
  for (const TkrwSection* s : FCabecalhos) h += AlturaEfetiva(*s);
  return h;
}

int TkrwReport::LinhasLivresParaNovaPagina() const { return CapacidadeUtil() - AlturaCabecalhos(); }

int TkrwReport::LinhasRestantes() const {
  if (FHospedeiro) return FHospedeiro->LinhasRestantes();
  if (!FPaginaAberta || FFimPaginaPendente) return LinhasLivresParaNovaPagina();
  return CapacidadeUtil() - FLinhaAtual;
}

// Only marks the page end. The page turns when the next band arrives, so an end asked for after
// the last band leaves no empty page behind.
void TkrwReport::SetCSLIsPageEnd(bool end) {
  if (FHospedeiro) return FHospedeiro->SetCSLIsPageEnd(end);
  // A page end with nothing on the page but what opened it (its headers)
  // changes nothing: it would only leave a page without a band.
  if (end && FPaginaAberta && FLinhaAtual > FLinhaAposCabecalhos) FFimPaginaPendente = true;
  if (!end) FFimPaginaPendente = false;
}

// AbrirPagina adds one before it uses the number: after SetPageNo(4) the next page is 5. A page
// already open keeps the number it was given.
void TkrwReport::SetPageNo(int n) { FPageNo = n; }

void TkrwReport::NovaPagina() {
  if (FPaginaAberta) FecharPagina();
  AbrirPagina();
}

void TkrwReport::AbrirPagina() {
  ++FPageNo;
  // FPageNo can be set from outside, so RepPrintLabel tells one page from another by this count
  // instead.
  ++FPaginasAbertas;
  krw::Page page;
  page.Number = FPageNo;
  // A page holds about a section per line: room for them up front spares
  // the list its regrowth, page after page.
  page.Sections.reserve(static_cast<size_t>(std::max(FDoc.PageLines, 0)));
  FDoc.Pages.push_back(std::move(page));
  FPaginaAberta = true;
  FFimPaginaPendente = false;
  FLinhaAtual = 0;
  // While this is on, a band printed by a header's event handler is written on the page being
  // opened and does not run the page test, which could open yet another page. It is cleared on
  // failure too, or later bands would go on skipping that test.
  FAbrindoPagina = true;
  try {
    for (TkrwSection* s : FCabecalhos)
      if (s->Visible) Imprimir(*s, true);
  } catch (...) {
    FAbrindoPagina = false;
    throw;
  }
  FAbrindoPagina = false;
  // The line where bands start. The page-break tests compare against it to know whether the page
  // holds anything besides its headers.
  FLinhaAposCabecalhos = FLinhaAtual;
}

void TkrwReport::FecharPagina() {
  FFechandoPagina = true;
  try {
    FLinhaAtual = std::max(FLinhaAtual, CapacidadeUtil());
    for (TkrwSection* s : FRodapes)
      if (s->Visible) Imprimir(*s, true);
  } catch (...) {
    FFechandoPagina = false;
    // A page whose footer failed counts as closed, so the next band opens a new one instead of
    // writing below it.
    FPaginaAberta = false;
    throw;
  }
  FFechandoPagina = false;
  FPaginaAberta = false;
  FFimPaginaPendente = false;
  // Comes after the flags are cleared, because EntregarPaginas hands over every page held and none
  // may still be open.
  EntregarPaginas();
}

void TkrwReport::SetDestinoPaginas(krw::PageSink* sink) {
  FDestino = sink;
  // With a page open, delivery waits until FecharPagina. Otherwise the pages closed before the
  // sink was set go out now.
  if (!FPaginaAberta) EntregarPaginas();
}

// Every page held is closed here (the caller checked): they go out in order.
// The document lets go of them before the sink sees any, so a sink that
// throws leaves no page to be handed over twice.
void TkrwReport::EntregarPaginas() {
  if (FDestino == nullptr || FDoc.Pages.empty()) return;
  std::vector<krw::Page> prontas;
  prontas.swap(FDoc.Pages);
  // The pages leave for good, so the first one's headers are copied in case ImprimirSemRegistros
  // has to rebuild that page later.
  if (FPaginasEntregues == 0) FCabecalhosPrimeiraPagina = SecoesDeCabecalho(prontas.front());
  FPaginasEntregues += prontas.size();
  for (auto& p : prontas) FDestino->Take(FDoc, std::move(p));
}

bool TkrwReport::RepPrintSection(int number) {
  TkrwSection* s = GetSections(number);
  if (!s) Erro("Seção " + std::to_string(number) + " não existe no relatório " + FDef.Name);
  auto it = FRoteiroNaoImprimir.find(number);
  // Each suppressed print uses up one of the times set by RoteiroNaoImprimir. This stands before
  // groups and events, so a suppressed band brings no heading and calls no handler.
  if (it != FRoteiroNaoImprimir.end() && it->second > 0) {
    --it->second;
    return false;
  }
  if (!s->Visible) return false;
  // Headers, footers and groups printed by number do not bring group headings with them; ordinary
  // bands do.
  if (!s->EhGrupo() && !s->EhCabecalho() && !s->EhRodape()) ImprimirGrupos();
  return Imprimir(*s, false);
}

// Group sections head the bands a report prints: before a band, each group
// section (in definition order) whose key, resolved now, differs from the key
// it last printed with prints first, so a key that changes with the rows
// gives one heading per value and a constant key a single heading. A group's
// ForceNewPage starts it on a new page when the page already holds a band,
// which is how a report switches between a page per group and continuous
// lines. A hidden group prints nothing and keeps its last key.
void TkrwReport::ImprimirGrupos() {
  for (TkrwSection* g : FGrupos) {
    if (!g->Visible) continue;
    std::string chave = ResolverTexto(g->FChave);
    if (g->FUltimaChave == chave) continue;
    // Stored before the print: a handler of the group section that prints a band comes back here,
    // and would print the same heading again if the key were still the old one.
    g->FUltimaChave = std::move(chave);
    Imprimir(*g, false);
  }
}

bool TkrwReport::Imprimir(TkrwSection& s, bool cabecalho) {
  // Printing into a host: the host's pages carry the host's headers and footers.
  if (FHospedeiro && (cabecalho || s.EhCabecalho() || s.EhRodape()))
    return false;
  // Striping goes first, so a before-section handler can still change the colour it set. Both
  // events run before the page is chosen, because a handler may alter the height, the visibility
  // or ForceNewPage.
  OnZebrado(this, s.Number());
  OnBeforeSection(this, s.Number());
  if (!s.Visible) return false;  // a before-section handler may hide it
  TkrwReport& destino = FHospedeiro ? *FHospedeiro : *this;
  // Headers and footers printed as part of a page skip the page test. A footer starts at the line
  // where the usable area ends, so it would never fit, and the test would turn the page while it
  // is being closed.
  if (!cabecalho && !destino.FAbrindoPagina && !destino.FFechandoPagina) destino.AbrirPaginaPara(s);
  // The destination owns the page and the line, but this report is passed along because the texts
  // must come from its own parameters and queries.
  destino.Gravar(s, *this);
  OnAfterSection(this, s.Number());
  return true;
}

void TkrwReport::AbrirPaginaPara(const TkrwSection& s) {
  const int h = AlturaEfetiva(s);
  const bool naoCabe = FLinhaAtual + h > CapacidadeUtil() && FLinhaAtual > FLinhaAposCabecalhos;
  const bool forcada = s.ForceNewPage && FPaginaAberta && FLinhaAtual > FLinhaAposCabecalhos;
  if (!FPaginaAberta || FFimPaginaPendente || naoCabe || forcada) NovaPagina();
}

void TkrwReport::Gravar(TkrwSection& s, const TkrwReport& origem) {
  GravarEm(s, origem, FLinhaAtual, 0);
  FLinhaAtual += AlturaEfetiva(s);
}

// Prints one cell of the label sheet. Cells run left to right and then down, and the sheet starts
// again whenever the page changes. The skip count, visibility and events work as for a band, but
// group headings are not printed.
bool TkrwReport::RepPrintLabel() {
  const krw::LabelSheetDef& l = FDef.Labels;
  TkrwSection* s = l.Section == 0 ? nullptr : GetSections(l.Section);
  if (!s) Erro("O relatório " + FDef.Name + " não define folha de etiquetas");
  auto it = FRoteiroNaoImprimir.find(l.Section);
  if (it != FRoteiroNaoImprimir.end() && it->second > 0) {
    --it->second;
    return false;
  }
  if (!s->Visible) return false;
  OnZebrado(this, s->Number());
  OnBeforeSection(this, s->Number());
  if (!s->Visible) return false;
  const int passo = l.Height + l.GapLines;
  auto novaFolha = [&](bool novaPagina) {
    if (novaPagina) NovaPagina();
    FEtiquetaPagina = FPaginasAbertas;
    FEtiquetaBase = FLinhaAtual;
    FEtiquetaCelula = 0;
  };
  // With no usable page the sheet opens one. When something else has opened a page since the last
  // label, the sheet restarts at that page's current line without turning it.
  if (!FPaginaAberta || FFimPaginaPendente)
    novaFolha(true);
  else if (FEtiquetaPagina != FPaginasAbertas)
    novaFolha(false);
  const int across = std::max(1, l.Across);
  // With 3 across, width 30, column gap 2, height 5 and line gap 1, cell 4 is in row 4 / 3 = 1 and
  // column 4 % 3 = 1, so it prints 6 lines below the base and 32 columns to the right.
  int linha = FEtiquetaBase + (FEtiquetaCelula / across) * passo;
  // A row past the sheet's rows, or that does not fit, goes on a new page
  // (unless the page holds only its headers: a label taller than the page
  // prints all the same).
  const bool cheia = l.Down > 0 && FEtiquetaCelula / across >= l.Down;
  if (cheia || (linha + l.Height > CapacidadeUtil() && linha > FLinhaAposCabecalhos)) {
    novaFolha(true);
    linha = FEtiquetaBase;
  }
  const int coluna = (FEtiquetaCelula % across) * (l.Width + l.GapColumns);
  GravarEm(*s, *this, linha, coluna);
  // Labels of one row share their first line, so the position moves only to the end of the row. A
  // band printed afterwards starts below it.
  FLinhaAtual = std::max(FLinhaAtual, linha + l.Height);
  ++FEtiquetaCelula;
  OnAfterSection(this, s->Number());
  return true;
}

void TkrwReport::GravarEm(TkrwSection& s, const TkrwReport& origem, int linha, int colunas) {
  if (FDoc.Pages.empty()) {  // a header or footer printed outside a page: give it one
    ++FPageNo;
    FDoc.Pages.push_back(krw::Page{FPageNo, {}});
    FPaginaAberta = true;
  }
  krw::PrintedSection ps;
  ps.Number = s.Number();
  ps.Height = AlturaEfetiva(s);
  ps.FirstLine = linha;
  ps.Color = s.Color;
  ps.Objects.reserve(s.Objects().size());
  for (TkpqObjeto* o : s.Objects()) {
    // A disabled object is left out just like a hidden one.
    if (!o->Enabled || !o->Visible) continue;
    // Built in place from its values: assigning them one by one to a blank
    // object costs a copy-assignment per text, and a page prints thousands.
    // A rich text is told by its kind, as CriarObjeto made it, not by a
    // dynamic_cast on every object printed.
    const TkpqImage* img = o->ComoImagem();
    const bool rtf = rtl::SameText(o->Def().Kind, "richtext");
    static const std::string kLabel = "label";
    std::vector<krw::TTrecho> trechos;
    // Resolved by `origem`, the report the section belongs to, which in a nested run is not the
    // one that owns the page. Pieces are collected only when the layout check is on.
    std::string texto =
        img ? std::string() : origem.ResolverTexto(o->GetCaption(), o->Def().Format, rtf, FVerificarLayout ? &trechos : nullptr);
    if (FVerificarLayout && !img) VerificarLayout(*o, origem, colunas, texto, trechos);
    ps.Objects.emplace_back(o->Name(), o->Def().Kind.empty() ? kLabel : o->Def().Kind, o->Def().Line,
                            o->Def().Column + colunas, o->Def().Width, std::move(texto), o->Alignment, o->Bold,
                            o->Italic, o->FontSize, img ? img->Bytes() : std::string());
  }
  // Added once all the texts are resolved, so a failure in one of them leaves no half-filled
  // section on the page.
  FDoc.Pages.back().Sections.push_back(std::move(ps));
}

// The layout check looks at every object with a text: a line object draws
// its span, an image has none.
void TkrwReport::VerificarLayout(const TkpqObjeto& o, const TkrwReport& origem, int colunas, const std::string& texto,
                                 std::vector<krw::TTrecho>& trechos) {
  const std::string k = rtl::LowerCase(o.Def().Kind);
  if (k == "line") return;
  // A caption the report set at run time is its data, not the definition's.
  if (o.GetCaption() != o.Def().Text)
    for (auto& t : trechos)
      if (t.Origem == krw::TOrigemTrecho::Legenda) t.Origem = krw::TOrigemTrecho::Texto;
  krw::TObjetoVerificado v;
  v.Relatorio = origem.Definition().Name;
  v.Secao = o.Section();
  v.Objeto = o.Name();
  v.Texto = texto;
  v.Trechos = &trechos;
  v.Coluna = o.Def().Column + colunas;
  v.Largura = o.Def().Width;
  v.Alinhamento = o.Alignment;
  v.ColunasPagina = FDoc.PageColumns;
  // A memo wraps its lines and cuts none: only its amounts are looked at,
  // as if its cells ran on without end.
  if (k == "memo" || k == "richtext") {
    v.Largura = 0;
    v.ColunasPagina = std::numeric_limits<int>::max();
  }
  krw::VerificarObjeto(v, FDoc.Faltas);
}

// Answers whether the listed sections would fit on the current page, without reserving anything.
// Sections of heights 2 and 1 asked for 2 and 1 times need 2 * 2 + 1 = 5 lines. Hidden sections
// and negative counts need none, and a nested report is measured against its host's page.
bool TkrwReport::CSLCanPrintSection(const std::vector<TSecaoLinhas>& pairs) {
  int need = 0;
  for (const auto& p : pairs) {
    TkrwSection* s = GetSections(p.Section);
    if (!s) Erro("Seção " + std::to_string(p.Section) + " não existe no relatório " + FDef.Name);
    need += AlturaEfetiva(*s) * std::max(0, p.Lines);
  }
  return need <= LinhasRestantes();
}

bool TkrwReport::CSLCanPrintSection(int number) { return CSLCanPrintSection(std::vector<TSecaoLinhas>{{number, 1}}); }

bool TkrwReport::CSLCanPrintSection(const rtl::Variant& sections) {
  if (!sections.IsArray()) return CSLCanPrintSection(sections.AsInteger());
  std::vector<TSecaoLinhas> pairs;
  const int lo = sections.LowBound(1), hi = sections.HighBound(1);
  // The first element tells the form: [[3, 2], [4, 1]] and the flat [3, 2, 4, 1] both mean section
  // 3 twice and section 4 once. An empty list takes the flat path and needs no lines.
  if (hi >= lo && sections[lo].IsArray()) {  // a list of [section, lines] pairs
    for (int i = lo; i <= hi; ++i) {
      const rtl::Variant& p = sections[i];
      pairs.push_back({p[p.LowBound(1)].AsInteger(), p[p.LowBound(1) + 1].AsInteger()});
    }
  } else {
    if ((hi - lo + 1) % 2 != 0) Erro("CSLCanPrintSection: a lista deve ter pares seção, linhas");
    for (int i = lo; i + 1 <= hi; i += 2) pairs.push_back({sections[i].AsInteger(), sections[i + 1].AsInteger()});
  }
  return CSLCanPrintSection(pairs);
}

// The last page gets its footers and reaches the sink only through here. With no page open it does
// nothing, so a second call is harmless.
void TkrwReport::FinalizarDocumento() {
  if (FPaginaAberta) FecharPagina();
}

void TkrwReport::AcrescentarDocumento(const krw::Document& doc) {
  // The open page is closed first, so that it keeps its place before the added pages. Those keep
  // their own numbers and positions, as they are copied without being printed again.
  FinalizarDocumento();
  for (const auto& p : doc.Pages) FDoc.Pages.push_back(p);
  for (const auto& f : doc.Faltas) krw::RegistrarFalta(FDoc.Faltas, f);
  EntregarPaginas();
}

std::vector<krw::PrintedSection> TkrwReport::SecoesDeCabecalho(const krw::Page& page) const {
  std::vector<krw::PrintedSection> cabecalhos;
  for (const auto& ps : page.Sections) {
    // A number with no section in this definition is skipped, as can happen with a page taken from
    // another document.
    const TkrwSection* s = GetSections(ps.Number);
    if (s != nullptr && s->EhCabecalho()) cabecalhos.push_back(ps);
  }
  return cabecalhos;
}

// Replaces everything printed so far with a single page: the headers, one line with the given
// text, and the footers.
void TkrwReport::ImprimirSemRegistros(std::string_view texto) {
  std::vector<krw::PrintedSection> cabecalhos;
  if (FPaginasEntregues > 0) {
    // The first page has already left, so its headers come from the copy EntregarPaginas kept, and
    // the sink is told to drop what it received.
    cabecalhos = std::move(FCabecalhosPrimeiraPagina);
    if (FDestino != nullptr) FDestino->Discard();
    FPaginasEntregues = 0;
  } else if (!FDoc.Pages.empty()) {
    cabecalhos = SecoesDeCabecalho(FDoc.Pages.front());
  }
  FDoc.Pages.clear();
  FPaginaAberta = false;
  FFimPaginaPendente = false;
  FPageNo = 0;
  // Headers already printed are reused as they were, without firing their events again. Only when
  // there are none does AbrirPagina print them now.
  if (cabecalhos.empty()) {
    AbrirPagina();
  } else {
    ++FPageNo;
    FDoc.Pages.push_back(krw::Page{FPageNo, {}});
    FPaginaAberta = true;
    FLinhaAtual = 0;
    for (auto& ps : cabecalhos) {
      // The text line has to start below the lowest header, whatever the order the headers were
      // recorded in.
      FLinhaAtual = std::max(FLinhaAtual, ps.FirstLine + ps.Height);
      FDoc.Pages.back().Sections.push_back(std::move(ps));
    }
    FLinhaAposCabecalhos = FLinhaAtual;
  }
  krw::PrintedSection linha;
  linha.Number = 0;  // no section of the definition: the engine's own line
  linha.FirstLine = FLinhaAtual;
  krw::PrintedObject o;
  o.Name = "SemRegistros";
  o.Kind = "label";
  o.Text = std::string(texto);
  linha.Objects.push_back(std::move(o));
  FDoc.Pages.back().Sections.push_back(std::move(linha));
  ++FLinhaAtual;
  // Prints the footers and hands the page to the sink, so no call to FinalizarDocumento is needed
  // for it.
  FecharPagina();
}

// ---- progress

bool TkrwReport::CSLShowProgress(int done, int total) {
  // True tells the caller to stop, and once given it stays true without the callback being asked
  // again. With FCancelarNoPasso at 3, the third call is the first to be cancelled by it, whatever
  // the callback would say.
  ++FChamadasProgresso;
  if (FCancelado) return true;
  if (FCancelarNoPasso > 0 && FChamadasProgresso >= FCancelarNoPasso)
    FCancelado = true;
  else if (FProgresso && FProgresso(done, total))
    FCancelado = true;
  return FCancelado;
}

// ---- nested runs, scripting, events

void TkrwReport::RepInterno(Kutilform::TkDMReport& modulo) {
  if (!FRepInterno) Erro("Execução de relatório interno indisponível: " + modulo.NomeDefinicao());
  FRepInterno(*this, modulo);
}

// Times add up over calls: 1 and then 2 suppress the section's next three prints.
void TkrwReport::RoteiroNaoImprimir(int section, int times) { FRoteiroNaoImprimir[section] += times; }

void TkrwReport::PublicarMetodo(const void* owner, std::string_view name, TMetodoPublicado method) {
  const std::string chave = Chave(name);
  // Publishing an empty function withdraws the name. Publishing a name again replaces both its
  // method and its owner.
  if (!method) {
    FMetodos.erase(chave);
    return;
  }
  FMetodos[chave] = TMetodo{owner, std::move(method)};
}

bool TkrwReport::MetodoPublicado(std::string_view name) const { return FMetodos.count(Chave(name)) > 0; }

rtl::Variant TkrwReport::ChamarMetodo(std::string_view name) const {
  auto it = FMetodos.find(Chave(name));
  // A direct call to an unknown method raises, whereas a caption marker naming one is printed as
  // text.
  if (it == FMetodos.end()) Erro("Método não publicado: " + std::string(name));
  return it->second.Metodo();
}

// Has to cover every place that keeps a callback under an owner. An event added to the report and
// left out here would go on calling the object after it is freed.
void TkrwReport::DesligarEventosDe(const void* owner) {
  std::erase_if(FMetodos, [owner](const auto& m) { return m.second.Owner == owner; });
  OnBeforeSection.Remover(owner);
  OnAfterSection.Remover(owner);
  OnZebrado.Remover(owner);
  for (const auto& q : FQueries) q->BeforeOpen.Remover(owner);
  FParams.DesligarEventosDe(owner);
}

}  // namespace Krwclass
