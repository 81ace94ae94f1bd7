#pragma once
// Kcontratoemvigor: what a contract has in force at a date (its workplace,
// union, convention, position...), found in memory for a run over many
// contracts: a table's rows read once and asked for the row in force
// (TLinhasEmVigor), and the catalogue row a code names (TLinhasPorCodigo),
// each answering a row id of the dataset it read (Db::Celula takes it).
//
// Decisions:
// - The row of a key in force at a date is its latest row on or before the
//   date: the latest date, then the highest sequence where the rows have one
//   (then, rows alike in both, the last in the dataset's natural order).
//   Dates compare as stored (a DATE column holds whole days): a caller that
//   stands for a statement comparing by day gives the day.
// - Keys and codes are one or two columns (a company's code first, for rows
//   of several companies). A row whose key, code or date is null is left
//   out, as an equality join never finds it; a null code asked for finds
//   nothing.
// - A text code compares as the database compares it in an equality:
//   trailing blanks aside (case and leading blanks count). A code with
//   several rows answers its first in the dataset's natural order.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/DadosCDS.h"
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace Kcontratoemvigor {

// A code's text as an equality compares it: trailing blanks aside.
std::string_view SemBrancosFinais(std::string_view t);

// The rows of a read dataset by key and date.
class TLinhasEmVigor {
 public:
  struct TLinha {
    int64_t Empresa = 0, Chave = 0;
    double Data = 0;
    int64_t Seq = 0, Linha = -1;
  };
  TLinhasEmVigor() = default;
  // Every live row of `ds`: `chave` one or two integer fields separated by
  // ";" (a company's first), `data` a date field, `seq` an integer field or
  // empty.
  TLinhasEmVigor(Db::TkClientDataSet& ds, std::string_view chave, std::string_view data,
                 std::string_view seq = {});

  // The key's rows on or before the date, oldest first: the last is the one
  // in force.
  std::span<const TLinha> AteData(int64_t chave, double data) const { return AteData(0, chave, data); }
  std::span<const TLinha> AteData(int64_t empresa, int64_t chave, double data) const;
  // The row id of the key's row in force at the date; -1 without one.
  int64_t EmVigor(int64_t chave, double data) const { return EmVigor(0, chave, data); }
  int64_t EmVigor(int64_t empresa, int64_t chave, double data) const {
    const auto v = AteData(empresa, chave, data);
    return v.empty() ? -1 : v.back().Linha;
  }

 private:
  std::vector<TLinha> FLinhas;
};

// The rows of a read dataset by their code.
class TLinhasPorCodigo {
 public:
  TLinhasPorCodigo() = default;
  // Every live row of `ds` by `codigo`: one field, integer or text, or a
  // company's integer field and it, separated by ";".
  TLinhasPorCodigo(Db::TkClientDataSet& ds, std::string_view codigo);

  // The code's row id; -1 without one.
  int64_t Linha(int64_t codigo) const { return Linha(0, codigo); }
  int64_t Linha(int64_t empresa, int64_t codigo) const;
  int64_t Linha(std::string_view codigo) const { return Linha(0, codigo); }
  int64_t Linha(int64_t empresa, std::string_view codigo) const;
  // The row of the code held by row id `linha` of column `c` (of another
  // dataset): -1 for no row (a negative id) or a null code.
  int64_t Linha(const Db::TColunaCDS& c, int64_t linha) const { return Linha(0, c, linha); }
  int64_t Linha(int64_t empresa, const Db::TColunaCDS& c, int64_t linha) const;

 private:
  struct THash {
    size_t operator()(const std::pair<int64_t, int64_t>& k) const noexcept {
      return std::hash<int64_t>()(k.first * 1000003 ^ k.second);
    }
  };
  std::unordered_map<std::pair<int64_t, int64_t>, int64_t, THash> FInteiros;
  std::unordered_map<int64_t, std::unordered_map<std::string, int64_t>> FTextos;
};

// A run's catalogues by company: each company's T, built from its code the
// first time the run asks for it and kept to the end of the run.
template <class T>
class TPorEmpresa {
 public:
  T& operator()(int codigoEmpresa) {
    auto& k = FEmpresas[codigoEmpresa];
    if (!k) k = std::make_unique<T>(codigoEmpresa);
    return *k;
  }

 private:
  std::map<int, std::unique_ptr<T>> FEmpresas;
};

// One company's establishments (ESTAB) and org-chart units (ORGANOGRAMA),
// each read once, for a run that puts the names of a workplace's codes
// beside its rows (the codes as another dataset holds them). The datasets
// and column indexes are public, as TLocaisEmpresa's. `comLinhas` false
// reads the columns only (no rows).
class TCatalogoLocais {
 public:
  explicit TCatalogoLocais(int codigoEmpresa, bool comLinhas = true);

  // The row id of the establishment (unit) whose code row `linha` of `c`
  // holds; -1 for no row or a null code.
  int64_t LinhaEstab(const Db::TColunaCDS& c, int64_t linha) const { return FPorEstab.Linha(c, linha); }
  int64_t LinhaUnidade(const Db::TColunaCDS& c, int64_t linha) const { return FPorUnidade.Linha(c, linha); }

  Kutildb::TDataSetPtr Estabs, Unidades;
  int NomeEstab = 0, ApelidoEstab = 0, DescrOrgan = 0;
  int EstabUnidade = 0;  // of Unidades: the establishment the unit belongs to

 private:
  TLinhasPorCodigo FPorEstab, FPorUnidade;
};

// One company's workplaces (FUNCLOCAL), establishments (ESTAB) and org-chart
// units (ORGANOGRAMA), each read once, for a run that puts a contract's
// workplace in force beside its own rows: the rows of the transfer in force
// at a date and of its establishment and unit. The datasets and column
// indexes are public so that a run takes its columns' types from them and
// copies cells by row id. `comLinhas` false reads the columns only (no
// rows), for a run whose grouping never shows a workplace; `ate` reads only
// the transfers on or before it (a bound value, as the run's statements
// bind it), for a run that asks for nothing later.
class TLocaisEmpresa : public TCatalogoLocais {
 public:
  explicit TLocaisEmpresa(int codigoEmpresa, bool comLinhas = true,
                          const std::optional<rtl::Variant>& ate = std::nullopt);

  // Row ids; -1 for none: no transfer by the date, or a code without a row
  // of its table.
  struct TLinhas {
    int64_t Local = -1, Estab = -1, Unidade = -1;
  };
  TLinhas EmVigor(int codigoFuncContr, double data) const;

  Kutildb::TDataSetPtr Locais;
  int Estab = 0, Classif = 0;  // of Locais

 private:
  TLinhasEmVigor FEmVigor;
};

// What a contract has in force at a date (the latest row on or before it,
// as a statement joining the row whose date is the greatest by then finds
// it), for a run over many contracts of a company: its establishment (of
// FUNCLOCAL) and its union (of FUNCSINDICATO) with the union's convention
// (of SINDCONVENCAO). The company's rows of each are read once, when its
// first contract is asked for them; the conventions once a run. Dates
// compare by day.
class TContratoEmVigor {
 public:
  // The union's code and its convention's twelfths settings: a contract
  // without a union, or a union without a convention by then, gives 0, 0 and
  // 15 (CONTRPERAQUIS 0 and DIASAVOFERIAS 15 also stand for their nulls).
  struct TSindicato {
    int Codigo = 0, ContrPerAquis = 0, DiasAvoFerias = 15;
  };
  // The establishment as its column's text; "" without a workplace by then.
  std::string Estab(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data);
  TSindicato Sindicato(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data);

 private:
  // A read table and its rows by key and date.
  struct TTabela {
    Kutildb::TDataSetPtr Ds;
    TLinhasEmVigor Linhas;
    void Ler(const char* sql, const rtl::Variant& valores, std::string_view chave, std::string_view data);
  };

  // The company whose workplaces (unions) are held, each read when first
  // asked for.
  std::optional<int> FEmpresaLocais, FEmpresaSindicatos;
  TTabela FLocais, FSindicatos, FConvencoes;
};

}  // namespace Kcontratoemvigor
