// The cost per employee by unit through the host path, on fixture period
// 202432 of company 1: contracts 3 and 6 without shares in establishment 1
// (contract 3 without contribution rows), contract 8 shared over two cost
// centres of other company 920 with different contribution bases, and
// contract 1 in establishment 2. The binary also links the per-employee
// register, whose report class has the same name.
#include "krolORCalculoRateioFunc001.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORCalculoRateioFunc.h"
#include "report/HostServices.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using Linhas = std::vector<std::string>;
using krwtest::ParamValues;
using rtl::EncodeDate;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORCalculoRateioFunc001.json");
}

Linhas Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  Linhas t = krwtest::TextosDoObjeto(r.Document, secao, objeto);
  for (auto& s : t) s = rtl::Trim(s);
  return t;
}

class CustoFuncionario : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  static void Evento(krwtest::TestTransaction& tx, int contrato, int evento, double valor) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOPERCALCULO", 202432},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento},
                                {"VALOREVENTO", valor}});
  }
  static void Parcela(krwtest::TestTransaction& tx, int contrato, int evento, int seq, long long centro,
                      double parcela) {
    tx.Insert("CALCULORATEIO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOPERCALCULO", 202432},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento},
                                {"SEQ", seq},
                                {"CODIGOOUTEMP", 920},
                                {"CODIGOCENTROCUSTO", centro},
                                {"VALOREVENTO", parcela}});
  }
  static void Casos(krwtest::TestTransaction& tx) {
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202432},
                                 {"CODIGOTIPOCALC", 1},
                                 {"COMPET", EncodeDate(2024, 1, 1)},
                                 {"DATAINICIAL", EncodeDate(2024, 1, 1)},
                                 {"DATAFINAL", EncodeDate(2024, 1, 31)}});
    tx.Exec(
        "INSERT INTO FUNCPERCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, DATALOCAL) "
        "SELECT FL.CODIGOEMPRESA, 202432, FL.CODIGOFUNCCONTR, MAX(FL.DATATRANSF) FROM FUNCLOCAL FL "
        "WHERE FL.CODIGOEMPRESA = 1 AND FL.CODIGOFUNCCONTR IN (1, 3, 6, 8) GROUP BY FL.CODIGOEMPRESA, "
        "FL.CODIGOFUNCCONTR");
    tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT", "CODIGOPROCED"},
                  {{1421, "Devolução de adicional", "D", "0", "02.08.07.01", 82}});
    // Contract 3: whole values; a return of 12,50 of additional pay with
    // procedure 82; special events 5002 and 5041 change nothing.
    for (auto [ev, v] : {std::pair{5021, 2000.0}, {5022, 100.0}, {5023, 300.0}, {5020, 1800.0}, {1421, 12.50},
                         {5002, 999.0}, {5041, 777.0}})
      Evento(tx, 3, ev, v);
    Evento(tx, 6, 5021, 400);
    Evento(tx, 1, 5021, 500);
    // Contract 8: shares over cost centres 10 and 20, each with its bases.
    for (auto [ev, total, c10, c20] : {std::tuple{5021, 3000.0, 1800.0, 1200.0}, {5020, 2500.0, 1500.0, 1000.0}}) {
      Evento(tx, 8, ev, total);
      Parcela(tx, 8, ev, 1, 10, c10);
      Parcela(tx, 8, ev, 2, 20, c20);
    }
    tx.InsertRows("IMPOSTOCALCULO",
                  {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "SEQ", "CODIGOOUTEMP", "CODIGOCENTROCUSTO",
                   "COMPROCESSO", "SALINSSFIXO", "INSSPARTEEMP"},
                  {{1, 202432, 8, 1, 920, 10, "1", 1000.0, 100.0}, {1, 202432, 8, 2, 920, 20, "1", 600.0, 60.0}});
  }
  static krwhost::RunResult Rodar(ParamValues extra = {}) {
    ParamValues p = {{"pCodigoPerCalculo", "202432"}};
    p.insert(p.end(), extra.begin(), extra.end());
    return krwtest::RunReport("krolORCalculoRateioFunc001", Definicao(), p);
  }
};

