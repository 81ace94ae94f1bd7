/*
 * Prints the contracts that entered and left each branch in a period, listed by branch or by unit,
 * with totals. Executar reads the parameters, loads the period's arrivals and then the location
 * history of those contracts, and LacoPrincipal walks the main query's branches. Departures are
 * not queried: MontarSaidas derives them from the history row before each arrival.
 * ImprimirMovimentos fills the buffer curDados, and ImprimirLista prints and empties it. The
 * arrivals and history datasets are shared cursors, so the steps rely on their index order and on
 * ranges being cancelled after use.
 */
#include "krolORFuncLocalFilialOrgan.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <tuple>

#include "db/CargaCDS.h"
#include "db/DataSet.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kcontratoemvigor.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

// Inner joins: a transfer whose branch, or whose unit within that branch, is missing gives no row.
// The text starts and ends with a blank because it is glued between the column list and the WHERE.
const char* const kJuncoes =
    " FROM FUNCCONTRATO F "
    "JOIN FUNCLOCAL FL ON FL.CODIGOEMPRESA = F.CODIGOEMPRESA AND FL.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR "
    "JOIN ORGANOGRAMA O ON O.CODIGOEMPRESA = FL.CODIGOEMPRESA AND O.CODIGOESTAB = FL.CODIGOESTAB "
    "AND O.CLASSIFORGAN = FL.CLASSIFORGAN "
    "JOIN ESTAB E ON E.CODIGOEMPRESA = FL.CODIGOEMPRESA AND E.CODIGOESTAB = FL.CODIGOESTAB ";

std::string Func(int contrato, const std::string& nome) {
  return Kutil::PreencherEsquerda(std::to_string(contrato), 6, "0") + " " + nome;
}

// The answer has two uses. The company close skips section 14 when it does not fit, while the unit
// header prints anyway and keeps the answer in QuebrouOrganog for DoAfterSection.
bool CabeNaPagina(Krwclass::TkrwReport* rep, int secao) {
  return rep->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{secao, 2}});
}

}  // namespace

