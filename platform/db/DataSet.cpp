/*
 * Implements an in-memory table and the cursors that walk it: typed column storage, index orders,
 * ranges, filters, key searches, Locate, editing and a change log that can be undone. The rows sit
 * in a TkDadosCDS that cloned cursors share, while a cursor keeps its own view (FRows, cut from
 * FOrdered) and its position FPos. A change to the rows raises Versao, and a cursor whose FVersion
 * differs rebuilds its view in Sync before it reads. TField holds a dataset and a column number,
 * reading through ReadValue or straight from the column vectors while browsing. Written values
 * wait in FBuffer until Post converts them and stores them in the columns.
 */
#include "db/DataSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "db/DadosCDS.h"
#include "db/SqlText.h"
#include "rtl/ConversaoTexto.h"
#include "rtl/SysUtils.h"

namespace Db {

namespace {

// Indexed by the number of decimal places, 0 to 18; 10^18 is the last power of ten an int64_t
// holds. CreateDataSet refuses scales outside these bounds, and TextToScaled stops at 18 digits
// for the same reason.
constexpr int64_t kPow10[] = {1,           10,           100,           1000,           10000,
                              100000,      1000000,      10000000,      100000000,      1000000000,
                              10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000,
                              1000000000000000, 10000000000000000, 100000000000000000, 1000000000000000000};

std::string Upper(std::string_view s) { return krw::db::Maiusculas(s); }

[[noreturn]] void Fail(const std::string& msg) { throw EDatabaseError(msg); }

bool IsDateType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp; }

// Exact text of a scaled integer: "1234567,89", "0,3", "10", "-0,05".
std::string ScaledToText(int64_t v, int scale) {
  bool neg = v < 0;
  // Negating the lowest int64_t would overflow, so one is added before the sign is turned and
  // given back afterwards as unsigned: -5 becomes 4, then 5.
  uint64_t u = neg ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
  std::string digits = std::to_string(u);
  if (scale > 0) {
    // Pads with zeros until one digit is left for the whole part. With v = 5 and scale = 2, two
    // zeros go in front, "005" splits into "0" and "05", and the result is "0,05".
    if (static_cast<int>(digits.size()) <= scale) digits.insert(0, static_cast<size_t>(scale) + 1 - digits.size(), '0');
    std::string ip = digits.substr(0, digits.size() - static_cast<size_t>(scale));
    std::string fp = digits.substr(digits.size() - static_cast<size_t>(scale));
    while (!fp.empty() && fp.back() == '0') fp.pop_back();
    // The loop above drops trailing zeros, and the comma goes too when no decimals remain: 1000 at
    // scale 2 splits into "10" and "00" and reads "10".
    digits = fp.empty() ? ip : ip + "," + fp;
  }
  return neg ? "-" + digits : digits;
}

double ScaledToDouble(int64_t v, int scale) {
  // Powers of ten up to 10^18 are exact as doubles, so the quotient is the nearest double as long
  // as v itself is below 2^53 in size; beyond that, converting v rounds it first.
  return scale == 0 ? static_cast<double>(v) : static_cast<double>(v) / static_cast<double>(kPow10[scale]);
}

// Reads a decimal text ("1234,56", "1234.56", "-0,1") exactly as a scaled
// integer; false when it is not a plain decimal.
bool TextToScaled(std::string_view s, int scale, int64_t& out) {
  std::string t = rtl::Trim(s);
  if (t.empty()) return false;
  bool neg = false;
  size_t i = 0;
  // The sign is only remembered here and applied at the end, so the rounding below works on the
  // magnitude and goes away from zero on both sides.
  if (t[0] == '-' || t[0] == '+') neg = t[0] == '-', i = 1;
  uint64_t v = 0;
  int digitCount = 0;
  int frac = -1;
  bool any = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c == ',' || c == '.') {
      // A second separator is refused, so a text with thousands marks such as "1.234,56" is not
      // read here; VariantToScaled then takes it through AsFloat.
      if (frac >= 0) return false;
      frac = 0;
      continue;
    }
    if (c < '0' || c > '9') return false;
    any = true;
    if (frac >= 0) {
      if (frac == scale) {
        // Only the first digit past the scale decides the rounding. "2,675" at scale 2 has v = 267
        // when the 5 arrives and becomes 268; "2,6749" stays at 267. The digits after it are still
        // checked, so that trailing letters make the text fail.
        if (c >= '5' && frac == scale) v += 1;  // round the first dropped digit
        // ignore further digits
        for (++i; i < t.size(); ++i)
          if (t[i] < '0' || t[i] > '9') return false;
        break;
      }
      ++frac;
    }
    // Eighteen digits keep v under 10^18, which fits an int64_t even after rounding up. Leading
    // zeros count towards the limit.
    if (++digitCount > 18) return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  // A lone sign or separator has no digit and is refused.
  if (!any) return false;
  int have = frac < 0 ? 0 : frac;
  // Fills up the decimals that the text left out: "1,5" at scale 2 has one decimal, so 15 becomes
  // 150. The added places count towards the 18 digits too.
  for (int k = have; k < scale; ++k) {
    if (++digitCount > 18) return false;
    v *= 10;
  }
  out = neg ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  return true;
}

int64_t VariantToScaled(const rtl::Variant& v, int scale) {
  switch (v.Type()) {
    case rtl::VarType::Integer:
    case rtl::VarType::Boolean:
      return v.AsInt64() * kPow10[scale];
    case rtl::VarType::String: {
      int64_t r = 0;
      // Texts are tried as exact decimals first, so "0,29" at scale 2 gives 29 without passing
      // through a double. What is not a plain decimal, or has too many digits, goes through
      // AsFloat and is rounded half away from zero.
      if (TextToScaled(v.AsString(), scale, r)) return r;
      return std::llround(v.AsFloat() * static_cast<double>(kPow10[scale]));
    }
    default:
      return std::llround(v.AsFloat() * static_cast<double>(kPow10[scale]));
  }
}

// Date from a filter or key text: dd/mm/yyyy[ hh:nn:ss] or yyyy-mm-dd.
double TextToDate(const std::string& s) {
  std::string t = rtl::Trim(s);
  // The length test comes first because it guards the reads of t[4] and t[7]. The parts are put
  // back together with the day first, so "2024-03-05" is handed to StrToDate as "5/3/2024".
  if (t.size() >= 10 && t[4] == '-' && t[7] == '-') {
    int y = std::atoi(t.substr(0, 4).c_str()), m = std::atoi(t.substr(5, 2).c_str()),
        d = std::atoi(t.substr(8, 2).c_str());
    return rtl::StrToDate(std::to_string(d) + "/" + std::to_string(m) + "/" + std::to_string(y));
  }
  return rtl::StrToDateTime(t);
}

double VariantToReal(const rtl::Variant& v, TFieldType t) {
  // Text for a date column must go through TextToDate, which knows both written forms; other
  // values for such a column are taken as dates, and plain reals as floats.
  if (IsDateType(t) && v.IsString()) return TextToDate(v.AsString());
  if (IsDateType(t)) return v.AsDate();
  return v.AsFloat();
}

template <class T>
int Cmp(T a, T b) {
  // Both tests are false for a NaN, which therefore compares as equal to any number. Locate keeps
  // NaN keys away from its hash table because of this.
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

TTextosCDS& TTextosCDS::operator=(const TTextosCDS& o) {
  if (this == &o) return *this;
  FPlano = o.FPlano;
  FTextos = o.FTextos;
  FIds = o.FIds;
  FDistintos = o.FDistintos;
  // The keys of FIndice are views into the strings of FDistintos. Copying the map would leave them
  // pointing into the other object's texts, so the index is built again over the strings just
  // copied. A move needs no such step, as the deque hands over its elements where they lie.
  FIndice.clear();
  for (uint32_t i = 0; i < FDistintos.size(); ++i) FIndice.emplace(FDistintos[i], i);
  return *this;
}

uint32_t TTextosCDS::Numero(std::string_view t) {
  if (auto it = FIndice.find(t); it != FIndice.end()) return it->second;
  const auto n = static_cast<uint32_t>(FDistintos.size());
  // The text is stored first and the key taken from the stored copy, since t may view a temporary.
  // A deque does not move its elements when it grows at the end, so the earlier keys stay valid.
  // Definir leaves a replaced text in place, so the distinct texts only grow until the column goes
  // plain or is assigned anew.
  FDistintos.emplace_back(t);
  FIndice.emplace(FDistintos.back(), n);
  return n;
}

// Called once distinct texts pass 4096 and exceed half the rows: with 4097 distinct texts, 8193
// rows trigger it and 8194 do not. The column stays plain until it is cleared or assigned.
void TTextosCDS::PassarAPlano() {
  std::vector<std::string> textos;
  // Reserves by the capacity of FIds, not its size, so that room a loader asked for through
  // reserve carries over to the plain texts.
  textos.reserve(FIds.capacity());
  for (uint32_t id : FIds) textos.push_back(FDistintos[id]);
  FTextos = std::move(textos);
  FPlano = true;
  FIds = {};
  FIndice = {};
  FDistintos = {};
}

// Decides which of the column's vectors holds the values, so every reader must branch on Armazem
// in the same way. Currency and BCD count as integers and are therefore stored and compared
// exactly; a type not listed is kept as text.
TArmazem ArmazemDoTipo(TFieldType t) {
  switch (t) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftBoolean:
    case ftBCD:
    case ftFMTBcd:
    case ftCurrency:
      return TArmazem::Inteiro;
    case ftFloat:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
      return TArmazem::Real;
    default:
      return TArmazem::Texto;
  }
}

