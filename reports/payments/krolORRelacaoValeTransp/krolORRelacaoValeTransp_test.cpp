// Transport voucher list on the sample's February 2024 vouchers: company 1
// contracts 1 (lines 1 and 2), 8 and 9 (line 1), company 2 contracts 1 and 4
// (line 2); net discounts (voucher discount minus voucher paid) 170,00,
// 150,00 and 240,00 in company 1, 193,60 and 176,00 in company 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/StrUtils.h"

namespace {

using Linhas = std::vector<std::string>;

class RelacaoValeTransp : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

krwhost::RunResult Rodar(const krwtest::ParamValues& p) {
  return krwtest::RunReport("krolORRelacaoValeTransp", std::string(), p);
}
// The texts of an object; amounts without the blanks of their fixed width.
Linhas Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  Linhas t = krwtest::TextosDoObjeto(r.Document, secao, objeto);
  if (objeto.find("R3") != std::string::npos || objeto.find("R4") != std::string::npos)
    for (auto& s : t) s = rtl::Trim(s);
  return t;
}

TEST_F(RelacaoValeTransp, DiscountCountsOncePerEmployeeAndCompany) {
  auto r = Rodar({{"pQuebra", "4"}, {"pTipo", "2"}});
  EXPECT_EQ(Textos(r, 10, "etqTotR0"), (Linhas{
                                         "   Total do Funcionário: 1 - Ana Paula Souza",
                                         "   Total do Funcionário: 8 - Heitor Barbosa",
                                         "   Total do Funcionário: 9 - Isabela D'Ávila",
                                         "Total da Empresa: 1 - Comercial Araucária Ltda",
                                         "   Total do Funcionário: 1 - Nicolas Araújo",
                                         "   Total do Funcionário: 4 - Queila Moraes",
                                         "Total da Empresa: 2 - Colégio Ipê S/A",
                                     }));
  // Contract 1 of company 1: two lines, one discount; the same contract
  // code in company 2 counts its own.
  // The discount is the payroll's voucher event: 6% of the salary, no more
  // than the passes cost (by hand: 1.800,00 -> 108,00; 4.019,45 -> 241,17;
  // 40 x 6,00 = 240,00; 44 x 4,40 = 193,60; the 11 days of 2.672,00 before
  // an unpaid leave, 979,73 -> 58,78).
  EXPECT_EQ(Textos(r, 13, "etqR4Linha"), (Linhas{"108,00", "0,00", "241,17", "240,00", "193,60", "58,78"}));
  EXPECT_EQ(Textos(r, 10, "etqTotR4"), (Linhas{"108,00", "241,17", "240,00", "589,17", "193,60", "58,78", "252,38"}));
  EXPECT_EQ(Textos(r, 10, "etqTotR1"), (Linhas{"Qtd. Linha(s): 2", "Qtd. Linha(s): 1", "Qtd. Linha(s): 1",
                                            "Qtd. Func: 4", "Qtd. Linha(s): 1", "Qtd. Linha(s): 1", "Qtd. Func: 2"}));
  const Linhas r5 = Textos(r, 10, "etqTotR5");
  ASSERT_EQ(r5.size(), 7u);
  EXPECT_EQ(r5[0], std::string(25, '_'));
  EXPECT_EQ(r5[3], "");
  // Passes and their value: 40 × 6,00 + 20 × 4,40 for contract 1.
  EXPECT_EQ(Textos(r, 10, "etqTotR2")[0], "60");
  EXPECT_EQ(Textos(r, 10, "etqTotR3")[0], "328,00");
}

TEST_F(RelacaoValeTransp, TotalsOnlyPrintTheOpeningHeadingsAndTotalLines) {
  auto r = Rodar({{"pTipo", "1"}});
  // The column heading under every page's header, and nowhere else.
  ASSERT_GE(r.Document.Pages.size(), 2u);
  for (const auto& p : r.Document.Pages) {
    ASSERT_GE(p.Sections.size(), 2u);
    EXPECT_EQ(p.Sections[0].Number, 1);
    EXPECT_EQ(p.Sections[1].Number, 11);
  }
  EXPECT_EQ(Textos(r, 11, "c0").size(), r.Document.Pages.size());
  EXPECT_TRUE(Textos(r, 8, "CodigoFuncContr").empty());
  EXPECT_TRUE(Textos(r, 9, "etqR0").empty());
  EXPECT_TRUE(Textos(r, 12, "etqLinha").empty());
  // Company, other company, line: "Qtd. Func: " on every level.
  const Linhas r1 = Textos(r, 10, "etqTotR1");
  ASSERT_FALSE(r1.empty());
  for (const auto& t : r1) EXPECT_EQ(t.rfind("Qtd. Func: ", 0), 0u) << t;
  EXPECT_EQ(Textos(r, 10, "etqTotR0").front(), "      Total da Linha: 1 - Linha 210 Centro - Boqueirão");
}