// Every workplace up to the final date of the contracts that moved in the
// period (the only ones whose history is looked up), each with its
// establishment and unit, by company, contract and date. The transfers are
// read alone and the catalogues once per company: a row whose establishment,
// or unit of that establishment, is missing stays out, as joining them would
// leave it; the contract exists, since the period's read joined it. The
// movement reason is not printed and its table is not needed: a history row
// without a reason still counts as a location.
Kutildb::TDataSetPtr TkrolORFuncLocalFilialOrgan::HistoricoLocais(Db::TkClientDataSet& entradas,
                                                                   const std::string& empresas) {
  // There is no initial date here: the place an employee came from may date from long before the
  // period. The condition in empresas is ready-made SQL on FL.CODIGOEMPRESA, so the table must
  // keep the alias FL. The TIPOTRANSF limit is the one the arrivals were read with.
  auto lidas = Kutildb::ExecutarSQL(
      "SELECT FL.CODIGOEMPRESA, FL.CODIGOFUNCCONTR, FL.DATATRANSF, FL.TIPOADMCAGED, FL.CODIGOESTAB, "
      "FL.CLASSIFORGAN FROM FUNCLOCAL FL WHERE (FL.DATATRANSF <= :DataFinal)" +
          empresas + " AND (FL.TIPOTRANSF <= :pTipoTransf) ",
      Kutildb::TValoresNomeados{{"DataFinal", rtl::Variant(FDataFinal)},
                                {"pTipoTransf", rtl::Variant(static_cast<int>(FTipoListar))}});
  // The key is company and contract together, since a contract number identifies a contract only
  // within its company.
  std::set<std::pair<int, int>> contratos;
  const int eEmpresa = entradas.FieldByName("CODIGOEMPRESA").Index();
  const int eContrato = entradas.FieldByName("CODIGOFUNCCONTR").Index();
  for (entradas.First(); !entradas.Eof(); entradas.Next())
    contratos.emplace(entradas.Fields(eEmpresa).AsInteger(), entradas.Fields(eContrato).AsInteger());

  Kcontratoemvigor::TPorEmpresa<Kcontratoemvigor::TCatalogoLocais> catalogo;
  // The catalogues' column types, with no rows.
  const Kcontratoemvigor::TCatalogoLocais tipos(0, false);
  auto dados = std::make_unique<Db::TkClientDataSet>();
  auto& defs = dados->FieldDefs();
  auto& l = *lidas;
  // Positions in the SELECT above. A change to its column list must be repeated here.
  const int lEmpresa = 0, lContrato = 1, lData = 2, lTipoAdm = 3, lEstab = 4, lClassif = 5;
  defs.AddComo("CODIGOEMPRESA", l.Fields(lEmpresa));
  defs.AddComo("CODIGOFUNCCONTR", l.Fields(lContrato));
  defs.AddComo("DATATRANSF", l.Fields(lData));
  defs.AddComo("TIPOADMCAGED", l.Fields(lTipoAdm));
  defs.AddComo("CLASSIFORGAN", tipos.Unidades->Fields(0));
  defs.AddComo("DESCRORGAN", tipos.Unidades->Fields(tipos.DescrOrgan));
  defs.AddComo("CODIGOESTAB", tipos.Estabs->Fields(0));
  defs.AddComo("NOMEESTAB", tipos.Estabs->Fields(tipos.NomeEstab));
  defs.AddComo("APELIDOESTAB", tipos.Estabs->Fields(tipos.ApelidoEstab));
  dados->CreateDataSet();

  const auto& colunas = l.Dados()->Colunas;
  const auto& empresa = colunas.at(lEmpresa);
  const auto& contrato = colunas.at(lContrato);
  const auto& estab = colunas.at(lEstab);
  Db::TCargaCDS carga(*dados);
  using Db::Celula;
  for (const uint32_t r : l.Dados()->Ordem()) {
    const int e = static_cast<int>(empresa.I[r]);
    // Tested before the catalogue lookup, so a company with no contract that moved does not get
    // its catalogue loaded.
    if (!contratos.contains({e, static_cast<int>(contrato.I[r])})) continue;
    const auto& k = catalogo(e);
    const int64_t rEstab = k.LinhaEstab(estab, r);
    const int64_t rUnidade = k.LinhaUnidade(colunas.at(lClassif), r);
    if (rEstab < 0 || rUnidade < 0) continue;
    const auto& estabUnidade = k.Unidades->Dados()->Colunas.at(static_cast<size_t>(k.EstabUnidade));
    // The unit was looked up by its classification, so its own branch is compared here: unit 01.02
    // of branch 1 does not serve a transfer to branch 2. The null flag is tested first because the
    // stored number means nothing for a null.
    if (estabUnidade.Nulo[static_cast<size_t>(rUnidade)] ||
        estabUnidade.I[static_cast<size_t>(rUnidade)] != estab.I[r])
      continue;
    // The cells must follow the order of the AddComo calls above.
    carga.Linha(Celula(l, lEmpresa, r), Celula(l, lContrato, r), Celula(l, lData, r), Celula(l, lTipoAdm, r),
                Celula(*k.Unidades, 0, rUnidade), Celula(*k.Unidades, k.DescrOrgan, rUnidade),
                Celula(*k.Estabs, 0, rEstab), Celula(*k.Estabs, k.NomeEstab, rEstab),
                Celula(*k.Estabs, k.ApelidoEstab, rEstab));
  }
  // MontarSaidas sets ranges and OrigemEntrada searches by exactly these three fields, and both
  // step to a neighbouring row expecting it to be the previous date of the same contract.
  carga.Fechar("CODIGOEMPRESA;CODIGOFUNCCONTR;DATATRANSF");
  return dados;
}

// Code 70 is the one text that depends on the direction: the same transfer reads "Transferência de
// Entrada" in the arrivals and "Transferência de Saída" in the departures. A code not listed gives
// an empty reason.
std::string TkrolORFuncLocalFilialOrgan::TextoMotivo(int tipoAdmCaged, bool entrada) {
  switch (tipoAdmCaged) {
    case 10:
      return "Primeiro emprego";
    case 20:
      return "Reemprego";
    case 25:
      return "Contrato por prazo determinado (Lei n. 9601/98)";
    case 35:
      return "Reintegração";
    case 70:
      return std::string("Transferência de ") + (entrada ? "Entrada" : "Saída");
    default:
      return "";
  }
}

