/*
 * Loads the calculated events with one statement, puts each contract's workplace beside them in
 * memory and counts provent and discount lines from the loaded rows. Condicoes turns the
 * parameters into the filter shared by the event and place reads, and TLocais answers the place
 * for a company, period and contract. CarregarEventosCalculados runs a provider from creation to
 * release for a report, while CondicoesEventosCalculados takes only the filter text. Column
 * positions tie the steps together: a change to the select list must be carried into the numeric
 * ORDER BY lists, the Fields indexes and the point where the workplace columns go in.
 */
#include "payroll/Kroldpcalculoeventorateio.h"

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "db/CargaCDS.h"
#include "db/Kutilinclusao.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace Kroldpcalculoeventorateio {

namespace {

// The event's period; its absence drops the event.
constexpr const char* kPeriodo =
    " JOIN PERIODOCALCULO P ON P.CODIGOEMPRESA = CE.CODIGOEMPRESA AND P.CODIGOPERCALCULO = CE.CODIGOPERCALCULO";

// The contract's place in a period: the workplace of FUNCPERCALCULO.DATALOCAL
// (none when no transfer has that date) ...
constexpr const char* kLocalPeriodo =
    "SELECT FPC.CODIGOEMPRESA, FPC.CODIGOPERCALCULO, FPC.CODIGOFUNCCONTR, FL.CODIGOESTAB, FL.CLASSIFORGAN"
    " FROM FUNCPERCALCULO FPC LEFT JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = FPC.CODIGOEMPRESA AND"
    " FL.CODIGOFUNCCONTR = FPC.CODIGOFUNCCONTR AND FL.DATATRANSF = FPC.DATALOCAL WHERE 1 = 1";
// ... or, for a contract without that row, its latest transfer by the
// payroll's last day (the period's last day when the payroll has none).
constexpr const char* kLocalSemPeriodo =
    "SELECT FL.CODIGOESTAB, FL.CLASSIFORGAN FROM PERIODOCALCULO P JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA ="
    " P.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = :pCodigoFuncContr AND FL.DATATRANSF = (SELECT MAX(FL2.DATATRANSF)"
    " FROM FUNCLOCAL FL2 WHERE FL2.CODIGOEMPRESA = P.CODIGOEMPRESA AND FL2.CODIGOFUNCCONTR = :pCodigoFuncContr"
    " AND FL2.DATATRANSF <= COALESCE(P.DATAFINALFOLHA, P.DATAFINAL))"
    " WHERE P.CODIGOEMPRESA = :pCodigoEmpresa AND P.CODIGOPERCALCULO = :pCodigoPerCalculo";

// These are columns 1 to 12 of the statement, and the trailing comma expects six apportionment
// columns after them, 13 to 18. Executar reads the first three by index and sorts by number, so
// their order matters.
constexpr const char* kColunasEvento =
    "CE.CODIGOEMPRESA, CE.CODIGOFUNCCONTR, CE.CODIGOPERCALCULO, CE.CODIGOEVENTO,"
    " E.CODIGOESTRUT, E.TIPOEVENTONUM AS TIPOEVENTO, E.DESCREVENTO, COALESCE(E.CODIGOPROCED, 0) AS CODIGOPROCED,"
    " CAST(COALESCE(E.REFEREVENTO, '0') AS INTEGER) AS REFEREVENTOEV, CE.VALOREVENTO,"
    " COALESCE(CE.BASEEVENTO, 0) AS BASEEVENTO, COALESCE(CE.REFEREVENTO, 0) AS REFEREVENTO, ";

// The apportionment columns of an event taken whole. The typed nulls line up with the
// CALCULORATEIO columns in the second half of the union, and the aliases here name the result's
// columns, since the first select of a union does so.
constexpr const char* kSemRateio =
    "CAST(NULL AS INTEGER) AS CODIGOOUTEMP, CAST(NULL AS BIGINT) AS CODIGOCENTROCUSTO,"
    " CAST(NULL AS INTEGER) AS CODIGOPROFTIPOAULA, CE.VALOREVENTO AS VALOREVENTORATEIO,"
    " COALESCE(CE.BASEEVENTO, 0) AS BASEEVENTORATEIO, COALESCE(CE.REFEREVENTO, 0) AS REFEREVENTORATEIO";

// Used negated in the first half of the union. Without it an event of 100 shared as 60 and 40
// would come out three times, once whole and twice as a share.
constexpr const char* kExisteRateio =
    "EXISTS (SELECT 1 FROM CALCULORATEIO CR2 WHERE CR2.CODIGOEMPRESA = CE.CODIGOEMPRESA AND CR2.CODIGOPERCALCULO ="
    " CE.CODIGOPERCALCULO AND CR2.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR AND CR2.CODIGOEVENTO = CE.CODIGOEVENTO)";

// The structures whose events print even at zero value (INSS and IRRF of the
// payroll and of the vacation), compared as the database compares texts
// (trailing blanks do not count).
bool ImprimeZerado(const std::string& codigoEstrut) {
  const std::string e = rtl::TrimRight(codigoEstrut);
  return e == "07.01.01" || e == "07.01.02" || e == "07.02.01" || e == "07.02.02";
}

const char* kParametros[] = {"pCodigoEmpresa", "pCodigoPerCalculo", "pCodigoGrupoProc", "pCodigoEmpresaFiltro",
                             "pUtilizaRateio"};

}  // namespace

