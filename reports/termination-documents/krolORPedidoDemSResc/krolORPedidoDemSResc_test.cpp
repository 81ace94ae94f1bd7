// The resignation request from parameters: the text of each typed kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"

namespace {

// Runs the resignation requests through RunReport on the sample database and checks the text they
// print. One test gives the parameter-driven request several notice kinds and looks for fragments
// of the letter in section 2. The other gives three requests a payment time in minutes and looks
// for its clock form anywhere on their pages. SetUp opens the database first, so the transaction
// of the second test acts on it.
class PedidoDemSResc : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(PedidoDemSResc, TextByTypedKind) {
  struct Caso {
    const char* tipo;
    const char* dias;
    std::string parte;  // empty: no text
  };
  // The first day is the notice date plus pInicioContagem, 01/06/2024 + 1 = 02/06/2024; thirty
  // days with both ends counted finish on 01/07/2024. Kinds 4 and blank take the default branch.
  for (const auto& c :
       {Caso{"2", "30", "a partir de 30 Dias da  data"},
        Caso{"2", "30", "iniciar-se-á a partir de 02/06/2024 terminando em 01/07/2024."},
        Caso{"1", "1", "Deixo claro que não cumprirei o aviso prévio de 1 Dia, estando ciente"},
        Caso{"3", "30", "aviso prévio de 30 Dias, outrossim, solicito"}, Caso{"4", "30", ""}, Caso{"", "30", ""}}) {
    const auto r = krwtest::RunReport("krolORPedidoDemSResc", std::string(),
                                      {{"pCodigoFuncContr", "1"}, {"pTipoAviso", c.tipo}, {"pDias", c.dias},
                                       {"pDataAviso", "01/06/2024"}, {"pInicioContagem", "1"}});
    const auto t = krwtest::TextosDoObjeto(r.Document, 2, "memTexto");
    ASSERT_EQ(t.size(), 1u) << c.tipo;
    if (c.parte.empty())
      EXPECT_EQ(t[0], "") << c.tipo;
    else
      EXPECT_NE(t[0].find(c.parte), std::string::npos) << c.tipo << ": " << t[0];
  }
}

// The payment time typed in minutes prints as a clock time in all three
// requests, in every fill mode of the registered-notice one.
TEST_F(PedidoDemSResc, PaymentTimeIsAClockTimeInEveryRequest) {
  struct Pedido {
    const char* entrega;
    krwtest::ParamValues params;
  };
  const Pedido pedidos[] = {
      {"krolORPedidoDemSResc", {{"pCodigoFuncContr", "1"}, {"pTipoAviso", "1"}}},
      {"krolORPedidoDemCResc", {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "26"}}},
      {"krolORPedidoDemCAviPrev", {{"pCodigoFuncContr", "1"}, {"pPreencherAutomatico", "0"}}},
      {"krolORPedidoDemCAviPrev", {{"pCodigoFuncContr", "1"}, {"pPreencherAutomatico", "1"}}},
      {"krolORPedidoDemCAviPrev", {{"pCodigoFuncContr", "1"}, {"pPreencherAutomatico", "2"}}},
  };
  // The sample's notice of contract 1 is the employer's (cause 2): here the
  // employee gives it.
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE FUNCAVISOPREVIO SET CODIGOCAUSA = 4 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 1");
  // Minutes since midnight: 510 is 8 × 60 + 30, hence 08:30. Zero prints blanks to fill in by
  // hand.
  const std::pair<const char*, const char*> horas[] = {
      {"0", "às ____:____"}, {"480", "às 08:00"}, {"510", "às 08:30"}, {"870", "às 14:30"}};
  for (const auto& p : pedidos)
    for (const auto& [minutos, esperado] : horas) {
      // A copy, so that one run's hour is not left in the parameters of the next.
      auto params = p.params;
      params.emplace_back("pHoraPgto", minutos);
      const auto r = krwtest::RunReport(p.entrega, std::string(), params);
      std::string impresso;
      for (const auto& pg : r.Document.Pages)
        for (const auto& s : pg.Sections)
          for (const auto& o : s.Objects) impresso += o.Text + "\n";
      // The last parameter tells the three pPreencherAutomatico runs apart.
      const std::string contexto = std::string(p.entrega) + " " + p.params.back().second + " " + minutos;
      EXPECT_NE(impresso.find(esperado), std::string::npos) << contexto << ":\n" << impresso;
    }
}

}  // namespace
