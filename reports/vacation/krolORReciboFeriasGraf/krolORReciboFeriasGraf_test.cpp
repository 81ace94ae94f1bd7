// The vacation receipt run through the host path on the test database. The
// figures come from fixture receipts of company 1, contract 13 (and 12, 11),
// which have none in the sample.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "Renderers.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "krolORReciboFerias.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/HostServices.h"
#include "report/Definition.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::ParamValues;
using rtl::EncodeDate;
using rtl::Variant;
using Textos = std::vector<std::string>;

// Reads the definition afresh and returns it by value, so a test that erases a parameter or a
// variable changes its own copy and leaves the next run alone.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORReciboFeriasGraf.json");
}

// Runs the report for company 1, on contracts 11 to 13 unless the caller names pCodigoFuncContr
// itself. The company is appended without such a check, so the tests of company 2 call
// krwtest::RunReport directly.
krwhost::RunResult Rodar(ParamValues p = {}, const krw::ReportDefinition& def = Definicao()) {
  bool contrato = false;
  for (const auto& [nome, valor] : p) contrato = contrato || nome == "pCodigoFuncContr";
  if (!contrato) p.emplace_back("pCodigoFuncContr", "11..13");
  p.emplace_back("pCodigoEmpresa", "1");
  return krwtest::RunReport("krolORReciboFeriasGraf", def, p);
}

// Flattens the pages into one list of section numbers in print order, leaving out section 1. Page
// breaks do not show in it: a receipt continued on a new page appears as a second 8, 9 in the
// list.
std::vector<int> Ordem(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number != 1) out.push_back(s.Number);
  return out;
}
// Counts over Ordem, so it shares its omission: asking for section 1 gives 0.
int Conta(const krwhost::RunResult& r, int secao) {
  int n = 0;
  for (int s : Ordem(r)) n += s == secao;
  return n;
}
// The text of an object in each printed section of a number.
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  return krwtest::TextosDoObjeto(r.Document, secao, nome);
}
// Whether an object printed in the first section of the number.
bool Mostrou(const krwhost::RunResult& r, int secao, const std::string& nome) {
  // The first section with the number settles the answer; later receipts are not looked at. It
  // tells whether the object was printed at all, which the text alone cannot say for an object
  // printed with an empty text.
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number == secao) {
        for (const auto& o : s.Objects)
          if (o.Name == nome) return true;
        return false;
      }
  return false;
}
// Undoes the breaking of the declaration so that tests compare its wording and not its layout. A
// line feed becomes a blank and a carriage return is dropped, so "a\r\nb" gives "a b" with one
// blank, not two.
std::string SemQuebras(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') continue;
    out += s[i] == '\n' ? ' ' : s[i];
  }
  return out;
}

// One row of FERIASEVENTO for Recibo: the event's code, its reference (such as a number of days)
// and its value.
struct Evento {
  int codigo;
  double referencia, valor;
};

// Gives the tests receipts built row by row. Recibo writes the acquisition period, the receipt and
// its events; ReciboSimples is the shortest receipt with totals. They take the caller's
// TestTransaction, so a test that loops over cases opens one per case when the cases would write
// the same keys.
class ReciboFerias : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  // A receipt of an acquisition period from 01/01/2023 with its events.
  static void Recibo(krwtest::TestTransaction& tx, int contrato, rtl::TDateTime inicioFerias, double dias,
                     const std::vector<Evento>& eventos, double abono = 0, Variant dataAbono = Variant(),
                     int origem = 1) {
    // MATCHING makes this an insert the first time and an update after it, so a test can give one
    // contract two receipts of the same acquisition period, an earlier one and the one printed.
    tx.Exec("UPDATE OR INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL) VALUES (1, "
            ":c, DATE '2023-01-01', DATE '2023-12-31') MATCHING (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL)",
            Variant(contrato));
    // Receipts of one contract share the period and the sequence 1 and differ by
    // DATAINICIALFERIAS. The final date covers vacation and bonus together and counts the first
    // day: 20 + 10 days from 04/03/2024 end on 02/04/2024. The sum is cut to whole days after
    // adding, so 19.5 + 10.5 also gives 30.
    tx.Insert("RECIBOFERIAS", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", contrato},
                               {"DATAINICIAL", EncodeDate(2023, 1, 1)},
                               {"SEQRECIBOFERIAS", 1},
                               {"DATAINICIALFERIAS", inicioFerias},
                               {"DIASFERIAS", dias},
                               {"DIASABONO", abono},
                               {"DATAABONO", dataAbono},
                               {"DATAFINALFERIAS", rtl::IncDay(inicioFerias, static_cast<int>(dias + abono) - 1)},
                               {"DATAPGTO", EncodeDate(2024, 2, 5)},
                               {"ORIGEMCALCULO", origem}});
    // An event belongs to its receipt by contract, period start, sequence and vacation start, so
    // these must repeat the values above. An empty list leaves a receipt that has days but no
    // event rows, enough for an earlier receipt whose days are merely deducted.
    for (const auto& e : eventos)
      tx.Insert("FERIASEVENTO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOFUNCCONTR", contrato},
                                 {"DATAINICIAL", EncodeDate(2023, 1, 1)},
                                 {"SEQRECIBOFERIAS", 1},
                                 {"CODIGOEVENTO", e.codigo},
                                 {"DATAINICIALFERIAS", inicioFerias},
                                 {"REFEREVENTO", e.referencia},
                                 {"VALOREVENTO", e.valor}});
  }
  // Event 3001 gives the one printed line; 5021 and 5020 are not printed as lines but feed the
  // total of provents and the net amount of the footer, both 1.000,00 here.
  static void ReciboSimples(krwtest::TestTransaction& tx, int contrato, rtl::TDateTime inicio) {
    Recibo(tx, contrato, inicio, 30, {{3001, 30, 1000}, {5021, 0, 1000}, {5020, 0, 1000}});
  }
};

