// The run of the intermittent-work event listing: parameters, the
// statements opened before the walk, the order of the call-ups, the walk
// with its group headers and page ends, the release, and the competence the
// panel proposes for a call-up.
#include "krolORCalculoEventoIntermitente.h"

#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORCalculoEventoIntermitente {

using rtl::Variant;

// Turns a selection typed by the user into an SQL condition on one column. Callers append the
// result to other conditions with no joining word of their own, so it has to carry its leading
// AND.
std::string Condicao(std::string_view coluna, const std::string& selecao) {
  return Kutilinclusao::FilterInterval(std::vector<std::string>{std::string(coluna)}, rtl::Trim(selecao), {1},
                                       true, 0);
}

// A run already releases its resources, so the release has to bear being called a second time.
TkrolORCalculoEventoIntermitente::~TkrolORCalculoEventoIntermitente() { LiberarRecursos(); }

void TkrolORCalculoEventoIntermitente::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  Krwutilapp::AvisosArredondamento(AParent);
}

// Proposes the competence of the call-up typed: the month of its work days
// when they fall in one month, none when they span two; a call-up without
// dates changes nothing.
void TkrolORCalculoEventoIntermitente::DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem* AParam) {
  // Leaving any other parameter does nothing; the name is compared without regard to case.
  if (!AParam || !rtl::SameText(AParam->NomeParam(), "pCodigoConvocacao")) return;
  auto& params = GetParams();
  auto* controle = params.EdFindFieldControl("pCodigoConvocacao");
  // The text in the control comes before the stored parameter, as it holds what was just typed. A
  // text that is not a whole number, such as a list of call-ups, becomes 0.
  const int codigo = rtl::StrToIntDef(rtl::Trim(controle ? controle->GetAsString() : AParam->GetAsString()), 0);
  const Variant datas = Krolsfuncoes_u::PegarDatasConvocacao(1, codigo);
  // The result must be an array with indexes 0 and 1, the start and the end, before either is
  // read.
  if (datas.HighBound(1) < 1) return;
  const rtl::TDateTime inicio = Kutil::VarToDateTimeDef(datas[0], 0);
  const rtl::TDateTime fim = Kutil::VarToDateTimeDef(datas[1], 0);
  if (inicio.Val == 0 || fim.Val == 0) return;
  auto* competencia = params.EdFindFieldControl("pCompetencia");
  if (!competencia) return;
  // Work from 03/03 to 20/03 proposes 01/03. Work from 28/03 to 02/04 falls in two months, so the
  // field is cleared and the choice left to the user.
  if (rtl::StartOfTheMonth(inicio).Val == rtl::StartOfTheMonth(fim).Val)
    competencia->SetAsDate(rtl::StartOfTheMonth(inicio));
  else
    competencia->Clear();
}

// Runs the listing: read the parameters, open the statements, order the call-ups, walk them. With
// no call-up selected nothing is printed, not even the closing block. Failures from AbrirConsultas
// on pass through the release and are thrown again.
void TkrolORCalculoEventoIntermitente::ImprimirInterno() {
  // This stands outside the try block: the conversion of the company code can throw, but at that
  // point no statement of this run has been opened.
  LerParametros();
  try {
    AbrirConsultas();
    if (!Ds().IsEmpty()) {
      MontarIndice();
      Caminhar();
    }
  } catch (...) {
    LiberarRecursos();
    throw;
  }
  LiberarRecursos();
}

// Closes the data sets and drops the event mask. The mapping pointers come from those data sets,
// so they are cleared along with them rather than left pointing at released objects.
void TkrolORCalculoEventoIntermitente::LiberarRecursos() {
  MascEvento.reset();
  for (auto* c : {&FCloneEventosIntermitenteGeral, &FCloneEventosIntermitenteEmpresaGeral, &FCurImpostoCalculo,
                  &FCurEventosIntermitenteEmpresaGeral, &FCurEventosIntermitenteEmpresaProventos,
                  &FCurEventosIntermitenteEmpresaDescontos, &FCurEventosIntermitenteGeral,
                  &FCurEventosIntermitenteProventos, &FCurEventosIntermitenteDescontos, &FCurAfastamento,
                  &FCurIntermitenteEvento, &FCurFuncContrIntermitente})
    Kutildb::DestruirSQL(*c);
  FMapFuncContrIntermitente = nullptr;
  FMapIntermitenteEvento = nullptr;
  FMapImpostoCalculo = nullptr;
}

