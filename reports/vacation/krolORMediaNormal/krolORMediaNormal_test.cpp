// The ordinary averages statement through the host path: the December 2023
// payroll of contract 7 (averaged events 2100 by hours and 2101 by values),
// with options, periods and contracts added in a rolled-back transaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "krolORMediaNormal.h"
#include "report/Definition.h"
#include "rtl/Exception.h"

namespace {

using krwtest::ParamValues;

krw::ReportDefinition Definicao(const std::string& entregavel = "krolORMediaNormal") {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + entregavel + ".json");
}

krwhost::RunResult Rodar(const ParamValues& p, const krw::ReportDefinition& d = Definicao()) {
  return krwtest::RunReport("krolORMediaNormal", d, p);
}

// The texts of every printed section n, each as its objects' texts.
std::vector<std::vector<std::string>> Secao(const krwhost::RunResult& r, int n) {
  std::vector<std::vector<std::string>> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number == n) {
        std::vector<std::string> textos;
        for (const auto& o : s.Objects) textos.push_back(o.Text);
        out.push_back(textos);
      }
  return out;
}

std::string Texto(const krwhost::RunResult& r) {
  std::string t;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      t += std::to_string(s.Number) + ":";
      for (const auto& o : s.Objects)
        if (!o.Text.empty()) t += " " + o.Text;
      t += "\n";
    }
  return t;
}

// A table: its month labels (the non-empty columns of its heading line)
// and the total of its "Original" line.
struct Tabela {
  std::vector<std::string> Meses;
  std::string TotalOriginal;
};

std::vector<Tabela> Tabelas(const krwhost::RunResult& r) {
  std::vector<Tabela> out;
  for (const auto& l : Secao(r, 9)) {
    if (l.at(0) == "Referencia") {
      Tabela t;
      for (size_t j = 1; j <= 13; ++j)
        if (!l.at(j).empty()) t.Meses.push_back(l[j]);
      out.push_back(t);
    } else if (l.at(0) == "Original" && !out.empty()) {
      out.back().TotalOriginal = l.at(14);
    }
  }
  return out;
}

class MediaNormal : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(MediaNormal, EmptySelectionStillSetsTheHostReportSetting) {
  Krwclass::TkrwReport rep(Definicao());
  std::string sql = rep.GetQueries(0).GetSQL();
  sql.replace(sql.find(krw::kMarcadorFiltros), std::string(krw::kMarcadorFiltros).size(), " AND 1 = 0");
  rep.AnexarDataSet(0, Kutildb::ExecutarSQL(sql));
  TkrolORMediaNormal relatorio(&rep);
  relatorio.ImprimirInterno();
  EXPECT_EQ(rep.Tag, 60);
  EXPECT_EQ(rep.ListaMensagem().Count(), 0);
}

TEST_F(MediaNormal, SamplePayrollPrintsOneEmployeeWithBothAveragedEvents) {
  auto r = Rodar({});
  ASSERT_TRUE(r.Messages.empty());
  ASSERT_EQ(Secao(r, 8).size(), 1u) << Texto(r);
  EXPECT_EQ(Secao(r, 13).size(), 2u);
  // One summary line per averaged event, the first used option's: 2100's
  // 12 months (union 1 excludes its 6-month option), 44:00 over 12 = 3:40 at
  // 25,24 = 92,55; 2101's 6 months, 2.497,50 corrected over the 5 months
  // with commissions.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 16, "etqValorMedia"),
            (std::vector<std::string>{"92,55", "499,50"}));
  EXPECT_EQ(Secao(r, 12).back().at(0),
            "Obs: Colunas de média em itálico são de competências não utilizadas.");
}

TEST_F(MediaNormal, GroupHeaderHasOneLinePerLevel) {
  auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrg", "2"}});
  const auto cabecalhos = Secao(r, 1);
  ASSERT_FALSE(cabecalhos.empty()) << Texto(r);
  // Title, page number, then the establishment and the two org-chart levels.
  EXPECT_EQ(cabecalhos.front().at(2),
            "    Filial: 2 - Filial Ponta Grossa\n       Organograma[1]: 02 - Vendas\n          "
            "Organograma[2]: 02.01 - Loja Ponta Grossa");
}

