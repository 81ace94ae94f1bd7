// The reconciliation of events against their apportioned shares, run through
// the host path on fixture periods of company 2 (202414, and 202412 for a
// second pair) that hold only the rows each case needs.
#include "krolORDifEventoRateio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using Textos = std::vector<std::string>;
using krwtest::ParamValues;

Textos Objeto(const krwhost::RunResult& r, const std::string& nome) {
  return krwtest::TextosDoObjeto(r.Document, 8, nome);
}

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORDifEventoRateio.json");
}

class DifEventoRateio : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  static void Periodo(krwtest::TestTransaction& tx, int periodo) {
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 2},
                                 {"CODIGOPERCALCULO", periodo},
                                 {"CODIGOTIPOCALC", 1},
                                 {"COMPET", rtl::EncodeDate(2024, 12, 1)},
                                 {"DATAINICIAL", rtl::EncodeDate(2024, 12, 1)},
                                 {"DATAFINAL", rtl::EncodeDate(2024, 12, 31)}});
  }
  static void Evento(krwtest::TestTransaction& tx, int contrato, int evento, double valor,
                     int periodo = 202414) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 2},
                                {"CODIGOPERCALCULO", periodo},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento},
                                {"VALOREVENTO", valor}});
  }
  static void Parcela(krwtest::TestTransaction& tx, int contrato, int evento, int seq, double valor,
                      int periodo = 202414) {
    tx.Insert("CALCULORATEIO", {{"CODIGOEMPRESA", 2},
                                {"CODIGOPERCALCULO", periodo},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento},
                                {"SEQ", seq},
                                {"CODIGOCENTROCUSTO", 10 * seq},
                                {"VALOREVENTO", valor}});
  }
  // Contract 1 (Nicolas Araújo) holds one event of each case; contract 3
  // (Paulo César Dias) and contract 5, renamed to Paulo's name, add the
  // lines the blank-outs read.
  static void Casos(krwtest::TestTransaction& tx) {
    Periodo(tx, 202414);
    tx.Insert("EVENTO", {{"CODIGOEVENTO", 1260},
                         {"DESCREVENTO", "Dedução de pensão"},
                         {"TIPOEVENTO", "B"},
                         {"REFEREVENTO", "0"},
                         {"CODIGOESTRUT", "98.07.01"},
                         {"CODIGOPROCED", 0}});
    Evento(tx, 1, 1, 1000.00);  // shares add up exactly: no line
    Parcela(tx, 1, 1, 1, 600.00);
    Parcela(tx, 1, 1, 2, 400.00);
    Evento(tx, 1, 101, 50.00);  // no share: the value is the difference
    Evento(tx, 1, 130, 0.00);   // 0 without a share: no line
    Evento(tx, 1, 902, 0.00);   // 0 against 15,00 of shares
    Parcela(tx, 1, 902, 1, 10.00);
    Parcela(tx, 1, 902, 2, 5.00);
    Evento(tx, 1, 1260, 30.00);  // excluded structure, whatever its shares
    Parcela(tx, 1, 1260, 1, 1.00);
    Parcela(tx, 1, 901, 1, 80.00);  // shares of an event never calculated
    Evento(tx, 3, 902, 0.00);       // Paulo: same description as the line before
    Parcela(tx, 3, 902, 1, 15.00);
    tx.Exec(
        "UPDATE FUNCCONTRATO SET NOMEFUNC = 'Paulo César Dias' WHERE CODIGOEMPRESA = 2 AND CODIGOFUNCCONTR = "
        "5");
    Evento(tx, 5, 1, 2000.00);  // the same name as contract 3, another contract
    Parcela(tx, 5, 1, 1, 1999.00);
  }
  static ParamValues Fixture(const std::string& ordenar = "1") {
    return {{"pCodigoEmpresa", "2"}, {"pCodigoPerCalculo", "202414"}, {"pOrdenar", ordenar}};
  }
};

TEST(DiferencaRateio, ExactValuesFirstThenCents) {
  struct Caso {
    double evento, rateio, diferenca;
  } casos[] = {{100.00, 100.00, 0},
               {100.004, 100.001, 0},
               {0, 15.00, -15.00},
               {1000.00, 999.95, 0.05},
               {10.005, 10.00, 0.01}};
  for (const auto& c : casos)
    EXPECT_NEAR(TkrolORDifEventoRateio::DiferencaRateio(c.evento, c.rateio), c.diferenca, 1e-9)
        << c.evento << " " << c.rateio;
  EXPECT_TRUE(TkrolORDifEventoRateio::EstruturaExcluida("98.07.01"));
  EXPECT_TRUE(TkrolORDifEventoRateio::EstruturaExcluida("99.02.01.04.03"));
  EXPECT_FALSE(TkrolORDifEventoRateio::EstruturaExcluida("98.07"));
  EXPECT_FALSE(TkrolORDifEventoRateio::EstruturaExcluida("98.03.01"));
}

