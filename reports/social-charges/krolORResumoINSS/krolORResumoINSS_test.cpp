// The INSS summary: which debits of payment form 1 print, and the net.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using Textos = std::vector<std::string>;

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  return krwtest::TextosDoObjeto(r.Document, secao, nome);
}

class ResumoINSS : public ::testing::Test {
 protected:
  // The database is opened here, before the test body starts its transaction.
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  // Inserts a debit of establishment 1 in May 2030, the month Rodar asks for. Only the insured's
  // and the third parties' amounts are filled in, so "inss" is the whole INSS share of the net.
  void Debito(krwtest::TestTransaction& tx, int chave, int dia, int forma, double inss, double terceiro) {
    tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 1}, {"CHAVEDEBITOGPS", chave}, {"CODIGOESTAB", 1},
                            {"DATALCTOCTR", rtl::EncodeDate(2030, 5, dia)}, {"FORMADEBITO", forma},
                            {"VALORSEGURADO", inss}, {"VALORTERCEIRO", terceiro}});
  }
  krwhost::RunResult Rodar(const std::string& listar) {
    return krwtest::RunReport("krolORResumoINSS", std::string(),
                              {{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/05/2030"}, {"pDataFinal", "31/05/2030"},
                               {"pListarForaLimite", listar}});
  }
};

TEST_F(ResumoINSS, PaymentFormOnePrintsOnRequestAndOnlyWithoutAFormTwoTwin) {
  krwtest::TestTransaction tx;
  Debito(tx, 901, 10, 1, 100.00, 5.80);  // alone on its date
  Debito(tx, 902, 20, 1, 50.00, 1.00);   // its date has a form-2 debit
  Debito(tx, 903, 20, 2, 70.00, 2.00);
  // Neither value asks for form 1, so 901 and 902 stay out and only the form 2 debit remains.
  for (const std::string listar : {"", "0"}) {
    EXPECT_EQ(Objeto(Rodar(listar), 8, "etqData"), Textos{"20/05/2030"}) << listar;
  }
  auto r = Rodar("1");
  // 901 now prints; 902 still does not, because 903 is of form 2 on the same date. The second line
  // is therefore 903, as the forms below confirm.
  EXPECT_EQ(Objeto(r, 8, "etqData"), (Textos{"10/05/2030", "20/05/2030"}));
  EXPECT_EQ(Objeto(r, 8, "etqForma"), (Textos{"1", "2"}));
  // 100,00 + 5,80 in the amount's mask.
  const auto liquido = Objeto(r, 8, "etqLiquido");
  // Stops the test here if a line is missing, as the next check indexes the list.
  ASSERT_EQ(liquido.size(), 2u);
  // Searches for the digits instead of comparing the whole text, so padding does not matter.
  EXPECT_NE(liquido[0].find("105,80"), std::string::npos) << liquido[0];
}

}  // namespace