TEST_F(MediaNormal, UnusedMonthsLeftOutUnlessDiscardedOptionsPrint) {
  // Without union 1's exclusion of its 6-month option, that option is the
  // hour average's best.
  krwtest::TestTransaction tx;
  tx.Exec("DELETE FROM SINDEXCECAOMEDIADET WHERE CODIGOSIND = 1 AND CODIGOEVENTO = 2100");
  // The used 6-month hour option lists 12 months and uses the 5 with hours.
  auto normal = Tabelas(Rodar({{"pMediasNaoUtilizadas", "0"}}));
  ASSERT_FALSE(normal.empty());
  EXPECT_EQ(normal.front().Meses,
            (std::vector<std::string>{"07/2023", "08/2023", "09/2023", "10/2023", "11/2023"}));
  // No discarded option prints: one table per averaged event.
  EXPECT_EQ(normal.size(), 2u);
  EXPECT_EQ(Tabelas(Rodar({{"pMediasNaoUtilizadas", "1"}})).at(1).Meses.size(), 12u);
  // The vacation statement keeps them (in italics): contract 7's vacation,
  // the twelve months of its acquisition period.
  auto ferias = Tabelas(krwtest::RunReport("krolORMediaFerias", Definicao("krolORMediaFerias"),
                                           {{"pMediasNaoUtilizadas", "0"}, {"pCodigoFuncContr", "7"}}));
  ASSERT_FALSE(ferias.empty());
  EXPECT_EQ(ferias.front().Meses.size(), 12u);
}

TEST_F(MediaNormal, MoreThanThirteenMonthsShowTheLatestThirteenAndCountAll) {
  krwtest::TestTransaction tx;
  for (int meses : {13, 14, 15})
    tx.Exec("INSERT INTO EVENTOMEDIAOPCAO (CODIGOEVENTO, MESES, TIPODIVISOR) VALUES (2101, " +
            std::to_string(meses) + ", 1)");
  // Commissions in September 2022, the oldest month of the 15-month window.
  tx.Exec(
      "INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, DESCRPERCALCULO, COMPET, "
      "DATAINICIAL, DATAFINAL, DATAPGTO) VALUES (1, 202209, 1, 'Folha setembro/2022', DATE '2022-09-01', "
      "DATE "
      "'2022-09-01', DATE '2022-09-30', DATE '2022-10-05')");
  tx.Exec(
      "INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, "
      "REFEREVENTO, "
      "VALOREVENTO, COMPLEMENTAR) VALUES (1, 202209, 7, 60, 0, 100, 0)");
  auto r = Rodar({});
  ASSERT_TRUE(r.Messages.empty());
  auto t = Tabelas(r);
  // 2101's options in order: 15, 14, 13, 12 months (discarded), 6 (used).
  ASSERT_GE(t.size(), 5u) << Texto(r);
  const std::vector<Tabela> comissoes(t.end() - 5, t.end());
  const std::vector<std::string> ultimos13{"11/2022", "12/2022", "01/2023", "02/2023", "03/2023",
                                           "04/2023", "05/2023", "06/2023", "07/2023", "08/2023",
                                           "09/2023", "10/2023", "11/2023"};
  EXPECT_EQ(comissoes[0].Meses, ultimos13);
  EXPECT_EQ(comissoes[0].TotalOriginal, "2.530,00");  // September 2022 has no column but counts
  EXPECT_EQ(comissoes[1].Meses, ultimos13);
  EXPECT_EQ(comissoes[1].TotalOriginal, "2.430,00");
  EXPECT_EQ(comissoes[2].Meses, ultimos13);
  // 15 months listed, 12 used: the 12.
  EXPECT_EQ(comissoes[3].Meses, std::vector<std::string>(ultimos13.begin() + 1, ultimos13.end()));
}

TEST_F(MediaNormal, TwoPeriodsOfOneContractRunOneQuery) {
  krwtest::TestTransaction tx;
  tx.Exec(
      "INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, "
      "REFEREVENTO, "
      "VALOREVENTO, COMPLEMENTAR) VALUES (1, 202311, 7, 2100, 300, 100, 0)");
  auto r = Rodar({{"pCodigoPerCalculo", "202311;202312"}});
  ASSERT_TRUE(r.Messages.empty());
  auto blocos = krwtest::TextosDoObjeto(r.Document, 8, "etqCompet");
  EXPECT_EQ(blocos, (std::vector<std::string>{"Competência: 01/11/2023  Período: 202311"})) << Texto(r);
  // The November calculation holds 2100 only.
  EXPECT_EQ(Secao(r, 13).size(), 1u);
}

