/*
 * Turns statement text and loosely typed values into rows or effects on the process's one
 * connection. Statements to be run go through Preparar, which takes the rewritten text from a
 * per-thread cache and lines the values up with its positional markers. Row-returning statements
 * then fill a client dataset, which keeps its original text so that it can be run again with new
 * values. The single-value lookups and the group company list build their SQL here and use that
 * same path, so binding rules and errors are the same for them.
 */
#include "db/Kutildb.h"

#include <cmath>
#include <unordered_map>

#include "db/ConexaoImpl.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutilinclusao.h"
#include "db/SqlText.h"
#include "rtl/SysUtils.h"

namespace Kutildb {

// Each value takes the Variant type its DataType declares, so a number held as text binds as a
// number. A clear value skips the conversion, which could turn it into an empty text or a zero.
TValoresSQL::TValoresSQL(const rtl::TParams& params) : FPorNome(true) {
  for (int i = 0; i < params.Count(); ++i) {
    const rtl::TParam& p = params.Items(i);
    rtl::Variant v = p.Value();
    if (!v.IsClear()) {
      switch (p.DataType()) {
        case rtl::ftString:
        case rtl::ftFixedChar:
        case rtl::ftWideString:
        case rtl::ftMemo:
        case rtl::ftWideMemo:
          v = v.AsString();
          break;
        case rtl::ftSmallint:
        case rtl::ftInteger:
        case rtl::ftLargeint:
          v = static_cast<long long>(v.AsInt64());
          break;
        case rtl::ftFloat:
        case rtl::ftCurrency:
        case rtl::ftBCD:
        case rtl::ftFMTBcd:
          v = v.AsFloat();
          break;
        case rtl::ftBoolean:
          v = v.AsBoolean();
          break;
        case rtl::ftDate:
          // Only the whole days are kept: 45000.75 becomes 45000.
          v = rtl::TDateTime(std::floor(static_cast<double>(v.AsDate())));
          break;
        case rtl::ftTime:
        case rtl::ftDateTime:
        case rtl::ftTimeStamp:
          v = v.AsDate();
          break;
        default:
          break;
      }
    }
    // Clear values are added too: their marker then binds as clear instead of failing in Preparar
    // as a name without a value.
    FNomeados.emplace_back(p.Name(), std::move(v));
  }
}

namespace {

// Escape clauses are always written for Firebird here, whatever kind the
// setting reports: Firebird is the only server the statements reach.
constexpr int kTipoFirebird = 0;

struct Preparado {
  std::string Sql;
  std::vector<rtl::Variant> Valores;  // one per "?"
};

// A statement's text with its escapes translated and its markers rewritten:
// a function of the text alone, kept for the texts a run issues again and
// again (a statement per row), so each is worked out once. The cache starts
// over when it holds too many texts (statements built with literal values).
const krw::db::TMarcadores& Marcadores(std::string_view sql) {
  // One cache per thread, so no lock is needed. The reference returned lasts only until a later
  // call on the same thread empties the cache, so use it at once and don't store it.
  thread_local std::unordered_map<std::string, krw::db::TMarcadores> cache;
  constexpr size_t kMaximo = 512;
  std::string texto(sql);
  const auto it = cache.find(texto);
  if (it != cache.end()) return it->second;
  // Escapes go first, so the markers are found in the text as it will run. Both steps finish
  // before the cache is touched, and an exception in them leaves it as it was.
  krw::db::TMarcadores m = krw::db::ReescreverMarcadores(krw::db::TraduzirEscapes(sql, kTipoFirebird));
  if (cache.size() >= kMaximo) cache.clear();
  return cache.emplace(std::move(texto), std::move(m)).first->second;
}

// Resolves one value per distinct marker, then repeats it per occurrence. For "A = :x AND B = :y
// AND C = :x" with the array (5, 7), Ocorrencias is 0, 1, 0 and Valores becomes 5, 7, 5.
Preparado Preparar(std::string_view sql, const TValoresSQL& values) {
  const krw::db::TMarcadores& m = Marcadores(sql);
  const std::string original(sql);
  std::vector<rtl::Variant> porNome;
  if (values.PorNome()) {
    std::vector<std::string> nomesValores;
    nomesValores.reserve(values.Nomeados().size());
    // Only the given names are upper-cased here; the match relies on m.Nomes being in upper case
    // already.
    for (const auto& nv : values.Nomeados()) nomesValores.push_back(krw::db::Maiusculas(nv.first));
    for (const std::string& nome : m.Nomes) {
      const rtl::Variant* found = nullptr;
      for (size_t i = 0; i < nomesValores.size(); ++i)
        if (nomesValores[i] == nome) {
          // With a repeated name the first entry wins. Named values that match no marker are
          // ignored, whereas a surplus array value raises.
          found = &values.Nomeados()[i].second;
          break;
        }
      if (!found)
        throw Db::EDatabaseError("Parâmetro '" + nome + "' sem valor (" +
                                 krw::db::FinalidadeComando(original) + ")");
      porNome.push_back(*found);
    }
  } else {
    const rtl::Variant& v = values.Valor();
    if (v.IsArray()) {
      if (v.DimCount() != 1)
        throw Db::EDatabaseError("Valores em lista de duas dimensões (" +
                                 krw::db::FinalidadeComando(original) + ")");
      // Goes by the array's own bounds, so it need not start at 0.
      for (int i = v.LowBound(); i <= v.HighBound(); ++i) porNome.push_back(v[i]);
    } else if (!m.Nomes.empty() || !v.IsClear()) {
      // A clear value counts as "no values" only when the statement has no markers; with one
      // marker it is bound as that marker's value. A value that is not clear is added even without
      // markers, so that the count check below rejects it.
      porNome.push_back(v);
    }
    // This check also keeps the indexing by Ocorrencias below within porNome.
    if (porNome.size() != m.Nomes.size())
      throw Db::EDatabaseError("O comando tem " + std::to_string(m.Nomes.size()) +
                               " parâmetros distintos e recebeu " + std::to_string(porNome.size()) +
                               " valores (" + krw::db::FinalidadeComando(original) + ")");
  }
  Preparado p;
  p.Sql = m.Sql;
  p.Valores.reserve(m.Ocorrencias.size());
  for (size_t idx : m.Ocorrencias) p.Valores.push_back(porNome[idx]);
  return p;
}

std::shared_ptr<Db::TkDadosCDS> Consultar(std::string_view sql, const TValoresSQL& values) {
  Preparado p = Preparar(sql, values);
  return Kdmconexao_u::Consultar(Kdmconexao_u::kDMConexao(), p.Sql, p.Valores, std::string(sql));
}

}  // namespace

TDataSetPtr ExecutarSQL(std::string_view sql, const TValoresSQL& values, bool, bool, int, std::string_view,
                        const void*, bool) {
  auto ds = std::make_unique<TkClientDataSet>();
  // The dataset gets the text as the caller wrote it, since RefreshSQL prepares it again and needs
  // the marker names.
  ds->CarregarDados(Consultar(sql, values), std::string(sql));
  return ds;
}

TDataSetPtr ExecuteQueryView(std::string_view sql, const TValoresSQL& values) { return ExecutarSQL(sql, values); }

void RefreshSQL(TkClientDataSet* ds, const TValoresSQL& values, bool) {
  if (!ds) throw Db::EDatabaseError("RefreshSQL: dataset não criado");
  if (ds->CommandText().empty()) throw Db::EDatabaseError("RefreshSQL: o dataset não veio de um comando SQL");
  // The query runs before the rows are replaced, so a statement that fails leaves the dataset's
  // rows as they were.
  ds->SubstituirLinhas(Consultar(ds->CommandText(), values));
}

TDataSetPtr CloneCDS(TkClientDataSet& ds, bool reset) {
  auto clone = std::make_unique<TkClientDataSet>();
  clone->CloneCursor(ds, reset);
  return clone;
}

std::string PegarSQL(std::string_view sql) { return PegarSQL(sql, Kdmconexao_u::PegarTipoCon()); }

std::string PegarSQL(std::string_view sql, int tipoCon) { return krw::db::TraduzirEscapes(sql, tipoCon); }

// A group given with no company in it (or none among the typed ones) gives
// "-1", a code no company has: the callers' filter then selects nothing
// rather than, as an empty text would, every company.
std::string EmpresasGrupoCalculo(int grupo, std::string_view empresas, bool) {
  std::string typed = rtl::Trim(empresas);
  if (grupo == 0) return typed;
  std::string sql =
      "SELECT G.CODIGOEMPRESAPROC FROM GRUPOEMPRESA G WHERE G.CODIGOGRUPOPROC = :pCodigoGrupoProc" +
      Kutilinclusao::FilterInterval("G.CODIGOEMPRESAPROC", typed, 1, true) + " ORDER BY G.CODIGOEMPRESAPROC";
  // The group is bound as a single value, so the text from FilterInterval must add no marker of
  // its own or Preparar raises on the count.
  TDataSetPtr ds = ExecutarSQL(sql, grupo);
  std::string out;
  // Rows 3 and 7 give "3;7".
  for (; !ds->Eof(); ds->Next()) {
    if (!out.empty()) out += ";";
    out += ds->Fields(0).AsString();
  }
  return out.empty() ? "-1" : out;
}

void ExecutarComando(std::string_view sql, const TValoresSQL& values) {
  Preparado p = Preparar(sql, values);
  Kdmconexao_u::Executar(Kdmconexao_u::kDMConexao(), p.Sql, p.Valores, std::string(sql));
}

namespace {
// One list for the whole process, created on first use; it grows until LimparAtualizacoesDM
// empties it.
std::vector<std::string>& PedidosAtualizacaoDM() {
  static std::vector<std::string> pedidos;
  return pedidos;
}
}  // namespace

void AtualizarDM(std::string_view className, std::string_view, int) {
  PedidosAtualizacaoDM().emplace_back(className);
}
std::vector<std::string> AtualizacoesDM() { return PedidosAtualizacaoDM(); }
void LimparAtualizacoesDM() { PedidosAtualizacaoDM().clear(); }

// Destroys the previous result, so pointers obtained from Execute or DataSet are invalid after
// this call.
void TkDMClientDataSet::Prepare(std::string_view sql) {
  FSQL = std::string(sql);
  FDataSet.reset();
}

// The first run creates the dataset and later runs refill the same object, so the pointer returned
// stays valid until the next Prepare or the module's end. If the first run fails, nothing is
// stored and the next call tries again.
TkClientDataSet* TkDMClientDataSet::Execute(const TValoresSQL& params) {
  if (FSQL.empty()) throw Db::EDatabaseError("Execute: nenhum comando preparado");
  if (FDataSet) RefreshSQL(FDataSet.get(), params);
  else FDataSet = ExecutarSQL(FSQL, params);
  return FDataSet.get();
}

// Leaves the prepared text and its dataset alone.
void TkDMClientDataSet::ExecDirect(std::string_view sql, const TValoresSQL& params) { ExecutarComando(sql, params); }

// The module comes back with no statement; Execute raises until Prepare is called.
TkDMClientDataSetPtr GerarDBModelClientDataSet(std::string_view, bool, bool, bool, std::string_view, const void*) {
  return std::make_unique<TkDMClientDataSet>();
}

namespace {
// Checks only the table name: callers must validate select and where first, as both are pasted
// into the text. There is no ORDER BY, so when several rows match, which one comes back is not
// defined. A blank where leaves the clause out and looks at the whole table.
std::string LookupSql(std::string_view select, std::string_view tabela, std::string_view where) {
  if (!krw::db::NomeValido(tabela)) throw Db::EDatabaseError("Nome de tabela inválido: \"" + std::string(tabela) + "\"");
  std::string sql = "SELECT FIRST 1 " + std::string(select) + " FROM " + std::string(tabela);
  if (!rtl::Trim(where).empty()) sql += " WHERE " + std::string(where);
  return sql;
}
void CheckField(std::string_view campo) {
  if (!krw::db::NomeValido(campo)) throw Db::EDatabaseError("Nome de campo inválido: \"" + std::string(campo) + "\"");
}
}  // namespace

rtl::Variant TkDMSQLDataSet::PegarValorCampo(std::string_view tabela, std::string_view campo, std::string_view where) {
  CheckField(campo);
  krw::db::ValidarWhere(where);
  TDataSetPtr ds = ExecutarSQL(LookupSql(campo, tabela, where));
  // A row whose field is null gives the same answer as no row; PegarTemRegistro tells the two
  // apart.
  return ds->IsEmpty() ? rtl::Variant::Null() : ds->Fields(0).AsVariant();
}

rtl::Variant TkDMSQLDataSet::PegarValorCampo(std::string_view tabela, std::string_view campo, std::string_view where,
                                             const TValoresSQL& values) {
  CheckField(campo);
  // The check sees the text with its markers already rewritten, but the query below gets the
  // original where, whose names are still needed to bind the values.
  krw::db::ValidarWhere(krw::db::ReescreverMarcadores(where).Sql);
  TDataSetPtr ds = ExecutarSQL(LookupSql(campo, tabela, where), values);
  return ds->IsEmpty() ? rtl::Variant::Null() : ds->Fields(0).AsVariant();
}

// Asks only whether a row came back, so a row with a null coluna still counts as true.
bool TkDMSQLDataSet::PegarTemRegistro(std::string_view tabela, std::string_view coluna, std::string_view where) {
  CheckField(coluna);
  krw::db::ValidarWhere(where);
  return !ExecutarSQL(LookupSql(coluna, tabela, where))->IsEmpty();
}

TkDMSQLDataSet& kDMSQLDataSet() {
  static TkDMSQLDataSet instance;
  return instance;
}

void GetFieldRecordValues(TkClientDataSet& ds, rtl::Variant& values, std::string_view field) {
  // Looked up once: the field reads whichever row the cursor is on, so the reference serves the
  // whole loop.
  TField& f = ds.FieldByName(field);
  std::vector<rtl::Variant> lidos;
  for (ds.First(); !ds.Eof(); ds.Next()) lidos.push_back(f.AsVariant());
  if (lidos.empty()) {
    values = rtl::Variant();
    return;
  }
  // The bounds are inclusive, so three rows give 0 to 2. No rows would give 0 to -1, hence the
  // early return above.
  values = rtl::Variant::CreateArray({{0, static_cast<int>(lidos.size()) - 1}});
  for (size_t i = 0; i < lidos.size(); ++i) values[static_cast<int>(i)] = lidos[i];
}

}  // namespace Kutildb