int CompararCelula(const TColunaCDS& c, uint32_t row, const rtl::Variant& v, bool caseInsensitive) {
  bool rowNull = c.Nulo[row] != 0;
  // Nulls sort first and equal each other: a clear key matches a null row, and any other row comes
  // after it.
  if (v.IsClear()) return rowNull ? 0 : 1;
  if (rowNull) return -1;
  switch (c.Armazem) {
    case TArmazem::Inteiro:
      // Whole numbers are compared as integers, since doubles would make neighbouring values above
      // 2^53 look equal.
      if (c.Escala == 0 && (v.Type() == rtl::VarType::Integer || v.Type() == rtl::VarType::Boolean))
        return Cmp(c.I[row], v.AsInt64());
      // A key that is not a double is brought to the column's scale: "1,5" against two decimals
      // compares as 150. A double key is compared as a double on the next line and is not rounded
      // to the scale, so 1.505 does not match a stored 1,51.
      if (c.Escala > 0 && v.Type() != rtl::VarType::Double) return Cmp(c.I[row], VariantToScaled(v, c.Escala));
      return Cmp(ScaledToDouble(c.I[row], c.Escala), v.AsFloat());
    case TArmazem::Real:
      return Cmp(c.D[row], VariantToReal(v, c.Tipo));
    case TArmazem::Texto: {
      int r = caseInsensitive ? rtl::AnsiUpperCase(c.S[row]).compare(rtl::AnsiUpperCase(v.AsString()))
                              : c.S[row].compare(v.AsString());
      // Reduced to -1, 0 or 1 because callers negate the result for descending index fields.
      return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
  }
  return 0;
}

int CompararLinhas(const TColunaCDS& c, uint32_t a, uint32_t b) {
  bool na = c.Nulo[a] != 0, nb = c.Nulo[b] != 0;
  // Two nulls must compare as equal and a null as less than any value, or the sorts and binary
  // searches built on this would lose a consistent order.
  if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
  switch (c.Armazem) {
    case TArmazem::Inteiro:
      return Cmp(c.I[a], c.I[b]);
    case TArmazem::Real:
      return Cmp(c.D[a], c.D[b]);
    case TArmazem::Texto: {
      int r = c.S[a].compare(c.S[b]);
      return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
  }
  return 0;
}

void TkDadosCDS::AplicarPendentes() {
  // The natural order as a list linked through the row ids, the placed rows
  // linked in one by one, then read back: linear in the rows.
  constexpr uint32_t kFim = UINT32_MAX;
  // The links are indexed by row id, so a row must be counted in Apagada before the order is read;
  // Post appends to Apagada before it calls Colocar.
  const size_t n = Linhas();
  std::vector<uint32_t> proxima(n, kFim), anterior(n, kFim);
  uint32_t primeira = kFim, ultima = kFim;
  // Links a row before another, or at the end when antes is kFim. The neighbour is read before any
  // link changes. With the order 0, 1 and row 2 placed before 1: prev is 0, row 2 gets 0 and 1 as
  // neighbours, then 0 points to 2 and 1 back to 2, giving 0, 2, 1.
  auto ligarAntes = [&](uint32_t row, uint32_t antes) {
    const uint32_t prev = antes == kFim ? ultima : anterior[antes];
    proxima[row] = antes;
    anterior[row] = prev;
    (prev == kFim ? primeira : proxima[prev]) = row;
    (antes == kFim ? ultima : anterior[antes]) = row;
  };
  for (uint32_t row : FOrdem) ligarAntes(row, kFim);
  for (const TPendente& p : FPendentes) {
    // The target counts only if it is live and already in the list, meaning it has a predecessor
    // or is the head. Otherwise the new row goes to the end.
    const bool viva = p.Antes >= 0 && static_cast<size_t>(p.Antes) < n && !Apagada[static_cast<size_t>(p.Antes)] &&
                      (anterior[static_cast<size_t>(p.Antes)] != kFim || primeira == p.Antes);
    ligarAntes(p.Linha, viva ? static_cast<uint32_t>(p.Antes) : kFim);
  }
  FPendentes.clear();
  FOrdem.clear();
  for (uint32_t row = primeira; row != kFim; row = proxima[row]) FOrdem.push_back(row);
}

void TkDadosCDS::Retirar(uint32_t row) {
  // Places the waiting rows first: the row may still be among them, and erase needs to find it in
  // FOrdem. The row must therefore be one that the natural order holds.
  Ordem();
  FOrdem.erase(std::find(FOrdem.begin(), FOrdem.end(), row));
}

rtl::Variant ValorCelula(const TColunaCDS& c, uint32_t row) {
  if (c.Nulo[row]) return rtl::Variant::Null();
  switch (c.Armazem) {
    case TArmazem::Inteiro:
      if (c.Tipo == ftBoolean) return rtl::Variant(c.I[row] != 0);
      // A decimal leaves as a double and is turned back by VariantToScaled when Edit and Post
      // carry it through the buffer: 123456 at scale 2 becomes 1234.56 and returns as 123456.
      if (c.Escala > 0) return rtl::Variant(ScaledToDouble(c.I[row], c.Escala));
      return rtl::Variant(static_cast<long long>(c.I[row]));
    case TArmazem::Real:
      if (IsDateType(c.Tipo)) return rtl::Variant(rtl::TDateTime(c.D[row]));
      return rtl::Variant(c.D[row]);
    case TArmazem::Texto:
      return rtl::Variant(c.S[row]);
  }
  return {};
}

int64_t ValorEscalado(const rtl::Variant& v, int escala) { return VariantToScaled(v, escala); }

std::string TextoCelula(const TColunaCDS& c, uint32_t r) {
  if (c.Nulo[r]) return {};
  switch (c.Armazem) {
    case TArmazem::Inteiro:
      if (c.Tipo == ftBoolean) return c.I[r] ? "True" : "False";
      // Written from the stored integer and not from a double, so the decimals come out exactly as
      // kept.
      return ScaledToText(c.I[r], c.Escala);
    case TArmazem::Real:
      if (c.Tipo == ftDate) return rtl::DateToStr(c.D[r]);
      if (c.Tipo == ftTime) return rtl::FormatDateTime("hh:nn:ss", c.D[r]);
      if (IsDateType(c.Tipo)) return rtl::DateTimeToStr(c.D[r]);
      return rtl::FloatToStr(c.D[r]);
    case TArmazem::Texto:
      return c.S[r];
  }
  return {};
}

// ---------------------------------------------------------------- TField

namespace {
// A field keeps no copy of its column, only the number, so it goes on working when the dataset
// swaps its rows for others with the same columns. The dataset must be open.
const TColunaCDS& ColOf(const TkClientDataSet& ds, int index) {
  return ds.Dados()->Colunas[static_cast<size_t>(index)];
}
}  // namespace

const std::string& TField::FieldName() const { return ColOf(*FDataSet, FIndex).Nome; }
TFieldType TField::DataType() const { return ColOf(*FDataSet, FIndex).Tipo; }
int TField::Size() const { return ColOf(*FDataSet, FIndex).Tamanho; }
int TField::Scale() const { return ColOf(*FDataSet, FIndex).Escala; }

// Goes through ReadValue, so during an edit it tells about the buffered value and not the stored
// one.
bool TField::IsNull() const { return FDataSet->ReadValue(FIndex).IsClear(); }

std::string TField::AsString() const {
  const TColunaCDS& c = ColOf(*FDataSet, FIndex);
  int64_t row = FDataSet->LinhaAtual();
  // While editing or setting a key the value comes from the buffers, and with no current row
  // ReadValue gives Null, which reads as empty. Only a browsed row is formatted by TextoCelula
  // from its column.
  if (row < 0 || FDataSet->State() != TDataSetState::dsBrowse) {
    rtl::Variant v = FDataSet->ReadValue(FIndex);
    return v.IsClear() ? std::string() : v.AsString();
  }
  return TextoCelula(c, static_cast<uint32_t>(row));
}

namespace {
// A stored text read as a number, date or Boolean that does not convert: the
// error names the field it was read from.
template <class F>
auto LerTexto(const TField& f, F&& ler) {
  try {
    return ler();
  } catch (rtl::EConversaoTexto& e) {
    // The name is added only when the exception has none, so the first field that failed stays
    // named. The exception is caught by reference, so the bare throw passes on this same object
    // with the name in it.
    if (e.Campo().empty()) e.DefinirCampo(f.FieldName());
    throw;
  }
}
}  // namespace

int64_t TField::AsLargeInt() const {
  const TColunaCDS& c = ColOf(*FDataSet, FIndex);
  int64_t row = FDataSet->LinhaAtual();
  // Browsing an integer column reads the vector directly, without building a Variant. The other
  // cases, text and real columns or a value still in a buffer, go through ReadValue below.
  if (row >= 0 && FDataSet->State() == TDataSetState::dsBrowse && c.Armazem == TArmazem::Inteiro) {
    auto r = static_cast<uint32_t>(row);
    if (c.Nulo[r]) return 0;
    if (c.Escala == 0) return c.I[r];
    // Decimals are rounded to the nearest whole number, halves away from zero: 250 at scale 2 is
    // 2.5 and gives 3.
    return std::llround(ScaledToDouble(c.I[r], c.Escala));
  }
  rtl::Variant v = FDataSet->ReadValue(FIndex);
  if (v.IsClear()) return 0;
  if (v.Type() == rtl::VarType::String)
    return LerTexto(*this, [&] { return rtl::StrToInt64(rtl::Trim(v.AsString())); });
  if (v.Type() == rtl::VarType::Double || v.Type() == rtl::VarType::Date) return std::llround(v.AsFloat());
  return v.AsInt64();
}

int TField::AsInteger() const { return static_cast<int>(AsLargeInt()); }

double TField::AsFloat() const {
  const TColunaCDS& c = ColOf(*FDataSet, FIndex);
  int64_t row = FDataSet->LinhaAtual();
  if (row >= 0 && FDataSet->State() == TDataSetState::dsBrowse) {
    auto r = static_cast<uint32_t>(row);
    if (c.Nulo[r]) return 0.0;
    if (c.Armazem == TArmazem::Inteiro) return ScaledToDouble(c.I[r], c.Escala);
    // Text columns fall through from here to ReadValue, where the text is parsed and an error
    // names the field.
    if (c.Armazem == TArmazem::Real) return c.D[r];
  }
  rtl::Variant v = FDataSet->ReadValue(FIndex);
  if (v.IsClear()) return 0.0;
  if (v.Type() == rtl::VarType::String)
    return LerTexto(*this, [&] { return rtl::StrToFloat(rtl::Trim(v.AsString())); });
  return v.AsFloat();
}

// Rounds the float at the fourth place, halves away from zero: 2.34567 becomes 23456.7, then
// 23457, then 2.3457.
double TField::AsCurrency() const {
  // Currency keeps four decimal places.
  return std::round(AsFloat() * 10000.0) / 10000.0;
}

int64_t TField::AsScaledInteger() const {
  const TColunaCDS& c = ColOf(*FDataSet, FIndex);
  rtl::Variant v = FDataSet->ReadValue(FIndex);
  if (v.IsClear()) return 0;
  int64_t row = FDataSet->LinhaAtual();
  // A browsed row returns its stored integer untouched, which AsFloat could not promise for large
  // amounts. During an edit the buffered value is converted at the column's scale, so the text
  // "1,5" at scale 2 gives 150.
  if (row >= 0 && c.Armazem == TArmazem::Inteiro && FDataSet->State() == TDataSetState::dsBrowse)
    return c.I[static_cast<size_t>(row)];
  return VariantToScaled(v, c.Escala);
}

rtl::TDateTime TField::AsDateTime() const {
  rtl::Variant v = FDataSet->ReadValue(FIndex);
  // A null reads as the zero date, so a caller that must tell the two apart has to ask IsNull.
  if (v.IsClear()) return rtl::TDateTime(0.0);
  if (v.IsString()) return LerTexto(*this, [&] { return rtl::TDateTime(TextToDate(v.AsString())); });
  return v.AsDate();
}

bool TField::AsBoolean() const {
  rtl::Variant v = FDataSet->ReadValue(FIndex);
  if (v.IsClear()) return false;
  if (v.IsString()) return LerTexto(*this, [&] { return rtl::StrToBool(rtl::Trim(v.AsString())); });
  return v.AsFloat() != 0.0;
}

rtl::Variant TField::AsVariant() const { return FDataSet->ReadValue(FIndex); }

std::string TField::AsBytes() const {
  rtl::Variant v = FDataSet->ReadValue(FIndex);
  return v.IsClear() ? std::string() : AsString();
}

// The setters only hand a Variant to WriteValue. Conversion to the column's kind waits for Post,
// so a text that does not convert is accepted here and raises its error there.
void TField::SetAsString(std::string_view v) { FDataSet->WriteValue(FIndex, rtl::Variant(v)); }
void TField::SetAsInteger(int64_t v) { FDataSet->WriteValue(FIndex, rtl::Variant(static_cast<long long>(v))); }
void TField::SetAsFloat(double v) { FDataSet->WriteValue(FIndex, rtl::Variant(v)); }
void TField::SetAsDateTime(rtl::TDateTime v) { FDataSet->WriteValue(FIndex, rtl::Variant(v)); }
void TField::SetAsBoolean(bool v) { FDataSet->WriteValue(FIndex, rtl::Variant(v)); }
void TField::SetValue(const rtl::Variant& v) { FDataSet->WriteValue(FIndex, v); }

// ---------------------------------------------------------- TkClientDataSet

TkClientDataSet::TkClientDataSet() = default;
// Locate over fields that do not lead the index walks the rows; a report
// that locates each row it prints in another dataset would walk it once per
// row. The second search of the same fields over the same rows (the same
// data version, the same run of the same order) builds this table instead:
// every visible row's position sorted by the hash of those fields, so that a
// search looks at the few rows of its hash, in the cursor's order, and the
// first that matches is the row a walk would have found.
struct TkClientDataSet::TCacheLocate {
  std::vector<int> Cols;
  // Held weakly, so that the cache does not keep replaced rows in memory. If those rows are gone,
  // lock gives null and Vale fails.
  std::weak_ptr<TkDadosCDS> Dados;
  uint64_t Versao = 0;
  TLinhas Linhas;  // holds the order it was built on, so no other can take its place
  // Counts searches on the same fields and view: the first is walked, the second builds Tabela,
  // later ones use it.
  int Buscas = 0;
  std::vector<std::pair<uint64_t, uint32_t>> Tabela;  // (hash, position in the rows), sorted

  // The version is compared as well as the run of rows, because an edit to a column outside the
  // index keeps the same order while changing the values that were hashed.
  bool Vale(const TkClientDataSet& ds, const std::vector<int>& cols) const {
    return Cols == cols && Dados.lock() == ds.FDados && Versao == ds.FDados->Versao &&
           Linhas.begin() == ds.FRows.begin() && Linhas.size() == ds.FRows.size();
  }
  // The result depends on the order of mixing, so the values 1, 2 and 2, 1 give different sums.
  // Locate must mix the columns in the same order for the rows and for the key.
  static uint64_t Misturar(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }
  // A value hashes as a key of its column's own kind that matches it would:
  // a null only as a null key, a zero of either sign as the same real.
  static constexpr uint64_t kNulo = 0x6e756c6cULL;
  static uint64_t Hash(int64_t i) { return std::hash<int64_t>()(i); }
  static uint64_t Hash(double d) { return std::hash<double>()(d == 0 ? 0.0 : d); }
  static uint64_t Hash(const std::string& s) { return std::hash<std::string>()(s); }
  // Must hash a cell by the same overload that Locate picks for a key of the matching kind;
  // otherwise equal values land under different hashes and a search misses them.
  static uint64_t HashCelula(const TColunaCDS& c, uint32_t row) {
    if (c.Nulo[row]) return kNulo;
    switch (c.Armazem) {
      case TArmazem::Inteiro:
        return Hash(c.I[row]);
      case TArmazem::Real:
        return Hash(c.D[row]);
      default:
        return Hash(c.S[row]);
    }
  }
};

TkClientDataSet::~TkClientDataSet() = default;

bool TkClientDataSet::Active() const { return FDados != nullptr; }

void TkClientDataSet::RequireActive() const {
  if (!FDados) Fail("Operação não permitida em um dataset fechado");
}

// Destroys the fields, so TField pointers held by callers end here, and the mappings go before the
// fields they are bound to. Both end flags are raised so that a loop testing Eof on a closed
// dataset stops at once.
void TkClientDataSet::Close() {
  EsquecerPendentes();
  FMapeamentos.clear();
  FDados.reset();
  FFields.clear();
  FNomes.clear();
  FVistos.reset();
  FRows.clear();
  FOrdered.reset();
  FState = TDataSetState::dsInactive;
  FEof = FBof = true;
}

TField& TkClientDataSet::Fields(int i) {
  if (i < 0 || i >= FieldCount()) Fail("Índice de campo fora dos limites: " + std::to_string(i));
  return *FFields[static_cast<size_t>(i)];
}

TField* TkClientDataSet::FindField(std::string_view name) {
  // Reports look the same few names up on every row: a name found lately is
  // known again by comparing it with the text it was found as, in a slot
  // chosen by where that text lies and its length, before any trimming,
  // upper-casing or hashing. The slot holds its own copy of the text, so a
  // buffer reused for another name only misses.
  const size_t slot = ((reinterpret_cast<uintptr_t>(name.data()) >> 3) ^ name.size()) % 16;
  if (FVistos) {
    const TNomeVisto& visto = (*FVistos)[slot];
    // An index of zero or more marks a filled slot. The text is compared in full, so two names
    // that share a slot only push each other out.
    if (visto.Indice >= 0 && visto.Nome == name) return FFields[static_cast<size_t>(visto.Indice)].get();
  }
  const std::string_view dado = name;
  // Otherwise the name is trimmed as rtl::Trim does and, when it is ASCII,
  // upper-cased on the stack.
  while (!name.empty() && static_cast<unsigned char>(name.front()) <= ' ') name.remove_prefix(1);
  while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ') name.remove_suffix(1);
  char buf[64];
  std::string_view chave;
  // FNomes holds upper-cased names. The quick conversion writes into buf and leaves chave viewing
  // it; when it declines, the full conversion through Upper covers the name, accents included.
  auto it = rtl::AsciiUpperCaseInto(name, buf, chave) ? FNomes.find(chave) : FNomes.find(Upper(name));
  if (it == FNomes.end()) return nullptr;
  if (!FVistos) FVistos = std::make_unique<std::array<TNomeVisto, 16>>();
  TNomeVisto& visto = (*FVistos)[slot];
  // Remembers the text as the caller wrote it, untrimmed and in its own case, so that the same
  // spelling is found next time without any conversion. Names not found are not remembered.
  visto.Nome.assign(dado);
  visto.Indice = it->second;
  return FFields[static_cast<size_t>(it->second)].get();
}

TField& TkClientDataSet::FieldByName(std::string_view name) {
  TField* f = FindField(name);
  if (!f) Fail("Campo '" + std::string(name) + "' não encontrado");
  return *f;
}

// Replaces every TField, which invalidates the pointers that callers and mappings hold.
// CarregarDados and CloneCursor therefore call it only when MesmasColunas says the columns differ.
void TkClientDataSet::CreateFields() {
  FFields.clear();
  FNomes.clear();
  FVistos.reset();
  FMapeamentos.clear();
  for (size_t i = 0; i < FDados->Colunas.size(); ++i) {
    FFields.push_back(std::make_unique<TField>(this, static_cast<int>(i)));
    FNomes.emplace(Upper(FDados->Colunas[i].Nome), static_cast<int>(i));
  }
}

void TFieldDefs::AddComo(std::string_view name, const TField& field) {
  const TFieldType t = field.DataType();
  // For the BCD types a field definition carries the decimal places in its size, which is how
  // CreateDataSet reads it back; passing Size here would lose the scale.
  Add(name, t, t == ftBCD || t == ftFMTBcd ? field.Scale() : field.Size());
}

void TkClientDataSet::CreateDataSet() {
  if (FFieldDefs.Count() == 0) Fail("CreateDataSet: nenhum campo definido");
  // The new rows are built aside and put into FDados only after every definition has passed, so a
  // refused scale leaves the open rows as they were.
  auto d = std::make_shared<TkDadosCDS>();
  for (const TFieldDef& def : FFieldDefs.Items()) {
    TColunaCDS c;
    c.Nome = def.Name;
    c.Tipo = def.DataType;
    c.Armazem = ArmazemDoTipo(def.DataType);
    c.Tamanho = def.DataType == ftBCD || def.DataType == ftFMTBcd ? 0 : def.Size;
    // Currency has four fixed places, so 1,5 is stored as 15000. For BCD the definition's size is
    // the scale, and other types have none.
    c.Escala = def.DataType == ftCurrency ? 4 : (def.DataType == ftBCD || def.DataType == ftFMTBcd ? def.Size : 0);
    if (c.Escala < 0 || c.Escala > 18) Fail("Escala inválida no campo " + def.Name);
    d->Colunas.push_back(std::move(c));
  }
  d->FecharCarga();
  FCommandText.clear();
  EsquecerPendentes();
  FDados = std::move(d);
  CreateFields();
  // The index holds column numbers of the previous table, which may not exist in this one, so it
  // is dropped before Rebuild sorts by it.
  FIndexFields.clear();
  FIndexDesc.clear();
  FIndexNames.clear();
  FRanged = false;
  FState = TDataSetState::dsBrowse;
  Rebuild(false, true);
}

namespace {
// Whether rows of b can be read through fields made for a.
bool MesmasColunas(const TkDadosCDS* a, const TkDadosCDS& b) {
  // Columns are matched by position, on name as written and type. Size and scale are left out
  // because fields read those from the current column each time.
  if (!a || a->Colunas.size() != b.Colunas.size()) return false;
  for (size_t i = 0; i < b.Colunas.size(); ++i)
    if (a->Colunas[i].Nome != b.Colunas[i].Nome || a->Colunas[i].Tipo != b.Colunas[i].Tipo) return false;
  return true;
}
}  // namespace

void TkClientDataSet::CarregarDados(std::shared_ptr<TkDadosCDS> dados, std::string commandText) {
  // Compared before FDados is replaced, while the old columns can still be seen.
  const bool sameColumns = MesmasColunas(FDados.get(), *dados);
  EsquecerPendentes();
  FDados = std::move(dados);
  FCommandText = std::move(commandText);
  if (!sameColumns) CreateFields();
  FState = TDataSetState::dsBrowse;
  FRanged = false;
  FFiltered = false;
  FFilterExpr.reset();
  FFilterText.clear();
  // The default index: the ORDER BY columns that name result columns, up to
  // the first that does not (a prefix of the order is still an order).
  std::vector<int> cols;
  std::vector<bool> desc;
  for (const krw::db::TItemOrdem& item : krw::db::ColunasOrderBy(FCommandText)) {
    int idx = -1;
    if (item.Coluna[0] == '#') {
      // An item such as "#2" names a result column by its position counted from 1, so it becomes
      // index 1. A number outside the columns yields a negative index and ends the list at the
      // break below.
      idx = std::atoi(item.Coluna.c_str() + 1) - 1;
      if (idx >= FieldCount()) idx = -1;
    } else if (TField* f = FindField(item.Coluna)) {
      idx = f->Index();
    }
    if (idx < 0) break;
    cols.push_back(idx);
    desc.push_back(item.Desc);
  }
  SetIndex(std::move(cols), std::move(desc));
}

// Puts other rows under the same cursor, keeping its fields, index and range. The new rows must
// have the same columns in the same places, because the fields and index numbers are not made
// again.
void TkClientDataSet::SubstituirLinhas(std::shared_ptr<TkDadosCDS> dados) {
  RequireActive();
  EsquecerPendentes();
  FDados = std::move(dados);
  FState = TDataSetState::dsBrowse;
  // An active filter is compiled again, against the columns of the rows now in place.
  if (FFiltered && !FFilterText.empty()) FFilterExpr = CompilarFiltro(FFilterText, *FDados);
  Rebuild(false, true);
}

// Makes these columns the cursor's order; desc needs one entry per field, as the comparisons read
// both lists by the same position. The range and key buffer hold values for the old index fields
// and are dropped. The cursor ends on the first row.
void TkClientDataSet::SetIndex(std::vector<int> fields, std::vector<bool> desc) {
  FIndexFields = std::move(fields);
  FIndexDesc = std::move(desc);
  FIndexNames.clear();
  for (size_t i = 0; i < FIndexFields.size(); ++i) {
    if (i) FIndexNames += ";";
    FIndexNames += FDados->Colunas[static_cast<size_t>(FIndexFields[i])].Nome;
  }
  FRanged = false;
  FKeyBuffer.clear();
  Rebuild(false, true);
}

void TkClientDataSet::Sync() const {
  // Rebuilding is put off until somebody reads, so a run of changes costs one rebuild. That is why
  // const readers such as RecordCount can change the view here. The current row is kept when it is
  // still visible.
  if (FDados && (FPendente || FVersion != FDados->Versao)) const_cast<TkClientDataSet*>(this)->Rebuild(true, true);
}

// True when this cursor's own new row is waiting and nobody has changed the shared rows since.
// LinhaAtual can then answer without building the order.
bool TkClientDataSet::PendenteEmDia() const { return FPendente && FVersion == FDados->Versao; }

void TkClientDataSet::EsquecerPendentes() {
  FPendente = false;
  FNovas.clear();
}

// A strict comparison: rows with equal keys give false both ways, which lets the stable sort leave
// them in natural order. A descending field turns the result round, so its nulls come last.
bool TkClientDataSet::AntesNoIndice(uint32_t a, uint32_t b) const {
  const auto& cols = FDados->Colunas;
  for (size_t k = 0; k < FIndexFields.size(); ++k) {
    int r = CompararLinhas(cols[static_cast<size_t>(FIndexFields[k])], a, b);
    if (r != 0) return FIndexDesc[k] ? r > 0 : r < 0;
  }
  return false;
}

// The order of the live rows by the cursor's index: sorted once per index and
// version of the rows, then shared by every cursor that asks for it.
std::string TkClientDataSet::ChaveDoIndice() const {
  std::string chave;
  // Gives one text per order: fields 2 and 0, the second descending, make "2;0d;". No index gives
  // an empty text, under which the natural order is cached.
  for (size_t k = 0; k < FIndexFields.size(); ++k)
    chave += std::to_string(FIndexFields[k]) + (FIndexDesc[k] ? "d;" : ";");
  return chave;
}

// The columns a key of ChaveDoIndice sorts on.
std::vector<size_t> TkClientDataSet::ColunasDaChave(std::string_view chave) {
  std::vector<size_t> colunas;
  for (size_t i = 0; i < chave.size();) {
    const size_t fim = chave.find(';', i);
    // stoul stops at the first character that is not a digit, so the "d" of a descending part is
    // passed over: "2;0d;" gives 2 and 0. Each part ends with a semicolon, so the find succeeds.
    colunas.push_back(static_cast<size_t>(std::stoul(std::string(chave.substr(i, fim - i)))));
    i = fim + 1;
  }
  return colunas;
}

// The rows appended lately join the cursor's order by a merge: the index
// order is a stable sort of the natural order, and appended rows come after
// every row before them, so the old order merged with the new rows (sorted
// among themselves) is that sort.
void TkClientDataSet::MesclarNovas() {
  TkDadosCDS& d = *FDados;
  // Orders left from another version are thrown away before one is added, as the version stamp
  // covers the whole map.
  if (d.IndicesVersao != d.Versao) {
    d.Indices.clear();
    d.IndicesVersao = d.Versao;
  }
  std::string chave = ChaveDoIndice();
  // Another cursor on these rows may already have built this order since the rows were appended.
  if (d.Indices.contains(chave)) return;
  auto less = [this](uint32_t a, uint32_t b) { return AntesNoIndice(a, b); };
  if (!FIndexFields.empty()) std::stable_sort(FNovas.begin(), FNovas.end(), less);
  // Each new row goes after the old rows of its key (a binary search), the
  // old rows between two new ones copied as a block: a table filled row by
  // row and read in between (a find after every append) pays a copy of the
  // order per read, not a comparison of every row.
  const std::vector<uint32_t>& velha = *FOrdered;
  auto ordem = std::make_shared<std::vector<uint32_t>>();
  ordem->reserve(velha.size() + FNovas.size());
  auto de = velha.begin();
  for (uint32_t nova : FNovas) {
    // The search starts from the last cut because the new rows are sorted. With old keys 1, 3, 5
    // and a new 3, the block 1, 3 is copied, then the new row, then 5. With no index less is
    // always false, so the old order is copied whole and the new rows follow.
    const auto ate = std::upper_bound(de, velha.end(), nova, less);
    ordem->insert(ordem->end(), de, ate);
    ordem->push_back(nova);
    de = ate;
  }
  ordem->insert(ordem->end(), de, velha.end());
  d.Indices.emplace(std::move(chave), std::move(ordem));
}

std::shared_ptr<const std::vector<uint32_t>> TkClientDataSet::OrdemDoIndice() {
  TkDadosCDS& d = *FDados;
  if (d.IndicesVersao != d.Versao) {
    d.Indices.clear();
    d.IndicesVersao = d.Versao;
  }
  std::string chave = ChaveDoIndice();
  auto it = d.Indices.find(chave);
  if (it != d.Indices.end()) return it->second;
  // Starts from a copy of the natural order, which is what the stable sort falls back on for equal
  // keys.
  auto ordem = std::make_shared<std::vector<uint32_t>>(d.Ordem());
  if (!FIndexFields.empty()) {
    auto less = [this](uint32_t a, uint32_t b) { return AntesNoIndice(a, b); };
    // Rows loaded with an ORDER BY often arrive in this order already, and the check is one linear
    // pass where a sort would cost more.
    if (!std::is_sorted(ordem->begin(), ordem->end(), less)) std::stable_sort(ordem->begin(), ordem->end(), less);
  }
  d.Indices.emplace(std::move(chave), ordem);
  return ordem;
}

void TkClientDataSet::Rebuild(bool keepRow, bool reindex) {
  // The row is remembered by its id, since its position may differ in the new view.
  int64_t keep = keepRow && FPos < FRows.size() ? static_cast<int64_t>(FRows[FPos]) : -1;
  if (FPendente) {
    // After an insert that was put off, FRows is empty and the current row is known only as
    // FLinhaPendente. Its order is merged in if nobody else changed the rows, and reindex is
    // forced so that OrdemDoIndice picks up that order or sorts a new one.
    keep = keepRow ? static_cast<int64_t>(FLinhaPendente) : -1;
    if (FMesclavel && FVersion == FDados->Versao) MesclarNovas();
    EsquecerPendentes();
    reindex = true;
  }
  if (reindex || !FOrdered) FOrdered = OrdemDoIndice();
  const std::vector<uint32_t>& ordem = *FOrdered;
  size_t lo = 0, hi = ordem.size();
  if (FRanged) {
    lo = LowerBound(ordem, FRangeStart, FRangeStart.size());
    // A start that sorts after the end gives an empty view instead of a negative length. An empty
    // list of values matches every row, which leaves that side of the range open.
    hi = std::max(lo, UpperBound(ordem, FRangeEnd, FRangeEnd.size()));
  }
  if (FFiltered && FFilterExpr) {
    // A filter holding the index's leading fields equal to numbers sees
    // only their run (a binary search): a report that filters a table on
    // each employee's keys would otherwise test every row each time.
    std::vector<std::pair<int, int64_t>> iguais;
    FFilterExpr->Igualdades(*FDados, iguais);
    std::vector<rtl::Variant> chave;
    for (size_t i = 0; i < FIndexFields.size(); ++i) {
      const auto it = std::find_if(iguais.begin(), iguais.end(), [&](const auto& e) { return e.first == FIndexFields[i]; });
      // Only an unbroken run of leading fields can be searched: with the index A;B;C and a filter
      // on A and C, the key is A alone and the rest is tested row by row.
      if (it == iguais.end()) break;
      chave.emplace_back(static_cast<long long>(it->second));
    }
    if (!chave.empty() && lo < hi) {
      const std::span<const uint32_t> parte(ordem.data() + lo, hi - lo);
      const size_t a = LowerBound(parte, chave, chave.size());
      const size_t b = std::max(a, UpperBound(parte, chave, chave.size()));
      // The bounds are relative to parte, so both are added to the old lo, and hi must be set
      // before lo moves. With lo = 10, a = 5 and b = 8, the rows from 15 up to 18 remain.
      hi = lo + b;
      lo += a;
    }
    std::vector<uint32_t> vistas;
    for (size_t i = lo; i < hi; ++i)
      if (FFilterExpr->Avaliar(*FDados, ordem[i])) vistas.push_back(ordem[i]);
    // A filtered view owns its list of rows, while the unfiltered one below is a window on the
    // shared order and copies nothing.
    FRows = TLinhas(std::move(vistas));
  } else {
    FRows = TLinhas(FOrdered, lo, hi);
  }
  FVersion = FDados->Versao;
  if (keep >= 0) {
    const size_t pos = PosicaoNasLinhas(static_cast<uint32_t>(keep));
    if (pos < FRows.size()) {
      FPos = pos;
      FEof = FBof = false;
      return;
    }
  }
  // Reached when no row was to be kept or the kept one is not visible: the cursor goes to the
  // first row, and with no rows both end flags are raised.
  FPos = 0;
  FBof = true;
  FEof = FRows.empty();
}

// Gives the row's place in the view, or FRows.size() when it is not there. The id is checked first
// because the shared rows may have been emptied by another cursor, and comparing would then read
// past the columns.
size_t TkClientDataSet::PosicaoNasLinhas(uint32_t row) const {
  if (row >= FDados->Linhas()) return FRows.size();
  if (FIndexFields.empty()) return static_cast<size_t>(std::find(FRows.begin(), FRows.end(), row) - FRows.begin());
  // The rows are in index order: search the run of rows with the same key.
  auto it = std::partition_point(FRows.begin(), FRows.end(), [&](uint32_t r) { return AntesNoIndice(r, row); });
  // Several rows may share the key, so the run is walked until the id itself turns up or the key
  // changes.
  for (; it != FRows.end() && !AntesNoIndice(row, *it); ++it)
    if (*it == row) return static_cast<size_t>(it - FRows.begin());
  return FRows.size();
}

// The id of the current row, or -1 when closed or without rows. After Next has raised Eof this is
// still the last row, as the position stays there.
int64_t TkClientDataSet::LinhaAtual() const {
  if (!FDados) return -1;
  if (PendenteEmDia()) return FLinhaPendente;
  Sync();
  if (FPos >= FRows.size()) return -1;
  return FRows[FPos];
}

// Leaving an edit by moving away posts it, while a key being set is simply abandoned. It does not
// sync, which lets Append follow Append without building the order in between; CheckBrowseMode
// adds that step.
void TkClientDataSet::SairDaEdicao() {
  RequireActive();
  if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) Post();
  else if (FState == TDataSetState::dsSetKey) FState = TDataSetState::dsBrowse;
}

void TkClientDataSet::CheckBrowseMode() {
  SairDaEdicao();
  Sync();
}

void TkClientDataSet::MoveToPos(size_t pos) {
  FPos = pos;
  FEof = FBof = false;
}

void TkClientDataSet::First() {
  CheckBrowseMode();
  FPos = 0;
  FBof = true;
  FEof = FRows.empty();
}

void TkClientDataSet::Last() {
  CheckBrowseMode();
  FPos = FRows.empty() ? 0 : FRows.size() - 1;
  FEof = true;
  FBof = FRows.empty();
}

void TkClientDataSet::Next() {
  CheckBrowseMode();

  if (FRows.empty()) {
    FEof = FBof = true;
    return;
  }
  FBof = false;
  // On the last row the position stays and only FEof is raised. With three rows, Next from
  // position 2 leaves it at 2, so the usual loop ends with the last row still current.
  if (FPos + 1 < FRows.size()) {
    ++FPos;
    FEof = false;
  } else {
    FEof = true;
  }
}

void TkClientDataSet::Prior() {
  CheckBrowseMode();
  if (FRows.empty()) {
    FEof = FBof = true;
    return;
  }
  FEof = false;
  if (FPos > 0) {
    --FPos;
    FBof = false;
  } else {
    FBof = true;
  }
}

int TkClientDataSet::MoveBy(int distance) {
  int moved = 0;
  while (distance > 0 && !FEof) {
    size_t before = FPos;
    Next();
    // Counts only steps that changed the row. From the first of three rows, MoveBy(5) steps twice,
    // the third Next raises FEof without moving, and the result is 2.
    if (FPos != before) ++moved;
    --distance;
  }
  while (distance < 0 && !FBof) {
    size_t before = FPos;
    Prior();
    if (FPos != before) --moved;
    ++distance;
  }
  return moved;
}

bool TkClientDataSet::IsEmpty() const {
  if (!FDados) return true;
  Sync();
  return FRows.empty();
}

int TkClientDataSet::RecordCount() const {
  if (!FDados) return 0;
  Sync();
  return static_cast<int>(FRows.size());
}

int TkClientDataSet::RecNo() const {
  if (!FDados) return 0;
  Sync();
  // A row being inserted has no place yet and reports -1; otherwise rows count from 1, and 0 means
  // no rows.
  if (FState == TDataSetState::dsInsert) return -1;
  return FRows.empty() ? 0 : static_cast<int>(FPos) + 1;
}

void TkClientDataSet::SetRecNo(int recNo) {
  CheckBrowseMode();
  if (FRows.empty()) return;
  // Numbers outside the rows go to the nearest end: with ten rows, 0 becomes 1 and 99 becomes 10.
  int n = std::clamp(recNo, 1, static_cast<int>(FRows.size()));
  MoveToPos(static_cast<size_t>(n - 1));
}

// ------------------------------------------------------------------ index

std::vector<int> TkClientDataSet::ParseFieldList(std::string_view names) const {
  std::vector<int> out;
  size_t start = 0;
  while (start <= names.size()) {
    size_t p = names.find(';', start);
    std::string_view part = names.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start);
    std::string name = rtl::Trim(part);
    // Empty parts are skipped, so "A;;B;" gives A and B. The numbers come out in the order
    // written, which is the order that values for Locate must follow.
    if (!name.empty()) {
      auto it = FNomes.find(Upper(name));
      if (it == FNomes.end()) Fail("Campo '" + name + "' não encontrado");
      out.push_back(it->second);
    }
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  return out;
}

void TkClientDataSet::SetIndexFieldNames(std::string_view names) {
  CheckBrowseMode();
  std::vector<int> fields = ParseFieldList(names);
  // Asking again for the index already in use, all ascending, changes nothing, so an active range
  // is kept as well.
  if (fields == FIndexFields && std::none_of(FIndexDesc.begin(), FIndexDesc.end(), [](bool b) { return b; })) return;
  // SetIndex moves to the first row, so the current one is noted before and looked up again in the
  // new order.
  int64_t keep = LinhaAtual();
  SetIndex(fields, std::vector<bool>(fields.size(), false));
  if (keep >= 0) {
    const size_t pos = PosicaoNasLinhas(static_cast<uint32_t>(keep));
    if (pos < FRows.size()) MoveToPos(pos);
  }
}

std::string TkClientDataSet::GetIndexFieldNames() const { return FIndexNames; }

// Compares the first count fields of the index with the keys, turned round for descending fields.
// A count of zero matches every row.
int TkClientDataSet::CompareKey(uint32_t row, const std::vector<rtl::Variant>& keys, size_t count) const {
  for (size_t k = 0; k < count; ++k) {
    int r = CompararCelula(FDados->Colunas[static_cast<size_t>(FIndexFields[k])], row, keys[k]);
    if (r != 0) return FIndexDesc[k] ? -r : r;
  }
  return 0;
}

namespace {
// A key resolved once to its column's kind, so that comparing it with a row
// converts nothing: an integer (a code, a scaled exact numeric), a real (a
// date, a float), a text. Compares as CompararCelula compares the key; a key
// that does not convert (CompararCelula would fail on the first row it
// reaches) stays unresolved and is compared by CompararCelula itself.
struct TChaveResolvida {
  enum class TModo : uint8_t { Celula, Nula, Inteira, RealDeInteira, Real, Texto };
  // Column and key are held by pointer, so a resolved key must not outlive either. The searches
  // here use it only while both are in place.
  const TColunaCDS* Col = nullptr;
  const rtl::Variant* V = nullptr;
  TModo Modo = TModo::Celula;
  bool Desc = false;
  int64_t I = 0;
  double D = 0;
  std::string S;

  void Resolver(const TColunaCDS& col, const rtl::Variant& v, bool desc) {
    Col = &col;
    V = &v;
    Desc = desc;
    Modo = TModo::Celula;
    if (v.IsClear()) {
      Modo = TModo::Nula;
      return;
    }
    try {
      switch (col.Armazem) {
        case TArmazem::Inteiro:
          // These cases must stay in step with CompararCelula, since a search may use either one
          // and both have to agree on the same rows.
          if (col.Escala == 0 && (v.Type() == rtl::VarType::Integer || v.Type() == rtl::VarType::Boolean)) {
            I = v.AsInt64();
            Modo = TModo::Inteira;
          } else if (col.Escala > 0 && v.Type() != rtl::VarType::Double) {
            I = VariantToScaled(v, col.Escala);
            Modo = TModo::Inteira;
          } else {
            D = v.AsFloat();
            Modo = TModo::RealDeInteira;
          }
          break;
        case TArmazem::Real:
          D = VariantToReal(v, col.Tipo);
          Modo = TModo::Real;
          break;
        case TArmazem::Texto:
          S = v.AsString();
          Modo = TModo::Texto;
          break;
      }
    } catch (...) {  // compared row by row, failing where it always did
      Modo = TModo::Celula;
    }
  }
  bool Resolvida() const { return Modo != TModo::Celula; }
  // The row against the key, in the column's order (not the index's).
  int Comparar(uint32_t row) const {
    const TColunaCDS& c = *Col;
    switch (Modo) {
      case TModo::Celula:
        return CompararCelula(c, row, *V);
      case TModo::Nula:
        // Against a null key a null row is equal and any other row comes after.
        return c.Nulo[row] ? 0 : 1;
      default:
        break;
    }
    if (c.Nulo[row]) return -1;
    switch (Modo) {
      case TModo::Inteira:
        return Cmp(c.I[row], I);
      case TModo::RealDeInteira:
        return Cmp(ScaledToDouble(c.I[row], c.Escala), D);
      case TModo::Real:
        return Cmp(c.D[row], D);
      default: {
        const int r = c.S[row].compare(S);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
      }
    }
  }
};

// The keys of one search, resolved once (see TChaveResolvida); compared in
// the order of the index they search (descending parts reversed).
class TChavesResolvidas {
 public:
  // Keeps the keys in a fixed array, so that a search allocates no list for them. Acrescentar does
  // not check the limit; callers keep within it.
  static constexpr size_t kMaximo = 8;  // longer keys take CompareKey
  TChavesResolvidas() = default;
  TChavesResolvidas(const TkDadosCDS& dados, const std::vector<int>& campos, const std::vector<bool>& desc,
                    const std::vector<rtl::Variant>& keys, size_t count) {
    for (size_t k = 0; k < count && k < kMaximo; ++k)
      Acrescentar(dados.Colunas[static_cast<size_t>(campos[k])], keys[k], desc[k]);
  }
  void Acrescentar(const TColunaCDS& col, const rtl::Variant& v, bool desc) { FChaves[FCount++].Resolver(col, v, desc); }
  size_t Count() const { return FCount; }
  const TChaveResolvida& operator[](size_t k) const { return FChaves[k]; }
  int Comparar(uint32_t row) const {
    for (size_t k = 0; k < FCount; ++k) {
      const TChaveResolvida& c = FChaves[k];
      const int r = c.Comparar(row);
      if (r != 0) return c.Desc ? -r : r;
    }
    return 0;
  }

 private:
  std::array<TChaveResolvida, kMaximo> FChaves;
  size_t FCount = 0;
};
}  // namespace

size_t TkClientDataSet::LowerBound(std::span<const uint32_t> rows, const std::vector<rtl::Variant>& keys,
                                   size_t count) const {
  if (count <= TChavesResolvidas::kMaximo) {
    const TChavesResolvidas chaves(*FDados, FIndexFields, FIndexDesc, keys, count);
    // Finds the first row that does not come before the key. The rows must be in index order, and
    // the result is rows.size() when they all come before it.
    auto it = std::partition_point(rows.begin(), rows.end(), [&](uint32_t r) { return chaves.Comparar(r) < 0; });
    return static_cast<size_t>(it - rows.begin());
  }
  auto it = std::partition_point(rows.begin(), rows.end(),
                                 [&](uint32_t r) { return CompareKey(r, keys, count) < 0; });
  return static_cast<size_t>(it - rows.begin());
}

size_t TkClientDataSet::UpperBound(std::span<const uint32_t> rows, const std::vector<rtl::Variant>& keys,
                                   size_t count) const {
  if (count <= TChavesResolvidas::kMaximo) {
    const TChavesResolvidas chaves(*FDados, FIndexFields, FIndexDesc, keys, count);
    // Finds the first row past the key, so LowerBound and UpperBound enclose the equal rows: with
    // 1, 3, 3, 5 and the key 3 they give 1 and 3.
    auto it = std::partition_point(rows.begin(), rows.end(), [&](uint32_t r) { return chaves.Comparar(r) <= 0; });
    return static_cast<size_t>(it - rows.begin());
  }
  auto it = std::partition_point(rows.begin(), rows.end(),
                                 [&](uint32_t r) { return CompareKey(r, keys, count) <= 0; });
  return static_cast<size_t>(it - rows.begin());
}

void TkClientDataSet::RequireIndex(size_t keys) const {
  if (FIndexFields.empty()) Fail("Pesquisa por chave sem campos de índice");
  // Fewer values than index fields are accepted and search by the leading ones; more have no field
  // to compare with. Callers pass 0 to ask only that an index exists.
  if (keys > FIndexFields.size())
    Fail("Pesquisa com " + std::to_string(keys) + " valores num índice de " + std::to_string(FIndexFields.size()) +
         " campos (" + FIndexNames + ")");
}

// kind 0: exact; 1: first at or after; 3: last at or before.
bool TkClientDataSet::GotoKeyPos(const std::vector<rtl::Variant>& keys, size_t count, int kind) {
  RequireIndex(count);
  if (FRows.empty()) return false;
  if (kind == 3) {
    // The last row not after the key stands just before the upper bound: with 10, 20, 20, 30 and
    // the key 20 the bound is 3 and the cursor goes to position 2. A key before all rows gives 0,
    // and the cursor does not move.
    size_t up = UpperBound(FRows, keys, count);
    if (up == 0) return false;
    MoveToPos(up - 1);
    return true;
  }
  size_t lo = LowerBound(FRows, keys, count);
  if (kind == 1) {
    // When every row comes before the key, the cursor stands on the last one with FEof raised and
    // the result is false.
    if (lo >= FRows.size()) {
      FPos = FRows.size() - 1;
      FEof = true;
      FBof = false;
      return false;
    }
    MoveToPos(lo);
    return true;
  }
  // The lower bound is only the place where the key would be, so the row there must still be
  // compared. On a miss the position is unchanged.
  if (lo >= FRows.size() || CompareKey(FRows[lo], keys, count) != 0) return false;
  MoveToPos(lo);
  return true;
}

bool TkClientDataSet::FindKey(const std::vector<rtl::Variant>& keys) {
  CheckBrowseMode();
  return GotoKeyPos(keys, keys.size(), 0);
}

void TkClientDataSet::FindNearest(const std::vector<rtl::Variant>& keys) {
  CheckBrowseMode();
  GotoKeyPos(keys, keys.size(), 1);
}

void TkClientDataSet::SetKey() {
  CheckBrowseMode();
  RequireIndex(0);
  // One value per index field, all null: a field left unset is compared as null unless
  // SetKeyFieldCount leaves it out. EditKey differs in keeping the values set earlier.
  FKeyBuffer.assign(FIndexFields.size(), rtl::Variant::Null());
  FState = TDataSetState::dsSetKey;
}

void TkClientDataSet::EditKey() {
  CheckBrowseMode();
  RequireIndex(0);
  FKeyBuffer.resize(FIndexFields.size(), rtl::Variant::Null());
  FState = TDataSetState::dsSetKey;
}

void TkClientDataSet::SetKeyFieldCount(int n) { FKeyFieldCount = n; }

int TkClientDataSet::KeyFieldCount() const {
  int all = static_cast<int>(FIndexFields.size());
  // A negative count stands for all the index fields, and larger counts are cut down to them.
  return FKeyFieldCount < 0 ? all : std::min(FKeyFieldCount, all);
}

bool TkClientDataSet::GotoKey() { return GotoKeyAproximado(0); }

void TkClientDataSet::GotoNearest() { GotoKeyAproximado(1); }

bool TkClientDataSet::GotoKeyAproximado(int kind) {
  FState = TDataSetState::dsBrowse;
  CheckBrowseMode();
  std::vector<rtl::Variant> keys = FKeyBuffer;
  // Fills up to one value per index field, so that the comparison never reads past the keys, even
  // when SetKey was not called for this index.
  keys.resize(FIndexFields.size(), rtl::Variant::Null());
  return GotoKeyPos(keys, static_cast<size_t>(KeyFieldCount()), kind);
}

// Moves to the first visible row that matches all the values, or returns false without moving from
// the current row. It looks in a hash table of the fields, in a run of the index found by binary
// search, or through all the rows; the ways differ in cost and must find the same row.
bool TkClientDataSet::Locate(std::string_view fields, const rtl::Variant& values, TLocateOptions options) {
  CheckBrowseMode();
  std::vector<int> cols = ParseFieldList(fields);
  if (cols.empty()) Fail("Locate sem campos");
  std::vector<rtl::Variant> keys;
  if (values.IsArray()) {
    for (int i = values.LowBound(); i <= values.HighBound(); ++i) keys.push_back(values[i]);
  } else {
    keys.push_back(values);
  }
  if (keys.size() != cols.size())
    Fail("Locate: " + std::to_string(cols.size()) + " campos e " + std::to_string(keys.size()) + " valores");
  const bool ci = (options & loCaseInsensitive) != 0;
  const bool partial = (options & loPartialKey) != 0;
  // Text keys the options change (upper-cased, or a prefix) are compared row
  // by row as texts; every other key is resolved once to its column's kind.
  std::vector<uint8_t> comOpcoes(cols.size(), 0);
  std::vector<std::string> textKeys(keys.size());
  TChavesResolvidas chaves;
  bool resolvidas = cols.size() <= TChavesResolvidas::kMaximo;
  for (size_t k = 0; k < keys.size(); ++k) {
    const TColunaCDS& c = FDados->Colunas[static_cast<size_t>(cols[k])];
    // A null key is left out of the text options and matches null cells as usual.
    if ((ci || partial) && c.Armazem == TArmazem::Texto && !keys[k].IsClear()) {
      comOpcoes[k] = 1;
      textKeys[k] = ci ? rtl::AnsiUpperCase(keys[k].AsString()) : keys[k].AsString();
    }
    if (resolvidas) {
      chaves.Acrescentar(c, keys[k], false);
      // Resolving stops at the first key that does not convert. That key and the ones after it are
      // compared through CompararCelula, so a conversion error appears only if a row reaches them.
      resolvidas = chaves[k].Resolvida();
    }
  }
  auto casa = [&](uint32_t row) {
    for (size_t k = 0; k < cols.size(); ++k) {
      const TColunaCDS& c = FDados->Colunas[static_cast<size_t>(cols[k])];
      if (comOpcoes[k]) {
        if (c.Nulo[row]) return false;
        const std::string v = ci ? rtl::AnsiUpperCase(c.S[row]) : c.S[row];
        // rfind with position 0 tests only the beginning of the text, which makes it a prefix test
        // without searching further in.
        if (partial ? v.rfind(textKeys[k], 0) != 0 : v != textKeys[k]) return false;
      } else if (k < chaves.Count() ? chaves[k].Comparar(row) != 0 : CompararCelula(c, row, keys[k]) != 0) {
        return false;
      }
    }
    return true;
  };
  // The located fields that make up the first fields of the index (with
  // keys compared in the index's order) narrow the search to their run of
  // equal keys by binary search; the walk then checks the rest in that run.
  TChavesResolvidas prefixo;
  if (resolvidas) {
    for (size_t i = 0; i < FIndexFields.size() && prefixo.Count() < TChavesResolvidas::kMaximo; ++i) {
      // The fields may be named in any order: with the index A;B;C, locating "B;A" uses A and then
      // B as the prefix. The first index field that was not asked for, or whose key the options
      // change, ends it.
      const auto k = static_cast<size_t>(std::find(cols.begin(), cols.end(), FIndexFields[i]) - cols.begin());
      if (k == cols.size() || comOpcoes[k]) break;
      prefixo.Acrescentar(FDados->Colunas[static_cast<size_t>(cols[k])], keys[k], FIndexDesc[i]);
    }
  }
  // Keys of their column's own kind (or null), every field not in the
  // index's leading run: the hash table of the fields (see TCacheLocate).
  bool porTabela = resolvidas && prefixo.Count() < cols.size() && FRows.size() > 64;
  for (size_t k = 0; porTabela && k < cols.size(); ++k) {
    using M = TChaveResolvida::TModo;
    const M m = chaves[k].Modo;
    const TArmazem a = FDados->Colunas[static_cast<size_t>(cols[k])].Armazem;
    // The key must hash like the cells it equals. A real key on an integer column is hashed as a
    // double and would never meet the integer's hash, and a NaN key compares as equal to every
    // number, which a hash cannot express.
    porTabela = !comOpcoes[k] && (m == M::Nula || (m == M::Inteira && a == TArmazem::Inteiro) ||
                                  (m == M::Real && a == TArmazem::Real && !std::isnan(chaves[k].D)) ||
                                  (m == M::Texto && a == TArmazem::Texto));
  }
  if (porTabela) {
    // Other fields, changed rows or another view start a new count, so the next search on them is
    // walked again.
    if (!FCacheLocate || !FCacheLocate->Vale(*this, cols)) {
      FCacheLocate = std::make_unique<TCacheLocate>();
      FCacheLocate->Cols = cols;
      FCacheLocate->Dados = FDados;
      FCacheLocate->Versao = FDados->Versao;
      FCacheLocate->Linhas = FRows;
    }
    TCacheLocate& t = *FCacheLocate;
    if (++t.Buscas == 2) {
      t.Tabela.reserve(FRows.size());
      for (size_t pos = 0; pos < FRows.size(); ++pos) {
        uint64_t h = 0;
        for (int col : cols) h = TCacheLocate::Misturar(h, TCacheLocate::HashCelula(FDados->Colunas[static_cast<size_t>(col)], FRows[pos]));
        t.Tabela.emplace_back(h, static_cast<uint32_t>(pos));
      }
      // Pairs sort by hash and then by position, so within one hash the rows stand in the cursor's
      // order.
      std::sort(t.Tabela.begin(), t.Tabela.end());
    }
    if (t.Buscas >= 2) {
      uint64_t h = 0;
      for (size_t k = 0; k < cols.size(); ++k) {
        const TChaveResolvida& c = chaves[k];
        using M = TChaveResolvida::TModo;
        const uint64_t v = c.Modo == M::Nula      ? TCacheLocate::kNulo
                           : c.Modo == M::Inteira ? TCacheLocate::Hash(c.I)
                           : c.Modo == M::Real    ? TCacheLocate::Hash(c.D)
                                                  : TCacheLocate::Hash(c.S);
        h = TCacheLocate::Misturar(h, v);
      }
      // Position 0 with the key's hash is the lowest possible pair, so the search lands on the
      // first entry of that hash.
      auto it = std::lower_bound(t.Tabela.begin(), t.Tabela.end(), std::make_pair(h, uint32_t{0}));
      for (; it != t.Tabela.end() && it->first == h; ++it)
        if (casa(FRows[it->second])) {
          MoveToPos(it->second);
          return true;
        }
      // Every row that could match carries this hash, so none is left to walk. casa is still
      // needed above, because different values can share a hash.
      return false;
    }
  }
  size_t ini = 0, fim = FRows.size();
  if (prefixo.Count() > 0) {
    const std::span<const uint32_t> linhas = FRows;
    // The view keeps the index order even when filtered, so the run of equal leading keys can be
    // found by halving. With no prefix, the loop below covers every row.
    ini = static_cast<size_t>(
        std::partition_point(linhas.begin(), linhas.end(), [&](uint32_t r) { return prefixo.Comparar(r) < 0; }) -
        linhas.begin());
    fim = static_cast<size_t>(std::partition_point(linhas.begin() + static_cast<std::ptrdiff_t>(ini), linhas.end(),
                                                   [&](uint32_t r) { return prefixo.Comparar(r) <= 0; }) -
                              linhas.begin());
  }
  for (size_t pos = ini; pos < fim; ++pos) {
    if (casa(FRows[pos])) {
      MoveToPos(pos);
      return true;
    }
  }
  return false;
}

rtl::Variant TkClientDataSet::Lookup(std::string_view keyFields, const rtl::Variant& keyValues,
                                     std::string_view resultFields) {
  // The search moves this very cursor, so its place is saved and put back afterwards. A cursor has
  // one save point, so Lookup replaces the one a caller had set.
  SetSavePoint();
  rtl::Variant result = rtl::Variant::Null();
  if (Locate(keyFields, keyValues)) {
    std::vector<int> cols = ParseFieldList(resultFields);
    // One result field gives its value, several give an array in the order named, and no matching
    // row gives Null.
    if (cols.size() == 1) {
      result = ReadValue(cols[0]);
    } else {
      std::vector<rtl::Variant> vals;
      for (int c : cols) vals.push_back(ReadValue(c));
      result = rtl::VarArrayOf(vals);
    }
  }
  RestoreSavePoint();
  return result;
}

void TkClientDataSet::SetRange(const std::vector<rtl::Variant>& start, const std::vector<rtl::Variant>& end) {
  CheckBrowseMode();
  // Either side may name fewer fields than the index: with A;B, a start and end of 5 show every
  // row whose A is 5, whatever its B.
  RequireIndex(std::max(start.size(), end.size()));
  FRangeStart = start;
  FRangeEnd = end;
  FRanged = true;
  // The order itself is unchanged and CheckBrowseMode has just synced it, so only the bounds are
  // searched again.
  Rebuild(false, false);
}

void TkClientDataSet::CancelRange() {
  CheckBrowseMode();
  if (!FRanged) return;
  FRanged = false;
  Rebuild(true, false);
}

void TkClientDataSet::SetFilter(std::string_view text) {
  RequireActive();
  FFilterText = std::string(text);
  // A blank text leaves no expression, which shows every row. The view changes only if filtering
  // is on; otherwise the filter waits for SetFiltered.
  FFilterExpr = rtl::Trim(text).empty() ? nullptr : CompilarFiltro(text, *FDados);
  if (FFiltered) {
    CheckBrowseMode();
    Rebuild(false, false);
  }
}

void TkClientDataSet::SetFiltered(bool on) {
  RequireActive();
  CheckBrowseMode();
  if (on && !FFilterExpr && !rtl::Trim(FFilterText).empty()) FFilterExpr = CompilarFiltro(FFilterText, *FDados);
  FFiltered = on;
  Rebuild(false, false);
}

void TkClientDataSet::SetSavePoint() {
  CheckBrowseMode();
  FSaveRow = LinhaAtual();
  // Both the id and the position are kept: the position is a quick first guess, and the id finds
  // the row if the view has changed in between.
  FSavePos = FPos;
  FSaveEof = FEof;
  FSaveBof = FBof;
}

void TkClientDataSet::RestoreSavePoint() {
  CheckBrowseMode();
  if (FSavePos < FRows.size() && FSaveRow >= 0 && FRows[FSavePos] == static_cast<uint32_t>(FSaveRow)) {
    FPos = FSavePos;
  } else if (FSaveRow >= 0) {
    auto it = std::find(FRows.begin(), FRows.end(), static_cast<uint32_t>(FSaveRow));
    if (it == FRows.end()) {
      // The saved row is no longer visible, so the cursor goes to the first row and the saved end
      // flags are not applied.
      First();
      return;
    }
    FPos = static_cast<size_t>(it - FRows.begin());
  } else {
    FPos = 0;
  }
  FEof = FSaveEof;
  FBof = FSaveBof;
}

// A bookmark is the row id, so it survives a change of index and can be used in a clone over the
// same rows. Without a current row it is -1, which BookmarkValid refuses.
TBookmark TkClientDataSet::GetBookmark() const { return LinhaAtual(); }

// A bookmark is mostly taken to come back after a look at the next rows:
// the rows around the cursor are looked at first, so a walk that marks and
// returns at every row costs its rows once, not once per row. A row stands
// once in FRows, so the first place found is its place.
size_t TkClientDataSet::PosicaoDoMarcador(uint32_t row) const {
  constexpr size_t kPerto = 16;
  const size_t n = FRows.size();
  // With FPos at 100, positions 84 to 116 are looked at before the full search; near the ends the
  // window is cut to the rows there are.
  const size_t ini = FPos > kPerto ? FPos - kPerto : 0, fim = std::min(n, FPos + kPerto + 1);
  for (size_t i = ini; i < fim; ++i)
    if (FRows[i] == row) return i;
  return static_cast<size_t>(std::find(FRows.begin(), FRows.end(), row) - FRows.begin());
}

bool TkClientDataSet::BookmarkValid(TBookmark bm) const {
  if (!FDados || bm < 0 || static_cast<size_t>(bm) >= FDados->Linhas() || FDados->Apagada[static_cast<size_t>(bm)])
    return false;
  Sync();
  // Being live is not enough: a row hidden by the filter or range has no position to go to and is
  // reported as not valid.
  return PosicaoDoMarcador(static_cast<uint32_t>(bm)) < FRows.size();
}

void TkClientDataSet::GotoBookmark(TBookmark bm) {
  CheckBrowseMode();
  const size_t pos = bm < 0 ? FRows.size() : PosicaoDoMarcador(static_cast<uint32_t>(bm));
  if (pos >= FRows.size()) Fail("Registro não encontrado (marcador inválido)");
  MoveToPos(pos);
}

// ---------------------------------------------------------------- editing

rtl::Variant TkClientDataSet::ReadValue(int col) const {
  if (!FDados) Fail("Operação não permitida em um dataset fechado");
  if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
    return FBuffer[static_cast<size_t>(col)];
  if (FState == TDataSetState::dsSetKey) {
    // While a key is being set, index fields read from the key buffer; the other columns fall
    // through to the current row.
    for (size_t k = 0; k < FIndexFields.size() && k < FKeyBuffer.size(); ++k)
      if (FIndexFields[k] == col) return FKeyBuffer[k];
  }
  int64_t row = LinhaAtual();
  if (row < 0) return rtl::Variant::Null();
  return ValorCelula(FDados->Colunas[static_cast<size_t>(col)], static_cast<uint32_t>(row));
}

void TkClientDataSet::WriteValue(int col, const rtl::Variant& v) {
  RequireActive();
  if (FState == TDataSetState::dsSetKey) {
    for (size_t k = 0; k < FIndexFields.size(); ++k)
      if (FIndexFields[k] == col) {
        FKeyBuffer[k] = v;
        return;
      }
    Fail("Campo '" + FDados->Colunas[static_cast<size_t>(col)].Nome + "' não pertence ao índice (" + FIndexNames + ")");
  }
  if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
    Fail("Dataset não está em modo de edição ou inserção");
  FBuffer[static_cast<size_t>(col)] = v;
}

// Must run before the rows are touched, as it copies them in their present state. The whole copy
// is made at the first change only; later calls just raise the count. The sorted orders are not
// carried into it.
void TkClientDataSet::SnapshotForLog() {
  if (FDados->LogChanges && !FDados->Original) {
    auto copy = std::make_shared<TkDadosCDS>(*FDados);
    copy->Original.reset();
    copy->Indices.clear();
    FDados->Original = std::move(copy);
  }
  if (FDados->LogChanges) ++FDados->Mudancas;
}

void TkClientDataSet::Append() {
  SairDaEdicao();
  // When this cursor's last insert is still waiting and in step, syncing is skipped, so a run of
  // appends does not build the order once per row.
  if (!PendenteEmDia()) Sync();
  FBuffer.assign(FDados->Colunas.size(), rtl::Variant::Null());
  FInsertAtEnd = true;
  FState = TDataSetState::dsInsert;
}

void TkClientDataSet::Insert() {
  SairDaEdicao();
  if (!PendenteEmDia()) Sync();
  FBuffer.assign(FDados->Colunas.size(), rtl::Variant::Null());
  int64_t row = LinhaAtual();
  // With no rows, or after running past the last one, the new row goes to the end; otherwise it
  // goes before the current row, remembered by its id.
  FInsertAtEnd = row < 0 || FEof;
  FInsertBefore = row;
  FState = TDataSetState::dsInsert;
}

void TkClientDataSet::Edit() {
  CheckBrowseMode();
  int64_t row = LinhaAtual();
  if (row < 0) Fail("Edit: nenhum registro corrente");
  FBuffer.clear();
  // The buffer gets the whole row, so that Post can write every column back and compare each with
  // what was stored.
  for (const TColunaCDS& c : FDados->Colunas) FBuffer.push_back(ValorCelula(c, static_cast<uint32_t>(row)));
  FState = TDataSetState::dsEdit;
}

// Leaving the state is enough, since nothing reaches the columns before Post.
void TkClientDataSet::Cancel() {
  if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert || FState == TDataSetState::dsSetKey)
    FState = TDataSetState::dsBrowse;
}

