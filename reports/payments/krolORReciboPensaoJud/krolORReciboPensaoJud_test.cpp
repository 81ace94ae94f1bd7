// The alimony receipt through the host path, on fixture amounts of a company
// of its own (99).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using krwtest::ParamValues;
using Textos = std::vector<std::string>;

// Texts of one object in section 8, one entry per printed receipt in print order. They are
// trimmed, so the comparisons ignore the padding the layout adds.
Textos Objeto(const krwhost::RunResult& r, const std::string& nome) {
  Textos out = krwtest::TextosDoObjeto(r.Document, 8, nome);
  for (auto& t : out) t = rtl::Trim(t);
  return out;
}

// Every test builds its rows through Base and Pensao and runs the report through Rodar, so a test
// states only the payments and parameters it is about.
class ReciboPensao : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  // Company 99, contract 1 (person 101), a deposit beneficiary without an
  // account digit, a payroll period 1 of 03/2024 paid 05/04/2024, and a
  // termination (complement 1) of 15/03/2024 paid 20/03/2024.
  static void Base(krwtest::TestTransaction& tx) {
    tx.Exec("INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) VALUES (99, 'Fixture')");
    tx.Exec("INSERT INTO FUNCCONTRATO (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOFUNC, NOMEFUNC, DATAADM) "
            "VALUES (99, 1, 101, 'Fixture', DATE '2020-01-01')");
    // Beneficiary 1 carries bank, agency and account; the deposit line expected in the first test
    // is built from these values.
    tx.Exec("INSERT INTO PENSAOJUD (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOBENEF, NOMEBENEF, MODOPGTO, CODIGOBANCO, "
            "NUMEROAGENCIA, NUMEROCONTA) VALUES (99, 1, 1, 'Beneficiária', 3, '341', '1234', '777')");
    // Beneficiary 2 has another payment mode and no bank data, which is why its receipt is
    // expected with an empty deposit text.
    tx.Exec("INSERT INTO PENSAOJUD (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOBENEF, NOMEBENEF, MODOPGTO) "
            "VALUES (99, 1, 2, 'Outro', 1)");
    tx.Exec("INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, DESCRPERCALCULO, COMPET, "
            "DATAINICIAL, DATAFINAL, DATAPGTO) VALUES (99, 1, 1, 'Março', DATE '2024-03-01', DATE '2024-03-01', "
            "DATE '2024-03-31', DATE '2024-04-05')");
    tx.Exec("INSERT INTO FUNCPERCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, DATALOCAL, DATAPGTOFOLHA) "
            "VALUES (99, 1, 1, DATE '2024-01-01', DATE '2024-04-05')");
    tx.Exec("INSERT INTO RESCISAO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, DATARESC, DATAPGTORESC) "
            "VALUES (99, 1, 1, DATE '2024-03-15', DATE '2024-03-20')");
  }
  // Adds one alimony amount for contract 1. A payroll amount names period 1 and leaves
  // complementar at 0; the termination amount uses period 0 with complementar 1, matching the
  // RESCISAO row of Base. Each call in a test passes its own seq.
  static void Pensao(krwtest::TestTransaction& tx, int seq, int periodo, int evento, int benef, double valor,
                     int complementar = 0) {
    tx.Insert("CALCULOPENSAO", {{"CODIGOEMPRESA", 99},
                                {"CODIGOPERCALCULO", periodo},
                                {"CODIGOFUNCCONTR", 1},
                                {"SEQ", seq},
                                {"CODIGOEVENTO", evento},
                                {"VALOR", valor},
                                {"CODIGOBENEF", benef},
                                {"COMPLEMENTAR", complementar}});
  }
  // The company is appended here, so a test passes only the parameters it varies.
  static krwhost::RunResult Rodar(ParamValues p = {}) {
    p.emplace_back("pCodigoEmpresa", "99");
    return krwtest::RunReport("krolORReciboPensaoJud", std::string{}, p);
  }
};

