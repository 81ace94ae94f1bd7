// The accumulated events listing through the host path on fixture rows of
// company 983 over the first quarter of 2023.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "krolORRelacaoEventoAcum.h"
#include "report/HostServices.h"
#include "report/Krwclass.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

using Textos = std::vector<std::string>;
using rtl::EncodeDate;
using rtl::Variant;

// Texts of one object in one section, in document order. Trimming drops padding, so these checks
// do not cover indentation. Empty texts stay in the list, which keeps the positions of two objects
// of the same section comparable.
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  Textos out = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& t : out) t = rtl::Trim(t);
  return out;
}

// Each test starts from the same small payroll: two contracts, three monthly periods and five
// event rows. Tests and the derived fixture add their special rows through `tx` after SetUp and
// before calling Rodar, since the report reads the tables when it runs.
class EventoAcum : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    // The transaction is made after the database is open and kept as a member, so it outlives
    // SetUp and the test bodies can insert through it.
    tx = std::make_unique<krwtest::TestTransaction>();
    tx->Insert("EMPRESA", {{"CODIGOEMPRESA", 983}, {"NOMEEMPRESA", "Fixture Acumulados"}});
    tx->Insert("ESTAB", {{"CODIGOEMPRESA", 983}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Matriz"}});
    tx->Insert("ESTAB", {{"CODIGOEMPRESA", 983}, {"CODIGOESTAB", 2}, {"NOMEESTAB", "Filial"}});
    tx->Insert("CARGO", {{"CODIGOEMPRESA", 983}, {"CODIGOCARGO", 1}, {"DESCRCARGO", "Auxiliar"}});
    tx->Insert("CARGO", {{"CODIGOEMPRESA", 983}, {"CODIGOCARGO", 2}, {"DESCRCARGO", "Analista"}});
    // The loop value serves as contract and establishment: Ana (1) is at the head office, Bruno
    // (2) at the branch. Both carry CODIGOFUNC 1, so the contract number is what tells them apart,
    // and both start as Auxiliar.
    for (int c : {1, 2}) {
      tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 983},
                                  {"CODIGOFUNCCONTR", c},
                                  {"CODIGOFUNC", 1},
                                  {"NOMEFUNC", c == 1 ? "Ana" : "Bruno"},
                                  {"DATAADM", Variant(EncodeDate(2022, 1, 1))}});
      tx->Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 983},
                               {"CODIGOFUNCCONTR", c},
                               {"DATATRANSF", Variant(EncodeDate(2022, 1, 1))},
                               {"CODIGOESTAB", c}});
      tx->Insert("FUNCCARGO", {{"CODIGOEMPRESA", 983},
                               {"CODIGOFUNCCONTR", c},
                               {"DATAINICIAL", Variant(EncodeDate(2022, 1, 1))},
                               {"CODIGOCARGO", 1}});
    }
    // Ana is promoted in February: the line shows the latest position.
    tx->Insert("FUNCCARGO", {{"CODIGOEMPRESA", 983},
                             {"CODIGOFUNCCONTR", 1},
                             {"DATAINICIAL", Variant(EncodeDate(2023, 2, 1))},
                             {"CODIGOCARGO", 2}});
    // The codes rise with the months but are not dates: 202417 is January 2023. A lower code such
    // as 202416 therefore sorts before all three, which the test of period order relies on.
    const int periodos[] = {202417, 202418, 202419};
    for (int m = 1; m <= 3; ++m)
      tx->Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 983},
                                    {"CODIGOPERCALCULO", periodos[m - 1]},
                                    {"CODIGOTIPOCALC", 1},
                                    {"COMPET", Variant(EncodeDate(2023, m, 1))},
                                    {"DATAINICIAL", Variant(EncodeDate(2023, m, 1))},
                                    {"DATAFINAL", Variant(rtl::EndOfTheMonth(EncodeDate(2023, m, 1)))}});
    // Salary (days) of Ana with references 10, 5, 20; Bruno's without one;
    // Ana's transport voucher in March.
    auto evento = [&](int periodo, int contrato, int codigo, double refer, double valor, double base) {
      // COMPLEMENTAR is left out here; the test that depends on that number inserts its rows
      // directly.
      tx->Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 983},
                                   {"CODIGOPERCALCULO", periodo},
                                   {"CODIGOFUNCCONTR", contrato},
                                   {"CODIGOEVENTO", codigo},
                                   {"REFEREVENTO", refer},
                                   {"VALOREVENTO", valor},
                                   {"BASEEVENTO", base}});
    };
    evento(202417, 1, 1, 10, 100, 1000);
    evento(202418, 1, 1, 5, 50, 500);
    evento(202419, 1, 1, 20, 200, 2000);
    // A zero reference and a zero base print differently: Bruno's line shows "0,00" for the
    // reference and an empty base.
    evento(202418, 2, 1, 0, 70, 0);
    evento(202419, 1, 101, 6, 30, 0);
  }

  // Runs the listing with default parameters, replacing the values given in `extra`. The defaults
  // cover January to March 2023, group by event and convert no currency.
  krwhost::RunResult Rodar(const krwtest::ParamValues& extra) {
    krwtest::ParamValues p{{"pCodigoEmpresa", "983"}, {"pEvento", ""},           {"pCompetIni", "01/01/2023"},
                           {"pCompetFim", "01/03/2023"}, {"pQuebra", "1"},       {"poStep_1", "1"},
                           {"pMoeda", "0"},              {"pQuebraPagina", "1"}, {"pNivelOrg", "0"}};
    // Only names already in the default list are replaced; any other name in `extra` is dropped
    // without notice. A new parameter has to join the list above or go straight to RunReport, as
    // the currency test does with pDiaConver.
    for (const auto& [k, v] : extra)
      for (auto& [pk, pv] : p)
        if (pk == k) pv = v;
    return krwtest::RunReport("krolORRelacaoEventoAcum", std::string{}, p);
  }

  std::unique_ptr<krwtest::TestTransaction> tx;
};

