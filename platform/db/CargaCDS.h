#pragma once
// TCargaCDS: fills an in-memory dataset (made from FieldDefs by
// CreateDataSet) in one load, row by row in the columns' order; appending
// through Append/Post would re-sort the dataset's view at every row. A
// report that puts its rows together itself (a join of several reads made in
// memory) loads them so, each value either one of its own or a cell of a
// dataset it read (TCelula), stored as that dataset stored it.
//
// Decisions:
// - A cell whose column is of the target column's type and scale is copied
//   as stored (exact numerics as their scaled integers, texts as their
//   bytes); any other goes through its Variant, as a value of the report's.
// - A value of the report's goes straight into its column's storage when its
//   C++ type is that storage's (int, double, std::string); any other is held
//   as the Variant it converts to (AsInt64, AsFloat, AsString; an exact
//   numeric scaled as a posted row is), never narrowed or promoted on the
//   way; a clear Variant is null.
// - FieldDefs' AddComo makes a column like a read one (type, length or
//   decimal places), so that a row put together from several reads reads
//   as the one statement joining them would have given it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "db/DadosCDS.h"
#include "db/DataSet.h"
#include "rtl/Variant.h"

namespace Db {

// A cell of a loaded dataset: row id `Linha` (TkClientDataSet::LinhaAtual)
// of `Coluna`; no column or a negative row is null (the outer join that
// found nothing).
struct TCelula {
  const TColunaCDS* Coluna = nullptr;
  int64_t Linha = -1;
};

// The cell of `ds`'s field `campo` (its index) at row id `linha`.
inline TCelula Celula(const TkClientDataSet& ds, int campo, int64_t linha) {
  return {&ds.Dados()->Colunas.at(static_cast<size_t>(campo)), linha};
}

// What a field on the cell's row reads: its value (null for no cell) and its
// text (TField::AsString's; empty for null or no cell).
inline rtl::Variant Valor(const TCelula& c) {
  return c.Coluna && c.Linha >= 0 ? ValorCelula(*c.Coluna, static_cast<uint32_t>(c.Linha)) : rtl::Variant::Null();
}
inline std::string Texto(const TCelula& c) {
  return c.Coluna && c.Linha >= 0 ? TextoCelula(*c.Coluna, static_cast<uint32_t>(c.Linha)) : std::string();
}

class TCargaCDS {
 public:
  explicit TCargaCDS(TkClientDataSet& ds);

  // One row, its values in the columns' order (columns left out are null).
  template <class... T>
  void Linha(const T&... valores) {
    size_t k = 0;
    (Valor(FDados->Colunas.at(k++), valores), ...);
    for (; k < FDados->Colunas.size(); ++k) FDados->Colunas[k].AcrescentarNulo();
  }
  // A row whose columns are known only at run time: its values one at a
  // time in the columns' order, then FimLinha (columns left out are null).
  template <class T>
  void Proximo(const T& valor) {
    Valor(FDados->Colunas.at(FProxima++), valor);
  }
  void FimLinha() {
    for (; FProxima < FDados->Colunas.size(); ++FProxima) FDados->Colunas[FProxima].AcrescentarNulo();
    FProxima = 0;
  }
  // Loads the rows into the dataset, ordered by the index (field names
  // separated by ";"; empty keeps the order loaded), on its first row.
  void Fechar(std::string_view indice);

 private:
  static void Valor(TColunaCDS& c, const rtl::Variant& v);
  static void Valor(TColunaCDS& c, const TCelula& v);
  static void Valor(TColunaCDS& c, int v);
  static void Valor(TColunaCDS& c, double v);
  static void Valor(TColunaCDS& c, const std::string& v);
  // Any other type (bool, dates, wider integers) as the Variant it converts to.
  template <class T>
  static void Valor(TColunaCDS& c, const T& v) {
    const rtl::Variant var = v;
    Valor(c, var);
  }

  TkClientDataSet& FDs;
  std::shared_ptr<TkDadosCDS> FDados;
  size_t FProxima = 0;  // the next column of a row given value by value
};

}  // namespace Db
