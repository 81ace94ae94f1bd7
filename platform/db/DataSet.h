#pragma once
// The in-memory client dataset: every row of a result (or of a table a report
// builds itself) held in typed columns, walked through a cursor with its own
// index, range, filter and position. Clones share the rows and keep their own
// cursor; the rows live as long as any cursor that reads them.
//
// Namespace: the dataset classes live in `Db` (the unit of fields, field types
// and datasets); `Kutildb` re-exports `TkClientDataSet` and `TField` for the
// callers that name them through the database layer.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "db/FieldMapper.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Params.h"
#include "rtl/StrUtils.h"
#include "rtl/Variant.h"

namespace Db {

// A failure of the database layer or of a dataset operation (unknown field,
// read past the end, wrong state ...).
class EDatabaseError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

// A write that met another attachment's work on the same rows (update
// conflict, deadlock, a key stored first by the other): the transaction is
// lost, and repeating it once the other has ended usually succeeds.
class EConflitoConcorrente : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

// The field kinds are the runtime's (shared with TParams and ValorParaSQL).
using TFieldType = rtl::TFieldType;
using enum rtl::TFieldType;

class TkClientDataSet;
struct TkDadosCDS;
class TFiltro;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey };

// A column of a dataset seen through one cursor: reads the cursor's current
// row (or the edit buffer / key buffer in those states). The dataset owns its
// fields; a caller may hold one (or a mapping of them) and read it row after
// row: it stays valid through navigation, ranges, filters, index changes,
// edits, refreshes and clones taken from the dataset or cloned onto it again,
// until the dataset closes or takes rows of other columns.
class TField {
 public:
  TField(TkClientDataSet* owner, int index) : FDataSet(owner), FIndex(index) {}
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  const std::string& FieldName() const;
  // The name a notice shows for the field: the label a report definition
  // gave its column, else the column name.
  const std::string& DisplayLabel() const { return FDisplayLabel.empty() ? FieldName() : FDisplayLabel; }
  void SetDisplayLabel(std::string label) { FDisplayLabel = std::move(label); }
  TFieldType DataType() const;
  int Index() const { return FIndex; }
  int Size() const;   // text length in characters (0 for other kinds)
  int Scale() const;  // decimal places of an exact numeric, else 0
  TkClientDataSet& DataSet() const { return *FDataSet; }

  bool IsNull() const;
  // Readers. Null reads as "", 0, 0.0, 0 (date), False. Exact numerics read
  // without binary rounding as text; AsFloat/AsCurrency are the nearest double.
  std::string AsString() const;
  int AsInteger() const;
  int64_t AsLargeInt() const;
  double AsFloat() const;
  double AsCurrency() const;
  rtl::TDateTime AsDateTime() const;
  bool AsBoolean() const;
  rtl::Variant AsVariant() const;  // Null for null; Integer, Double, String, Date, Boolean
  rtl::Variant Value() const { return AsVariant(); }
  // The raw bytes of a text, blob or binary field (no conversion).
  std::string AsBytes() const;
  // Exact numerics: the value times 10^Scale(), e.g. 1234567.89 -> 123456789.
  int64_t AsScaledInteger() const;

  // Writers: in the edit/insert state they change the edited row; in the
  // key state (SetKey/EditKey) they set this field's part of the search key.
  void SetAsString(std::string_view v);
  void SetAsInteger(int64_t v);
  void SetAsFloat(double v);
  void SetAsCurrency(double v) { SetAsFloat(v); }
  void SetAsDateTime(rtl::TDateTime v);
  void SetAsBoolean(bool v);
  void SetValue(const rtl::Variant& v);
  void SetAsVariant(const rtl::Variant& v) { SetValue(v); }
  void Clear() { SetValue(rtl::Variant::Null()); }

 private:
  TkClientDataSet* FDataSet;
  int FIndex;
  std::string FDisplayLabel;
};

// The definition of one column of an in-memory table. For ftBCD/ftFMTBcd,
// Size is the number of decimal places; for texts, the length.
struct TFieldDef {
  std::string Name;
  TFieldType DataType = ftString;
  int Size = 0;
  bool Required = false;
};

