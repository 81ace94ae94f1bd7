// The dependants declaration through the host path, on fixture company
// 1141: relationship wording, one page per employee, the employee order and
// the declaration of non-existence of dependants that follows on request.
#include "krolORDeclEncargoIR.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using krolORDeclEncargoIR::TkrolORDeclEncargoIR;
using rtl::Variant;
using Textos = std::vector<std::string>;

Variant Data(int a, int m, int d) { return Variant(rtl::EncodeDate(a, m, d)); }

TEST(DeclEncargoIRParentesco, CodesShareTheDeclarationsWording) {
  const std::string incapaz = "11 - A pessoa absolutamente incapaz, da qual seja tutor ou curador";
  const std::string filho = "03 - Filho(a) ou enteado(a) até 21 (vinte e um) anos";
  const std::string irmao = TkrolORDeclEncargoIR::TextoParentesco(8);
  EXPECT_EQ(irmao.substr(0, 5), "06 - ");
  const struct {
    std::vector<int> codigos;
    std::string texto;
  } casos[] = {{{6, 7, 9, 10, 14, 15}, incapaz},
               {{1, 11, 13}, filho},
               {{8, 12}, irmao},
               {{3, 4, 5}, "09 - Pais, avós e bisavós"},
               {{2}, "01 - Cônjuge"},
               {{22}, "12 - Ex-cônjuge que Receba Pensão de Alimentos"},
               {{0, 23, -1}, ""}};
  for (const auto& c : casos)
    for (int codigo : c.codigos) EXPECT_EQ(TkrolORDeclEncargoIR::TextoParentesco(codigo), c.texto) << codigo;
}

class DeclEncargoIR : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tx = std::make_unique<krwtest::TestTransaction>();
    tx->Insert("EMPRESA", {{"CODIGOEMPRESA", 1141}, {"NOMEEMPRESA", "Empresa Dependentes"}});
    tx->Insert("ESTAB", {{"CODIGOEMPRESA", 1141}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Sede"}});
  }
  void TearDown() override { tx.reset(); }

  void Contrato(int contrato, const std::string& nome) {
    tx->Insert("FUNCIONARIO", {{"CODIGOFUNC", 9150 + contrato}, {"NOMEFUNC", nome}, {"ESTADOCIVIL", 2}});
    tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1141}, {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOFUNC", 9150 + contrato}, {"NOMEFUNC", nome}, {"DATAADM", Data(2015, 1, 1)}});
    tx->Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1141}, {"CODIGOFUNCCONTR", contrato},
                             {"DATATRANSF", Data(2015, 1, 1)}, {"CODIGOESTAB", 1}});
  }
  // A dependant valid for income tax up to 21 years after 2015 unless
  // limite says otherwise.
  void Dependente(int contrato, int codigo, const std::string& nome, const char* parentesco, int limite = 21) {
    tx->Insert("DEPENDENTE", {{"CODIGOFUNC", 9150 + contrato}, {"CODIGODEPEND", codigo}, {"NOMEDEPEND", nome},
                              {"DATANASC", Data(2015, 3, 1)}, {"IDADELIMIR", limite},
                              {"PARENTESCO", parentesco}, {"CODIGOEMPRESA", 1141},
                              {"CODIGOFUNCCONTR", contrato}, {"CPFDEPEND", "000111222" + std::to_string(10 + codigo)}});
  }
  krwhost::RunResult Rodar(krwtest::ParamValues p) {
    p.push_back({"pCodigoEmpresa", "1141"});
    p.push_back({"pCodigoFuncContr", ""});
    p.push_back({"pData", "15/01/2025"});
    return krwtest::RunReport("krolORDeclEncargoIR", std::string(), p);
  }
  static Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
    return krwtest::TextosDoObjeto(r.Document, secao, nome);
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
};

