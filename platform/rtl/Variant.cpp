/*
 * Implements a dynamically typed value on top of a std::variant, whose active alternative decides
 * the kind. The conversions switch on that kind: one with no reading in the target type raises
 * EVariantError, while a text that cannot be read raises EConversaoTexto. Copies of an array share
 * one block; element writes and Redim first detach it, and reads use it as it is. Comparison
 * groups the kinds into ranks and looks at the values only within a rank, with equality adding its
 * own rules for Null, Empty and arrays.
 */
#include "rtl/Variant.h"

#include <algorithm>
#include <cmath>

#include "rtl/ConversaoTexto.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace rtl {

// The case numbers follow the order of the alternatives in FValue, so a kind added or moved there
// must be changed here as well. An index not listed reports Array.
VarType Variant::Type() const {
  switch (FValue.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Boolean;
    case 3: return VarType::Integer;
    case 4: return VarType::Double;
    case 5: return VarType::String;
    case 6: return VarType::Date;
    default: return VarType::Array;
  }
}

bool Variant::IsNumeric() const {
  const auto t = Type();
  return t == VarType::Integer || t == VarType::Double;
}

namespace {

const char* KindName(VarType t) {
  switch (t) {
    case VarType::Empty:
      return "vazio";
    case VarType::Null:
      return "nulo";
    case VarType::Boolean:
      return "lógico";
    case VarType::Integer:
      return "inteiro";
    case VarType::Double:
      return "número";
    case VarType::String:
      return "texto";
    case VarType::Date:
      return "data";
    case VarType::Array:
      return "matriz";
  }
  return "desconhecido";
}

// Being noreturn, it can close the conversion functions below without a return value after it.
[[noreturn]] void CastError(VarType from, const char* to) {
  throw EVariantError(std::string("Não é possível converter um valor do tipo ") + KindName(from) + " em " +
                      to + ".");
}

// The limit lies just under 2^63 (about 9.223e18), so the rounded value fits an int64_t. NaN needs
// the isfinite test, since it would pass the comparison with the limit. The from argument only
// names the source kind in the message.
int64_t DoubleToInt64(double v, VarType from) {
  if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) CastError(from, "inteiro");
  return Round(v);
}

}  // namespace

std::string Variant::AsString() const {
  switch (Type()) {
    case VarType::Empty:
    case VarType::Null: return {};
    case VarType::Boolean: return std::get<bool>(FValue) ? "True" : "False";
    case VarType::Integer: return std::to_string(std::get<int64_t>(FValue));
    case VarType::Double: return FloatToStr(std::get<double>(FValue));
    case VarType::String: return std::get<std::string>(FValue);
    case VarType::Date: return DateTimeToStr(std::get<TDateTime>(FValue));
    case VarType::Array: break;
  }
  CastError(Type(), "texto");
}

// Null has no case of its own and ends in CastError, whereas Empty reads as 0. True gives -1 here
// and in AsFloat, not 1.
int64_t Variant::AsInt64() const {
  switch (Type()) {
    case VarType::Empty: return 0;
    case VarType::Boolean: return std::get<bool>(FValue) ? -1 : 0;
    case VarType::Integer: return std::get<int64_t>(FValue);
    case VarType::Double: return DoubleToInt64(std::get<double>(FValue), VarType::Double);
    case VarType::Date: return DoubleToInt64(std::get<TDateTime>(FValue).Val, VarType::Date);
    case VarType::String: {
      // An integer text, or a decimal one rounded like a double.
      const auto& text = std::get<std::string>(FValue);
      int64_t i = 0;
      double d = 0;
      // The integer reading comes first so that long numbers stay exact: 9007199254740993 has no
      // exact double. A text such as "2,5" fails it and goes on to the decimal reading, with the
      // same range limit as DoubleToInt64.
      if (TryStrToInt64(text, i)) return i;
      if (TryStrToFloat(text, d) && std::isfinite(d) && std::fabs(d) < 9.2e18) return Round(d);
      throw EConversaoTexto(text, TTipoConversao::Inteiro);
    }
    default: break;
  }
  CastError(Type(), "inteiro");
}

