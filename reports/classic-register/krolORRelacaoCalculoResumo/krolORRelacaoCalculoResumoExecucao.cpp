/*
 * Reads the main dataset one contract row at a time and turns it into group totals. Executar loads
 * the panel values, the event rows and the contract order, then repeats one cycle:
 * SomarFuncionario adds the current row to the open levels, Avancar moves on, and FecharNiveis
 * compares the new row with the stored group keys and prints the levels that ended. These steps
 * share TabEvento, which holds sums in its level columns and the open groups in rows 0 and -1.
 * LerParametros must come before the sort and the tables, since UltimoNivel shapes both.
 */
#include "krolORRelacaoCalculoResumoExecucao.h"

#include <algorithm>
#include <cmath>

#include "BloquearFolhaDissidio.h"
#include "payroll/Kroldpcalculoeventorateio.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Kutilform.h"
#include "rtl/Kutilvariants.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace RelacaoCalculoResumo {

using rtl::Variant;

namespace {

constexpr const char* kMascaraValor = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
// Rows of the event table: -1 and 0 the open groups, 1 to 4999 one per event
// code, 5000 + i the employee items.
constexpr int kPrimeiraLinha = -1;
constexpr int kUltimoEvento = 4999;
constexpr int kItens = 55;
// With 55 items the last row is 5054. kItens must match the size of ResumoFunc, because item i is
// added into row 5000 + i.
constexpr int kUltimaLinha = 5000 + kItens - 1;
// The reference kind whose bases are summed per event.
constexpr int kReferenciaBase = 7;
// ImprimirCabecalho cuts the first 8 characters to turn a total's caption into a heading, so each
// text has to begin with "Total da" or "Total do".
const char* const kTitulosTotal[] = {"Total da Empresa: ", "Total da Filial: ", "Total do Organograma: "};

const char* const kSqlOrganograma =
    "select DescrOrgan from Organograma where ClassifOrgan = :pClassifOrgan and CodigoEmpresa = "
    ":pCodigoEmpresa "
    "and CodigoEstab = :pCodigoEstab order by 1";

}  // namespace

// Only references are kept, so the report object has to outlive the run.
TExecucaoResumo::TExecucaoResumo(TkrolORRelacaoCalculoResumo& relatorio)
    : FRel(relatorio), FRep(*relatorio.Rep()), FDs(*relatorio.DataSetPrincipal()) {}

std::string TExecucaoResumo::Dinheiro(double v) const {
  return Krolsfuncoes_u::kFormatStr(kMascaraValor, Variant(v));
}

// Each event code owns UltimoNivel - 2 neighbouring slots, one per level from 3 up. With
// UltimoNivel 5, code 2 at level 4 is slot (2 - 1) * 3 + 1 = 4. Codes start at 1; at() throws when
// the slot falls outside the table.
double& TExecucaoResumo::Referencia(int codigo, int nivel) {
  return TabRefEvento.at(static_cast<size_t>((codigo - 1) * (UltimoNivel - 2) + (nivel - 3)));
}
double& TExecucaoResumo::Base(int codigo, int nivel) {
  return TabBaseEvento.at(static_cast<size_t>((codigo - 1) * (UltimoNivel - 2) + (nivel - 3)));
}

