// The bank-file data generator on the sample payroll: which credits each
// source gives, how the choices narrow them, their order, the debit account,
// and the selections it refuses before any statement runs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsqlexportsal.h"
#include "payroll/Rologerarsalario.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"

namespace {

using Rologerarsalario::TrolOGerarSalario;
using Textos = std::vector<std::string>;

class GerarSalario : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  // Company 1's February 2024 payroll, terminations and self-employed paid
  // in February and March, debited from its own account at bank 001.
  static TrolOGerarSalario Gerador(const std::string& valores, int qualBanco = 0,
                                   const std::string& ignorar = "", bool pensao = false) {
    TrolOGerarSalario g;
    g.SetCodigoEmpresa(1);
    g.SetQualBanco(qualBanco);
    g.SetBancosIgnorar(ignorar);
    g.SetBancoDebito(1);
    g.SetAgenciaDebito(1234);
    g.SetContaDebito("10001");
    g.SetPensaoJud(pensao ? 1 : 0);
    g.SetGerarValor(valores);
    g.SetDataPgto(rtl::EncodeDate(2024, 3, 5));
    g.SetDataInicial(rtl::EncodeDate(2024, 2, 1));
    g.SetDataFinal(rtl::EncodeDate(2024, 3, 31));
    g.SetOrdem(", 6, 4, 8");
    g.SetCodigoPerCalc(202403);
    return g;
  }
  // "ident code bank/agency amount" per record.
  static Textos Creditos(const TrolOGerarSalario& g) {
    auto arq = g.GerarDados();
    Textos out;
    for (int i = 0; i < arq->TotalRegE(); ++i) {
      const auto& r = arq->GetRegE(i);
      char valor[32];
      std::snprintf(valor, sizeof valor, "%.2f", r.Valor);
      out.push_back(r.Identificacao + " " + std::to_string(r.Codigo) + " " + std::to_string(r.CodigoBanco) +
                    "/" + std::to_string(r.NumeroAgencia) + " " + valor);
    }
    return out;
  }
};

TEST_F(GerarSalario, EachSourceGivesItsCreditsToAccountsOnly) {
  // Contracts without an account (and the self-employed worker without one)
  // are left out.
  // The February nets by the 2024 tables, computed by hand: contract 1
  // 1.800,00 + overtime 122,70 - voucher 108,00 - INSS 151,86 (1.922,70 x 9%
  // - 21,18) - the advance paid on 20/02, 720,00 (40% of 1.800,00); contract 9 4.336,00 - voucher 240,00 -
  // INSS 425,86 (x 14% - 181,18) - IRRF 185,75 (the simplified discount 564,80 beats the INSS: 3.771,20 x
  // 22,5% - 662,77, the table of February 2024); contract 3 the 24 days after her vacation, 2.434,00 x 24 /
  // 30 = 1.947,20 - INSS 163,80 (February's INSS with the 6 days of her vacation in it, 649,07: 2.596,27 x 9%
  // - 21,18 = 212,48, less the 48,68 her receipt withheld).
  EXPECT_EQ(Creditos(Gerador("1")),
            (Textos{"F 1 1/1234 942.84", "F 3 1/1234 1783.40", "F 10 1/1234 3925.97", "F 8 341/1234 3454.55",
                    "F 11 341/1234 4126.98", "F 7 748/815 3269.80", "F 9 748/815 3484.39",
                    "F 12 748/815 4325.66"}));
  // The terminations' nets: 1/26 5.536,67 less 440,17 (INSS 91,00 on the
  // salary items without the prize, 13th's INSS 32,50, IRRF 143,34, absences
  // 173,33); 1/25 9.635,36 less 249,17 (INSS 205,41 and 43,76, no IRRF).
  EXPECT_EQ(Creditos(Gerador("3")), (Textos{"R 26 1/1234 5096.50", "R 25 748/815 9386.19"}));
  // Gross 1000 less INSS 110; the 890,00 left is below the income tax's
  // exempt band.
  EXPECT_EQ(Creditos(Gerador("4")), (Textos{"A 2 1/1234 890.00"}));
  EXPECT_TRUE(Creditos(Gerador("2")).empty());  // no agreement chosen

  // The sample's February alimony of contract 6 (30% of the 25 days'
  // 2.821,21 its payroll pays besides the vacation), paid by
  // deposit to beneficiary 1; beneficiary 2 is not paid by deposit.
  krwtest::TestTransaction tx;
  tx.Insert("CALCULOPENSAO", {{"CODIGOEMPRESA", 1},
                              {"CODIGOPERCALCULO", 202403},
                              {"CODIGOFUNCCONTR", 6},
                              {"SEQ", 2},
                              {"CODIGOEVENTO", 120},
                              {"NOMEBENEF", "Rita Souza"},
                              {"VALOR", 100.0},
                              {"CODIGOBENEF", 2}});
  auto arq = Gerador("4", 0, "", true).GerarDados();
  ASSERT_EQ(arq->TotalRegE(), 2);
  const auto& p = arq->GetRegE(1);
  EXPECT_EQ(p.Identificacao, "P");
  EXPECT_EQ(p.Nome, "Helena Almeida");
  EXPECT_EQ(p.CPF, 12345678909);  // PENSAOJUD.CPFBENEF "123.456.789-09"
  EXPECT_EQ(p.NumeroConta + "-" + p.DigitoConta, "55123-7");
  EXPECT_EQ(p.CodigoBanco, 341);
  EXPECT_DOUBLE_EQ(p.Valor, 846.36);
  EXPECT_EQ(p.DataCredito, rtl::EncodeDate(2024, 3, 5));
}