// Trims both ends, whereas the internal test ignores trailing blanks only, so callers may pass a
// text with leading blanks as well.
bool EventoImprimeZerado(std::string_view codigoEstrut) { return ImprimeZerado(rtl::Trim(codigoEstrut)); }

TkrolDPCalculoEventoRateio::TkrolDPCalculoEventoRateio() {
  for (const char* nome : kParametros) FParams.Add(nome, Kpqclass::TTipoParam::Texto);
}

// Depends on the parameters alone, so it can be called without a run. The prefix lets the same
// selection filter CALCULOEVENTO as CE and FUNCPERCALCULO as FPC; the two reads must agree, or
// contracts would miss their prepared place.
std::string TkrolDPCalculoEventoRateio::Condicoes(std::string_view alias) const {
  const std::string a(alias);
  const int grupo = rtl::StrToIntDef(rtl::Trim(FParams.GetValues("pCodigoGrupoProc")), 0);
  const std::string filtro = rtl::Trim(FParams.GetValues("pCodigoEmpresaFiltro"));
  std::string empresas;
  if (grupo != 0) {
    empresas = Kutildb::EmpresasGrupoCalculo(grupo, filtro, true);
  } else {
    empresas = filtro.empty() ? rtl::Trim(FParams.GetValues("pCodigoEmpresa")) : filtro;
  }
  const std::string periodos = rtl::Trim(FParams.GetValues("pCodigoPerCalculo"));
  const std::string condEmpresas = Kutilinclusao::FilterInterval(a + ".CODIGOEMPRESA", empresas, 1, true, 1);
  const std::string condPeriodos = Kutilinclusao::FilterInterval(a + ".CODIGOPERCALCULO", periodos, 1, true, 1);
  // An empty condition would lift that restriction altogether, so if either one is missing the
  // pair is replaced by a test that no row passes.
  if (condEmpresas.empty() || condPeriodos.empty()) return " AND 1 = 0";
  return condEmpresas + condPeriodos;
}