void TExecucaoResumo::Executar() {
  FRep.MsgConfigurar("Mensagem");
  CadastroEventos = FRep.GetQueries(1).GetDataQuery();
  if (CadastroEventos == nullptr) throw rtl::Exception("Consulta do cadastro de eventos não aberta");
  // ImprimirEventos finds catalogue rows by event code with FindKey, which needs this index.
  CadastroEventos->SetIndexFieldNames("CODIGOEVENTO");

  if (!FDs.IsEmpty() && EventosCalculo::BloquearFolhaDissidio(FDs, FRep)) return;

  if (rtl::StrToIntDef(rtl::Trim(FRel.RepParam("pCodigoEmpresa")), 0) != 0) {
    FDs.SetFilter(Krolsfuncoes_u::FiltroPeriodoCalculo(FRel.RepParam("pCodigoPerCalculo")));
    FDs.SetFiltered(true);
  } else {
    FDs.SetFiltered(false);
    FDs.SetFilter("");
  }
  FDs.First();
  TemLinhas = !FDs.Eof();
  // The steps below read the current row and size the sort table by the row count, so an empty
  // dataset has to leave here.
  if (!TemLinhas) return;

  LerParametros();
  CriarProvedor();
  LocalizarColunas();
  PrepararOrdenacao();

  AtualizarCabecalhoPagina();

  // The totals.
  TabEvento = rtl::VarArrayCreate({kPrimeiraLinha, kUltimaLinha, 0, UltimoNivel});
  // Columns 0 to 2 of the event rows stay empty until the event first occurs; ImprimirEventos
  // reads an empty code as 0.
  for (int r = 0; r <= kUltimaLinha; ++r)
    for (int n = 3; n <= UltimoNivel; ++n) TabEvento(r, n) = 0;
  TabRefEvento.assign(static_cast<size_t>(kUltimoEvento * (UltimoNivel - 2)), 0.0);
  TabBaseEvento.assign(static_cast<size_t>(kUltimoEvento * (UltimoNivel - 2)), 0.0);
  Deducoes.assign(static_cast<size_t>(UltimoNivel + 1), {0.0, 0.0, 0.0});
  ResumoFunc.fill(0);

  // Opening headings.
  for (int n = 3; n <= UltimoNivel; ++n) {
    ArmazenarGrupo(n);
    // The company has no heading line of its own: its name reaches the page through pEmpresaNome.
    if (n >= 4) {
      FRel.RepParam("pInscrFederal", PegarInscricao());
      ImprimirCabecalho(n);
    }
  }

  // SomarFuncionario searches by company, contract and period in this order, so the index has to
  // list the same fields.
  DadosEventos->SetIndexFieldNames("CodigoEmpresa;CodigoFuncContr;CodigoPerCalculo");
  DadosEventos->First();

  while (TemLinhas) {
    SomarFuncionario();
    Avancar();
    // Avancar has already counted the next row, hence the minus 1: after the first contract
    // LinhaAtual is 2 and the progress is 1. Leaving the loop here skips FecharNiveis, so the
    // groups still open print no totals.
    if (FRep.CSLShowProgress(LinhaAtual - 1, TotalLinhas)) break;
    FecharNiveis();
    if (TemLinhas) {
      // Runs from the outermost level just closed to the innermost. When nothing closed,
      // NivelReimpressao is UltimoNivel + 1 and the loop does not run.
      for (int n = NivelReimpressao; n <= UltimoNivel; ++n) {
        // A stored key of 12 becomes "0012-" before the name; a key that is not a number becomes
        // "0000-".
        if (n == 3)
          FRel.RepParam("pEmpresaNome",
                        rtl::FormatFloat("0000", rtl::StrToFloatDef(TabEvento(0, 3).AsString(), 0)) + "-" +
                            TabEvento(-1, 3).AsString());
        else {
          FRel.RepParam("pInscrFederal", PegarInscricao());
          ImprimirCabecalho(n);
        }
      }
      // Done after FecharNiveis on purpose: while the totals print, the period dates still belong
      // to the contract summed last, not to the row the dataset has moved to.
      AtualizarCabecalhoPagina();
    }
  }
}

void TExecucaoResumo::AtualizarCabecalhoPagina() {
  FRel.RepParam("pInscrFederal", PegarInscricao());
  FRel.RepParam("pEmpresaNome", PegarEmpresaNome());
  FRel.RepParam("pDataIniFolha", Col(fDataInicialFolha).AsString());
  FRel.RepParam("pDataFimFolha", Col(fDataFinalFolha).AsString());
}

