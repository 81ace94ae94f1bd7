// The printed name of declarations on main datasets with and without the
// social name.
#include "PreparaNomeFuncSocial.h"

#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "report/Krwclass.h"
#include "report/TestDefinicao.h"

namespace {

// The overrides are empty so that the helper can run on a report object without printing anything.
struct TRelatorio : Krwbasedll::TkrwBaseDll {
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return {}; }
  void ImprimirInterno() override {}
};

// Runs the helper against a main dataset of one row with the given select list, and returns what
// the report variable holds afterwards.
std::string NomeImpresso(const std::string& colunas) {
  krw::ReportDefinition def;
  def.Name = "teste";
  def.Queries.push_back({"Step_1", "SELECT 1 FROM RDB$DATABASE"});
  def.Variables.push_back("pNomeFuncSocial");
  Krwclass::TkrwReport rep(def);
  rep.AnexarDataSet(0, Kutildb::ExecutarSQL("SELECT " + colunas + " FROM RDB$DATABASE"));
  // Preset to a text that no case expects, so a helper that wrote nothing would fail the
  // comparison.
  rep.SetValues("pNomeFuncSocial", "antes");
  TRelatorio r(&rep);
  Ferias::PreparaNomeFuncionario(r);
  return rep.GetValues("pNomeFuncSocial");
}

TEST(PreparaNomeFuncionario, SocialNameOnlyWhenPresentAndNotBlank) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  struct Caso {
    const char* colunas;
    const char* nome;
  };
  for (const Caso& c : {
           Caso{"CAST('Ana Souza' AS VARCHAR(20)) AS NOMEFUNC", "Ana Souza"},
           Caso{"CAST('Ana Souza' AS VARCHAR(20)) AS NOMEFUNC, CAST(NULL AS VARCHAR(20)) AS NOMESOCIAL",
                "Ana Souza"},
           Caso{"CAST('Ana Souza' AS VARCHAR(20)) AS NOMEFUNC, CAST('   ' AS VARCHAR(20)) AS NOMESOCIAL",
                "Ana Souza"},
           // A social name prints as stored, blanks included.
           Caso{"CAST('Ana Souza' AS VARCHAR(20)) AS NOMEFUNC, CAST(' Caio ' AS VARCHAR(20)) AS NOMESOCIAL",
                " Caio "},
       }) {
    EXPECT_EQ(NomeImpresso(c.colunas), c.nome) << c.colunas;
  }
  // With the registered name missing, the lookup by name raises before the social name is
  // considered, so a usable social name does not rescue the call.
  EXPECT_ANY_THROW(NomeImpresso("CAST('Caio' AS VARCHAR(20)) AS NOMESOCIAL"));
}

}  // namespace
