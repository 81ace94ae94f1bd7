// Days of right by absence band, and the leave and absence counts of a span.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDatabase.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

using rtl::EncodeDate;

// The cases sit on both edges of each band. 5.5 absences already fall in the 24-day band, so a
// fraction above 5 is not rounded down.
TEST(DiasDirFerias, BandsGiveThirtyDaysForAWholePeriodAndNeverADivisorOfZero) {
  struct Caso {
    double faltas;
    double direito;
    int multiplicador;
  } casos[] = {{0, 2.5, 30}, {5, 2.5, 30}, {6, 2.5, 24}, {14, 2.5, 24}, {15, 2.5, 18},
               {23, 2.5, 18}, {24, 2.5, 12}, {32, 2.5, 12}, {33, 0, 0}, {5.5, 2.5, 24}};
  for (const auto& c : casos) {
    // Starting values that no case expects, so an output left unwritten fails the comparison.
    double direito = -1;
    int divisor = -1, multiplicador = -1;
    Krolsfuncoes_u::DiasDirFerias(1, 1, c.faltas, EncodeDate(2023, 1, 1), direito, divisor, multiplicador);
    // The divisor stays 30 even at 33 absences, where the right and the multiplier drop to zero,
    // so a caller can divide without a check.
    EXPECT_EQ(divisor, 30) << c.faltas;
    EXPECT_DOUBLE_EQ(direito, c.direito) << c.faltas;
    EXPECT_EQ(multiplicador, c.multiplicador) << c.faltas;
    // 12 twelfths: twelfths x M x R / D
    if (c.faltas <= 5) {
      // With up to 5 absences: 12 x 30 x 2.5 / 30 = 30 days.
      EXPECT_DOUBLE_EQ(12 * multiplicador * direito / divisor, 30.0);
    }
  }
}