TEST_F(ReciboFerias, VersaoAndSampleReceipts) {
  // Asks the plugin built into the plugins directory for its version, so this also shows that the
  // library loads and registers its class.
  EXPECT_EQ(krwhost::DescribePlugin(krwtest::BinaryDir() + "/plugins", "krolORReciboFeriasGraf").Versao,
            "[versao: 1.0.27.1]");
  // Without parameters the run takes the definition's own defaults and the sample rows, among them
  // a trainee's receipt. The checks therefore ask for a minimum number of receipts and for texts
  // being present, not for exact figures.
  auto r = krwtest::RunReport("krolORReciboFeriasGraf", Definicao(), {});
  const Textos titulos = Objeto(r, 8, "EtiTitulo");
  EXPECT_GE(titulos.size(), 4u);
  EXPECT_NE(std::find(titulos.begin(), titulos.end(), "Recibo de Recesso Estagio- Lei 11.788"), titulos.end());
  EXPECT_FALSE(Objeto(r, 10, "R1").empty());
  EXPECT_FALSE(Objeto(r, 11, "Memorando1").empty());
}

// Copies: each receipt pQuantCopia times in a row, in data order; 0 and -1
// print each once; no receipts print nothing.
TEST_F(ReciboFerias, WalkAndCopies) {
  struct Caso {
    const char* copias;
    Textos nomes;
  } casos[] = {
      {"2", {"Karina Nogueira", "Karina Nogueira", "Lucas Ribeiro", "Lucas Ribeiro", "Mariana Teixeira",
             "Mariana Teixeira"}},
      {"1", {"Karina Nogueira", "Lucas Ribeiro", "Mariana Teixeira"}},
  };
  krwtest::TestTransaction tx;
  // The three receipts start on the same day, so the order of the names comes from the data and
  // not from the vacation dates.
  for (int c : {11, 12, 13}) ReciboSimples(tx, c, EncodeDate(2024, 3, 4));
  for (const auto& caso : casos) {
    auto r = Rodar({{"pQuantCopia", caso.copias}});
    // The signature in the footer carries the employee's name, so this one list checks the order
    // of the receipts, the number of copies and that copies of one receipt follow each other.
    EXPECT_EQ(Objeto(r, 11, "etqAssinatura"), caso.nomes) << caso.copias;
    EXPECT_EQ(Conta(r, 8), static_cast<int>(caso.nomes.size()));
  }
  // Counts of 0 and -1 are expected to end the run with RunInputError.
  for (const char* copias : {"0", "-1"}) EXPECT_THROW(Rodar({{"pQuantCopia", copias}}), krwhost::RunInputError);
  // No receipts: no receipt section prints (the host may show its no-rows page).
  auto vazio = Rodar({{"pCodigoFuncContr", "10"}});
  for (int secao : {8, 9, 10, 11, 12}) EXPECT_EQ(Conta(vazio, secao), 0) << secao;
}

// Lines past pNItens: starred totals and the header again; the last page has
// the real totals; lines ending at pNItens print no blank line.
TEST_F(ReciboFerias, PageContinuation) {
  krwtest::TestTransaction tx;
  // Events 1, 2, 3 and 101 print a line each; 5021, 5023 and 5020 go to the totals and must not
  // count towards pNItens. The receipt thus has four lines: one more than a page of 3 holds, and
  // just enough for a page of 4.
  Recibo(tx, 13, EncodeDate(2024, 3, 4), 30,
         {{1, 0, 100}, {2, 0, 200}, {3, 0, 300}, {101, 0, 50}, {5021, 0, 600}, {5023, 0, 50}, {5020, 0, 550}});
  auto r = Rodar({{"pNItens", "3"}});
  // The first page is header 8, 9, three lines and a footer with starred totals. The second
  // repeats the header, prints the fourth line, fills up with two blank lines (section 12) to
  // reach 3 and closes with the real totals.
  EXPECT_EQ(Ordem(r), (std::vector<int>{8, 9, 10, 10, 10, 11, 8, 9, 10, 12, 12, 11}));
  EXPECT_EQ(Objeto(r, 11, "TotProventos"), (Textos{"********", "600,00"}));
  EXPECT_EQ(Objeto(r, 11, "Etiqueta38"), (Textos{"Continua na próxima página"}));
  auto simulado = Rodar({{"pNItens", "3"}, {"pSimulacao", "1"}});
  // In a simulation the page that continues closes with section 14 instead of the footer 11; the
  // last page keeps the footer.
  EXPECT_EQ(Ordem(simulado), (std::vector<int>{8, 9, 10, 10, 10, 14, 8, 9, 10, 12, 12, 11}));
  auto exato = Rodar({{"pNItens", "4"}});
  EXPECT_EQ(Ordem(exato), (std::vector<int>{8, 9, 10, 10, 10, 10, 11}));
}

TEST_F(ReciboFerias, CancelLeavesTheLastReceiptWithoutFooter) {
  krwtest::TestTransaction tx;
  ReciboSimples(tx, 12, EncodeDate(2024, 3, 4));
  ReciboSimples(tx, 13, EncodeDate(2024, 3, 4));
  // Rodar has no way to pass a progress callback, so the options are filled in here by hand.
  krwhost::RunOptions o;
  o.Deliverable = "krolORReciboFeriasGraf";
  o.Definition = Definicao();
  o.Params = {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "12;13"}};
  int chamadas = 0;
  // Returning true cancels the run. Each receipt has three rows (3001, 5021, 5020), so the fourth
  // call falls on the first row of the second receipt.
  o.Progress = [&](int, int) { return ++chamadas == 4; };  // after the first row of the second receipt
  auto r = krwhost::RunReport(o);
  EXPECT_TRUE(r.Cancelled);
  std::vector<int> esperado{8, 9, 10};
  // The first receipt is complete: one event line and 22 blank ones make up the 23 lines of a
  // page. The second stops after its line, with neither blank lines nor a footer.
  esperado.insert(esperado.end(), 22, 12);
  esperado.insert(esperado.end(), {11, 8, 9, 10});
  EXPECT_EQ(Ordem(r), esperado);
}

