// The layout check: what a printed object's text and cells make it record,
// through the engine's print call.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "report/Engine.h"
#include "report/TestDefinicao.h"

namespace {

using krwteste::Objeto;
using krwteste::Parametro;
using krwteste::Secao;

// Prints a one-object report through the engine and compares the kinds of layout fault left in its
// document with the expected ones. A table case becomes a definition in Verificar, which prints
// band 2 once and returns the recorded kinds in order. The fixture sets the environment variable
// before a test body runs, because the check reads it when the report object is created. The last
// two tests cover the check when off and the counting of repeated faults.
struct Caso {
  const char* Nome;
  const char* Modelo;  // the object's text
  const char* Texto;   // pTexto's value
  int Coluna;
  int Largura;
  const char* Alinhamento;
  std::vector<std::string> Esperado;  // kinds recorded
};

std::vector<std::string> Verificar(const Caso& c) {
  krw::ReportDefinition def;
  def.Name = "verificacao";
  def.Params = {Parametro("pTexto", "string", c.Texto), Parametro("pValor", "float", "1234,5"),
                Parametro("pData", "date", "05/03/2024")};
  krw::ObjectDef o = Objeto("obj", c.Modelo);
  o.Column = c.Coluna;
  o.Width = c.Largura;
  o.Alignment = c.Alinhamento;
  def.Sections = {Secao(2, 1, {}, {o})};
  // The definition must be complete and the environment set by now: the switch is read during this
  // construction.
  Krwclass::TkrwReport rep(def);
  rep.RepPrintSection(2);
  std::vector<std::string> tipos;
  for (const auto& f : rep.Document().Faltas) {
    EXPECT_EQ(f.Report, "verificacao");
    EXPECT_EQ(f.Section, 2);
    EXPECT_EQ(f.Object, "obj");
    tipos.push_back(f.Kind);
  }
  return tipos;
}

class VerificacaoLayout : public ::testing::Test {
 protected:
  // Setting it in the constructor and clearing it in the destructor keeps the switch from reaching
  // tests outside this fixture.
  VerificacaoLayout() { setenv("KRW_VERIFICAR_LAYOUT", "1", 1); }
  ~VerificacaoLayout() override { unsetenv("KRW_VERIFICAR_LAYOUT"); }
};

TEST_F(VerificacaoLayout, RecordsNumbersCutAmountsWithoutMaskAndCaptionsCut) {
  // Widths count characters: "40.979,04" has 9 and loses digits in 4 cells, while the padded one
  // has 15 and loses only blanks in 12. "Sal.: 120,00" keeps "Sal.: 120" in 9 cells, so the amount
  // is the part cut.
  const std::vector<Caso> casos = {
      {"amount cut", "[pTexto]", "40.979,04", 10, 4, "right", {"número cortado"}},
      {"padded amount whose blanks give way", "[pTexto]", "      40.979,04", 10, 12, "right", {}},
      {"amount after a caption cut", "Sal.: [pTexto]", "120,00", 10, 9, "left", {"número cortado"}},
      {"CPF cut", "[pTexto]", "123.456.789-09", 10, 11, "left", {"número cortado"}},
      {"date cut", "[pData]", "", 10, 5, "left", {"número cortado"}},
      {"floating value without mask", "[pValor]", "", 10, 20, "right", {"valor sem máscara"}},
      {"text reading as an amount without mask", "Total: [pTexto]", "1234,5", 10, 30, "left", {"valor sem máscara"}},
      {"the narrow mask in a column of amounts", "[pTexto]", "5921,45", 10, 10, "right", {}},
      {"a masked amount ending a clause", "de R$ [pTexto], pagos", "2.953,25", 10, 60, "left", {}},
      {"the narrow mask inside a sentence", "Salário: [pTexto]", "5921,45", 10, 30, "left", {"valor sem máscara"}},
      {"currency sign before the narrow mask", "R$ [pTexto]", "5921,45", 10, 30, "left", {"valor sem máscara"}},
      {"currency sign before an unmasked amount", "R$ [pTexto]", "1900", 10, 30, "left", {"valor sem máscara"}},
      {"masked amount after the currency sign", "R$ [pTexto]", "1.900,00", 10, 30, "left", {}},
      {"caption of the definition cut", "Valor Bruto", "", 10, 10, "left", {"legenda cortada"}},
      {"name cut to its column", "[pTexto]", "JOSE DA SILVA SAURO", 10, 10, "left", {}},
      {"text running past the page's last column", "[pTexto]", "Recebi a importância de cem reais", 120, 0, "left",
       {"texto cortado na margem"}},
      {"a whole text fits", "Valor: [pTexto]", "1.234,50", 10, 20, "right", {}},
  };
  for (const auto& c : casos) EXPECT_EQ(Verificar(c), c.Esperado) << c.Nome;
}

TEST(VerificacaoLayoutDesligada, RecordsNothingWhenOff) {
  // Cleared here as well, since the variable may be set in the shell that runs the tests. With the
  // check on, this 11-character caption in 5 cells would be recorded.
  unsetenv("KRW_VERIFICAR_LAYOUT");
  EXPECT_TRUE(Verificar({"off", "Valor Bruto", "", 10, 5, "left", {}}).empty());
}

TEST_F(VerificacaoLayout, OneRecordPerObjectAndKindCountsItsPrints) {
  krw::ReportDefinition def;
  def.Name = "verificacao";
  krw::ObjectDef o = Objeto("obj", "Valor Bruto");
  o.Width = 5;
  def.Sections = {Secao(2, 1, {}, {o})};
  Krwclass::TkrwReport rep(def);
  for (int i = 0; i < 3; ++i) rep.RepPrintSection(2);
  // Three cut prints give one record, with the repeats in Count. The assertion stops the test
  // before an empty list is indexed.
  ASSERT_EQ(rep.Document().Faltas.size(), 1u);
  EXPECT_EQ(rep.Document().Faltas[0].Count, 3);
  EXPECT_EQ(rep.Document().Faltas[0].Text, "Valor Bruto");
}

}  // namespace