// The first half checks the span's own statements, with and without a ready list of absence
// events. The second half checks that TAfastamentosPeriodos gives the same numbers. Rows are added
// between the two, so the order of the inserts and calls matters.
TEST(DiasAfastamento, LeaveMilitaryServiceAndAbsencesWithinTheSpan) {
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO SITUACAO (CODIGOSIT, DESCRSIT, SERVMILITAR) VALUES (3, 'Auxílio-doença', 0)");
  tx.Exec("INSERT INTO SITUACAO (CODIGOSIT, DESCRSIT, SERVMILITAR) VALUES (8, 'Serviço militar', 1)");
  // 10 days from 25/12/2022 of which 5 in the span; 10 military days; an open
  // leave from 22/12/2023 runs to the span's end (10 days).
  tx.Exec("INSERT INTO AFASTAMENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAFAST, DATATERMINO, CODIGOSIT) VALUES (1, 7, "
          "DATE '2022-12-27', DATE '2023-01-05', 3)");
  tx.Exec("INSERT INTO AFASTAMENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAFAST, DATATERMINO, CODIGOSIT) VALUES (1, 7, "
          "DATE '2023-03-01', DATE '2023-03-10', 8)");
  // No DATATERMINO: the leave is open and is counted up to the end of the span asked for.
  tx.Exec("INSERT INTO AFASTAMENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAFAST, CODIGOSIT) VALUES (1, 7, "
          "DATE '2023-12-22', 3)");
  // Event 102 is measured in days and 103 in minutes. Event 104 is also a discount in days, but
  // its structure code lies outside 02.01, and it must not be taken for an absence.
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT) VALUES (102, "
          "'Faltas', 'D', '1', '02.01.01')");
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT) VALUES (103, "
          "'Horas de falta', 'D', '2', '02.01.02')");
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT) VALUES (104, "
          "'Atrasos', 'D', '1', '02.02.01')");
  // The daily load of 480 minutes is what turns minutes of absence into days: 960 / 480 = 2. The
  // contract is tied to this schedule from 2020, before any span used here.
  tx.Exec("INSERT INTO ESCALA (CODIGOESCALA, CARGAHORDIARIA) VALUES (1, 480)");
  tx.Exec("INSERT INTO FUNCESCALA (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOESCALA) VALUES (1, 7, "
          "DATE '2020-01-01', 1)");
  // Period 1 is May 2023, inside the first span, and period 2 is May 2024, after it. Period 3
  // falls inside the span but has calculation type 4, the termination, so its 4 days stay out.
  for (const char* p : {"(1, 1, 1, DATE '2023-05-01')", "(1, 2, 1, DATE '2024-05-01')", "(1, 3, 4, DATE '2023-06-01')"})
    tx.Exec(std::string("INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, COMPET) VALUES ") + p);
  // 2 days + 960 minutes (2 days) in May 2023; outside the span, a
  // termination period and a discount that is no absence do not count.
  for (const char* e : {"(1, 1, 7, 102, 2, 10)", "(1, 1, 7, 103, 960, 10)", "(1, 2, 7, 102, 3, 10)",
                        "(1, 3, 7, 102, 4, 10)", "(1, 1, 7, 104, 6, 10)"})
    tx.Exec(std::string("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, "
                        "REFEREVENTO, VALOREVENTO) VALUES ") + e);
  double afast = 0, militar = 0, r3 = 0, r4 = 0, faltas = 0;
  Krolsfuncoes_u::DiasAfastamento(1, 7, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), false, rtl::TDateTime(0),
                                  afast, militar, r3, r4, faltas);
  // 1 to 5 January, 1 to 10 March and 22 to 31 December, both ends included. The military days are
  // part of this total and are also given apart in the next output.
  EXPECT_DOUBLE_EQ(afast, 5 + 10 + 10);
  EXPECT_DOUBLE_EQ(militar, 10);
  EXPECT_DOUBLE_EQ(r3 + r4, 0);
  // 2 days from event 102 plus 960 minutes / 480 from event 103.
  EXPECT_DOUBLE_EQ(faltas, 4);
  // The catalogue's absence events read once count alike; with none, no
  // absence counts and the leaves still do.
  const std::vector<int> eventos = Krolsfuncoes_u::EventosDeFalta();
  // The comparison is of whole vectors, so the order of the codes counts as well.
  EXPECT_EQ(eventos, (std::vector<int>{102, 103}));
  Krolsfuncoes_u::DiasAfastamento(1, 7, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), false, rtl::TDateTime(0),
                                  afast, militar, r3, r4, faltas, &eventos);
  EXPECT_DOUBLE_EQ(faltas, 4);
  // An empty list is not the same as leaving the argument out: it means that no event is an
  // absence, and the catalogue is not read in its place.
  const std::vector<int> nenhum;
  Krolsfuncoes_u::DiasAfastamento(1, 7, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), false, rtl::TDateTime(0),
                                  afast, militar, r3, r4, faltas, &nenhum);
  EXPECT_DOUBLE_EQ(faltas, 0);
  EXPECT_DOUBLE_EQ(afast, 5 + 10 + 10);
  // No end: the absences of May 2024 count too.
  rtl::TScopedClock hoje(EncodeDate(2024, 1, 10));
  // The zero end date stands for no end. The open leave then runs to the pinned day, 22/12/2023 to
  // 10/01/2024 = 20 days, while absences are not cut at that day: the 3 of May 2024 join the 4 of
  // 2023. The clock stays pinned until the test ends, and the open-ended case further down relies
  // on it.
  Krolsfuncoes_u::DiasAfastamento(1, 7, EncodeDate(2023, 1, 1), rtl::TDateTime(0), false, rtl::TDateTime(0), afast,
                                  militar, r3, r4, faltas);
  EXPECT_DOUBLE_EQ(faltas, 7);
  EXPECT_DOUBLE_EQ(afast, 5 + 10 + 20);

  // Read once for the company's open periods: the open period of 2023 and
  // its shorter counts agree with the span's own statements, and so do the
  // spans it does not hold (another start, no end, a closed period, another
  // contract or company).
  tx.Exec("INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL, SITPERIODO) VALUES "
          "(1, 7, DATE '2023-01-01', DATE '2023-12-31', 1)");
  tx.Exec("INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL, SITPERIODO) VALUES "
          "(1, 7, DATE '2022-01-01', DATE '2022-12-31', 2)");
  // The same contract number in another company, so a lookup by contract alone would mix the two.
  tx.Exec("INSERT INTO AFASTAMENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAFAST, DATATERMINO, CODIGOSIT) VALUES (2, 7, "
          "DATE '2023-02-01', DATE '2023-02-05', 8)");
  // Another contract's open period over the same months, with an absence of
  // its own in May 2023: each period holds its contract's rows alone.
  tx.Exec("INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL, SITPERIODO) VALUES "
          "(1, 9, DATE '2023-01-01', DATE '2023-12-31', 1)");
  tx.Exec("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 1, 9, 102, 3, 10)");
  struct Caso {
    int empresa, contrato;
    rtl::TDateTime inicio, fim;
    // The expected values hold for both ways of counting: the statements are checked against them,
    // and the period reader against the statements.
    double afast, militar, faltas;
  };
  // Worked cases: a start on 05/03 leaves 6 of the 10 military days; the year 2022 holds 27 to 31
  // December = 5; an end on 31/12/2024 takes the open leave past the pinned day, 10 + 366 = 376
  // days. An end on 01/05 already brings in all of May's absences, since they are dated by the
  // period's COMPET. The last case repeats the first, after other contracts and another company
  // were asked for.
  const Caso casos[] = {
      {1, 7, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), 25, 10, 4},
      // May's absences after the end, the open leave before it.
      {1, 7, EncodeDate(2023, 1, 1), EncodeDate(2023, 4, 30), 15, 10, 0},
      {1, 7, EncodeDate(2023, 1, 1), EncodeDate(2023, 5, 1), 15, 10, 4},
      {1, 7, EncodeDate(2023, 3, 5), EncodeDate(2023, 12, 31), 6 + 10, 6, 4},
      {1, 7, EncodeDate(2023, 1, 1), rtl::TDateTime(0), 35, 10, 7},
      {1, 7, EncodeDate(2022, 1, 1), EncodeDate(2022, 12, 31), 5, 0, 0},
      {1, 7, EncodeDate(2023, 1, 1), EncodeDate(2024, 12, 31), 5 + 10 + 376, 10, 7},
      {1, 8, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), 0, 0, 0},
      {1, 9, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), 0, 0, 3},
      {2, 7, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), 5, 5, 0},
      {1, 7, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), 25, 10, 4},
  };
  // One object serves all the cases on purpose: what it holds from one company or contract must
  // not leak into the answer for the next. Creating it inside the loop would lose that check.
  Krolsfuncoes_u::TAfastamentosPeriodos periodos(eventos);
  for (const Caso& c : casos) {
    const std::string caso = std::to_string(c.empresa) + "/" + std::to_string(c.contrato) + " " +
                             rtl::DateToStr(c.inicio) + " " + rtl::DateToStr(c.fim);
    // Run again in each round, because the comparisons with the period reader below use these
    // outputs.
    Krolsfuncoes_u::DiasAfastamento(c.empresa, c.contrato, c.inicio, c.fim, false, rtl::TDateTime(0), afast, militar,
                                    r3, r4, faltas, &eventos);
    EXPECT_DOUBLE_EQ(afast, c.afast) << caso;
    EXPECT_DOUBLE_EQ(militar, c.militar) << caso;
    EXPECT_DOUBLE_EQ(faltas, c.faltas) << caso;
    double a = -1, m = -1, f = -1;
    periodos.Dias(c.empresa, c.contrato, c.inicio, c.fim, a, m, f);
    // Exact equality, not EXPECT_DOUBLE_EQ: the period reader has to reproduce the statements'
    // result to the last bit.
    EXPECT_EQ(a, afast) << caso;
    EXPECT_EQ(m, militar) << caso;
    EXPECT_EQ(f, faltas) << caso;
  }
  // Without absence events only the leaves count.
  Krolsfuncoes_u::TAfastamentosPeriodos semFaltas(nenhum);
  double a = -1, m = -1, f = -1;
  semFaltas.Dias(1, 7, EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31), a, m, f);
  EXPECT_EQ(a, 25);
  EXPECT_EQ(m, 10);
  EXPECT_EQ(f, 0);
}

}  // namespace

