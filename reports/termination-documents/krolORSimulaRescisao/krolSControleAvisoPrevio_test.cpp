// Notice-period days from the union tables, and the indemnified days of an
// employee, on rows of the test's own (unions from 90) and the sample's
// tables of unions 1 and 9999.
#include <gtest/gtest.h>

#include <string>

#include "TestDatabase.h"
#include "krolORSimulaRescisao.h"
#include "krolSControleAvisoPrevio.h"
#include "rtl/DateUtils.h"

namespace {

using krolSControleAvisoPrevio::TkControleAvisoPrevio;

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

// Each test starts by opening the sample database, whose tables of unions 1 and 9999 the expected
// values depend on.
class AvisoPrevio : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

void Linha(krwtest::TestTransaction& tx, int sind, int tipo, int anos, int dias) {
  tx.Insert("SINDAVISO", {{"CODIGOSIND", sind}, {"TIPOAVISO", tipo}, {"ANOSTRAB", anos}, {"DIAS", dias}});
}

TEST_F(AvisoPrevio, DaysByUnionKindAndYears) {
  krwtest::TestTransaction tx;
  Linha(tx, 90, 2, 1, 40);  // first row only from 1 year
  Linha(tx, 91, 2, 0, 50);  // a kind-2 table only
  // 40000 exceeds a signed 16-bit integer. Cut to 16 bits the code would find no row, and 3 years
  // would give the formula's 39 instead of 60.
  Linha(tx, 40000, 2, 0, 60);
  struct Caso {
    const char* nome;
    int sind, tipo, anos, dias;
  };
  // Union 1: kind 2 at 0, 1, 5 years (30, 33, 45); union 9999: kind 1 at 0, 10
  // years (30, 60).
  for (const Caso& c : {Caso{"union row at 3 years", 1, 2, 3, 33}, Caso{"union row at 5 years", 1, 2, 7, 45},
                        Caso{"rows exist, none applies yet", 90, 2, 0, 30},
                        Caso{"no kind-1 rows: default union", 91, 1, 12, 60},
                        Caso{"kind 2 never reads the default union", 92, 2, 7, 51},
                        Caso{"80 years, no wrap-around", 92, 2, 80, 270},
                        Caso{"union code above 16 bits", 40000, 2, 3, 60}}) {
    // A new object per case keeps cursor and fields from carrying over. Union 92 has no rows, so
    // 80 years give 30 + 3 * 80 = 270, more than an 8-bit count can hold.
    TkControleAvisoPrevio controle;
    const int dias = c.tipo == 1 ? controle.PegarDiasAvisoPrevioIndenizado(c.sind, c.anos)
                                 : controle.PegarDiasAvisoPrevioReavido(c.sind, c.anos);
    EXPECT_EQ(dias, c.dias) << c.nome;
  }
  // Neither the union nor the default union has kind-1 rows.
  tx.Exec("DELETE FROM SINDAVISO WHERE CODIGOSIND = 9999");
  EXPECT_EQ(TkControleAvisoPrevio().PegarDiasAvisoPrevioIndenizado(92, 7), 51);
}

// The second call leaves the default union's table loaded, so the third passes only if union 1 is
// loaded again and the kind-1 range is gone.
TEST_F(AvisoPrevio, OneObjectServesSeveralUnionsAndKeepsNoRange) {
  TkControleAvisoPrevio controle;
  EXPECT_EQ(controle.PegarDiasAvisoPrevioReavido(1, 1), 33);
  // The threshold is inclusive: exactly 10 years already takes the 10-year row.
  EXPECT_EQ(controle.PegarDiasAvisoPrevioIndenizado(1, 10), 60);  // from 9999
  EXPECT_EQ(controle.PegarDiasAvisoPrevioReavido(1, 5), 45);
}

TEST_F(AvisoPrevio, IndemnifiedDaysOfAnEmployee) {
  krwtest::TestTransaction tx;
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", 75},
                             {"CODIGOFUNC", 100},
                             {"NOMEFUNC", "Aviso"},
                             {"DATAADM", Data(2018, 1, 1)}});
  tx.Insert(
      "FUNCSINDICATO",
      {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 75}, {"DATAINICIAL", Data(2018, 1, 1)}, {"CODIGOSIND", 2}});
  // The expected union is 1 in every case, even for notices given in 2018 and 2019, before this
  // row's start date.
  tx.Insert(
      "FUNCSINDICATO",
      {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 75}, {"DATAINICIAL", Data(2020, 1, 1)}, {"CODIGOSIND", 1}});
  // Expected days are the kind-2 days of union 1 less the days worked: 6 years give 45, so 10
  // worked leave 35 and 50 worked leave -5, which is not raised to zero.
  struct Caso {
    rtl::Variant aviso;
    int trabalhados, anos, indenizados;
  };
  // 2018-01-01 + 363 days: 364 days counted, 0 years; + 365: 366 days, 1 year.
  for (const Caso& c : {Caso{Data(2024, 3, 1), 10, 6, 35}, Caso{Data(2024, 3, 1), 50, 6, -5},
                        Caso{Data(2018, 12, 30), 0, 0, 30}, Caso{Data(2019, 1, 1), 0, 1, 33}}) {
    TkCalculoDiasAvisoIndenizado calc;
    calc.FCodigoEmpresa = 1;
    calc.FCodigoFuncContr = 75;
    calc.FDataAvisoPrevio = c.aviso.AsDate();
    calc.FDiasAvisoPrevioTrab = c.trabalhados;
    calc.CalcularDiasAvisoPrevioIndenizado();
    EXPECT_EQ(calc.FCodigoSindicatoFuncionario, 1);
    EXPECT_EQ(calc.FTempoServicoFuncionario, c.anos);
    EXPECT_EQ(calc.FDiasAvisoIndenizado, c.indenizados);
  }
  // No contract 79 was inserted, and the calculation must throw instead of returning days for an
  // unknown contract.
  TkCalculoDiasAvisoIndenizado semContrato;
  semContrato.FCodigoEmpresa = 1;
  semContrato.FCodigoFuncContr = 79;
  EXPECT_THROW(semContrato.CalcularDiasAvisoPrevioIndenizado(), rtl::Exception);
}

}  // namespace