void TExecucaoResumo::LerParametros() {
  auto& p = FRel.GetParams();
  auto inteiro = [&p](const char* nome, int padrao) {
    return rtl::StrToIntDef(rtl::Trim(p.GetValues(nome)), padrao);
  };
  Quebra = inteiro("pQuebra", 1);
  if (Quebra < 1 || Quebra > 3) Quebra = 1;
  NivelOrganograma = std::max(0, inteiro("pNivelOrgram", 0));
  // Panel value 1 means level 3, the company, 2 the establishment and 3 the chart.
  NivelQuebraPagina = inteiro("pQuebraPagina", 1) + 2;
  OrdemFuncionarios = inteiro("poStep_1", 0);
  OrdemGrupos = inteiro("oStep_1", 0) == 1 ? 1 : 0;
  OrdemEventos = inteiro("oqEvento", 0);
  UltimoNivel = Quebra + 2;
  // The limit is applied before the chart depth is added below, so the highest value is 5.
  // FecharNiveis takes 5 as a page break for every level, however deep the chart goes.
  if (NivelQuebraPagina > UltimoNivel) NivelQuebraPagina = UltimoNivel;
  // The pairs are table columns: description then code, or type then code. A plain 1 is no array,
  // and that is how ImprimirEventos knows it can print in table order without sorting.
  if (OrdemEventos == 1)
    ColunasOrdemEventos = rtl::VarArrayOf({2, 1});
  else if (OrdemEventos == 2)
    ColunasOrdemEventos = rtl::VarArrayOf({0, 1});
  else
    ColunasOrdemEventos = 1;
  // With pQuebra 3 and a chart depth of 3, UltimoNivel becomes 5 + 3 - 1 = 7, so levels 5, 6 and 7
  // hold one, two and three chart depths.
  if (UltimoNivel == 5 && NivelOrganograma > 0) UltimoNivel = 5 + NivelOrganograma - 1;
}

// The calculated events of the run's companies and periods as the shared
// provider selects them, but only the columns the sums need: the event's
// catalogue columns are read once per event, not once per row, and the
// contract's place comes from the main dataset, so neither the place look-ups
// nor the provider's per-contract counts are asked for. Within a contract the
// rows come by event code, the order the sums are added in.
void TExecucaoResumo::CriarProvedor() {
  DadosEventos = Kutildb::ExecutarSQL(
      "SELECT CE.CODIGOEMPRESA, CE.CODIGOFUNCCONTR, CE.CODIGOPERCALCULO, CE.CODIGOEVENTO, CE.VALOREVENTO,"
      " COALESCE(CE.BASEEVENTO, 0) AS BASEEVENTO, COALESCE(CE.REFEREVENTO, 0) AS REFEREVENTO"
      " FROM CALCULOEVENTO CE WHERE CE.COMPLEMENTAR = 0" +
      Kroldpcalculoeventorateio::CondicoesEventosCalculados(FRel, "CE") +
      " ORDER BY CE.CODIGOEMPRESA, CE.CODIGOPERCALCULO, CE.CODIGOFUNCCONTR, CE.CODIGOEVENTO");
  // Keyed by event code for one look-up per event row; if a code came twice, the later row would
  // stay.
  Catalogo.clear();
  const auto eventos = Kutildb::ExecutarSQL(
      "SELECT CODIGOEVENTO, CODIGOESTRUT, TIPOEVENTONUM, DESCREVENTO,"
      " CAST(COALESCE(REFEREVENTO, '0') AS INTEGER) AS REFEREVENTOEV FROM EVENTO");
  for (eventos->First(); !eventos->Eof(); eventos->Next())
    Catalogo[eventos->Fields(0).AsInteger()] = {eventos->Fields(1).AsString(), eventos->Fields(2).AsInteger(),
                                                eventos->Fields(3).AsString(), eventos->Fields(4).AsInteger()};
}