namespace {

// Three acquisition periods, the first with two receipts and the last open:
// the complete list and the last two periods, fields and order.
TEST(ListarFerias, CompleteListAndTheLatestTwoPeriods) {
  // Contract 7's list must hold only the periods inserted below, and contract 9 must have none, so
  // nothing from the test above may remain.
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
  krwtest::TestTransaction tx;
  // The five day counts are 3 to 7 in a row, each different, so that two swapped columns show up
  // in the loop that reads them.
  tx.Exec("INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL, DIASFALTAS, DIASAFAST, "
          "DIASSERVMILIT, DIASLICREM, DIASLICMATERN) VALUES (1, 7, DATE '2021-02-01', DATE '2022-01-31', 3, 4, 5, 6, 7)");
  tx.Exec("INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL) VALUES (1, 7, "
          "DATE '2022-02-01', DATE '2023-01-31')");
  tx.Exec("INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL) VALUES (1, 7, "
          "DATE '2023-02-01', DATE '2024-01-31')");
  // Another contract with the same dates as contract 7's last period; a list that ignored the
  // contract would gain a row.
  tx.Exec("INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL) VALUES (1, 8, "
          "DATE '2023-02-01', DATE '2024-01-31')");
  // Receipts of the first period, inserted in reverse order of their start.
  tx.Exec("INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, DATAINICIALFERIAS, "
          "DATAFINALFERIAS, DIASFERIAS, DIASABONO, TIPORECIBO) VALUES (1, 7, DATE '2021-02-01', 2, DATE '2022-09-01', "
          "DATE '2022-09-10', 10, 0, 1)");
  // Sequence 1 starts earlier but is inserted after sequence 2, so insertion order would give the
  // wrong list.
  tx.Exec("INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, DATAINICIALFERIAS, "
          "DATAFINALFERIAS, DIASFERIAS, DIASABONO, TIPORECIBO) VALUES (1, 7, DATE '2021-02-01', 1, DATE '2022-03-01', "
          "DATE '2022-03-20', 20, 0, 2)");
  tx.Exec("INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, DATAINICIALFERIAS, "
          "DATAFINALFERIAS, DIASFERIAS, DIASABONO, TIPORECIBO) VALUES (1, 7, DATE '2022-02-01', 1, DATE '2023-03-01', "
          "DATE '2023-03-20', 20, 10, 1)");

  // Reads from the current row to the end and leaves the data set there, so checks on the first
  // row's fields have to come before the call. Each row becomes one text; empty fields leave only
  // their separators, which is why a period without receipts ends in three spaces.
  auto linhas = [](Db::TkClientDataSet* ds) {
    std::vector<std::string> out;
    for (; !ds->Eof(); ds->Next())
      out.push_back(ds->FieldByName("DataInicial").AsString() + " " + ds->FieldByName("DataInicialFerias").AsString() +
                    " " + ds->FieldByName("DiasFerias").AsString() + " " + ds->FieldByName("TipoFerias").AsString());
    return out;
  };
  Db::TkClientDataSet* ds = Krolsfuncoes_u::ListarFerias(1, 7, false);
  // Fatal when empty, since the checks below read fields of the first row.
  ASSERT_FALSE(ds->Eof());
  EXPECT_EQ(ds->FieldByName("DataFinal").AsString(), "31/01/2022");
  EXPECT_EQ(ds->FieldByName("DataFinalFerias").AsString(), "20/03/2022");
  const char* campos[] = {"DiasFaltas", "DiasAfast", "DiasServMilit", "DiasLicRem", "DiasLicMatern"};
  // Field i must hold 3 + i: DiasFaltas 3, up to DiasLicMatern 7.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ds->FieldByName(campos[i]).AsInteger(), 3 + i) << campos[i];
  EXPECT_EQ(ds->FieldByName("DiasAbono").AsFloat(), 0);
  // A period gives one row for each receipt, ordered by start, and still gives one row when it has
  // no receipt.
  EXPECT_EQ(linhas(ds), (std::vector<std::string>{"01/02/2021 01/03/2022 20 2", "01/02/2021 01/09/2022 10 1",
                                                 "01/02/2022 01/03/2023 20 1", "01/02/2023   "}));
  // The flag limits periods and keeps them in ascending order; the first period disappears with
  // both its receipts.
  ds = Krolsfuncoes_u::ListarFerias(1, 7, true);
  EXPECT_EQ(linhas(ds), (std::vector<std::string>{"01/02/2022 01/03/2023 20 1", "01/02/2023   "}));
  // A contract without periods gives an empty data set that can be used, not a null pointer.
  EXPECT_TRUE(Krolsfuncoes_u::ListarFerias(1, 9, false)->Eof());
}

}  // namespace