TEST_F(ReciboFerias, JobExecutorPrintsOnlyPayrollReceipts) {
  krwtest::TestTransaction tx;
  ReciboSimples(tx, 12, EncodeDate(2024, 3, 4));
  // The last argument sets ORIGEMCALCULO to 2, whereas the receipt of contract 12 keeps the
  // default 1; this is the difference the job executor's run selects by.
  Recibo(tx, 13, EncodeDate(2024, 3, 4), 30, {{3001, 30, 1000}}, 0, Variant(), 2);
  // This is a setting of the host and not of one run, so it stays on until it is set back. The
  // last check depends on the reset: it expects both receipts to print.
  krw::ConfiguracoesHost().EhExecutorJobs = true;
  auto r = Rodar();
  krw::ConfiguracoesHost().EhExecutorJobs = false;
  EXPECT_EQ(Objeto(r, 11, "etqAssinatura"), (Textos{"Lucas Ribeiro"}));
  EXPECT_EQ(Conta(Rodar(), 8), 2);
}

// Calls the static functions alone, so it needs neither the fixture nor the database.
TEST(ReciboFeriasDias, RoundingOfTheDaysDue) {
  struct Caso {
    // 14.992 has 99.2 hundredths, rounded to 99, so it takes the ceiling at five places and is cut
    // to 14.99. 14.976 rounds to 98 and takes the floor, giving 14.97. 14.9999 rounds to 100,
    // which also counts as 99 or more, yet the final cut keeps it at 14.99 and does not let it
    // become 15.
    double dias, esperado;
  } casos[] = {{14.992, 14.99}, {14.97, 14.97}, {14.976, 14.97}, {14.9999, 14.99}, {20, 20}, {0, 0}};
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(TkrolORReciboFerias::ArredondarDiasDevidos(c.dias), c.esperado) << c.dias;
  // 99 hundredths take the ceiling at five places, others the floor.
  EXPECT_DOUBLE_EQ(TkrolORReciboFerias::ArredondarCasas(14.992, 5, 0), 14.992);
  // 1.234 x 100 is 123.4, raised to 124 in mode 0; below, 1.239 x 100 is 123.9, lowered to 123 in
  // mode 1.
  EXPECT_DOUBLE_EQ(TkrolORReciboFerias::ArredondarCasas(1.234, 2, 0), 1.24);
  EXPECT_DOUBLE_EQ(TkrolORReciboFerias::ArredondarCasas(1.239, 2, 1), 1.23);
}

// Days due, balance and the absences bands through the header.
TEST_F(ReciboFerias, DaysDue) {
  // The days due start from 30, fall to 24 with 7 absences and lose the days of earlier receipts.
  // The balance then takes off the 20 days of the printed receipt: 30 - 20 = 10, 24 - 20 = 4.
  // Where the earlier receipts exceed the days due, both figures stop at 0 and do not go negative.
  struct Caso {
    const char* nome;
    double faltas, pagoAntes;
    const char* direito;
    const char* saldo;
  } casos[] = {
      {"no absences", 0, 0, "30,00", "10"},
      {"7 absences: band of 24", 7, 0, "24,00", "4"},
      {"earlier receipt paid more than due", 0, 40, " 0,00", "0"},
      {"earlier receipt of 10 days", 0, 10, "20,00", "0"},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    Recibo(tx, 13, EncodeDate(2024, 3, 4), 20, {{3001, 20, 1000}});
    // A receipt may not have more than 30 vacation days, so the 40 days paid earlier are split
    // into 30 of vacation and 10 of bonus. The 10 days of the last case are vacation only.
    if (c.pagoAntes > 0)
      Recibo(tx, 13, EncodeDate(2024, 2, 5), c.pagoAntes > 30 ? 30 : c.pagoAntes, {}, c.pagoAntes > 30 ? 10 : 0,
             Variant(EncodeDate(2024, 2, 5)));
    // Absences come from the payroll: event 102 with the number of days as its reference, in a
    // calculation period whose month (May 2023) lies inside the acquisition period of 2023.
    if (c.faltas > 0) {
      tx.Exec("INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, COMPET) VALUES (1, 299901, "
              "1, DATE '2023-05-01')");
      tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 299901}, {"CODIGOFUNCCONTR", 13},
                                  {"CODIGOEVENTO", 102}, {"REFEREVENTO", c.faltas}, {"VALOREVENTO", 100}});
    }
    // The start date keeps the receipt of 05/02/2024 from being printed, while its days must still
    // be deducted from the printed one.
    auto r = Rodar({{"pCodigoFuncContr", "13"}, {"pDataInicialFerias", "01/03/2024"}});
    EXPECT_EQ(Objeto(r, 9, "etqRDiasDireito"), (Textos{c.direito})) << c.nome;
    EXPECT_EQ(Objeto(r, 9, "etqSaldo"), (Textos{std::string("Saldo: ") + c.saldo})) << c.nome;
  }
}

