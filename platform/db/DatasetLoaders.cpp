// The dataset loaders from outside texts: the XML data form (written and read
// here, so the two round-trip) and JSON rows.
//
// The XML data form is this system's own:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <dados>
//     <campos>
//       <campo nome="CodigoProfTipoAula" tipo="integer"/>
//       <campo nome="Valor" tipo="bcd" tamanho="2"/>
//       <campo nome="Descricao" tipo="string" tamanho="40"/>
//     </campos>
//     <linhas>
//       <linha CodigoProfTipoAula="1" Valor="25.50" Descricao="Regular"/>
//     </linhas>
//   </dados>
//
// A field's kind is one of the names of kTipos; `tamanho` is a text's length
// or an exact number's decimal places. Each row gives a field's value in the
// attribute of the field's name (so a field name must be an XML name); an
// absent attribute is a null. Values are written the same way whatever the
// locale: numbers with "." as the decimal point, booleans 1/0, dates
// yyyy-mm-dd, times hh:mm:ss[.zzz], date-times yyyy-mm-ddThh:mm:ss[.zzz].
//
// The parser takes no document type declaration (so no entity can expand or
// reach outside the text) and nothing but whitespace between elements.
#include "db/DatasetLoaders.h"

#include <expat.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "db/DadosCDS.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace Db {
namespace {

struct TTipoNome {
  TFieldType Tipo;
  const char* Nome;
};
// The first name of a kind is the one written; the others are read too.
constexpr TTipoNome kTipos[] = {
    {ftString, "string"},       {ftSmallint, "smallint"},   {ftInteger, "integer"},     {ftLargeint, "largeint"},
    {ftBoolean, "boolean"},     {ftFloat, "float"},         {ftCurrency, "currency"},   {ftBCD, "bcd"},
    {ftFMTBcd, "bcd"},          {ftDate, "date"},           {ftTime, "time"},           {ftDateTime, "datetime"},
    {ftTimeStamp, "datetime"},  {ftMemo, "memo"},           {ftWideMemo, "memo"},       {ftFixedChar, "string"},
    {ftWideString, "string"},
};

// Answers null for a kind that kTipos lacks. GetXMLData turns that null into an error, while
// Inicio can print the name unchecked, because its kinds came from TipoDoNome over the same table.
const char* NomeDoTipo(TFieldType t) {
  for (const auto& k : kTipos)
    if (k.Tipo == t) return k.Nome;
  return nullptr;
}

// The match is exact, case included, and the first entry wins. Several kinds share a name, so the
// order of kTipos decides: "bcd" reads as ftBCD, "datetime" as ftDateTime, "memo" as ftMemo. A
// ftFMTBcd column written out therefore comes back as ftBCD with the same decimal places. A new
// kind that shares a name must stand after the one to be read.
std::optional<TFieldType> TipoDoNome(std::string_view nome) {
  for (const auto& k : kTipos)
    if (nome == k.Nome) return k.Tipo;
  return std::nullopt;
}

std::string Origem(std::string_view origem) { return origem.empty() ? std::string("texto") : std::string(origem); }

// Throws, so it is for code outside the expat callbacks; those report through Parar instead.
[[noreturn]] void Falha(std::string_view origem, const std::string& onde, const std::string& oque) {
  throw EDatabaseError(Origem(origem) + ": " + oque + " (" + onde + ")");
}

// Judged byte by byte: anything from 0x80 up counts as a letter, which lets accented UTF-8 names
// through. Digits, "-" and "." are refused only in first place, so "Valor2" passes and "2Valor"
// does not.
bool NomeXML(std::string_view s) {
  if (s.empty()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
    const bool outro = (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!(letra || (i > 0 && outro))) return false;
  }
  return true;
}

// Zero or less gives 1. 10^18 is the largest power an int64_t holds, which is why the XML reader
// refuses more than 18 decimal places.
int64_t Potencia10(int n) {
  int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// ---- the columns being built: nothing reaches the dataset before the whole
// text is read.

struct TCarga {
  std::shared_ptr<TkDadosCDS> Dados = std::make_shared<TkDadosCDS>();

  // The one size a field declares means different things by kind: decimal places for ftBCD and
  // ftFMTBcd, length for the others. Currency has 4 places whatever was declared. A ftBCD column
  // declared with 2 gets Escala 2 and Tamanho 0, and its 25.50 is held as the integer 2550.
  void Coluna(const std::string& nome, TFieldType tipo, int tamanho) {
    TColunaCDS c;
    c.Nome = nome;
    c.Tipo = tipo;
    c.Armazem = ArmazemDoTipo(tipo);
    const bool exato = tipo == ftBCD || tipo == ftFMTBcd;
    c.Tamanho = exato ? 0 : tamanho;
    c.Escala = tipo == ftCurrency ? 4 : exato ? tamanho : 0;
    Dados->Colunas.push_back(std::move(c));
  }
};

// Reads a value's text into column c; false when it is not of the column's kind.
bool LerTexto(TColunaCDS& c, std::string_view v) {
  // Each test that can fail comes before the push of the value, so a refused text leaves the
  // column as it was. The whole text must be consumed: "12a" or a trailing blank is refused for a
  // number, not cut short.
  const char* ini = v.data();
  const char* fim = v.data() + v.size();
  switch (c.Tipo) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
      int64_t n = 0;
      auto r = std::from_chars(ini, fim, n);
      if (r.ec != std::errc() || r.ptr != fim) return false;
      if (c.Tipo == ftSmallint && (n < -32768 || n > 32767)) return false;
      if (c.Tipo == ftInteger && (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()))
        return false;
      c.I.push_back(n);
      break;
    }
    case ftBoolean:
      if (v != "1" && v != "0") return false;
      c.I.push_back(v == "1");
      break;
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: {
      // Exact: the digits scaled by the column's decimal places, never
      // through a binary fraction.
      bool neg = !v.empty() && v[0] == '-';
      // The sign is taken off first and put back at the end, because a whole part of 0 cannot
      // carry it: "-0.50" would otherwise lose its minus.
      std::string_view s = neg ? v.substr(1) : v;
      const size_t ponto = s.find('.');
      std::string_view inteira = s.substr(0, ponto);
      std::string_view fracao = ponto == std::string_view::npos ? std::string_view() : s.substr(ponto + 1);
      if (inteira.empty() || static_cast<int>(fracao.size()) > c.Escala) return false;
      int64_t a = 0, b = 0;
      auto r = std::from_chars(inteira.data(), inteira.data() + inteira.size(), a);
      if (r.ec != std::errc() || r.ptr != inteira.data() + inteira.size()) return false;
      if (!fracao.empty()) {
        auto rf = std::from_chars(fracao.data(), fracao.data() + fracao.size(), b);
        if (rf.ec != std::errc() || rf.ptr != fracao.data() + fracao.size()) return false;
      }
      const int64_t escala = Potencia10(c.Escala);
      // The fraction adds less than one whole escala, so leaving room for one more escala keeps
      // the sum below within int64_t. With 2 places the limit on the whole part is (max - 100) /
      // 100.
      if (a > (std::numeric_limits<int64_t>::max() - escala) / escala) return false;
      // A short fraction is scaled up by the places it lacks. With Escala 2, "25.5" gives 25 * 100
      // + 5 * 10 = 2550, the same as "25.50", and "25" gives 2500.
      const int64_t n = a * escala + b * Potencia10(c.Escala - static_cast<int>(fracao.size()));
      c.I.push_back(neg ? -n : n);
      break;
    }
    case ftFloat: {
      double d = 0;
      auto r = std::from_chars(ini, fim, d);
      // std::from_chars also reads "inf" and "nan"; the finite test refuses them.
      if (r.ec != std::errc() || r.ptr != fim || !std::isfinite(d)) return false;
      c.D.push_back(d);
      break;
    }
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp: {
      // n receives from %n the number of characters read so far. The forms with a time set it
      // after the seconds and again after the milliseconds, so it equals the text's length with or
      // without the fraction, and any leftover, as in "10:20:30x", leaves it short. The sscanf
      // count alone would not notice such a tail.
      int ano = 0, mes = 0, dia = 0, h = 0, mi = 0, se = 0, ms = 0, n = 0;
      const std::string t(v);
      rtl::TDateTime d = 0, hora = 0;
      bool ok = false;
      if (c.Tipo == ftDate) {
        ok = std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &ano, &mes, &dia, &n) == 3 && n == static_cast<int>(t.size()) &&
             rtl::TryEncodeDate(ano, mes, dia, d);
      } else if (c.Tipo == ftTime) {
        ok = (std::sscanf(t.c_str(), "%2d:%2d:%2d%n.%3d%n", &h, &mi, &se, &n, &ms, &n) >= 3) &&
             n == static_cast<int>(t.size()) && rtl::TryEncodeTime(h, mi, se, ms, hora);
      } else {
        ok = (std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n.%3d%n", &ano, &mes, &dia, &h, &mi, &se, &n, &ms, &n) >=
              6) &&
             n == static_cast<int>(t.size()) && rtl::TryEncodeDate(ano, mes, dia, d) &&
             rtl::TryEncodeTime(h, mi, se, ms, hora);
      }
      if (!ok) return false;
      // In a TDateTime before day zero the fraction still counts forward in the day but is stored
      // away from zero: day -1 at 06:00 is -1.25, not -0.75. For a plain date hora is 0, and for a
      // plain time d is 0, so the same line serves all these kinds.
      c.D.push_back(d.Val >= 0 ? d.Val + hora.Val : d.Val - hora.Val);
      break;
    }
    default:
      c.S.push_back(v);
      break;
  }
  // The null flag goes in together with the value. The length of Nulo is what the row reader uses
  // to tell which columns a row has already filled.
  c.Nulo.push_back(0);
  return true;
}

