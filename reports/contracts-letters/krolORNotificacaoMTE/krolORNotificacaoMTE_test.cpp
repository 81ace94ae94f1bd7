// The notification to the labour inspection: totals with complementary
// periods, the percentages in force, and the schedule text.
#include "krolORNotificacaoMTE.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using cartasteste::Secoes;
using cartasteste::Textos;
using Linhas = std::vector<std::string>;

// One row of the fixed main query. compet is pasted into the SQL as a DATE literal, so it must
// read like 2030-02-01, and be the first of a month for DATAFINALFOLHA to become that month's last
// day.
struct TLinha {
  int empresa, contrato, periodo;
  const char* compet;
  int escala;
};

// Replaces the report's main query with one single-row SELECT per entry, joined together, so a
// test decides the employees and their order without inserting them.
krw::ReportDefinition Definicao(const std::vector<TLinha>& linhas) {
  std::string sql;
  for (const auto& l : linhas) {
    // UNION ALL and not UNION: tests pass the same row twice and expect it to print twice.
    if (!sql.empty()) sql += " UNION ALL ";
    // DATAFINALFOLHA is worked out from compet: 2030-02-01 plus one month is 2030-03-01, less one
    // day is 2030-02-28.
    sql += "SELECT " + std::to_string(l.empresa) + " AS CODIGOEMPRESA, CAST('Empresa' AS VARCHAR(60)) AS NOMEEMPRESA, " +
           std::to_string(l.contrato) + " AS CODIGOFUNCCONTR, CAST('Nome' AS VARCHAR(60)) AS NOMEFUNC, " +
           std::to_string(l.periodo) + " AS CODIGOPERCALCULO, DATE '" + l.compet + "' AS COMPET, DATEADD(-1 DAY TO DATEADD(1 MONTH TO DATE '" +
           l.compet + "')) AS DATAFINALFOLHA, " + std::to_string(l.escala) + " AS CODIGOESCALA FROM RDB$DATABASE";
  }
  // An empty list still needs a valid statement, so this one selects from the one-row system table
  // under a condition that is false.
  if (sql.empty()) sql = "SELECT 1 AS CODIGOEMPRESA FROM RDB$DATABASE WHERE 1 = 0";
  return cartasteste::ComConsulta(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORNotificacaoMTE.json"), sql);
}

// Runs the report over the given rows with the parameters in p.
krwhost::RunResult Rodar(const std::vector<TLinha>& linhas, const krwtest::ParamValues& p = {},
                         bool cancelar = false) {
  krwhost::RunOptions op;
  op.Deliverable = "krolORNotificacaoMTE";
  op.Definition = Definicao(linhas);
  op.Params = p;
  // The callback answers true at each progress call, which asks the run to cancel; the cancel test
  // shows that the employee in hand is still finished.
  if (cancelar) op.Progress = [](int, int) { return true; };
  return krwhost::RunReport(op);
}

// Values of the fixture: events 1 (salary) and 2 (overtime) of contracts 901
// and 902 in company 1 and of contract 901 in company 2, monthly periods of
// February and March and kind-7 periods complementing them.
class NotificacaoMTE : public ::testing::Test {
 protected:
  // Members are built in the order of declaration, so the database is open before tx below starts
  // its transaction.
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
  krwtest::TestTransaction tx;

  // complementa is the code of the period being complemented, in the same company. At 0 both link
  // columns are written as null, which makes a period that complements nothing, whatever its kind.
  void Periodo(int empresa, int codigo, int tipo, const char* compet, int complementa = 0) {
    tx.Exec("INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, COMPET, CODIGOEMPRESACOMPL, "
            "CODIGOPERCALCCOMPL) VALUES (:e, :c, :t, CAST(:d AS DATE), :ec, :pc)",
            rtl::VarArrayOf({empresa, codigo, tipo, compet, complementa ? rtl::Variant(empresa) : rtl::Variant(),
                                   complementa ? rtl::Variant(complementa) : rtl::Variant()}));
  }
  // Mind the order: the period comes before the contract here, while a TLinha row gives the
  // contract first.
  void Evento(int empresa, int periodo, int contrato, int evento, double valor) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", empresa},
                                {"CODIGOPERCALCULO", periodo},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento},
                                {"VALOREVENTO", valor}});
  }
};

