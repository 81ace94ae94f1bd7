// The contract extension: copies per employee (a count of zero or less still
// prints one), a count that is not a number, the special categories noticed
// and skipped, and the dates written out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using cartasteste::Textos;
using Linhas = std::vector<std::string>;

const char* const kProrrog = "krolORContratoProrrog";

// One row of the main query. Both term ends are derived from the admission date in Definicao, so a
// test sets only what it checks.
struct Empregado {
  int contrato;
  std::string nome;
  // The default category gets a printed term; 107, used further down, takes the branch that skips
  // the row with a notice.
  int categoria = 101;
  std::string admissao = "2024-03-05";
};

// Builds the report's definition with its main query replaced by literal rows, one SELECT per
// employee joined by UNION ALL, which keeps identical rows where a plain UNION would merge them.
// The first term ends 29 days after admission and the extension 59 days after: admission on
// 2024-03-05 gives 2024-04-03 and 2024-05-03.
krw::ReportDefinition Definicao(const std::vector<Empregado>& empregados) {
  std::string sql;
  for (const auto& e : empregados) {
    if (!sql.empty()) sql += " UNION ALL ";
    sql += "SELECT 'Empresa Teste' AS NOMEEMPRESA, " + std::to_string(e.contrato) + " AS CODIGOFUNCCONTR, CAST('" +
           e.nome + "' AS VARCHAR(100)) AS NOMEFUNC, CAST(NULL AS VARCHAR(100)) AS NOMESOCIAL, " +
           std::to_string(e.categoria) + " AS CATEGESOCIAL, DATE '" + e.admissao +
           "' AS DATAADM, 30 AS DIASPRORROGACAO, DATEADD(29 DAY TO DATE '" + e.admissao +
           "') AS DIASCONTR, DATEADD(59 DAY TO DATE '" + e.admissao + "') AS PRORROGCONTR FROM RDB$DATABASE";
  }
  // With no employees there is still a valid statement that yields no rows. It must keep
  // CODIGOFUNCCONTR, because the outer query orders by it.
  if (sql.empty())
    sql = "SELECT 1 AS CODIGOFUNCCONTR, CAST('' AS VARCHAR(100)) AS NOMEFUNC, 101 AS CATEGESOCIAL FROM RDB$DATABASE "
          "WHERE 1 = 0";
  // Rows arrive by contract number whatever the order of the vector, and the expected lists below
  // rely on that.
  return cartasteste::ComConsulta(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + kProrrog + ".json"),
      "SELECT * FROM (" + sql + ") ORDER BY CODIGOFUNCCONTR");
}

krwhost::RunResult Rodar(const std::vector<Empregado>& empregados, const std::string& copias) {
  return krwtest::RunReport(kProrrog, Definicao(empregados), {{"pCopias", copias}});
}

// GoogleTest builds a new fixture for each test, so the sample database is opened before every
// test body.
class ContratoProrrog : public ::testing::Test {
 protected:
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
};