// No credit of zero or less reaches the list: a negative net and a zero one
// are kept apart, named, in the generator's order; a cent is a credit.
TEST_F(GerarSalario, NoCreditOfZeroOrLess) {
  krwtest::TestTransaction tx;
  for (auto [contrato, valor] : {std::pair{1, -108.0}, {3, 0.0}, {10, 0.01}})
    tx.Exec("UPDATE CALCULOEVENTO SET VALOREVENTO = " + std::to_string(valor) +
            " WHERE CODIGOEMPRESA = 1 AND CODIGOPERCALCULO = 202403 AND CODIGOEVENTO = 5020 AND "
            "CODIGOFUNCCONTR = " +
            std::to_string(contrato));
  auto g = Gerador("1");
  const Textos creditos = Creditos(g);
  EXPECT_EQ(creditos.front(), "F 10 1/1234 0.01");
  EXPECT_EQ(creditos.size(), 6u);
  auto arq = g.GerarDados();
  ASSERT_EQ(arq->SemCredito().size(), 2u);
  EXPECT_EQ(arq->SemCredito()[0].Codigo, 1);
  EXPECT_DOUBLE_EQ(arq->SemCredito()[0].Valor, -108);
  EXPECT_EQ(arq->SemCredito()[1].Codigo, 3);
}