void TkrolORCalculoEventoIntermitente::LerParametros() {
  auto& p = GetParams();
  // An empty or non-numeric option reads as 0, which selects the first choice in the ordering
  // options.
  auto inteiro = [&](const char* nome) { return rtl::StrToIntDef(rtl::Trim(p.GetValues(nome)), 0); };
  // These parameters may not exist on the panel; a missing one becomes an empty selection instead
  // of being asked for by name.
  auto texto = [&](const char* nome) { return p.ParamExists(nome) ? p.GetValues(nome) : std::string(); };
  auto& f = FParametro;
  f.CodigoConvocao = p.GetValues("pCodigoConvocacao");
  // A text that is not a date becomes date zero rather than an error, and the queries then look
  // for that competence.
  f.Competencia = rtl::StrToDateDef(rtl::Trim(p.GetValues("pCompetencia")), rtl::TDateTime(0));
  f.CodigoEmpresa = p.GetValues("pCodigoEmpresa");
  f.Filial = texto("pCodigoEstab");
  f.Organograma = texto("pClassifOrgan");
  f.CodigoFuncContr = texto("pCodigoFuncContr");
  f.CodigoSindicato = texto("pCodigoSindicato");
  f.ListarDadosAdd = p.GetValues("pListarDadosAdd") == "1";
  f.SepararEventos = p.GetValues("pProventoDescontoSeparado") == "1";
  f.OrdenarEvento = inteiro("pOrdenarEventos");
  f.OrdenarFuncionario = inteiro("pOrdenarFuncionarios");
  f.OrdenarEmpresa = inteiro("pOrdenarEmpresa");
  f.QuebraPagina = inteiro("pQuebraPagina");
  f.Quebra = inteiro("pQuebra");
  f.QuebraSituacao = p.GetValues("pQuebraSituacao") == "1";
  // One company, a whole number: anything else stops the run here.
  f.CodigoPerCalculo =
      Krolsfuncoes_u::ObterCodigoPerCalculoTipoNormal(rtl::StrToInt(rtl::Trim(f.CodigoEmpresa)), f.Competencia);
  MascEvento = std::make_unique<Krolomascevento::TrolOMascEvento>();
  // The previous-group values are reset for each run, so the first row opens its groups. The
  // situation starts at -1 because 0 is itself a situation code, as the texts in
  // ImprimirDadosConvocacao show.
  FCodigoEmpresaAnterior = 0;
  FCodigoConvocacaoAnterior = 0;
  FCodigoSituacaoAnterior = -1;
  FCodigoFilialAnterior = 0;
  FCodigoOrganogramaAnterior.clear();
  FCodigoLocalCTBAnterior = 0;
  // The chosen column is added to the indexes of the event lists in AbrirConsultas; an unknown
  // option gives an empty name and so adds no column.
  f.FieldNameOrdemEvento = f.OrdenarEvento == 0   ? "CODIGOEVENTO"
                           : f.OrdenarEvento == 1 ? "DESCREVENTO"
                           : f.OrdenarEvento == 2 ? "TIPOEVENTO"
                                                  : "";
}