void TExecucaoResumo::LocalizarColunas() {
  auto ix = [this](const char* nome) { return FDs.FieldByName(nome).Index(); };
  fCodigoEmpresa = ix("CodigoEmpresa");
  fCodigoPerCalculo = ix("CodigoPerCalculo");
  fCodigoFuncContr = ix("CodigoFuncContr");
  fCodigoEstab = ix("CodigoEstab");
  fClassifOrgan = ix("ClassifOrgan");
  fNomeFunc = ix("NomeFunc");
  fDataInicialFolha = ix("DataInicialFolha");
  fDataFinalFolha = ix("DataFinalFolha");
  ix("DataPgto");
  fHoraCent = ix("HoraCent");
  fArrendCentHora = ix("ArrendCentHora");
  ix("Compet");
  ix("CodigoTipoCalc");
  fNomeEmpresa = ix("NomeEmpresa");
  fNomeEstab = ix("NomeEstab");

  auto& d = *DadosEventos;
  auto ex = [&d](const char* nome) { return d.FieldByName(nome).Index(); };
  eCodigoEmpresa = ex("CodigoEmpresa");
  eCodigoFuncContr = ex("CodigoFuncContr");
  eCodigoPerCalculo = ex("CodigoPerCalculo");
  eCodigoEvento = ex("CodigoEvento");
  eValorEvento = ex("ValorEvento");
  eBaseEvento = ex("BaseEvento");
  eReferEvento = ex("ReferEvento");

  // Indexed by level, so entries 0 to 2 are unused. Levels deeper than 5 take their key from the
  // chart code in PegarChaveQuebra, not from here.
  CamposChave[3] = fCodigoEmpresa;
  CamposChave[4] = fCodigoEstab;
  CamposChave[5] = fClassifOrgan;
  CamposDescricao[3] = fNomeEmpresa;
  CamposDescricao[4] = fNomeEstab;
  CamposDescricao[5] = fClassifOrgan;
}

// ---------------------------------------------------------------------------
// Employee order

void TExecucaoResumo::PrepararOrdenacao() {
  TotalLinhas = FDs.RecordCount();
  CamposOrdenacao.clear();
  LinhaAtual = 1;
  // An empty CamposOrdenacao marks this mode, and Avancar then simply calls Next. With the company
  // as the only level and no name order, no sort table is built.
  if (UltimoNivel == 3 && OrdemFuncionarios != 1) {
    // The dataset's own order; TemLinhas as the run found it.
    FDs.First();
    return;
  }
  // FecharNiveis notices the end of a group only when the next row's key differs, so the group
  // columns come before the employee's name and contract. LocalizarFuncionario relies on the
  // leading columns and on the contract being last.
  if (OrdemGrupos == 0)
    CamposOrdenacao = {fCodigoPerCalculo, fCodigoEmpresa};
  else
    CamposOrdenacao = {fNomeEmpresa, fCodigoEmpresa, fCodigoPerCalculo};
  if (UltimoNivel >= 4) CamposOrdenacao.push_back(fCodigoEstab);
  if (UltimoNivel >= 5) CamposOrdenacao.push_back(fClassifOrgan);
  if (OrdemFuncionarios == 1) CamposOrdenacao.push_back(fNomeFunc);
  CamposOrdenacao.push_back(fCodigoFuncContr);

  const int ultima = static_cast<int>(CamposOrdenacao.size()) - 1;
  TabOrdenacao = rtl::VarArrayCreate({1, TotalLinhas, 0, ultima});
  int r = 0;
  for (FDs.First(); !FDs.Eof(); FDs.Next()) {
    ++r;
    for (int c = 0; c <= ultima; ++c) {
      const int f = CamposOrdenacao[static_cast<size_t>(c)];
      // Cut to the deepest level printed, so contracts whose codes differ only further down sort
      // as one group and then follow the name or contract order.
      if (f == fClassifOrgan && NivelOrganograma != 0)
        TabOrdenacao(r, c) = Krolsfuncoes_u::PontoIdenta(Col(f).AsString(), NivelOrganograma);
      else
        TabOrdenacao(r, c) = Col(f).AsVariant();
    }
  }
  Kutilvariants::QSort(TabOrdenacao, ultima, 1, TotalLinhas, Kutilvariants::QSFuncCEAllCols);
  // The index fields must match, in number and order, the values LocalizarFuncionario passes to
  // FindKey.
  FDs.SetIndexFieldNames(OrdemGrupos == 0 ? "CodigoPerCalculo;CodigoEmpresa;CodigoFuncContr"
                                          : "NomeEmpresa;CodigoEmpresa;CodigoPerCalculo;CodigoFuncContr");
  FDs.First();
  // Places the dataset on the first sorted contract, which the opening headings and the first sum
  // then read.
  TemLinhas = LocalizarFuncionario();
}