namespace {

using TChave = std::tuple<int, int, int>;  // company, period, contract

// An empty column made like `modelo`.
Db::TColunaCDS ColunaVazia(const Db::TColunaCDS& modelo) {
  // Copies the description only, not the values or null marks. The storage kind has to match the
  // model's, because Acrescentar picks the source vector by the target's kind.
  Db::TColunaCDS c;
  c.Nome = modelo.Nome;
  c.Tipo = modelo.Tipo;
  c.Armazem = modelo.Armazem;
  c.Tamanho = modelo.Tamanho;
  c.Escala = modelo.Escala;
  return c;
}

// Appends `v` (a cell of a column stored like `c`; none is null) to `c`.
void Acrescentar(Db::TColunaCDS& c, const Db::TCelula& v) {
  const auto l = static_cast<size_t>(v.Linha);
  // The tests run left to right, so the null mark is read only once the cell is known to have a
  // column and a row that is not negative. A contract without a workplace arrives here as an empty
  // cell and becomes a null.
  if (!v.Coluna || v.Linha < 0 || v.Coluna->Nulo[l]) {
    c.AcrescentarNulo();
    return;
  }
  // The null mark and the value must be appended together, or later rows would read a neighbour's
  // value.
  c.Nulo.push_back(0);
  if (c.Armazem == Db::TArmazem::Inteiro)
    c.I.push_back(v.Coluna->I[l]);
  else if (c.Armazem == Db::TArmazem::Real)
    c.D.push_back(v.Coluna->D[l]);
  else
    c.S.push_back(v.Coluna->S[l]);
}

// Each (company, period, contract) of the events' places: a row of one of
// the place reads, or none.
class TLocais {
 public:
  // The workplace's cells (null when there is none) and its code.
  struct TLocal {
    Db::TCelula Estab, Classif;
    // Kept as a plain value besides the cell because it is part of the key under which Executar
    // counts lines; an empty optional sorts before any code.
    std::optional<int> CodigoEstab;
  };

  explicit TLocais(const std::string& condicoes) {
    FPeriodo = Kutildb::ExecutarSQL(std::string(kLocalPeriodo) + condicoes);
    auto& d = *FPeriodo;
    const int e = d.FieldByName("CODIGOEMPRESA").Index(), p = d.FieldByName("CODIGOPERCALCULO").Index(),
              c = d.FieldByName("CODIGOFUNCCONTR").Index();
    // emplace keeps the first entry, so if the join gave two rows for one key the later one would
    // be ignored.
    for (d.First(); !d.Eof(); d.Next())
      FLocais.emplace(TChave{d.Fields(e).AsInteger(), d.Fields(p).AsInteger(), d.Fields(c).AsInteger()}, Atual(d));
  }

  // Runs the fallback query at most once per key, since an empty answer is stored too. The
  // reference stays valid while the object lives, because a std::map does not move its entries on
  // insertion; Executar relies on this when it keeps pointers to them.
  const TLocal& Local(const TChave& k) {
    auto it = FLocais.find(k);
    if (it != FLocais.end()) return it->second;
    auto ds = Kutildb::ExecutarSQL(kLocalSemPeriodo, Kutildb::TValoresNomeados{{"pCodigoEmpresa", std::get<0>(k)},
                                                                               {"pCodigoPerCalculo", std::get<1>(k)},
                                                                               {"pCodigoFuncContr", std::get<2>(k)}});
    ds->First();
    const TLocal l = ds->Eof() ? TLocal{} : Atual(*ds);
    // The place just stored refers to a cell of this dataset, so the dataset has to be kept.
    // Moving the pointer leaves the dataset itself where it is.
    FSemPeriodo.push_back(std::move(ds));
    return FLocais.emplace(k, l).first->second;
  }
  Db::TkClientDataSet& Periodo() { return *FPeriodo; }

 private:
  static TLocal Atual(Db::TkClientDataSet& d) {
    const int estab = d.FieldByName("CODIGOESTAB").Index(), classif = d.FieldByName("CLASSIFORGAN").Index();
    const int64_t l = d.LinhaAtual();
    return {Db::Celula(d, estab, l), Db::Celula(d, classif, l),
            d.Fields(estab).IsNull() ? std::nullopt : std::optional<int>(d.Fields(estab).AsInteger())};
  }

  // These two members own the rows that the cells in FLocais refer to, so they must live as long
  // as any place is in use.
  Kutildb::TDataSetPtr FPeriodo;
  std::vector<Kutildb::TDataSetPtr> FSemPeriodo;
  std::map<TChave, TLocal> FLocais;
};

}  // namespace