// Five event rows become three lines, ordered by event and then by name. Values add up from every
// row (100 + 50 + 200 = 350), while references and bases follow the running-sum rule.
TEST_F(EventoAcum, OneLinePerEmployeeAndEventWithTheReferenceRule) {
  auto r = Rodar({});
  EXPECT_EQ(Objeto(r, 8, "etqNome"), (Textos{"Ana", "Bruno", "Ana"}));
  EXPECT_EQ(Objeto(r, 8, "etqValor"), (Textos{"350,00", "70,00", "30,00"}));
  // 10, 5, 20: only references above the running sum are added.
  EXPECT_EQ(Objeto(r, 8, "etqRefer"), (Textos{"30,00", "0,00", "6,00"}));
  // The base goes with its reference: February's reference 5 is skipped, so its base 500 is
  // skipped too, leaving 1.000 + 2.000.
  EXPECT_EQ(Objeto(r, 8, "etqBase"), (Textos{"3.000,00", "", ""}));
  EXPECT_EQ(Objeto(r, 8, "etqCargo"), (Textos{"2 Analista", "1 Auxiliar", "2 Analista"}));
  // Section 10 prints both the headings and the totals, so the four lists below line up by
  // position: entry 0 is the heading of event 1, entry 1 its total, entry 4 the company total.
  // Headings have empty amounts.
  EXPECT_EQ(Objeto(r, 10, "etqGrupo"), (Textos{"Evento: 1 Salário", "Total do Evento: 1 Salário", "Evento: 101 Vale-transporte",
                                               "Total do Evento: 101 Vale-transporte",
                                               "Total da Empresa: Fixture Acumulados"}));
  // The event total takes the reference rows only; the company counts lines.
  EXPECT_EQ(Objeto(r, 10, "etqTValor"), (Textos{"", "420,00", "", "30,00", "450,00"}));
  // Ana has a line under each event, so she counts twice in the company's 3.
  EXPECT_EQ(Objeto(r, 10, "etqTFunc"), (Textos{"", "2", "", "1", "3"}));
  EXPECT_EQ(Objeto(r, 10, "etqTRefer"), (Textos{"", "30,00", "", "6,00", ""}));
  EXPECT_EQ(Objeto(r, 10, "etqTBase"), (Textos{"", "3.000,00", "", "", ""}));
}

