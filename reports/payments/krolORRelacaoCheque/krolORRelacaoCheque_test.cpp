// The cheque list through the host path, on fixture cheques that replace
// the sample's inside the test transaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

std::vector<int> Secoes(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number != 1) out.push_back(s.Number);
  return out;
}

Linhas Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  Linhas out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number == secao)
        for (const auto& o : s.Objects)
          if (o.Name == objeto) out.push_back(o.Text);
  return out;
}

class RelacaoCheque : public ::testing::Test {
 protected:
  void SetUp() override {
    tx.Exec("DELETE FROM CHEQUE");
    // Company 1: establishment 1 units 01.01 (account 10001, three cheques)
    // and 01.02 (account 10002), establishment 2; company 2.
    for (const char* v : {"1, 1, '01.01', '001', '1234', '10001', 901, 10.00, 'Beta'",
                          "1, 1, '01.01', '001', '1234', '10001', 902, 5.00, 'Alfa'",
                          "1, 1, '01.01', '001', '1234', '10001', 900, 10.00, 'Gama'",
                          "1, 1, '01.02', '001', '1234', '10002', 903, 7.00, 'Delta'",
                          "1, 2, '02', '341', '1234', '20002', 904, 1.00, 'Eta'",
                          "2, 1, '01', '341', '1234', '30003', 905, 2.00, 'Teta'"})
      tx.Exec(std::string(
                  "INSERT INTO CHEQUE (CODIGOEMPRESA, CODIGOESTAB, CLASSIFORGAN, CODIGOBANCO, "
                  "NUMEROAGENCIA, NUMEROCONTA, NUMEROCHEQUE, VALORCHEQUE, NOMINAL, DATAEMISSAO) VALUES (") +
              v + ", DATE '2024-03-05')");
  }
  // Pages long enough that only the listing's own page ends count.
  static krwhost::RunResult Rodar(ParamValues p) {
    auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRelacaoCheque.json");
    def.PageLines = 500;
    return krwtest::RunReport("krolORRelacaoCheque", def, p);
  }

  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
  krwtest::TestTransaction tx;
};

TEST_F(RelacaoCheque, LevelsAndPageBreaksByGrouping) {
  struct Caso {
    int quebra, pagina;
    size_t niveis, paginas;
  };
  // Pages end at a company change (break value 1) or at a closed level 4
  // (value 2) when the value is within the page value; 4 to 6 never.
  for (const Caso& c : {Caso{1, 2, 2, 2}, Caso{2, 2, 3, 2}, Caso{3, 2, 4, 4}, Caso{4, 2, 3, 1},
                        Caso{5, 1, 4, 1}, Caso{5, 5, 4, 1}, Caso{6, 2, 5, 1}, Caso{7, 2, 4, 2},
                        Caso{8, 2, 5, 4}, Caso{9, 2, 6, 4}, Caso{9, 3, 6, 4}, Caso{3, 1, 4, 2}}) {
    SCOPED_TRACE("pQuebra " + std::to_string(c.quebra) + " pQuebraPagina " + std::to_string(c.pagina));
    const auto r =
        Rodar({{"pQuebra", std::to_string(c.quebra)}, {"pQuebraPagina", std::to_string(c.pagina)}});
    ASSERT_TRUE(r.Messages.empty());
    const auto s = Secoes(r);
    // The opening headings are those of levels 2 and deeper.
    const auto primeiroDetalhe = std::find(s.begin(), s.end(), 8);
    EXPECT_EQ(static_cast<size_t>(std::count(s.begin(), primeiroDetalhe, 9)) + 1, c.niveis);
    EXPECT_EQ(r.Document.Pages.size(), c.paginas);
    // Every level closes once per group: the company twice.
    EXPECT_EQ(Textos(r, 9, "etqCabecalho").back().rfind("Total da Empresa: 2 - ", 0), 0u);
  }
}

TEST_F(RelacaoCheque, TwoOrgLevelsAndTheLastRowClosesEveryLevelDeepestFirst) {
  const auto r =
      Rodar({{"pQuebra", "9"}, {"pNivelOrg", "2"}, {"pCodigoEmpresa", "1"}, {"pCodigoEstab", "1"}});
  const auto t = Textos(r, 9, "etqCabecalho");
  EXPECT_EQ(Linhas(t.begin(), t.begin() + 6),
            (Linhas{"   Filial: 1 - Matriz Curitiba", "      Organograma[1]: 01 - Administração",
                    "         Organograma[2]: 01.01 - Financeiro", "            Banco: 001 - Banco do Povo",
                    "               Agência: 1234 - Centro Curitiba", "                  Conta: 10001"}));
  EXPECT_EQ(
      Linhas(t.end() - 7, t.end()),
      (Linhas{"                  Total da Conta: 10002",
              "               Total da Agência: 1234 - Centro Curitiba",
              "            Total do Banco: 001 - Banco do Povo",
              "         Total do Organograma[2]: 01.02 - Recursos Humanos",
              "      Total do Organograma[1]: 01 - Administração", "   Total da Filial: 1 - Matriz Curitiba",
              "Total da Empresa: 1 - Comercial Araucária Ltda"}));
  // The separator before the deepest total only, then per level caption,
  // amount and the blank line.
  const auto s = Secoes(r);
  std::vector<int> fim{12};
  for (int n = 0; n < 7; ++n) fim.insert(fim.end(), {9, 11, 10});
  EXPECT_EQ(std::vector<int>(s.end() - 22, s.end()), fim);
  const auto totais = Textos(r, 11, "etqR1");
  EXPECT_EQ(totais.back(), "            32,00");  // the company: 10 + 5 + 10 + 7
}

TEST_F(RelacaoCheque, OrderWithinTheAccount) {
  struct Caso {
    const char* ordenar;
    Linhas cheques;
  };
  for (const Caso& c : {Caso{"0", {"900", "901", "902", "903"}}, Caso{"3", {"902", "900", "901", "903"}},
                        Caso{"4", {"902", "901", "900", "903"}}}) {
    const auto r =
        Rodar({{"pQuebra", "3"}, {"pOrdenar", c.ordenar}, {"pCodigoEmpresa", "1"}, {"pCodigoEstab", "1"}});
    EXPECT_EQ(Textos(r, 8, "NumeroCheque"), c.cheques) << c.ordenar;
  }
}

TEST_F(RelacaoCheque, EmptyQueryPrintsNothing) {
  const auto r = Rodar({{"pCodigoEmpresa", "99"}});
  EXPECT_TRUE(r.Messages.empty());
  // Only the engine's own line for a listing without rows.
  EXPECT_EQ(Secoes(r), std::vector<int>{0});
}

}  // namespace