// A receipt's days outside the 0 to 30 an acquisition period gives end the
// run naming the receipt, the one printed or an earlier one of its period
// (whose days are taken from the days due); 30 days and a 10-day bonus print.
TEST_F(ReciboFerias, DaysOutsideWhatAPeriodGivesNameTheReceipt) {
  // The dias and abono fields belong to the printed receipt, diasAntes to an earlier one of the
  // same period. The second case shows that earlier receipts may use up the whole 30 days: the
  // days due fall to 0 but the receipt still prints.
  struct Caso {
    double dias, abono, diasAntes;
    const char* erro;  // empty: prints
  } casos[] = {
      {30, 10, 0, ""},
      {30, 0, 30, ""},
      {31, 0, 0, "Empresa 1, contrato 13: os dias do recibo de férias de 04/03/2024 não cabem nos 0 a 30 dias de um "
                 "período aquisitivo: dias de férias (DIASFERIAS) 31."},
      {20, -0.5, 0, "Empresa 1, contrato 13: os dias do recibo de férias de 04/03/2024 não cabem nos 0 a 30 dias de "
                    "um período aquisitivo: dias de abono (DIASABONO) -0,5."},
      // The sum of the earlier receipts' days would overflow its type.
      {20, 0, 2147483647, "Empresa 1, contrato 13: os dias do recibo de férias de 05/02/2024 não cabem nos 0 a 30 "
                          "dias de um período aquisitivo: dias de férias (DIASFERIAS) 2147483647."},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    Recibo(tx, 13, EncodeDate(2024, 3, 4), c.dias, {{3001, c.dias, 1000}}, c.abono, Variant(EncodeDate(2024, 3, 4)));
    if (c.diasAntes > 0) {
      // Inserted with 5 days and raised afterwards, because Recibo works out the final date from
      // the days and 2147483647 of them would lead far beyond any date the database holds.
      Recibo(tx, 13, EncodeDate(2024, 2, 5), 5, {});
      tx.Exec("UPDATE RECIBOFERIAS SET DIASFERIAS = :d WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 13 AND "
              "DATAINICIALFERIAS = DATE '2024-02-05'",
              Variant(static_cast<int64_t>(c.diasAntes)));
    }
    // The range leaves out the February receipt, so the message that names 05/02/2024 proves that
    // receipts which are not printed are checked too.
    const ParamValues p = {{"pCodigoFuncContr", "13"}, {"pDataInicialFerias", "01/03/2024"}};
    if (*c.erro == '\0') {
      EXPECT_EQ(Conta(Rodar(p), 8), 1) << c.dias;
      continue;
    }
    try {
      Rodar(p);
      // Reached only when the run did not throw, so a receipt that prints in spite of its days
      // fails the test and shows which case it was.
      ADD_FAILURE() << "printed " << c.dias << " " << c.abono << " " << c.diasAntes;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), c.erro);
    }
  }
}

TEST_F(ReciboFerias, UnionWithoutConventionReadsZeros) {
  krwtest::TestTransaction tx;
  // Removes the conventions of all unions, so the lookup for the employee's union finds no row.
  tx.Exec("DELETE FROM SINDCONVENCAO");
  ReciboSimples(tx, 13, EncodeDate(2024, 3, 4));
  // DiasAvoFerias 0 takes the 15-day default: the whole period still gives 30.
  EXPECT_EQ(Objeto(Rodar(), 9, "etqRDiasDireito"), (Textos{"30,00"}));
}

// Days and periods by pImprimeAbono, bonus at the start or the end.
TEST_F(ReciboFerias, DaysAndPeriods) {
  // Each case gives the printed vacation period, the bonus period and whether the label Etiqueta16
  // appears. With the bonus first, 10 days from 04/03 run to 13/03 and the vacation starts on
  // 14/03; 10.5 bonus days occupy 11, which moves that start to 15/03. With pImprimeAbono 0 the
  // period runs undivided to 02/04.
  struct Caso {
    const char* nome;
    double dias, abono;
    bool abonoNoInicio;
    const char* imprimeAbono;
    Textos periodo;  // start, end
    const char* periodoAbono;
    bool etiqueta16;
  } casos[] = {
      {"bonus first", 20, 10, true, "1", {"14/03/2024", "02/04/2024"}, "04/03/2024 à 13/03/2024", true},
      {"bonus last", 20, 10, false, "1", {"04/03/2024", "23/03/2024"}, "24/03/2024 à 02/04/2024", true},
      {"10.5 days count as 11", 19.5, 10.5, true, "1", {"15/03/2024", "02/04/2024"}, "04/03/2024 à 14/03/2024",
       true},
      {"bonus only", 0, 10, true, "1", {"Abono Pecuniário", ""}, "04/03/2024 à 13/03/2024", false},
      {"bonus only, no bonus period", 0, 10, true, "0", {"Abono Pecuniário", ""}, "", false},
      {"plain, no bonus period", 20, 10, true, "0", {"04/03/2024", "02/04/2024"}, "", true},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    const rtl::TDateTime inicio = EncodeDate(2024, 3, 4);
    // A bonus date equal to the vacation start means the bonus is taken first. Otherwise it begins
    // right after the vacation days: 04/03 plus 20 days is 24/03, so the vacation ends on 23/03.
    const rtl::TDateTime dataAbono = c.abonoNoInicio ? inicio : rtl::IncDay(inicio, static_cast<int>(c.dias));
    Recibo(tx, 13, inicio, c.dias, {{3001, c.dias, 1000}}, c.abono, Variant(dataAbono));
    auto r = Rodar({{"pImprimeAbono", c.imprimeAbono}});
    // Start and end are joined into one list to compare with the case. A receipt of bonus days
    // alone prints "Abono Pecuniário" in the place of the start and leaves the end empty.
    Textos periodo = Objeto(r, 8, "etqDataInicial");
    for (const auto& t : Objeto(r, 8, "etqDataFinal")) periodo.push_back(t);
    EXPECT_EQ(periodo, c.periodo) << c.nome;
    const Textos abono = Objeto(r, 8, "etqDataAbono");
    // An object that was not printed and one printed empty both count as no bonus period.
    EXPECT_EQ(abono.empty() ? "" : abono[0], std::string(c.periodoAbono)) << c.nome;
    EXPECT_EQ(Mostrou(r, 8, "Etiqueta16"), c.etiqueta16) << c.nome;
  }
}

