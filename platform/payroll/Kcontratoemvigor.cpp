/*
 * Finds in memory which row of a payroll table a contract or code has at a date. The index
 * constructors walk a dataset once and keep row ids; TLinhasEmVigor then answers by binary search
 * over a sorted vector, TLinhasPorCodigo by hash lookup. The company classes hold each index
 * beside the dataset it was built from, because a row id is a position in that dataset's columns
 * and means nothing in another. A missing row is -1 and passes through chained lookups, so test it
 * before reading a cell.
 */
#include "payroll/Kcontratoemvigor.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "db/DadosCDS.h"
#include "rtl/DateUtils.h"

namespace Kcontratoemvigor {

namespace {

// The fields a key names ("A" or "A;B"): the company's column (none for one
// field) and the code's.
std::pair<const Db::TColunaCDS*, const Db::TColunaCDS*> Colunas(Db::TkClientDataSet& ds, std::string_view campos) {
  // The pointers lead into the dataset's own column list, so the constructors use them while they
  // run and do not keep them.
  const auto coluna = [&ds](std::string_view nome) {
    return &ds.Dados()->Colunas.at(static_cast<size_t>(ds.FieldByName(nome).Index()));
  };
  const auto sep = campos.find(';');
  if (sep == std::string_view::npos) return {nullptr, coluna(campos)};
  return {coluna(campos.substr(0, sep)), coluna(campos.substr(sep + 1))};
}

bool Nulo(const Db::TColunaCDS* c, uint32_t l) { return c != nullptr && c->Nulo[l] != 0; }
// Without a company column the value is 0, the company the one-key overloads pass, so stored and
// sought keys agree.
int64_t Inteiro(const Db::TColunaCDS* c, uint32_t l) { return c == nullptr ? 0 : c->I[l]; }

// The row id is left out of the order: rows equal in all four fields must compare equal for the
// stable sort to keep their dataset order.
auto Ordem(const TLinhasEmVigor::TLinha& l) { return std::tie(l.Empresa, l.Chave, l.Data, l.Seq); }

}  // namespace

// The result is a view into the caller's text, so it must not outlive it; a text of blanks only
// gives an empty view.
std::string_view SemBrancosFinais(std::string_view t) {
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

TLinhasEmVigor::TLinhasEmVigor(Db::TkClientDataSet& ds, std::string_view chave, std::string_view data,
                               std::string_view seq) {
  const auto [empresa, codigo] = Colunas(ds, chave);
  const Db::TColunaCDS* dia = Colunas(ds, data).second;
  const Db::TColunaCDS* sequencia = seq.empty() ? nullptr : Colunas(ds, seq).second;
  const auto& ordem = ds.Dados()->Ordem();
  FLinhas.reserve(ordem.size());
  for (const uint32_t l : ordem) {
    if (Nulo(empresa, l) || Nulo(codigo, l) || Nulo(dia, l)) continue;
    // A null sequence, like an absent sequence field, counts as 0, so it ranks below a positive
    // one of the same date.
    FLinhas.push_back({Inteiro(empresa, l), codigo->I[l], dia->D[l], Nulo(sequencia, l) ? 0 : Inteiro(sequencia, l), l});
  }
  // AteData's binary searches need this order. Stability matters too: of rows alike in key, date
  // and sequence, the last one read stays last and is the one EmVigor answers.
  std::stable_sort(FLinhas.begin(), FLinhas.end(), [](const TLinha& a, const TLinha& b) { return Ordem(a) < Ordem(b); });
}

// The span views FLinhas, so it lasts only as long as this index is neither destroyed nor
// reassigned. A key without rows gives an empty span.
std::span<const TLinhasEmVigor::TLinha> TLinhasEmVigor::AteData(int64_t empresa, int64_t chave, double data) const {
  const auto inicio = std::lower_bound(FLinhas.begin(), FLinhas.end(), std::pair{empresa, chave},
                                       [](const TLinha& l, const std::pair<int64_t, int64_t>& k) {
                                         return std::tie(l.Empresa, l.Chave) < std::tie(k.first, k.second);
                                       });
  // The sequence is not compared, so every row of the date itself is included. With rows at 10, 20
  // (sequence 1), 20 (sequence 2) and 30, asking for 25 gives the first three, and the last is
  // sequence 2 of date 20.
  const auto fim = std::upper_bound(inicio, FLinhas.end(), std::tuple{empresa, chave, data},
                                    [](const std::tuple<int64_t, int64_t, double>& k, const TLinha& l) {
                                      return k < std::tie(l.Empresa, l.Chave, l.Data);
                                    });
  return {inicio, fim};
}

TLinhasPorCodigo::TLinhasPorCodigo(Db::TkClientDataSet& ds, std::string_view codigo) {
  const auto [empresa, c] = Colunas(ds, codigo);
  // The column's storage decides which of the two maps is filled; the other stays empty.
  const bool texto = c->Armazem == Db::TArmazem::Texto;
  for (const uint32_t l : ds.Dados()->Ordem()) {
    if (Nulo(empresa, l) || c->Nulo[l]) continue;
    // In both maps emplace leaves an existing entry alone, which is what makes the first row of a
    // repeated code win. Text is trimmed here and again in the lookup, so both sides must keep
    // using SemBrancosFinais.
    if (texto)
      FTextos[Inteiro(empresa, l)].emplace(std::string(SemBrancosFinais(c->S[l])), l);
    else
      FInteiros.emplace(std::pair{Inteiro(empresa, l), c->I[l]}, l);
  }
}

int64_t TLinhasPorCodigo::Linha(int64_t empresa, int64_t codigo) const {
  const auto it = FInteiros.find({empresa, codigo});
  return it == FInteiros.end() ? -1 : it->second;
}

int64_t TLinhasPorCodigo::Linha(int64_t empresa, std::string_view codigo) const {
  const auto e = FTextos.find(empresa);
  if (e == FTextos.end()) return -1;
  const auto it = e->second.find(std::string(SemBrancosFinais(codigo)));
  return it == e->second.end() ? -1 : it->second;
}

// The asking column's storage picks the map searched, so an integer column finds nothing in a
// catalogue indexed by text, and the reverse.
int64_t TLinhasPorCodigo::Linha(int64_t empresa, const Db::TColunaCDS& c, int64_t linha) const {
  if (linha < 0) return -1;
  const auto l = static_cast<size_t>(linha);
  if (c.Nulo[l]) return -1;
  return c.Armazem == Db::TArmazem::Texto ? Linha(empresa, std::string_view(c.S[l])) : Linha(empresa, c.I[l]);
}

namespace {
// The company's rows of a statement, or its columns only.
Kutildb::TDataSetPtr LerDaEmpresa(std::string sql, const Kutildb::TValoresNomeados& valores, bool comLinhas) {
  // Dropping the six letters of SELECT turns "SELECT A FROM T" into "SELECT FIRST 0 A FROM T", so
  // the statement must begin with exactly that word.
  return Kutildb::ExecutarSQL(comLinhas ? sql : "SELECT FIRST 0" + sql.substr(6), valores);
}
}  // namespace

TCatalogoLocais::TCatalogoLocais(int codigoEmpresa, bool comLinhas) {
  const Kutildb::TValoresNomeados chave{{"CodigoEmpresa", rtl::Variant(codigoEmpresa)}};
  Estabs = LerDaEmpresa("SELECT CODIGOESTAB, NOMEESTAB, APELIDOESTAB FROM ESTAB WHERE CODIGOEMPRESA = :CodigoEmpresa", chave,
                        comLinhas);
  Unidades = LerDaEmpresa("SELECT CLASSIFORGAN, DESCRORGAN, CODIGOESTAB FROM ORGANOGRAMA WHERE CODIGOEMPRESA = :CodigoEmpresa",
      chave, comLinhas);
  NomeEstab = Estabs->FieldByName("NOMEESTAB").Index();
  ApelidoEstab = Estabs->FieldByName("APELIDOESTAB").Index();
  DescrOrgan = Unidades->FieldByName("DESCRORGAN").Index();
  EstabUnidade = Unidades->FieldByName("CODIGOESTAB").Index();
  // The indexes hold row ids of the datasets read above, so replacing a dataset means rebuilding
  // its index.
  FPorEstab = TLinhasPorCodigo(*Estabs, "CODIGOESTAB");
  FPorUnidade = TLinhasPorCodigo(*Unidades, "CLASSIFORGAN");
}

TLocaisEmpresa::TLocaisEmpresa(int codigoEmpresa, bool comLinhas, const std::optional<rtl::Variant>& ate)
    : TCatalogoLocais(codigoEmpresa, comLinhas) {
  Kutildb::TValoresNomeados chave{{"CodigoEmpresa", rtl::Variant(codigoEmpresa)}};
  std::string locais =
      "SELECT CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, CLASSIFORGAN FROM FUNCLOCAL WHERE CODIGOEMPRESA = :CodigoEmpresa";
  // With this limit the later transfers are not in memory, so asking EmVigor for a date after it
  // would answer with the last transfer read.
  if (ate) {
    locais += " AND DATATRANSF <= :Ate";
    chave.emplace_back("Ate", *ate);
  }
  Locais = LerDaEmpresa(locais, chave, comLinhas);
  Estab = Locais->FieldByName("CODIGOESTAB").Index();
  Classif = Locais->FieldByName("CLASSIFORGAN").Index();
  FEmVigor = TLinhasEmVigor(*Locais, "CODIGOFUNCCONTR", "DATATRANSF");
}

TLocaisEmpresa::TLinhas TLocaisEmpresa::EmVigor(int codigoFuncContr, double data) const {
  TLinhas l;
  l.Local = FEmVigor.EmVigor(codigoFuncContr, data);
  const auto coluna = [this](int campo) -> const Db::TColunaCDS& {
    return Locais->Dados()->Colunas[static_cast<size_t>(campo)];
  };
  // With no transfer l.Local is -1 and both lookups answer -1. A null or unknown unit code leaves
  // only Unidade at -1.
  l.Estab = LinhaEstab(coluna(Estab), l.Local);
  l.Unidade = LinhaUnidade(coluna(Classif), l.Local);
  return l;
}

namespace {
// The day of a moment, as the statements compare a date column with it.
double Dia(rtl::TDateTime d) { return std::floor(rtl::DateOf(d).Val); }
}  // namespace

// Dataset and index are replaced together, so the row ids in Linhas belong to Ds.
void TContratoEmVigor::TTabela::Ler(const char* sql, const rtl::Variant& valores, std::string_view chave,
                                    std::string_view data) {
  Ds = Kutildb::ExecutarSQL(sql, valores);
  Linhas = TLinhasEmVigor(*Ds, chave, data);
}

std::string TContratoEmVigor::Estab(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data) {
  // An empty optional differs from any code, so the first call reads. Only one company is held:
  // callers should go company by company, since alternating between two reads the table at each
  // change.
  if (FEmpresaLocais != codigoEmpresa) {
    FLocais.Ler("SELECT CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB FROM FUNCLOCAL WHERE CODIGOEMPRESA = :pCodigoEmpresa",
                rtl::VarArrayOf({codigoEmpresa}), "CODIGOFUNCCONTR", "DATATRANSF");
    FEmpresaLocais = codigoEmpresa;
  }
  const int64_t l = FLocais.Linhas.EmVigor(codigoFuncContr, Dia(data));
  // Index 2 is CODIGOESTAB, third in the SELECT list above; changing that list means changing this
  // index.
  const Db::TColunaCDS& estab = FLocais.Ds->Dados()->Colunas[2];
  return l < 0 || estab.Nulo[static_cast<size_t>(l)] ? std::string()
                                                     : std::to_string(estab.I[static_cast<size_t>(l)]);
}

TContratoEmVigor::TSindicato TContratoEmVigor::Sindicato(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data) {
  if (FEmpresaSindicatos != codigoEmpresa) {
    FSindicatos.Ler(
        "SELECT CODIGOFUNCCONTR, DATAINICIAL, CODIGOSIND FROM FUNCSINDICATO WHERE CODIGOEMPRESA = :pCodigoEmpresa",
        rtl::VarArrayOf({codigoEmpresa}), "CODIGOFUNCCONTR", "DATAINICIAL");
    FEmpresaSindicatos = codigoEmpresa;
  }
  // The conventions are not tied to a company, so they stay loaded when the company changes.
  if (!FConvencoes.Ds)
    FConvencoes.Ler("SELECT CODIGOSIND, DATAINICIAL, CONTRPERAQUIS, DIASAVOFERIAS FROM SINDCONVENCAO", rtl::Variant(),
                    "CODIGOSIND", "DATAINICIAL");
  TSindicato s;
  const double dia = Dia(data);
  const int64_t l = FSindicatos.Linhas.EmVigor(codigoFuncContr, dia);
  const Db::TColunaCDS& sind = FSindicatos.Ds->Dados()->Colunas[2];
  // The negative id is tested first because it cannot index the null flags. The defaults of
  // TSindicato are the answer here.
  if (l < 0 || sind.Nulo[static_cast<size_t>(l)]) return s;
  s.Codigo = static_cast<int>(sind.I[static_cast<size_t>(l)]);
  // The convention is sought by the union found, at the same day, so a union whose first
  // convention starts later keeps its code and the default settings.
  const int64_t c = FConvencoes.Linhas.EmVigor(s.Codigo, dia);
  if (c >= 0) {
    const auto& colunas = FConvencoes.Ds->Dados()->Colunas;
    const auto k = static_cast<size_t>(c);
    s.ContrPerAquis = colunas[2].Nulo[k] ? 0 : static_cast<int>(colunas[2].I[k]);
    s.DiasAvoFerias = colunas[3].Nulo[k] ? 15 : static_cast<int>(colunas[3].I[k]);
  }
  return s;
}

}  // namespace Kcontratoemvigor