void TkrolDPCalculoEventoRateio::Executar() {
  FDados.reset();
  FNumeroEventosFunc.reset();
  const std::string condicoes = Condicoes("CE");
  const bool rateio = rtl::Trim(FParams.GetValues("pUtilizaRateio")) == "1";

  const std::string deEventos =
      " FROM CALCULOEVENTO CE JOIN EVENTO E ON E.CODIGOEVENTO = CE.CODIGOEVENTO" + std::string(kPeriodo);
  // Only the normal calculation: a complementary one has its own reports.
  const std::string normal = " WHERE CE.COMPLEMENTAR = 0";
  std::string sql = "SELECT " + std::string(kColunasEvento) + kSemRateio + deEventos + normal + condicoes;
  if (rateio) {
    // The second half joins the shares, giving one row per share with the event's whole values
    // repeated beside it. Both halves carry the same conditions, so the split changes the rows of
    // an event and not which events are selected.
    sql += " AND NOT " + std::string(kExisteRateio) + " UNION ALL SELECT " + kColunasEvento +
           "CR.CODIGOOUTEMP, CR.CODIGOCENTROCUSTO, CR.CODIGOPROFTIPOAULA, CR.VALOREVENTO, CR.BASEEVENTO,"
           " CR.REFEREVENTO" +
           deEventos +
           " JOIN CALCULORATEIO CR ON CR.CODIGOEMPRESA = CE.CODIGOEMPRESA AND CR.CODIGOPERCALCULO ="
           " CE.CODIGOPERCALCULO AND CR.CODIGOFUNCCONTR = CE.CODIGOFUNCCONTR AND CR.CODIGOEVENTO = CE.CODIGOEVENTO" +
           normal + condicoes;
  }
  auto eventos = Kutildb::ExecutarSQL(sql + " ORDER BY 1, 2, 3, 4, 13, 14, 15");

  // The contract's place is one per period: read once per contract and put
  // beside each of its events, not looked up per event. The statement's
  // columns are kept as read, the two place columns go in after the period.
  TLocais locais(Condicoes("FPC"));
  auto& periodo = locais.Periodo();
  const int fEstab = periodo.FieldByName("CODIGOESTAB").Index(), fClassif = periodo.FieldByName("CLASSIFORGAN").Index();
  auto& ev = *eventos;
  auto& lidas = *ev.Dados();
  // One pointer per stored row, addressed by its row number and not by the order of reading, so
  // the two new columns line up with the existing ones.
  std::vector<const TLocais::TLocal*> localDaLinha(lidas.Linhas(), nullptr);
  // The statement yields company, contract, period, but the key wants company, period, contract,
  // hence the indexes 0, 2, 1.
  for (ev.First(); !ev.Eof(); ev.Next())
    localDaLinha[static_cast<size_t>(ev.LinhaAtual())] =
        &locais.Local({ev.Fields(0).AsInteger(), ev.Fields(2).AsInteger(), ev.Fields(1).AsInteger()});
  const auto& colunasLocal = periodo.Dados()->Colunas;
  Db::TColunaCDS estab = ColunaVazia(colunasLocal[static_cast<size_t>(fEstab)]),
                 classif = ColunaVazia(colunasLocal[static_cast<size_t>(fClassif)]);
  for (const TLocais::TLocal* l : localDaLinha) {
    Acrescentar(estab, l ? l->Estab : Db::TCelula{});
    Acrescentar(classif, l ? l->Classif : Db::TCelula{});
  }
  auto dados = std::make_shared<Db::TkDadosCDS>();
  // Inserting before index 3 puts the workplace columns at 3 and 4 and moves the event code to 5.
  // The columns are moved out, not copied, so eventos can no longer be read afterwards.
  for (size_t i = 0; i < lidas.Colunas.size(); ++i) {
    if (i == 3) {
      dados->Colunas.push_back(std::move(estab));
      dados->Colunas.push_back(std::move(classif));
    }
    dados->Colunas.push_back(std::move(lidas.Colunas[i]));
  }
  dados->FecharCarga();
  eventos.reset();  // its columns moved
  FDados = std::make_unique<Db::TkClientDataSet>();
  // Indexed as the statement that joined the places ordered its rows.
  FDados->CarregarDados(std::move(dados), sql + " ORDER BY 1, 2, 3, 6, 15, 16, 17");

  // The event lines per company, workplace and contract, counted from the
  // events just read: each calculated event once (its shares follow it), a
  // code below 5000 with a value, or of a structure that prints at zero.
  // company, workplace (none first), contract -> provents, discounts
  std::map<std::tuple<int, std::optional<int>, int>, std::pair<int, int>> numeros;
  {
    auto& d = *FDados;
    const int dEmpresa = d.FieldByName("CODIGOEMPRESA").Index(), dContrato = d.FieldByName("CODIGOFUNCCONTR").Index(),
              dPeriodo = d.FieldByName("CODIGOPERCALCULO").Index(), dEvento = d.FieldByName("CODIGOEVENTO").Index(),
              dValor = d.FieldByName("VALOREVENTO").Index(), dEstrut = d.FieldByName("CODIGOESTRUT").Index(),
              dTipo = d.FieldByName("TIPOEVENTO").Index();
    // Remembers the last event seen. The shares of an event are adjacent because the rows are
    // ordered by company, contract, period and event, so comparing with the previous row is
    // enough: an event split in three counts once. Another row order would break the count.
    std::optional<std::tuple<int, int, int, int>> anterior;
    for (d.First(); !d.Eof(); d.Next()) {
      const int empresa = d.Fields(dEmpresa).AsInteger(), contrato = d.Fields(dContrato).AsInteger(),
                periodo = d.Fields(dPeriodo).AsInteger(), evento = d.Fields(dEvento).AsInteger();
      const std::tuple<int, int, int, int> chave{empresa, contrato, periodo, evento};
      if (anterior == chave) continue;
      anterior = chave;
      // Tests the event's whole value, which is the same on each share, so looking at the first
      // share is enough. A zero value under 07.01.01 counts; a code of 5000 does not, whatever its
      // value.
      if (evento >= 5000 || (d.Fields(dValor).AsFloat() == 0 && !ImprimeZerado(d.Fields(dEstrut).AsString()))) continue;
      const int tipo = d.Fields(dTipo).IsNull() ? 0 : d.Fields(dTipo).AsInteger();
      // The entry is made before the kind is examined, so a contract whose lines are neither
      // provents nor discounts still gets a row with 0 and 0. The key has no period: 3 provents in
      // one period and 4 in another at the same workplace give 7. The place comes from memory, as
      // the loop over the events already asked for it.
      auto& n = numeros[{empresa, locais.Local({empresa, periodo, contrato}).CodigoEstab, contrato}];
      if (tipo == 1 || tipo == 2 || tipo == 5) ++n.first;
      if (tipo == 3 || tipo == 6) ++n.second;
    }
    // Counting left the cursor at the end; readers get the dataset at its first row.
    d.First();
  }
  FNumeroEventosFunc = std::make_unique<Db::TkClientDataSet>();
  auto& dn = FNumeroEventosFunc->FieldDefs();
  dn.AddComo("CODIGOEMPRESA", FDados->FieldByName("CODIGOEMPRESA"));
  // The definition comes from the place read, whose column exists even when that read has no rows.
  dn.AddComo("CODIGOESTAB", periodo.Fields(fEstab));
  dn.AddComo("CODIGOFUNCCONTR", FDados->FieldByName("CODIGOFUNCCONTR"));
  dn.Add("NUMEROPROVENTOS", rtl::ftInteger);
  dn.Add("NUMERODESCONTOS", rtl::ftInteger);
  FNumeroEventosFunc->CreateDataSet();
  Db::TCargaCDS carga(*FNumeroEventosFunc);
  for (const auto& [k, n] : numeros)
    carga.Linha(std::get<0>(k), std::get<1>(k) ? rtl::Variant(*std::get<1>(k)) : rtl::Variant(), std::get<2>(k),
                n.first, n.second);
  carga.Fechar("");
}

