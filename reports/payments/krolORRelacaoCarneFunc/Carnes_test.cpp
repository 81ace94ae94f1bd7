// The booklet lists (employees and third parties) through the host path, on
// fixture entries of a company of their own (99).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using krwtest::ParamValues;
using Textos = std::vector<std::string>;

// Sections in order, with their page, and the texts of section 9's caption.
std::vector<std::pair<int, int>> Ordem(const krwhost::RunResult& r) {
  // Pages are numbered from 0 here, and sections below 8 are left out, so the expected lists hold
  // the listing's own lines alone.
  std::vector<std::pair<int, int>> out;
  for (size_t p = 0; p < r.Document.Pages.size(); ++p)
    for (const auto& s : r.Document.Pages[p].Sections)
      if (s.Number >= 8) out.emplace_back(static_cast<int>(p), s.Number);
  return out;
}
// The texts come back trimmed, so the expected captions and amounts need not repeat the padding of
// their columns.
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  Textos out = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& t : out) t = rtl::Trim(t);
  return out;
}

// Each test opens the sample database in SetUp and only then creates its own transaction, through
// which the helpers insert the fixture rows. That transaction must outlive the report runs that
// read the rows.
class Carnes : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  static void Empresa(krwtest::TestTransaction& tx, int empresa) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", empresa}, {"NOMEEMPRESA", "Fixture"}});
  }
  // The contracts share employee code 100, and contract 1 is used in both companies 98 and 99, so
  // a contract is told apart only together with its company.
  static void Contrato(krwtest::TestTransaction& tx, int empresa, int contrato, const std::string& nome) {
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa},
                               {"CODIGOFUNCCONTR", contrato},
                               {"CODIGOFUNC", 100},
                               {"NOMEFUNC", nome},
                               {"DATAADM", rtl::EncodeDate(2020, 1, 1)}});
  }
  // The caller gives the table and its key column, so one helper serves both booklets.
  // Contribution and debit are a tenth of the amount: 1000 gives 100 in each.
  static void Entrada(krwtest::TestTransaction& tx, const char* tabela, const char* chave, int empresa, int codigo,
                      int mes, double valor) {
    tx.Insert(tabela, {{"CODIGOEMPRESA", empresa},
                       {chave, codigo},
                       {"COMPET", rtl::EncodeDate(2024, mes, 1)},
                       {"VALORREMUNERACAO", valor},
                       {"VALORSALCONTRIB", valor},
                       {"VALORCONTRIB", valor / 10},
                       {"VALORDEDUCAO", 0},
                       {"VALORDEBITO", valor / 10}});
  }
};

TEST_F(Carnes, EmployeeTotalsCompanyTotalsAndPageBreaks) {
  krwtest::TestTransaction tx;
  Empresa(tx, 98);
  Empresa(tx, 99);
  Contrato(tx, 98, 1, "Ana");
  Contrato(tx, 98, 2, "Um nome de empregado bem comprido demais");
  Contrato(tx, 99, 1, "Bia");
  for (int c : {1, 2})
    for (int m : {2, 3}) Entrada(tx, "CARNEFUNC", "CODIGOFUNCCONTR", 98, c, m, 1000);
  Entrada(tx, "CARNEFUNC", "CODIGOFUNCCONTR", 99, 1, 3, 500);
  auto r = krwtest::RunReport("krolORRelacaoCarneFunc", std::string{}, {{"pCodigoEmpresa", "98..99"}});
  std::vector<std::pair<int, int>> esperado{{0, 8}, {0, 8}, {0, 9}, {0, 8}, {0, 8}, {0, 9}, {0, 9},
                                            {0, 10}, {0, 8}, {0, 9}, {0, 9}, {0, 10}};
  EXPECT_EQ(Ordem(r), esperado);
  // The long name is cut to 23 characters in the caption. The amounts below follow the same order:
  // 2 x 1000 per employee, 4000 for company 98, then 500 twice because company 99 has one
  // employee.
  EXPECT_EQ(Objeto(r, 9, "etiQuebra"),
            (Textos{"Total Func: Ana", "Total Func: Um nome de empregado be", "Total da Empresa:", "Total Func: Bia",
                    "Total da Empresa:"}));
  EXPECT_EQ(Objeto(r, 9, "tot0"), (Textos{"2.000,00", "2.000,00", "4.000,00", "500,00", "500,00"}));

  // With the break on, company 99 moves to the second page, so the last section is on page index
  // 1.
  auto quebra = krwtest::RunReport("krolORRelacaoCarneFunc", std::string{}, {{"pCodigoEmpresa", "98..99"}, {"pQuebra", "1"}});
  EXPECT_EQ(Ordem(quebra).back(), (std::pair<int, int>{1, 10}));
  // A break value that is not a number must fail the run, while a company without entries gives an
  // empty listing and no error.
  EXPECT_THROW(krwtest::RunReport("krolORRelacaoCarneFunc", std::string{}, {{"pCodigoEmpresa", "98..99"}, {"pQuebra", "x"}}),
               std::exception);
  EXPECT_TRUE(Ordem(krwtest::RunReport("krolORRelacaoCarneFunc", std::string{}, {{"pCodigoEmpresa", "97"}})).empty());
}