void TkClientDataSet::Post() {
  if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert) return;
  TkDadosCDS& d = *FDados;
  // Convert everything first, so that a bad value leaves the rows unchanged.
  struct Cell {
    bool null = true;
    int64_t i = 0;
    double r = 0;
    std::string s;
  };
  std::vector<Cell> cells(d.Colunas.size());
  for (size_t k = 0; k < d.Colunas.size(); ++k) {
    const TColunaCDS& c = d.Colunas[k];
    const rtl::Variant& v = FBuffer[k];
    Cell& cell = cells[k];
    if (v.IsClear()) continue;
    cell.null = false;
    try {
      switch (c.Armazem) {
        case TArmazem::Inteiro:
          if (c.Tipo == ftBoolean) cell.i = v.IsString() ? rtl::StrToBool(rtl::Trim(v.AsString())) : v.AsFloat() != 0.0;
          else cell.i = VariantToScaled(v, c.Escala);
          break;
        case TArmazem::Real:
          cell.r = VariantToReal(v, c.Tipo);
          break;
        case TArmazem::Texto:
          cell.s = v.AsString();
          break;
      }
    } catch (const rtl::Exception& e) {
      Fail("Valor inválido para o campo '" + c.Nome + "': " + e.Message());
    }
  }
  SnapshotForLog();
  // A new row on a cursor that shows every row leaves the cursor's order to
  // be put in step when next needed (see FPendente); appended to a cursor in
  // step, it is merged in then rather than sorted again with the others.
  const bool adiada = FState == TDataSetState::dsInsert && !FRanged && !(FFiltered && FFilterExpr);
  // Taken before the version rises. Merging needs a cursor in step, an order to merge into, and a
  // row that goes to the end; a row inserted between others breaks the rule that new rows follow
  // all the old ones.
  const bool mesclavel = FVersion == d.Versao && (FPendente ? FMesclavel : FOrdered != nullptr) &&
                         (FInsertAtEnd || FInsertBefore < 0);
  uint32_t row;
  if (FState == TDataSetState::dsInsert) {
    // Ids are handed out in sequence, so the new one is the count before the push. Each column and
    // Apagada must grow by exactly one, or later ids would point at different rows in different
    // columns.
    row = static_cast<uint32_t>(d.Linhas());
    for (size_t k = 0; k < d.Colunas.size(); ++k) {
      TColunaCDS& c = d.Colunas[k];
      c.Nulo.push_back(cells[k].null ? 1 : 0);
      if (c.Armazem == TArmazem::Inteiro) c.I.push_back(cells[k].i);
      else if (c.Armazem == TArmazem::Real) c.D.push_back(cells[k].r);
      else c.S.push_back(std::move(cells[k].s));
    }
    d.Apagada.push_back(0);
    d.Colocar(row, !FInsertAtEnd && FInsertBefore >= 0 ? FInsertBefore : -1);
  } else {
    row = static_cast<uint32_t>(LinhaAtual());
    const bool cursorEmDia = FVersion == d.Versao && !FPendente && FOrdered != nullptr;
    std::vector<bool> mudou(d.Colunas.size(), false);
    for (size_t k = 0; k < d.Colunas.size(); ++k) {
      TColunaCDS& c = d.Colunas[k];
      const Cell& n = cells[k];
      const bool eraNulo = c.Nulo[row] != 0;
      // Must be worked out before the lines below overwrite the cell. A value that stays null
      // counts as unchanged.
      mudou[k] = eraNulo != n.null ||
                 (!n.null && (c.Armazem == TArmazem::Inteiro ? c.I[row] != n.i
                              : c.Armazem == TArmazem::Real  ? c.D[row] != n.r
                                                             : c.S[row] != n.s));
      c.Nulo[row] = cells[k].null ? 1 : 0;
      if (c.Armazem == TArmazem::Inteiro) c.I[row] = cells[k].i;
      else if (c.Armazem == TArmazem::Real) c.D[row] = cells[k].r;
      else c.S.Definir(row, cells[k].s);
    }
    // The orders sorted on columns the edit left alone stay right: keep
    // them, so that editing row after row (a listing correcting the amounts
    // it prints) does not sort the whole table again each time.
    const bool emDia = d.IndicesVersao == d.Versao;
    ++d.Versao;
    if (emDia) {
      for (auto it = d.Indices.begin(); it != d.Indices.end();) {
        const auto colunas = ColunasDaChave(it->first);
        const bool afetada = std::any_of(colunas.begin(), colunas.end(), [&](size_t c) { return c < mudou.size() && mudou[c]; });
        it = afetada ? d.Indices.erase(it) : std::next(it);
      }
      d.IndicesVersao = d.Versao;
      // The row kept its place in this cursor's order, and its range is on
      // the same keys: the cursor stays as it is, unless its filter now
      // leaves the row out (then it is rebuilt below).
      const auto propria = d.Indices.find(ChaveDoIndice());
      // The cursor can stay as it is only when the surviving order is the very one it is showing.
      // Other cursors see the new version and rebuild when they next read.
      if (cursorEmDia && propria != d.Indices.end() && propria->second == FOrdered &&
          !(FFiltered && FFilterExpr && !FFilterExpr->Avaliar(d, row))) {
        FState = TDataSetState::dsBrowse;
        FVersion = d.Versao;
        return;
      }
    }
  }
  // An edit has already raised the version in its own branch. Here the cached orders are not
  // stamped again, as they lack the new row.
  if (FState == TDataSetState::dsInsert) ++d.Versao;
  FState = TDataSetState::dsBrowse;
  if (adiada) {
    // Starts a new list, or adds to the one from earlier inserts still waiting. If this row cannot
    // be merged the list is dropped, and the next Rebuild sorts from the natural order.
    if (!FPendente) FNovas.clear();
    FMesclavel = mesclavel;
    if (FMesclavel) FNovas.push_back(row);
    else FNovas.clear();
    FPendente = true;
    FLinhaPendente = row;
    // The view is emptied while the row waits, and LinhaAtual answers from FLinhaPendente.
    // FOrdered stays, as the merge needs the old order.
    FRows.clear();
    FPos = 0;
    FEof = FBof = false;
    FVersion = d.Versao;
    return;
  }
  // Stay on the posted row, wherever the index puts it.
  EsquecerPendentes();
  FPos = 0;
  // A view of this single row lets Rebuild pick up its id as the row to keep. If the filter or
  // range hides it, the cursor goes to the first row.
  FRows = TLinhas(std::vector<uint32_t>{row});
  Rebuild(true, true);
}