TEST_F(GerarSalario, BankChoicesNarrowTheCredits) {
  struct Caso {
    int qualBanco;
    const char* ignorar;
    Textos creditos;
  };
  const std::vector<Caso> casos{
      {1, "", {"F 1 1/1234 942.84", "F 3 1/1234 1783.40", "F 10 1/1234 3925.97", "R 26 1/1234 5096.50"}},
      {2,
       "",
       {"F 8 341/1234 3454.55", "F 11 341/1234 4126.98", "F 7 748/815 3269.80", "F 9 748/815 3484.39",
        "F 12 748/815 4325.66", "R 25 748/815 9386.19"}},
      {0,
       "748;341",
       {"F 1 1/1234 942.84", "F 3 1/1234 1783.40", "F 10 1/1234 3925.97", "R 26 1/1234 5096.50"}},
      {2, " 748 ", {"F 8 341/1234 3454.55", "F 11 341/1234 4126.98"}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(Creditos(Gerador("1;3", c.qualBanco, c.ignorar)), c.creditos) << c.ignorar;
}

TEST_F(GerarSalario, OrderTextNamesPositionsOfTheRecordQuery) {
  auto g = Gerador("1;3");
  g.SetOrdem("21");  // the amount alone
  EXPECT_EQ(Creditos(g),
            (Textos{"F 1 1/1234 942.84", "F 3 1/1234 1783.40", "F 7 748/815 3269.80", "F 8 341/1234 3454.55",
                    "F 9 748/815 3484.39", "F 10 1/1234 3925.97", "F 11 341/1234 4126.98",
                    "F 12 748/815 4325.66", "R 26 1/1234 5096.50", "R 25 748/815 9386.19"}));
  g.SetOrdem(", 12");  // kind, then name
  EXPECT_EQ(Creditos(g),
            (Textos{"F 1 1/1234 942.84", "F 3 1/1234 1783.40", "F 7 748/815 3269.80", "F 8 341/1234 3454.55",
                    "F 9 748/815 3484.39", "F 10 1/1234 3925.97", "F 11 341/1234 4126.98",
                    "F 12 748/815 4325.66", "R 25 748/815 9386.19", "R 26 1/1234 5096.50"}));
  g.SetOrdem("");
  EXPECT_NE(g.MontarSQL().find(" ORDER BY 1"), std::string::npos);
}

// Credits the chosen order leaves equal follow by kind and then code: equal
// amounts of contracts 1, 3 and 10, and a payroll net equal to a
// termination's.
TEST_F(GerarSalario, EqualKeysFollowByKindAndCode) {
  krwtest::TestTransaction tx;
  for (auto [contrato, valor] : {std::pair{10, "942.84"}, {3, "942.84"}, {11, "5096.50"}})
    tx.Exec(std::string("UPDATE CALCULOEVENTO SET VALOREVENTO = ") + valor +
            " WHERE CODIGOEMPRESA = 1 AND CODIGOPERCALCULO = 202403 AND CODIGOEVENTO = 5020 AND "
            "CODIGOFUNCCONTR = " +
            std::to_string(contrato));
  auto g = Gerador("1;3");
  g.SetOrdem("21");
  EXPECT_EQ(Creditos(g),
            (Textos{"F 1 1/1234 942.84", "F 3 1/1234 942.84", "F 10 1/1234 942.84", "F 7 748/815 3269.80",
                    "F 8 341/1234 3454.55", "F 9 748/815 3484.39", "F 12 748/815 4325.66",
                    "F 11 341/1234 5096.50", "R 26 1/1234 5096.50", "R 25 748/815 9386.19"}));
}

// The establishment, org unit and union a selection or the order names are
// the contract's latest transfer and its latest union. Contract 3 moves to
// establishment 2, unit 02.01 in January; contract 10 joins union 2.
TEST_F(GerarSalario, WorkplaceAndUnionAreTheLatest) {
  krwtest::TestTransaction tx;
  tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1},
                          {"CODIGOFUNCCONTR", 3},
                          {"DATATRANSF", rtl::EncodeDate(2024, 1, 1)},
                          {"CODIGOESTAB", 2},
                          {"CLASSIFORGAN", "02.01"}});
  tx.Insert("FUNCSINDICATO", {{"CODIGOEMPRESA", 1},
                              {"CODIGOFUNCCONTR", 10},
                              {"DATAINICIAL", rtl::EncodeDate(2024, 1, 1)},
                              {"CODIGOSIND", 2}});
  struct Caso {
    const char* nome;
    void (*escolher)(TrolOGerarSalario&);
    Textos creditos;
  };
  const std::vector<Caso> casos{
      {"estabelecimentos 2",
       [](TrolOGerarSalario& g) { g.SetSelecaoEstab("2"); },
       {"F 1 1/1234 942.84", "F 3 1/1234 1783.40", "F 10 1/1234 3925.97", "F 7 748/815 3269.80"}},
      {"estabelecimento 1",
       [](TrolOGerarSalario& g) { g.SetCodigoEstab(1); },
       {"F 8 341/1234 3454.55", "F 11 341/1234 4126.98", "F 9 748/815 3484.39", "F 12 748/815 4325.66"}},
      {"organograma 01.02",
       [](TrolOGerarSalario& g) { g.SetSelecaoOrgans("01.02"); },
       {"F 9 748/815 3484.39", "F 12 748/815 4325.66"}},
      {"sindicato 2", [](TrolOGerarSalario& g) { g.SetSelecaoSind("2"); }, {"F 10 1/1234 3925.97"}},
      {"ordem por organograma",
       [](TrolOGerarSalario& g) { g.SetOrdem(", 14, 8"); },
       {"F 8 341/1234 3454.55", "F 11 341/1234 4126.98", "F 9 748/815 3484.39", "F 12 748/815 4325.66",
        "F 1 1/1234 942.84", "F 3 1/1234 1783.40", "F 7 748/815 3269.80", "F 10 1/1234 3925.97"}},
  };
  for (const auto& c : casos) {
    auto g = Gerador("1");
    c.escolher(g);
    EXPECT_EQ(Creditos(g), c.creditos) << c.nome;
  }
}

TEST_F(GerarSalario, HostileTextsAreRefusedBeforeAnySql) {
  for (const char* ordem : {"1; DELETE FROM EMPRESA", "1 desc", "(SELECT 1)"})
    EXPECT_THROW(Gerador("1").SetOrdem(ordem), rtl::Exception) << ordem;
  auto g = Gerador("1");
  g.SetSelecaoFuncContr("1) OR (1=1");
  EXPECT_THROW(g.MontarSQL(), Kutilinclusao::EFiltroInvalido);
  EXPECT_THROW(g.GerarDados(), Kutilinclusao::EFiltroInvalido);
  auto v = Gerador("1;5");
  EXPECT_THROW(v.GerarDados(), rtl::Exception);
  auto b = Gerador("1");
  b.SetBancosIgnorar("001' OR '1'='1");
  EXPECT_THROW(b.GerarDados(), Kutilinclusao::EFiltroInvalido);
}