// The column heading stands once above each group's lines and never between
// the last line and the group's total.
TEST_F(RelacaoValeTransp, HeadingAboveTheLinesNotAboveTheirTotal) {
  auto r = Rodar({{"pCodigoEmpresa", "1"}});
  for (const auto& p : r.Document.Pages)
    for (size_t i = 1; i < p.Sections.size(); ++i)
      EXPECT_FALSE(p.Sections[i - 1].Number == 11 && p.Sections[i].Number == 10) << "heading right above a total";
  // Each heading is followed by a line.
  for (const auto& p : r.Document.Pages)
    for (size_t i = 0; i + 1 < p.Sections.size(); ++i)
      if (p.Sections[i].Number == 11) {
        EXPECT_TRUE(p.Sections[i + 1].Number == 8 || p.Sections[i + 1].Number == 13);
      }
}

TEST_F(RelacaoValeTransp, OrgChartLevelTitles) {
  auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrg", "2"}, {"pCodigoEmpresa", "1"}});
  const Linhas r0 = Textos(r, 10, "etqTotR0");
  auto tem = [&](const std::string& prefixo) {
    return std::any_of(r0.begin(), r0.end(), [&](const std::string& s) { return s.rfind(prefixo, 0) == 0; });
  };
  EXPECT_TRUE(tem("      Total do Organograma[1]: 02 - Vendas"));
  EXPECT_TRUE(tem("         Total do Organograma[2]: 02.01 - Loja Ponta Grossa"));
  EXPECT_TRUE(tem("            Total da Outra Empresa: 1230 - Viação Araucária Transportes"));
}

TEST_F(RelacaoValeTransp, SummaryRepeatsTheTotalLinesInPrintOrder) {
  auto r = Rodar({{"pQuebra", "4"}, {"pTipo", "3"}});
  const Linhas r0 = Textos(r, 10, "etqTotR0");
  ASSERT_EQ(r0.size(), 14u);
  EXPECT_EQ(Linhas(r0.begin(), r0.begin() + 7), Linhas(r0.begin() + 7, r0.end()));
  EXPECT_EQ(Textos(r, 10, "etqTotR4")[10], "589,17");
  EXPECT_EQ(Textos(r, 9, "etqR0").back(), "Resumo sintético");
}

// Rows with equal keys each print once: every voucher row doubled with one
// pass more prints both rows.
TEST_F(RelacaoValeTransp, RowsWithEqualKeysPrintOnceEach) {
  krw::ReportDefinition d =
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRelacaoValeTransp.json");
  std::string& sql = d.Queries.at(0).Sql;
  const std::string de = "FROM FUNCVALETRANSP V";
  ASSERT_NE(sql.find(de), std::string::npos);
  sql.replace(sql.find(de), de.size(),
              "FROM (SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, COMPET, CODIGOLINHAVT, QTDEPASSE, VALORPASSE FROM "
              "FUNCVALETRANSP UNION ALL SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, COMPET, CODIGOLINHAVT, QTDEPASSE + 1, "
              "VALORPASSE FROM FUNCVALETRANSP) V");
  auto r = krwtest::RunReport("krolORRelacaoValeTransp", d, {{"pCodigoEmpresa", "1"}, {"pTipo", "2"}});
  Linhas qtde = Textos(r, 8, "QtdePasse");
  std::sort(qtde.begin(), qtde.end());
  EXPECT_EQ(qtde, (Linhas{"20", "21", "40", "40", "41", "41", "42", "43"}));
}

