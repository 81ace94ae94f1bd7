// The calculation lookups and the calculated-events provider on rows each
// test inserts.
#include <gtest/gtest.h>

#include <string>

#include "TestDatabase.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kroldpcalculoeventorateio.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Kpqclass.h"
#include "report/Kutilform.h"
#include "rtl/DateUtils.h"

namespace {

using rtl::EncodeDate;
using rtl::Variant;

// googletest builds a new fixture object for each test, so tx lives for one test, while the
// database is opened once for the suite.
class CalculoDbTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }
  krwtest::TestTransaction tx;
};

// Asks for the row whose DATAINICIAL is the latest one not after the date. 31/01/2024 still gives
// 189.59 and 01/02/2024 gives 201.11; a date before the first row, or a zero date, gives 0.
TEST_F(CalculoDbTest, DeductionPerDependantInForceAtTheDate) {
  // The two brackets of 01/05/2023 carry the same deduction, so the answer does not depend on
  // which is read. The TIPOTABELA 2 row shares its date with a type 1 row and has a value no case
  // expects, so reading the wrong table would show.
  tx.InsertRows("FAIXAIRRF", {"DATAINICIAL", "TIPOTABELA", "LIMITEATE", "DEDUCAODEPEND"},
                {{EncodeDate(2023, 5, 1), 1, 2112.0, 189.59},
                 {EncodeDate(2023, 5, 1), 1, 9999999.99, 189.59},
                 {EncodeDate(2024, 2, 1), 1, 2259.20, 201.11},
                 {EncodeDate(2024, 2, 1), 2, 9999999.99, 999.99}});
  struct Caso {
    rtl::TDateTime data;
    double esperado;
  } casos[] = {{EncodeDate(2023, 4, 30), 0},  {EncodeDate(2023, 5, 1), 189.59}, {EncodeDate(2024, 1, 31), 189.59},
               {EncodeDate(2024, 2, 1), 201.11}, {EncodeDate(2025, 1, 1), 201.11}, {rtl::TDateTime(0), 0}};
  for (const auto& c : casos) {
    EXPECT_DOUBLE_EQ(Krolsfuncoes_u::GetDeducaoPorDependenteIRRF(c.data), c.esperado) << c.data.Val;
  }
}

TEST_F(CalculoDbTest, GpsBreakOptionInForceAtTheDate) {
  tx.InsertRows("CFGEMPRESAROLOPCAO",
                {"CODIGOEMPRESA", "DATAINICIAL", "OPCAO", "VALOR", "DATAOPCAO", "PORTEEMP", "QUEBRAGPS"},
                {{1, EncodeDate(2023, 1, 1), "PorteEmp", "1", EncodeDate(2023, 1, 1), 1, 0},
                 {1, EncodeDate(2024, 3, 1), "PorteEmp", "1", EncodeDate(2024, 3, 1), 1, 3}});
  // The two zeros have different causes: on 31/12/2022 no row is in force yet, on 29/02/2024 the
  // first row is and holds 0. Company 2 has no rows and also gives 0.
  EXPECT_EQ(Krolsfuncoes_u::PegarQuebraGPS(1, EncodeDate(2022, 12, 31)), 0);
  EXPECT_EQ(Krolsfuncoes_u::PegarQuebraGPS(1, EncodeDate(2024, 2, 29)), 0);
  EXPECT_EQ(Krolsfuncoes_u::PegarQuebraGPS(1, EncodeDate(2024, 3, 1)), 3);
  EXPECT_EQ(Krolsfuncoes_u::PegarQuebraGPS(2, EncodeDate(2024, 3, 1)), 0);
}