TEST_F(EventoAcum, RowsOfOneCompetenceInTheOrderOfTheirPeriods) {
  // A supplementary period of January, coded before the monthly payroll:
  // its reference 10 and base 300 count, the monthly's 10 is not above the
  // sum; then March's 20 (5 is not above 10): 30, with base 300 + 2.000.
  tx->Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 983},
                                {"CODIGOPERCALCULO", 202416},
                                {"CODIGOTIPOCALC", 7},
                                {"COMPET", Variant(EncodeDate(2023, 1, 1))},
                                {"DATAINICIAL", Variant(EncodeDate(2023, 1, 1))},
                                {"DATAFINAL", Variant(EncodeDate(2023, 1, 31))}});
  // Stored after the monthly rows on purpose, so that insertion order and period order differ.
  tx->Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 983},
                               {"CODIGOPERCALCULO", 202416},
                               {"CODIGOFUNCCONTR", 1},
                               {"CODIGOEVENTO", 1},
                               {"REFEREVENTO", 10},
                               {"VALOREVENTO", 20},
                               {"BASEEVENTO", 300}});
  auto r = Rodar({});
  // The value does not depend on the reference rule: 20 + 100 + 50 + 200 = 370, though two of
  // those references are not added.
  EXPECT_EQ(Objeto(r, 8, "etqValor").front(), "370,00");
  EXPECT_EQ(Objeto(r, 8, "etqRefer").front(), "30,00");
  // The base is what proves the order. Read in insertion order, the references would also give 30
  // (10, then 20), but the base would be 1.000 + 2.000 = 3.000 instead of 300 + 2.000.
  EXPECT_EQ(Objeto(r, 8, "etqBase").front(), "2.300,00");
}

TEST_F(EventoAcum, RowsOfOnePeriodInTheOrderOfTheirComplementaryNumber) {
  // Bruno's voucher in March, the complementary row stored first: the
  // original's reference 10 (base 100) counts, then the complementary's 20,
  // above the sum: 30, with base 100 + 200 (the other order would give 20).
  for (const auto& [complementar, refer, valor, base] :
       std::vector<std::tuple<int, double, double, double>>{{1, 20, 5, 200}, {0, 10, 7, 100}})
    tx->Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 983},
                                 {"CODIGOPERCALCULO", 202419},
                                 {"CODIGOFUNCCONTR", 2},
                                 {"CODIGOEVENTO", 101},
                                 {"COMPLEMENTAR", complementar},
                                 {"REFEREVENTO", refer},
                                 {"VALOREVENTO", valor},
                                 {"BASEEVENTO", base}});
  auto r = Rodar({});
  // Bruno's voucher sorts after Ana's, so it is the last line; this check makes sure the `back()`
  // calls below look at his line.
  EXPECT_EQ(Objeto(r, 8, "etqNome").back(), "Bruno");
  // Both rows add their value in either order: 7 + 5 = 12. Only the reference and the base reveal
  // which row came first.
  EXPECT_EQ(Objeto(r, 8, "etqValor").back(), "12,00");
  EXPECT_EQ(Objeto(r, 8, "etqRefer").back(), "30,00");
  EXPECT_EQ(Objeto(r, 8, "etqBase").back(), "300,00");
}