// A bonus and vacation period printed past the database's dates names the
// receipt: the bonus's end, the start after a bonus taken first, the end
// before one taken last; so do bonus days without a bonus date.
TEST_F(ReciboFerias, BonusDaysPastTheDatabasesDatesNameTheReceipt) {
  // Ten days from 25/12/9999 would end in the year 10000. From 22/12/9999 they end exactly on
  // 31/12/9999, and it is the following vacation start that no longer fits. Ten days before
  // 05/01/0001 fall ahead of the first date. A null abono stands for a missing DATAABONO.
  const struct {
    const char *inicio, *abono, *fim, *erro;
  } casos[] = {
      {"2024-03-04", "9999-12-25", "2024-04-02",
       "o fim do abono não cabe nas datas do banco de dados (01/01/0001 a 31/12/9999): início do abono (DATAABONO) "
       "25/12/9999, 10 dias de abono (DIASABONO)."},
      // The bonus ends on the last day; the vacation would start after it.
      {"9999-12-22", "9999-12-22", "9999-12-31",
       "o início das férias após o abono não cabe nas datas do banco de dados (01/01/0001 a 31/12/9999): início das "
       "férias (DATAINICIALFERIAS) 22/12/9999, 10 dias de abono (DIASABONO)."},
      {"2024-03-04", "2024-03-24", "0001-01-05",
       "o fim das férias antes do abono não cabe nas datas do banco de dados (01/01/0001 a 31/12/9999): fim das "
       "férias (DATAFINALFERIAS) 05/01/0001, 10 dias de abono (DIASABONO)."},
      {"2024-03-04", nullptr, "2024-04-02",
       "o recibo de férias de 04/03/2024 tem 10 dias de abono (DIASABONO) sem início do abono (DATAABONO)."},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    // Starts from an ordinary receipt and then overwrites its dates, since Recibo derives the
    // final date itself and could not produce these combinations.
    Recibo(tx, 13, EncodeDate(2024, 3, 4), 20, {{3001, 20, 1000}}, 10, Variant(EncodeDate(2024, 3, 4)));
    const std::string onde = " WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 13";
    tx.Exec("UPDATE RECIBOFERIAS SET DATAINICIALFERIAS = DATE '" + std::string(c.inicio) + "', DATAABONO = " +
            (c.abono ? "DATE '" + std::string(c.abono) + "'" : std::string("NULL")) + ", DATAFINALFERIAS = DATE '" +
            c.fim + "'" + onde);
    // The events carry the vacation start as part of their link to the receipt, so it has to move
    // with the receipt's own; otherwise the two would no longer match.
    tx.Exec("UPDATE FERIASEVENTO SET DATAINICIALFERIAS = DATE '" + std::string(c.inicio) + "'" + onde);
    try {
      Rodar({{"pCodigoFuncContr", "13"}});
      ADD_FAILURE() << "printed " << c.inicio << " " << c.fim;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), std::string("Empresa 1, contrato 13: ") + c.erro);
    }
  }
}

TEST_F(ReciboFerias, TraineeCaptionsAndDeclarations) {
  krwtest::TestTransaction tx;
  ReciboSimples(tx, 12, EncodeDate(2024, 3, 4));
  ReciboSimples(tx, 13, EncodeDate(2024, 3, 4));
  // Contract type 5 makes contract 13 a trainee while 12 remains an employee. Printing both in one
  // run shows that the captions are chosen anew for each receipt.
  tx.Exec("UPDATE FUNCCONTRATO SET CODIGOTIPOCONTR = 5 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 13");
  auto r = Rodar({{"pImprimeAbono", "0"}});
  EXPECT_EQ(Objeto(r, 8, "EtiTitulo"), (Textos{"Recibo de Férias", "Recibo de Recesso Estagio- Lei 11.788"}));
  EXPECT_EQ(Objeto(r, 8, "EtiFuncionario"), (Textos{"Empregado", "Estagiário"}));
  EXPECT_EQ(Objeto(r, 8, "etqPeriodoFer"), (Textos{"Período Férias:", "Período Recesso:"}));
  EXPECT_EQ(Objeto(r, 9, "Etiqueta18"), (Textos{"Dias Férias:", "Dias Recesso:"}));
  const Textos declaracoes = Objeto(r, 11, "Memorando1");
  // Stops here if a declaration is missing, since the lines below index the list.
  ASSERT_EQ(declaracoes.size(), 2u);
  EXPECT_EQ(SemQuebras(declaracoes[0]),
            "Recebi da empresa Comercial Araucária Ltda, a importância líquida de R$ 1.000,00, (mil reais), que me é "
            "paga adiantadamente por motivo das minhas férias regulares, ora concedidas e que vou gozar de acordo com "
            "a descrição acima, tudo conforme o aviso que recebi em tempo, ao qual dei meu ciente. Para clareza e "
            "documento, firmo o presente recibo dando plena e geral quitação.");
  EXPECT_EQ(SemQuebras(declaracoes[1]),
            "Recebi da empresa Comercial Araucária Ltda, a importância líquida de R$ 1.000,00, (mil reais), que me é "
            "paga adiantadamente por motivo de meu recesso de estágio, ora concedido e que vou gozar de acordo com a "
            "descrição acima, tudo conforme o aviso que recebi em tempo, ao qual dei meu ciente. Para clareza e "
            "documento, firmo o presente recibo dando plena e geral quitação.");
}