void TkrolORFuncLocalFilialOrgan::ImprimirInterno() {
  auto* principal = DataSetPrincipal();
  if (principal == nullptr || principal->IsEmpty()) return;
  principal->First();
  curOrganog = Rep()->GetQueries(1).GetDataQuery();
  // LacoOrganograma sets ranges by company and branch on this dataset, which needs this index.
  curOrganog->SetIndexFieldNames("CodigoEmpresa;CodigoEstab");
  // The handler is registered under this object and captures it, so it must be removed on both the
  // normal and the failing way out.
  Rep()->OnAfterSection.Set(this, [this](Krwclass::TkrwReport* s, int secao) { DoAfterSection(s, secao); });
  auto& dm = GetDMPower();
  try {
    Executar();
  } catch (...) {
    // The same release as on the normal path below, done before the exception goes on. State added
    // to the run has to be released in both places.
    Rep()->OnAfterSection.Remover(this);
    Kutildb::DestruirSQL(curDadosEntrada);
    Kutildb::DestruirSQL(curDadosGeral);
    curDadosSaida.clear();
    curDados.clear();
    dm.ProgressoDestruir();
    throw;
  }
  Rep()->OnAfterSection.Remover(this);
  Kutildb::DestruirSQL(curDadosEntrada);
  Kutildb::DestruirSQL(curDadosGeral);
  curDadosSaida.clear();
  curDados.clear();
  dm.ProgressoDestruir();
}

void TkrolORFuncLocalFilialOrgan::Executar() {
  auto& params = GetParams();
  // A date that is empty or cannot be read becomes today's date.
  FDataFinal = rtl::StrToDateTimeDef(params.Param("pDataFinal").GetAsString(), rtl::Date());
  FDataInicial = rtl::StrToDateTimeDef(params.Param("pDataInicial").GetAsString(), rtl::Date());
  FEstabs = rtl::Trim(params.Param("pCodigoEstab").GetAsString());
  FEmpresas = rtl::Trim(params.Param("pCodigoEmpresa").GetAsString());
  // The value 1 lists by branch and 2 by unit. The queries also use it as the upper limit of
  // TIPOTRANSF, so a listing by branch leaves out transfers of type 2.
  FTipoListar = static_cast<unsigned char>(params.Param("pTipoTransf").GetAsInteger());
  FTipoMovim = static_cast<TkTipoMovime>(params.Param("pTipoMovim").GetAsInteger());
  FQuebraPag = static_cast<TkTipoQuebra>(params.Param("pQuebraPag").GetAsInteger());
  auto& principal = *DataSetPrincipal();
  ixCodigoEmpresa = principal.FieldByName("CodigoEmpresa").Index();
  ixNomeEmpresa = principal.FieldByName("NomeEmpresa").Index();
  ixCodigoEstab = principal.FieldByName("CodigoEstab").Index();
  FTotalEmpresaEntrada = FTotalFilialEntrada = FTotalEmpresaSaida = FTotalFilialSaida = 0;
  curDados.clear();
  curDadosSaida.clear();
  // A unit break needs the units listed; listing by branch breaks by branch.
  if (FQuebraPag == tqOrganog && FTipoListar == 1) FQuebraPag = tqFilial;

  const std::string empresas = Kutilinclusao::FilterInterval("F.CODIGOEMPRESA", FEmpresas, 1, true);
  curDadosEntrada = Kutildb::ExecutarSQL(
      "SELECT F.CODIGOEMPRESA, FL.CODIGOESTAB, FL.DATATRANSF, FL.CLASSIFORGAN, F.CodigoFuncContr, "
      "F.NOMEFUNC, "
      "E.NOMEESTAB, FL.TIPOADMCAGED, O.DESCRORGAN, E.APELIDOESTAB" +
          std::string(kJuncoes) + "WHERE (FL.DATATRANSF BETWEEN :DataInicial AND :DataFinal)" + empresas +
          Kutilinclusao::FilterInterval("FL.CODIGOESTAB", FEstabs, 1, true) +
          " AND (FL.TIPOTRANSF <= :pTipoTransf) ",
      Kutildb::TValoresNomeados{{"DataInicial", rtl::Variant(FDataInicial)},
                                {"DataFinal", rtl::Variant(FDataFinal)},
                                {"pTipoTransf", rtl::Variant(static_cast<int>(FTipoListar))}});
  // Listing by unit puts CLASSIFORGAN third, which the three-key range in LacoOrganograma needs.
  // Listing by branch puts the date there, so a branch's arrivals print in date order whatever
  // their unit.
  curDadosEntrada->SetIndexFieldNames(std::string("CODIGOEMPRESA;CODIGOESTAB;") +
                                      (FTipoListar == 2 ? "CLASSIFORGAN;" : "") + "DATATRANSF");
  // Must follow the arrivals query, whose rows decide which contracts' history is kept. The
  // company filter is built again because this query uses the alias FL instead of F.
  curDadosGeral = HistoricoLocais(*curDadosEntrada,
                                   Kutilinclusao::FilterInterval("FL.CODIGOEMPRESA", FEmpresas, 1, true));

  auto& g = *curDadosGeral;
  ixGeralDataTransf = g.FieldByName("DataTransf").Index();
  ixGeralClassifOrgan = g.FieldByName("ClassifOrgan").Index();
  ixGeralDescrOrgan = g.FieldByName("DescrOrgan").Index();
  ixGeralCodigoEstab = g.FieldByName("CodigoEstab").Index();
  ixGeralNomeEstab = g.FieldByName("NomeEstab").Index();
  ixGeralApelidoEstab = g.FieldByName("ApelidoEstab").Index();
  ixGeralTipoAdmCaged = g.FieldByName("TipoAdmCaged").Index();
  auto& l = *curDadosEntrada;
  ixLocalCodigoEmpresa = l.FieldByName("CodigoEmpresa").Index();
  ixLocalCodigoEstab = l.FieldByName("CodigoEstab").Index();
  ixLocalClassifOrgan = l.FieldByName("ClassifOrgan").Index();
  ixLocalDescrOrgan = l.FieldByName("DescrOrgan").Index();
  ixLocalNomeEstab = l.FieldByName("NomeEstab").Index();
  ixLocalApelidoEstab = l.FieldByName("ApelidoEstab").Index();
  ixLocalCodigoFunc = l.FieldByName("CodigoFuncContr").Index();
  ixLocalNomeFunc = l.FieldByName("NomeFunc").Index();
  ixLocalDataTransf = l.FieldByName("DataTransf").Index();
  ixLocalTipoAdmCaged = l.FieldByName("TipoAdmCaged").Index();
  LacoPrincipal();
}