// Returns to the dataset row behind sorted row LinhaAtual. Establishment, chart code and name
// serve the sort only and are left out of the key: the leading period and company columns and the
// final contract column are enough for the index.
bool TExecucaoResumo::LocalizarFuncionario() {
  const int r = LinhaAtual;
  const int ultima = static_cast<int>(CamposOrdenacao.size()) - 1;
  if (OrdemGrupos == 0) return FDs.FindKey({TabOrdenacao(r, 0), TabOrdenacao(r, 1), TabOrdenacao(r, ultima)});
  return FDs.FindKey({TabOrdenacao(r, 0), TabOrdenacao(r, 1), TabOrdenacao(r, 2), TabOrdenacao(r, ultima)});
}

void TExecucaoResumo::Avancar() {
  ++LinhaAtual;
  if (CamposOrdenacao.empty()) {
    FDs.Next();
    TemLinhas = !FDs.Eof();
  } else {
    // The row count is tested first, so the sort table is never read past its end. A contract that
    // cannot be found ends the run like the last row does.
    TemLinhas = LinhaAtual <= TotalLinhas && LocalizarFuncionario();
  }
}

// ---------------------------------------------------------------------------
// Totals

void TExecucaoResumo::SomarFuncionario() {
  const int empresa = Col(fCodigoEmpresa).AsInteger();
  const int contrato = Col(fCodigoFuncContr).AsInteger();
  const int periodo = Col(fCodigoPerCalculo).AsInteger();
  auto& ev = *DadosEventos;
  // The index keeps one contract's events of a period together, so the walk starts at the found
  // row and stops at the first row where any of the three keys differs. A contract without events
  // still passes through the item step below and is counted.
  bool achou = ev.FindKey({empresa, contrato, periodo});
  while (achou) {
    const int c = Ev(eCodigoEvento).AsInteger();
    // An event missing from the catalogue is no event of the run.
    const auto evento = Catalogo.find(c);
    if (c >= 1 && evento != Catalogo.end()) {
      const TEventoCatalogo& cat = evento->second;
      const double v = Ev(eValorEvento).AsFloat();
      const std::string& s = cat.CodigoEstrut;
      // Slots 0, 1 and 2 reduce the bases of 98.03.01, 98.03.02 and 98.03.03 in ImprimirEventos.
      // The 98.06 codes do not follow slot order: 98.06.03 goes to slot 1 and 98.06.02 to slot 2.
      // The sum is made before the code range is tested, so it does not depend on the event having
      // a printed row.
      int deducao = -1;
      if (s == "98.06.01" || s == "98.07.01") deducao = 0;
      if (s == "98.06.03" || s == "98.07.02") deducao = 1;
      if (s == "98.06.02" || s == "98.07.03") deducao = 2;
      if (deducao >= 0)
        for (int n = 3; n <= UltimoNivel; ++n)
          Deducoes[static_cast<size_t>(n)][static_cast<size_t>(deducao)] += v;

      if (c <= kUltimoEvento) {
        const int tipo = cat.TipoEvento;
        if (tipo == 4) ResumoFunc[13] += v;
        TabEvento(c, 0) = tipo;
        TabEvento(c, 1) = c;
        TabEvento(c, 2) = cat.DescrEvento;
        // Adding to every level at once means that closing an inner group never has to carry its
        // sums outwards.
        for (int n = 3; n <= UltimoNivel; ++n) TabEvento(c, n) = TabEvento(c, n).AsFloat() + v;
        const int k = cat.ReferEventoEv;
        if (k == Krolsfuncoes_u::kReferenciaHoras)
          for (int n = 3; n <= UltimoNivel; ++n) Referencia(c, n) += Ev(eReferEvento).AsFloat();
        if (k == kReferenciaBase)
          for (int n = 3; n <= UltimoNivel; ++n) Base(c, n) += Ev(eBaseEvento).AsFloat();
        // The hour format of the totals is that of the last contract with
        // an event line.
        if (v != 0 || Kroldpcalculoeventorateio::EventoImprimeZerado(s)) {
          HoraCentAtual = Col(fHoraCent).AsString();
          ArredondaHoraCent = Col(fArrendCentHora).AsString() == "1";
        }
      } else if (c >= 5020 && c <= 5023) {
        // 5021 provents, 5022 advantages, 5023 discounts, 5020 net: a second
        // row replaces the first.
        static constexpr int kItem[] = {3, 0, 1, 2};
        ResumoFunc[static_cast<size_t>(kItem[c - 5020])] = v;
      }
    }
    ev.Next();
    achou = !ev.Eof() && Ev(eCodigoEmpresa).AsInteger() == empresa &&
            Ev(eCodigoFuncContr).AsInteger() == contrato && Ev(eCodigoPerCalculo).AsInteger() == periodo;
  }
  // Item 19 is 1 for each row summed, so its level sum is the count. A contract with rows in two
  // periods of the same group adds 2.
  ResumoFunc[19] = 1;
  for (int i = 0; i < kItens; ++i) {
    for (int n = 3; n <= UltimoNivel; ++n)
      TabEvento(5000 + i, n) = TabEvento(5000 + i, n).AsFloat() + ResumoFunc[static_cast<size_t>(i)];
    // Cleared for the next contract: item 13 is added to, and items 0 to 3 are only written when
    // their event occurs, so old values would be counted again.
    ResumoFunc[static_cast<size_t>(i)] = 0;
  }
}

