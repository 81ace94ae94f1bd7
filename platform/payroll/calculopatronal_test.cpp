// The eSocial switch of a company's month: the ESOCIALCFG row in force at the
// competence, asked of the per-run reader and of the singleton, on rows each
// test inserts.
#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "payroll/Krolcalculopatronal.h"
#include "rtl/DateUtils.h"

namespace {

using rtl::EncodeDate;
using rtl::EncodeDateTime;
using rtl::Variant;

class CalculoPatronal : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }
  krwtest::TestTransaction tx;
};

TEST_F(CalculoPatronal, RowInForceAtTheCompetence) {
  struct Linha {
    int ano, mes;
    Variant calculo;
  };
  for (const Linha& l : {Linha{2023, 1, 1}, Linha{2024, 3, 0}, Linha{2024, 6, Variant::Null()}, Linha{2024, 9, 1}})
    tx.Insert("ESOCIALCFG", {{"CODIGOEMPRESA", 981},
                             {"DATAINICIAL", Variant(EncodeDate(l.ano, l.mes, 1))},
                             {"CALCULOPATRONAL", l.calculo}});
  struct Caso {
    const char* nome;
    int empresa;
    rtl::TDateTime compet;
    bool usar;
  };
  const Caso casos[] = {
      {"before the first row", 981, EncodeDate(2022, 12, 31), false},
      {"the first row's own day", 981, EncodeDate(2023, 1, 1), true},
      {"late on the day before a change", 981, EncodeDateTime(2024, 2, 29, 23, 59, 0, 0), true},
      {"a change is in force from its day's first moment", 981, EncodeDateTime(2024, 3, 1, 12, 0, 0, 0), false},
      {"a null switch says no", 981, EncodeDate(2024, 7, 1), false},
      {"the latest row", 981, EncodeDate(2030, 1, 1), true},
      {"a company without rows", 982, EncodeDate(2024, 1, 1), false},
  };
  // One reader for every question, asked across companies and back.
  Krolcalculopatronal::TCalculoPatronalEmpresas leitor;
  for (const Caso& c : casos) {
    EXPECT_EQ(leitor.Usar(c.empresa, c.compet), c.usar) << c.nome;
    EXPECT_EQ(Krolcalculopatronal::kSingletonCursorCfgEmpresaRol().UsarCalculoPatronaleSocial(c.empresa, c.compet),
              c.usar)
        << c.nome;
  }
}

}  // namespace
