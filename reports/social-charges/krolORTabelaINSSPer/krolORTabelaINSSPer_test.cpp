// The INSS tables by period on the test database: headings only over bands,
// bands in the order of their upper limit, no band query without the option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using Textos = std::vector<std::string>;

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  return krwtest::TextosDoObjeto(r.Document, secao, nome);
}

class TabelaINSSPer : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  // A table (code 7) of 2030 whose INSS bands are inserted highest first and
  // which has no family-allowance band.
  void Tabela(krwtest::TestTransaction& tx) {
    tx.Insert("TABELAINSS", {{"CODIGOTABINSS", 7}, {"DESCRTABINSS", "Teste"}});
    const double limites[][2] = {{3000.01, 9000}, {0, 1500}, {1500.01, 3000}};
    for (const auto& l : limites) {
      tx.Insert("FAIXAINSS", {{"DATAINICIAL", rtl::EncodeDate(2030, 1, 1)}, {"CODIGOTABINSS", 7}, {"TIPOFAIXA", 1},
                              {"LIMITEDE", l[0]}, {"LIMITEATE", l[1]}, {"ALIQUOTA", 10.0}, {"DEDUZIR", 0.0}});
    }
  }
};

TEST_F(TabelaINSSPer, BandsPrintByUpperLimitUnderTheirHeadingOnly) {
  krwtest::TestTransaction tx;
  Tabela(tx);
  auto r = krwtest::RunReport("krolORTabelaINSSPer", std::string(), {{"pCodigoTabINSS", "7"}});
  EXPECT_EQ(Objeto(r, 10, "etqLimiteAte"), (Textos{"1.500,00", "3.000,00", "9.000,00"}));
  // The INSS heading prints; no family-allowance heading without its bands.
  EXPECT_EQ(Objeto(r, 9, "etqR0"), Textos{"Faixa INSS"});
  EXPECT_TRUE(Objeto(r, 11, "etqLimitAte").empty());
}

TEST_F(TabelaINSSPer, WithoutTheOptionOnlyThePeriodsPrint) {
  krwtest::TestTransaction tx;
  Tabela(tx);
  auto r = krwtest::RunReport("krolORTabelaINSSPer", std::string(), {{"pCodigoTabINSS", "7"}, {"pListarFaixas", "0"}});
  EXPECT_EQ(Objeto(r, 8, "etqInicio"), Textos{"Início: 01/01/2030"});
  EXPECT_TRUE(Objeto(r, 9, "etqR0").empty());
  EXPECT_TRUE(Objeto(r, 10, "etqLimiteAte").empty());
}

}  // namespace
