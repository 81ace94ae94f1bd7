// The summarised INSS statement through the host path on the sample
// database (competence 01/2024): the break tree by grouping choice, the
// relief block under the page header, the GPS block and its net, the
// self-employed recalculation, the period check and the event-5043 notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORDemonstrativoINSSResumido.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"

namespace {

using krwtest::ParamValues;
using Textos = std::vector<std::string>;

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  Textos out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number == secao)
        for (const auto& o : s.Objects)
          if (o.Name == nome) out.push_back(o.Text);
  return out;
}
std::vector<int> Ordem(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) out.push_back(s.Number);
  return out;
}
bool Algum(const Textos& t, const std::string& inicio) {
  for (const auto& s : t)
    if (s.rfind(inicio, 0) == 0) return true;
  return false;
}

class DemonstrativoINSS : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  krwhost::RunResult Rodar(ParamValues p) {
    return krwtest::RunReport("krolORDemonstrativoINSSResumido", std::string(), p);
  }
};

TEST(GPSLiquido, BelowTheMinimumTheCompensationIsNotApplied) {
  struct Caso {
    double a, c, m;
    int imprimirDebito;
    double liquido;
  };
  for (const Caso& k : {Caso{20, 6, 0, 0, 14}, Caso{12, 6, 0, 1, 12}, Caso{16, 6, 0, 0, 10}, Caso{20, 6, 2, 0, 12},
                        // Formerly a + (a - c) - m = 18: the amount counted twice.
                        Caso{12, 6, 0, 0, 12}, Caso{12, 6, 0, 2, 12}}) {
    EXPECT_DOUBLE_EQ(TkrolORDemonstrativoINSSResumido::LiquidoGPS(k.a, k.c, k.m, k.imprimirDebito), k.liquido)
        << k.a << " " << k.c << " " << k.m << " " << k.imprimirDebito;
  }
}

TEST_F(DemonstrativoINSS, BreakTreeByGroupingChoice) {
  struct Caso {
    std::string quebra;
    bool filial, tipoContrato, organograma, categoria;
  };
  for (const Caso& k : {Caso{"0", false, true, false, false}, Caso{"1", true, true, false, false},
                        Caso{"2", true, true, false, false}, Caso{"4", true, true, true, false},
                        Caso{"5", false, true, false, false}, Caso{"6", false, false, false, true}}) {
    auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoPerCalculo", "202401"}, {"pQuebra", k.quebra}});
    const auto cab = Objeto(r, 11, "etq11R0");
    EXPECT_EQ(Algum(cab, "Filial: "), k.filial) << k.quebra;
    EXPECT_EQ(Algum(cab, "Tipo Contrato: "), k.tipoContrato) << k.quebra;
    EXPECT_EQ(Algum(cab, "Organograma: "), k.organograma) << k.quebra;
    EXPECT_EQ(Algum(cab, "  Categoria: Empregado"), k.categoria) << k.quebra;
    // The company level prints no total line of its own.
    for (const auto& t : Objeto(r, 13, "etq13R0")) EXPECT_NE(t.rfind("Total ", 0), 0u) << t;
    // One GPS block, after the company and calculation-type total.
    EXPECT_EQ(Objeto(r, 18, "etqGPS").size(), 1u) << k.quebra;
  }
}

TEST_F(DemonstrativoINSS, OneLinePerEmployeeAndReliefBlockUnderTheHeader) {
  auto r = Rodar({{"pCodigoEmpresa", "1;2"}, {"pCodigoPerCalculo", "202401"}});
  const auto ordem = Ordem(r);
  // Company 1 (no relief): section 9 alone after its header; company 2
  // (size 11): the relief figures, then section 9.
  ASSERT_GE(ordem.size(), 3u);
  EXPECT_EQ((std::vector<int>{ordem[0], ordem[1]}), (std::vector<int>{1, 9}));
  bool alivio = false;
  for (size_t i = 0; i + 2 < ordem.size(); ++i) alivio = alivio || (ordem[i] == 1 && ordem[i + 1] == 8 && ordem[i + 2] == 9);
  EXPECT_TRUE(alivio);
  EXPECT_EQ(Objeto(r, 8, "etqDeson").at(0),
            "Desoneração - Receita bruta não substituída: 78.400,00   Receita bruta total: 112.000,00   Fator: 0,7000   "
            "Alíquota aplicada: 0,14000   Opção: 01/01/2023");
}

TEST_F(DemonstrativoINSS, SelfEmployedShareFromService9062ElseAsQueried) {
  auto parte = [&] {
    auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pCodigoPerCalculo", "202401"}});
    const auto nomes = Objeto(r, 12, "etq12R1");
    const auto partes = Objeto(r, 12, "etq12R16");
    for (size_t i = 0; i < nomes.size(); ++i)
      if (nomes[i] == "Carlos Prestador Autônomo") return partes[i];
    return std::string("(none)");
  };
  EXPECT_EQ(parte(), "380,00");
  krwtest::TestTransaction tx;
  tx.Exec("DELETE FROM TERCEIROPGTOSERVICO WHERE CODIGOSERVICO = 9062");
  EXPECT_EQ(parte(), "400,00");
}

TEST_F(DemonstrativoINSS, GPSBlockSubtractsTheCompanysCompensations) {
  auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pCodigoPerCalculo", "202401"}});
  EXPECT_EQ(Objeto(r, 18, "etqGPSComp"), Textos{"Compensação: 80,00"});
  EXPECT_EQ(Objeto(r, 18, "etqGPSMObra"), Textos{"Comp. mão de obra: 25,00"});
  auto r1 = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoPerCalculo", "202401"}});
  EXPECT_EQ(Objeto(r1, 18, "etqGPSComp"), Textos{"Compensação: 0,00"});
}

TEST_F(DemonstrativoINSS, PeriodOfAnotherCompetenceIsRefused) {
  try {
    Rodar({{"pCodigoPerCalculo", "202401"}, {"pCompetencia", "01/02/2024"}});
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_NE(e.Message().find("Período de cálculo informado não é da competência informada."), std::string::npos);
  }
}

TEST_F(DemonstrativoINSS, Event5043WithoutBaseIsListedUnderItsTitle) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT) SELECT 5043, "
          "'Parte empresa 13º', '7', '0', '09.09.43' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM EVENTO WHERE "
          "CODIGOEVENTO = 5043)");
  tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 2}, {"CODIGOPERCALCULO", 202401}, {"CODIGOFUNCCONTR", 3},
                              {"CODIGOEVENTO", 5043}, {"VALOREVENTO", 10.0}, {"BASEEVENTO", 0.0}});
  auto r = Rodar({{"pCodigoEmpresa", "2"}});
  bool achou = false;
  for (const auto& m : r.Messages) achou = achou || (m.Title == "Mensagem" && m.Text.find("Contrato: 3") != std::string::npos);
  EXPECT_TRUE(achou);
  std::string titulos;
  for (const auto& m : r.Messages) titulos += m.Text + "|";
  EXPECT_NE(titulos.find("Falta informações no evento interno 5043"), std::string::npos) << titulos;
}

}  // namespace