// Each arrival is turned into a departure from the place held before it. A contract in branch 1
// since 10/01 that arrives in branch 2 on 15/03 gives a departure from branch 1, dated 15/03, with
// branch 2 in Origem. Its branch and unit come from the history row; date, reason and destination
// come from the arrival. A contract's first location has no earlier row and gives no departure.
void TkrolORFuncLocalFilialOrgan::MontarSaidas() {
  auto& l = *curDadosEntrada;
  auto& g = *curDadosGeral;
  const rtl::TDateTime inicioHistorico = rtl::EncodeDate(1900, 12, 31);
  for (l.First(); !l.Eof(); l.Next()) {
    const int empresa = l.Fields(ixLocalCodigoEmpresa).AsInteger();
    const int contrato = l.Fields(ixLocalCodigoFunc).AsInteger();
    const rtl::TDateTime data = rtl::DateOf(l.Fields(ixLocalDataTransf).AsDateTime());
    // The range ends the day before the arrival, so neither the arrival itself nor another move of
    // that day can be taken as the previous place.
    g.SetRange({empresa, contrato, inicioHistorico}, {empresa, contrato, rtl::TDateTime(data - 1)});
    g.Last();
    if (!g.IsEmpty()) {
      TSaida s;
      s.CodigoEmpresa = empresa;
      s.CodigoEstab = g.Fields(ixGeralCodigoEstab).AsInteger();
      s.CodigoFuncContr = contrato;
      s.ClassifOrgan = g.Fields(ixGeralClassifOrgan).AsString();
      s.NomeFunc = l.Fields(ixLocalNomeFunc).AsString();
      s.DataTransf = data;
      s.TipoAdmCaged = l.Fields(ixLocalTipoAdmCaged).AsInteger();
      // Where the employee went to.
      s.Origem = l.Fields(ixLocalApelidoEstab).AsString();
      if (FTipoListar == 2) s.Origem += " - " + l.Fields(ixLocalDescrOrgan).AsString();
      curDadosSaida.push_back(std::move(s));
    }
    // OrigemEntrada later searches the whole history, so no range may be left on it.
    g.CancelRange();
  }
  // In the entries' order: company, branch, (unit,) date.
  const bool porUnidade = FTipoListar == 2;
  // The unit is compared only when units are listed; otherwise both sides carry an empty text and
  // the date decides. Being stable, the sort leaves departures with equal keys in the order of
  // their arrivals.
  std::stable_sort(
      curDadosSaida.begin(), curDadosSaida.end(), [porUnidade](const TSaida& a, const TSaida& b) {
        return std::make_tuple(a.CodigoEmpresa, a.CodigoEstab, porUnidade ? a.ClassifOrgan : std::string(),
                               double(a.DataTransf)) <
               std::make_tuple(b.CodigoEmpresa, b.CodigoEstab, porUnidade ? b.ClassifOrgan : std::string(),
                               double(b.DataTransf));
      });
}