class TFieldDefs {
 public:
  void Add(std::string_view name, TFieldType type, int size = 0, bool required = false) {
    FItems.push_back({std::string(name), type, size, required});
  }
  // A column like `field`'s (its type, and its length or decimal places),
  // named `name`: rows copied from field's dataset read as they read there.
  void AddComo(std::string_view name, const TField& field);
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  const TFieldDef& operator[](int i) const { return FItems.at(static_cast<size_t>(i)); }
  const std::vector<TFieldDef>& Items() const { return FItems; }

 private:
  std::vector<TFieldDef> FItems;
};

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;  // a set of TLocateOption bits

// A bookmark names a row, whatever index or range the cursor has.
using TBookmark = int64_t;
inline constexpr TBookmark kBookmarkNenhum = -1;

class TkClientDataSet {
 public:
  TkClientDataSet();
  ~TkClientDataSet();
  TkClientDataSet(const TkClientDataSet&) = delete;
  TkClientDataSet& operator=(const TkClientDataSet&) = delete;

  // ---- structure
  bool Active() const;
  void Close();
  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TField& Fields(int i);
  TField& FieldByName(std::string_view name);  // case ignored; EDatabaseError when missing
  TField* FindField(std::string_view name);    // case ignored; null when missing
  TFieldDefs& FieldDefs() { return FFieldDefs; }
  // Builds an empty in-memory table from FieldDefs() and opens it.
  void CreateDataSet();
  // The statement text the rows came from (empty for in-memory tables).
  const std::string& CommandText() const { return FCommandText; }
  TDataSetState State() const { return FState; }