TEST(Construtor001, BothClassesOfTheNameSetTheClassTypeFlag) {
  auto def = Definicao();
  for (auto [valor, mostrado] : {std::pair{"1", true}, {"0", false}, {"", false}, {"abc", false}}) {
    krw::ConfiguracoesHost().ExternalVars["gUTILCALCPROF"] = valor;
    Krwclass::TkrwReport rep(def);
    KrolORCalculoRateioFunc001::TkrolORCalculoRateioFunc custo(&rep);
    EXPECT_EQ(rep.Param("pCodigoProfTipoAula").FlagPainel1, mostrado) << valor;
    rep.Param("pCodigoProfTipoAula").FlagPainel1 = !mostrado;
    KrolORCalculoRateioFunc::TkrolORCalculoRateioFunc registro(&rep);
    EXPECT_EQ(rep.Param("pCodigoProfTipoAula").FlagPainel1, mostrado) << valor;
  }
  krw::ConfiguracoesHost().ExternalVars.erase("gUTILCALCPROF");
  krw::ReportDefinition vazia;
  vazia.Name = "vazia";
  Krwclass::TkrwReport rep(vazia);
  EXPECT_NO_THROW(KrolORCalculoRateioFunc001::TkrolORCalculoRateioFunc obj(&rep));
}

// Two shares of one event on one unit (sequences 1 and 3 of 920 / 10) are
// both the unit's: its other discounts add them, as its provents and net do.
TEST_F(CustoFuncionario, TwoSharesOfOneEventOnOneUnitAdd) {
  krwtest::TestTransaction tx;
  Casos(tx);
  Evento(tx, 8, 5023, 500);
  Parcela(tx, 8, 5023, 1, 10, 100);
  Parcela(tx, 8, 5023, 3, 10, 200);
  Parcela(tx, 8, 5023, 2, 20, 200);
  const auto r = Rodar({{"pQuebra", "3"}});
  // Contract 3's 300; cost centre 10: 100 + 200; cost centre 20: 200.
  EXPECT_EQ(Textos(r, 8, "etqR14"), (Linhas{"300,00", "0,00", "300,00", "200,00", "0,00"}));
}

TEST_F(CustoFuncionario, UnitGroupsNameEmployeesAndEachUnitReadsItsOwnBases) {
  krwtest::TestTransaction tx;
  Casos(tx);
  const auto r = Rodar({{"pQuebra", "3"}});
  EXPECT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 12, "etqRTitulo"),
            (Linhas{"Filial: 0001 - Matriz Curitiba", "Rateio: Sem Rateio",
                    "Rateio: 0920-Construtora Parceira Ltda", "Filial: 0002 - Filial Ponta Grossa",
                    "Rateio: Sem Rateio"}));
  // Two cost centres of one other company: one group named after it, two
  // lines, each with its cost centre.
  EXPECT_EQ(Textos(r, 8, "etqR1"),
            (Linhas{"3 - Carla Mendes", "6 - Felipe Almeida", "8 - Heitor Barbosa   0000000010-Administrativo",
                    "8 - Heitor Barbosa   0000000020-Comercial", "1 - Ana Paula Souza"}));
  EXPECT_EQ(Textos(r, 8, "etqTipo")[0], "Contrato do Empregado:");
  // Salary bases and employer INSS of each cost centre; none for contract 3.
  EXPECT_EQ(Textos(r, 8, "etqR5"), (Linhas{"0,00", "0,00", "1000,00", "600,00", "0,00"}));
  EXPECT_EQ(Textos(r, 8, "etqR18"), (Linhas{"0,00", "0,00", "100,00", "60,00", "0,00"}));
  // Shares for the units, whole values without one.
  EXPECT_EQ(Textos(r, 8, "etqR15"), (Linhas{"1800,00", "0,00", "1500,00", "1000,00", "0,00"}));
  // Contract 3: the return lowers the additional pay and the family
  // allowance and raises FGTS; special events count nothing.
  EXPECT_EQ(Textos(r, 8, "etqR6")[0], "-12,50");
  EXPECT_EQ(Textos(r, 8, "etqR10")[0], "-12,50");
  EXPECT_EQ(Textos(r, 8, "etqR11")[0], "2125,00");
  EXPECT_EQ(Textos(r, 8, "etqR14")[0], "300,00");
  EXPECT_EQ(Textos(r, 8, "etqR17")[0], "12,50");
  // The printed cost adds the other earnings.
  EXPECT_EQ(Textos(r, 8, "etqR19"), (Linhas{"2125,00", "400,00", "1900,00", "1260,00", "500,00"}));
  // Totals: no salary column; the unit's cost sums its lines.
  EXPECT_EQ(Textos(r, 15, "totR0")[1], "Total Rateio");
  for (const auto& s : Textos(r, 15, "totR4")) EXPECT_EQ(s, "");
  EXPECT_EQ(Textos(r, 15, "totR19")[1], "3160,00");

  // Without a unit level the detail lines name the units.
  const auto filial = Rodar({{"pQuebra", "1"}, {"pDiminuiSalFam", "1"}});
  EXPECT_EQ(Textos(filial, 8, "etqR1")[0], "Sem Rateio");
  EXPECT_EQ(Textos(filial, 8, "etqTipo")[0], "Rateio:");
}

