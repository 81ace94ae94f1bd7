// The resignation request from a registered notice: the sample's notices of
// company 1 as the employees' own, a fixture notice ending on its own day,
// the payment paragraph read from the panel, and the notices that are no
// request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "rtl/Variant.h"

namespace {

using Textos = std::vector<std::string>;

bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

class PedidoDemCAviPrev : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(PedidoDemCAviPrev, ServedOrDiscountedNotice) {
  krwtest::TestTransaction tx;
  // The sample's notices of contracts 1 and 3 are the employer's (cause 2):
  // here the employees give them, 30 days worked.
  tx.Exec("UPDATE FUNCAVISOPREVIO SET CODIGOCAUSA = 4, AVISOPREVIO = 1, DIASAVINDEN = 0, DIASAVISOTRAB = 30 "
          "WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR IN (1, 3)");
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

// Only notices the employee gave are requests: a notice of a cause whose
// eSocial reason is a dismissal is left out, one without a cause still
// prints. Contracts 4, 6 and 7 of company 1 hold no notice of the sample.
TEST_F(PedidoDemCAviPrev, OnlyNoticesAtTheEmployeesRequest) {
  krwtest::TestTransaction tx;
  struct Aviso {
    int contrato;
    rtl::Variant causa;
  };
  for (const Aviso& a : {Aviso{4, 4}, Aviso{6, 2}, Aviso{7, rtl::Variant::Null()}})
    tx.Insert("FUNCAVISOPREVIO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", a.contrato},
                                  {"DATAAVPREVIO", "2024-06-01"}, {"AVISOPREVIO", 1}, {"DIASAVREAV", 30},
                                  {"INICIOCONTAGEM", 1}, {"CODIGOCAUSA", a.causa}});
  const auto pedido = [](int contrato) {
    return "Eu, " +
           Kutildb::ExecutarSQL("SELECT NOMEFUNC FROM FUNCCONTRATO WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = " +
                                std::to_string(contrato))
               ->Fields(0)
               .AsString() +
           ", venho pedir demissão do emprego que ocupo nesta empresa.";
  };
  const auto r = krwtest::RunReport("krolORPedidoDemCAviPrev", std::string(), {{"pCodigoFuncContr", "4;6;7"}});
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 2, "etqNome"), (Textos{pedido(4), pedido(7)}));
}

}  // namespace