double Variant::AsFloat() const {
  switch (Type()) {
    case VarType::Empty: return 0.0;
    case VarType::Boolean: return std::get<bool>(FValue) ? -1.0 : 0.0;
    case VarType::Integer: return static_cast<double>(std::get<int64_t>(FValue));
    case VarType::Double: return std::get<double>(FValue);
    case VarType::Date: return std::get<TDateTime>(FValue).Val;
    case VarType::String: {
      double d = 0;
      if (TryStrToFloat(std::get<std::string>(FValue), d)) return d;
      throw EConversaoTexto(std::get<std::string>(FValue), TTipoConversao::Numero);
    }
    default: break;
  }
  CastError(Type(), "número");
}

bool Variant::AsBoolean() const {
  switch (Type()) {
    case VarType::Empty: return false;
    case VarType::Boolean: return std::get<bool>(FValue);
    case VarType::Integer: return std::get<int64_t>(FValue) != 0;
    case VarType::Double: return std::get<double>(FValue) != 0.0;
    case VarType::Date: return std::get<TDateTime>(FValue).Val != 0.0;
    case VarType::String: {
      bool b = false;
      if (TryStrToBool(std::get<std::string>(FValue), b)) return b;
      throw EConversaoTexto(std::get<std::string>(FValue), TTipoConversao::Logico);
    }
    default: break;
  }
  CastError(Type(), "lógico");
}

// Numbers are taken as the date's own numeric value, the one AsFloat gives back. Booleans, Null
// and arrays raise.
TDateTime Variant::AsDate() const {
  switch (Type()) {
    case VarType::Empty: return TDateTime(0.0);
    case VarType::Integer: return TDateTime(static_cast<double>(std::get<int64_t>(FValue)));
    case VarType::Double: return TDateTime(std::get<double>(FValue));
    case VarType::Date: return std::get<TDateTime>(FValue);
    case VarType::String: {
      TDateTime d;
      if (TryStrToDateTime(std::get<std::string>(FValue), d)) return d;
      throw EConversaoTexto(std::get<std::string>(FValue), TTipoConversao::Data);
    }
    default: break;
  }
  CastError(Type(), "data");
}

Variant Variant::CreateArray(const std::vector<std::pair<int, int>>& bounds) {
  if (bounds.empty() || bounds.size() > 2) throw EVariantError("A matriz deve ter uma ou duas dimensões");
  size_t n = 1;
  for (auto [lo, hi] : bounds) {
    // A high bound one below the low one is allowed and makes an empty dimension; VarArrayOf
    // relies on it for an empty list. Bounds (1, 3) and (0, 1) give 3 * 2 = 6 items, each starting
    // as Empty.
    if (hi < lo - 1) throw EVariantError("Limites de matriz inválidos");
    n *= static_cast<size_t>(hi - lo + 1);
  }
  auto data = std::make_shared<VarArrayData>();
  data->Bounds = bounds;
  data->Items.resize(n);
  Variant v;
  v.FValue = std::move(data);
  return v;
}

VarArrayData& Variant::MutableArray() {
  auto* p = std::get_if<Array>(&FValue);
  if (!p) throw EVariantError("O valor não é uma matriz");
  // Copies of a Variant share the block, so a write while another owner exists goes to a clone and
  // the other copies keep their values. With a single owner nothing is copied.
  if (p->use_count() > 1) *p = std::make_shared<VarArrayData>(**p);
  return **p;
}

const VarArrayData& Variant::ConstArray() const {
  auto* p = std::get_if<Array>(&FValue);
  if (!p) throw EVariantError("O valor não é uma matriz");
  return **p;
}

// Gives 0 for a value that is not an array, where LowBound and HighBound raise.
int Variant::DimCount() const {
  auto* p = std::get_if<Array>(&FValue);
  return p ? static_cast<int>((*p)->Bounds.size()) : 0;
}

