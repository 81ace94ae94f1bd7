#pragma once
// Variant: the runtime's dynamically typed value. Holds nothing (Empty), Null,
// a Boolean, an integer (64-bit), a double, a text (UTF-8), a date or an array.
// Arrays have one or two dimensions with arbitrary (also negative) bounds and
// value semantics: copying a Variant copies its array (copy on write).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rtl/DateTime.h"

namespace rtl {

enum class VarType { Empty, Null, Boolean, Integer, Double, String, Date, Array };

class Variant;

struct VarArrayData {
  std::vector<std::pair<int, int>> Bounds;  // (low, high) per dimension
  std::vector<Variant> Items;               // row-major
};

class Variant {
 public:
  Variant() = default;
  Variant(bool v) : FValue(v) {}                          // NOLINT
  Variant(int v) : FValue(static_cast<int64_t>(v)) {}      // NOLINT
  Variant(long v) : FValue(static_cast<int64_t>(v)) {}     // NOLINT
  Variant(long long v) : FValue(static_cast<int64_t>(v)) {}  // NOLINT
  Variant(unsigned v) : FValue(static_cast<int64_t>(v)) {}   // NOLINT
  Variant(unsigned long v) : FValue(static_cast<int64_t>(v)) {}       // NOLINT
  Variant(unsigned long long v) : FValue(static_cast<int64_t>(v)) {}  // NOLINT
  Variant(double v) : FValue(v) {}                        // NOLINT
  Variant(TDateTime v) : FValue(v) {}                     // NOLINT
  Variant(const char* v) : FValue(std::string(v)) {}      // NOLINT
  Variant(std::string v) : FValue(std::move(v)) {}        // NOLINT
  Variant(std::string_view v) : FValue(std::string(v)) {}  // NOLINT

  static Variant Null() {
    Variant v;
    v.FValue = NullTag{};
    return v;
  }

  VarType Type() const;
  bool IsEmpty() const { return FValue.index() == 0; }
  bool IsNull() const { return FValue.index() == 1; }
  // Empty or Null: "no value" for the callers that don't tell them apart.
  bool IsClear() const { return FValue.index() <= 1; }
  bool IsArray() const { return Type() == VarType::Array; }
  bool IsNumeric() const;  // Integer or Double
  bool IsString() const { return Type() == VarType::String; }

  // Conversions with the runtime's rules: Null gives "" as text and raises
  // EVariantError as a number, date or Boolean; Empty (an unassigned cell of
  // a matrix) reads as "", 0, 0.0, false and the zero date. Texts are read with
  // the Brazilian settings (decimal comma, dd/mm/yyyy); a text that does not
  // convert raises rtl::EConversaoTexto (rtl/ConversaoTexto.h). A double becomes an integer by rounding
  // halves to even.
  std::string AsString() const;
  int64_t AsInt64() const;
  int AsInteger() const { return static_cast<int>(AsInt64()); }
  double AsFloat() const;
  bool AsBoolean() const;
  TDateTime AsDate() const;

  // Arrays.
  static Variant CreateArray(const std::vector<std::pair<int, int>>& bounds);
  int DimCount() const;
  int LowBound(int dim = 1) const;
  int HighBound(int dim = 1) const;
  Variant& operator[](int i);
  const Variant& operator[](int i) const;
  Variant& operator()(int i, int j);
  const Variant& operator()(int i, int j) const;
  // Changes the high bound of the last dimension, keeping what still fits.
  void Redim(int newHigh);

  // Total order used by sorts and comparisons across kinds: Empty/Null first,
  // then Booleans, numbers and dates (compared by value), then texts
  // (byte order), then arrays. Returns <0, 0, >0.
  static int Compare(const Variant& a, const Variant& b);
  // Equality with the runtime's loose rules: numbers by value across integer,
  // double and date; texts exactly; Null equals only Null; Empty equals
  // Empty, 0, false and "".
  friend bool operator==(const Variant& a, const Variant& b);
  friend bool operator!=(const Variant& a, const Variant& b) { return !(a == b); }

 private:
  struct NullTag {};
  using Array = std::shared_ptr<VarArrayData>;
  std::variant<std::monostate, NullTag, bool, int64_t, double, std::string, TDateTime, Array> FValue;

  VarArrayData& MutableArray();
  const VarArrayData& ConstArray() const;
  size_t Offset(const VarArrayData& a, int i) const;
  size_t Offset(const VarArrayData& a, int i, int j) const;
};

inline Variant Null() { return Variant::Null(); }
inline Variant Unassigned() { return Variant(); }
inline bool VarIsNull(const Variant& v) { return v.IsNull(); }
inline bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
inline bool VarIsClear(const Variant& v) { return v.IsClear(); }
inline bool VarIsArray(const Variant& v) { return v.IsArray(); }
inline std::string VarToStr(const Variant& v) { return v.AsString(); }
inline int VarArrayDimCount(const Variant& v) { return v.DimCount(); }
inline int VarArrayLowBound(const Variant& v, int dim) { return v.LowBound(dim); }
inline int VarArrayHighBound(const Variant& v, int dim) { return v.HighBound(dim); }
inline void VarArrayRedim(Variant& v, int newHigh) { v.Redim(newHigh); }

// Type codes of VarAsType.
using TVarType = uint16_t;
inline constexpr TVarType varEmpty = 0x0000;
inline constexpr TVarType varNull = 0x0001;
inline constexpr TVarType varSmallint = 0x0002;
inline constexpr TVarType varInteger = 0x0003;
inline constexpr TVarType varSingle = 0x0004;
inline constexpr TVarType varDouble = 0x0005;
inline constexpr TVarType varCurrency = 0x0006;
inline constexpr TVarType varDate = 0x0007;
inline constexpr TVarType varOleStr = 0x0008;
inline constexpr TVarType varBoolean = 0x000B;
inline constexpr TVarType varShortInt = 0x0010;
inline constexpr TVarType varByte = 0x0011;
inline constexpr TVarType varWord = 0x0012;
inline constexpr TVarType varLongWord = 0x0013;
inline constexpr TVarType varInt64 = 0x0014;
inline constexpr TVarType varString = 0x0100;
inline constexpr TVarType varUString = 0x0102;
// The value converted to the kind of the type code (integer codes give an
// Integer, float codes a Double, string codes a String ...), with the
// conversion rules above. Null converts only to varNull, Empty to anything;
// a text that does not convert raises rtl::EConversaoTexto.
Variant VarAsType(const Variant& v, TVarType type);

// VarArrayCreate({lo, hi}) or VarArrayCreate({lo1, hi1, lo2, hi2}).
Variant VarArrayCreate(std::initializer_list<int> bounds);
// A one-dimensional array 0..n-1 of the given values.
Variant VarArrayOf(std::initializer_list<Variant> values);
Variant VarArrayOf(const std::vector<Variant>& values);

}  // namespace rtl