void TkClientDataSet::Delete() {
  CheckBrowseMode();
  int64_t row = LinhaAtual();
  if (row < 0) Fail("Delete: nenhum registro corrente");
  SnapshotForLog();
  TkDadosCDS& d = *FDados;
  // The row is only marked, and its cells stay in the columns, so the ids of the other rows do not
  // shift.
  d.Apagada[static_cast<size_t>(row)] = 1;
  d.Retirar(static_cast<uint32_t>(row));
  // The sorted orders stay sorted without the row: each loses it and stays
  // cached, so a loop deleting rows pays a copy of the order per row, not a
  // check of every row against the index. Cursors still holding the old
  // order keep their own copy.
  const bool emDia = d.IndicesVersao == d.Versao;
  ++d.Versao;
  if (emDia) {
    for (auto& [chave, ordem] : d.Indices) {
      // Each order is replaced by a shorter copy rather than changed in place, because other
      // cursors may be showing the shared one.
      auto sem = std::make_shared<std::vector<uint32_t>>();
      sem->reserve(ordem->size());
      for (uint32_t r : *ordem)
        if (r != static_cast<uint32_t>(row)) sem->push_back(r);
      ordem = std::move(sem);
    }
    d.IndicesVersao = d.Versao;
  }
  size_t pos = FPos;
  Rebuild(false, true);
  // The same position now holds the row that followed. Deleting the last of five rows, at position
  // 4, leaves the cursor at 3.
  if (!FRows.empty()) MoveToPos(std::min(pos, FRows.size() - 1));
}

