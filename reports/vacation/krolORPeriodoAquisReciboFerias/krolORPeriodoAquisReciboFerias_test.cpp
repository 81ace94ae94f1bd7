// Acquisition periods against receipts through the host path. Each test adds
// its periods (2024 to 2027, where the sample has no leave or calculation)
// to company 1 contracts 12 and 15 (establishment 1) and 29 (establishment
// 2), all in union 1, and selects only them; base date 15/06/2026.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListagemFeriasTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/Exception.h"

namespace {

using krwtest::ParamValues;
using listagemferias::Textos;
using Linhas = std::vector<std::string>;

class PeriodoAquisRecibo : public ::testing::Test {
 protected:
  void Periodo(int contrato, const std::string& inicio, const std::string& fim, int sit = 1,
               const char* faltasAfast = "0, 0") {
    tx.Exec("INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL, SITPERIODO, "
            "DIASFALTAS, DIASAFAST) VALUES (1, " +
            std::to_string(contrato) + ", DATE '" + inicio + "', DATE '" + fim + "', " + std::to_string(sit) + ", " +
            faltasAfast + ")");
  }
  void Recibo(int contrato, const std::string& periodo, const std::string& inicioFerias, int dias, int abono = 0) {
    tx.Exec("INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, "
            "DATAINICIALFERIAS, DATAFINALFERIAS, DIASFERIAS, DIASABONO) VALUES (1, " +
            std::to_string(contrato) + ", DATE '" + periodo + "', 1, DATE '" + inicioFerias + "', DATE '" +
            inicioFerias + "' + " + std::to_string(dias - 1) + ", " + std::to_string(dias) + ", " +
            std::to_string(abono) + ")");
  }
  krwhost::RunResult Rodar(const char* base = "15/06/2026") {
    return krwtest::RunReport("krolORPeriodoAquisReciboFerias", std::string(),
                              ParamValues{{"pCodigoEmpresa", "1"},
                                          {"pCodigoFuncContr", "12;15;29"},
                                          {"pDataEmissao", base},
                                          {"pDataInicialFerias", "01/01/2025"}});
  }
  // The balances without the format's leading blanks.
  static Linhas Saldos(const krwhost::RunResult& r) {
    Linhas out;
    for (const auto& t : Textos(r, 8, "etqSaldo")) out.push_back(t.empty() ? t : t.substr(t.find_first_not_of(' ')));
    return out;
  }

  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
  krwtest::TestTransaction tx;
};

TEST_F(PeriodoAquisRecibo, BalanceAfterEachReceipt) {
  // 30 days earned: receipts of 10 and 20 leave 20 and nothing; one of 40
  // overdraws the period by 10.
  Periodo(12, "2025-06-01", "2026-05-31");
  Recibo(12, "2025-06-01", "2026-01-05", 10);
  Recibo(12, "2025-06-01", "2026-03-02", 20);
  Periodo(15, "2025-06-01", "2026-05-31");
  Recibo(15, "2025-06-01", "2026-01-05", 30, 10);
  // A closed period shows its stored absences and leave; a lost one says so.
  Periodo(29, "2024-06-01", "2025-05-31", 2, "3, 40");
  Periodo(29, "2025-06-01", "2026-05-31", 5);
  const auto r = Rodar();
  EXPECT_TRUE(r.Messages.empty());
  EXPECT_EQ(Saldos(r), (Linhas{"20,00", "", "-10,00", "", ""}));
  EXPECT_EQ(Textos(r, 8, "etqFerias"), (Linhas{"10,00", "20,00", "30,00", "", ""}));
  EXPECT_EQ(Textos(r, 8, "etqPeriodo"), (Linhas{"05/01/2026 a 14/01/2026", "02/03/2026 a 21/03/2026",
                                                "05/01/2026 a 03/02/2026", "", "Perda afast. superior a 6 meses"}));
  EXPECT_EQ(Textos(r, 8, "etqFaltas"), (Linhas{"", "", "", "3,00", ""}));
  EXPECT_EQ(Textos(r, 8, "etqAfast"), (Linhas{"", "", "", "40,00", ""}));
  EXPECT_EQ(Textos(r, 8, "etqTipo"), (Linhas{"V 00", "V 00", "V 00", "V 12", "V 00"}));
  // The employee's labels only on its first row.
  EXPECT_EQ(Textos(r, 8, "CodigoFuncContr"), (Linhas{"12", "", "15", "29", ""}));
  EXPECT_EQ(Textos(r, 8, "NomeFunc")[1], "");
  EXPECT_EQ(Textos(r, 1, "etqTitulo").at(0),
            "Períodos Aquisitivos X Recibos Férias com a Data Final entre 01/01/2025 até 31/12/2100  Data Base: "
            "15/06/2026");
}

// Stored counts past what a period holds end the run naming the row: a
// closed period's absences or leave past a year's 366 days, a receipt's days
// past the 30 a period gives (they printed cut to their columns).
TEST_F(PeriodoAquisRecibo, DaysPastWhatAPeriodHoldsNameTheRow) {
  Periodo(29, "2024-06-01", "2025-05-31", 2, "366, 366");
  EXPECT_EQ(Textos(Rodar(), 8, "etqFaltas"), Linhas{"366,00"});
  const auto erro = [&] {
    try {
      Rodar();
    } catch (const rtl::Exception& e) {
      return e.Message();
    }
    return std::string("printed");
  };
  tx.Exec("UPDATE PERIODOAQUIS SET DIASAFAST = 367 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 29");
  EXPECT_EQ(erro(),
            "Empresa 1, contrato 29: os dias do período aquisitivo de 01/06/2024 a 31/05/2025 não cabem nos 0 a 366 "
            "dias de um período: dias de afastamento (DIASAFAST) 367.");
  tx.Exec("UPDATE PERIODOAQUIS SET DIASAFAST = 0 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 29");
  Periodo(12, "2025-06-01", "2026-05-31");
  Recibo(12, "2025-06-01", "2026-01-05", 31);
  EXPECT_EQ(erro(),
            "Empresa 1, contrato 12: os dias do recibo de férias de 05/01/2026 não cabem nos 0 a 30 dias de um "
            "período aquisitivo: dias de férias (DIASFERIAS) 31.");
}

TEST_F(PeriodoAquisRecibo, TwelfthsByUnionByDayAndCap) {
  // The period starts on the base date: no twelfths with the union's rules.
  Periodo(12, "2026-06-15", "2027-06-14");
  // Counting by day, the days of service are divided by the days of an
  // average month: 350 / 30.41666667 x 2.5 = 28.767...; a longer span would
  // pass 30 days and stops there.
  Periodo(15, "2025-07-01", "2026-06-30");
  Periodo(15, "2025-01-01", "2026-06-30");
  tx.Exec("INSERT INTO TIPOCONTRATO (CODIGOTIPOCONTR, DESCRTIPOCONTR, PROPORCCALCULOFERIASDIA) VALUES (1460, 'Dia', 1)");
  tx.Exec("UPDATE FUNCCONTRATO SET CODIGOTIPOCONTR = 1460 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 15");
  // Without a union the settings 1 and 15: 11 months and 15 days count 12.
  Periodo(29, "2025-07-01", "2026-06-30");
  tx.Exec("DELETE FROM FUNCSINDICATO WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 29");
  EXPECT_EQ(Saldos(Rodar()), (Linhas{"", "30,00", "28,77", "30,00"}));
}

TEST_F(PeriodoAquisRecibo, EachCompanyUnderItsNameWithItsCount) {
  Periodo(12, "2025-06-01", "2026-05-31");
  Periodo(15, "2025-06-01", "2026-05-31");
  tx.Exec("INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL, SITPERIODO) VALUES (2, 4, "
          "DATE '2025-06-01', DATE '2026-05-31', 1)");
  // A termination's receipt, stored without its end: 12 days from 05/01/2026.
  tx.Exec("INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, DATAINICIALFERIAS, "
          "DIASFERIAS, TIPORECIBO) VALUES (1, 12, DATE '2025-06-01', 1, DATE '2026-01-05', 12, 5)");
  const auto r = krwtest::RunReport("krolORPeriodoAquisReciboFerias", std::string(),
                                    ParamValues{{"pCodigoEmpresa", ""},
                                                {"pCodigoFuncContr", "4;12;15"},
                                                {"pDataEmissao", "15/06/2026"},
                                                {"pDataInicialFerias", "01/01/2025"}});
  EXPECT_EQ(listagemferias::Secoes(r), (std::vector<int>{3, 8, 8, 2, 3, 8, 2}));
  EXPECT_EQ(Textos(r, 3, "etqEmpresa"),
            (Linhas{"Empresa: 1 - Comercial Araucária Ltda", "Empresa: 2 - Colégio Ipê S/A"}));
  EXPECT_EQ(Textos(r, 2, "TotPeriodos"), (Linhas{"2", "1"}));
  EXPECT_EQ(Textos(r, 8, "etqPeriodo").at(0), "05/01/2026 a 16/01/2026");
}

TEST_F(PeriodoAquisRecibo, TransferredCompanyAndBaseDate) {
  Periodo(12, "2025-06-01", "2026-05-31");
  Periodo(29, "2025-06-01", "2026-05-31");
  tx.Exec("UPDATE ESTAB SET TRANSFERIDAESCRITORIO = 1 WHERE CODIGOEMPRESA = 1 AND CODIGOESTAB = 2");
  const auto r = Rodar();
  EXPECT_EQ(Textos(r, 8, "CodigoFuncContr"), Linhas{"12"});
  EXPECT_EQ(Textos(r, 2, "TotPeriodos").back(), "1");
  tx.Exec("UPDATE EMPRESA SET TRANSFERIDAESCRITORIO = 1 WHERE CODIGOEMPRESA = 1");
  EXPECT_TRUE(Textos(Rodar(), 8, "etqSaldo").empty());
  EXPECT_ANY_THROW(Rodar("x"));
}

}  // namespace
