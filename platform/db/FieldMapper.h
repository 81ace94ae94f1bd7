#pragma once
// Mapping objects: a struct with one TField* member per column of a dataset,
// bound by column name (case ignored). A mapping class names its members once
// in Mapear:
//
//   struct TMapFaixaInss : Db::TkMapeamento {
//     Db::TField* TituloFaixa = nullptr;
//     Db::TField* Aliquota = nullptr;
//     void Mapear(Db::TkMapeador& m) override {
//       m("TituloFaixa", TituloFaixa)("Aliquota", Aliquota);
//     }
//   };
//
// A column missing from the dataset is an error naming it (a member left null
// would fail later, far from the cause); `Opcional` binds a column that a
// query may lack and leaves the member null then.
#include <string_view>

namespace Db {

class TField;
class TkClientDataSet;

class TkMapeador {
 public:
  explicit TkMapeador(TkClientDataSet& ds) : FDataSet(ds) {}
  TkMapeador& operator()(std::string_view column, TField*& member);
  TkMapeador& Opcional(std::string_view column, TField*& member);

 private:
  TkClientDataSet& FDataSet;
};

class TkMapeamento {
 public:
  virtual ~TkMapeamento() = default;
  virtual void Mapear(TkMapeador& m) = 0;
};

class TkFieldMapper {
 public:
  // Binds each field member of obj to the dataset's field of that name.
  void MapearFields(TkClientDataSet& ds, TkMapeamento& obj) const;
};

TkFieldMapper FieldMapper();

}  // namespace Db