void TkClientDataSet::AppendRecord(const std::vector<rtl::Variant>& values) {
  Append();
  // Missing values stay null, and values beyond the last column are ignored.
  for (size_t i = 0; i < values.size() && i < FBuffer.size(); ++i) FBuffer[i] = values[i];
  Post();
}

void TkClientDataSet::InsertRecord(const std::vector<rtl::Variant>& values) {
  Insert();
  for (size_t i = 0; i < values.size() && i < FBuffer.size(); ++i) FBuffer[i] = values[i];
  Post();
}

void TkClientDataSet::EmptyDataSet() {
  CheckBrowseMode();
  SnapshotForLog();
  for (TColunaCDS& c : FDados->Colunas) {
    c.I.clear();
    c.D.clear();
    c.S.clear();
    c.Nulo.clear();
  }
  // Resets the live marks and the order from the emptied columns and raises the version, so clones
  // notice. All columns must be cleared together, as the row count is taken from the first one.
  // Ids start from 0 again.
  FDados->FecharCarga();
  Rebuild(false, true);
}

void TkClientDataSet::SetLogChanges(bool on) {
  RequireActive();
  FDados->LogChanges = on;
  if (!on) {
    // Without the log there is nothing to go back to, so CancelUpdates has no effect until logging
    // is on again and a further change is made.
    FDados->Original.reset();
    FDados->Mudancas = 0;
  }
}