TEST_F(DifEventoRateio, ListsOnlyEventsWhoseSharesDoNotAddUpWithIndependentBlankOuts) {
  krwtest::TestTransaction tx;
  Casos(tx);
  const auto r = krwtest::RunReport("krolORDifEventoRateio", std::string(), Fixture());
  EXPECT_TRUE(r.Messages.empty());
  // Contract order: 1/101, 1/902, 3/902, 5/1.
  EXPECT_EQ(Objeto(r, "etqCodigoFuncContr"), (Textos{"1", "", "3", ""}));
  EXPECT_EQ(Objeto(r, "etqNomeFunc"), (Textos{"Nicolas Araújo", "", "Paulo César Dias", ""}));
  EXPECT_EQ(Objeto(r, "etqCodigoEvento"), (Textos{"101", "902", "", "1"}));
  EXPECT_EQ(Objeto(r, "etqDescrEvento"), (Textos{"Vale-transporte", "IRRF", "", "Salário"}));
  EXPECT_EQ(Objeto(r, "etqValorEvento"), (Textos{"50,00", "0,00", "0,00", "2.000,00"}));
  EXPECT_EQ(Objeto(r, "etqValorRateio"), (Textos{"0,00", "15,00", "15,00", "1.999,00"}));
  EXPECT_EQ(Objeto(r, "etqDiferenca"), (Textos{"50,00", "-15,00", "-15,00", "1,00"}));
}

TEST_F(DifEventoRateio, OrderByNameOrNone) {
  krwtest::TestTransaction tx;
  Casos(tx);
  // By name, then event: Paulo's contract 5 (event 1) before contract 3 (902).
  auto r = krwtest::RunReport("krolORDifEventoRateio", std::string(), Fixture("2"));
  EXPECT_EQ(Objeto(r, "etqCodigoEvento"), (Textos{"101", "902", "1", "902"}));
  EXPECT_EQ(Objeto(r, "etqCodigoFuncContr"), (Textos{"1", "", "5", ""}));
  // Outside 1 to 4 no order is set, but every line prints.
  r = krwtest::RunReport("krolORDifEventoRateio", std::string(), Fixture("9"));
  auto eventos = Objeto(r, "etqValorEvento");
  std::sort(eventos.begin(), eventos.end());
  EXPECT_EQ(eventos, (Textos{"0,00", "0,00", "2.000,00", "50,00"}));
}

TEST_F(DifEventoRateio, EachPairOfTheMainQueryIsComparedAndAnEmptyOneRunsNothing) {
  krwtest::TestTransaction tx;
  Periodo(tx, 202414);
  Periodo(tx, 202412);
  Evento(tx, 1, 101, 50.00);
  Evento(tx, 1, 101, 70.00, 202412);
  auto def = Definicao();
  // The same pair twice, then the other period.
  def.Queries[0].Sql =
      "SELECT CODIGOEMPRESA, CODIGOPERCALCULO AS CODIGOPERCALCULO_1 FROM PERIODOCALCULO WHERE CODIGOEMPRESA "
      "= 2 "
      "AND CODIGOPERCALCULO = 202414 UNION ALL SELECT CODIGOEMPRESA, CODIGOPERCALCULO FROM PERIODOCALCULO "
      "WHERE CODIGOEMPRESA = 2 AND CODIGOPERCALCULO IN (202414, 202412) ORDER BY 2 DESC";
  def.Queries[0].Filters.clear();
  auto r = krwtest::RunReport("krolORDifEventoRateio", def, Fixture());
  EXPECT_EQ(Objeto(r, "etqDiferenca"), (Textos{"50,00", "50,00", "70,00"}));
  // The blank-outs run across pairs: the same line again shows no name.
  EXPECT_EQ(Objeto(r, "etqNomeFunc"), (Textos{"Nicolas Araújo", "", ""}));

  def.Queries[0].Sql =
      "SELECT CODIGOEMPRESA, CODIGOPERCALCULO AS CODIGOPERCALCULO_1 FROM PERIODOCALCULO WHERE 1 = 0";
  r = krwtest::RunReport("krolORDifEventoRateio", def, Fixture());
  EXPECT_TRUE(Objeto(r, "etqDiferenca").empty());
  EXPECT_TRUE(r.Messages.empty());
}

TEST_F(DifEventoRateio, SampleMarchShowsTheTwoMismatchesOfCompanyTwo) {
  const auto r = krwtest::RunReport("krolORDifEventoRateio");
  EXPECT_EQ(Objeto(r, "etqCodigoFuncContr"), (Textos{"3", "4"}));
  EXPECT_EQ(Objeto(r, "etqCodigoEvento"), (Textos{"1", "101"}));
  EXPECT_EQ(Objeto(r, "etqDiferenca")[0], "0,05");
}

}  // namespace