// Period code 990001 exists in both companies, so totals that ignored the company would mix them.
// The repeated first row must show the same amounts again, not doubled ones.
TEST_F(NotificacaoMTE, TotalsAddTheComplementaryPeriodsOfTheCompanyAndCompetence) {
  Periodo(1, 990001, 1, "2030-02-01");
  Periodo(1, 990002, 7, "2030-02-01", 990001);
  Periodo(1, 990003, 1, "2030-03-01");
  Periodo(1, 990004, 7, "2030-03-01", 990003);
  Periodo(2, 990001, 1, "2030-02-01");
  Periodo(1, 990005, 7, "2030-02-01");  // complements nothing: not added
  Evento(1, 990001, 901, 1, 1000);
  Evento(1, 990001, 901, 2, 100);
  Evento(1, 990002, 901, 2, 50);
  Evento(1, 990005, 901, 2, 7);
  Evento(1, 990003, 901, 2, 30);
  Evento(1, 990004, 901, 2, 5);
  Evento(2, 990001, 901, 1, 2000);
  Evento(2, 990001, 901, 2, 200);
  // Company 1 February twice (the second employee reuses the periods), then
  // March of the same company, then company 2 without complements, then a
  // contract without events.
  const auto r = Rodar({{1, 901, 990001, "2030-02-01", 0},
                        {1, 901, 990001, "2030-02-01", 0},
                        {1, 901, 990003, "2030-03-01", 0},
                        {2, 901, 990001, "2030-02-01", 0},
                        {1, 902, 990001, "2030-02-01", 0}},
                       {{"pEvento1", "2"}, {"pEvento2", "1"}});
  // "pTotEvento1" shows the salary selection ("pEvento2"), "pTotEvento2" the
  // overtime one, each under the caption of what it sums.
  EXPECT_EQ(Textos(r, 8, "etqTotEvento1"),
            (Linhas{"Total dos eventos de salário (mês e complementares): 1.000,00",
                    "Total dos eventos de salário (mês e complementares): 1.000,00",
                    "Total dos eventos de salário (mês e complementares): 0,00",
                    "Total dos eventos de salário (mês e complementares): 2.000,00",
                    "Total dos eventos de salário (mês e complementares): 0,00"}));
  // 150 is 100 of period 990001 plus 50 of its complement 990002, without the 7 of 990005. 35 is
  // 30 plus 5 in March, and 200 is company 2's own period.
  EXPECT_EQ(Textos(r, 8, "etqTotEvento2"),
            (Linhas{"Total dos eventos de horas extras (mês e complementares): 150,00",
                    "Total dos eventos de horas extras (mês e complementares): 150,00",
                    "Total dos eventos de horas extras (mês e complementares): 35,00",
                    "Total dos eventos de horas extras (mês e complementares): 200,00",
                    "Total dos eventos de horas extras (mês e complementares): 0,00"}));
}

