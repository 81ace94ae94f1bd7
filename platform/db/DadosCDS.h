#pragma once
// The rows of a client dataset, shared by its cursors (clones): one typed
// vector per column, a null flag per value, and the natural order of the
// live rows. Row ids are stable for the life of the rows (bookmarks).
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/DataSet.h"

namespace Db {

enum class TArmazem : uint8_t {
  Inteiro,  // SMALLINT, INTEGER, BIGINT, BOOLEAN, exact numerics (scaled)
  Real,     // DOUBLE, FLOAT, DATE, TIME, TIMESTAMP (as TDateTime)
  Texto,    // texts and blobs (bytes)
};

// The texts of a column. A column that repeats itself (event descriptions,
// structure codes, establishment names, a period's competence as text) keeps
// each distinct text once and a number per row: a table of a million events
// holds its descriptions in a few kilobytes instead of a string per row. A
// column whose texts are mostly distinct (names, documents) goes over to one
// text per row once that is clear (see MaisDistintosQueRepetidos).
class TTextosCDS {
 public:
  TTextosCDS() = default;
  TTextosCDS(const TTextosCDS& o) { *this = o; }
  TTextosCDS& operator=(const TTextosCDS& o);
  TTextosCDS(TTextosCDS&&) noexcept = default;
  TTextosCDS& operator=(TTextosCDS&&) noexcept = default;

  size_t size() const { return FPlano ? FTextos.size() : FIds.size(); }
  const std::string& operator[](size_t i) const { return FPlano ? FTextos[i] : FDistintos[FIds[i]]; }
  void push_back(std::string_view t) {
    if (FPlano) {
      FTextos.emplace_back(t);
      return;
    }
    FIds.push_back(Numero(t));
    if (MaisDistintosQueRepetidos()) PassarAPlano();
  }
  void emplace_back(const char* p, size_t n) { push_back(std::string_view(p, n)); }
  void emplace_back() { push_back(std::string_view()); }
  // Replaces the text of row i.
  void Definir(size_t i, std::string_view t) {
    if (FPlano) {
      FTextos[i] = t;
      return;
    }
    FIds[i] = Numero(t);
    if (MaisDistintosQueRepetidos()) PassarAPlano();
  }
  void reserve(size_t n) {
    if (FPlano) FTextos.reserve(n);
    else FIds.reserve(n);
  }
  void clear() { *this = TTextosCDS(); }

 private:
  uint32_t Numero(std::string_view t);
  // Mostly distinct texts gain nothing by their numbers: past a few
  // thousand, a column whose distinct texts are over half its rows goes
  // plain.
  bool MaisDistintosQueRepetidos() const { return FDistintos.size() > 4096 && FDistintos.size() * 2 > FIds.size(); }
  void PassarAPlano();

  bool FPlano = false;
  std::vector<std::string> FTextos;  // one per row, once plain
  std::vector<uint32_t> FIds;        // the row's distinct text, while not
  std::deque<std::string> FDistintos;  // stable: the index's keys view them
  std::unordered_map<std::string_view, uint32_t> FIndice;
};

struct TColunaCDS {
  std::string Nome;
  TFieldType Tipo = ftUnknown;
  TArmazem Armazem = TArmazem::Texto;
  int Tamanho = 0;
  int Escala = 0;  // decimal places of an exact numeric
  std::vector<int64_t> I;
  std::vector<double> D;
  TTextosCDS S;
  std::vector<uint8_t> Nulo;

  void Reservar(size_t n) {
    Nulo.reserve(n);
    if (Armazem == TArmazem::Inteiro) I.reserve(n);
    else if (Armazem == TArmazem::Real) D.reserve(n);
    else S.reserve(n);
  }
  void AcrescentarNulo() {
    Nulo.push_back(1);
    if (Armazem == TArmazem::Inteiro) I.push_back(0);
    else if (Armazem == TArmazem::Real) D.push_back(0);
    else S.emplace_back();
  }
};

TArmazem ArmazemDoTipo(TFieldType t);

struct TkDadosCDS {
  std::vector<TColunaCDS> Colunas;
  std::vector<uint8_t> Apagada;   // per row id
  uint64_t Versao = 1;            // bumped by every change
  size_t Linhas() const { return Apagada.size(); }