TEST_F(MediaNormal, FailureAtTheSecondEmployeeIsListedUnderErro) {
  krwtest::TestTransaction tx;
  tx.Exec(
      "INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, "
      "REFEREVENTO, "
      "VALOREVENTO, COMPLEMENTAR) VALUES (1, 202312, 8, 2100, 300, 100, 0)");
  krw::ReportDefinition d = Definicao();
  std::string& sql = d.Queries.at(0).Sql;
  const std::string campo = "FSI.CODIGOSIND,";
  ASSERT_NE(sql.find(campo), std::string::npos);
  sql.replace(
      sql.find(campo), campo.size(),
      "CASE WHEN X.CODIGOFUNCCONTR = 8 THEN 'x' ELSE CAST(FSI.CODIGOSIND AS VARCHAR(10)) END AS CODIGOSIND,");
  auto r = Rodar({{"pQuebraFunc", "0"}}, d);
  EXPECT_EQ(Secao(r, 8).size(), 1u) << Texto(r);
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Title, "Erro");
  EXPECT_EQ(r.Messages[0].Text.rfind("5: ", 0), 0u) << r.Messages[0].Text;

  // Without the field at all the failure precedes the first step: the host
  // gets it.
  krw::ReportDefinition semCampo = Definicao();
  std::string& s2 = semCampo.Queries.at(0).Sql;
  s2.replace(s2.find("FL.CLASSIFORGAN,"), 16, "");
  EXPECT_THROW(Rodar({}, semCampo), rtl::Exception);
}

// The teacher of company 2 (contract 8, class types 1 "Aula regular" at
// 32.50 and 2 "Aula extra" at 40.00) with overtime per class type in
// February and March 2024 and the overtime average in an April payroll.
void Professor(krwtest::TestTransaction& tx) {
  tx.Exec(
      "INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, DESCRPERCALCULO, COMPET, "
      "DATAINICIAL, DATAFINAL, DATAPGTO) VALUES (2, 202405, 1, 'Folha abril/2024', DATE '2024-04-01', DATE "
      "'2024-04-01', DATE '2024-04-30', DATE '2024-05-05')");
  tx.Exec(
      "INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, "
      "REFEREVENTO, "
      "VALOREVENTO, COMPLEMENTAR) VALUES (2, 202405, 8, 2100, 0, 300, 0)");
  const char* linhas[] = {"202403, 8, 1, 2, 600, 0", "202404, 8, 1, 2, 300, 0", "202403, 8, 2, 2, 120, 0",
                          "202405, 8, 1, 2100, 0, 180", "202405, 8, 2, 2100, 0, 120"};
  for (const char* l : linhas)
    tx.Exec(std::string("INSERT INTO CALCULOPROF (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, "
                        "CODIGOPROFTIPOAULA, CODIGOEVENTO, REFEREVENTO, VALOREVENTO) VALUES (2, ") +
            l + ")");
}

TEST_F(MediaNormal, TeacherDetailByMode) {
  krwtest::TestTransaction tx;
  Professor(tx);
  // (section, first text) of the headers and titles, in print order.
  auto titulos = [](const krwhost::RunResult& r) {
    std::vector<std::string> out;
    for (const auto& p : r.Document.Pages)
      for (const auto& s : p.Sections)
        if (s.Number == 13 || (s.Number == 12 && s.Objects.at(0).Text.rfind("Detalhamento", 0) == 0))
          out.push_back(s.Objects.at(0).Text);
    return out;
  };
  const ParamValues base{{"pCodigoEmpresa", "2"}, {"pCodigoPerCalculo", "202405"}};
  auto com = [&](const char* modo) {
    ParamValues p = base;
    p.emplace_back("pDetalharEventosProfessores", modo);
    return Rodar(p);
  };
  const std::string evento = "Evento de Média: 2100 - Média de horas extras";
  const std::string tipo1 = "Detalhamento Tipo Aula : 1-Aula regular";
  const std::string tipo2 = "Detalhamento Tipo Aula : 2-Aula extra";
  auto r1 = com("1");
  ASSERT_TRUE(r1.Messages.empty());
  EXPECT_EQ(titulos(r1), (std::vector<std::string>{evento, tipo1, tipo2})) << Texto(r1);
  auto r2 = com("2");
  EXPECT_EQ(titulos(r2), (std::vector<std::string>{tipo1, evento, tipo2, evento})) << Texto(r2);
  auto r0 = com("0");
  EXPECT_EQ(titulos(r0), (std::vector<std::string>{evento})) << Texto(r0);
  // A teacher option shows its hour value (class type 1: 32.50 + 50%) as
  // hour value and salary, and its class type's value as the event value.
  auto bloco = Secao(r1, 8);
  ASSERT_EQ(bloco.size(), 1u);
  EXPECT_EQ(bloco[0].at(3), "Salário: 48,75");
  EXPECT_EQ(bloco[0].at(4), "Valor Hora: 48,75");
  EXPECT_EQ(krwtest::TextosDoObjeto(r2.Document, 13, "etqEventoMedia").size(), 2u);
  // Mode 1's tables: the discarded and the used option of each class type,
  // each on its own months.
  auto t = Tabelas(r1);
  ASSERT_EQ(t.size(), 4u) << Texto(r1);
  EXPECT_EQ(t[1].TotalOriginal, "015:00");
  EXPECT_EQ(t[3].TotalOriginal, "002:00");
}

}  // namespace