// Collects pointers into curDadosSaida in its sorted order. They stay valid because that vector
// does not change between MontarSaidas and the end of the loop. A null classif takes the whole
// branch.
void TkrolORFuncLocalFilialOrgan::RestringirSaidas(int empresa, int estab, const std::string* classif) {
  FSaidasRestritas.clear();
  for (const auto& s : curDadosSaida)
    if (s.CodigoEmpresa == empresa && s.CodigoEstab == estab &&
        (classif == nullptr || s.ClassifOrgan == *classif))
      FSaidasRestritas.push_back(&s);
}

void TkrolORFuncLocalFilialOrgan::LacoPrincipal() {
  auto& principal = *DataSetPrincipal();
  auto& l = *curDadosEntrada;
  auto& p = GetParams();
  auto& dm = GetDMPower();
  dm.SetProgressoVisivel(1);
  FProgresso = dm.GetProgresso();
  FProgresso->Total().SetRange(1, principal.RecordCount());
  const bool entradas = FTipoMovim == tmEntrada || FTipoMovim == tmAmbas;
  const bool saidas = FTipoMovim == tmSaida || FTipoMovim == tmAmbas;
  const int fator = FTipoMovim == tmAmbas ? 2 : 1;
  // Runs before the loop sets ranges on the arrivals, because it must walk them all.
  if (saidas) MontarSaidas();
  principal.First();
  while (!principal.Eof()) {
    const int empresa = principal.Fields(ixCodigoEmpresa).AsInteger();
    const int estab = principal.Fields(ixCodigoEstab).AsInteger();
    FProgresso->Total().Step("Empresa: " + std::to_string(empresa) + " " +
                             principal.Fields(ixNomeEmpresa).AsString());
    // Set just before the branch header prints: if that header opens a new page itself,
    // DoAfterSection must not print it a second time there.
    QuebrouPag = true;
    l.SetRange({empresa, estab}, {empresa, estab});
    l.First();
    RestringirSaidas(empresa, estab, nullptr);
    std::string nomeEstab, apelidoEstab;
    // A branch without arrivals in the period has no row here to name it, so the names come from
    // the main query, if it has those columns.
    if (!l.Eof()) {
      nomeEstab = l.Fields(ixLocalNomeEstab).AsString();
      apelidoEstab = l.Fields(ixLocalApelidoEstab).AsString();
    } else {
      auto* nome = principal.FindField("NomeEstab");
      auto* apelido = principal.FindField("ApelidoEstab");
      if (nome != nullptr) nomeEstab = nome->AsString();
      if (apelido != nullptr) apelidoEstab = apelido->AsString();
    }
    const std::string textoFilial =
        "Filial: " + std::to_string(estab) + " " + nomeEstab + ", " + apelidoEstab;
    p.Param("Filial").SetAsString(textoFilial);
    RepPrintSection(8);
    if (FTipoListar == 1) {
      FProgresso->Parcial().SetRange(1, l.RecordCount() * fator);
      ImprimirMovimentos(textoFilial);
    } else {
      LacoOrganograma(empresa, estab);
    }
    l.CancelRange();
    principal.Next();
    // Tested after Next, so it compares the company just printed with the one that follows. This
    // needs the rows of a company to be adjacent in the main query.
    const bool fechaEmpresa = principal.Eof() || principal.Fields(ixCodigoEmpresa).AsInteger() != empresa;
    if (fechaEmpresa) {
      if (CabeNaPagina(Rep(), 14)) RepPrintSection(14);
      if (entradas) {
        p.Param("Total").SetAsString("Total de Entradas da Empresa: " + std::to_string(FTotalEmpresaEntrada));
        RepPrintSection(13);
      }
      if (saidas) {
        p.Param("Total").SetAsString("Total de Saídas da Empresa: " + std::to_string(FTotalEmpresaSaida));
        RepPrintSection(13);
      }
      FTotalEmpresaEntrada = FTotalEmpresaSaida = 0;
      if (!principal.Eof()) RepEndOfPage(true);
    }
    // Between two branches of one company; after a company's close the
    // line would open the next company's page under this branch's header.
    if (FQuebraPag == tqFilial || FQuebraPag == tqOrganog)
      RepEndOfPage(true);
    else if (!fechaEmpresa && Rep()->CSLCanPrintSection(11))
      RepPrintSection(11);
  }
}

