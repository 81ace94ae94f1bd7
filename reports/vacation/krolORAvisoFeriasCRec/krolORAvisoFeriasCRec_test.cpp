// The vacation notice of each receipt through the host path. The receipts
// are the test's own, in 2026 on company 1 contract 12 (establishment 1 in
// Curitiba, union 1), selected by their vacation dates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartaFerias.h"
#include "DefinitionReader.h"
#include "ListagemFeriasTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using listagemferias::Textos;
using Linhas = std::vector<std::string>;

class AvisoFeriasCRec : public ::testing::Test {
 protected:
  // A receipt of contract 12's period from 01/12/2024; bonus days and date
  // optional; payment date optional.
  void Recibo(const char* inicio, const char* fim, int dias, const char* abono = "0",
              const char* dataAbono = nullptr, const char* pgto = "2026-01-02", int seq = 1) {
    std::string sql =
        "INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, DATAINICIALFERIAS, "
        "DATAFINALFERIAS, DIASFERIAS, DIASABONO, DATAABONO, DATAPGTO, DATAAVISO) VALUES (1, 12, DATE '2024-12-01', " +
        std::to_string(seq) + ", DATE '" + inicio + "', DATE '" + fim + "', " + std::to_string(dias) + ", " + abono +
        ", " + (dataAbono ? "DATE '" + std::string(dataAbono) + "'" : std::string("NULL")) + ", " +
        (pgto ? "DATE '" + std::string(pgto) + "'" : std::string("NULL")) + ", DATE '2025-12-01')";
    tx.Exec(sql);
  }
  static ParamValues Parametros(ParamValues p) {
    ParamValues base{{"pCodigoEmpresa", "1"},         {"pCodigoFuncContr", "12"},
                     {"pDataInicialFerias", "01/01/2026"}, {"pDataFinalFerias", "31/12/2026"},
                     {"pImprimeAbono", "1"},          {"pFeriasFrac", "0"},
                     {"pImpLocalData", "1"},          {"pEhParcelamento", "1"}};
    for (auto& [k, v] : p) {
      bool trocou = false;
      for (auto& [bk, bv] : base)
        if (bk == k) bv = v, trocou = true;
      if (!trocou) base.emplace_back(k, v);
    }
    return base;
  }
  krwhost::RunResult Rodar(ParamValues p = {}) {
    return krwtest::RunReport("krolORAvisoFeriasCRec", std::string(), Parametros(std::move(p)));
  }

  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
  krwtest::TestTransaction tx;
};

TEST_F(AvisoFeriasCRec, VacationTextAndBonusPeriod) {
  Recibo("2026-01-05", "2026-01-05", 0);  // no vacation days: no notice
  // 10 bonus days first: the vacation starts 10 days later.
  Recibo("2026-02-02", "2026-03-03", 20, "10", "2026-02-02");
  // Half a bonus day counts as a whole one: 11 days.
  Recibo("2026-04-06", "2026-05-05", 19, "10.5", "2026-04-06");
  // Bonus last, with two days left out of the vacation: 20 + 2 days.
  Recibo("2026-06-01", "2026-06-20", 20, "10", "2026-06-23");
  tx.Exec(
      "INSERT INTO RECIBOFERIASDIASDESCON (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAINICIALFERIAS, DATA) "
      "VALUES (1, 12, DATE '2024-12-01', DATE '2026-06-01', DATE '2026-06-04')");
  tx.Exec(
      "INSERT INTO RECIBOFERIASDIASDESCON (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAINICIALFERIAS, DATA) "
      "VALUES (1, 12, DATE '2024-12-01', DATE '2026-06-01', DATE '2026-06-05')");
  // Bonus last without bonus days: the receipt's own dates.
  Recibo("2026-08-03", "2026-09-01", 30);

  auto r = Rodar();
  EXPECT_EQ(Textos(r, 8, "etqTexto2"),
            (Linhas{"gozadas de 12/02/2026 a 03/03/2026 com o período de abono de 02/02/2026 a 11/02/2026.",
                    "gozadas de 17/04/2026 a 05/05/2026 com o período de abono de 06/04/2026 a 16/04/2026.",
                    "gozadas de 01/06/2026 a 22/06/2026 com o período de abono de 23/06/2026 a 02/07/2026.",
                    "gozadas de 03/08/2026 a 01/09/2026."}));
  // Without the bonus the receipt's own dates.
  r = Rodar({{"pImprimeAbono", "0"}});
  EXPECT_EQ(Textos(r, 8, "etqTexto2")[0], "gozadas de 02/02/2026 a 03/03/2026.");
  EXPECT_ANY_THROW(Rodar({{"pImprimeAbono", "x"}}));
}