// ---- XML

std::string EscaparAtributo(std::string_view s, std::string_view origem, const std::string& campo) {
  std::string r;
  r.reserve(s.size());
  for (char ch : s) {
    // Compared as unsigned, since the bytes of a UTF-8 character would be negative in a signed
    // char and look like control characters below.
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      // Kept as references: a parser turns these into blanks inside an attribute.
      case '\t': r += "&#9;"; break;
      case '\n': r += "&#10;"; break;
      case '\r': r += "&#13;"; break;
      default:
        // XML 1.0 cannot hold these characters even as numeric references, so the export stops
        // rather than write a text that no parser would take back.
        if (c < 0x20) Falha(origem, "campo " + campo, "caractere de controle que o XML não representa");
        r += ch;
    }
  }
  return r;
}

// For non-null values only; the caller skips the nulls. The text has the form LerTexto reads for
// the same kind.
std::string TextoDoValor(const TColunaCDS& c, size_t linha) {
  char buf[64];
  switch (c.Armazem) {
    case TArmazem::Inteiro: {
      const int64_t n = c.I[linha];
      if (c.Tipo == ftBoolean) return n ? "1" : "0";
      if (c.Escala == 0) return std::to_string(n);
      const int64_t escala = Potencia10(c.Escala);
      // Negated as unsigned, because the lowest int64_t has no positive counterpart and negating
      // it directly would overflow.
      const uint64_t abs = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
      // The sign is printed apart and the fraction is padded with zeros to Escala digits. With
      // Escala 2, -5 becomes "-0.05": without the padding it would read as -0.5, and the quotient
      // 0 could not show the minus.
      std::snprintf(buf, sizeof buf, "%s%llu.%0*llu", n < 0 ? "-" : "", static_cast<unsigned long long>(abs / escala),
                    c.Escala, static_cast<unsigned long long>(abs % escala));
      return buf;
    }
    case TArmazem::Real: {
      const double d = c.D[linha];
      if (c.Tipo == ftFloat) {
        // Gives the shortest digits that read back as the same double, whatever the locale. It
        // writes no terminating zero, hence the string built up to r.ptr.
        auto r = std::to_chars(buf, buf + sizeof buf, d);
        return std::string(buf, r.ptr);
      }
      int ano = 0, mes = 0, dia = 0, h = 0, mi = 0, se = 0, ms = 0;
      rtl::DecodeDate(d, ano, mes, dia);
      rtl::DecodeTime(d, h, mi, se, ms);
      if (ms)
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", h, mi, se, ms);
      else
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, mi, se);
      const std::string hora = buf;
      std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", ano, mes, dia);
      const std::string data = buf;
      if (c.Tipo == ftDate) return data;
      if (c.Tipo == ftTime) return hora;
      return data + "T" + hora;
    }
    case TArmazem::Texto:
      break;
  }
  return c.S[linha];
}