TEST(CalculoRegras, NegativeClampAndPeriodFilter) {
  EXPECT_EQ(Krolsfuncoes_u::ValidarValorNegativo(-0.01), 0);
  EXPECT_EQ(Krolsfuncoes_u::ValidarValorNegativo(0), 0);
  EXPECT_EQ(Krolsfuncoes_u::ValidarValorNegativo(12.5), 12.5);
  EXPECT_EQ(Krolsfuncoes_u::FiltroPeriodoCalculo(" 202404 "), "CodigoPerCalculo = 202404");
  // A single code of digits is accepted after trimming. Empty text, a list and other characters
  // must throw instead of becoming part of the condition.
  for (const char* ruim : {"", "202404;202405", "1 or 1=1", "2024.04"}) {
    // A try block and not EXPECT_THROW, because the message has to name the parameter; ADD_FAILURE
    // is reached when nothing was thrown.
    try {
      Krolsfuncoes_u::FiltroPeriodoCalculo(ruim);
      ADD_FAILURE() << ruim;
    } catch (const Kpqclass::EkParam& e) {
      EXPECT_NE(std::string(e.what()).find("pCodigoPerCalculo"), std::string::npos);
    }
  }
}

// Company 1, period 202404: contract 1 (establishment 1) with a salary split
// over two shares and an INSS without shares; contract 2 (establishment 2,
// placed by FUNCPERCALCULO) with a salary and its net pay.
class ProvedorRateioTest : public CalculoDbTest {
 protected:
  static void SetUpTestSuite() {
    // This static function hides the base one, and googletest calls just the one it finds in this
    // class, so the database has to be opened by an explicit call.
    CalculoDbTest::SetUpTestSuite();
    // A test links the payroll objects it calls; the registration by class
    // name is made here as the platform library makes it on load.
    Kroldpcalculoeventorateio::RegistrarTkrolDPCalculoEventoRateio();
  }
  void SetUp() override {
    tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
                  {{1, "Salário", "P", "1", "01.01.01"},
                   {901, "INSS", "D", "3", "07.01.01"},
                   {905, "INSS férias", "D", "3", "07.01.02"},
                   {5020, "Líquido", "O", "0", "09.09.99"}});
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 202404}, {"CODIGOTIPOCALC", 1},
                                 {"COMPET", EncodeDate(2024, 3, 1)}, {"DATAFINALFOLHA", EncodeDate(2024, 3, 31)}});
    // Contract 1 moves to establishment 3 on 01/04/2024, one day after DATAFINALFOLHA, so period
    // 202404 must still place it in establishment 1.
    tx.InsertRows("FUNCLOCAL", {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "DATATRANSF", "CODIGOESTAB", "CLASSIFORGAN"},
                  {{1, 1, EncodeDate(2020, 1, 1), 1, "01"},
                   {1, 1, EncodeDate(2024, 4, 1), 3, "03"},
                   {1, 2, EncodeDate(2020, 1, 1), 1, "01"},
                   {1, 2, EncodeDate(2023, 1, 1), 2, "02"}});
    tx.Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 202404}, {"CODIGOFUNCCONTR", 2},
                                 {"DATALOCAL", EncodeDate(2023, 1, 1)}});
    tx.InsertRows("CALCULOEVENTO",
                  {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "REFEREVENTO",
                   "VALOREVENTO", "BASEEVENTO"},
                  {{1, 202404, 1, 1, 30.0, 1000.0, Variant::Null()},
                   {1, 202404, 1, 901, 9.0, 90.0, 1000.0},
                   {1, 202404, 1, 905, 0.0, 0.0, Variant::Null()},
                   {1, 202404, 2, 1, 30.0, 2000.0, Variant::Null()},
                   {1, 202404, 2, 5020, 1.0, 2000.0, 2.0}});
    // The shares add up to the event they split: 600 + 400 = 1000 and 18 + 12 = 30.
    tx.InsertRows("CALCULORATEIO",
                  {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "SEQ", "CODIGOOUTEMP",
                   "CODIGOCENTROCUSTO", "REFEREVENTO", "VALOREVENTO"},
                  {{1, 202404, 1, 1, 1, 920, 10, 18.0, 600.0}, {1, 202404, 1, 1, 2, 920, 20, 12.0, 400.0}});
  }
  // Creates the provider by its registered class name, so the registration in SetUpTestSuite has
  // to come first. Parameters are passed as text; rateio "1" asks for one row per share and "0"
  // for whole events. The object is released by name through DestruirDM, not by deleting the
  // pointer.
  Kutilform::TkDMPowerParam* Provedor(const std::string& rateio, const std::string& empresas = "1") {
    auto* dm = Kutilform::CriarDMComo<Kutilform::TkDMPowerParam>("TkrolDPCalculoEventoRateio", "Teste");
    auto& p = dm->GetParams();
    p.Param("pCodigoEmpresa").SetAsString("1");
    p.Param("pCodigoPerCalculo").SetAsString("202404");
    p.Param("pCodigoGrupoProc").SetAsString("0");
    p.Param("pCodigoEmpresaFiltro").SetAsString(empresas);
    p.Param("pUtilizaRateio").SetAsString(rateio);
    return dm;
  }
  // Runs also after the test that destroyed the provider itself, so DestruirDM meets a name that
  // is already gone.
  void TearDown() override { Kutilform::DestruirDM("TkrolDPCalculoEventoRateio", "Teste"); }

  // "contract/event/estab/outemp/value/share value" per row.
  static std::string Linhas(Db::TkClientDataSet& ds) {
    // A null field adds empty text, so "1/901/1//90/90" has no CODIGOOUTEMP and "3/901///50/50"
    // has no establishment either.
    std::string s;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      s += ds.FieldByName("CODIGOFUNCCONTR").AsString() + "/" + ds.FieldByName("CODIGOEVENTO").AsString() + "/" +
           ds.FieldByName("CODIGOESTAB").AsString() + "/" + ds.FieldByName("CODIGOOUTEMP").AsString() + "/" +
           ds.FieldByName("VALOREVENTO").AsString() + "/" + ds.FieldByName("VALOREVENTORATEIO").AsString() + " ";
    }
    return s;
  }
};