void TkrolORFuncLocalFilialOrgan::LacoOrganograma(int empresa, int estab) {
  auto& l = *curDadosEntrada;
  auto& o = *curOrganog;
  auto& p = GetParams();
  o.SetRange({empresa, estab}, {empresa, estab});
  EhPrimeiraPagina = true;
  const int fator = FTipoMovim == tmAmbas ? 2 : 1;
  FProgresso->Parcial().SetRange(1, o.RecordCount() * fator);
  for (o.First(); !o.Eof(); o.Next()) {
    // Taken by position: the third column of the report's second query must be the unit's
    // classification.
    const std::string classif = o.Fields(2).AsString();
    l.SetRange({empresa, estab, classif}, {empresa, estab, classif});
    l.First();
    RestringirSaidas(empresa, estab, &classif);
    std::string descricao;
    if (!l.Eof()) {
      descricao = l.Fields(ixLocalDescrOrgan).AsString();
    } else {
      auto* campo = o.FindField("DescrOrgan");
      if (campo != nullptr) descricao = campo->AsString();
    }
    const std::string textoUnidade = "Organograma: " + classif + " " + descricao;
    FProgresso->Parcial().Step(textoUnidade);
    // A unit with neither arrivals nor departures gets no header and no page.
    if (!l.Eof() || !FSaidasRestritas.empty()) {
      // The first unit printed stays on the page of the branch header.
      if (!EhPrimeiraPagina && FQuebraPag == tqOrganog) RepEndOfPage(true);
      EhPrimeiraPagina = false;
      p.Param("Organog").SetAsString(" " + textoUnidade);
      // The unit header is not printed here but left for ImprimirLista, which runs it ahead of the
      // first list that has rows. It reads the Organog parameter at that moment, so the parameter
      // is set first.
      OnImprimirQuebra = [this] {
        // Asked before printing. When the header does not fit and opens a page itself, the flag is
        // false and DoAfterSection does not repeat it on that page.
        QuebrouOrganog = CabeNaPagina(Rep(), 12);
        RepPrintSection(12);
      };
      ImprimirMovimentos(std::string());
    }
  }
  o.CancelRange();
  RepPrintSection(11);
  if (FTipoMovim == tmEntrada || FTipoMovim == tmAmbas) {
    p.Param("Total").SetAsString("Total de Entradas da Filial: " + std::to_string(FTotalFilialEntrada));
    RepPrintSection(13);
  }
  if (FTipoMovim == tmSaida || FTipoMovim == tmAmbas) {
    p.Param("Total").SetAsString("Total de Saídas da Filial: " + std::to_string(FTotalFilialSaida));
    RepPrintSection(13);
  }
  // Zeroed once printed, so the next branch counts from 0; the company totals go on adding up.
  FTotalFilialEntrada = FTotalFilialSaida = 0;
}

// The origin is the history row just before the arrival. Prior may stay on the same row at the
// start of the data or land on another contract; in both cases the cursor goes back, so a
// contract's first location names itself as its origin. An arrival with no row in the history
// gives an empty text.
std::string TkrolORFuncLocalFilialOrgan::OrigemEntrada() {
  auto& l = *curDadosEntrada;
  auto& g = *curDadosGeral;
  const int empresa = l.Fields(ixLocalCodigoEmpresa).AsInteger();
  const int contrato = l.Fields(ixLocalCodigoFunc).AsInteger();
  if (!g.FindKey({empresa, contrato, rtl::DateOf(l.Fields(ixLocalDataTransf).AsDateTime())})) return {};
  // One row back, but only within the employee's own history.
  const int linha = g.RecNo();
  g.Prior();
  if (g.RecNo() == linha || g.FieldByName("CodigoEmpresa").AsInteger() != empresa ||
      g.FieldByName("CodigoFuncContr").AsInteger() != contrato)
    g.SetRecNo(linha);
  std::string origem = g.Fields(ixGeralApelidoEstab).AsString();
  if (FTipoListar == 2) origem += " - " + g.Fields(ixGeralDescrOrgan).AsString();
  return origem;
}

