// The vaccination notice: the due rule, the age window and the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORAvisoVacinacao.h"
#include "rtl/DateUtils.h"

namespace {

using cartasteste::Textos;
using Linhas = std::vector<std::string>;
using rtl::EncodeDate;

TEST(AvisoVacinacao, DueRule) {
  // A child of 3 years (inside the age window) at every issue date below.
  const auto nascimento = EncodeDate(2021, 1, 10);
  struct Caso {
    rtl::TDateTime emissao;
    const char* vacina;
    int controle;
    bool devida;
  };
  for (const Caso& c : {
           // Yearly control after a vaccination on 15 March: not due from
           // 1 March to 1 February of the next year, due before and after.
           Caso{EncodeDate(2024, 2, 29), "15/03/2024", 2, true}, Caso{EncodeDate(2024, 3, 1), "15/03/2024", 2, false},
           Caso{EncodeDate(2025, 2, 1), "15/03/2024", 2, false}, Caso{EncodeDate(2025, 2, 2), "15/03/2024", 2, true},
           // Half-yearly: five months.
           Caso{EncodeDate(2024, 8, 1), "15/03/2024", 3, false}, Caso{EncodeDate(2024, 8, 2), "15/03/2024", 3, true},
           // No date: always due; another control with a date: never.
           Caso{EncodeDate(2024, 3, 1), "", 2, true}, Caso{EncodeDate(2024, 3, 1), "  ", 1, true},
           Caso{EncodeDate(2030, 3, 1), "15/03/2024", 1, false},
       }) {
    const bool devida = TkrolORAvisoVacinacao::VacinacaoDevida(
        c.emissao, c.emissao == EncodeDate(2030, 3, 1) ? EncodeDate(2027, 1, 1) : nascimento, c.vacina, c.controle);
    EXPECT_EQ(devida, c.devida) << c.vacina << " " << c.controle << " " << c.emissao;
  }
}

TEST(AvisoVacinacao, AgeWindowInWholeMonths) {
  const auto emissao = EncodeDate(2024, 3, 1);
  struct Caso {
    rtl::TDateTime nascimento;
    bool devida;
  };
  for (const Caso& c : {Caso{EncodeDate(2022, 9, 2), false}, Caso{EncodeDate(2022, 9, 1), true},
                        Caso{EncodeDate(2017, 4, 1), true}, Caso{EncodeDate(2017, 3, 1), false}}) {
    EXPECT_EQ(TkrolORAvisoVacinacao::VacinacaoDevida(emissao, c.nascimento, "", 2), c.devida) << c.nascimento;
  }
}

TEST(AvisoVacinacao, SampleNoticeDatedInWords) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  // In March 2024 Téo's yearly vaccination of May 2023 is still in force;
  // from May (the default issue date) both children are due.
  const auto r = krwtest::RunReport("krolORAvisoVacinacao", std::string(), {{"pCompetEmissao", "01/03/2024"}});
  EXPECT_EQ(Textos(r, 8, "etqDependente"), Linhas{"Nina Prado Lins"});
  EXPECT_EQ(Textos(krwtest::RunReport("krolORAvisoVacinacao"), 8, "etqDependente"),
            (Linhas{"Téo Prado Lins", "Nina Prado Lins"}));
  ASSERT_EQ(Textos(r, 8, "etqEmpresa").size(), 1u);
  EXPECT_NE(Textos(r, 8, "etqEmpresa")[0].find(", 1 de março de 2024"), std::string::npos);
  EXPECT_ANY_THROW(krwtest::RunReport("krolORAvisoVacinacao", std::string(), {{"pCompetEmissao", "xx"}}));
}

}  // namespace