// Ana moves to the branch on 15/02/2023 (her position changed on 01/02);
// Carla has a workplace only; Bruno's union changes on 01/02 to one whose
// first convention starts after the range. Each row takes what is in force
// at its period's end.
class EventoAcumVigencia : public EventoAcum {
 protected:
  void SetUp() override {
    // The base SetUp goes first: it creates `tx` and the company these rows belong to.
    EventoAcum::SetUp();
    // The transfer falls inside February, whose period ends on the 28th, so the whole February row
    // counts for the branch and January's stays at the head office.
    tx->Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 983},
                             {"CODIGOFUNCCONTR", 1},
                             {"DATATRANSF", Variant(EncodeDate(2023, 2, 15))},
                             {"CODIGOESTAB", 2}});
    tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 983},
                                {"CODIGOFUNCCONTR", 3},
                                {"CODIGOFUNC", 1},
                                {"NOMEFUNC", "Carla"},
                                {"DATAADM", Variant(EncodeDate(2022, 1, 1))}});
    tx->Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 983},
                             {"CODIGOFUNCCONTR", 3},
                             {"DATATRANSF", Variant(EncodeDate(2022, 1, 1))},
                             {"CODIGOESTAB", 1}});
    // Carla has two equal references of 30: the second is not above the sum, so her line shows
    // 30,00 while her value doubles to 180,00.
    for (int periodo : {202417, 202419})
      tx->Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 983},
                                   {"CODIGOPERCALCULO", periodo},
                                   {"CODIGOFUNCCONTR", 3},
                                   {"CODIGOEVENTO", 1},
                                   {"REFEREVENTO", 30},
                                   {"VALOREVENTO", 90},
                                   {"BASEEVENTO", 0}});
    for (int sind : {9871, 9872}) tx->Insert("SINDICATO", {{"CODIGOSIND", sind}, {"NOMESIND", "Sindicato"}});
    auto convencao = [&](int sind, int ano, int mes, int tipo) {
      tx->Insert("SINDCONVENCAO", {{"CODIGOSIND", sind},
                                   {"DATAINICIAL", Variant(EncodeDate(ano, mes, 1))},
                                   {"TIPOQUEBRACAIXA", tipo}});
    };
    // Union 9871 changes its kind from 1 to 2 in March 2023. Union 9872 starts in April, after the
    // last period's end on 31/03, so its kind 3 must not turn up in any row.
    convencao(9871, 2022, 1, 1);
    convencao(9871, 2023, 3, 2);
    convencao(9872, 2023, 4, 3);
    auto sindicato = [&](int contrato, int ano, int mes, int sind) {
      tx->Insert("FUNCSINDICATO", {{"CODIGOEMPRESA", 983},
                                   {"CODIGOFUNCCONTR", contrato},
                                   {"DATAINICIAL", Variant(EncodeDate(ano, mes, 1))},
                                   {"CODIGOSIND", sind}});
    };
    sindicato(1, 2022, 1, 9871);
    sindicato(2, 2022, 1, 9871);
    sindicato(2, 2023, 2, 9872);
  }
};