TEST_F(ReciboFerias, DaysDisregardedInLinesOfSeven) {
  krwtest::TestTransaction tx;
  ReciboSimples(tx, 13, EncodeDate(2024, 3, 4));
  // Nine days, 05/03 to 13/03, are two more than a line of seven holds: the first line takes 05/03
  // to 11/03, the second 12/03 and 13/03.
  for (int d = 5; d <= 13; ++d)
    tx.Insert("RECIBOFERIASDIASDESCON", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 13},
                                         {"DATAINICIAL", EncodeDate(2023, 1, 1)},
                                         {"DATAINICIALFERIAS", EncodeDate(2024, 3, 4)}, {"DATA", EncodeDate(2024, 3, d)}});
  // 3 header lines + the event line leave pNItens 4 without blank lines.
  auto r = Rodar({{"pNItens", "4"}});
  EXPECT_EQ(Ordem(r), (std::vector<int>{8, 14, 15, 15, 9, 10, 11}));
  // The empty second texts matter: the cells the second line does not use must be cleared, or they
  // would repeat the days of the first.
  EXPECT_EQ(Objeto(r, 15, "DiaDesconsiderar7"), (Textos{"11/03/2024", ""}));
  EXPECT_EQ(Objeto(r, 15, "DiaDesconsiderar2"), (Textos{"06/03/2024", "13/03/2024"}));
  EXPECT_EQ(Objeto(r, 15, "DiaDesconsiderar3"), (Textos{"07/03/2024", ""}));
}

TEST_F(ReciboFerias, BaseSalary) {
  krwtest::TestTransaction tx;
  // Event 5002 carries the base salary printed by default, 5.604,00. The salary row of 25,50 added
  // below is used with pTipoSalarioBase 2.
  Recibo(tx, 13, EncodeDate(2024, 3, 4), 30, {{3001, 30, 1000}, {5002, 0, 5604}});
  tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 13}, {"DATAINICIAL", EncodeDate(2024, 1, 1)},
                            {"SEQ", 1}, {"TIPOSALARIO", 5}, {"VALORSAL", 25.5}});
  EXPECT_EQ(Objeto(Rodar(), 9, "etqSalarioBase"), (Textos{"Salário Base:          5.604,00"}));
  EXPECT_EQ(Objeto(Rodar({{"pTipoSalarioBase", "2"}}), 9, "etqSalarioBase"), (Textos{"Salário Base:             25,50"}));
  // Done last because it changes the result of both checks above: a contract marked as teacher
  // shows a placeholder instead of one base salary.
  tx.Exec("UPDATE FUNCCONTRATO SET PROFESSOR = 1 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 13");
  EXPECT_EQ(Objeto(Rodar(), 9, "etqSalarioBase"), (Textos{"Salário Base: -- * --"}));
}

TEST_F(ReciboFerias, LinesAndTotals) {
  krwtest::TestTransaction tx;
  // Creates an event of kind 4, which the receipt must read without printing a line for it.
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT) VALUES (9801, "
          "'Informativo', '4', '0', '98.01.01')");
  Recibo(tx, 13, EncodeDate(2024, 3, 4), 30,
         {{3001, 30, 1000}, {3002, 0, 200}, {950, 0, 1200}, {9801, 0, 5}, {5022, 0, 200}, {5021, 0, 1000},
          {5020, 0, 1200}});
  auto r = Rodar({{"pNItens", "3"}});
  // Kinds 4 and 7 print no line and take no line of the page.
  EXPECT_EQ(Objeto(r, 10, "R0"), (Textos{"3001", "3002"}));
  // Two printed lines on a page of 3 leave one blank line. Had the other events taken lines, the
  // page would be full or would continue.
  EXPECT_EQ(Conta(r, 12), 1);
  // A reference of 0 prints as an empty text, not as 0,00.
  EXPECT_EQ(Objeto(r, 10, "Referencia"), (Textos{"30,00", ""}));
  // 5021 then 5022 (data order) add up; no 5023 shows the discounts as 0.
  EXPECT_EQ(Objeto(r, 11, "TotProventos"), (Textos{"1.200,00"}));
  EXPECT_EQ(Objeto(r, 11, "TotDesconto"), (Textos{"0,00"}));
}

TEST_F(ReciboFerias, ProventsOfTwoParts) {
  krwtest::TestTransaction tx;
  // The provents are the sum of 5021 and 5022, 1.000,00 + 200,00, while the net amount has its own
  // event, 5020.
  Recibo(tx, 13, EncodeDate(2024, 3, 4), 30, {{3001, 30, 1000}, {5021, 0, 1000}, {5022, 0, 200}, {5020, 0, 1200}});
  auto r = Rodar();
  EXPECT_EQ(Objeto(r, 11, "TotProventos"), (Textos{"1.200,00"}));
  EXPECT_EQ(Objeto(r, 11, "TotLiquido"), (Textos{"1.200,00"}));
  // A simulation prints its label in the footer in place of the declaration, so nothing is there
  // to be signed as a receipt of payment.
  auto simulado = Rodar({{"pSimulacao", "1"}});
  EXPECT_TRUE(Mostrou(simulado, 11, "etqSimulacao"));
  EXPECT_FALSE(Mostrou(simulado, 11, "Memorando1"));
  EXPECT_FALSE(Mostrou(r, 11, "etqSimulacao"));
}

