// The employees' bank data through the host path, on sample contracts of
// company 1 chosen by contract: 3 and 9 (establishment 1, unit 01.02), 8 and
// 11 (establishment 1, unit 01.01), 1 (establishment 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

// Flattens the pages into one list and leaves out section 1, the page heading, so a page break
// does not disturb the expected order.
std::vector<int> Secoes(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number != 1) out.push_back(s.Number);
  return out;
}

// Texts come in print order over all pages. A section printed without the object adds nothing, so
// a list shorter than expected points to a missing object.
Linhas Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  Linhas out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number == secao)
        for (const auto& o : s.Objects)
          if (o.Name == objeto) out.push_back(o.Text);
  return out;
}

class FuncDadosBanco : public ::testing::Test {
 protected:
  // p is taken by value, so the fixed parameters are added to a copy; the contracts come as one
  // list separated by semicolons.
  static krwhost::RunResult Rodar(const std::string& contratos, ParamValues p) {
    p.emplace_back("pCodigoEmpresa", "1");
    p.emplace_back("pCodigoFuncContr", contratos);
    return krwtest::RunReport("krolORFuncDadosBanco", std::string(), p);
  }
  // Must stay above tx: members are built in declaration order, so the database is open before the
  // transaction begins, and they are destroyed in reverse.
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
  krwtest::TestTransaction tx;
};

TEST_F(FuncDadosBanco, CompanyOnlyClosesWithTheCount) {
  const auto r = Rodar("3;8;9", {{"pQuebra", "1"}});
  // pQuebra 1 leaves the company as the only level: three detail lines, then a single section 9
  // for its total, with no heading before them.
  EXPECT_EQ(Secoes(r), (std::vector<int>{8, 8, 8, 9}));
  EXPECT_EQ(Textos(r, 9, "etqR0"), (Linhas{" Total Empresa: 1 - Comercial Araucária Ltda"}));
  EXPECT_EQ(Textos(r, 9, "etqR1"), (Linhas{"3"}));
  EXPECT_EQ(Textos(r, 9, "etqR2"), (Linhas{"Total de Funcionários"}));
}

TEST_F(FuncDadosBanco, TwoOrgLevelsGroupEachUnitOnce) {
  // Contract order alternates the units 01.02, 01.01, 01.02, 01.01: each
  // second-level unit still opens and closes once, with its whole count.
  const auto r = Rodar("3;8;9;11", {{"pQuebra", "3"}, {"pNivelOrg", "2"}});
  EXPECT_EQ(
      Textos(r, 9, "etqR0"),
      (Linhas{"   Filial: 1 - Matriz Curitiba", "      Organograma[1]: 01 - Administração",
              "         Organograma[2]: 01.01 - Financeiro",
              "          Total Organograma[2]: 01.01 - Financeiro",
              "         Organograma[2]: 01.02 - Recursos Humanos",
              "          Total Organograma[2]: 01.02 - Recursos Humanos",
              "       Total Organograma[1]: 01 - Administração", "    Total Filial: 1 - Matriz Curitiba",
              " Total Empresa: 1 - Comercial Araucária Ltda"}));
  // The blanks belong to headings, which share section 9 with the totals. The two units count 2
  // each and add up to 4 at every outer level.
  EXPECT_EQ(Textos(r, 9, "etqR1"), (Linhas{"", "", "", "2", "", "2", "4", "4", "4"}));
  EXPECT_EQ(Textos(r, 8, "CodigoFuncContr"), (Linhas{"8", "11", "3", "9"}));
  // Section 11 after the totals of levels 5 and 4 only.
  EXPECT_EQ(Secoes(r), (std::vector<int>{9, 9, 9, 8, 8, 9, 9, 8, 8, 9, 9, 11, 9, 11, 9}));
}

TEST_F(FuncDadosBanco, PageBreakAtTheEstablishmentNotAtTheUnit) {
  // pQuebraPagina 2 gives break level min(2 + 2, 5) = 4, the establishment. Contract 1, of
  // establishment 2, therefore moves to a second page, whose number starts again at 1.
  const auto r = Rodar("1;3;8", {{"pQuebra", "3"}, {"pQuebraPagina", "2"}});
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  EXPECT_EQ(r.Document.Pages[1].Number, 1);
  // Units 01.01 and 01.02 share the first page.
  EXPECT_EQ(Textos(r, 8, "CodigoFuncContr"), (Linhas{"8", "3", "1"}));
  size_t detalhesPrimeira = 0;
  for (const auto& s : r.Document.Pages[0].Sections) detalhesPrimeira += s.Number == 8;
  EXPECT_EQ(detalhesPrimeira, 2u);
}

TEST_F(FuncDadosBanco, OrderByBankAgencyThenNameWithoutAccentsOrCase) {
  tx.Exec(
      "UPDATE FUNCCONTRATO SET CODIGOBANCO = '748', NUMEROAGENCIA = '0815' WHERE CODIGOEMPRESA = 1 AND "
      "CODIGOFUNCCONTR IN (3, 9, 12)");
  tx.Exec(
      "UPDATE FUNCCONTRATO SET CODIGOBANCO = '001', NUMEROAGENCIA = '1234' WHERE CODIGOEMPRESA = 1 AND "
      "CODIGOFUNCCONTR = 8");
  // Plain byte order would put the lower-case, accented name after both others; compared without
  // case and accents, it falls between ALINE and Bruno.
  tx.Exec("UPDATE FUNCCONTRATO SET NOMEFUNC = 'álvaro' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 3");
  tx.Exec("UPDATE FUNCCONTRATO SET NOMEFUNC = 'Bruno' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 9");
  tx.Exec("UPDATE FUNCCONTRATO SET NOMEFUNC = 'ALINE' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 12");
  tx.Exec("UPDATE FUNCCONTRATO SET NOMEFUNC = 'Zeca' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 8");
  // Order 5 sorts by bank, agency and name. Zeca comes first although last by name, because bank
  // 001 precedes 748.
  const auto r = Rodar("3;8;9;12", {{"pQuebra", "1"}, {"poStep_1", "5"}});
  EXPECT_EQ(Textos(r, 8, "CodigoFuncContr"), (Linhas{"8", "12", "3", "9"}));
}

}  // namespace