TEST_F(EventoAcumVigencia, EachRowTakesWhatIsInForceAtItsPeriodsEnd) {
  auto r = Rodar({{"pQuebra", "2"}});
  // January's salary is Ana's at the head office; February's and March's at
  // the branch, with the position of 01/02 (5 + 20 of reference: 25).
  EXPECT_EQ(Objeto(r, 8, "etqNome"), (Textos{"Ana", "Carla", "Ana", "Bruno", "Ana"}));
  EXPECT_EQ(Objeto(r, 8, "etqValor"), (Textos{"100,00", "180,00", "250,00", "70,00", "30,00"}));
  // The running sum starts again for each line. At the branch Ana's February 5 is the first
  // reference and counts, whereas in the listing by event it comes after January's 10 and is
  // skipped.
  EXPECT_EQ(Objeto(r, 8, "etqRefer"), (Textos{"10,00", "30,00", "25,00", "0,00", "6,00"}));
  // Split by establishment, Ana's January line keeps the position she held then; grouped by event
  // alone, her single line shows the latest one.
  EXPECT_EQ(Objeto(r, 8, "etqCargo"), (Textos{"1 Auxiliar", "", "2 Analista", "1 Auxiliar", "2 Analista"}));
  EXPECT_EQ(Objeto(r, 10, "etqGrupo"),
            (Textos{"Filial: 1 Matriz", "Evento: 1 Salário", "Total do Evento: 1 Salário", "Total da Filial: 1 Matriz",
                    "Filial: 2 Filial", "Evento: 1 Salário", "Total do Evento: 1 Salário",
                    "Evento: 101 Vale-transporte", "Total do Evento: 101 Vale-transporte", "Total da Filial: 2 Filial",
                    "Total da Empresa: Fixture Acumulados"}));

  // The rows themselves: the union's cash-shortage kind does not print.
  auto definicao = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRelacaoEventoAcum.json");
  std::string sql = definicao.Queries.at(0).Sql;
  // The query runs here without the host, so its filter marker is filled by hand, limiting the
  // rows to the fixture's company. If the marker left the definition, `find` would return npos and
  // `replace` would throw.
  sql.replace(sql.find("/*FILTERS*/"), std::string("/*FILTERS*/").size(), "AND CE.CODIGOEMPRESA = 983");
  auto eventos = Kutildb::ExecutarSQL(sql, Kutildb::TValoresNomeados{{"pCompetIni", Variant(EncodeDate(2023, 1, 1))},
                                                                     {"pCompetFim", Variant(EncodeDate(2023, 3, 1))}});
  // The lines point back into `eventos` by row number (LinhaEvento), so the dataset must stay open
  // and unchanged while they are read.
  auto linhas = RelacaoEventoAcum::MontarLinhas(*eventos);
  using RelacaoEventoAcum::TColuna;
  const int compet = eventos->FieldByName("COMPET").Index();
  Textos vistas;
  // `Ordem` holds indexes into `Linhas`; following it gives the rows by contract, event and
  // competence.
  for (uint32_t i : linhas.Ordem) {
    const RelacaoEventoAcum::TLinha& l = linhas.Linhas[i];
    // One text per row, fields parted by bars. DataInicial is the start of the position, not of
    // the workplace: Ana's February shows 01/02/2023, not the transfer of 15/02. Zero means no
    // position and is left empty rather than formatted as a date.
    vistas.push_back(std::to_string(l.Contrato) + "|" + std::to_string(l.Evento) + "|" +
                     Db::Texto(Db::Celula(*eventos, compet, l.LinhaEvento)) + "|" + linhas.Texto(l, TColuna::Estab) + "|" + linhas.Texto(l, TColuna::NomeEstab) + "|" +
                     linhas.Texto(l, TColuna::Cargo) + "|" +
                     (l.DataInicial == 0 ? std::string() : rtl::DateToStr(l.DataInicial)) + "|" +
                     std::to_string(l.TipoQuebraCaixa) + "|" + linhas.HoraCent(l));
  }
  // Ana's union: 9871's convention of 01/03/2023 from March. Bruno's 9872
  // has no convention by February: 9871's is in force. Carla: none (0).
  // The company has no reference options: "0".
  EXPECT_EQ(vistas, (Textos{"1|1|01/01/2023|1|Matriz|1|01/01/2022|1|0", "1|1|01/02/2023|2|Filial|2|01/02/2023|1|0",
                            "1|1|01/03/2023|2|Filial|2|01/02/2023|2|0", "1|101|01/03/2023|2|Filial|2|01/02/2023|2|0",
                            "2|1|01/02/2023|2|Filial|1|01/01/2022|1|0", "3|1|01/01/2023|1|Matriz|||0|0",
                            "3|1|01/03/2023|1|Matriz|||0|0"}));
}

TEST_F(EventoAcum, SituationAtTheEndOfTheRange) {
  // Bruno's leave has no end date, so it is still open at the end of March and his "Trabalhando"
  // comes from the kind of leave, not from its dates.
  tx->Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 983},
                             {"CODIGOFUNCCONTR", 2},
                             {"DATAAFAST", Variant(EncodeDate(2023, 3, 10))},
                             {"CODIGOSIT", 4}});
  // Ana's leave ends in April, after the range, so it is in force on the last day and shows on
  // both her lines.
  tx->Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 983},
                             {"CODIGOFUNCCONTR", 1},
                             {"DATAAFAST", Variant(EncodeDate(2023, 3, 20))},
                             {"DATATERMINO", Variant(EncodeDate(2023, 4, 30))},
                             {"CODIGOSIT", 3}});
  // A leave of type 27 (the work accident, 4) does not show; another in
  // force does.
  EXPECT_EQ(Objeto(Rodar({}), 8, "etqSituacao"), (Textos{"Auxílio-doença", "Trabalhando", "Auxílio-doença"}));
}