TEST_F(AvisoFeriasCRec, PaymentSentenceAndInstalments) {
  Recibo("2026-02-02", "2026-03-03", 30, "0", nullptr, "2026-01-30");
  // Paid in instalments: the first receipt without a date, two more with.
  Recibo("2026-06-01", "2026-06-30", 30, "0", nullptr, nullptr);
  Recibo("2026-06-01", "2026-06-30", 0, "0", nullptr, "2026-05-29", 2);
  Recibo("2026-06-01", "2026-06-30", 0, "0", nullptr, "2026-06-30", 3);
  // No instalment at all.
  Recibo("2026-09-01", "2026-09-30", 30, "0", nullptr, nullptr);
  const auto r = Rodar();
  const std::string parcelas = "com o pagamento dos valores de forma parcelada, conforme acordo firmado com o (a) ";
  Linhas esperado{"Deverá V.Sa. retornar ao trabalho em 04/03/2026, inclusive pelo que deve a V.Sa. no dia 30/01/2026 "
                  "comparecer a Seção Pessoal.",
                  "Deverá V.Sa. retornar ao trabalho em 01/07/2026, " + parcelas +
                      "Sindicato dos Empregados no Comércio, inclusive pelo que deve V.Sa. nos dias 29/05/2026, "
                      "30/06/2026 comparecer a Seção Pessoal.",
                  "Deverá V.Sa. retornar ao trabalho em 01/10/2026, " + parcelas +
                      ", inclusive pelo que deve V.Sa. nos dias  comparecer a Seção Pessoal."};
  auto textos = Textos(r, 8, "etqTexto3");
  ASSERT_EQ(textos.size(), 3u);  // the instalments are no notices of their own
  for (size_t i = 0; i < 3; ++i) {
    std::string t = textos[i];
    for (size_t p; (p = t.find('\n')) != std::string::npos;) t.replace(p, 1, " ");
    EXPECT_EQ(t, esperado[i]) << i;
  }
  EXPECT_TRUE(r.Messages.empty());
}

TEST_F(AvisoFeriasCRec, TerminationReceiptEndsAfterItsDays) {
  // A termination's receipt stores no end: it ends on its start + days - 1,
  // and without the payment sentence the return date closes the sentence.
  tx.Exec(
      "INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, DATAINICIALFERIAS, "
      "DIASFERIAS, TIPORECIBO, DATAAVISO) VALUES (1, 12, DATE '2024-12-01', 1, DATE '2026-03-09', 12, 5, "
      "DATE '2026-02-06')");
  const auto r = Rodar({{"pEhParcelamento", "0"}});
  EXPECT_EQ(Textos(r, 8, "etqTexto2"), Linhas{"gozadas de 09/03/2026 a 20/03/2026."});
  EXPECT_EQ(Textos(r, 8, "etqTexto3"), Linhas{"Deverá V.Sa. retornar ao trabalho em 21/03/2026."});
}

TEST_F(AvisoFeriasCRec, NoticeWithoutInstalments) {
  // Listed once after the walk, even without instalments or rows.
  for (const char* contrato : {"12", "999"}) {
    const auto r = Rodar({{"pEhParcelamento", "0"}, {"pCodigoFuncContr", contrato}});
    ASSERT_EQ(r.Messages.size(), 2u) << contrato;
    EXPECT_EQ(r.Messages[0].Text, "Atenção!");
    EXPECT_EQ(r.Messages[0].Kind, 1);
    EXPECT_EQ(r.Messages[1].Text,
              "Se existir parcelamento de férias, esse aviso de férias deverá ser substituído pelo relatório da "
              "rotina: Relatórios \\ Funcionários \\ Férias\\ Aviso de Férias com Recibo.");
  }
}

TEST_F(AvisoFeriasCRec, DeclarationPlaceAndDate) {
  Recibo("2026-02-02", "2026-03-03", 30);
  auto r = Rodar({{"pFeriasFrac", "1"}});
  ASSERT_EQ(Textos(r, 8, "Memorando2").size(), 1u);
  const std::string& declaracao = Ferias::DeclaracaoFracionamento();
  size_t caracteres = 0;
  for (unsigned char c : declaracao) caracteres += (c & 0xC0) != 0x80;
  EXPECT_EQ(caracteres, 390u);
  EXPECT_EQ(declaracao.substr(0, 30), std::string(26, ' ') + "Conf");
  EXPECT_EQ(Textos(r, 8, "EtqNomeCidade"), Linhas{"Curitiba"});
  EXPECT_EQ(Textos(r, 8, "EtqDataPgto"), Linhas{", 1 de dezembro de 2025"});
  EXPECT_EQ(Textos(Rodar({{"pFeriasFrac", "0"}}), 8, "Memorando2"), Linhas{""});

  // A main query without the notice date cannot date the letter.
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORAvisoFeriasCRec.json");
  auto& sql = def.Queries[0].Sql;
  sql.replace(sql.find(", RF.DATAAVISO"), 14, "");
  r = krwtest::RunReport("krolORAvisoFeriasCRec", def, Parametros({}));
  EXPECT_EQ(Textos(r, 8, "EtqNomeCidade"), Linhas{"____________________________"});
  EXPECT_EQ(Textos(r, 8, "EtqDataPgto"), Linhas{" ,____/____/_______. "});
  // Nor a receipt whose notice date is null: never the zero date.
  tx.Exec("UPDATE RECIBOFERIAS SET DATAAVISO = NULL WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 12");
  r = Rodar();
  EXPECT_EQ(Textos(r, 8, "EtqNomeCidade"), Linhas{"____________________________"});
  EXPECT_EQ(Textos(r, 8, "EtqDataPgto"), Linhas{" ,____/____/_______. "});
}

}  // namespace
