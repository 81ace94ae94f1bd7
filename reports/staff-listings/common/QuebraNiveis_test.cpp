// The group keys the staff listings compile in, at routine level: the
// salary-change form (description from the lookup's first column) and the
// family's plain form (description by name) on rows whose org-chart codes
// differ only in their second level.
#include <gtest/gtest.h>

#include "QuebraOrganograma.h"
#include "QuebraSalarioAlterado.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"

namespace {

// Company 1, establishment 1: units 01.01 and 01.02 (the sample's), then the
// same unit in lower case.
Kutildb::TDataSetPtr Linhas() {
  return Kutildb::ExecutarSQL(
      "SELECT 1 AS CODIGOEMPRESA, CAST('Comercial' AS VARCHAR(20)) AS NOMEEMPRESA, 1 AS CODIGOESTAB, "
      "CAST('Matriz' AS VARCHAR(20)) AS NOMEESTAB, CAST('01.01' AS VARCHAR(20)) AS CLASSIFORGAN, "
      "CAST('x' AS VARCHAR(20)) AS DESCRORGAN FROM RDB$DATABASE "
      "UNION ALL SELECT 1, 'Comercial', 1, 'Matriz', '01.02', 'x' FROM RDB$DATABASE "
      "UNION ALL SELECT 1, 'COMERCIAL', 1, 'matriz', '01.02', 'x' FROM RDB$DATABASE");
}

TEST(QuebraNiveis, SecondUnitLevelBreaksAloneAndNoStatementRunsInABreakTest) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  auto ds = Linhas();
  PayrollListings::TQuebraSalarioAlterado salario;
  salario.Preparar(ds.get(), 2, 6);
  Ferias::TQuebraOrganograma familia;
  familia.Preparar(ds.get());
  familia.NivelOrganograma = 2;
  familia.UltimoNivel = 6;
  familia.CamposChave = {{3, 0}, {4, 2}, {5, 4}, {6, 4}};
  familia.CamposDescricao = {{3, 1}, {4, 3}, {5, 5}, {6, 5}};
  for (int n = 3; n <= 6; ++n) {
    salario.AbrirNivel(n);
    familia.AbrirNivel(n);
  }
  // Depth 1 and 2 of 01.01, their descriptions looked up.
  EXPECT_EQ(salario.Chave(5), "01");
  EXPECT_EQ(salario.Descricao(5), "Administração");
  EXPECT_EQ(salario.Chave(6), "01.01");
  EXPECT_EQ(salario.Descricao(6), "Financeiro");
  EXPECT_EQ(familia.ChavesQuebra[6], (std::pair<std::string, std::string>{"01.01", "Financeiro"}));
  const int consultasSalario = salario.ConsultasOrganograma();
  const int consultasFamilia = familia.ConsultasOrganograma();

  ds->Next();  // 01.02: the second level alone changes
  EXPECT_TRUE(familia.HouveQuebra(6));
  EXPECT_FALSE(familia.HouveQuebra(5));
  EXPECT_FALSE(familia.HouveQuebra(2));
  EXPECT_TRUE(salario.HouveQuebra(6));
  EXPECT_FALSE(salario.HouveQuebra(5));
  EXPECT_FALSE(salario.HouveQuebra(2));
  salario.AbrirNivel(6);
  familia.AbrirNivel(6);
  const int depoisAbrir = salario.ConsultasOrganograma();

  ds->Next();  // the same keys in other case: no break
  EXPECT_FALSE(salario.HouveQuebra(6));
  EXPECT_FALSE(familia.HouveQuebra(6));
  EXPECT_EQ(salario.ConsultasOrganograma(), depoisAbrir);
  EXPECT_EQ(familia.ConsultasOrganograma(), consultasFamilia + 1);
  EXPECT_EQ(depoisAbrir, consultasSalario + 1);
}

}  // namespace
