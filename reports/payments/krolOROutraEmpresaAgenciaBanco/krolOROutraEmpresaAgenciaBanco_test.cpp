// The other companies' bank accounts: the statement the selections build and
// the list through the host path on fixture agreements of company 99.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutilinclusao.h"
#include "krolOROutraEmpresaAgenciaBanco.h"
#include "rtl/StrUtils.h"

namespace {

using T = TkrolOROutraEmpresaAgenciaBanco;
using Textos = std::vector<std::string>;

// Returns the texts that the named object printed in one section, trimmed so the expectations can
// compare exact strings without the padding of the layout.
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  Textos out = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& t : out) t = rtl::Trim(t);
  return out;
}
// Cuts the statement from the first occurrence of the marker, marker included, to its end. A
// missing marker gives an empty string, which is how the tests below assert that a clause is
// absent.
std::string Depois(const std::string& sql, const std::string& marca) {
  const auto p = sql.find(marca);
  return p == std::string::npos ? "" : sql.substr(p);
}

class OutraEmpresaAgenciaBanco : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(OutraEmpresaAgenciaBanco, StatementFilterAndOrder) {
  // Group 0, company 0 and an empty company list add no condition, so the bank filter stands alone
  // between Where and Order By.
  const std::string soBanco = T::MontarSQL(0, 0, "", "1", 0);
  EXPECT_EQ(Depois(soBanco, " Where "),
            " Where " + Kutilinclusao::FilterInterval("OEAB.CodigoBanco", "1", 1, false) +
                " Order By OEAB.CodigoOutEmp");
  const std::string grupoEmpresa = T::MontarSQL(1, 2, "", "", 3);
  const std::string filtro = Depois(grupoEmpresa, " Where ");
  // Searching for the same column from both ends finds two different positions only when it occurs
  // at least twice. With group 1 and company 2 both set, the AND found between them shows that the
  // two restrictions are combined rather than one replacing the other.
  const auto primeira = filtro.find("OEAB.CodigoEmpresa"), segunda = filtro.rfind("OEAB.CodigoEmpresa");
  ASSERT_NE(primeira, std::string::npos);
  ASSERT_LT(primeira, segunda);
  const auto e = filtro.find("AND", primeira);
  EXPECT_TRUE(e > primeira && e < segunda) << filtro;
  EXPECT_TRUE(filtro.ends_with(" Order By B.NomeBanco")) << filtro;
  // Order 5 lies outside 0 to 3 and nothing is selected, so the statement must carry neither
  // clause.
  EXPECT_EQ(Depois(T::MontarSQL(0, 0, "", "", 5), " Where "), "");
  EXPECT_EQ(Depois(T::MontarSQL(0, 0, "", "", 5), " Order By "), "");
  // The text would close a parenthesis and append a condition of its own. Each of the two list
  // parameters is tried separately, since each has to be refused.
  EXPECT_THROW(T::MontarSQL(0, 0, "1;2) OR (1=1", "", 0), Kutilinclusao::EFiltroInvalido);
  EXPECT_THROW(T::MontarSQL(0, 0, "", "1;2) OR (1=1", 0), Kutilinclusao::EFiltroInvalido);
}

// Bank codes are chosen as numbers, as the other code lists: "1" is bank
// 001, an interval may be typed with "-" or "..", and a bad list is refused.
TEST_F(OutraEmpresaAgenciaBanco, BankSelectionByNumber) {
  // Runs the whole report for one bank selection and returns the account column of the agreement
  // lines. The company is left blank so that only the banks narrow the result.
  auto contas = [](const std::string& bancos) {
    auto r = krwtest::RunReport("krolOROutraEmpresaAgenciaBanco", std::string{},
                                {{"pCodigoEmpresa", ""}, {"pCodigoBanco", bancos}});
    return Objeto(r, 11, "etiConta");
  };
  // 921 at 001, 922 at 341, 923 at 748 without an account digit.
  const struct {
    const char* bancos;
    Textos contas;
  } casos[] = {{"1", {"77001-3"}},
               {"001", {"77001-3"}},
               {"001-341", {"77001-3", "88002-1"}},
               {"1..341", {"77001-3", "88002-1"}},
               {"748", {"99003"}}};
  // "1" and "001" must pick the same agreement, and both spellings of the interval 1 to 341 must
  // leave out bank 748.
  for (const auto& c : casos) EXPECT_EQ(contas(c.bancos), c.contas) << c.bancos;
  // Any exception type is accepted through the host path; the statement test pins EFiltroInvalido
  // for the direct call.
  EXPECT_ANY_THROW(contas("1;2) OR (1=1"));
}

TEST_F(OutraEmpresaAgenciaBanco, LinesBankCodeAndAccountTypes) {
  krwtest::TestTransaction tx;
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 99}, {"NOMEEMPRESA", "Fixture"}});
  tx.Insert("BANCO", {{"CODIGOBANCO", "1"}, {"NOMEBANCO", "Banco Um"}});
  tx.Insert("AGENCIA", {{"CODIGOBANCO", "1"}, {"NUMEROAGENCIA", "10"}, {"DIGITOAGENCIA", "9"}});
  for (int oe : {921, 922, 923}) tx.Insert("OUTRAEMPEMP", {{"CODIGOEMPRESA", 99}, {"CODIGOOUTEMP", oe}});
  // Raised once per inserted agreement, so 921 gets type 1, 922 type 2 and 923 type 3. Type 3 has
  // no text and must print an empty cell.
  int tipo = 1;
  for (int oe : {921, 922, 923})
    tx.Insert("OUTRAEMPRESAAGENCIABANCO", {{"CODIGOEMPRESA", 99},
                                           {"CODIGOOUTEMP", oe},
                                           {"CODIGOBANCO", "1"},
                                           {"NUMEROAGENCIA", "10"},
                                           {"NUMEROCONTA", "5"},
                                           {"TIPOCONTA", tipo++},
                                           {"CARTAOSALARIO", oe == 923 ? 1 : 0},
                                           {"VALORTARIFA", 1234.5}});
  auto r = krwtest::RunReport("krolOROutraEmpresaAgenciaBanco", std::string{}, {{"pCodigoEmpresa", "99"}});
  EXPECT_EQ(Objeto(r, 11, "etiTipo"), (Textos{"Conta Corrente", "Poupança", ""}));
  EXPECT_EQ(Objeto(r, 11, "etiCartao"), (Textos{"Não", "Não", "Sim"}));
  // The bank is stored as "1" and must print padded to three digits.
  EXPECT_EQ(Objeto(r, 11, "etiBanco")[0], "001 Banco Um");
  EXPECT_EQ(Objeto(r, 11, "etiTarifa")[0], "1.234,50");
  // Three agreements were inserted, yet the company line must appear once.
  EXPECT_EQ(Objeto(r, 8, "etiEmpresa"), Textos{"Empresa: Fixture"});

  // Company 98 has no agreement here, so the run must finish with neither a company line nor
  // agreement lines.
  auto vazio = krwtest::RunReport("krolOROutraEmpresaAgenciaBanco", std::string{}, {{"pCodigoEmpresa", "98"}});
  EXPECT_TRUE(Objeto(vazio, 8, "etiEmpresa").empty());
  EXPECT_TRUE(Objeto(vazio, 11, "etiTipo").empty());
}

}  // namespace
