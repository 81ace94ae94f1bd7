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

  // Conversions with the runtime's rules: Null/Empty give "" as text and raise
  // EVariantError as numbers, dates or Booleans; texts are read with the
  // Brazilian settings (decimal comma, dd/mm/yyyy).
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
  // double and date; texts exactly; Null equals only Null.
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

// VarArrayCreate({lo, hi}) or VarArrayCreate({lo1, hi1, lo2, hi2}).
Variant VarArrayCreate(std::initializer_list<int> bounds);
// A one-dimensional array 0..n-1 of the given values.
Variant VarArrayOf(std::initializer_list<Variant> values);
Variant VarArrayOf(const std::vector<Variant>& values);

}  // namespace rtl