TEST_F(DeclEncargoIR, OnePagePerEmployeeWithItsOwnDependants) {
  Contrato(1, "Zeca Lima");
  Dependente(1, 1, "Filho Zeca", "01");
  Dependente(1, 2, "Tutelado Zeca", "06");
  Contrato(2, "Ana Souza");  // no dependant: a page without lines
  Contrato(3, "Bia Reis");
  Dependente(3, 1, "Neta Bia", "12");
  auto r = Rodar({{"pDecInexistDep", "0"}});
  EXPECT_EQ(r.Document.Pages.size(), 3u);  // no trailing blank page
  EXPECT_EQ(Objeto(r, 8, "etiNome"), (Textos{"Zeca Lima", "Ana Souza", "Bia Reis"}));
  EXPECT_EQ(Objeto(r, 8, "etiEstadoCivil")[0], "Estado civil: Casado(a)");
  EXPECT_EQ(Objeto(r, 9, "etiDependente"), (Textos{"Filho Zeca", "Tutelado Zeca", "Neta Bia"}));
  EXPECT_EQ(Objeto(r, 9, "etiParentesco")[1], TkrolORDeclEncargoIR::TextoParentesco(6));
  EXPECT_EQ(Objeto(r, 9, "etiCPFDep")[2], "00011122211");
  ASSERT_EQ(r.Document.Pages.size(), 3u);
  int dependentesPagina3 = 0;
  for (const auto& s : r.Document.Pages[2].Sections) dependentesPagina3 += s.Number == 9 ? 1 : 0;
  EXPECT_EQ(dependentesPagina3, 1);
  EXPECT_EQ(Objeto(r, 11, "etiCiente"), (Textos(3, "Ciente do Cônjuge (*)")));
  EXPECT_TRUE(Objeto(r, 8, "fldNome").empty());  // no second report when not asked
}

TEST_F(DeclEncargoIR, OrderOfTheEmployees) {
  Contrato(1, "Zeca Lima");
  Contrato(2, "Ana Souza");
  const struct {
    const char* ordem;
    Textos nomes;
  } casos[] = {{"0", {"Zeca Lima", "Ana Souza"}}, {"1", {"Ana Souza", "Zeca Lima"}}, {"4", {"Zeca Lima", "Ana Souza"}}};
  for (const auto& c : casos)
    EXPECT_EQ(Objeto(Rodar({{"pDecInexistDep", "0"}, {"oStep_1", c.ordem}}), 8, "etiNome"), c.nomes) << c.ordem;
}

TEST_F(DeclEncargoIR, NonExistenceDeclarationFollowsForContractsWithoutAValidDependant) {
  Contrato(1, "Zeca Lima");
  Dependente(1, 1, "Filho Zeca", "01");
  Contrato(2, "Bia Reis");
  Dependente(2, 1, "Filha maior", "01", 5);  // limit passed in 2020
  Contrato(3, "Ana Souza");
  // Blanks around the flag count; the second definition takes the
  // declaration date and this report's employee order (by name, where its
  // own statement orders by contract).
  auto r = Rodar({{"pDecInexistDep", " 1 "}, {"oStep_1", "1"}});
  EXPECT_EQ(Objeto(r, 8, "etiNome"), (Textos{"Ana Souza", "Bia Reis", "Zeca Lima"}));
  EXPECT_EQ(Objeto(r, 8, "fldNome"), (Textos{"Ana Souza", "Bia Reis"}));
  EXPECT_EQ(Objeto(r, 2, "etiData"), Textos{"Data: 15/01/2025"});
}

TEST_F(DeclEncargoIR, NoSecondReportWhenEveryContractHasAValidDependant) {
  Contrato(1, "Zeca Lima");
  Dependente(1, 1, "Filho Zeca", "01");
  Contrato(2, "Ana Souza");
  Dependente(2, 1, "Filha maior", "01", 5);
  // Not deducted in 2024 from this contract: still no valid dependant for
  // it; a span that ended before the final date leaves the dependant valid.
  Dependente(2, 2, "Filho excluido", "01");
  tx->Insert("DEPENDPERIR", {{"CODIGOEMPRESA", 1141}, {"CODIGOFUNCCONTR", 2}, {"CODIGODEPEND", 2},
                             {"DATAINICIAL", Data(2024, 1, 1)}, {"DATAFINAL", Data(2024, 12, 31)}});
  EXPECT_EQ(Objeto(Rodar({{"pDecInexistDep", "1"}}), 8, "fldNome"), Textos{"Ana Souza"});
  tx->Insert("DEPENDENTE", {{"CODIGOFUNC", 9152}, {"CODIGODEPEND", 3}, {"NOMEDEPEND", "Filha valida"},
                            {"DATANASC", Data(2015, 3, 1)}, {"IDADELIMIR", 21}, {"PARENTESCO", "01"},
                            {"CODIGOEMPRESA", 1141}, {"CODIGOFUNCCONTR", 2}});
  tx->Insert("DEPENDPERIR", {{"CODIGOEMPRESA", 1141}, {"CODIGOFUNCCONTR", 2}, {"CODIGODEPEND", 3},
                             {"DATAINICIAL", Data(2020, 1, 1)}, {"DATAFINAL", Data(2023, 12, 31)}});
  auto r = Rodar({{"pDecInexistDep", "1"}});
  EXPECT_TRUE(Objeto(r, 8, "fldNome").empty());
  EXPECT_EQ(r.Document.Pages.size(), 2u);
}

}  // namespace
