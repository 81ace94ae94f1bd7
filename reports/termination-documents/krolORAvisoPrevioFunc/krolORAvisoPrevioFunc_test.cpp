// The employee's notice letter through the host path: company 1's contracts
// 1 to 3 of the sample.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using Linhas = std::vector<std::string>;

krwhost::RunResult Rodar(const char* copias, const char* dias = "30") {
  return krwtest::RunReport(
      "krolORAvisoPrevioFunc", std::string(),
      {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "1..3"}, {"pCopias", copias}, {"pDias", dias}});
}

class AvisoPrevioFunc : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(AvisoPrevioFunc, CopiesOneAfterTheOther) {
  struct Caso {
    const char* copias;
    size_t porContrato;
  };
  for (const char* copias : {"0", "-1"}) EXPECT_THROW(Rodar(copias), krwhost::RunInputError) << copias;
  for (const Caso& c : {Caso{"2", 2}, Caso{"1", 1}}) {
    auto t = krwtest::TextosDoObjeto(Rodar(c.copias).Document, 8, "etqTexto");
    ASSERT_EQ(t.size(), 3 * c.porContrato) << c.copias;
    for (size_t i = 0; i + 1 < t.size(); ++i)
      EXPECT_EQ(t[i] == t[i + 1], (i + 1) % c.porContrato != 0) << c.copias << " " << i;
  }
}

TEST_F(AvisoPrevioFunc, DaysInWordsAndUnreadableTexts) {
  auto t = krwtest::TextosDoObjeto(Rodar("1").Document, 8, "etqTexto");
  ASSERT_FALSE(t.empty());
  EXPECT_NE(t[0].find("após 30 (trinta) dias"), std::string::npos) << t[0];
  EXPECT_ANY_THROW(Rodar(""));
  EXPECT_ANY_THROW(Rodar("1", "x"));
}

// Every termination letter is handed to one person: each letter and each
// copy starts its own page, so pages = letters x copies. The employer's
// notices name the employer on the signature line.
TEST_F(AvisoPrevioFunc, EachLetterAndCopyOnItsOwnPage) {
  krwtest::TestTransaction tx;
  // Experience contracts to print: without a termination (1, 2) and with one
  // (5, 25).
  tx.Exec(
      "UPDATE FUNCCONTRATO SET DIASEXPERIENCIA = 30 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR IN (1, 2, 5, "
      "25)");
  // The resignation requests print the notices of 1 and 2 as the employees'.
  tx.Exec("UPDATE FUNCAVISOPREVIO SET CODIGOCAUSA = 4 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR IN (1, 2)");
  struct Carta {
    const char* entrega;
    krwtest::ParamValues params;
    int secao;
    size_t cartas;  // letters x copies
  };
  const krwtest::ParamValues exp{{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "1;2;5;25"}};
  auto com = [](krwtest::ParamValues p, krwtest::ParamValues mais) {
    p.insert(p.end(), mais.begin(), mais.end());
    return p;
  };
  const Carta cartas[] = {
      {"krolORAvisoPrevioFunc", {{"pCodigoFuncContr", "1..2"}, {"pCopias", "3"}}, 8, 6},
      // (1 and 2 give their notices here: the employer's letters are 3's and 5's.)
      {"krolORAvisoPrevioCAviPrev", {{"pCodigoFuncContr", "3;5"}}, 8, 2},
      // Contract 26's waived notice has no date and no letter.
      {"krolORAvisoPrevioCResc", {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "5;26"}}, 8, 1},
      {"krolORAvisoPrevioSResc", {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "1..3"}}, 8, 3},
      {"krolORPedidoDemCAviPrev", {{"pCodigoFuncContr", "1;2"}}, 2, 2},
      // 1/5 is a dismissal: no request of the employee.
      {"krolORPedidoDemCResc", {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "5;26"}}, 2, 1},
      {"krolORPedidoDemSResc", {{"pCodigoFuncContr", "1..3"}}, 2, 3},
      {"krolORContratoExpSRescEmp", com(exp, {{"pCopias", "2"}}), 8, 4},
      {"krolORContratoExpSRescFunc", com(exp, {{"pCopias", "2"}}), 8, 4},
      {"krolORContratoExpCRescEmp", com(exp, {{"pCopias", "2"}}), 8, 4},
      {"krolORContratoExpCRescFunc", com(exp, {{"pCopia", "2"}}), 8, 4},
      {"krolORRescisaoContratoExpEmp", com(exp, {{"pCopias", "2"}}), 8, 4},
      {"krolORRescisaoContratoExpFunc", com(exp, {{"pCopia", "2"}}), 8, 4},
  };
  for (const auto& c : cartas) {
    const auto r = krwtest::RunReport(c.entrega, std::string(), c.params);
    EXPECT_EQ(r.Document.Pages.size(), c.cartas) << c.entrega;
    for (const auto& p : r.Document.Pages) {
      ASSERT_EQ(p.Sections.size(), 1u) << c.entrega << " page " << p.Number;
      EXPECT_EQ(p.Sections[0].Number, c.secao) << c.entrega;
    }
  }
  for (const char* entrega :
       {"krolORAvisoPrevioCAviPrev", "krolORAvisoPrevioCResc", "krolORAvisoPrevioSResc"}) {
    const auto r = krwtest::RunReport(entrega, std::string(), {{"pCodigoEmpresa", "1"}});
    const auto quem = krwtest::TextosDoObjeto(r.Document, 8, "etqQuem");
    ASSERT_FALSE(quem.empty()) << entrega;
    for (const auto& q : quem) EXPECT_EQ(q, "Empregador: Comercial Araucária Ltda") << entrega;
  }
}

}  // namespace