// Names are matched without regard to case. The pointer still belongs to the provider and is
// invalid after its next run; before the first run, or for another name, the answer is null.
Db::TkClientDataSet* TkrolDPCalculoEventoRateio::FindComponent(std::string_view name) {
  if (rtl::SameText(name, "cdsDados")) return FDados.get();
  if (rtl::SameText(name, "cdsNumeroEventosFunc")) return FNumeroEventosFunc.get();
  return nullptr;
}

namespace {

// The names cross over: the report's "pCodigoEmpresa" is the filter and goes to
// "pCodigoEmpresaFiltro", while "pEmpresaAtiva" fills the provider's "pCodigoEmpresa". Both entry
// points below use this mapping, which keeps their selections equal.
void DefinirParametros(Kutilform::TkDMPowerParam& modulo, const Krwbasedll::TkrwBaseDll& relatorio, bool rateio) {
  auto& p = modulo.GetParams();
  p.Param("pCodigoEmpresa").SetAsString(relatorio.RepParam("pEmpresaAtiva"));
  p.Param("pCodigoPerCalculo").SetAsString(relatorio.RepParam("pCodigoPerCalculo"));
  p.Param("pCodigoGrupoProc").SetAsString(relatorio.RepParam("pCodigoGrupoProc"));
  p.Param("pCodigoEmpresaFiltro").SetAsString(relatorio.RepParam("pCodigoEmpresa"));
  p.Param("pUtilizaRateio").SetAsString(rateio ? "1" : "0");
}

}  // namespace