// Each selection is a list of codes and ranges; an empty one sums every
// event of the employee.
TEST_F(NotificacaoMTE, EventSelectionsAreCodeLists) {
  // The four values are powers of ten, so the digits of a total tell which events went into it:
  // 1.010,00 can only be events 1 and 3.
  Periodo(1, 990001, 1, "2030-02-01");
  Evento(1, 990001, 901, 1, 1000);
  Evento(1, 990001, 901, 2, 100);
  Evento(1, 990001, 901, 3, 10);
  Evento(1, 990001, 901, 901, 1);
  // The columns cross over: evento1 decides total2 and evento2 decides total1. In the third case
  // 1;3 gives 1000 + 10 as total1 and 1..3 gives 1000 + 100 + 10 as total2. The empty selection of
  // the last case also takes event 901, hence 1.111,00 and not 1.110,00.
  const struct {
    const char *evento1, *evento2, *total1, *total2;
  } casos[] = {
      {"2", "1", "1.000,00", "100,00"},
      {"2;3", "1", "1.000,00", "110,00"},
      {"1..3", "1;3", "1.010,00", "1.110,00"},
      {"", "1..2", "1.100,00", "1.111,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.evento1) + " / " + c.evento2);
    const auto r = Rodar({{1, 901, 990001, "2030-02-01", 0}}, {{"pEvento1", c.evento1}, {"pEvento2", c.evento2}});
    EXPECT_EQ(Textos(r, 8, "etqTotEvento1"),
              Linhas{std::string("Total dos eventos de salário (mês e complementares): ") + c.total1});
    EXPECT_EQ(Textos(r, 8, "etqTotEvento2"),
              Linhas{std::string("Total dos eventos de horas extras (mês e complementares): ") + c.total2});
  }
  // Through the host's own query: the selection reaches the report whole.
  const auto r = krwtest::RunReport("krolORNotificacaoMTE", "", {{"pCodigoFuncContr", "1"}, {"pEvento1", "1..3"}});
  // The amount depends on the sample data, so the check is that the range is accepted and one
  // employee prints.
  EXPECT_EQ(Textos(r, 8, "etqTotEvento2").size(), 1u);
  // A list with one bad item is refused whole, although its first code is valid.
  EXPECT_THROW(krwtest::RunReport("krolORNotificacaoMTE", "", {{"pEvento1", "2;x"}}), krwhost::RunInputError);
}

// The sample's 12x36 (11) is named as a cycle, its days by their place in
// it; schedule 12's Monday has three blocks, every one written.
TEST_F(NotificacaoMTE, CycleNamedAndEveryBlockWritten) {
  // Compared as a prefix, because the text goes on with the other days. It ends in the next day's
  // name to prove that nothing follows the third block.
  const std::string segunda = " segunda-feira: 07:00 às 10:00 e das 11:00 às 14:00 e das 15:00 às 18:00 terça-feira:";
  for (const char* tipo : {"1", "2"}) {
    const auto r = Rodar({{1, 901, 1, "2030-02-01", 11}, {1, 902, 1, "2030-02-01", 12}}, {{"pTipo", tipo}});
    const Linhas horarios = Textos(r, 9, "memHorario");
    // Stops the test here on a wrong count, since both elements are indexed below.
    ASSERT_EQ(horarios.size(), 2u) << tipo;
    if (std::string(tipo) == "1") {
      EXPECT_EQ(horarios[0], " 12x36, ciclo de 2 dias: 1º dia: 07:00 às 19:00");
      EXPECT_EQ(horarios[1].substr(0, segunda.size()), segunda);
    } else {
      // The short form drops the day names and the place in the cycle, but keeps the cycle's own
      // name.
      EXPECT_EQ(horarios[0], " 12x36, ciclo de 2 dias: 07:00 19:00");
      // Of Monday's three blocks the short form keeps the first entry, 07:00, and the last exit,
      // 18:00.
      EXPECT_EQ(horarios[1], " 07:00 18:00");
    }
  }
}

// On 28 February the January record is the one in force, giving 20 and 0; on 31 March it is the
// one of 1 March, giving 40 and 30. Contract 902 stands between them without a record inserted
// here and must print 0, not the 20 of the employee before it.
TEST_F(NotificacaoMTE, PercentagesInForceOnTheLastDayAndNeverLeaking) {
  tx.Insert("FUNCADICIONAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 901}, {"DATAINICIAL", rtl::EncodeDate(2030, 1, 1)},
                              {"PERCINSALUB", 20.0}, {"PERCPERICUL", 0.0}});
  tx.Insert("FUNCADICIONAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 901}, {"DATAINICIAL", rtl::EncodeDate(2030, 3, 1)},
                              {"PERCINSALUB", 40.0}, {"PERCPERICUL", 30.0}});
  const auto r = Rodar({{1, 901, 1, "2030-02-01", 0}, {1, 902, 1, "2030-02-01", 0}, {1, 901, 1, "2030-03-01", 0}});
  EXPECT_EQ(Textos(r, 8, "etqInsalub"), (Linhas{"Percentual de insalubridade: 20,00", "Percentual de insalubridade: 0,00",
                                                "Percentual de insalubridade: 40,00"}));
  EXPECT_EQ(Textos(r, 8, "etqPeric"), (Linhas{"Percentual de periculosidade: 0,00", "Percentual de periculosidade: 0,00",
                                              "Percentual de periculosidade: 30,00"}));
}

// Schedule arrays as the payroll service gives them: element 0 the record
// length, records from 1 (name, marks in minutes, the day's kind).
rtl::Variant Escala(int n, const std::vector<std::vector<rtl::Variant>>& dias) {
  // The array runs from -1 to the record length times the days: three days of 6 give -1 to 18.
  // Each day may hold at most n values, or it would run into the next record.
  rtl::Variant v = rtl::Variant::CreateArray({{-1, n * static_cast<int>(dias.size())}});
  v[-1] = 0;
  v[0] = n;
  int k = 0;
  for (const auto& d : dias) {
    // Records start at element 1, so with n = 6 the second day's name falls on element 7.
    for (size_t i = 0; i < d.size(); ++i) v[k + 1 + static_cast<int>(i)] = d[i];
    k += n;
  }
  return v;
}