// The net discount of each employee sums the competence's periods, the
// voucher discount (a discount event) less the voucher paid (a provent
// event), and nothing else; a selected line still counts its employee's whole
// discount; the workplace is the last transfer before the next month.
TEST(RelacaoValeTranspFixture, NetDiscountAndWorkplaceOfTheCompetence) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, CODIGOESTRUT) VALUES "
          "(9101, 'Vale-transporte pago', 'P', '01.01.17.01')");
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, CODIGOESTRUT) VALUES "
          "(9102, 'Vale-transporte pago descontado', 'D', '01.01.17.01')");
  // Contract 9 of company 1: 240,00 of discount in period 202403 already.
  // February's periods 202472 and 202403 add 5,00 and 2,00 of discount
  // (a complementary row) and 30,00 paid; the discount-kind event of the paid
  // structure and March's period 202404 do not count:
  // 240,00 + 5,00 + 2,00 - 30,00 = 217,00.
  tx.InsertRows("CALCULOEVENTO",
                {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "VALOREVENTO", "COMPLEMENTAR"},
                {{1, 202472, 9, 9101, 30.0, 0},
                 {1, 202472, 9, 101, 5.0, 0},
                 {1, 202403, 9, 101, 2.0, 1},
                 {1, 202472, 9, 9102, 7.0, 0},
                 {1, 202404, 9, 9101, 1000.0, 0}});
  // Moved to Ponta Grossa in February, to Batel on the first of March.
  tx.Exec("INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, CLASSIFORGAN) "
          "VALUES (1, 9, DATE '2024-02-20', 2, '02.01')");
  tx.Exec("INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, CLASSIFORGAN) "
          "VALUES (1, 9, DATE '2024-03-01', 55, '01.01')");

  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pQuebra", "5"}, {"pTipo", "2"}});
  EXPECT_EQ(Textos(r, 10, "etqTotR0"), (Linhas{
                                         "      Total do Funcionário: 8 - Heitor Barbosa",
                                         "   Total da Filial: 1 - Matriz Curitiba",
                                         "      Total do Funcionário: 1 - Ana Paula Souza",
                                         "      Total do Funcionário: 9 - Isabela D'Ávila",
                                         "   Total da Filial: 2 - Filial Ponta Grossa",
                                         "Total da Empresa: 1 - Comercial Araucária Ltda",
                                     }));
  EXPECT_EQ(Textos(r, 13, "etqR4Linha"), (Linhas{"241,17", "108,00", "0,00", "217,00"}));

  // Line 2 lists only contract 1's second line, with its whole discount.
  r = Rodar({{"pCodigoEmpresa", "1"}, {"pQuebra", "4"}, {"pCodigoLinhaVT", "2"}});
  EXPECT_EQ(Textos(r, 13, "etqR4Linha"), (Linhas{"108,00"}));
  r = Rodar({{"pCodigoEmpresa", "1"}, {"pQuebra", "4"}, {"pCodigoFuncContr", "9"}});
  EXPECT_EQ(Textos(r, 13, "etqR4Linha"), (Linhas{"217,00"}));
}

// A voucher of a line without its row is no row of the listing; a line's
// other company and a workplace's establishment without their rows print
// their codes without a name.
TEST(RelacaoValeTranspFixture, RowsWithoutTheirCatalogueRows) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO LINHAVT (CODIGOLINHAVT, NOMELINHAVT, CODIGOOUTEMP, VALORPASSE) VALUES (78, 'Linha 78', 999, 3)");
  // Contract 9 on a line 77 that has no row, contract 8 on line 78.
  tx.Exec("INSERT INTO FUNCVALETRANSP (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPET, CODIGOLINHAVT, QTDEPASSE, VALORPASSE) "
          "VALUES (1, 9, DATE '2024-02-01', 77, 10, 1)");
  tx.Exec("INSERT INTO FUNCVALETRANSP (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPET, CODIGOLINHAVT, QTDEPASSE, VALORPASSE) "
          "VALUES (1, 8, DATE '2024-02-01', 78, 2, 3)");
  tx.Exec("INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, CLASSIFORGAN) "
          "VALUES (1, 8, DATE '2024-01-15', 77, '01.01')");

  const auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pQuebra", "2"}, {"pTipo", "2"}});
  const Linhas r0 = Textos(r, 10, "etqTotR0");
  for (const std::string t :
       {"   Total da Filial: 77 - ", "      Total da Outra Empresa: 999 - ", "         Total da Linha: 78 - Linha 78"})
    EXPECT_NE(std::find(r0.begin(), r0.end(), t), r0.end()) << t;
  // By establishment, other company and line: Matriz contract 9's 40 (not
  // the 10 of line 77), Ponta Grossa contract 1's 40 and 20, then
  // establishment 77's contract 8: other company 999's 2 before 1230's 42.
  EXPECT_EQ(Textos(r, 8, "QtdePasse"), (Linhas{"40", "40", "20", "2", "42"}));
}

TEST_F(RelacaoValeTransp, EmptyQueryPrintsNothing) {
  auto r = Rodar({{"pCompet", "01/01/2030"}});
  EXPECT_TRUE(Textos(r, 10, "etqTotR0").empty());
  EXPECT_TRUE(Textos(r, 11, "c0").empty());
}

}  // namespace