void TExecucaoResumo::ImprimirEventos(int L) {
  // Code order is the table's own; any other order prints from a sorted
  // copy, each row moved whole (the reference and base sums are read by the
  // row's event code, not by its place).
  Variant copia;
  const Variant* tabela = &TabEvento;
  if (ColunasOrdemEventos.IsArray()) {
    copia = TabEvento;
    // Only rows 1 to 4999 are sorted, so the open groups' rows and the item rows keep their
    // places.
    Kutilvariants::QSort(copia, rtl::VarArrayOf({0, UltimoNivel, ColunasOrdemEventos}), 1, kUltimoEvento,
                         Kutilvariants::QSFuncCEItems);
    tabela = &copia;
  }
  const auto& t = *tabela;
  const auto& deducoes = Deducoes[static_cast<size_t>(L)];
  for (int linha = 1; linha <= kUltimoEvento; ++linha) {
    const int n = t(linha, 1).IsEmpty() ? 0 : t(linha, 1).AsInteger();
    const std::string s = n != 0 && CadastroEventos->FindKey({n})
                              ? CadastroEventos->FieldByName("CODIGOESTRUT").AsString()
                              : std::string();
    const double valor = t(linha, L).AsFloat();
    // Tests the sum, not single rows: amounts of 50 and -50 cancel out and the event is left out,
    // unless its structure code is one that prints at zero.
    if (valor == 0 && !Kroldpcalculoeventorateio::EventoImprimeZerado(s)) continue;
    const int tipo = t(linha, 0).IsEmpty() ? 0 : t(linha, 0).AsInteger();
    FRel.RepParam("R0", "");
    FRel.RepParam("R1", rtl::IntToStr(n));
    FRel.RepParam("R2", rtl::IntToStr(tipo));
    FRel.RepParam("R3", t(linha, 2).AsString());
    // A row without a code has n = 0, for which Referencia and Base have no slot and at() would
    // throw.
    const double ref = n >= 1 ? Referencia(n, L) : 0.0;
    FRel.RepParam("R4", ref == 0 ? std::string()
                                 : Krolsfuncoes_u::GetValueFormatted(
                                       ref, 1, 1, HoraCentAtual, ArredondaHoraCent, nullptr, false, true));
    const double base = n >= 1 ? Base(n, L) : 0.0;
    std::string r6;
    // A base of 5000 with 600 in its deduction slot passes 4400 on to be formatted. A zero base
    // leaves the column blank.
    if (base != 0) {
      if (s == "98.03.01")
        r6 = Dinheiro(Krolsfuncoes_u::ValidarValorNegativo(base - deducoes[0]));
      else if (s == "98.03.02")
        r6 = Dinheiro(Krolsfuncoes_u::ValidarValorNegativo(base - deducoes[1]));
      else if (s == "98.03.03")
        r6 = Dinheiro(Krolsfuncoes_u::ValidarValorNegativo(base - deducoes[2]));
      else
        r6 = Dinheiro(base);
    }
    FRel.RepParam("R6", r6);
    // Types 3 and 6 put the amount in R7, the others in R5. The opposite column is emptied on each
    // line so that the amount of an earlier line does not stay in it.
    if (tipo == 3 || tipo == 6) {
      FRel.RepParam("R7", Dinheiro(valor));
      FRel.RepParam("R5", "");
    } else {
      FRel.RepParam("R5", Dinheiro(valor));
      FRel.RepParam("R7", "");
    }
    FRel.RepPrintSection(13);
  }
}