TEST_F(ReciboFerias, PlaceAndDate) {
  // Mode 0 leaves place and date to be filled in by hand, 1 prints both, 2 prints the town and
  // leaves the date open, and a value without a meaning of its own, such as 7, prints neither. The
  // date in mode 1 is the payment date that Recibo sets, 05/02/2024.
  struct Caso {
    const char* modo;
    const char* cidade;
    const char* data;
  } casos[] = {
      {"0", "____________________________", " ,____/____/_______. "},
      // Contract 13 works in the Ponta Grossa branch: its town.
      {"1", "Ponta Grossa", ", 5 de fevereiro de 2024"},
      {"2", "Ponta Grossa", " ,____/____/_______."},
      {"7", "", ""},
  };
  // One transaction serves all the cases, as only a parameter changes between them.
  krwtest::TestTransaction tx;
  ReciboSimples(tx, 13, EncodeDate(2024, 3, 4));
  for (const auto& c : casos) {
    auto r = Rodar({{"pImpLocalData", c.modo}});
    EXPECT_EQ(Objeto(r, 11, "EtqNomeCidade"), (Textos{c.cidade})) << c.modo;
    EXPECT_EQ(Objeto(r, 11, "EtqDataPgto"), (Textos{c.data})) << c.modo;
    // On the page the date follows the town, as in the letters.
    krwhost::StringSink texto;
    auto renderizador = krwhost::TextRenderer(texto);
    for (const auto& p : r.Document.Pages) renderizador->Render(r.Document, p);
    renderizador->Finish(r.Document);
    std::string linha = std::string(c.cidade) + c.data;
    // For mode 7 the text is empty: find_last_not_of returns npos, npos + 1 wraps to 0, and
    // erasing from 0 is valid on an empty string.
    linha.erase(linha.find_last_not_of(' ') + 1);  // the page's lines end without blanks
    EXPECT_NE(texto.Bytes.find(linha), std::string::npos) << c.modo;
  }
}

TEST_F(ReciboFerias, BankLine) {
  krwtest::TestTransaction tx;
  ReciboSimples(tx, 13, EncodeDate(2024, 3, 4));
  tx.Exec("UPDATE FUNCCONTRATO SET MODOPGTO = 3, CODIGOBANCO = '341', NUMEROAGENCIA = '1234', NUMEROCONTA = '555', "
          "DIGITOCONTA = '7' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 13");
  EXPECT_EQ(Objeto(Rodar(), 11, "etqBanco"), (Textos{"Banco: 341 Agência: 1234-0 Conta: 555-7"}));
  EXPECT_EQ(Objeto(Rodar({{"pDadosBancarios", "0"}}), 11, "etqBanco"), (Textos{""}));
  auto def = Definicao();
  // A definition that lacks the parameter must behave as if it were 0: the bank line stays empty
  // and the run does not fail.
  std::erase_if(def.Params, [](const auto& p) { return p.Name == "pDadosBancarios"; });
  EXPECT_EQ(Objeto(Rodar({}, def), 11, "etqBanco"), (Textos{""}));
}

// The typed dates are back in the host's parameters after a normal run, a
// cancel and a failure in the walk (a definition without a day item).
TEST_F(ReciboFerias, TypedDatesAreWrittenBack) {
  krwtest::TestTransaction tx;
  ReciboSimples(tx, 13, EncodeDate(2024, 3, 4));
  tx.Insert("RECIBOFERIASDIASDESCON", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 13},
                                       {"DATAINICIAL", EncodeDate(2023, 1, 1)},
                                       {"DATAINICIALFERIAS", EncodeDate(2024, 3, 4)}, {"DATA", EncodeDate(2024, 3, 5)}});
  // Without this variable the walk fails once it reaches the days disregarded; the row inserted
  // above makes sure that the receipt has such a day.
  auto semDia = Definicao();
  std::erase(semDia.Variables, std::string("DiaDesconsiderar7"));
  struct Caso {
    const char* nome;
    const krw::ReportDefinition def;
    bool cancela, falha;
  } casos[] = {{"normal", Definicao(), false, false}, {"cancel", Definicao(), true, false},
               {"failure", semDia, false, true}};
  for (const auto& c : casos) {
    // The report class is driven directly and not through RunReport, because the parameters have
    // to be read from the same report object after the run.
    Krwclass::TkrwReport rep(c.def);
    // The "x" in pDataInicial shows that this text is kept as typed and not read as a date; the
    // other two are the range of vacation starts and must be valid dates.
    for (const auto& [n, v] : ParamValues{{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "13"},
                                           {"pDataInicial", "x"}, {"pDataInicialFerias", "01/03/2024"},
                                           {"pDataFinalFerias", "31/03/2024"}})
      rep.DefinirParametro(n, v);
    if (c.cancela) rep.SetProgresso([](int, int) { return true; });
    TkrolORReciboFerias recibo(&rep);
    recibo.AntesConfigurar(nullptr);
    auto& q = rep.GetQueries(0);
    // The handler writes the date range into the query, so the SQL is read only after it has run.
    q.DispararBeforeOpen();
    std::string sql = q.GetSQL();
    // Fills in the selection at the filter marker, a step RunReport is not there to do. The marker
    // must be present: if find returned npos, replace would throw out_of_range.
    sql.replace(sql.find(krw::kMarcadorFiltros), std::string(krw::kMarcadorFiltros).size(),
                " AND RF.CODIGOEMPRESA = 1 AND RF.CODIGOFUNCCONTR = 13");
    rep.AnexarDataSet(0, Kutildb::ExecutarSQL(sql));
    bool falhou = false;
    try {
      recibo.ImprimirInterno();
    } catch (const rtl::Exception&) {
      falhou = true;
    }
    EXPECT_EQ(falhou, c.falha) << c.nome;
    // Checked while the report object is still alive, so the texts must be back by the end of
    // ImprimirInterno and may not wait for the destructor.
    EXPECT_EQ(rep.GetParams().GetValues("pDataInicial"), "x") << c.nome;
    EXPECT_EQ(rep.GetParams().GetValues("pDataInicialFerias"), "01/03/2024") << c.nome;
    EXPECT_EQ(rep.GetParams().GetValues("pDataFinalFerias"), "31/03/2024") << c.nome;
  }
}