// Needs no database, as TextoHorario is static and works on the array alone. The record length
// tells how many marks a day has: 4 leaves two, 6 leaves four and 8 leaves six, after the name and
// the kind.
TEST(NotificacaoMTEHorario, TextByFormAndRecordLength) {
  // Marks are minutes from midnight: 480 is 08:00 and 1020 is 17:00. A mark of -1 is absent, so
  // Sunday prints a single block.
  const rtl::Variant seis = Escala(6, {{"segunda-feira", 480, 720, 780, 1020, 1},
                                       {"sábado", -1, -1, -1, -1, 2},  // no work: left out
                                       {"domingo", 480, 720, -1, -1, 1}});
  const rtl::Variant quatro = Escala(4, {{"segunda-feira", 480, 840, 1}, {"terça-feira", 480, 900, 1}});
  const rtl::Variant oito = Escala(8, {{"segunda-feira", 360, 600, 660, 840, 900, 1080, 1}});
  // Form 2 writes the first record alone. With oito, element 7 is 1080, the day's sixth mark,
  // which brings the warning. Form 3 is neither of the two and gives no text and no warning.
  const struct {
    const rtl::Variant* escala;
    int tipo;
    const char* texto;
    const char* mensagem;
  } casos[] = {
      {&seis, 1, " segunda-feira: 08:00 às 12:00 e das 13:00 às 17:00 domingo: 08:00 às 12:00", ""},
      {&quatro, 1, " segunda-feira: 08:00 às 14:00 terça-feira: 08:00 às 15:00", ""},
      {&oito, 1, " segunda-feira: 06:00 às 10:00 e das 11:00 às 14:00 e das 15:00 às 18:00", ""},
      {&seis, 2, "  08:00  12:00 às   13:00  17:00", ""},
      // Two marks a record: element 7 is the next day's exit, no warning.
      {&quatro, 2, " 08:00 14:00", ""},
      {&oito, 2, " 06:00 18:00", "Possui mais de 4 horários imprima o tipo completo"},
      {&seis, 3, "", ""},
  };
  // mensagem is declared inside the loop so that a warning from one case cannot pass for the next
  // one's.
  for (const auto& c : casos) {
    std::string mensagem;
    EXPECT_EQ(TkrolORNotificacaoMTE::TextoHorario(*c.escala, c.tipo, mensagem), c.texto) << c.tipo;
    EXPECT_EQ(mensagem, c.mensagem) << c.texto;
  }
}

TEST_F(NotificacaoMTE, ScheduleWarningOncePerEmployeeAndCancelStopsAfterTheEmployee) {
  // Schedule 12 of the sample has three blocks a day: the short form warns.
  const auto r = Rodar({{1, 901, 1, "2030-02-01", 12}, {1, 902, 1, "2030-02-01", 1}, {1, 903, 1, "2030-02-01", 12}},
                       {{"pTipo", "2"}});
  // Contracts 901 and 903 use schedule 12 and give one message each; 902 uses schedule 1 and gives
  // none.
  ASSERT_EQ(r.Messages.size(), 2u);
  EXPECT_EQ(r.Messages[0].Text, "Possui mais de 4 horários imprima o tipo completo");
  // Both sections of the first employee are printed and none of the second's, so a cancelled run
  // does not leave half an employee.
  EXPECT_EQ(Secoes(Rodar({{1, 901, 1, "2030-02-01", 1}, {1, 902, 1, "2030-02-01", 1}}, {}, true)),
            (Linhas{"1:8", "1:9"}));
}

// A form that is not a number fails the run instead of falling back to one of the two forms.
TEST_F(NotificacaoMTE, BadScheduleFormFailsTheRun) {
  EXPECT_THROW(Rodar({{1, 901, 1, "2030-02-01", 1}}, {{"pTipo", "x"}}), std::exception);
}

// Runs the host's own query over the sample, so it checks facts that survive a change of amounts:
// one line for the contract, an overtime total other than zero and a schedule with at least one
// entry and exit.
TEST_F(NotificacaoMTE, SampleShowsTheComplementaryOvertimeAndTheSchedule) {
  const auto r = krwtest::RunReport("krolORNotificacaoMTE", "", {{"pCodigoFuncContr", "1"}});
  ASSERT_EQ(Textos(r, 8, "etqTotEvento2").size(), 1u);
  EXPECT_NE(Textos(r, 8, "etqTotEvento2")[0], "Total dos eventos de horas extras (mês e complementares): 0,00");
  ASSERT_EQ(Textos(r, 9, "memHorario").size(), 1u);
  EXPECT_NE(Textos(r, 9, "memHorario")[0].find(" às "), std::string::npos);
}

}  // namespace