struct TLeitorXML {
  XML_Parser P = nullptr;
  std::string_view Origem;
  TCarga Carga;
  std::vector<std::string> Pilha;  // open elements
  std::string Erro;
  bool Campos = false, Linhas = false;

  // Where expat stands in the text. Its columns count from 0 and its lines from 1, so only the
  // column is raised.
  std::string Onde() const {
    return "linha " + std::to_string(XML_GetCurrentLineNumber(P)) + ", coluna " +
           std::to_string(XML_GetCurrentColumnNumber(P) + 1);
  }
  // Records the error and stops the parser, which makes XML_Parse return an error that SetXMLData
  // then throws, so this exception does not have to cross expat's C code. The first message is
  // kept: handlers may still be called after a stop, and a later complaint would hide the real
  // cause.
  void Parar(std::string oque) {
    if (Erro.empty()) Erro = std::move(oque) + " (" + Onde() + ")";
    XML_StopParser(P, XML_FALSE);
  }

  // Case is ignored, as in the dataset's own field lookup: an attribute "valor" fills the field
  // "Valor", and two fields differing only in case count as repeated.
  int IndiceCampo(std::string_view nome) const {
    const auto& cols = Carga.Dados->Colunas;
    for (size_t i = 0; i < cols.size(); ++i)
      if (rtl::SameText(cols[i].Nome, nome)) return static_cast<int>(i);
    return -1;
  }