TEST_F(ProvedorRateioTest, RowsWithAndWithoutSharesAndClonesOutliveTheProvider) {
  auto* dm = Provedor("1");
  dm->Executar();
  // Component names are found whatever their case, and an unknown name gives null.
  ASSERT_NE(dm->FindComponent("CDSDADOS"), nullptr);
  EXPECT_EQ(dm->FindComponent("cdsOutro"), nullptr);
  // The clones are taken before DestruirDM and read after it, so they must hold the rows without
  // the provider's own data sets.
  auto dados = Kutildb::CloneCDS(*dm->FindComponent("cdsDados"));
  auto numeros = Kutildb::CloneCDS(*dm->FindComponent("cdsNumeroEventosFunc"));
  Kutilform::DestruirDM("TkrolDPCalculoEventoRateio", "Teste");

  // A split event gives one row per share, and both rows repeat the whole 1000 in VALOREVENTO; the
  // total of a split event has to be taken from VALOREVENTORATEIO. Without shares the two values
  // are equal.
  EXPECT_EQ(Linhas(*dados),
            "1/1/1/920/1000/600 1/1/1/920/1000/400 1/901/1//90/90 1/905/1//0/0 "
            "2/1/2//2000/2000 2/5020/2//2000/2000 ");
  dados->First();
  // The type inserted as "P" arrives as the integer 1. REFEREVENTOEV is the event's own
  // REFEREVENTO, 1, not the 30 calculated for the contract.
  EXPECT_EQ(dados->FieldByName("TIPOEVENTO").AsInteger(), 1);
  EXPECT_EQ(dados->FieldByName("REFEREVENTOEV").AsInteger(), 1);

  // Counts at positions 3 and 4: contract 1 one provent and INSS plus the
  // zero INSS on vacation; contract 2 one provent (5020 is not a line).
  std::string contagens;
  for (numeros->First(); !numeros->Eof(); numeros->Next()) {
    contagens += numeros->Fields(2).AsString() + ":" + numeros->Fields(3).AsString() + "," +
                 numeros->Fields(4).AsString() + " ";
  }
  // The split salary has two rows in cdsDados but counts once for contract 1.
  EXPECT_EQ(contagens, "1:1,2 2:1,0 ");
}