// Only fills parameters; section 15 in FecharNiveis prints them. R0, R1 and R2 are also event-line
// columns, so this has to run after ImprimirEventos and before that section.
void TExecucaoResumo::ImprimirTotaisEspeciais(int L) {
  auto item = [this, L](int i) { return TabEvento(5000 + i, L).AsFloat(); };
  for (int i : {17, 18, 19})
    FRel.RepParam("R" + rtl::IntToStr(i), rtl::IntToStr(static_cast<int64_t>(std::llround(item(i)))));
  FRel.RepParam("R0", Dinheiro(item(0)));
  FRel.RepParam("R1", Dinheiro(item(1)));
  FRel.RepParam("R2", Dinheiro(item(2)));
  FRel.RepParam("R13", Dinheiro(item(13)));
  FRel.RepParam("RLiquido", Dinheiro(item(3)));
}

// Starts at row 1 because rows 0 and -1 hold the group's key and description, which ArmazenarGrupo
// replaces. Other levels keep their sums, as their groups may still be open. Call it only once the
// level's totals have been handed to the report.
void TExecucaoResumo::ZerarNivel(int L) {
  for (int r = 1; r <= kUltimaLinha; ++r) TabEvento(r, L) = 0;
  for (int c = 1; c <= kUltimoEvento; ++c) {
    Referencia(c, L) = 0;
    Base(c, L) = 0;
  }
  Deducoes[static_cast<size_t>(L)] = {0.0, 0.0, 0.0};
}

// ---------------------------------------------------------------------------
// Closing pass: the levels that changed, innermost first.

void TExecucaoResumo::FecharNiveis() {
  NivelReimpressao = UltimoNivel + 1;
  for (int L = UltimoNivel; L >= 3; --L) {
    // Without a next row every level closes, and HouveQuebra is not asked.
    if (TemLinhas && !HouveQuebra(L)) continue;
    // True only for the first level closed in this pass, so this section 12 comes once before the
    // whole block of totals.
    if (NivelReimpressao == UltimoNivel + 1) FRel.RepPrintSection(12);
    FRel.RepParam("R0", TituloTotal(L) + TabEvento(0, L).AsString() + " - " + TabEvento(-1, L).AsString());
    FRel.RepPrintSection(14);
    FRel.RepPrintSection(9);
    ImprimirEventos(L);
    ImprimirTotaisEspeciais(L);
    ZerarNivel(L);
    // The dataset steps back one record while the closing sections print and then returns, since
    // ArmazenarGrupo and HouveQuebra below must read the next contract. If Prior met the
    // beginning, Next is left out, as it would move past that contract.
    FDs.Prior();
    const bool inicio = FDs.Bof();
    FRel.RepPrintSection(15);
    FRel.RepPrintSection(12);
    if (!inicio) FDs.Next();
    if (TemLinhas) ArmazenarGrupo(L);
    // Waits for the outermost level that closes, so one pass asks for one page end at most. If
    // establishment and chart both change within a company, level 5 sees that level 4 also changed
    // and leaves the break to level 4.
    if ((NivelQuebraPagina == 5 || L <= NivelQuebraPagina) && TemLinhas && (L == 3 || !HouveQuebra(L - 1))) {
      FRel.RepPrintSection(12);
      FRep.SetCSLIsPageEnd(true);
    }
    // Page numbers start afresh for each company.
    if (L == 3) FRep.SetPageNo(0);
    NivelReimpressao = L;
  }
}

