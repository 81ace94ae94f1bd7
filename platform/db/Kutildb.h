#pragma once
// Running statements and getting their rows as client datasets.
//
// Values and markers: a statement names its values with ":name" markers
// (outside quotes and comments). They are bound, never pasted into the text:
//  - nothing (nullptr or an empty Variant): the statement has no markers;
//  - one Variant that is not an array: the single distinct marker;
//  - a Variant array: one value per distinct marker, in order of first
//    appearance (a marker used twice takes one value);
//  - named values (TValoresNomeados, or the runtime's TParams): by name,
//    case ignored.
// Escape clauses ({EXTRACT(...)}, {TIMESTAMPADD(...)}, {IFNULL(...)}) are
// translated for Firebird before the statement runs (see PegarSQL).
//
// The arguments after the values are kept for the callers' sake and do not
// change the result: every result is a client dataset, open on its first row,
// with no row limit (a limit would cut lists such as the FPAS codes).
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "db/DataSet.h"
#include "rtl/Params.h"
#include "rtl/Variant.h"

namespace Kutildb {

using Db::TField;
using Db::TkClientDataSet;
using TDataSet = Db::TkClientDataSet;

using TValoresNomeados = std::vector<std::pair<std::string, rtl::Variant>>;

// What a statement's markers are bound from (see above).
class TValoresSQL {
 public:
  TValoresSQL() = default;
  TValoresSQL(std::nullptr_t) {}  // NOLINT
  template <class T>
    requires std::is_constructible_v<rtl::Variant, T&&>
  TValoresSQL(T&& v) : FValor(std::forward<T>(v)) {}  // NOLINT
  TValoresSQL(TValoresNomeados nomeados)  // NOLINT
      : FNomeados(std::move(nomeados)), FPorNome(true) {}
  // Each entry's value converted to its DataType.
  TValoresSQL(const rtl::TParams& params);  // NOLINT

  bool PorNome() const { return FPorNome; }
  const rtl::Variant& Valor() const { return FValor; }
  const TValoresNomeados& Nomeados() const { return FNomeados; }

 private:
  rtl::Variant FValor;
  TValoresNomeados FNomeados;
  bool FPorNome = false;
};

using TDataSetPtr = std::unique_ptr<TkClientDataSet>;

// Runs a SELECT in the current transaction and returns its rows, owned by the
// caller. Errors name the statement.
TDataSetPtr ExecutarSQL(std::string_view sql, const TValoresSQL& values = {}, bool asClientDataSet = true,
                        bool flag = false, int n = -1, std::string_view = {}, const void* = nullptr,
                        bool = true);
// The same as ExecutarSQL, under the name the callers that want a client
// dataset to index and search use.
TDataSetPtr ExecuteQueryView(std::string_view sql, const TValoresSQL& values = {});
// Re-runs the dataset's statement in place with new values; the dataset keeps
// its fields, index and mapping objects and stands on its first row.
void RefreshSQL(TkClientDataSet* ds, const TValoresSQL& values, bool = true);
inline void RefreshSQL(const TDataSetPtr& ds, const TValoresSQL& values, bool b = true) {
  RefreshSQL(ds.get(), values, b);
}
// Frees the dataset and clears the slot (an empty slot is fine).
inline void DestruirSQL(TDataSetPtr& ds) { ds.reset(); }
inline TkClientDataSet* CDS(TkClientDataSet* ds) { return ds; }
inline TkClientDataSet* CDS(const TDataSetPtr& ds) { return ds.get(); }
// A second cursor on the rows of ds (see TkClientDataSet::CloneCursor).
TDataSetPtr CloneCDS(TkClientDataSet& ds, bool reset = false);
inline TDataSetPtr CloneCDS(const TDataSetPtr& ds, bool reset = false) { return CloneCDS(*ds, reset); }

// The values of `field` in every row of ds, in the cursor's order, into a
// one-dimensional Variant array from 0 (Empty when ds has no rows). The
// cursor is left after its last row.
void GetFieldRecordValues(TkClientDataSet& ds, rtl::Variant& values, std::string_view field);

// Escape clauses made ready for the connection kind: {TIMESTAMPADD(unit, n,
// d)} (unit bare or quoted), {EXTRACT(part, d)}, {IFNULL(a, b)}, nested.
std::string PegarSQL(std::string_view sql);
// The same translation for a given connection kind (1, 3 or other).
std::string PegarSQL(std::string_view sql, int tipoCon);

// The companies (";"-separated codes, the selection syntax of FilterInterval)
// of processing group `grupo`, limited to the typed selection `empresas` when
// it is not empty. Group 0: the typed selection as it stands.
std::string EmpresasGrupoCalculo(int grupo, std::string_view empresas, bool = true);

// A reusable statement whose result belongs to the module.
class TkDMClientDataSet {
 public:
  void Prepare(std::string_view sql);
  // Runs the prepared statement; the dataset stays the module's.
  TkClientDataSet* Execute(const TValoresSQL& params = {});
  // Runs a statement that returns no rows in the current transaction.
  void ExecDirect(std::string_view sql, const TValoresSQL& params = {});
  TkClientDataSet* DataSet() const { return FDataSet.get(); }
  const std::string& SQL() const { return FSQL; }

 private:
  std::string FSQL;
  TDataSetPtr FDataSet;
};
using TkDMClientDataSetPtr = std::unique_ptr<TkDMClientDataSet>;

TkDMClientDataSetPtr GerarDBModelClientDataSet(std::string_view = {}, bool = false, bool = false, bool = false,
                                               std::string_view = {}, const void* = nullptr);

// Runs a statement that returns no rows in the current transaction.
void ExecutarComando(std::string_view sql, const TValoresSQL& values = {});

// Refreshes the live data modules of a class after their tables changed
// underneath (a simulation's rollback). Nothing here keeps live modules of the
// registration classes the callers name, so there is nothing to re-read: the
// request is recorded (in order, for the callers' tests) and that is all.
void AtualizarDM(std::string_view className, std::string_view filtro = {}, int tipo = 0);
std::vector<std::string> AtualizacoesDM();
void LimparAtualizacoesDM();

// Single-value lookups. The table and field must be plain names; the where
// text is checked before it runs: names, numbers, quoted literals, the
// comparison operators, AND/OR/NOT/IS/NULL/IN/BETWEEN/LIKE and parentheses
// only (no comments, no ";", no sub-queries). Callers with values of their
// own use the bound form.
class TkDMSQLDataSet {
 public:
  // The field of the first row, or Null when there is none.
  rtl::Variant PegarValorCampo(std::string_view tabela, std::string_view campo, std::string_view where);
  // Bound form: where holds ":name" markers bound from values.
  rtl::Variant PegarValorCampo(std::string_view tabela, std::string_view campo, std::string_view where,
                               const TValoresSQL& values);
  bool PegarTemRegistro(std::string_view tabela, std::string_view coluna, std::string_view where);
};

TkDMSQLDataSet& kDMSQLDataSet();

}  // namespace Kutildb