TEST_F(ReciboPensao, OriginReasonDepositAndReceiptTexts) {
  krwtest::TestTransaction tx;
  Base(tx);
  // Insertion order is not print order: the row with seq 3 has period 0 and is expected first, so
  // indexes 0, 1 and 2 below stand for seq 3, 1 and 2.
  Pensao(tx, 1, 1, 120, 1, 100);   // payroll: the calculation type names the reason
  Pensao(tx, 2, 1, 101, 2, 10);    // an event outside the alimony structures
  Pensao(tx, 3, 0, 124, 1, 30, 1); // vacation paid at the complementary termination
  auto r = Rodar({{"pModelo", "2"}});
  ASSERT_TRUE(r.Messages.empty());
  const auto textos = Objeto(r, "Etiqueta59");
  ASSERT_EQ(textos.size(), 3u);
  // Rows come by period: the termination's (period 0) first.
  EXPECT_EQ(textos[0], "Pensão Judicial Férias, descontada em 20/03/2024 das ferias pagas na rescisão Complementar");
  EXPECT_EQ(textos[1], "Pensão Judicial Normal, descontada em 05/04/2024 do salário do mês de março de 2024");
  // The unknown structure takes the initial origin, not the previous receipt's.
  EXPECT_EQ(textos[2], "Pensão Judicial , descontada em 05/04/2024 do salário do mês de março de 2024");
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the text free.
  EXPECT_EQ(Objeto(r, "Etiqueta65")[0].rfind("Do empregado: ", 0), 0u);
  // Rows 0 and 1 both belong to beneficiary 1 and repeat the same deposit line; row 2 belongs to
  // beneficiary 2 and has none.
  EXPECT_EQ(Objeto(r, "etiDeposito"),
            (Textos{"Depósito: Banco:          341 Banco Paulistano   Agência: 1234  Paulista   Conta: 777",
                    "Depósito: Banco:          341 Banco Paulistano   Agência: 1234  Paulista   Conta: 777", ""}));
  // Index 1 is the payroll amount of 100, since the termination amount of 30 is printed before it.
  EXPECT_EQ(Objeto(r, "etiValor")[1], "Recebi a importância de R$ 100,00 (cem reais)");

  // The first form: the placeholder text with the reason (calculation type
  // or termination), an advance of the 13th with the 13th's wording.
  Pensao(tx, 4, 1, 123, 1, 5);
  // A pCopia that is not a number must be refused as an input error, not read as some default.
  EXPECT_THROW(Rodar({{"pCopia", "x"}}), krwhost::RunInputError);
  r = Rodar({{"pCopia", "1"}});
  const auto primeiro = Objeto(r, "Etiqueta59");
  // The three earlier rows plus the event 123 just added, which comes last.
  ASSERT_EQ(primeiro.size(), 4u);
  // The found text is streamed into the failure message, because a failed find alone would not
  // show what was printed.
  EXPECT_NE(primeiro[1].find("Alimenticia Normal descontada Mensal paga em 05/04/2024"), std::string::npos) << primeiro[1];
  EXPECT_NE(primeiro[0].find("descontada  da Rescisão de Contrato paga em 20/03/2024"), std::string::npos) << primeiro[0];
  // The advance keeps this wording although the run did not ask for pModelo 2, and the next check
  // expects its Etiqueta65 to be empty.
  EXPECT_EQ(primeiro[3], "Pensão Judicial Adiantamento 13º salário, descontada em 05/04/2024 refente ao 13º salário do ano de 2024");
  EXPECT_EQ(Objeto(r, "Etiqueta65")[3], "");
}

TEST_F(ReciboPensao, CopiesAndAnEmptyQuery) {
  // This run comes before Base, so company 99 has no rows yet and no receipt may be printed.
  EXPECT_TRUE(Objeto(Rodar(), "etiValor").empty());
  krwtest::TestTransaction tx;
  Base(tx);
  Pensao(tx, 1, 1, 120, 1, 1.5);
  // One payment with pCopia 2 gives two identical receipts. The amount of 1.5 also exercises the
  // singular "um real" and the cents in words.
  EXPECT_EQ(Objeto(Rodar({{"pCopia", "2"}}), "etiValor"),
            (Textos{"Recebi a importância de R$ 1,50 (um real e cinquenta centavos)",
                    "Recebi a importância de R$ 1,50 (um real e cinquenta centavos)"}));
}

}  // namespace