bool TkClientDataSet::GetLogChanges() const { return FDados && FDados->LogChanges; }

int TkClientDataSet::ChangeCount() const { return FDados ? FDados->Mudancas : 0; }

void TkClientDataSet::MergeChangeLog() {
  RequireActive();
  // Accepts the rows as they stand: the next change takes a fresh copy, and CancelUpdates goes
  // back to that one.
  FDados->Original.reset();
  FDados->Mudancas = 0;
}

void TkClientDataSet::CancelUpdates() {
  RequireActive();
  Cancel();
  if (!FDados->Original) return;
  uint64_t version = FDados->Versao;
  // Moved into a local first, so that the copy stays alive while the assignment below overwrites
  // the object that held it. The rows are restored in place, so every cursor sharing them gets
  // them back, and changes made through clones are undone too.
  std::shared_ptr<TkDadosCDS> original = std::move(FDados->Original);
  *FDados = *original;
  FDados->Original.reset();
  FDados->Indices.clear();
  FDados->Mudancas = 0;
  // The assignment brought back the old version number. Counting on from the saved one, say from 9
  // to 10 and not back to 4, keeps clones from taking the restored rows for ones they already
  // know.
  FDados->Versao = version + 1;
  Rebuild(false, true);
}

void TkClientDataSet::CloneCursor(TkClientDataSet& source, bool reset, bool keepSettings) {
  source.RequireActive();
  // Posts an edit still open in the source, so that the clone sees the finished row.
  source.CheckBrowseMode();
  // Fields (and the mappings bound to them) held by callers stay valid when
  // the cursor is cloned again onto rows of the same columns.
  const bool sameColumns = MesmasColunas(FDados.get(), *source.FDados);
  EsquecerPendentes();
  // The rows are shared and not copied: a change through one cursor shows in the others when they
  // next sync.
  FDados = source.FDados;
  FCommandText = source.FCommandText;
  FState = TDataSetState::dsBrowse;
  if (!sameColumns) CreateFields();
  if (reset || keepSettings) {
    FIndexFields.clear();
    FIndexDesc.clear();
    FIndexNames.clear();
    FRanged = false;
    FFiltered = false;
    FFilterText.clear();
    FFilterExpr.reset();
  } else {
    // The column numbers and the compiled filter can be taken as they are, since both cursors read
    // the same columns.
    FIndexFields = source.FIndexFields;
    FIndexDesc = source.FIndexDesc;
    FIndexNames = source.FIndexNames;
    FRanged = source.FRanged;
    FRangeStart = source.FRangeStart;
    FRangeEnd = source.FRangeEnd;
    FFiltered = source.FFiltered;
    FFilterText = source.FFilterText;
    FFilterExpr = source.FFilterExpr;
  }
  // The order comes from the cache in the shared rows, so a clone with an index the source has
  // already sorted does not sort again. It starts on its first row.
  Rebuild(false, true);
}

// ------------------------------------------------------------ field mapper

TkMapeador& TkMapeador::operator()(std::string_view column, TField*& member) {
  // The member points to a field owned by the dataset and is valid until its fields are made anew
  // or it is closed. An unknown column raises an error here, whereas Opcional leaves the member
  // null for the caller to test.
  member = &FDataSet.FieldByName(column);
  return *this;
}

TkMapeador& TkMapeador::Opcional(std::string_view column, TField*& member) {
  member = FDataSet.FindField(column);
  return *this;
}

void TkFieldMapper::MapearFields(TkClientDataSet& ds, TkMapeamento& obj) const {
  TkMapeador m(ds);
  // The object names its own columns: Mapear is called with m, which binds the members through the
  // call operator or Opcional. A required column that is missing stops the mapping with the
  // members before it already bound.
  obj.Mapear(m);
}

TkFieldMapper FieldMapper() { return {}; }

}  // namespace Db