int Variant::LowBound(int dim) const {
  const auto& a = ConstArray();
  // Dimensions are numbered from 1, while Bounds is indexed from 0.
  if (dim < 1 || dim > static_cast<int>(a.Bounds.size())) throw EVariantError("Dimensão de matriz inválida");
  return a.Bounds[dim - 1].first;
}

int Variant::HighBound(int dim) const {
  const auto& a = ConstArray();
  if (dim < 1 || dim > static_cast<int>(a.Bounds.size())) throw EVariantError("Dimensão de matriz inválida");
  return a.Bounds[dim - 1].second;
}

// The number of indexes must match the number of dimensions: a single index into a matrix raises
// instead of addressing its flat storage.
size_t Variant::Offset(const VarArrayData& a, int i) const {
  if (a.Bounds.size() != 1) throw EVariantError("Dimensão de matriz inválida");
  auto [lo, hi] = a.Bounds[0];
  if (i < lo || i > hi) throw EVariantError("Índice fora dos limites da matriz");
  return static_cast<size_t>(i - lo);
}

size_t Variant::Offset(const VarArrayData& a, int i, int j) const {
  if (a.Bounds.size() != 2) throw EVariantError("Dimensão de matriz inválida");
  auto [lo1, hi1] = a.Bounds[0];
  auto [lo2, hi2] = a.Bounds[1];
  if (i < lo1 || i > hi1 || j < lo2 || j > hi2) throw EVariantError("Índice fora dos limites da matriz");
  // Row-major position: full rows before i, then the column. With bounds (1, 3) and (0, 1), the
  // cell (2, 1) is at 1 * 2 + 1 = 3.
  return static_cast<size_t>(i - lo1) * static_cast<size_t>(hi2 - lo2 + 1) + static_cast<size_t>(j - lo2);
}

Variant& Variant::operator[](int i) {
  // The detaching happens even when the caller only reads, because a non-const Variant picks this
  // overload. Offset must work on the block returned here, the one that will be written.
  auto& a = MutableArray();
  return a.Items[Offset(a, i)];
}
const Variant& Variant::operator[](int i) const {
  const auto& a = ConstArray();
  return a.Items[Offset(a, i)];
}
Variant& Variant::operator()(int i, int j) {
  auto& a = MutableArray();
  return a.Items[Offset(a, i, j)];
}
const Variant& Variant::operator()(int i, int j) const {
  const auto& a = ConstArray();
  return a.Items[Offset(a, i, j)];
}

void Variant::Redim(int newHigh) {
  auto& a = MutableArray();
  auto& last = a.Bounds.back();
  if (newHigh < last.first - 1) throw EVariantError("Limites de matriz inválidos");
  if (a.Bounds.size() == 1) {
    // With one dimension the positions count from the low bound, which stays, so only the tail is
    // cut or filled with Empty values.
    a.Items.resize(static_cast<size_t>(newHigh - last.first + 1));
    last.second = newHigh;
    return;
  }
  const size_t rows = static_cast<size_t>(a.Bounds[0].second - a.Bounds[0].first + 1);
  const size_t oldCols = static_cast<size_t>(last.second - last.first + 1);
  const size_t newCols = static_cast<size_t>(newHigh - last.first + 1);
  // A new column count moves the cells of every row after the first, so they are copied one by
  // one. Going from 3 columns to 2, the first cell of the second row moves from position 3 to 2.
  // Added columns stay Empty.
  std::vector<Variant> items(rows * newCols);
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < std::min(oldCols, newCols); ++c) items[r * newCols + c] = a.Items[r * oldCols + c];
  a.Items = std::move(items);
  // Set last, since oldCols above is worked out from the old high bound.
  last.second = newHigh;
}

namespace {
// Kinds of the same rank are compared by value; different ranks are ordered by the rank alone, so
// the number 5 sorts before the text "1".
int Rank(VarType t) {
  switch (t) {
    case VarType::Empty:
    case VarType::Null: return 0;
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Double:
    case VarType::Date: return 1;
    case VarType::String: return 2;
    case VarType::Array: return 3;
  }
  return 3;
}
// True counts as 1 here instead of the -1 of AsFloat, so False sorts before True and True equals
// the number 1.
double NumberOf(const Variant& v) {
  return v.Type() == VarType::Boolean ? (v.AsBoolean() ? 1.0 : 0.0) : v.AsFloat();
}
}  // namespace