// ---------------------------------------------------------------------------
// Levels, keys and headings

std::string TExecucaoResumo::TituloTotal(int N) const { return kTitulosTotal[std::min(N, 5) - 3]; }

// Reads the group of level N from the dataset's current row. A description that is already filled
// is left alone, which lets HouveQuebra ask for the key without running the chart query. With a
// chart depth set, level 6 takes the code cut to 6 - 4 = 2 levels.
void TExecucaoResumo::PegarChaveQuebra(int N, std::string& chave, std::string& descricao) {
  if (N < 5 || (N == 5 && NivelOrganograma == 0)) {
    chave = Col(CamposChave[static_cast<size_t>(std::min(N, 5))]).AsString();
    if (N == 5)
      PegarDescricaoOrganograma(chave, descricao);
    else if (descricao.empty())
      descricao = Col(CamposDescricao[static_cast<size_t>(N)]).AsString();
  } else {
    chave = Krolsfuncoes_u::PontoIdenta(Col(fClassifOrgan).AsString(), N - 4);
    PegarDescricaoOrganograma(chave, descricao);
  }
}

void TExecucaoResumo::PegarDescricaoOrganograma(const std::string& codigo, std::string& descricao) {
  if (!descricao.empty()) return;
  const Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", Col(fCodigoEmpresa).AsInteger()},
                                          {"pCodigoEstab", Col(fCodigoEstab).AsInteger()},
                                          {"pClassifOrgan", codigo}};
  // The statement is opened once and then refreshed with new values. A chart code without a row
  // gives an empty description.
  if (!CursorOrganograma)
    CursorOrganograma = Kutildb::ExecutarSQL(kSqlOrganograma, valores, true, true, -1, "", nullptr, true);
  else
    Kutildb::RefreshSQL(CursorOrganograma, valores, true);
  CursorOrganograma->First();
  descricao =
      CursorOrganograma->Eof() ? std::string() : CursorOrganograma->FieldByName("DescrOrgan").AsString();
}

// Compares the stored keys with the current row from level L outwards. The outer levels matter
// because two companies may both have an establishment 1: the key of level 4 is then equal, yet
// the group has ended.
bool TExecucaoResumo::HouveQuebra(int L) {
  for (int n = L; n >= 3; --n) {
    std::string descricao = "aa";  // a description: none is read
    std::string chave;
    PegarChaveQuebra(n, chave, descricao);
    if (rtl::CompareText(TabEvento(0, n).AsString(), chave) != 0) return true;
  }
  return false;
}

// Opens the group of the current row, so the dataset must already stand on its first contract.
// Storing the key earlier would hide the change from HouveQuebra.
void TExecucaoResumo::ArmazenarGrupo(int N) {
  std::string chave, descricao;
  PegarChaveQuebra(N, chave, descricao);
  TabEvento(0, N) = chave;
  TabEvento(-1, N) = descricao;
}

// Dropping 8 characters turns "Total da Filial: " into " Filial: ".
void TExecucaoResumo::ImprimirCabecalho(int N) {
  FRel.RepParam("R0",
                TituloTotal(N).substr(8) + TabEvento(0, N).AsString() + " " + TabEvento(-1, N).AsString());
  FRel.RepPrintSection(14);
}

// With page breaks by company the registration is the company's; with any other choice it is the
// establishment's. It is read from the current row, so call it after the dataset has moved.
std::string TExecucaoResumo::PegarInscricao() {
  const char* coluna =
      FRel.GetParams().GetValues("pQuebraPagina") == "1" ? "INSCRFEDERAL" : "INSCRFEDERAL_FILIAL";
  return "CNPJ/CPF: " + FDs.FieldByName(coluna).AsString();
}

std::string TExecucaoResumo::PegarEmpresaNome() {
  return Krolsfuncoes_u::kFormatStr("0000", Variant(Col(fCodigoEmpresa).AsInteger())) + "-" +
         Col(fNomeEmpresa).AsString();
}

}  // namespace RelacaoCalculoResumo