TEST_F(GerarSalario, SelectionsAndValueRange) {
  auto g = Gerador("1;3;4");
  g.SetSelecaoFuncContr("8..10");
  g.SetSelecaoTerc("99");
  EXPECT_EQ(Creditos(g), (Textos{"F 10 1/1234 3925.97", "F 8 341/1234 3454.55", "F 9 748/815 3484.39"}));
  auto v = Gerador("1;3;4");
  v.SetValorLiqDe(3600);
  v.SetValorLiqAte(5100);
  EXPECT_EQ(Creditos(v), (Textos{"F 10 1/1234 3925.97", "F 11 341/1234 4126.98", "F 12 748/815 4325.66",
                                 "R 26 1/1234 5096.50"}));
  auto a = Gerador("1");
  a.SetAgenciaFunc(815);
  EXPECT_EQ(Creditos(a), (Textos{"F 7 748/815 3269.80", "F 9 748/815 3484.39", "F 12 748/815 4325.66"}));
}

TEST_F(GerarSalario, HeaderIsTheDebitAccountOfTheCompanyOrTheOtherCompany) {
  auto g = Gerador("1");
  g.SetTipoOperacao(1);
  g.SetOperacaoPorNome(true);
  auto arq = g.GerarDados();
  EXPECT_EQ(arq->Header.Texto, "Comercial Araucária Ltda - Crédito em conta corrente");
  EXPECT_EQ(arq->Header.NomeBanco, "Banco do Povo");
  EXPECT_EQ(arq->Header.DigitoAgencia, "5");
  EXPECT_EQ(arq->Header.DigitoConta, "9");

  TrolOGerarSalario o;
  o.SetCodigoEmpresa(2);
  o.SetCodigoOutEmpEmp(923);
  o.SetBancoDebito(748);
  o.SetAgenciaDebito(815);
  o.SetContaDebito("99003");
  o.SetGerarValor("4");
  auto outra = o.GerarDados();
  EXPECT_EQ(outra->Header.DigitoConta, "");  // the other company's account has no digit
  EXPECT_EQ(outra->Header.DigitoAgencia, "2");
  EXPECT_EQ(outra->Header.DigitoAgenciaAlt, "X");
  o.SetContaDebito("40004");  // the company's own 748 account is not the other company's
  EXPECT_EQ(o.GerarDados()->Header.DigitoConta, "");
  EXPECT_THROW(outra->GetRegE(0), rtl::Exception);
}

// The agreement statements bind their values in the order the callers
// build them.
TEST_F(GerarSalario, AgreementPeriodStatements) {
  using Krolsqlexportsal::TkrolSQLExportSal;
  auto linhas = [](const std::string& sql, const rtl::Variant& v) {
    return Kutildb::ExecutarSQL(sql, v)->RecordCount();
  };
  const auto dia = rtl::EncodeDate(2024, 2, 5);
  EXPECT_EQ(
      linhas(TkrolSQLExportSal::PegarSqlDissidioPeriodoCalculoIntegrado(), rtl::VarArrayOf({2, 1, 7, 5})), 1);
  EXPECT_EQ(
      linhas(TkrolSQLExportSal::PegarSqlDissidioPeriodoCalculoIntegrado(), rtl::VarArrayOf({2, 1, 7, 3})), 0);
  EXPECT_EQ(linhas(TkrolSQLExportSal::PegarSqlMesmaDataPagtoPeriodoCalculoIntegrado(true),
                   rtl::VarArrayOf({2, dia, 7, 5, 1})),
            1);
  EXPECT_EQ(linhas(TkrolSQLExportSal::PegarSqlMesmaDataPagtoPeriodoCalculoIntegrado(true),
                   rtl::VarArrayOf({2, rtl::TDateTime(dia.Val + 1), 7, 5, 1})),
            0);
  EXPECT_EQ(linhas(TkrolSQLExportSal::PegarSqlMesmaDataPagtoPeriodoCalculoIntegrado(false),
                   rtl::VarArrayOf({2, dia, 7, 5, 202401})),
            1);
  EXPECT_EQ(linhas(TkrolSQLExportSal::PegarSqlMesmaDataPagtoPeriodoCalculoIntegrado(false),
                   rtl::VarArrayOf({2, dia, 7, 5, 202333})),
            0);
  // The agreement's periods in the competence of the chosen period.
  EXPECT_EQ(linhas(TkrolSQLExportSal::PegarSqlMesmaCompetPeriodoCalculoIntegrado(),
                   rtl::VarArrayOf({2, 1, 7, 5, 202401})),
            1);
  EXPECT_EQ(linhas(TkrolSQLExportSal::PegarSqlMesmaCompetPeriodoCalculoIntegrado(),
                   rtl::VarArrayOf({2, 1, 7, 5, 202403})),
            0);
}

}  // namespace