  // Change log: a copy of the rows taken at the first change while on.
  bool LogChanges = true;
  int Mudancas = 0;
  std::shared_ptr<TkDadosCDS> Original;

  // The orders of the live rows by the indexes the cursors asked for, keyed
  // by the index (see TkClientDataSet::Rebuild): a clone or a cursor that
  // comes back to an index reuses the sorted order instead of sorting the
  // rows again. Valid while IndicesVersao equals Versao.
  std::map<std::string, std::shared_ptr<const std::vector<uint32_t>>, std::less<>> Indices;
  uint64_t IndicesVersao = 0;

  // Called by loaders after the columns are filled: every row live, in the
  // order loaded.
  void FecharCarga() {
    size_t n = Colunas.empty() ? 0 : Colunas[0].Nulo.size();
    Apagada.assign(n, 0);
    FOrdem.resize(n);
    for (size_t i = 0; i < n; ++i) FOrdem[i] = static_cast<uint32_t>(i);
    FPendentes.clear();
    ++Versao;
  }

  // The live rows in natural order.
  const std::vector<uint32_t>& Ordem() {
    if (!FPendentes.empty()) AplicarPendentes();
    return FOrdem;
  }
  // Puts a new row at the end of the natural order, or before row `antes`
  // (at the end when that row is gone by then). Rows placed before others are
  // put in their places together, when the order is next read: a table built
  // by inserting row after row costs the rows once, not once per row.
  void Colocar(uint32_t row, int64_t antes = -1) {
    if (antes < 0 && FPendentes.empty()) FOrdem.push_back(row);
    else FPendentes.push_back({row, antes});
  }
  void Retirar(uint32_t row);

 private:
  struct TPendente {
    uint32_t Linha;
    int64_t Antes;
  };
  void AplicarPendentes();
  std::vector<uint32_t> FOrdem;         // live rows in natural order, but for FPendentes
  std::vector<TPendente> FPendentes;    // rows placed since, in the order placed
};

}  // namespace Db

namespace Db {

// Compares the value of row `row` in column c with v (converted to the
// column's kind). Nulls (and an empty v) come first. Texts compare by bytes;
// with caseInsensitive, after upper-casing (accented letters too).
int CompararCelula(const TColunaCDS& c, uint32_t row, const rtl::Variant& v, bool caseInsensitive = false);
// Compares two rows of the same column.
int CompararLinhas(const TColunaCDS& c, uint32_t a, uint32_t b);
// The value of a cell as a Variant (Null for null).
rtl::Variant ValorCelula(const TColunaCDS& c, uint32_t row);
// The text of a cell as its field reads it (TField::AsString): empty for
// null.
std::string TextoCelula(const TColunaCDS& c, uint32_t row);
// v as an exact numeric of `escala` decimal places stores it (times
// 10^escala), as a posted row converts it.
int64_t ValorEscalado(const rtl::Variant& v, int escala);

// A parsed filter text.
class TFiltro {
 public:
  virtual ~TFiltro() = default;
  virtual bool Avaliar(const TkDadosCDS& d, uint32_t row) const = 0;
  // The integer columns the filter holds equal to a whole number in every
  // row it lets through (its top-level AND of "COLUMN = n"): a cursor whose
  // index leads with them looks only at that run of rows.
  virtual void Igualdades(const TkDadosCDS& d, std::vector<std::pair<int, int64_t>>& out) const = 0;
};
// Parses text against the columns of d; throws EDatabaseError naming the
// text on a syntax error or an unknown field.
std::shared_ptr<const TFiltro> CompilarFiltro(std::string_view text, const TkDadosCDS& d);

}  // namespace Db