  void Inicio(const XML_Char* nome, const XML_Char** atributos) {
    const std::string_view el = nome;
    const std::string pai = Pilha.empty() ? std::string() : Pilha.back();
    // Pushed before any check, because expat may still report the end of an empty element after
    // Parar, and Fecha then needs an entry to pop.
    Pilha.emplace_back(el);
    if (pai.empty()) {
      if (el != "dados") return Parar("o elemento raiz deve ser <dados>, não <" + std::string(el) + ">");
    } else if (pai == "dados" && el == "campos" && !Campos && !Linhas) {
      // Accepted once and only before <linhas>: a column added after rows were read would lack
      // their entries and fall out of step with the others.
      Campos = true;
    } else if (pai == "dados" && el == "linhas" && !Linhas) {
      Linhas = true;
    } else if (pai == "campos" && el == "campo") {
      std::string nomeCampo, tipo, tamanho;
      for (int i = 0; atributos[i]; i += 2) {
        const std::string_view a = atributos[i];
        if (a == "nome") nomeCampo = atributos[i + 1];
        else if (a == "tipo") tipo = atributos[i + 1];
        else if (a == "tamanho") tamanho = atributos[i + 1];
        else return Parar("atributo desconhecido em <campo>: " + std::string(a));
      }
      if (!NomeXML(nomeCampo)) return Parar("nome de campo inválido: \"" + nomeCampo + "\"");
      if (IndiceCampo(nomeCampo) >= 0) return Parar("campo repetido: " + nomeCampo);
      const auto t = TipoDoNome(tipo);
      if (!t) return Parar("tipo desconhecido no campo " + nomeCampo + ": \"" + tipo + "\"");
      int n = 0;
      if (!tamanho.empty()) {
        auto r = std::from_chars(tamanho.data(), tamanho.data() + tamanho.size(), n);
        if (r.ec != std::errc() || r.ptr != tamanho.data() + tamanho.size() || n < 0 || n > 1000000)
          return Parar("tamanho inválido no campo " + nomeCampo + ": \"" + tamanho + "\"");
      }
      if ((*t == ftBCD || *t == ftFMTBcd) && n > 18) return Parar("casas decimais demais no campo " + nomeCampo);
      Carga.Coluna(nomeCampo, *t, n);
    } else if (pai == "linhas" && el == "linha") {
      auto& cols = Carga.Dados->Colunas;
      // The number of complete rows, the same in every column at this point. With 3 rows read it
      // is 3; a column given a value in this row goes to 4, and those still at 3 after the
      // attributes get a null.
      const size_t antes = cols.empty() ? 0 : cols[0].Nulo.size();
      for (int i = 0; atributos[i]; i += 2) {
        const int k = IndiceCampo(atributos[i]);
        if (k < 0) return Parar("campo desconhecido na linha: " + std::string(atributos[i]));
        TColunaCDS& c = cols[static_cast<size_t>(k)];
        // Expat itself refuses an attribute repeated letter for letter, so this catches the
        // spellings that differ in case, such as Valor and valor in one row.
        if (c.Nulo.size() > antes) return Parar("campo repetido na linha: " + c.Nome);
        if (!LerTexto(c, atributos[i + 1]))
          return Parar("valor inválido para o campo " + c.Nome + " (" + NomeDoTipo(c.Tipo) + "): \"" +
                       std::string(atributos[i + 1]) + "\"");
      }
      for (auto& c : cols)
        if (c.Nulo.size() == antes) c.AcrescentarNulo();
    } else {
      return Parar("elemento inesperado <" + std::string(el) + "> em <" + pai + ">");
    }
  }

