// The teachers' class-type listing through the host path on the sample
// (company 1: contract 65, two class types, three salary rows; company 2:
// contract 8, two class types, two rows, and the company logo) and fixture
// teachers of company 1 (from 90).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AulaProf.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

Linhas Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  return krwtest::TextosDoObjeto(r.Document, secao, objeto);
}

krwhost::RunResult Rodar(ParamValues p) { return krwtest::RunReport("krolORFuncAulaProfGraf", std::string(), p); }

rtl::Variant Data(int a, int m, int d) { return rtl::Variant(rtl::EncodeDate(a, m, d)); }

// A teacher of company 1 with one class type and one salary row.
void Professor(krwtest::TestTransaction& tx, int contrato, const std::string& nome, int estab, int tipoAula) {
  tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", 900 + contrato}, {"NOMEFUNC", nome}});
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", 900 + contrato},
                             {"NOMEFUNC", nome}, {"DATAADM", Data(2024, 5, 1)}, {"PROFESSOR", 1}, {"FORMACALCULO", 2}});
  tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATATRANSF", Data(2024, 5, 1)},
                          {"CODIGOESTAB", estab}, {"CLASSIFORGAN", "01.01"}});
  tx.Insert("FUNCCONTRATOPROF", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", Data(2024, 5, 1)},
                                 {"CODIGOPROFTIPOAULA", tipoAula}, {"STATUS", 1}});
  tx.Insert("FUNCSALARIOPROF", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOPROFTIPOAULA", tipoAula},
                                {"DATAINICIAL", Data(2024, 5, 1)}, {"VALORAULA", "25.00"}});
}

class AulaProfGraf : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(AulaProfGraf, LinesCountsCompaniesAndTheLogo) {
  auto r = Rodar({{"pCodigoEmpresa", "1;2"}});
  EXPECT_EQ(Textos(r, 12, "etqCabecalho"), (Linhas{"Empresa: Comercial Araucária Ltda", "Empresa: Colégio Ipê S/A"}));
  EXPECT_EQ(Textos(r, 9, "etqContrato"), (Linhas{"65", "8"}));
  // Teacher 8's class values of 2023 and of the August 2024 agreement.
  EXPECT_EQ(Textos(r, 11, "etqDetR0"), (Linhas{"01/05/2024", "01/09/2024", "01/05/2024", "01/02/2023", "01/08/2024",
                                               "01/02/2023", "01/08/2024"}));
  EXPECT_EQ(Textos(r, 11, "etqDetR1"), (Linhas{"1 - Aula regular", "1 - Aula regular", "2 - Aula extra",
                                               "1 - Aula regular", "1 - Aula regular", "2 - Aula extra",
                                               "2 - Aula extra"}));
  EXPECT_EQ(Textos(r, 11, "etqDetR2")[1], "32,00");
  // Teacher 65's weekly regular classes: his Tuesday of 480 minutes.
  EXPECT_EQ(Textos(r, 11, "etqDetR3")[0], "08:00");
  // Per teacher, then per company: the count restarts with the company.
  EXPECT_EQ(Textos(r, 13, "etqTituloTotal"),
            (Linhas{"Total do Tipo Aula: ", "Total da Empresa: ", "Total do Tipo Aula: ", "Total da Empresa: "}));
  EXPECT_EQ(Textos(r, 13, "etqTotal"), (Linhas{"2", "2", "2", "2"}));
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  // Company 2's page header carries its logo; company 1 has none.
  auto logo = [&](size_t pagina) {
    for (const auto& s : r.Document.Pages[pagina].Sections)
      for (const auto& o : s.Objects)
        if (o.Name == "ImgLogoEmpresa") return o.ImageData;
    return std::string("?");
  };
  EXPECT_EQ(logo(0), "");
  EXPECT_EQ(logo(1).substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(Textos(r, 1, "etqEndereco")[1], "Avenida Paulista N° 2000");
  EXPECT_EQ(Textos(r, 1, "etqInsc"), (Linhas{"CNPJ: 11.222.333/0001-81", "CNPJ: 44.555.666/0001-72"}));
}

TEST_F(AulaProfGraf, OrderEmptyTeachersDatesAndTheLowestEstablishment) {
  krwtest::TestTransaction tx;
  Professor(tx, 90, "Zeca", 2, 1);
  Professor(tx, 91, "Abel", 1, 9);  // class type 9 has no description: no detail rows
  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pOrdernar", "0"}});
  EXPECT_EQ(Textos(r, 9, "etqContrato"), (Linhas{"65", "90", "91"}));
  EXPECT_EQ(Textos(r, 13, "etqTotal"), (Linhas{"2", "1", "0", "3"}));
  // Teacher 90 works in establishment 2; the header is establishment 1's.
  EXPECT_EQ(Textos(r, 1, "etqEndereco"), (Linhas{"Rua XV de Novembro N° 1000"}));
  r = Rodar({{"pCodigoEmpresa", "1"}, {"pOrdernar", "1"}});
  EXPECT_EQ(Textos(r, 9, "etqNome"), (Linhas{"Abel", "Renato Brandão", "Zeca"}));

  struct Caso {
    const char *inicial, *final_;
    Linhas datas;
  } casos[] = {
      {"", "31/07/2024", {"01/05/2024", "01/05/2024", "01/05/2024"}},
      {"01/04/2024", "01/05/2024", {"01/05/2024", "01/05/2024", "01/05/2024"}},
      // 65's value of 01/09/2024 started after his class types
      {"02/05/2024", "", {"01/09/2024"}},
  };
  for (const auto& c : casos) {
    r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "65;90"}, {"pDataInicial", c.inicial},
               {"pDataFinal", c.final_}});
    EXPECT_EQ(Textos(r, 11, "etqDetR0"), c.datas) << c.inicial << "-" << c.final_;
  }
}

// The window holds the lesson values started in it, whenever their class
// type started: 65's value of 01/09/2024, 8's two of 01/08/2024.
TEST_F(AulaProfGraf, WindowListsTheValuesStartedInIt) {
  const struct {
    const char *inicial, *final_;
    Linhas contratos, datas;
  } casos[] = {
      {"01/06/2024", "", {"65", "8"}, {"01/09/2024", "01/08/2024", "01/08/2024"}},
      {"01/08/2024", "30/09/2024", {"65", "8"}, {"01/09/2024", "01/08/2024", "01/08/2024"}},
      {"01/08/2024", "31/08/2024", {"8"}, {"01/08/2024", "01/08/2024"}},
      {"01/10/2024", "", {}, {}},
  };
  for (const auto& c : casos) {
    const auto r = Rodar({{"pCodigoEmpresa", "1;2"}, {"pDataInicial", c.inicial}, {"pDataFinal", c.final_}});
    EXPECT_EQ(Textos(r, 9, "etqContrato"), c.contratos) << c.inicial << "-" << c.final_;
    EXPECT_EQ(Textos(r, 11, "etqDetR0"), c.datas) << c.inicial << "-" << c.final_;
  }
}

TEST(NomeDiaSemana, TableWithItsOddEntries) {
  EXPECT_EQ(AulaProf::NomeDiaSemana(1), "Domingo");
  EXPECT_EQ(AulaProf::NomeDiaSemana(3), "Terça Feira");
  EXPECT_EQ(AulaProf::NomeDiaSemana(7), "Sábado");
  EXPECT_EQ(AulaProf::NomeDiaSemana(9), "??");
  EXPECT_EQ(AulaProf::NomeDiaSemana(0), "??");
}

}  // namespace