TEST_F(Carnes, ThirdPartyTotalAcrossCompanies) {
  krwtest::TestTransaction tx;
  Empresa(tx, 98);
  Empresa(tx, 99);
  tx.Insert("TERCEIRO", {{"CODIGOTERC", 50}, {"NOMETERC", "Prestador com nome muito comprido"}});
  Entrada(tx, "CARNETERC", "CODIGOTERC", 98, 50, 3, 1000);
  Entrada(tx, "CARNETERC", "CODIGOTERC", 99, 50, 4, 2000);
  auto r = krwtest::RunReport("krolORRelacaoCarneTerc", std::string{}, {{"pCodigoTerc", "50"}});
  EXPECT_EQ(Ordem(r), (std::vector<std::pair<int, int>>{{0, 8}, {0, 8}, {0, 9}}));
  EXPECT_EQ(Objeto(r, 9, "etiQuebra"), Textos{"Total Terc: Prestador com nome mu"});
  // A tenth of 1000 plus a tenth of 2000.
  EXPECT_EQ(Objeto(r, 9, "tot4"), Textos{"300,00"});
}

// A third party's entry names its company whole within its column, the name
// cut to fit, and leaves a blank before the date.
TEST_F(Carnes, ThirdPartyEntryKeepsItsCompany) {
  krwtest::TestTransaction tx;
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 98}, {"NOMEEMPRESA", "Comercial Araucária Ltda"}});
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 99}, {"NOMEEMPRESA", "Beta"}});
  tx.Insert("TERCEIRO", {{"CODIGOTERC", 50}, {"NOMETERC", "Roberto Nascimento Prestador de Serviços Autônomos"}});
  Entrada(tx, "CARNETERC", "CODIGOTERC", 98, 50, 3, 1000);
  Entrada(tx, "CARNETERC", "CODIGOTERC", 99, 50, 4, 2000);
  auto r = krwtest::RunReport("krolORRelacaoCarneTerc", std::string{}, {{"pCodigoTerc", "50"}});
  // Read without trimming, as blanks matter here. The 19-character cut of the first name ends on
  // the blank after "Nascimento", and the expected text still shows a single blank before the
  // parenthesis.
  const Textos entradas = krwtest::TextosDoObjeto(r.Document, 8, "etiNome");
  // 49 columns less "50 " and the company leave the name 19 and 39 columns.
  EXPECT_EQ(entradas, (Textos{"50 Roberto Nascimento (Comercial Araucária Ltda)",
                              "50 Roberto Nascimento Prestador de Serviço (Beta)"}));
  // The second text fills the column exactly: 3 for the code, 39 for the name and 7 for the
  // company.
  for (const auto& e : entradas) EXPECT_LE(rtl::Length(e), 49) << e;
}

}  // namespace