  static void XMLCALL Abre(void* u, const XML_Char* nome, const XML_Char** atributos) {
    static_cast<TLeitorXML*>(u)->Inicio(nome, atributos);
  }
  static void XMLCALL Fecha(void* u, const XML_Char*) { static_cast<TLeitorXML*>(u)->Pilha.pop_back(); }
  // Expat may deliver one run of text in several calls. Testing character by character gives the
  // same answer however it is split.
  static void XMLCALL Texto(void* u, const XML_Char* s, int n) {
    auto* l = static_cast<TLeitorXML*>(u);
    for (int i = 0; i < n; ++i)
      if (s[i] != ' ' && s[i] != '\t' && s[i] != '\n' && s[i] != '\r') return l->Parar("texto fora dos atributos");
  }
  static void XMLCALL Doctype(void* u, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<TLeitorXML*>(u)->Parar("declaração de tipo de documento não aceita");
  }
};

bool Vazio(std::string_view text) { return rtl::Trim(text).empty(); }

// The caller's declared fields, no rows.
void GradeVazia(TkClientDataSet& ds) {
  TCarga carga;
  for (const TFieldDef& def : ds.FieldDefs().Items()) carga.Coluna(def.Name, def.DataType, def.Size);
  carga.Dados->FecharCarga();
  ds.CarregarDados(carga.Dados, std::string());
}

}  // namespace

std::string TkClientDataSet::GetXMLData() const {
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dados>\n  <campos>\n";
  if (!FDados) return x + "  </campos>\n  <linhas>\n  </linhas>\n</dados>\n";
  const auto& cols = FDados->Colunas;
  for (const TColunaCDS& c : cols) {
    const char* tipo = NomeDoTipo(c.Tipo);
    if (!tipo) throw EDatabaseError("GetXMLData: o campo " + c.Nome + " é de um tipo que os dados XML não representam");
    if (!NomeXML(c.Nome)) throw EDatabaseError("GetXMLData: o nome do campo \"" + c.Nome + "\" não é um nome XML");
    // The name needs no escaping: NomeXML has just ruled out quotes, ampersands and angle
    // brackets.
    x += "    <campo nome=\"" + c.Nome + "\" tipo=\"" + tipo + "\"";
    // The reverse of TCarga::Coluna: an exact number gives its places, the rest their length. A
    // size of 0 is left out, as the reader takes an absent tamanho for 0, and so is currency's,
    // whose places are fixed.
    const int tamanho = c.Tipo == ftBCD || c.Tipo == ftFMTBcd ? c.Escala : c.Tamanho;
    if (tamanho > 0 && c.Tipo != ftCurrency) x += " tamanho=\"" + std::to_string(tamanho) + "\"";
    x += "/>\n";
  }
  x += "  </campos>\n  <linhas>\n";
  for (uint32_t linha : FDados->Ordem()) {
    x += "    <linha";
    for (const TColunaCDS& c : cols) {
      // A null is left out while an empty text is written as an empty attribute, so the two stay
      // distinct when read back.
      if (c.Nulo[linha]) continue;
      x += " " + c.Nome + "=\"" + EscaparAtributo(TextoDoValor(c, linha), "GetXMLData", c.Nome) + "\"";
    }
    x += "/>\n";
  }
  return x + "  </linhas>\n</dados>\n";
}