  // ---- navigation. Next on the last row sets Eof without moving; Prior on
  // the first row sets Bof without moving; First sets Bof, Last sets Eof.
  void First();
  void Next();
  void Prior();
  void Last();
  int MoveBy(int distance);
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }
  bool IsEmpty() const;
  // Rows seen through the cursor (within the range and filter).
  int RecordCount() const;
  // 1-based position within the rows seen; 0 when there is none.
  int RecNo() const;
  void SetRecNo(int recNo);  // clamped to 1..RecordCount

  // ---- indexes: field names separated by ";", trimmed, case ignored. Empty
  // = the natural order. A query result starts indexed by its ORDER BY.
  void SetIndexFieldNames(std::string_view names);
  std::string GetIndexFieldNames() const;
  // The first row whose first keys.size() index fields equal keys (null
  // matches null); stays put and answers False when there is none.
  bool FindKey(const std::vector<rtl::Variant>& keys);
  // The first row at or after keys in index order (Eof when none).
  void FindNearest(const std::vector<rtl::Variant>& keys);
  void SetKey();   // clears the key buffer and enters the key state
  void EditKey();  // enters the key state keeping the buffer
  void SetKeyFieldCount(int n);
  int KeyFieldCount() const;
  bool GotoKey();
  void GotoNearest();
  // Approximate key search on the key buffer. Kind 1: the first row at or
  // after the key (as GotoNearest). Kind 3: the last row at or before the
  // key. Answers whether a row was found (False leaves the cursor put).
  bool GotoKeyAproximado(int kind);

  // Locate on one or more fields (";" between names; values is one value or
  // an array with one value per field), in the order of the cursor.
  bool Locate(std::string_view fields, const rtl::Variant& values, TLocateOptions options = 0);
  rtl::Variant Lookup(std::string_view keyFields, const rtl::Variant& keyValues, std::string_view resultFields);

  // ---- ranges on a prefix of the index (both ends inclusive)
  void SetRange(const std::vector<rtl::Variant>& start, const std::vector<rtl::Variant>& end);
  void CancelRange();
  bool Ranged() const { return FRanged; }

  // ---- filter: comparisons (= <> < > <= >=), and, or, not, parentheses,
  // IS [NOT] NULL; literals: numbers, 'texts', dates as 'dd/mm/yyyy' texts.
  void SetFilter(std::string_view text);
  const std::string& GetFilter() const { return FFilterText; }
  void SetFiltered(bool on);
  bool GetFiltered() const { return FFiltered; }

  // ---- save point: the position (with Eof/Bof) to come back to after a
  // look-ahead. LimparBuffers has nothing to release here.
  void SetSavePoint();
  void RestoreSavePoint();
  void LimparBuffers() {}

  // ---- bookmarks
  TBookmark GetBookmark() const;
  void GotoBookmark(TBookmark bm);
  bool BookmarkValid(TBookmark bm) const;
  void FreeBookmark(TBookmark) {}

  // ---- editing (in-memory tables and query results alike)
  void Append();
  void Insert();  // before the current row in the natural order
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  void AppendRecord(const std::vector<rtl::Variant>& values);
  // The rows and fields as XML data, and back (see DatasetLoaders.cpp for
  // the form): every live row in natural order, whatever the index, range or
  // filter; a null is an absent attribute. SetXMLData replaces the fields and
  // rows only when the whole text is valid; `origem` names the text in errors.
  std::string GetXMLData() const;
  void SetXMLData(std::string_view text, std::string_view origem = {});
  void InsertRecord(const std::vector<rtl::Variant>& values);
  void EmptyDataSet();
  void SetLogChanges(bool on);
  bool GetLogChanges() const;
  // Undoes every change since the rows were loaded (or since the change log
  // was switched on) when the change log is on.
  void CancelUpdates();
  // Accepts the changes made so far: CancelUpdates returns to this point.
  void MergeChangeLog();
  int ChangeCount() const;

  // ---- clones: a second cursor on the same rows. reset: start with no
  // index, range or filter; otherwise take the source's. Positioned on the
  // first row. Stays valid after the source is freed.
  void CloneCursor(TkClientDataSet& source, bool reset, bool keepSettings = false);

  // ---- mapping cache: one mapping object per class, bound on first
  // request, owned by this dataset.
  std::map<std::type_index, std::unique_ptr<TkMapeamento>> FMapeamentos;
  template <class T>
  T& PegarMapeamento() {
    auto& slot = FMapeamentos[std::type_index(typeid(T))];
    if (!slot) {
      auto obj = std::make_unique<T>();
      FieldMapper().MapearFields(*this, *obj);
      slot = std::move(obj);
    }
    return static_cast<T&>(*slot);
  }

  // ---- used by the database layer and the host
  // Replaces structure and rows by a loaded result, indexed by the ORDER BY
  // of commandText; existing fields (and the mapping objects bound to them)
  // are kept when the columns are the same.
  void CarregarDados(std::shared_ptr<TkDadosCDS> dados, std::string commandText);
  // Keeps structure, fields and index; replaces the rows (RefreshSQL).
  void SubstituirLinhas(std::shared_ptr<TkDadosCDS> dados);
  const std::shared_ptr<TkDadosCDS>& Dados() const { return FDados; }

  // Current row id (internal numbering), -1 when none.
  int64_t LinhaAtual() const;

 private:
  friend class TField;
  struct TVisao;
  struct TIndice;

  void RequireActive() const;
  void RequireBrowse(const char* what) const;
  void Sync() const;
  void SairDaEdicao();  // CheckBrowseMode without bringing the rows up to date
  bool PendenteEmDia() const;
  void EsquecerPendentes();
  void Rebuild(bool keepRow, bool reindex);
  std::string ChaveDoIndice() const;
  static std::vector<size_t> ColunasDaChave(std::string_view chave);
  void MesclarNovas();
  std::shared_ptr<const std::vector<uint32_t>> OrdemDoIndice();
  bool AntesNoIndice(uint32_t a, uint32_t b) const;  // row a sorts before row b in this index
  // Where a row is among the freshly built visible rows (ordered by the index); FRows.size() when absent.
  size_t PosicaoNasLinhas(uint32_t row) const;
  // Where a bookmarked row is in FRows (looked for around the cursor first); FRows.size() when absent.
  size_t PosicaoDoMarcador(uint32_t row) const;
  void CreateFields();
  void SetIndex(std::vector<int> fields, std::vector<bool> desc);
  int CompareKey(uint32_t row, const std::vector<rtl::Variant>& keys, size_t count) const;
  size_t LowerBound(std::span<const uint32_t> rows, const std::vector<rtl::Variant>& keys, size_t count) const;
  size_t UpperBound(std::span<const uint32_t> rows, const std::vector<rtl::Variant>& keys, size_t count) const;
  void MoveToPos(size_t pos);
  void CheckBrowseMode();
  void RequireIndex(size_t keys) const;
  rtl::Variant ReadValue(int col) const;
  void WriteValue(int col, const rtl::Variant& v);
  std::vector<int> ParseFieldList(std::string_view names) const;
  void SnapshotForLog();
  bool GotoKeyPos(const std::vector<rtl::Variant>& keys, size_t count, int kind);

  std::shared_ptr<TkDadosCDS> FDados;
  std::vector<std::unique_ptr<TField>> FFields;
  std::unordered_map<std::string, int, rtl::THashTexto, std::equal_to<>> FNomes;  // upper-case name -> index
  // Names found lately, as the caller spelt them, with their field's index
  // (see FindField); dropped whenever the fields are made again.
  struct TNomeVisto {
    std::string Nome;
    int Indice = -1;
  };
  std::unique_ptr<std::array<TNomeVisto, 16>> FVistos;
  TFieldDefs FFieldDefs;
  std::string FCommandText;
  TDataSetState FState = TDataSetState::dsInactive;

  // Index: field numbers and descending flags (only the ORDER BY default
  // can be descending).
  std::vector<int> FIndexFields;
  std::vector<bool> FIndexDesc;
  std::string FIndexNames;
  // Rows in index order (whole table), shared with the other cursors on the
  // same rows and index.
  std::shared_ptr<const std::vector<uint32_t>> FOrdered;

  // Range and filter over FOrdered, giving the rows seen.
  bool FRanged = false;
  std::vector<rtl::Variant> FRangeStart, FRangeEnd;
  std::string FFilterText;
  bool FFiltered = false;
  std::shared_ptr<const TFiltro> FFilterExpr;
  // The rows seen: a run of FOrdered (no filter) or a list of their own.
  class TLinhas {
   public:
    TLinhas() = default;
    TLinhas(std::shared_ptr<const std::vector<uint32_t>> base, size_t ini, size_t fim)
        : FBase(std::move(base)), FIni(ini), FFim(fim) {}
    explicit TLinhas(std::vector<uint32_t> proprias)
        : FBase(std::make_shared<const std::vector<uint32_t>>(std::move(proprias))), FFim(FBase->size()) {}
    size_t size() const { return FFim - FIni; }
    bool empty() const { return FFim == FIni; }
    uint32_t operator[](size_t i) const { return (*FBase)[FIni + i]; }
    const uint32_t* begin() const { return FBase ? FBase->data() + FIni : nullptr; }
    const uint32_t* end() const { return FBase ? FBase->data() + FFim : nullptr; }
    void clear() { *this = TLinhas(); }
    operator std::span<const uint32_t>() const { return {begin(), size()}; }

   private:
    std::shared_ptr<const std::vector<uint32_t>> FBase;
    size_t FIni = 0, FFim = 0;
  };
  TLinhas FRows;
  uint64_t FVersion = 0;

  // The rows of the cursor by the hash of the fields a Locate searched,
  // built when the same fields are searched a second time over the same
  // rows (see Locate).
  struct TCacheLocate;
  std::unique_ptr<TCacheLocate> FCacheLocate;

  // Rows posted through this cursor, with nothing asked of it since (a table
  // built row by row), put the cursor's order in step only when it is next
  // needed: while FPendente, FRows is not in step and the current row is
  // FLinhaPendente. While FMesclavel, FNovas are the rows appended since
  // FOrdered was in step (at the end of the natural order), to be merged
  // into it rather than sorting every row again.
  bool FPendente = false;
  bool FMesclavel = false;
  uint32_t FLinhaPendente = 0;
  std::vector<uint32_t> FNovas;

  size_t FPos = 0;
  bool FEof = true;
  bool FBof = true;

  // Save point
  int64_t FSaveRow = -1;
  size_t FSavePos = 0;
  bool FSaveEof = true, FSaveBof = true;

  // Edit buffer (dsEdit/dsInsert) and key buffer (dsSetKey)
  std::vector<rtl::Variant> FBuffer;
  bool FInsertAtEnd = true;
  int64_t FInsertBefore = -1;
  std::vector<rtl::Variant> FKeyBuffer;
  int FKeyFieldCount = -1;  // -1: all index fields
};

}  // namespace Db
