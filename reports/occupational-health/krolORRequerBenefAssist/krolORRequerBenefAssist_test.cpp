// The assistance benefit form: the parents (one blank when absent, the last
// of each sex by name) and its boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using Linhas = std::vector<std::string>;

// One row of the main query that the tests substitute. The defaults (contract 2, sex 1, civil
// status 1, no disability) let a test name just the field it varies.
struct Empregado {
  int contrato = 2;
  int sexo = 1;
  int estadoCivil = 1;
  int defFisica = 0;
};

// Each employee becomes one SELECT over RDB$DATABASE, Firebird's one-row table, so it yields
// exactly one row. UNION ALL keeps identical rows, which a plain UNION would merge.
krw::ReportDefinition Definicao(const std::vector<Empregado>& linhas) {
  std::string sql;
  for (const Empregado& e : linhas) {
    if (!sql.empty()) sql += " UNION ALL ";
    sql += "SELECT 1 AS CODIGOEMPRESA, 'Empresa' AS NOMEEMPRESA, " + std::to_string(e.contrato) +
           " AS CODIGOFUNCCONTR, 'Empregado' AS NOMEFUNC, '' AS INSCRFEDERAL, '' AS PIS, DATE '1990-01-01' AS DATANASC, " +
           std::to_string(e.sexo) + " AS SEXO, " + std::to_string(e.estadoCivil) + " AS ESTADOCIVIL, " +
           std::to_string(e.defFisica) + " AS DEFFISICA FROM RDB$DATABASE";
  }
  return cartasteste::ComConsulta(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRequerBenefAssist.json"), sql);
}

class RequerBenefAssist : public ::testing::Test {
 protected:
  // As a member with a constructor, this opens the database before the test body runs. GoogleTest
  // builds a new fixture for each test, so each one opens it again.
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
};

std::string Primeiro(const krwhost::RunResult& r, const char* objeto, size_t i = 0) {
  const auto t = cartasteste::Textos(r, 8, objeto);
  return i < t.size() ? t[i] : "<none>";
}

TEST_F(RequerBenefAssist, Boxes) {
  // The codes do not follow the printed order: 4 ticks Separado, the third box, and 3 ticks
  // Divorciado, the fourth. Code 0 ticks nothing.
  const struct {
    int estado;
    const char* esperado;
  } estados[] = {
      {1, "(x) Solteiro  () Casado  () Separado  () Divorciado  () Viúvo/outros"},
      {2, "() Solteiro  (x) Casado  () Separado  () Divorciado  () Viúvo/outros"},
      {4, "() Solteiro  () Casado  (x) Separado  () Divorciado  () Viúvo/outros"},
      {3, "() Solteiro  () Casado  () Separado  (x) Divorciado  () Viúvo/outros"},
      {5, "() Solteiro  () Casado  () Separado  () Divorciado  (x) Viúvo/outros"},
      {0, "() Solteiro  () Casado  () Separado  () Divorciado  () Viúvo/outros"},
  };
  for (const auto& c : estados) {
    // The case under test is the second row, hence index 1 below. The first row keeps status 1, so
    // a Solteiro tick carried over from it would break the case of status 0.
    const auto r = krwtest::RunReport("krolORRequerBenefAssist", Definicao({{}, {.contrato = 3, .estadoCivil = c.estado}}));
    EXPECT_EQ(Primeiro(r, "etqEstadoCivil", 1), std::string("Estado civil: ") + c.esperado) << c.estado;
  }
  // The disability box follows the employee's row, while the other two answers come from
  // parameters. For pIdoso, "1" ticks the box and "sim" does not.
  const struct {
    const char* recebe;
    const char* idoso;
    int def;
    const char* especie;
    const char* beneficio;
  } respostas[] = {
      {"", "0", 0, "() Pessoa com deficiência  () Idoso", "(x) Não  () Sim"},
      {" ", "1", 1, "(x) Pessoa com deficiência  (x) Idoso", "() Não  (x) Sim"},
      {"S", "sim", 0, "() Pessoa com deficiência  () Idoso", "(x) Não  () Sim"},
  };
  for (const auto& c : respostas) {
    const auto r = krwtest::RunReport("krolORRequerBenefAssist", Definicao({{.defFisica = c.def}}),
                                      {{"pRecebeBenef", c.recebe}, {"pIdoso", c.idoso}});
    EXPECT_EQ(Primeiro(r, "etqEspecie"), std::string("Espécie: ") + c.especie) << c.idoso;
    EXPECT_EQ(Primeiro(r, "etqBeneficio"), std::string("Recebe outro benefício: ") + c.beneficio) << c.recebe;
  }
}

TEST_F(RequerBenefAssist, Parents) {
  krwtest::TestTransaction tx;
  // Contract 3 of company 1 (person 102): two fathers; contract 2: no parents.
  tx.Exec("DELETE FROM DEPENDENTE WHERE CODIGOFUNC IN (101, 102) AND PARENTESCO = '03'");
  // Zacarias has the lower code and is inserted first, yet sorts after Abel. Expecting him shows
  // that the name decides, not the code or the order of insertion.
  for (auto [dep, nome] : {std::pair{31, "Zacarias Mendes"}, std::pair{32, "Abel Mendes"}})
    tx.Insert("DEPENDENTE", {{"CODIGOFUNC", 102},
                             {"CODIGODEPEND", dep},
                             {"NOMEDEPEND", nome},
                             {"PARENTESCO", "03"},
                             {"SEXO", 1},
                             {"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", 3}});
  // The contract without parents comes second, so a father's name left over from the first row
  // would be caught.
  const auto r = krwtest::RunReport("krolORRequerBenefAssist", Definicao({{.contrato = 3}, {.contrato = 2}}));
  EXPECT_EQ(cartasteste::Textos(r, 8, "etqPai"), (Linhas{"Nome do pai: Zacarias Mendes", "Nome do pai:  "}));
  // No mother is on record for either contract, so the label's own space is followed by the single
  // blank that stands for an absent parent.
  EXPECT_EQ(cartasteste::Textos(r, 8, "etqMae"), (Linhas{"Nome da mãe:  ", "Nome da mãe:  "}));
}

// No definition is passed here, so the rows do not come from the substituted query and the names
// expected are those of the sample data.
TEST_F(RequerBenefAssist, SamplePrintsTheParents) {
  const auto r = krwtest::RunReport("krolORRequerBenefAssist");
  EXPECT_EQ(Primeiro(r, "etqPai"), "Nome do pai: José Carlos Pires");
  EXPECT_EQ(Primeiro(r, "etqMae"), "Nome da mãe: Maria das Graças Pires");
}

}  // namespace