// The establishment, other-company and cost-centre selections limit the
// rows; each row kept prints its own employer INSS (contract 8: 100,00 in
// cost centre 10, 60,00 in 20).
TEST_F(CustoFuncionario, SelectionsKeepOnlyTheirRowsEachWithItsINSS) {
  krwtest::TestTransaction tx;
  Casos(tx);
  struct Caso {
    const char* param;
    const char* valor;
    Linhas contratos, inss;
  } casos[] = {
      {"pCodigoEstab", "2", {"1 - Ana Paula Souza"}, {"0,00"}},
      {"pCodigoOutEmp",
       "920",
       {"8 - Heitor Barbosa   0000000010-Administrativo", "8 - Heitor Barbosa   0000000020-Comercial"},
       {"100,00", "60,00"}},
      // One cost centre selected: the group names it, the line needs not.
      {"pCodigoCentroCusto", "20", {"8 - Heitor Barbosa"}, {"60,00"}},
  };
  for (const auto& c : casos) {
    const auto r = Rodar({{"pQuebra", "3"}, {c.param, c.valor}});
    EXPECT_EQ(Textos(r, 8, "etqR1"), c.contratos) << c.param << " " << c.valor;
    EXPECT_EQ(Textos(r, 8, "etqR18"), c.inss) << c.param << " " << c.valor;
  }
}

TEST_F(CustoFuncionario, CompanyBreakMergesRowsAndFamilyAllowanceLeavesTheCost) {
  krwtest::TestTransaction tx;
  Casos(tx);
  for (const char* salFam : {"0", "1"}) {
    const auto r = Rodar({{"pQuebra", "0"}, {"pDiminuiSalFam", salFam}});
    // One row per establishment and other company, ordered by other company
    // and the last contract merged: contract 1 alone, contracts 3 and 6 in
    // one row, both cost centres of contract 8 in another, named after the
    // other company they share.
    EXPECT_EQ(Textos(r, 8, "etqR1"), (Linhas{"Sem Rateio", "Sem Rateio", "0920-Construtora Parceira Ltda"}))
        << salFam;
    EXPECT_EQ(Textos(r, 8, "etqR11")[1], "2525,00");
    EXPECT_EQ(Textos(r, 8, "etqR5")[2], "1600,00");
    // Contract 3's cost is 0 (its FGTS offsets the lowered additional pay);
    // without the family allowance (-12,50) it is 12,50.
    EXPECT_EQ(Textos(r, 8, "etqR19")[1], std::string(salFam) == "1" ? "2537,50" : "2525,00");
    EXPECT_EQ(Textos(r, 15, "totR0"), (Linhas{"Total Empresa"}));
    EXPECT_TRUE(Textos(r, 12, "etqRTitulo").empty());
  }
}