int Variant::Compare(const Variant& a, const Variant& b) {
  const int ra = Rank(a.Type()), rb = Rank(b.Type());
  if (ra != rb) return ra < rb ? -1 : 1;
  switch (ra) {
    case 0: return 0;
    case 1: {
      // Two integers are compared as integers, because above 2^53 different ones can become the
      // same double.
      if (a.Type() == VarType::Integer && b.Type() == VarType::Integer) {
        auto x = a.AsInt64(), y = b.AsInt64();
        return x < y ? -1 : (x > y ? 1 : 0);
      }
      double x = NumberOf(a), y = NumberOf(b);
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2: {
      int c = std::get<std::string>(a.FValue).compare(std::get<std::string>(b.FValue));
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Two arrays tie, whatever they hold.
    default: return 0;
  }
}

bool operator==(const Variant& a, const Variant& b) {
  // The order of these tests matters. An array equals nothing, not even itself. Null is settled
  // before Empty, so the two differ here although Compare ties them.
  if (a.IsArray() || b.IsArray()) return false;
  if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
  if (a.IsEmpty() || b.IsEmpty()) {
    // An unassigned cell reads as zero, false or the empty text.
    const Variant& other = a.IsEmpty() ? b : a;
    switch (other.Type()) {
      case VarType::Empty: return true;
      case VarType::String: return other.AsString().empty();
      // Arrays and Null are ruled out above and texts have their own case, so AsFloat cannot raise
      // here. The text "0" is therefore not equal to Empty, but the number 0 is.
      default: return other.AsFloat() == 0.0;
    }
  }
  if (Rank(a.Type()) != Rank(b.Type())) return false;
  return Variant::Compare(a, b) == 0;
}

Variant VarAsType(const Variant& v, TVarType type) {
  // These two targets ignore the value and must come before the Null test, or converting Null to
  // varNull would raise.
  switch (type) {
    case varEmpty: return Variant();
    case varNull: return Variant::Null();
    default: break;
  }
  // Without this test a string code would quietly turn Null into "", as AsString does.
  if (v.IsNull()) CastError(VarType::Null, "outro tipo");
  switch (type) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    // All integer codes give the same 64-bit kind with no narrowing: 300 as varByte stays 300.
    case varInt64: return Variant(static_cast<long long>(v.AsInt64()));
    case varSingle:
    case varDouble:
    case varCurrency: return Variant(v.AsFloat());
    case varDate: return Variant(v.AsDate());
    case varBoolean: return Variant(v.AsBoolean());
    case varOleStr:
    case varString:
    case varUString: return Variant(v.AsString());
    default: break;
  }
  throw EVariantError("Conversão de tipo de valor inválida.");
}

Variant VarArrayCreate(std::initializer_list<int> bounds) {
  std::vector<int> b(bounds);
  // The count is checked first because the loop below reads the values in pairs: {1, 3, 0, 1}
  // becomes (1, 3) and (0, 1).
  if (b.size() != 2 && b.size() != 4)
    throw EVariantError("VarArrayCreate recebe um ou dois pares de limites");
  std::vector<std::pair<int, int>> pairs;
  for (size_t i = 0; i < b.size(); i += 2) pairs.emplace_back(b[i], b[i + 1]);
  return Variant::CreateArray(pairs);
}

Variant VarArrayOf(const std::vector<Variant>& values) {
  // An empty list gives the bounds 0 and -1, an array with no items.
  Variant v = Variant::CreateArray({{0, static_cast<int>(values.size()) - 1}});
  for (size_t i = 0; i < values.size(); ++i) v[static_cast<int>(i)] = values[i];
  return v;
}

// Building the vector explicitly selects the other overload; passing the list on would call this
// one again without end.
Variant VarArrayOf(std::initializer_list<Variant> values) { return VarArrayOf(std::vector<Variant>(values)); }

}  // namespace rtl
