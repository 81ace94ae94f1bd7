// The apportioned registers' event rows put together in memory, and the
// companies' names read once.
#include "EventosRateio.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "db/CargaCDS.h"
#include "db/Kutildb.h"
#include "payroll/Kcontratoemvigor.h"
#include "payroll/Krolsfuncoes_u.h"

namespace Rateio {

namespace {
// The event catalogue: structure and procedure of each event code.
constexpr const char* kSqlCatalogo = "select CodigoEvento, CodigoEstrut, CodigoProced from Evento";

// The catalogues a line names its unit from, and the salaries of the
// period's contracts (the one in force at the payroll's end is the line's).
constexpr const char* kSqlOutrasEmpresas = "select CodigoOutEmp, NomeOutEmp from OutraEmpresa";
// Cost centres and class types are coded per company, so the lookups below use company and code;
// other companies are found by code alone.
constexpr const char* kSqlCentrosCusto = "select CodigoEmpresa, CodigoCentroCusto, DescrCentroCusto from CentroCusto";
constexpr const char* kSqlTiposAula = "select CodigoEmpresa, CodigoProfTipoAula, DescrProfTipoAula from ProfTipoAula";
// Brings each contract's salary rows of any date, in no stated order; the one in force is chosen
// in memory from DataInicial and Seq.
constexpr const char* kSqlSalarios =
    "select S.CodigoEmpresa, S.CodigoFuncContr, S.DataInicial, S.Seq, S.ValorSal from FuncPerCalculo F"
    " join FuncSalario S on S.CodigoEmpresa = F.CodigoEmpresa and S.CodigoFuncContr = F.CodigoFuncContr"
    " where F.CodigoPerCalculo = :pCodigoPerCalculo";

// Keeps a null apart from code 0. An empty optional compares less than any value, which puts the
// lines without a code first in the sorts below.
std::optional<int64_t> CodigoOpcional(const Db::TField& f) {
  return f.IsNull() ? std::nullopt : std::optional<int64_t>(f.AsLargeInt());
}
}  // namespace

// Splits the dataset into calculated rows and shares, then joins them in memory by company,
// contract, period and event, so the query may return them in any order. Each call rebuilds the
// catalogue and the rows, which ends the life of iterators and Catalogo pointers taken from an
// earlier call.
void TEventosRateio::Montar(Db::TkClientDataSet& ev) {
  FCatalogo.clear();
  {
    const auto ds = Kutildb::ExecutarSQL(kSqlCatalogo);
    // A repeated code keeps its last row. The map must be complete before the events are walked,
    // since their lines store pointers to its entries.
    for (ds->First(); !ds->Eof(); ds->Next())
      FCatalogo[ds->Fields(0).AsInteger()] = {ds->Fields(1).AsString(), ds->Fields(2).AsInteger()};
  }
  const int eParte = ev.FieldByName("Parte").Index(), eEmpresa = ev.FieldByName("CodigoEmpresa").Index(),
            eContrato = ev.FieldByName("CodigoFuncContr").Index(),
            ePerCalculo = ev.FieldByName("CodigoPerCalculo").Index(),
            eOutEmp = ev.FieldByName("CodigoOutEmp").Index(), eCentro = ev.FieldByName("CodigoCentroCusto").Index(),
            eTipoAula = ev.FieldByName("CodigoProfTipoAula").Index(),
            eEvento = ev.FieldByName("CodigoEvento").Index(), eValor = ev.FieldByName("ValorEvento").Index();

  using TContrato = std::tuple<int, int, int>;  // company, contract, period
  struct TCalculado {
    TContrato Contrato;
    int Evento;
    double Valor;
  };
  std::vector<TCalculado> calculados;
  std::vector<TLinhaEvento> parcelas;
  // Any share, of a catalogued event or not, keeps the contract's whole
  // events out.
  std::vector<TContrato> comRateio;
  for (ev.First(); !ev.Eof(); ev.Next()) {
    TLinhaEvento l;
    l.Empresa = ev.Fields(eEmpresa).AsInteger();
    l.Contrato = ev.Fields(eContrato).AsInteger();
    l.Periodo = ev.Fields(ePerCalculo).AsInteger();
    l.Evento = ev.Fields(eEvento).AsInteger();
    const bool parcela = ev.Fields(eParte).AsInteger() != 0;
    // Noted before the catalogue test: a contract with 5021 calculated and only a share of 99999
    // has to lose its whole 5021 row, and would keep it if the uncatalogued share were skipped
    // first.
    if (parcela) comRateio.emplace_back(l.Empresa, l.Contrato, l.Periodo);
    const auto cat = FCatalogo.find(l.Evento);
    if (cat == FCatalogo.end()) continue;
    // Points at the map's entry instead of copying the text; the entry stays put because FCatalogo
    // does not change after loading.
    l.Catalogo = &cat->second;
    if (!parcela) {
      calculados.push_back({{l.Empresa, l.Contrato, l.Periodo}, l.Evento, ev.Fields(eValor).AsFloat()});
    } else {
      if (!ev.Fields(eOutEmp).IsNull()) l.OutEmp = ev.Fields(eOutEmp).AsInteger();
      if (!ev.Fields(eCentro).IsNull()) l.Centro = static_cast<int64_t>(ev.Fields(eCentro).AsFloat());
      if (!ev.Fields(eTipoAula).IsNull()) l.TipoAula = ev.Fields(eTipoAula).AsInteger();
      l.ValorRateio = ev.Fields(eValor).AsFloat();
      parcelas.push_back(l);
    }
  }
  // The sort and the equal_range further down must share this order, or the search would miss
  // rows.
  auto chave = [](const TCalculado& c) { return std::tie(c.Contrato, c.Evento); };
  // Stable, so repeated calculations of one event stay in the query's order, both as whole rows
  // and when summed.
  std::stable_sort(calculados.begin(), calculados.end(),
                   [&](const TCalculado& a, const TCalculado& b) { return chave(a) < chave(b); });
  // Sorted for the binary search below; a contract is listed once per share, and the repeats do
  // not affect the search.
  std::sort(comRateio.begin(), comRateio.end());

  FLinhas.clear();
  for (const auto& c : calculados)
    if (!std::binary_search(comRateio.begin(), comRateio.end(), c.Contrato)) {
      TLinhaEvento l;
      std::tie(l.Empresa, l.Contrato, l.Periodo) = c.Contrato;
      l.Evento = c.Evento;
      // The find cannot miss: uncatalogued events were skipped before reaching calculados.
      l.Catalogo = &FCatalogo.find(c.Evento)->second;
      l.Valor = l.ValorRateio = c.Valor;
      FLinhas.push_back(l);
    }
  for (auto& l : parcelas) {
    // A search key only; its value 0 takes no part in the comparison.
    const TCalculado procurado{{l.Empresa, l.Contrato, l.Periodo}, l.Evento, 0};
    const auto [de, ate] = std::equal_range(calculados.begin(), calculados.end(), procurado,
                                            [&](const TCalculado& a, const TCalculado& b) { return chave(a) < chave(b); });
    if (de == ate) continue;
    // One row per share: an event calculated again (a complementary
    // calculation's row beside the original) adds its value to the whole,
    // it does not repeat the share.
    l.Valor = 0;
    // With 5021 calculated as 70 and again as 30, the range holds two rows, and a share of 25 gets
    // Valor 100 and ValorRateio 25.
    for (auto it = de; it != ate; ++it) l.Valor += it->Valor;
    FLinhas.push_back(l);
  }
  // The period's rows are held once more here: what the sort no longer
  // needs goes first.
  std::vector<TCalculado>().swap(calculados);
  // Swapping with an empty temporary gives the memory back, where clear() would keep the capacity.
  std::vector<TLinhaEvento>().swap(parcelas);
  // Company, contract and period must lead this key, because DoContrato does a binary search on
  // those three.
  std::stable_sort(FLinhas.begin(), FLinhas.end(), [](const TLinhaEvento& a, const TLinhaEvento& b) {
    return std::tie(a.Empresa, a.Contrato, a.Periodo, a.OutEmp, a.Centro, a.TipoAula, a.Evento) <
           std::tie(b.Empresa, b.Contrato, b.Periodo, b.OutEmp, b.Centro, b.TipoAula, b.Evento);
  });
}

// An unknown contract or period gives two equal iterators, an empty range. The iterators hold
// until the next Montar.
std::pair<TEventosRateio::TIterador, TEventosRateio::TIterador> TEventosRateio::DoContrato(int empresa, int contrato,
                                                                                           int periodo) const {
  const auto k = std::make_tuple(empresa, contrato, periodo);
  const auto de = std::lower_bound(FLinhas.begin(), FLinhas.end(), k, [](const TLinhaEvento& l, const auto& c) {
    return std::tie(l.Empresa, l.Contrato, l.Periodo) < c;
  });
  // upper_bound passes the key first and the row second, the reverse of lower_bound, hence the
  // swapped parameters.
  const auto ate = std::upper_bound(de, FLinhas.end(), k, [](const auto& c, const TLinhaEvento& l) {
    return c < std::tie(l.Empresa, l.Contrato, l.Periodo);
  });
  return {de, ate};
}

// Works with row numbers: it collects each contract's distinct units, builds and sorts a small
// line per contract and unit, and only then copies the cells from the source datasets. Both input
// datasets are walked from their first row, so the caller's position in them is lost.
std::unique_ptr<Db::TkClientDataSet> LinhasDoPeriodo(Db::TkClientDataSet& contratos, Db::TkClientDataSet& eventos,
                                                     int periodo, bool soComUnidade) {
  // The units of each contract: its shares' distinct codes, each with the
  // row of one share that holds them.
  struct TUnidade {
    std::optional<int64_t> OutEmp, Centro, TipoAula;
    int64_t Linha = -1;
    // Linha stays out of the key, so shares of the same unit count as equal though they come from
    // different rows.
    auto Chave() const { return std::tie(OutEmp, Centro, TipoAula); }
  };
  using TContrato = std::tuple<int, int, int>;  // company, period, contract
  // Period comes before contract here, unlike in Montar. The parts are all int, so a lookup with
  // them swapped would compile and miss.
  std::map<TContrato, std::vector<TUnidade>> unidades;
  const int eParte = eventos.FieldByName("Parte").Index(), eEmpresa = eventos.FieldByName("CodigoEmpresa").Index(),
            eContrato = eventos.FieldByName("CodigoFuncContr").Index(),
            ePeriodo = eventos.FieldByName("CodigoPerCalculo").Index(),
            eOutEmp = eventos.FieldByName("CodigoOutEmp").Index(),
            eCentro = eventos.FieldByName("CodigoCentroCusto").Index(),
            eTipoAula = eventos.FieldByName("CodigoProfTipoAula").Index();
  for (eventos.First(); !eventos.Eof(); eventos.Next()) {
    // The catalogue is not consulted, unlike in Montar: a share of an uncatalogued event, or of
    // one never calculated, still gives its contract a line.
    if (eventos.Fields(eParte).AsInteger() == 0) continue;
    unidades[{eventos.Fields(eEmpresa).AsInteger(), eventos.Fields(ePeriodo).AsInteger(),
              eventos.Fields(eContrato).AsInteger()}]
        .push_back({CodigoOpcional(eventos.Fields(eOutEmp)), CodigoOpcional(eventos.Fields(eCentro)),
                    CodigoOpcional(eventos.Fields(eTipoAula)), eventos.LinhaAtual()});
  }
  for (auto& [contrato, lista] : unidades) {
    // unique drops only adjacent repeats, hence the sort; being stable, it leaves the first share
    // in the query's order as the unit's row. Shares 920/20, 920/10, no codes and 920/10 again
    // leave three units: no codes, 920/10, 920/20.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const TUnidade& a, const TUnidade& b) { return a.Chave() < b.Chave(); });
    lista.erase(std::unique(lista.begin(), lista.end(),
                            [](const TUnidade& a, const TUnidade& b) { return a.Chave() == b.Chave(); }),
                lista.end());
  }

  // These four datasets must last until the final loop, which copies names and salaries from them
  // by row number.
  const auto outrasEmpresas = Kutildb::ExecutarSQL(kSqlOutrasEmpresas);
  const auto centros = Kutildb::ExecutarSQL(kSqlCentrosCusto);
  const auto tiposAula = Kutildb::ExecutarSQL(kSqlTiposAula);
  const auto salarios = Kutildb::ExecutarSQL(kSqlSalarios, Kutildb::TValoresNomeados{{"pCodigoPerCalculo", periodo}});
  const Kcontratoemvigor::TLinhasPorCodigo porOutEmp(*outrasEmpresas, "CodigoOutEmp"),
      porCentro(*centros, "CodigoEmpresa;CodigoCentroCusto"), porTipoAula(*tiposAula, "CodigoEmpresa;CodigoProfTipoAula");
  const Kcontratoemvigor::TLinhasEmVigor salarioEmVigor(*salarios, "CodigoEmpresa;CodigoFuncContr", "DataInicial",
                                                        "Seq");

  const int cEmpresa = contratos.FieldByName("CodigoEmpresa").Index(),
            cPeriodo = contratos.FieldByName("CodigoPerCalculo").Index(),
            cContrato = contratos.FieldByName("CodigoFuncContr").Index(),
            cEstab = contratos.FieldByName("CodigoEstab").Index(),
            cFimFolha = contratos.FieldByName("DataFinalFolha").Index();
  const int sValor = salarios->FieldByName("ValorSal").Index(), oNome = outrasEmpresas->FieldByName("NomeOutEmp").Index(),
            ccDescr = centros->FieldByName("DescrCentroCusto").Index(),
            tDescr = tiposAula->FieldByName("DescrProfTipoAula").Index();

  // The lines in the order of the groups: period, company, establishment,
  // other company, cost centre, class type (each without a code first), then
  // contract. A contract's units differ, so no two lines tie.
  struct TLinha {
    int Periodo, Empresa;
    std::optional<int64_t> Estab, OutEmp, Centro, TipoAula;
    int Contrato;
    int64_t LinhaContrato, LinhaUnidade, LinhaSalario;
    // The order of the fields here is the order of the report's groups.
    auto Chave() const { return std::tie(Periodo, Empresa, Estab, OutEmp, Centro, TipoAula, Contrato); }
  };
  std::vector<TLinha> linhas;
  // One empty unit lets a contract without shares go through the same loop as the others and give
  // a single line.
  const std::vector<TUnidade> semUnidade = {TUnidade{}};
  for (contratos.First(); !contratos.Eof(); contratos.Next()) {
    const int empresa = contratos.Fields(cEmpresa).AsInteger(), per = contratos.Fields(cPeriodo).AsInteger(),
              contrato = contratos.Fields(cContrato).AsInteger();
    const auto u = unidades.find({empresa, per, contrato});
    if (u == unidades.end() && soComUnidade) continue;
    // The salary in force at the payroll's end; none without that date.
    const Db::TField& fimFolha = contratos.Fields(cFimFolha);
    // Looked up once per contract, and repeated on the line of each of its units.
    const int64_t salario =
        fimFolha.IsNull() ? -1 : salarioEmVigor.EmVigor(empresa, contrato, fimFolha.AsDateTime().Val);
    for (const TUnidade& unidade : u == unidades.end() ? semUnidade : u->second)
      linhas.push_back({per, empresa, CodigoOpcional(contratos.Fields(cEstab)), unidade.OutEmp, unidade.Centro,
                        unidade.TipoAula, contrato, contratos.LinhaAtual(), unidade.Linha, salario});
  }
  std::sort(linhas.begin(), linhas.end(), [](const TLinha& a, const TLinha& b) { return a.Chave() < b.Chave(); });

  // The contracts' columns, then the salary and the unit's codes and names.
  auto dados = std::make_unique<Db::TkClientDataSet>();
  auto& defs = dados->FieldDefs();
  const int nContratos = contratos.FieldCount();
  // Cells are handed over below by position alone, so these definitions and the Proximo calls must
  // keep the same order.
  for (int i = 0; i < nContratos; ++i) defs.AddComo(contratos.Fields(i).FieldName(), contratos.Fields(i));
  defs.AddComo("VALORSAL", salarios->Fields(sValor));
  defs.AddComo("CODIGOOUTEMP", eventos.Fields(eOutEmp));
  defs.AddComo("NOMEOUTEMP", outrasEmpresas->Fields(oNome));
  defs.AddComo("CODIGOCENTROCUSTO", eventos.Fields(eCentro));
  defs.AddComo("DESCRCENTROCUSTO", centros->Fields(ccDescr));
  defs.AddComo("CODIGOPROFTIPOAULA", eventos.Fields(eTipoAula));
  defs.AddComo("DESCRPROFTIPOAULA", tiposAula->Fields(tDescr));
  dados->CreateDataSet();
  Db::TCargaCDS carga(*dados);
  using Db::Celula;
  for (const TLinha& l : linhas) {
    for (int i = 0; i < nContratos; ++i) carga.Proximo(Celula(contratos, i, l.LinhaContrato));
    // An absent code must not be dereferenced, so the lookup is skipped and -1 stands for no row.
    const int64_t lOutEmp = l.OutEmp ? porOutEmp.Linha(*l.OutEmp) : -1,
                  lCentro = l.Centro ? porCentro.Linha(l.Empresa, *l.Centro) : -1,
                  lTipoAula = l.TipoAula ? porTipoAula.Linha(l.Empresa, *l.TipoAula) : -1;
    carga.Proximo(Celula(*salarios, sValor, l.LinhaSalario));
    // The code cells come from the share's own row, the dataset their columns were defined from.
    carga.Proximo(Celula(eventos, eOutEmp, l.LinhaUnidade));
    carga.Proximo(Celula(*outrasEmpresas, oNome, lOutEmp));
    carga.Proximo(Celula(eventos, eCentro, l.LinhaUnidade));
    carga.Proximo(Celula(*centros, ccDescr, lCentro));
    carga.Proximo(Celula(eventos, eTipoAula, l.LinhaUnidade));
    carga.Proximo(Celula(*tiposAula, tDescr, lTipoAula));
    // Closes the line after nContratos + 7 cells; 12 contract columns make 19.
    carga.FimLinha();
  }
  carga.Fechar("");
  return dados;
}

}  // namespace Rateio