// Uses a local provider that is never run; the false passed for the shares has no effect, since
// Condicoes does not read that parameter.
std::string CondicoesEventosCalculados(const Krwbasedll::TkrwBaseDll& relatorio, std::string_view alias) {
  TkrolDPCalculoEventoRateio provedor;
  DefinirParametros(provedor, relatorio, false);
  return provedor.Condicoes(alias);
}

TEventosCalculados CarregarEventosCalculados(const Krwbasedll::TkrwBaseDll& relatorio, bool rateio) {
  constexpr const char* kClasse = "TkrolDPCalculoEventoRateio";
  constexpr const char* kInstancia = "Relatorio";
  // Declared before the provider is created, so its destructor releases the instance on every way
  // out, including a throw from the creation or the run. Exceptions are swallowed because one
  // leaving a destructor would end the program.
  struct TLiberar {
    ~TLiberar() {
      try {
        Kutilform::DestruirDM(kClasse, kInstancia);
      } catch (...) {
      }
    }
  } liberar;
  // The cast gives null both for a null result and for a module of another type, so the check
  // below covers the two cases.
  auto* modulo = dynamic_cast<Kutilform::TkDMPowerParam*>(Kutilform::CriarDMNovo(kClasse, nullptr, kInstancia));
  if (modulo == nullptr) throw rtl::Exception(std::string("Provedor de dados não disponível: ") + kClasse);
  DefinirParametros(*modulo, relatorio, rateio);
  modulo->Executar();
  auto* dados = modulo->FindComponent("cdsDados");
  auto* numero = modulo->FindComponent("cdsNumeroEventosFunc");
  if (dados == nullptr || numero == nullptr)
    throw rtl::Exception("Provedor de dados sem os conjuntos cdsDados e cdsNumeroEventosFunc");
  // The clones are complete before liberar is destroyed, so the provider is still alive while they
  // are copied.
  return {Kutildb::CloneCDS(*dados), Kutildb::CloneCDS(*numero)};
}

void RegistrarTkrolDPCalculoEventoRateio() {
  Kutilform::RegistrarDM("TkrolDPCalculoEventoRateio",
                         [] { return std::make_unique<TkrolDPCalculoEventoRateio>(); });
}

namespace {
// Registers the class as a side effect of static initialisation, before CriarDMNovo looks it up by
// name.
[[maybe_unused]] const bool registrado = (RegistrarTkrolDPCalculoEventoRateio(), true);
}  // namespace

}  // namespace Kroldpcalculoeventorateio