TEST_F(EventoAcum, TotalsCascadePerGrouping) {
  struct Caso {
    std::string quebra;
    Textos grupos;
  };
  // Each case pairs a pQuebra value with the section 10 texts in print order. Inner groups close
  // before outer ones, and an event present in both establishments opens and closes once in each.
  const std::vector<Caso> casos{
      // By establishment: each one closes its events, the company closes last.
      {"2",
       {"Filial: 1 Matriz", "Evento: 1 Salário", "Total do Evento: 1 Salário", "Evento: 101 Vale-transporte",
        "Total do Evento: 101 Vale-transporte", "Total da Filial: 1 Matriz", "Filial: 2 Filial", "Evento: 1 Salário",
        "Total do Evento: 1 Salário", "Total da Filial: 2 Filial", "Total da Empresa: Fixture Acumulados"}},
      // Event within company.
      {"4",
       {"Evento: 1 Salário", "Total do Evento: 1 Salário", "Evento: 101 Vale-transporte",
        "Total do Evento: 101 Vale-transporte", "Total da Empresa: Fixture Acumulados"}},
  };
  for (const auto& c : casos) EXPECT_EQ(Objeto(Rodar({{"pQuebra", c.quebra}}), 10, "etqGrupo"), c.grupos) << c.quebra;
}

TEST_F(EventoAcum, CurrencyOnLinesAndTotals) {
  // The only quotation added is for the first day of the range. Amounts are divided by it: 350 / 2
  // = 175 on the line and 450 / 2 = 225 for the company.
  tx->Insert("COTACAO", {{"CODIGOMOEDA", 77}, {"DATACOTACAO", Variant(EncodeDate(2023, 1, 1))}, {"VALORCOTACAO", 2}});
  auto r = Rodar({{"pMoeda", "77"}});
  EXPECT_EQ(Objeto(r, 8, "etqValor"), (Textos{"175,00", "35,00", "15,00"}));
  EXPECT_EQ(Objeto(r, 10, "etqTValor").back(), "225,00");
  try {
    // With pDiaConver 1 the quotation is looked up on 01/03/2023, which has none, so the run must
    // refuse instead of printing unconverted amounts.
    krwtest::RunReport("krolORRelacaoEventoAcum", std::string{},
                       {{"pCodigoEmpresa", "983"}, {"pEvento", ""}, {"pCompetIni", "01/01/2023"},
                        {"pCompetFim", "01/03/2023"}, {"pMoeda", "77"}, {"pDiaConver", "1"}});
    // Reached only when the run is accepted; without it a missing refusal would let the test pass.
    FAIL() << "no refusal";
  } catch (const krwhost::RunInputError& e) {
    // Bad input (exit 2): the parameter that chose the date.
    EXPECT_EQ(std::string(e.what()), "Parâmetro pDiaConver: Não existe cotação para 01/03/2023");
  }
}

// Needs no fixture or database, just the report definition. `rep` is declared before `r`, which
// holds a pointer to it, so it is destroyed after it.
TEST(EventoAcumPainel, RoundingNoticeAfterConfiguring) {
  Krwclass::TkrwReport rep(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRelacaoEventoAcum.json"));
  TkrolORRelacaoEventoAcum r(&rep);
  // The counter is compared with its value before the call, so notices already counted in the same
  // process do not matter.
  const int antes = Krwutilapp::ChamadasAvisosArredondamento();
  r.DepoisConfigurar(nullptr);
  EXPECT_EQ(Krwutilapp::ChamadasAvisosArredondamento(), antes + 1);
}

}  // namespace