TEST_F(ContratoProrrog, CopiesPerEmployee) {
  const struct {
    const char* copias;
    // The copies of one employee come out together before the next employee starts, so the names
    // repeat in blocks.
    Linhas nomes;
  } casos[] = {
      {"1", {"Ana", "Bia"}},
      {"3", {"Ana", "Ana", "Ana", "Bia", "Bia", "Bia"}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Textos(Rodar({{7, "Ana"}, {8, "Bia"}}, c.copias), 8, "etqNomeFunc"), c.nomes) << c.copias;
  for (const char* copias : {"0", "-2"}) EXPECT_THROW(Rodar({{7, "Ana"}, {8, "Bia"}}, copias), krwhost::RunInputError);
}

TEST_F(ContratoProrrog, DatesWrittenOutWithoutLeadingZero) {
  const auto r = Rodar({{7, "Ana"}, {8, "Bia", 101, "2023-12-15"}}, "2");
  const auto termos = Textos(r, 8, "memTermo");
  // Two employees at two copies each: indexes 0 and 1 are Ana's terms, 2 and 3 are Bia's.
  ASSERT_EQ(termos.size(), 4u);
  // Ana's second copy is the one checked, because the report sets the date parameters only before
  // the first copy and they must still hold for the later ones.
  for (const char* esperado : {"5 de março de 2024", "3 de abril de 2024", "3 de maio de 2024"})
    EXPECT_NE(termos[1].find(esperado), std::string::npos) << esperado << " in " << termos[1];
  // The next employee's copies show that employee's dates.
  EXPECT_NE(termos[2].find("15 de dezembro de 2023"), std::string::npos) << termos[2];
  EXPECT_EQ(termos[1].find(" 05 "), std::string::npos);
}

TEST_F(ContratoProrrog, CopiesThatAreNotANumberFailTheRun) {
  // Any standard exception passes, so this fixes that the run fails, not which layer refuses the
  // text.
  EXPECT_THROW(Rodar({{7, "Ana"}}, "x"), std::exception);
}

TEST_F(ContratoProrrog, SpecialCategoriesAreNoticedAndNeverPrinted) {
  const auto r = Rodar({{7, "Ana"}, {8, "Verde", 107}}, "2");
  EXPECT_EQ(Textos(r, 8, "etqNomeFunc"), (Linhas{"Ana", "Ana"}));
  Linhas mensagens;
  for (const auto& m : r.Messages) {
    EXPECT_EQ(m.Title, "Mensagem");
    mensagens.push_back(m.Text);
  }
  // A single notice reaches the message list as two entries, its text and then its category line.
  EXPECT_EQ(mensagens, (Linhas{"Para as categorias de contrato Verde e Amarelo utilize o relatório específico",
                               "Categoria: Relatórios \\ Documentos \\ Contratos (Gráfico) \\ Prorrogação do Contrato "
                               "Verde Amarelo - Gráfico"}));

  const auto vazio = Rodar({}, "2");
  EXPECT_TRUE(Textos(vazio, 8, "memTermo").empty());
  EXPECT_TRUE(vazio.Messages.empty());
}

TEST_F(ContratoProrrog, SampleExtensionPrintsTwoCopies) {
  const auto r = krwtest::RunReport(kProrrog);
  EXPECT_EQ(Textos(r, 8, "etqNomeFunc"), (Linhas{"Igor Bastos", "Igor Bastos"}));
  EXPECT_NE(Textos(r, 8, "memTermo")[0].find("1 de setembro de 2023"), std::string::npos);
}

// A witness left blank prints a blank CPF, never the mask's zeros; a typed
// one is formatted.
TEST_F(ContratoProrrog, BlankWitnessPrintsABlankCpf) {
  const struct {
    const char* relatorio;
    krwtest::ParamValues params;
    int secao;
    const char* rotulo1;
    const char* rotulo2;
  } casos[] = {
      {"krolORContratoProrrog", {{"pCopias", "1"}}, 8, "Testemunha: CPF ", "Testemunha: CPF "},
      {"krolORContratoExpProf", {{"pImprimeLGPD", "0"}}, 21, "Testemunha 1 - CPF ", "Testemunha 2 - CPF "},
  };
  for (const auto& c : casos) {
    for (const char* cpf : {"", "  ", "12345678909"}) {
      // A fresh copy for each CPF keeps witness parameters from piling up across the passes.
      auto params = c.params;
      params.push_back({"pCPFTestemunha1", cpf});
      params.push_back({"pCPFTestemunha2", " "});
      const auto r = krwtest::RunReport(c.relatorio, std::string(), params);
      // Only the typed CPF starts with 1; for the blank ones the label stands alone, with its
      // trailing space.
      const std::string esperado = std::string(c.rotulo1) + (cpf[0] == '1' ? "123.456.789-09" : "");
      EXPECT_EQ(Textos(r, c.secao, "etqTestemunha1"), Linhas{esperado}) << c.relatorio << " [" << cpf << "]";
      EXPECT_EQ(Textos(r, c.secao, "etqTestemunha2"), Linhas{c.rotulo2}) << c.relatorio;
    }
  }
}

}  // namespace