// A second period with no payroll end (its last day counts) and a third
// without its period row: contract 1 has no FUNCPERCALCULO row in 202405 and
// takes the transfer of 01/04/2024; contract 2 keeps establishment 2, so
// both periods' lines count in one row; contract 3's FUNCPERCALCULO names a
// date without a transfer, so it has no workplace (counted first); the event
// of 202406 has no period and is left out.
TEST_F(ProvedorRateioTest, EachPeriodsPlaceAndTheLinesCountedPerWorkplace) {
  tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 202405}, {"CODIGOTIPOCALC", 1},
                               {"COMPET", EncodeDate(2024, 4, 1)}, {"DATAFINAL", EncodeDate(2024, 4, 30)}});
  // Contract 3 does have a transfer before 01/06/2022. Its empty workplace shows that DATALOCAL
  // must equal a DATATRANSF and is not used to look for the latest earlier one.
  tx.InsertRows("FUNCLOCAL", {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "DATATRANSF", "CODIGOESTAB", "CLASSIFORGAN"},
                {{1, 3, EncodeDate(2020, 1, 1), 1, "01"}});
  tx.InsertRows("FUNCPERCALCULO", {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "DATALOCAL"},
                {{1, 202405, 2, EncodeDate(2023, 1, 1)}, {1, 202405, 3, EncodeDate(2022, 6, 1)}});
  tx.InsertRows("CALCULOEVENTO",
                {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "REFEREVENTO",
                 "VALOREVENTO"},
                {{1, 202405, 1, 1, 30.0, 1100.0},
                 {1, 202405, 2, 1, 30.0, 2100.0},
                 {1, 202405, 3, 901, 9.0, 50.0},
                 {1, 202406, 1, 1, 30.0, 1200.0}});
  auto* dm = Provedor("1");
  dm->GetParams().Param("pCodigoPerCalculo").SetAsString("202404;202405;202406");
  dm->Executar();
  // Rows come ordered by contract, then period, then event, so the 1/1/3 row of 202405 follows
  // contract 1's events of 202404.
  EXPECT_EQ(Linhas(*dm->FindComponent("cdsDados")),
            "1/1/1/920/1000/600 1/1/1/920/1000/400 1/901/1//90/90 1/905/1//0/0 1/1/3//1100/1100 "
            "2/1/2//2000/2000 2/5020/2//2000/2000 2/1/2//2100/2100 3/901///50/50 ");
  std::string contagens;
  auto& numeros = *dm->FindComponent("cdsNumeroEventosFunc");
  for (numeros.First(); !numeros.Eof(); numeros.Next()) {
    contagens += numeros.Fields(1).AsString() + "/" + numeros.Fields(2).AsString() + ":" +
                 numeros.Fields(3).AsString() + "," + numeros.Fields(4).AsString() + " ";
  }
  // An entry reads establishment/contract:count,count. The salaries of contract 2 in both periods
  // add up in 2/2:2,0, while contract 1 has one entry per establishment.
  EXPECT_EQ(contagens, "/3:0,1 1/1:1,2 2/2:2,0 3/1:1,0 ");
}

TEST_F(ProvedorRateioTest, WholeEventsWithoutSharesAndHostileSelections) {
  auto* dm = Provedor("0");
  dm->Executar();
  auto& dados = *dm->FindComponent("cdsDados");
  // The five events of 202404 give five rows: the shares of contract 1's salary do not multiply it
  // here.
  EXPECT_EQ(dados.RecordCount(), 5);
  for (dados.First(); !dados.Eof(); dados.Next()) {
    EXPECT_TRUE(dados.FieldByName("CODIGOOUTEMP").IsNull());
    EXPECT_EQ(dados.FieldByName("VALOREVENTORATEIO").AsString(), dados.FieldByName("VALOREVENTO").AsString());
  }
  for (const char* hostil : {"1) OR (1=1", "1; DROP TABLE EVENTO"}) {
    EXPECT_THROW(Provedor("0", hostil)->Executar(), Kutilinclusao::EFiltroInvalido) << hostil;
  }
  // A company selection that holds none of the rows.
  Provedor("0", "7")->Executar();
  // dm comes from the first Provedor call. Reading the new result through it relies on the same
  // class and instance names giving the same object.
  EXPECT_EQ(dm->FindComponent("cdsDados")->RecordCount(), 0);
}

}  // namespace