void TkClientDataSet::SetXMLData(std::string_view text, std::string_view origem) {
  // A blank text is no error: it opens the dataset empty, with the columns of FieldDefs().
  if (Vazio(text)) return GradeVazia(*this);
  // XML_Parse takes the length as an int; a longer text would be cut or turned negative by the
  // cast.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    Falha(origem, "tamanho", "texto grande demais");
  TLeitorXML l;
  l.Origem = origem;
  // Frees the parser on the throwing paths too. The encoding given here overrides the one the text
  // declares, so the bytes are read as UTF-8 in any case.
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> p(XML_ParserCreate("UTF-8"),
                                                                                   &XML_ParserFree);
  if (!p) throw EDatabaseError("SetXMLData: sem memória para o leitor XML");
  l.P = p.get();
  // The callbacks get this pointer back as their first argument. The reader lives on the stack and
  // must outlast XML_Parse.
  XML_SetUserData(l.P, &l);
  XML_SetElementHandler(l.P, &TLeitorXML::Abre, &TLeitorXML::Fecha);
  XML_SetCharacterDataHandler(l.P, &TLeitorXML::Texto);
  XML_SetStartDoctypeDeclHandler(l.P, &TLeitorXML::Doctype);
  XML_SetParamEntityParsing(l.P, XML_PARAM_ENTITY_PARSING_NEVER);
  // The text goes in as a single, final piece, so an element left open at its end is an error and
  // not a wait for more input.
  if (XML_Parse(l.P, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_ERROR) {
    // An empty Erro means that expat itself found the fault; otherwise Parar left the message, and
    // expat's code would only say that parsing was aborted.
    if (l.Erro.empty())
      l.Erro = std::string("XML inválido: ") + XML_ErrorString(XML_GetErrorCode(l.P)) + " (" + l.Onde() + ")";
    throw EDatabaseError(Origem(origem) + ": " + l.Erro);
  }
  // Fields are required, rows are not: a text with an empty <linhas> loads as an empty dataset.
  if (!l.Campos || l.Carga.Dados->Colunas.empty()) Falha(origem, "<campos>", "os dados XML não declaram campos");
  l.Carga.Dados->FecharCarga();
  CarregarDados(l.Carga.Dados, std::string());
}

void TkJSONDatasetLoader::LoadDatasetFromJSON(TkClientDataSet& ds, std::string_view text, std::string_view origem) {
  using json = nlohmann::ordered_json;  // keys in the order written
  if (Vazio(text)) return GradeVazia(ds);
  json raiz;
  try {
    // Rows of scalars are two levels deep: anything deeper is refused while
    // it is read, before it costs memory.
    raiz = json::parse(text.begin(), text.end(), [&](int profundidade, json::parse_event_t, json&) {
      // The outer list is at depth 0, a row at 1, its keys and values at 2. The contents of a list
      // or object inside a value come at 3 and end the reading.
      if (profundidade > 2) throw EDatabaseError(Origem(origem) + ": JSON com objetos ou listas dentro de um valor");
      return true;
    });
  } catch (const json::parse_error& e) {
    Falha(origem, "posição " + std::to_string(e.byte), "JSON inválido");
  }
  if (!raiz.is_array()) Falha(origem, "posição 1", "o JSON deve ser uma lista de linhas");

  struct TCampo {
    std::string Nome;
    TFieldType Tipo = ftUnknown;
    size_t Tamanho = 0;
  };
  std::vector<TCampo> campos;
  // With FieldDefs() filled, the declared names and kinds rule and the data must fit them. Without
  // them, the fields come from the first row and the kinds from the values.
  const bool declarados = ds.FieldDefs().Count() > 0;
  if (declarados)
    for (const TFieldDef& def : ds.FieldDefs().Items())
      campos.push_back({def.Name, def.DataType, static_cast<size_t>(std::max(0, def.Size))});
  auto indice = [&](std::string_view nome) {
    for (size_t i = 0; i < campos.size(); ++i)
      if (rtl::SameText(campos[i].Nome, nome)) return static_cast<int>(i);
    return -1;
  };
  auto onde = [](size_t linha) { return "linha " + std::to_string(linha + 1) + " do JSON"; };

  // First pass: the fields and their kinds.
  for (size_t n = 0; n < raiz.size(); ++n) {
    const json& linha = raiz[n];
    if (!linha.is_object()) Falha(origem, onde(n), "cada linha deve ser um objeto");
    for (const auto& [chave, valor] : linha.items()) {
      int k = indice(chave);
      if (k < 0) {
        // A later row may omit a key, which reads as a null, but may not bring a new one. A field
        // missing from the first row must therefore be declared beforehand.
        if (declarados || n > 0) Falha(origem, onde(n), "campo desconhecido: " + chave);
        campos.push_back({chave, ftUnknown, 0});
        k = static_cast<int>(campos.size()) - 1;
      }
      TCampo& c = campos[static_cast<size_t>(k)];
      if (valor.is_null()) continue;
      if (valor.is_string()) c.Tamanho = std::max(c.Tamanho, valor.get_ref<const std::string&>().size());
      if (declarados) continue;
      TFieldType t = valor.is_boolean()          ? ftBoolean
                     : valor.is_number_float()   ? ftFloat
                     : valor.is_number_integer() ? ftLargeint
                     : valor.is_string()         ? ftString
                                                 : ftUnknown;
      // Reached when the kinds come from the data. An empty list or object has no contents for the
      // depth test to catch, so it is refused here.
      if (t == ftUnknown) Falha(origem, onde(n), "valor que não é texto, número, booleano ou nulo no campo " + chave);
      // Integers widen to float, never the other way: 1, 2.5, 3 takes the field through ftLargeint
      // and ftFloat and leaves it at ftFloat. A text after a number is an error.
      if (c.Tipo == ftUnknown || (c.Tipo == ftLargeint && t == ftFloat)) c.Tipo = t;
      else if (!(c.Tipo == t || (c.Tipo == ftFloat && t == ftLargeint)))
        Falha(origem, onde(n), "valor de outro tipo que o do campo " + chave);
    }
  }

  TCarga carga;
  for (TCampo& c : campos) {
    if (c.Tipo == ftUnknown) c.Tipo = ftString;  // only nulls
    // A field seen with only nulls or empty texts still gets a length of 1.
    if (!declarados && c.Tipo == ftString) c.Tamanho = std::max<size_t>(c.Tamanho, 1);
    carga.Coluna(c.Nome, c.Tipo, static_cast<int>(c.Tamanho));
  }
  auto& cols = carga.Dados->Colunas;
  for (auto& c : cols) c.Reservar(raiz.size());
  // Second pass: the values, through the same reader as the XML's texts, so
  // a declared field converts a JSON value as it would its XML text.
  for (size_t n = 0; n < raiz.size(); ++n) {
    const size_t antes = n;
    for (const auto& [chave, valor] : raiz[n].items()) {
      // The index cannot be -1 here: the first pass has refused unknown keys.
      TColunaCDS& c = cols[static_cast<size_t>(indice(chave))];
      if (valor.is_null()) continue;
      std::string texto;
      if (valor.is_string()) texto = valor.get<std::string>();
      else if (valor.is_boolean()) texto = valor.get<bool>() ? "1" : "0";
      else if (valor.is_number_integer()) texto = valor.dump();
      else {
        char buf[64];
        // A float with no fraction comes out without a point, so 2.0 gives "2" and fits an integer
        // field, while 2.5 is refused there by LerTexto.
        auto r = std::to_chars(buf, buf + sizeof buf, valor.get<double>());
        texto.assign(buf, r.ptr);
        if (c.Tipo == ftCurrency || c.Tipo == ftBCD || c.Tipo == ftFMTBcd) {
          // A binary fraction rounded to the field's places.
          const double escalado = std::round(valor.get<double>() * static_cast<double>(Potencia10(c.Escala)));
          // The bound lies just under the int64_t maximum, about 9.223e18, so the cast below is
          // defined. With Escala 2, 12.346 becomes 1234.6, rounds to 1235 and stands for 12.35.
          if (!(std::fabs(escalado) < 9.2e18)) Falha(origem, onde(n), "valor grande demais no campo " + c.Nome);
          c.I.push_back(static_cast<int64_t>(escalado));
          // This path bypasses LerTexto, so it must add the null flag itself.
          c.Nulo.push_back(0);
          continue;
        }
      }
      // LerTexto takes any text for these kinds, so without this test the number 5 would quietly
      // be stored as "5".
      if ((c.Tipo == ftString || c.Tipo == ftFixedChar || c.Tipo == ftWideString) && !valor.is_string())
        Falha(origem, onde(n), "valor de outro tipo que o do campo " + c.Nome);
      if (!LerTexto(c, texto)) Falha(origem, onde(n), "valor inválido para o campo " + c.Nome + ": " + valor.dump());
    }
    for (auto& c : cols)
      if (c.Nulo.size() == antes) c.AcrescentarNulo();
  }
  carga.Dados->FecharCarga();
  // The dataset is touched only here, after both passes have succeeded. The empty command text has
  // no ORDER BY, so the rows keep the order of the list.
  ds.CarregarDados(carga.Dados, std::string());
}

}  // namespace Db
