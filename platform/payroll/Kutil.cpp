/*
 * Converts between numbers, texts, Variants and dates, and writes values as SQL or filter
 * literals. Routines that depend on characters split UTF-8 through Caracteres, so widths count
 * characters and not bytes. Date arithmetic sorts a unit into calendar months or fixed
 * milliseconds, and a unit that is neither raises. The literal functions all meet in Literal,
 * which picks a formatter by field type and destination. PodeOnSQLConverte is the one mutable
 * global here.
 */
#include "payroll/Kutil.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "report/HostServices.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"
#include "rtl/Utf8.h"

namespace Kutil {

namespace {

// Cuts v to `decimais` places on its decimal value: v read as the 15
// significant digits a double carries (as the runtime's rounding does), so a
// computed 2.9999999999999996 is the amount 3 and keeps its cents.
double CortarCasas(double v, int decimais) {
  // Zero and non-finite values have no digits to cut and go back as they came.
  if (!std::isfinite(v) || v == 0) return v;
  if (decimais < 0) decimais = 0;
  char buf[64];
  // Fourteen places after the point plus the digit before it make the 15 significant digits. The
  // sign is left out here and put back at the end, so negatives are cut toward zero: -1.159 gives
  // -1.15.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  if (ec != std::errc()) return v;
  const std::string_view texto(buf, end - buf);  // d.dddddddddddddde[+-]xx
  const size_t e = texto.find('e');
  std::string digitos = std::string(texto.substr(0, 1)) + std::string(texto.substr(2, e - 2));
  int expoente = 0;
  // from_chars accepts a minus sign but not a plus, so a "+" in the exponent is stepped over.
  std::from_chars(texto.data() + e + (texto[e + 1] == '+' ? 2 : 1), texto.data() + texto.size(), expoente);
  // digitos[0] is the units digit times 10^expoente: keep the digits up to
  // 10^-decimais.
  const int manter = expoente + 1 + decimais;
  // Nothing is left when the first digit lies beyond the last kept place: 0.004 with 2 places has
  // exponent -3, so -3 + 1 + 2 = 0 digits remain.
  if (manter <= 0) return 0.0;
  if (manter < static_cast<int>(digitos.size())) digitos.resize(manter);
  // The kept digits are read as a whole number with a new exponent, which avoids the error of
  // multiplying by powers of ten. For 1.159 with 2 places, "115" gets exponent 0 + 1 - 3 = -2, and
  // "115e-2" reads as 1.15.
  std::string resultado = digitos + "e" + std::to_string(expoente + 1 - static_cast<int>(digitos.size()));
  double r = 0;
  std::from_chars(resultado.data(), resultado.data() + resultado.size(), r);
  return v < 0 ? -r : r;
}

// The characters of a UTF-8 text, each as its byte run.
std::vector<std::string_view> Caracteres(std::string_view s) {
  // The views point into the memory of s, so the result must not outlive the text it was made
  // from.
  std::vector<std::string_view> r;
  for (size_t i = 0; i < s.size();) {
    const size_t n = rtl::utf8::CharLen(s, i);
    r.push_back(s.substr(i, n));
    i += n;
  }
  return r;
}

// Takes one whole, non-empty character. The first byte is masked by the length of the run and each
// later byte adds six bits: C3 A7 gives 0x03 shifted by 6, plus 0x27, which is 0xE7 (ç).
char32_t CodePoint(std::string_view c) {
  const auto b0 = static_cast<unsigned char>(c[0]);
  if (c.size() == 1) return b0;
  char32_t cp = b0 & (c.size() == 2 ? 0x1F : c.size() == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < c.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(c[k]) & 0x3F);
  return cp;
}

// In the Latin-1 range the multiplication and division signs (D7, F7) are left out, and 0x80 to
// 0xBF are not letters. From U+0100 up every code point counts as one, whatever it stands for.
bool EhLetra(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
  if (cp >= 0xC0 && cp <= 0xFF) return cp != 0xD7 && cp != 0xF7;
  return cp >= 0x100;
}

// An empty fill text falls back to a blank, and a multi-byte fill character is taken whole.
std::string_view PrimeiroCaractere(std::string_view c) {
  return c.empty() ? std::string_view(" ") : c.substr(0, rtl::utf8::CharLen(c, 0));
}

// ---- dates -------------------------------------------------------------------

constexpr double kMsPorDia = 86400000.0;

// Rounding to whole milliseconds removes the noise of day fractions, so two times that print alike
// also compare alike.
int64_t EmMs(double dias) { return std::llround(dias * kMsPorDia); }

// Zero means the unit has no fixed length here. Callers try MesesDaUnidade first, so a zero after
// that is an unknown unit.
int64_t MsDaUnidade(int unidade) {
  switch (unidade) {
    case tsiFracSecond: return 1;
    case tsiSecond: return 1000;
    case tsiMinute: return 60'000;
    case tsiHour: return 3'600'000;
    case tsiDay: return 86'400'000;
    case tsiWeek: return 7 * 86'400'000LL;
    default: return 0;
  }
}

// Zero means the unit is not made of calendar months, and the caller goes on to MsDaUnidade.
int64_t MesesDaUnidade(int unidade) {
  switch (unidade) {
    case tsiMonth: return 1;
    case tsiQuarter: return 3;
    case tsiYear: return 12;
    default: return 0;
  }
}

[[noreturn]] void UnidadeInvalida(int unidade) {
  throw rtl::Exception("Unidade de intervalo inválida: " + std::to_string(unidade));
}

}  // namespace

// ---- Numbers -------------------------------------------------------------------

double Dividir(double a, double b) { return b == 0 ? 0.0 : a / b; }

double RoundValor(double v, int decimais) { return rtl::RoundHalfAwayFromZero(v, decimais); }

double TruncateValor(double v, int decimais) { return CortarCasas(v, decimais); }

double RoundValorTruncate(double v, int decimais) { return TruncateValor(v, decimais); }

// ---- Texts -----------------------------------------------------------------------

bool InStrArray(std::string_view s, std::initializer_list<std::string_view> lista) {
  for (std::string_view item : lista)
    if (rtl::SameText(s, item)) return true;
  return false;
}

bool InStrArray(std::string_view s, const std::vector<std::string>& lista) {
  for (const std::string& item : lista)
    if (rtl::SameText(s, item)) return true;
  return false;
}

std::string PreencherEsquerda(std::string_view s, int n, std::string_view c) {
  return rtl::PadLeft(s, n, PrimeiroCaractere(c));
}

std::string PreencherDireita(std::string_view s, int n, std::string_view c) {
  return rtl::PadRight(s, n, PrimeiroCaractere(c));
}

std::string InsereEspaco(std::string_view s) {
  std::string r;
  for (std::string_view c : Caracteres(s)) {
    if (!r.empty()) r += ' ';
    r += c;
  }
  return r;
}

std::string ExcluiSimb(std::string_view s, int modo, int, int, char espaco) {
  if (modo != 0 && modo != 2) throw rtl::Exception("Modo inválido de ExcluiSimb: " + std::to_string(modo));
  std::string r;
  for (std::string_view c : Caracteres(s)) {
    const char32_t cp = CodePoint(c);
    const bool digito = cp >= '0' && cp <= '9';
    // In mode 2 `espaco` has no effect, so blanks go too. In mode 0 it is compared as a single
    // code point, so it can only name a character below U+0100.
    const bool fica = modo == 2 ? digito : digito || EhLetra(cp) || cp == static_cast<unsigned char>(espaco);
    if (fica) r += c;
  }
  return r;
}

std::string LimparAcentuacao(std::string_view s) {
  // U+00C0 .. U+00FF; "" keeps the character as it is.
  static const char* const kLatin1[64] = {
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
      "D", "N", "O", "O", "O", "O", "O", "",  "O", "U", "U", "U", "U", "Y", "",  "ss",
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
      "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "",  "y"};
  std::string r;
  r.reserve(s.size());
  for (std::string_view c : Caracteres(s)) {
    const char32_t cp = CodePoint(c);
    // The offset from 0xC0 is the table index: ç is 0xE7, index 39, "c". Some entries have two
    // letters (Æ gives "AE", ß gives "ss"), so the result can have more characters than s. A
    // separate combining accent is outside the range and stays.
    if (cp >= 0xC0 && cp <= 0xFF && *kLatin1[cp - 0xC0])
      r += kLatin1[cp - 0xC0];
    else
      r += c;
  }
  return r;
}

std::string LimparStrToInteger(std::string_view s, std::string_view padrao) {
  std::string r;
  // Going byte by byte is correct in UTF-8, because the bytes of multi-byte characters are all
  // 0x80 or above and never look like digits. Leading zeros are kept.
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r.empty() ? std::string(padrao) : r;
}

std::string WordWrapString(std::string_view s, int largura) {
  if (largura <= 0) return std::string(s);
  const size_t limite = static_cast<size_t>(largura);
  std::string r;
  bool primeiraLinha = true;
  // The line break goes before every line but the first, so no break is added after the last one.
  auto novaLinha = [&](const std::string& linha) {
    if (!primeiraLinha) r += "\r\n";
    r += linha;
    primeiraLinha = false;
  };
  std::string texto(s);
  size_t pos = 0;
  while (pos <= texto.size()) {
    size_t fim = texto.find('\n', pos);
    if (fim == std::string::npos) fim = texto.size();
    std::string_view paragrafo(texto.data() + pos, fim - pos);
    // Drops the CR of a CR LF pair, since novaLinha writes its own.
    if (!paragrafo.empty() && paragrafo.back() == '\r') paragrafo.remove_suffix(1);

    std::string linha;
    size_t tamLinha = 0;
    bool algo = false;
    size_t i = 0;
    while (i < paragrafo.size()) {
      // Blanks are skipped here and one is put back between words, so runs of blanks shrink to one
      // and leading blanks vanish.
      if (paragrafo[i] == ' ') {
        ++i;
        continue;
      }
      size_t j = paragrafo.find(' ', i);
      if (j == std::string_view::npos) j = paragrafo.size();
      auto palavra = Caracteres(paragrafo.substr(i, j - i));
      i = j;
      // The 1 is the joining blank. With width 5, "ab cd" fits exactly (2 + 1 + 2), while a
      // following "efg" would need 5 + 1 + 3 and starts a new line.
      if (tamLinha > 0 && tamLinha + 1 + palavra.size() > limite) {
        novaLinha(linha);
        linha.clear();
        tamLinha = 0;
      }
      if (tamLinha > 0) {
        linha += ' ';
        ++tamLinha;
      }
      for (std::string_view c : palavra) {
        // Testing before the character is added means a word that fills the line exactly leaves no
        // empty line behind it. With width 3, "abcdefg" gives "abc", "def" and "g".
        if (tamLinha == limite) {
          novaLinha(linha);
          linha.clear();
          tamLinha = 0;
        }
        linha += c;
        ++tamLinha;
      }
      algo = true;
    }
    // A paragraph without words gives an empty line only when a break follows it: "a\n\nb" keeps
    // its blank line, while "a\n" gives just "a".
    if (algo || fim < texto.size()) novaLinha(linha);
    if (fim >= texto.size()) break;
    pos = fim + 1;
  }
  return r;
}

std::vector<std::string> StrToStrArray(std::string_view s, std::string_view separador) {
  std::vector<std::string> r;
  if (s.empty()) return r;
  // An empty separator would match at every position without advancing, so the whole text is
  // returned as one piece.
  if (separador.empty()) return {std::string(s)};
  size_t pos = 0;
  while (true) {
    const size_t achou = s.find(separador, pos);
    // What follows the last separator is a piece even when empty: "a;;b" gives "a", "" and "b",
    // and "a;" gives "a" and "".
    if (achou == std::string_view::npos) {
      r.emplace_back(s.substr(pos));
      return r;
    }
    r.emplace_back(s.substr(pos, achou - pos));
    pos = achou + separador.size();
  }
}

std::string TemDados(std::string_view prefixo, std::string_view texto, std::string_view sufixo) {
  // Trimming serves only the test; the text is joined with its own blanks intact.
  if (rtl::Trim(texto).empty()) return "";
  return std::string(prefixo) + std::string(texto) + std::string(sufixo);
}

// ---- Variants --------------------------------------------------------------------

int64_t VarToIntDef(const rtl::Variant& v, int64_t padrao) {
  switch (v.Type()) {
    case rtl::VarType::Integer:
      return v.AsInt64();
    case rtl::VarType::Boolean:
      return v.AsBoolean() ? 1 : 0;
    case rtl::VarType::Double:
    case rtl::VarType::Date: {
      const double d = v.AsFloat();
      // The limit stays just under 2^63 (about 9.22e18), because casting a double outside the
      // int64 range is undefined.
      if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return padrao;
      return static_cast<int64_t>(std::trunc(d));
    }
    case rtl::VarType::String:
      return rtl::StrToInt64Def(rtl::Trim(v.AsString()), padrao);
    default:
      return padrao;
  }
}

rtl::TDateTime VarToDateTimeDef(const rtl::Variant& v, rtl::TDateTime padrao) {
  switch (v.Type()) {
    case rtl::VarType::Date:
      return v.AsDate();
    case rtl::VarType::Integer:
    case rtl::VarType::Double:
      return rtl::TDateTime(v.AsFloat());
    case rtl::VarType::String:
      return rtl::StrToDateTimeDef(rtl::Trim(v.AsString()), padrao);
    default:
      return padrao;
  }
}

// ---- Dates -------------------------------------------------------------------------

rtl::TDateTime TimeStampAdd(int unidade, int64_t n, rtl::TDateTime data) {
  // Quarters and years become months first: 2 quarters are 6 months.
  if (const int64_t meses = MesesDaUnidade(unidade)) return rtl::IncMonth(data, static_cast<int>(n * meses));
  const int64_t ms = MsDaUnidade(unidade);
  if (ms == 0) UnidadeInvalida(unidade);
  // Days and weeks add a whole number of days, without the division by milliseconds, which could
  // disturb the time of day.
  if (unidade == tsiDay || unidade == tsiWeek) return rtl::TDateTime(data.Val + static_cast<double>(n * (ms / 86'400'000)));
  // The amount becomes a fraction of a day: 90 minutes are 5,400,000 ms, or 0.0625.
  return rtl::TDateTime(data.Val + static_cast<double>(n) * static_cast<double>(ms) / kMsPorDia);
}

int64_t TimeStampDiff(int unidade, rtl::TDateTime inicio, rtl::TDateTime fim) {
  if (const int64_t porUnidade = MesesDaUnidade(unidade)) {
    // Counts calendar months without looking at the day, so it can be one too far from zero; the
    // next steps correct that.
    int meses = (rtl::YearOf(fim) - rtl::YearOf(inicio)) * 12 + (rtl::MonthOf(fim) - rtl::MonthOf(inicio));
    const int64_t alvo = EmMs(fim.Val);
    // From 31/01 to 28/02 of a leap year the count starts at 1, but one month added gives 29/02,
    // past the end, so it drops to 0.
    if (meses > 0 && EmMs(rtl::IncMonth(inicio, meses).Val) > alvo) --meses;
    // The mirror case for an earlier end: from 15/03 to 20/02 the count starts at -1, but going
    // back a month reaches 15/02, before the end, so it becomes 0.
    if (meses < 0 && EmMs(rtl::IncMonth(inicio, meses).Val) < alvo) ++meses;
    // Integer division drops the incomplete unit in either direction: 14 months are 1 year and -14
    // are -1.
    return meses / porUnidade;
  }
  const int64_t ms = MsDaUnidade(unidade);
  if (ms == 0) UnidadeInvalida(unidade);
  return EmMs(fim.Val - inicio.Val) / ms;
}

}  // namespace Kutil

namespace Kutil {

// ---- Hours ---------------------------------------------------------------------

std::string ConverteMinutoEmHoraStr(double minutos, bool, std::string_view formato, bool centesimal) {
  const int64_t porHora = centesimal ? 100 : 60;
  // The sign is set aside so halves round the same way for both signs. In centesimal form 450
  // minutes become 7.5 hours, a total of 750 hundredths, which splits into 7 and 50.
  const int64_t total = centesimal ? std::llround(RoundValor(std::fabs(minutos) / 60.0, 2) * 100.0)
                                   : std::llround(std::fabs(minutos));
  const int64_t horas = total / porHora;
  const int64_t fracao = total % porHora;

  // Deciding the sign after rounding keeps -0.3 minutes from printing as a negative zero.
  std::string r = (minutos < 0 && total != 0) ? "-" : "";
  for (size_t i = 0; i < formato.size(); ++i) {
    const char c = formato[i];
    if (c == '%') {
      size_t j = i + 1;
      while (j < formato.size() && (formato[j] == 'h' || formato[j] == 'H')) ++j;
      // The number of h letters is the minimum width. With "%hh:%mm", 75 minutes give "01:15".
      if (j > i + 1) {
        r += rtl::PadLeft(std::to_string(horas), static_cast<int>(j - i - 1), '0');
        // Stops on the last letter of the field, since the loop's own increment moves past it.
        i = j - 1;
        continue;
      }
      while (j < formato.size() && (formato[j] == 'm' || formato[j] == 'M')) ++j;
      if (j > i + 1) {
        r += rtl::PadLeft(std::to_string(fracao), j - i - 1 >= 2 ? 2 : 1, '0');
        i = j - 1;
        continue;
      }
    }
    // Reached by ordinary characters and also by a "%" with no h or m after it, which prints as
    // itself.
    r += (centesimal && c == ':') ? ',' : c;
  }
  return r;
}

// ---- SQL and filter literals ------------------------------------------------------

namespace {

// Where the literal goes; it changes only how dates and timestamps are written.
enum class Destino { Sql, Filtro };

[[noreturn]] void NaoConverte(const rtl::Variant& v, std::string_view tipo) {
  throw rtl::EConvertError("'" + v.AsString() + "' não é um valor " + std::string(tipo) + " válido");
}

std::string Inteiro(const rtl::Variant& v) {
  switch (v.Type()) {
    case rtl::VarType::Integer:
      return std::to_string(v.AsInt64());
    case rtl::VarType::Boolean:
      return v.AsBoolean() ? "1" : "0";
    case rtl::VarType::Double: {
      const double d = v.AsFloat();
      // Only whole doubles within int64 pass: 3.0 gives "3", while 3.5 raises instead of being
      // cut.
      if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 9.2e18) NaoConverte(v, "inteiro");
      return std::to_string(static_cast<int64_t>(d));
    }
    case rtl::VarType::String: {
      int64_t n = 0;
      if (!rtl::TryStrToInt64(rtl::Trim(v.AsString()), n)) NaoConverte(v, "inteiro");
      // Writes the digits of the parsed number, so the text received never reaches the statement.
      // Dates are not accepted as integers and raise below.
      return std::to_string(n);
    }
    default:
      NaoConverte(v, "inteiro");
  }
}

std::string Decimal(const rtl::Variant& v) {
  double d = 0;
  if (v.IsNumeric() || v.Type() == rtl::VarType::Boolean) {
    d = v.Type() == rtl::VarType::Boolean ? (v.AsBoolean() ? 1 : 0) : v.AsFloat();
  } else if (!v.IsString() || !rtl::TryStrToFloat(rtl::Trim(v.AsString()), d)) {
    NaoConverte(v, "numérico");
  }
  if (!std::isfinite(d)) NaoConverte(v, "numérico");
  // Fixed notation can need over 300 characters for very large or very small doubles, hence the
  // size. to_chars ignores the locale, so the separator is a point, and this form has no exponent.
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  if (ec != std::errc()) NaoConverte(v, "numérico");
  return std::string(buf, end);
}

std::string Texto(const rtl::Variant& v) {
  const std::string s = v.AsString();
  // A null character could end the statement text early wherever it is handled as a C string, so
  // it is refused before quoting.
  if (s.find('\0') != std::string::npos) throw rtl::EConvertError("Texto com caractere nulo não pode ir a um literal");
  std::string r = "'";
  for (char c : s) {
    // A quote inside the text is doubled so that it does not close the literal: D'Avila becomes
    // 'D''Avila'.
    if (c == '\'') r += '\'';
    r += c;
  }
  return r + "'";
}

rtl::TDateTime Data(const rtl::Variant& v) {
  switch (v.Type()) {
    case rtl::VarType::Date:
    case rtl::VarType::Integer:
    case rtl::VarType::Double:
      return rtl::TDateTime(v.AsFloat());
    case rtl::VarType::String: {
      rtl::TDateTime d;
      if (!rtl::TryStrToDateTime(rtl::Trim(v.AsString()), d)) NaoConverte(v, "de data");
      return d;
    }
    default:
      NaoConverte(v, "de data");
  }
}

std::string Iso(rtl::TDateTime d, bool comHora) {
  int ano = 0, mes = 0, dia = 0, h = 0, n = 0, seg = 0, ms = 0;
  rtl::DecodeDate(d, ano, mes, dia);
  char buf[40];
  if (!comHora) {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", ano, mes, dia);
  } else {
    rtl::DecodeTime(d, h, n, seg, ms);
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", ano, mes, dia, h, n, seg, ms);
  }
  return buf;
}

// Works on whole milliseconds, so a fraction under half a millisecond does not turn a plain date
// into a timestamp.
bool TemHora(rtl::TDateTime d) { return EmMs(d.Val) % 86'400'000 != 0; }

// Booleans go as integers and print 1 or 0. Kinds not listed fall to text.
Db::TFieldType TipoDoValor(const rtl::Variant& v) {
  switch (v.Type()) {
    case rtl::VarType::Integer:
    case rtl::VarType::Boolean:
      return Db::ftInteger;
    case rtl::VarType::Double:
      return Db::ftFloat;
    case rtl::VarType::Date:
      return TemHora(v.AsDate()) ? Db::ftDateTime : Db::ftDate;
    default:
      return Db::ftString;
  }
}

std::string Literal(const rtl::Variant& v, Db::TFieldType tipo, Destino destino) {
  // Tested before the type, so an empty value gives NULL even for a field type that has no literal
  // form.
  if (v.IsClear()) return "NULL";
  switch (tipo) {
    case Db::ftSmallint:
    case Db::ftInteger:
    case Db::ftLargeint:
      return Inteiro(v);
    case Db::ftFloat:
    case Db::ftCurrency:
    case Db::ftBCD:
    case Db::ftFMTBcd:
      return Decimal(v);
    case Db::ftString:
    case Db::ftFixedChar:
    case Db::ftWideString:
    case Db::ftMemo:
    case Db::ftWideMemo:
      return Texto(v);
    case Db::ftDate:
      // A date field drops any time of day the value carries, for both destinations.
      return destino == Destino::Sql ? "DATE '" + Iso(Data(v), false) + "'" : "'" + rtl::DateToStr(Data(v)) + "'";
    case Db::ftDateTime:
    case Db::ftTimeStamp:
      return destino == Destino::Sql ? "TIMESTAMP '" + Iso(Data(v), true) + "'"
                                     : "'" + rtl::DateTimeToStr(Data(v)) + "'";
    default:
      throw rtl::EConvertError("Tipo de campo sem literal: " + std::to_string(static_cast<int>(tipo)));
  }
}

}  // namespace

std::string ValorParaSQL(const rtl::Variant& valor, Db::TFieldType tipo) { return Literal(valor, tipo, Destino::Sql); }

std::string ValorParaSQL(const rtl::Variant& valor) { return Literal(valor, TipoDoValor(valor), Destino::Sql); }

std::string ValorParaFiltro(const rtl::Variant& valor, Db::TFieldType tipo) {
  return Literal(valor, tipo, Destino::Filtro);
}

std::string ValorParaFiltro(const rtl::Variant& valor) { return Literal(valor, TipoDoValor(valor), Destino::Filtro); }

std::string MontarInclusao(const rtl::Variant& valores) {
  if (valores.IsNull() || valores.IsClear()) return {};
  auto item = [](const rtl::Variant& v) {
    // A null item becomes an empty text but keeps its place between the separators.
    std::string t = v.IsNull() ? std::string() : v.AsString();
    if (t.find(';') != std::string::npos || t.find("..") != std::string::npos)
      throw rtl::Exception("Código inválido para a lista de inclusão: \"" + t + "\"");
    return t;
  };
  if (!valores.IsArray()) return item(valores);
  std::string r;
  // Follows the array's own bounds, which need not start at 0.
  for (int i = valores.LowBound(); i <= valores.HighBound(); ++i) {
    if (i > valores.LowBound()) r += ';';
    r += item(valores[i]);
  }
  return r;
}

std::string MontarWhere(std::string_view condicoes, bool comWhere) {
  std::string r = rtl::Trim(condicoes);
  // The character after "and" is checked so that a name such as ANDAMENTO is not cut. " and X = 1"
  // becomes " WHERE X = 1", and a lone "and" ends up as "".
  if (r.size() >= 3 && rtl::SameText(std::string_view(r).substr(0, 3), "and") &&
      (r.size() == 3 || r[3] == ' ' || r[3] == '(' || r[3] == '\t' || r[3] == '\r' || r[3] == '\n'))
    r = rtl::Trim(std::string_view(r).substr(3));
  if (r.empty()) return "";
  return comWhere ? " WHERE " + r : r;
}

bool EhExecutorJobs() { return krw::ConfiguracoesHost().EhExecutorJobs; }

bool EhWebOrHttp() { return krw::ConfiguracoesHost().EhWeb || krw::ConfiguracoesHost().EhHttp; }

bool PodeOnSQLConverte = true;

}  // namespace Kutil
