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
  Contrato(2, "Ana Souza");  // no dependant: no declaration of dependants
  Contrato(3, "Bia Reis");
  Dependente(3, 1, "Neta Bia", "12");
  Contrato(4, "Caio Dias");
  Dependente(4, 1, "Mãe Caio", "03", 0);  // never a tax dependant
  auto r = Rodar({{"pDecInexistDep", "0"}});
  EXPECT_EQ(r.Document.Pages.size(), 2u);  // no trailing blank page
  EXPECT_EQ(Objeto(r, 8, "etiNome"), (Textos{"Zeca Lima", "Bia Reis"}));
  EXPECT_EQ(Objeto(r, 8, "etiEstadoCivil")[0], "Estado civil: Casado(a)");
  EXPECT_EQ(Objeto(r, 9, "etiDependente"), (Textos{"Filho Zeca", "Tutelado Zeca", "Neta Bia"}));
  EXPECT_EQ(Objeto(r, 9, "etiParentesco")[1], TkrolORDeclEncargoIR::TextoParentesco(6));
  EXPECT_EQ(Objeto(r, 9, "etiCPFDep")[2], "00011122211");
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  int dependentesPagina2 = 0;
  for (const auto& s : r.Document.Pages[1].Sections) dependentesPagina2 += s.Number == 9 ? 1 : 0;
  EXPECT_EQ(dependentesPagina2, 1);
  EXPECT_EQ(Objeto(r, 11, "etiCiente"), (Textos(2, "Ciente do Cônjuge (*)")));
  EXPECT_TRUE(Objeto(r, 8, "etqNome").empty());  // no second report when not asked
}

// The employer's street and number come from the address set its street
// type belongs to, not from the other set, which holds its own type.
TEST_F(DeclEncargoIR, EmployerAddressFromTheTypedSet) {
  tx->Exec("UPDATE ESTAB SET CODIGOTIPOLOGRAD = 2, ENDERECO = 'Rua Velha', NUMERO = '1', ENDERECOESTAB = 'Brasil', "
           "NUMENDERESTAB = '500', COMPLENDERESTAB = 'Sala 3', CEP = '80000-000' WHERE CODIGOEMPRESA = 1141");
  Contrato(1, "Zeca Lima");
  Dependente(1, 1, "Filho Zeca", "01");
  auto r = Rodar({{"pDecInexistDep", "0"}});
  ASSERT_EQ(Objeto(r, 8, "etiEnderEmpr").size(), 1u);
  EXPECT_EQ(Objeto(r, 8, "etiEnderEmpr")[0].rfind("Avenida Brasil, 500 Sala 3 - CEP 80000-000", 0), 0u)
      << Objeto(r, 8, "etiEnderEmpr")[0];
}

TEST_F(DeclEncargoIR, OrderOfTheEmployees) {
  Contrato(1, "Zeca Lima");
  Dependente(1, 1, "Filho Zeca", "01");
  Contrato(2, "Ana Souza");
  Dependente(2, 1, "Filho Ana", "01");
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
  EXPECT_EQ(Objeto(r, 8, "etiNome"), (Textos{"Zeca Lima"}));
  EXPECT_EQ(Objeto(r, 8, "etqNome"), (Textos{"Ana Souza", "Bia Reis"}));
  // The declarations of non-existence start a page of their own, after the
  // last dependants declaration.
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  for (const auto& s : r.Document.Pages[1].Sections)
    for (const auto& o : s.Objects) EXPECT_NE(o.Name, "etiNome");
  int declaracoes = 0;
  for (const auto& s : r.Document.Pages[1].Sections)
    for (const auto& o : s.Objects) declaracoes += o.Name == "etqNome" ? 1 : 0;
  EXPECT_EQ(declaracoes, 2);
  // By establishment and contract, or name, the second declaration takes the
  // same order (Bia is contract 2, Ana 3).
  EXPECT_EQ(Objeto(Rodar({{"pDecInexistDep", "1"}, {"oStep_1", "2"}}), 8, "etqNome"),
            (Textos{"Bia Reis", "Ana Souza"}));
  EXPECT_EQ(Objeto(Rodar({{"pDecInexistDep", "1"}, {"oStep_1", "3"}}), 8, "etqNome"),
            (Textos{"Ana Souza", "Bia Reis"}));
}

