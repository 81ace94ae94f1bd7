#pragma once
// TParams: a list of named, typed values bound to the ":name" markers of a
// statement. Names are matched without regard to case; entries keep the
// order they were created in and can be read and rewritten by position
// (Items(i)), which is how lists created once are refilled row after row.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace rtl {

enum TFieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftLargeint,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftTimeStamp,
  // Column kinds of the database layer's datasets.
  ftFMTBcd,
  ftMemo,
  ftWideMemo,
  ftBlob,
  ftFixedChar,
  ftWideString,
};

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class TParam {
 public:
  TParam(std::string name, TFieldType dataType, TParamType paramType);

  const std::string& Name() const { return FName; }
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType t) { FDataType = t; }
  TParamType ParamType() const { return FParamType; }

  // The value as given (Null until set). Setting a Variant keeps DataType;
  // when DataType is still ftUnknown it takes the value's kind. Binding
  // converts the value to DataType.
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& v);
  bool IsNull() const { return FValue.IsClear(); }
  void Clear() { FValue = Variant::Null(); }

  // Typed writes set DataType as well; typed reads convert (Null raises).
  void SetAsInteger(int64_t v);
  void SetAsString(std::string v);
  void SetAsFloat(double v);
  void SetAsBoolean(bool v);
  void SetAsDate(TDateTime v);      // the day only; DataType ftDate
  void SetAsDateTime(TDateTime v);  // DataType ftDateTime
  void SetAsTimeStamp(TDateTime v) { SetAsDateTime(v); }
  int64_t AsInteger() const { return FValue.AsInt64(); }
  std::string AsString() const { return FValue.AsString(); }
  double AsFloat() const { return FValue.AsFloat(); }
  bool AsBoolean() const { return FValue.AsBoolean(); }
  TDateTime AsDateTime() const { return FValue.AsDate(); }
  TDateTime AsDate() const;

 private:
  std::string FName;
  TFieldType FDataType;
  TParamType FParamType;
  Variant FValue = Variant::Null();
};

class TParams {
 public:
  TParams() = default;
  TParams(const TParams& other);
  TParams& operator=(const TParams& other);
  TParams(TParams&&) noexcept = default;
  TParams& operator=(TParams&&) noexcept = default;

  // Appends an entry (Null value). A name already present raises Exception:
  // two entries of one name would bind ambiguously.
  TParam& CreateParam(TFieldType dataType, std::string_view name, TParamType paramType = ptInput);
  // The entry of that name; raises Exception "Parameter 'x' not found".
  TParam& ParamByName(std::string_view name);
  const TParam& ParamByName(std::string_view name) const;
  TParam* FindParam(std::string_view name);
  const TParam* FindParam(std::string_view name) const;
  // By position, 0-based; raises Exception out of range.
  TParam& Items(int index);
  const TParam& Items(int index) const;
  TParam& operator[](int index) { return Items(index); }
  const TParam& operator[](int index) const { return Items(index); }
  int Count() const { return static_cast<int>(FItems.size()); }
  void Clear() { FItems.clear(); }

  // The value bound to a ":name" marker: the named entry's value; raises like
  // ParamByName when absent.
  const Variant& ParamValues(std::string_view name) const { return ParamByName(name).Value(); }

 private:
  std::vector<std::unique_ptr<TParam>> FItems;  // stable addresses for returned references
};

}  // namespace rtl