// Opens everything once for the whole selection, so that the walk finds its rows by key or range
// in memory instead of querying for each call-up. The field order of each index is a contract with
// the FindKey and Restringir calls that use it; change both together.
void TkrolORCalculoEventoIntermitente::AbrirConsultas() {
  const auto& f = FParametro;
  // The competence goes into the text as an SQL literal, since abrir passes no named values.
  const std::string competencia = " AND (COMPET = " + Kutil::ValorParaSQL(Variant(f.Competencia), Db::ftDate) + ")";
  auto abrir = [](const std::string& sql) { return Kutildb::ExecutarSQL(sql, {}, true, false, -1, {}, nullptr, true); };

  FCurFuncContrIntermitente = abrir(rtl::Format(
      "SELECT FCI.CODIGOEMPRESA, FCI.CODIGOFUNCCONTR, FCI.CODIGOCONVOCACAO, FCI.DATACONVOCACAO, FCI.HORACONVOCACAO, "
      "FCI.DATAPAGAMENTO, FCI.SITUACAO, FCI.DATASITUACAO, FCI.HORASITUACAO, FCI.STATUS FROM FUNCCONTRINTERMITENTE "
      "FCI %s ORDER BY 1, 2, 3 ",
      {Kutil::MontarWhere(Condicao("FCI.CODIGOCONVOCACAO", f.CodigoConvocao) +
                          Condicao("FCI.CODIGOEMPRESA", f.CodigoEmpresa) +
                          Condicao("FCI.CODIGOFUNCCONTR", f.CodigoFuncContr))}));
  FCurFuncContrIntermitente->SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNCCONTR;CODIGOCONVOCACAO");
  // The mapping is kept as a plain pointer: it follows the data set's current row, so a FindKey on
  // the data set is enough to change what it reads. It must not be used after LiberarRecursos.
  FMapFuncContrIntermitente = &FCurFuncContrIntermitente->PegarMapeamento<TMapFuncContrIntermitente>();

  FCurIntermitenteEvento = abrir(rtl::Format(
      "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOCONVOCACAO, COMPET, CODIGOEVENTO, BASEEVENTO, REFEREVENTO, "
      "VALOREVENTO, ORIGEMDADO FROM INTERMITENTEEVENTO IE %s ORDER BY 1, 2, 3, 4, 5 ",
      {Kutil::MontarWhere(Condicao("CODIGOCONVOCACAO", f.CodigoConvocao) +
                          Condicao("CODIGOEMPRESA", f.CodigoEmpresa) +
                          Condicao("CODIGOFUNCCONTR", f.CodigoFuncContr) + competencia)}));
  // ImprimirCabecalhoFuncionario looks up event 5020 with these five fields. This query has no
  // upper limit on the event code, whereas the printed lists stop below 5000, so event 5020 is
  // found here and does not appear among the lines.
  FCurIntermitenteEvento->SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNCCONTR;CODIGOCONVOCACAO;COMPET;CODIGOEVENTO");
  FMapIntermitenteEvento = &FCurIntermitenteEvento->PegarMapeamento<TMapIntermitenteEvento>();

  // The same condition with the table alias, for the statements that join INTERMITENTEEVENTO with
  // EVENTO.
  const std::string competenciaI =
      " AND (I.COMPET = " + Kutil::ValorParaSQL(Variant(f.Competencia), Db::ftDate) + ")";
  // Kinds on the event's numeric kind: provents 1, 2, 5; discounts 3, 4, 6.
  const char* tipos[] = {" AND E.TIPOEVENTONUM IN (1,2,3,4,5,6,7) ", " AND E.TIPOEVENTONUM IN (1,2,5) ",
                         " AND E.TIPOEVENTONUM IN (3, 4, 6) "};
  const std::string ordem = f.FieldNameOrdemEvento;
  {
    const std::string condicao = Condicao("I.CODIGOEMPRESA", f.CodigoEmpresa) +
                                 Condicao("I.CODIGOFUNCCONTR", f.CodigoFuncContr) +
                                 Condicao("I.CODIGOCONVOCACAO", f.CodigoConvocao) + competenciaI;
    // The four key fields come first and the chosen order last. A range on the four keys then
    // leaves the rows of one call-up sorted by that column; putting it earlier would break the
    // range.
    const std::string indice = "CODIGOEMPRESA;CODIGOFUNCCONTR;CODIGOCONVOCACAO;COMPET" + (ordem.empty() ? "" : ";" + ordem);
    // Targets and kind filters are paired by position: general, provents, discounts. Kind 7 is in
    // the general list alone, which is why the bases are summed from there.
    Kutildb::TDataSetPtr* alvos[] = {&FCurEventosIntermitenteGeral, &FCurEventosIntermitenteProventos,
                                     &FCurEventosIntermitenteDescontos};
    for (int i = 0; i < 3; ++i) {
      *alvos[i] = abrir(
          "SELECT I.CODIGOEMPRESA, I.CODIGOFUNCCONTR, I.CODIGOCONVOCACAO, I.COMPET, I.CODIGOEVENTO, E.TIPOEVENTONUM "
          "AS TIPOEVENTO, E.DESCREVENTO, I.BASEEVENTO, I.REFEREVENTO, I.VALOREVENTO, E.REFEREVENTO REF, "
          "E.CODIGOESTRUT FROM INTERMITENTEEVENTO I JOIN EVENTO E ON E.CODIGOEVENTO = I.CODIGOEVENTO WHERE "
          "I.CODIGOEVENTO < 5000 " +
          condicao + tipos[i] + " ORDER BY 1, 2, 3, 4 ");
      (*alvos[i])->SetIndexFieldNames(indice);
      (*alvos[i])->PegarMapeamento<TMapEventosIntermitente>();
    }
  }
  {
    // The company lists keep the contract filter but group without the contract, so each event is
    // one row summed over the selected contracts: 100 and 50 of the same event give one line of
    // 150.
    const std::string condicao = Condicao("I.CODIGOEMPRESA", f.CodigoEmpresa) +
                                 Condicao("I.CODIGOCONVOCACAO", f.CodigoConvocao) +
                                 Condicao("I.CODIGOFUNCCONTR", f.CodigoFuncContr) + competenciaI;
    // No contract field here, which is why ImprimirEventosEmpresa passes three key values and not
    // four.
    const std::string indice = "CODIGOEMPRESA;CODIGOCONVOCACAO;COMPET" + (ordem.empty() ? "" : ";" + ordem);
    Kutildb::TDataSetPtr* alvos[] = {&FCurEventosIntermitenteEmpresaGeral, &FCurEventosIntermitenteEmpresaProventos,
                                     &FCurEventosIntermitenteEmpresaDescontos};
    for (int i = 0; i < 3; ++i) {
      *alvos[i] = abrir(
          "SELECT I.CODIGOEMPRESA, I.CODIGOCONVOCACAO, I.COMPET, I.CODIGOEVENTO, E.TIPOEVENTONUM AS TIPOEVENTO, "
          "E.DESCREVENTO, E.REFEREVENTO REF, E.CODIGOESTRUT, SUM(I.BASEEVENTO) BASEEVENTO, SUM(I.REFEREVENTO) "
          "REFEREVENTO, SUM(I.VALOREVENTO) VALOREVENTO FROM INTERMITENTEEVENTO I JOIN EVENTO E ON E.CODIGOEVENTO = "
          "I.CODIGOEVENTO WHERE I.CODIGOEVENTO < 5000 " +
          condicao + tipos[i] +
          " GROUP BY I.CODIGOEMPRESA, I.CODIGOCONVOCACAO, I.COMPET, I.CODIGOEVENTO, E.TIPOEVENTONUM, E.DESCREVENTO, "
          "E.REFEREVENTO, E.CODIGOESTRUT ORDER BY 1, 2, 3 ");
      (*alvos[i])->SetIndexFieldNames(indice);
      (*alvos[i])->PegarMapeamento<TMapEventosIntermitenteEmpresa>();
    }
  }
  // The taxes come from the calculation period found in LerParametros, not from the competence
  // directly, and cover the selected contracts. Every other column is an aggregate over one fixed
  // category, so ImprimirResumoEmpresa reads a single row.
  FCurImpostoCalculo = abrir(rtl::Format(
      "Select f.CategESocial CategESocial, sum(ic.ValorINSS + ic.ValorINSS13) Segurados, sum(ic.INSSParteEmp) "
      "ParteEmpresa, sum(ic.INSSEntFinanc) EntidadeFinanceira, sum(ic.INSSParteSat + ic.AcresFAP) "
      "ParteRatAcresFat, sum(ic.INSSDirAuton) Diretor, sum(ic.AcresSAT) AcresRat, sum(ic.INSSParteTerc) "
      "ParteTerceiros, sum(ic.SalFamilia + ic.Deducao) Deducao, sum(ic.BaseINSSEmp + ic.BaseINSS13Emp) "
      "BaseInssInss13, sum(ic.IsencaoFilantropica) IsencaoFilantropica, sum(ic.AcresFAP) AcresFap, "
      "sum(ic.INSSParteSat) ParteRat from ImpostoCalculo ic join FuncContrato f on f.CodigoEmpresa = "
      "ic.CodigoEmpresa and f.CodigoFuncContr = ic.CodigoFuncContr where ic.ComProcesso = '1' and "
      "f.categesocial = 111 %s group by f.categesocial order by f.categesocial ",
      {Condicao("ic.CodigoEmpresa", f.CodigoEmpresa) +
       Condicao("ic.CodigoPerCalculo", std::to_string(f.CodigoPerCalculo)) +
       Condicao("ic.CodigoFuncContr", f.CodigoFuncContr)}));
  FMapImpostoCalculo = &FCurImpostoCalculo->PegarMapeamento<TMapImpostoCalculo>();
}