// The selection the panel offers applies to both reports: union, name,
// org unit, admissions in the period and processing group.
TEST_F(DeclEncargoIR, EverySelectionAppliesToBothReports) {
  Contrato(1, "Zeca Lima");
  Dependente(1, 1, "Filho Zeca", "01");
  Contrato(2, "Ana Souza");
  Contrato(3, "Bia Reis");
  Dependente(3, 1, "Filho Bia", "01");
  tx->Insert("ORGANOGRAMA", {{"CODIGOEMPRESA", 1141}, {"CLASSIFORGAN", "07"}, {"DESCRORGAN", "Setor"}});
  // Ana (no dependant) and Bia (with one) share unit, union and admission.
  for (int c : {2, 3}) {
    const std::string onde = " WHERE CODIGOEMPRESA = 1141 AND CODIGOFUNCCONTR = " + std::to_string(c);
    tx->Exec("UPDATE FUNCLOCAL SET CLASSIFORGAN = '07'" + onde);
    tx->Exec("UPDATE FUNCCONTRATO SET DATAADM = '2024-03-01'" + onde);
    tx->Insert("FUNCSINDICATO", {{"CODIGOEMPRESA", 1141}, {"CODIGOFUNCCONTR", c}, {"DATAINICIAL", Data(2024, 3, 1)},
                                 {"CODIGOSIND", 2}});
  }
  tx->Insert("GRUPOEMPRESA", {{"CODIGOGRUPOPROC", 1141}, {"CODIGOEMPRESAPROC", 1141}});
  // Each employee signs one declaration: of dependants or of none.
  const struct {
    krwtest::ParamValues p;
    Textos comDependentes, semDependentes;
  } casos[] = {{{{"pCodigoSind", "2"}}, {"Bia Reis"}, {"Ana Souza"}},
               {{{"pNomeFunc", "Zeca Lima"}}, {"Zeca Lima"}, {}},
               {{{"pNomeFunc", "Ana Souza"}}, {}, {"Ana Souza"}},
               {{{"pClassifOrgan", "07"}}, {"Bia Reis"}, {"Ana Souza"}},
               {{{"pSomenteAdm", "1"}}, {"Bia Reis"}, {"Ana Souza"}},
               {{{"pCodigoGrupoProc", "1141"}}, {"Zeca Lima", "Bia Reis"}, {"Ana Souza"}},
               {{{"pCodigoGrupoProc", "1"}}, {}, {}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.p[0].first + "=" + c.p[0].second);
    auto p = c.p;
    p.push_back({"pDecInexistDep", "1"});
    auto r = Rodar(p);
    EXPECT_EQ(Objeto(r, 8, "etiNome"), c.comDependentes);
    EXPECT_EQ(Objeto(r, 8, "etqNome"), c.semDependentes);
  }
}

// A dependant counts while under the income-tax age limit at the final date
// and no DEPENDPERIR row covers that date; the employee with none signs only
// the declaration of having none.
TEST_F(DeclEncargoIR, OnlyTheDependantsThatCount) {
  Contrato(1, "Zeca Lima");
  Dependente(1, 1, "Filho menor", "01");
  Dependente(1, 2, "Filho maior", "01", 5);   // limit passed in 2020
  Dependente(1, 3, "Mãe Zeca", "03", 0);      // no income-tax age limit
  Dependente(1, 4, "Filho excluído", "01");
  tx->Insert("DEPENDPERIR", {{"CODIGOEMPRESA", 1141}, {"CODIGOFUNCCONTR", 1}, {"CODIGODEPEND", 4},
                             {"DATAINICIAL", Data(2024, 1, 1)}, {"DATAFINAL", Data(2024, 12, 31)}});
  Contrato(2, "Ana Souza");
  Dependente(2, 1, "Pai Ana", "03", 0);
  auto r = Rodar({{"pDecInexistDep", "1"}});
  EXPECT_EQ(Objeto(r, 8, "etiNome"), Textos{"Zeca Lima"});
  EXPECT_EQ(Objeto(r, 9, "etiDependente"), Textos{"Filho menor"});
  EXPECT_EQ(Objeto(r, 8, "etqNome"), Textos{"Ana Souza"});
}

// The employer by code and name; an address without number or district, a
// town without its state, print only what is on file.
TEST_F(DeclEncargoIR, EmployerNameAndTheEmployeesAddressParts) {
  Contrato(1, "Zeca Lima");
  Dependente(1, 1, "Filho Zeca", "01");
  auto r = Rodar({{"pDecInexistDep", "0"}});
  EXPECT_EQ(Objeto(r, 8, "etiEmpresa"), Textos{"1141 - Empresa Dependentes"});
  EXPECT_EQ(Objeto(r, 8, "etiEnderFunc"), Textos{"Endereço: "});
  EXPECT_EQ(Objeto(r, 8, "etiMunicFunc"), Textos{"Município: "});
  tx->Exec("UPDATE FUNCIONARIO SET ENDERECO = 'Rua das Flores', BAIRRO = 'Centro', CODIGOMUNIC = "
           "(SELECT MIN(CODIGOMUNIC) FROM MUNICIPIO) WHERE CODIGOFUNC = 9151");
  r = Rodar({{"pDecInexistDep", "0"}});
  EXPECT_EQ(Objeto(r, 8, "etiEnderFunc"), Textos{"Endereço: Rua das Flores - Centro"});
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
  EXPECT_EQ(Objeto(Rodar({{"pDecInexistDep", "1"}}), 8, "etqNome"), Textos{"Ana Souza"});
  tx->Insert("DEPENDENTE", {{"CODIGOFUNC", 9152}, {"CODIGODEPEND", 3}, {"NOMEDEPEND", "Filha valida"},
                            {"DATANASC", Data(2015, 3, 1)}, {"IDADELIMIR", 21}, {"PARENTESCO", "01"},
                            {"CODIGOEMPRESA", 1141}, {"CODIGOFUNCCONTR", 2}});
  tx->Insert("DEPENDPERIR", {{"CODIGOEMPRESA", 1141}, {"CODIGOFUNCCONTR", 2}, {"CODIGODEPEND", 3},
                             {"DATAINICIAL", Data(2020, 1, 1)}, {"DATAFINAL", Data(2023, 12, 31)}});
  auto r = Rodar({{"pDecInexistDep", "1"}});
  EXPECT_TRUE(Objeto(r, 8, "etqNome").empty());
  EXPECT_EQ(r.Document.Pages.size(), 2u);
}

}  // namespace
