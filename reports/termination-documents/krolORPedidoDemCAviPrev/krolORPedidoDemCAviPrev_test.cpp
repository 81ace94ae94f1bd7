// The resignation request from a registered notice: the sample's notices of
// company 1, a fixture notice ending on its own day, and the payment
// paragraph read from the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using Textos = std::vector<std::string>;

bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

class PedidoDemCAviPrev : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(PedidoDemCAviPrev, ServedOrDiscountedNotice) {
  krwtest::TestTransaction tx;
  // One worked day from the notice date: the termination falls on it.
  tx.Insert("FUNCAVISOPREVIO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 4}, {"DATAAVPREVIO", "2024-06-01"},
                                {"AVISOPREVIO", 2}, {"DIASAVINDEN", 0}, {"DIASAVISOTRAB", 1}, {"DIASAVREAV", 1},
                                {"INICIOCONTAGEM", 1}});
  const auto r = krwtest::RunReport("krolORPedidoDemCAviPrev", std::string(),
                                    {{"pCodigoFuncContr", "1;3;4"}, {"pPreencherAutomatico", "0"},
                                     {"pDataPgto", "10/07/2024"}, {"pLocalPgto", "  Sede  "}});
  const auto t = krwtest::TextosDoObjeto(r.Document, 2, "memTexto");
  ASSERT_EQ(t.size(), 3u);
  EXPECT_TRUE(Contem(t[0], "a partir de 30 Dias da  data")) << t[0];
  EXPECT_TRUE(Contem(t[0], "iniciar-se-á a partir de 01/06/2024 terminando em 30/06/2024.")) << t[0];
  EXPECT_TRUE(Contem(t[1], "a partir de 30 Dias da  data")) << t[1];
  EXPECT_TRUE(Contem(t[1], "a partir de 02/06/2024 terminando em 01/07/2024.")) << t[1];
  EXPECT_EQ(t[2],
            "Deixo claro que não cumprirei o aviso prévio de 1 dia, estando ciente que a empresa poderá descontá-lo "
            "das minhas verbas rescisórias, assumindo na íntegra art. 487, § 2º da CLT");
  const auto pgto = krwtest::TextosDoObjeto(r.Document, 2, "Memorando3");
  ASSERT_EQ(pgto.size(), 3u);
  EXPECT_TRUE(Contem(pgto[0], "Foi programado para o dia 10/07/2024, às ____:____, no Local:Sede, o pagamento"))
      << pgto[0];
}

}  // namespace