// Company (by code or name), call-up, the group levels with the situation
// before or after them, then the employee (code, name or time-card number).
std::string IndicePrincipal(const TParametro& f) {
  std::string niveis;
  // Options 0, 1 and 4 share the same order of levels; 2 and 3 bring their own level to the front,
  // so that the headers printed by Caminhar meet each group as one run of rows. Another value
  // leaves the levels out.
  if (f.Quebra == 0 || f.Quebra == 1 || f.Quebra == 4)
    niveis = "CODIGOESTAB;CLASSIFORGAN;CODIGOLOCALCTB;";
  else if (f.Quebra == 2)
    niveis = "CLASSIFORGAN;CODIGOESTAB;CODIGOLOCALCTB;";
  else if (f.Quebra == 3)
    niveis = "CODIGOLOCALCTB;CODIGOESTAB;CLASSIFORGAN;";
  // Company by code, situation first, Quebra 2 and employees by name give
  // CODIGOEMPRESA;CODIGOCONVOCACAO;SITUACAO;CLASSIFORGAN;CODIGOESTAB;CODIGOLOCALCTB;NOMEFUNC.
  std::string indice = f.OrdenarEmpresa == 0 ? "CODIGOEMPRESA;" : f.OrdenarEmpresa == 1 ? "NOMEEMPRESA;" : "";
  indice += "CODIGOCONVOCACAO;";
  // The situation stands before the levels when it has headers of its own, otherwise after them,
  // where it does not split their groups.
  indice += f.QuebraSituacao ? "SITUACAO;" + niveis : niveis + "SITUACAO;";
  indice += f.OrdenarFuncionario == 0   ? "CODIGOFUNCCONTR"
            : f.OrdenarFuncionario == 1 ? "NOMEFUNC"
            : f.OrdenarFuncionario == 2 ? "CHAPEIRA"
                                        : "";
  return indice;
}