void TkrolORFuncLocalFilialOrgan::ImprimirMovimentos(const std::string& textoFilial) {
  auto& l = *curDadosEntrada;
  if (FTipoMovim == tmEntrada || FTipoMovim == tmAmbas) {
    for (l.First(); !l.Eof(); l.Next()) {
      if (FTipoListar == 1) FProgresso->Parcial().Step(textoFilial);
      TLinha linha;
      linha.Func = Func(l.Fields(ixLocalCodigoFunc).AsInteger(), l.Fields(ixLocalNomeFunc).AsString());
      linha.Motivo = TextoMotivo(l.Fields(ixLocalTipoAdmCaged).AsInteger(), true);
      linha.DataTransf = rtl::DateOf(l.Fields(ixLocalDataTransf).AsDateTime());
      linha.Origem = OrigemEntrada();
      curDados.push_back(std::move(linha));
    }
    // The totals use the buffer's size, so they are added before ImprimirLista empties it. The
    // buffer must also be empty on entry, or earlier lines would be counted again.
    FTotalFilialEntrada += static_cast<int>(curDados.size());
    FTotalEmpresaEntrada += static_cast<int>(curDados.size());
    ImprimirLista("Entradas");
  }
  if (FTipoMovim == tmSaida || FTipoMovim == tmAmbas) {
    for (const TSaida* s : FSaidasRestritas) {
      if (FTipoListar == 1) FProgresso->Parcial().Step(textoFilial);
      // The values follow the order of TLinha's fields: employee, date, reason and place. For a
      // departure that place is where the employee went.
      curDados.push_back(TLinha{Func(s->CodigoFuncContr, s->NomeFunc), s->DataTransf,
                                TextoMotivo(s->TipoAdmCaged, false), s->Origem});
    }
    FTotalFilialSaida += static_cast<int>(curDados.size());
    FTotalEmpresaSaida += static_cast<int>(curDados.size());
    ImprimirLista("Saídas");
  }
}

void TkrolORFuncLocalFilialOrgan::ImprimirLista(const std::string& titulo) {
  // Leaves a waiting unit header untouched, so when a unit has no arrivals the header still prints
  // ahead of its departures.
  if (curDados.empty()) return;
  auto& p = GetParams();
  if (OnImprimirQuebra) {
    // Moved out and cleared before the call, so a unit with both lists prints its header once.
    auto cabecalho = std::move(OnImprimirQuebra);
    OnImprimirQuebra = nullptr;
    cabecalho();
  }
  p.Param("Movim").SetAsString(titulo);
  RepPrintSection(10);
  for (const auto& linha : curDados) {
    p.Param("Func").SetAsString(linha.Func);
    p.Param("Motivo").SetAsString(linha.Motivo);
    p.Param("DataMovim").SetAsString(rtl::DateToStr(linha.DataTransf));
    p.Param("Origem").SetAsString(linha.Origem);
    RepPrintSection(9);
  }
  p.Param("Movim").SetAsString("Total de " + titulo + ": " + std::to_string(curDados.size()));
  // Section 10 serves as both title and total line, and the Movim parameter set just before tells
  // them apart.
  RepPrintSection(10);
  curDados.clear();
}

// Repeats the branch header (and the unit header, when units are listed
// without a page of their own) under the page header of a continuation page;
// a page the branch header opened itself gets nothing more.
void TkrolORFuncLocalFilialOrgan::DoAfterSection(Krwclass::TkrwReport*, int Section) {
  if (Section == 1 && !QuebrouPag) {
    RepPrintSection(8);
    // QuebrouOrganog still holds whether the current unit's header fitted on the page where it was
    // printed.
    if (FTipoListar == 2 && FQuebraPag != tqOrganog && QuebrouOrganog) RepPrintSection(12);
  }
  // Cleared after whichever section has printed, so the mark set by LacoPrincipal covers just the
  // branch header and a page header that it brings on.
  QuebrouPag = false;
}