// Teacher by class type: one header, per class type its title, lines and
// total, one footer; no teacher receipt with 0 or negative copies while the
// others still print.
TEST_F(ReciboFerias, TeacherByClassType) {
  // Calls RunReport directly because Rodar would add company 1. Mode 2 of pProfessor groups the
  // receipt by class type.
  auto r = krwtest::RunReport("krolORReciboFeriasGraf", Definicao(),
                              {{"pCodigoEmpresa", "2"}, {"pCodigoFuncContr", "8"}, {"pProfessor", "2"}});
  EXPECT_EQ(Conta(r, 8), 1);
  EXPECT_EQ(Conta(r, 11), 1);
  EXPECT_EQ(Objeto(r, 13, "etqR0"), (Textos{"Total do Tipo Aula:", "Total do Tipo Aula:"}));
  // 30 days of the class salary 3.100,00 and its third, 4.133,33, split by
  // the class types' 1.950,00 and 1.150,00: 2.600,00 and 1.533,33; INSS
  // 397,49 and IRRF 153,84 likewise: 346,80 and 204,53.
  EXPECT_EQ(Objeto(r, 13, "etqR2"), (Textos{"2.600,00", "1.533,33"}));
  // The two parts add up to the whole discount: 346,80 + 204,53 = 551,33, the same as 397,49 +
  // 153,84. The provents do likewise and give the footer's 4.133,33.
  EXPECT_EQ(Objeto(r, 13, "etqR3"), (Textos{"346,80", "204,53"}));
  EXPECT_EQ(Objeto(r, 11, "TotProventos"), (Textos{"4.133,33"}));
  EXPECT_EQ(Objeto(r, 11, "etqBanco"), (Textos{""}));
  // As with the other receipts, counts of 0 and -1 are expected to end the run with RunInputError.
  for (const char* copias : {"0", "-1"}) {
    EXPECT_THROW(krwtest::RunReport("krolORReciboFeriasGraf", Definicao(),
                                    {{"pCodigoEmpresa", "2"}, {"pProfessor", "2"}, {"pQuantCopia", copias}}),
                 krwhost::RunInputError)
        << copias;
  }
}

TEST_F(ReciboFerias, TeacherByEventAndHourValue) {
  auto r = krwtest::RunReport("krolORReciboFeriasGraf", Definicao(),
                              {{"pCodigoEmpresa", "2"}, {"pCodigoFuncContr", "8"}, {"pProfessor", "1"},
                               {"pDetalharValorHora", "1"}});
  // Mode 1 groups by event, so a total follows the lines of each event where mode 2 totals each
  // class type. The totals of these two events leave the discount column empty.
  EXPECT_EQ(Objeto(r, 13, "etqR0"), (Textos{"Total do Evento:", "Total do Evento:"}));
  // The vacation days 3.100,00 and their third 1.033,33.
  EXPECT_EQ(Objeto(r, 13, "etqR2"), (Textos{"3.100,00", "1.033,33"}));
  EXPECT_EQ(Objeto(r, 13, "etqR3"), (Textos{"", ""}));
  const Textos linhas = Objeto(r, 10, "R1");
  // The checks below count back from the end of the list, as the salary block follows the event
  // lines. With fewer than three entries size() - 3 would wrap round, so the test has to stop
  // here.
  ASSERT_GE(linhas.size(), 3u);
  EXPECT_EQ(linhas[linhas.size() - 3], "Salário Base Professor");
  EXPECT_EQ(linhas.back(), "2 Aula extra  (Valor Hora : 40,00)");
  EXPECT_EQ(linhas[linhas.size() - 2], "1 Aula regular  (Valor Hora : 32,50)");
}

TEST_F(ReciboFerias, AlimonyAndHealthPlan) {
  const ParamValues base{{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "6"}, {"pDataInicialFerias", "01/06/2024"}};
  // Adds the fixed receipt, contract 6 of company 1 from 01/06/2024, to the parameters under test,
  // so the four runs differ only in their blocks.
  auto comBlocos = [&](ParamValues extra) {
    for (const auto& p : base) extra.push_back(p);
    return krwtest::RunReport("krolORReciboFeriasGraf", Definicao(), extra);
  };
  // pPlanoSaude 2 prints one line per operator, 3 splits it into holder and dependants, and 4
  // lists the beneficiaries under the operator. The alimony lines come before the health plan.
  auto r = comBlocos({{"pPensaoJudicial", "1"}, {"pPlanoSaude", "2"}});
  EXPECT_EQ(Objeto(r, 13, "etqR0"), (Textos{"1 - Helena Almeida", "2 - Rita Souza", "Saúde Paraná Operadora"}));
  // The receipt's 15 days of vacation (the ten sold apart).
  EXPECT_EQ(Objeto(r, 13, "etqR1"), (Textos{"30%", "Vlr fixo", "15 Dias"}));
  EXPECT_EQ(Objeto(r, 13, "etqR3"), (Textos{"450,00", "200,00", "300,00"}));
  auto titular = comBlocos({{"pPlanoSaude", "3"}});
  EXPECT_EQ(Objeto(titular, 13, "etqR0"),
            (Textos{"Titular / Saúde Paraná Operadora", "Dependentes / Saúde Paraná Operadora"}));
  auto beneficiarios = comBlocos({{"pPlanoSaude", "4"}});
  EXPECT_EQ(Objeto(beneficiarios, 13, "etqR0"),
            (Textos{"Saúde Paraná Operadora", "  1 Felipe Almeida", "  2 Laura Almeida"}));
  auto simples = comBlocos({});
  // Without the two parameters there is no detail, and the alimony stays one discount line of
  // 650,00, the sum of the 450,00 and 200,00 shown per person above.
  EXPECT_TRUE(Objeto(simples, 13, "etqR0").empty());
  EXPECT_EQ(Objeto(simples, 10, "Desconto").front(), "650,00");
}

// A selection may be a list or a range, such as 12;13 or 11..13. Text that goes beyond this must
// end the run with an exception and not become part of the query.
TEST_F(ReciboFerias, HostileSelectionIsRefused) {
  EXPECT_THROW(Rodar({{"pCodigoFuncContr", "1;2) OR (1=1"}}), std::exception);
}

}  // namespace