// Must run before Caminhar goes to the first row: the walk detects groups by comparing
// neighbouring rows, so rows out of order would repeat headers and page ends.
void TkrolORCalculoEventoIntermitente::MontarIndice() {
  Kutildb::CDS(DataSetPrincipal())->SetIndexFieldNames(IndicePrincipal(FParametro));
}

// Prints each call-up as header, call-up data and events, with the group headers that its row
// opens. The accumulators are cleared here and filled by the employee headers, and the closing
// block reads them at the end.
void TkrolORCalculoEventoIntermitente::Caminhar() {
  const auto& f = FParametro;
  auto& ds = Ds();
  FAcumuladorFunc.Limpar();
  ds.First();
  while (!ds.Eof()) {
    // A header is due on the first row, marked by the starting value, and whenever the code
    // differs from the row before. The situation header comes first, and Quebra then allows one
    // level header at most.
    if (f.QuebraSituacao &&
        (FCodigoSituacaoAnterior == -1 || FCodigoSituacaoAnterior != Col("Situacao").AsInteger()))
      RepPrintSection(15);
    if (f.Quebra == 1 && (FCodigoFilialAnterior == 0 || FCodigoFilialAnterior != Col("CodigoEstab").AsInteger()))
      RepPrintSection(17);
    if (f.Quebra == 2 &&
        (FCodigoOrganogramaAnterior.empty() || FCodigoOrganogramaAnterior != Col("ClassifOrgan").AsString()))
      RepPrintSection(16);
    if (f.Quebra == 3 &&
        (FCodigoLocalCTBAnterior == 0 || FCodigoLocalCTBAnterior != Col("CodigoLocalCTB").AsInteger()))
      RepPrintSection(18);

    // The order matters: the header and the call-up data share the parameters R0 to R4, so each
    // must be filled and printed before the next.
    ImprimirCabecalhoFuncionario();
    ImprimirDadosConvocacao();
    ImprimirEventosFuncionario();

    // Saved after printing and before moving on, as the values serve two comparisons: the page
    // ends just below and the group headers of the next turn.
    FCodigoEmpresaAnterior = Col("CodigoEmpresa").AsInteger();
    FCodigoConvocacaoAnterior = Col("CodigoConvocacao").AsInteger();
    FCodigoSituacaoAnterior = Col("Situacao").AsInteger();
    FCodigoFilialAnterior = Col("CodigoEstab").AsInteger();
    FCodigoOrganogramaAnterior = Col("ClassifOrgan").AsString();
    FCodigoLocalCTBAnterior = Col("CodigoLocalCTB").AsInteger();
    ds.Next();
    // Past the last row there is no neighbour to compare, so no page end is asked for here;
    // ImprimirFechamento sets its own.
    if (ds.Eof()) break;
    // Page ends: 1 establishment, 2 accounting place, 3 org chart.
    if ((f.QuebraPagina == 1 && Col("CodigoEstab").AsInteger() != FCodigoFilialAnterior) ||
        (f.QuebraPagina == 3 && Col("ClassifOrgan").AsString() != FCodigoOrganogramaAnterior) ||
        (f.QuebraPagina == 2 && Col("CodigoLocalCTB").AsInteger() != FCodigoLocalCTBAnterior))
      Rep()->SetCSLIsPageEnd(true);
  }
  // The closing block still reads company and call-up through Col, so it depends on the data set
  // keeping the last row's values at its end. Moving the cursor before this call would change
  // whose events it shows.
  ImprimirFechamento();
}

}  // namespace krolORCalculoEventoIntermitente
