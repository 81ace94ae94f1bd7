/*
 * Keeps each parameter as a value plus a data type, and the list as separately allocated entries,
 * so growing it moves only pointers. Typed writes replace value and type together, while the
 * Variant write settles the type only if it is still unknown. Lookup by name and lookup by
 * position each have one non-const implementation that the const forms reuse. A failed lookup
 * raises, except in FindParam, which returns null.
 */
#include "rtl/Params.h"

#include <cmath>

#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace rtl {

namespace {

TFieldType FieldTypeOf(const Variant& v) {
  switch (v.Type()) {
    case VarType::Boolean: return ftBoolean;
    case VarType::Integer: return ftInteger;
    case VarType::Double: return ftFloat;
    case VarType::String: return ftString;
    case VarType::Date: return ftDateTime;
    default: return ftUnknown;
  }
}

}  // namespace

TParam::TParam(std::string name, TFieldType dataType, TParamType paramType)
    : FName(std::move(name)), FDataType(dataType), FParamType(paramType) {}

void TParam::SetValue(const Variant& v) {
  if (v.IsArray()) throw Exception("O parâmetro '" + FName + "' não aceita uma lista");
  FValue = v;
  // FieldTypeOf gives ftUnknown for kinds it does not list, so the type then stays open until a
  // later value settles it.
  if (FDataType == ftUnknown) FDataType = FieldTypeOf(v);
}

void TParam::SetAsInteger(int64_t v) {
  FValue = Variant(static_cast<long long>(v));
  FDataType = ftInteger;
}

void TParam::SetAsString(std::string v) {
  FValue = Variant(std::move(v));
  FDataType = ftString;
}

void TParam::SetAsFloat(double v) {
  FValue = Variant(v);
  FDataType = ftFloat;
}

void TParam::SetAsBoolean(bool v) {
  FValue = Variant(v);
  FDataType = ftBoolean;
}

void TParam::SetAsDate(TDateTime v) {
  // The time of day is dropped on writing, so AsDateTime cannot bring it back later.
  FValue = Variant(DateOf(v));
  FDataType = ftDate;
}

void TParam::SetAsDateTime(TDateTime v) {
  FValue = Variant(v);
  FDataType = ftDateTime;
}

TDateTime TParam::AsDate() const { return DateOf(FValue.AsDate()); }

TParams::TParams(const TParams& other) { *this = other; }

TParams& TParams::operator=(const TParams& other) {
  if (this == &other) return *this;
  // The copies are built aside, so an exception while copying leaves the current entries intact.
  // On success the old entries are destroyed, and references to them handed out earlier become
  // invalid.
  std::vector<std::unique_ptr<TParam>> items;
  items.reserve(other.FItems.size());
  for (const auto& p : other.FItems) items.push_back(std::make_unique<TParam>(*p));
  FItems = std::move(items);
  return *this;
}

TParam& TParams::CreateParam(TFieldType dataType, std::string_view name, TParamType paramType) {
  if (FindParam(name)) throw Exception("O parâmetro '" + std::string(name) + "' já existe");
  FItems.push_back(std::make_unique<TParam>(std::string(name), dataType, paramType));
  return *FItems.back();
}

TParam* TParams::FindParam(std::string_view name) {
  // SameText folds ASCII letters only, so names differing in the case of an accented letter count
  // as separate entries.
  for (auto& p : FItems)
    if (SameText(p->Name(), name)) return p.get();
  return nullptr;
}

const TParam* TParams::FindParam(std::string_view name) const {
  return const_cast<TParams*>(this)->FindParam(name);
}

TParam& TParams::ParamByName(std::string_view name) {
  if (TParam* p = FindParam(name)) return *p;
  throw Exception("Parâmetro '" + std::string(name) + "' não encontrado");
}

const TParam& TParams::ParamByName(std::string_view name) const {
  return const_cast<TParams*>(this)->ParamByName(name);
}

TParam& TParams::Items(int index) {
  if (index < 0 || index >= Count())
    throw Exception("Índice de lista fora dos limites (" + std::to_string(index) + ")");
  return *FItems[static_cast<size_t>(index)];
}

const TParam& TParams::Items(int index) const { return const_cast<TParams*>(this)->Items(index); }

}  // namespace rtl