// Contract 6 joins contract 8 in other company 920 (cost centre 20): merged
// by company or by establishment, the row of both names only the other
// company all its rows share and no one's salary; contract 3's row alone
// keeps its own. Under the unit groups each of contract 8's lines names its
// cost centre, the group only the other company.
TEST_F(CustoFuncionario, MergedRowsNameOnlyWhatTheirRowsShare) {
  krwtest::TestTransaction tx;
  Casos(tx);
  Parcela(tx, 6, 5021, 1, 20, 400);
  const auto unidades = Rodar({{"pQuebra", "3"}});
  const auto titulos = Textos(unidades, 12, "etqRTitulo");
  EXPECT_NE(std::find(titulos.begin(), titulos.end(), "Rateio: 0920-Construtora Parceira Ltda"), titulos.end());
  EXPECT_EQ(Textos(unidades, 8, "etqR1"),
            (Linhas{"3 - Carla Mendes", "6 - Felipe Almeida   0000000020-Comercial",
                    "8 - Heitor Barbosa   0000000010-Administrativo", "8 - Heitor Barbosa   0000000020-Comercial",
                    "1 - Ana Paula Souza"}));
  const auto salarios = Textos(unidades, 8, "etqR4");
  ASSERT_EQ(salarios.size(), 5u);
  const std::string salario3 = salarios[0], salario1 = salarios[4];
  EXPECT_NE(salario3, "");
  const std::string outra = "0920-Construtora Parceira Ltda";
  struct Caso {
    const char* quebra;
    Linhas legendas, salarios;
    size_t linha920;
  } casos[] = {
      // By company: the rows without other company (contract 1, then 3), then 920.
      {"0", {"Sem Rateio", "Sem Rateio", outra}, {salario1, salario3, ""}, 2},
      // By establishment: establishment 1's contract 3 and 920, then contract 1.
      {"1", {"Sem Rateio", outra, "Sem Rateio"}, {salario3, "", salario1}, 1},
  };
  for (const auto& c : casos) {
    const auto r = Rodar({{"pQuebra", c.quebra}});
    EXPECT_EQ(Textos(r, 8, "etqR1"), c.legendas) << c.quebra;
    EXPECT_EQ(Textos(r, 8, "etqR4"), c.salarios) << c.quebra;
    // The merged row sums both contracts' other earnings: contract 8's
    // provents 1.800,00 + 1.200,00 less its fixed salary bases 1.000,00 +
    // 600,00, and contract 6's 400,00.
    EXPECT_EQ(Textos(r, 8, "etqR11").at(c.linha920), "1800,00") << c.quebra;
  }
}

TEST_F(CustoFuncionario, PageEndsAndAgreementRefusal) {
  krwtest::TestTransaction tx;
  Casos(tx);
  struct Caso {
    const char* quebraPagina;
    size_t paginas;
  } casos[] = {{"0", 1}, {"1", 2}, {"3", 3}, {"9", 1}};
  for (const auto& c : casos)
    EXPECT_EQ(Rodar({{"pQuebra", "3"}, {"pQuebraPagina", c.quebraPagina}}).Document.Pages.size(), c.paginas)
        << c.quebraPagina;

  struct Recusa {
    int tipo, dissidio;
    bool recusa;
  } recusas[] = {{5, 0, true}, {7, 0, false}, {9, 1, true}};
  for (const auto& c : recusas) {
    tx.Exec("UPDATE PERIODOCALCULO SET CODIGOTIPOCALC = :t, CODIGOSINDDISSIDIOEMP = :d WHERE CODIGOPERCALCULO = 202432",
            rtl::VarArrayOf({c.tipo, c.dissidio}));
    const auto r = Rodar();
    EXPECT_EQ(Textos(r, 8, "etqR1").empty(), c.recusa) << c.tipo;
    ASSERT_EQ(r.Messages.size(), c.recusa ? 1u : 0u) << c.tipo;
    if (c.recusa) {
      EXPECT_EQ(r.Messages[0].Title, "Mensagem");
    }
  }
}

TEST_F(CustoFuncionario, SampleMarchPrintsCostLinesAndTotals) {
  const auto r = krwtest::RunReport("krolORCalculoRateioFunc001");
  EXPECT_TRUE(r.Messages.empty());
  // Every contract of the March payroll (contracts 2 and 4 of company 1
  // included, the intermittent worker without a March call not; contract 13,
  // dismissed on 25/03/2024, is paid by its termination) and the six
  // contracts of 2024 (201 to 206) has its line.
  EXPECT_EQ(Textos(r, 8, "etqR1").size(), 37u);
  EXPECT_EQ(Textos(r, 15, "totR0").back(), "Total Empresa");
  // Company 2's teachers share no unit key (two cost centres and class
  // types, no other company): by company they are one row of several units
  // and of no one's salary.
  const auto empresa = krwtest::RunReport("krolORCalculoRateioFunc001", Definicao(),
                                          {{"pQuebra", "0"}, {"pCodigoEmpresa", "2"}});
  EXPECT_EQ(Textos(empresa, 8, "etqR1"), Linhas{"Vários rateios"});
  EXPECT_EQ(Textos(empresa, 8, "etqR4"), Linhas{""});
}

}  // namespace
