// The general salary adjustment on fixture contracts of company 1: every
// selected contract gets its own raised row, whatever the number of rows
// written together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDatabase.h"
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Kroldptabsalperc.h"
#include "report/Kutilform.h"
#include "rtl/DateUtils.h"

namespace {

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

class ReajusteSalarial : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(ReajusteSalarial, EachContractOfAManyRowRunGetsItsOwnRaise) {
  // 130 contracts (7001..7130): more rows than one statement writes, and a
  // part-filled last batch. Contract 7000 + i earns 1.000,00 + i with 10 % on
  // the salary and 5 % on the complement: 1.100,00 + 1,10 i and, where the
  // complement is 200,00 (even i), 210,00; the salary type, SALCARNE and the
  // percentage go along. 7003 already has a row on the change date, so its new
  // row is sequence 2; every other one is sequence 1.
  constexpr int kContratos = 130;
  krwtest::TestTransaction tx;
  for (int i = 1; i <= kContratos; ++i) {
    const int contrato = 7000 + i;
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", contrato},
                               {"CODIGOFUNC", 100},
                               {"NOMEFUNC", "Contrato " + std::to_string(i)},
                               {"DATAADM", Data(2023, 3, 1)},
                               {"CODIGOTIPOCONTR", 1}});
    tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1},
                              {"CODIGOFUNCCONTR", contrato},
                              {"DATAINICIAL", i == 3 ? Data(2024, 2, 1) : Data(2023, 3, 1)},
                              {"SEQ", 1},
                              {"TIPOSALARIO", 1 + i % 3},
                              {"VALORSAL", std::to_string(1000 + i) + ".00"},
                              {"COMPLSAL", i % 2 == 0 ? rtl::Variant("200.00") : rtl::Variant::Null()},
                              {"SALCARNE", std::to_string(i) + ".25"}});
  }
  auto* dp = Kutilform::CriarDMComo<Kutilform::TkDMPowerParam>("TkrolDPTabSalPerc", "TesteReajuste");
  ASSERT_NE(dp, nullptr);
  dp->Preparar();
  auto* dm = Kutilform::CriarDMComo<Kutilform::TkDMClientDataSet>("TkrolDMTabSalIntervalo", dp->Name());
  auto& p = dp->GetParams();
  p.SetValues("Data", "01/02/2024");
  p.SetValues("CodigoMotivo", "2");
  p.SetValues(
      "TipoReajuste",
      std::to_string(Krolauditoriasnativas::TkEnumTipo<Kroldptabsalperc::TkTipoReajusteEnum>::EnumToValue(1)));
  for (const char* nome : {"AtuSal", "AtuCompl", "Admitido", "Demitido"}) p.SetValues(nome, "1");
  p.SetValues("Empresas", "1");
  p.SetValues("Funcs", "7001..7130");
  Db::TkClientDataSet& tab = dm->ClientDataSet();
  tab.EmptyDataSet();
  tab.Append();
  tab.FieldByName("Inicial").SetAsFloat(0.01);
  tab.FieldByName("Final").SetAsFloat(999999.99);
  tab.FieldByName("PercSal").SetAsFloat(10);
  tab.FieldByName("PercCompl").SetAsFloat(5);
  tab.FieldByName("PercAntec").SetAsFloat(0);
  tab.Post();
  dp->Executar();

  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOFUNCCONTR, SEQ, TIPOSALARIO, CAST(VALORSAL AS VARCHAR(24)), CAST(COMPLSAL AS VARCHAR(24)), "
      "CAST(ANTECSAL AS VARCHAR(24)), CAST(SALCARNE AS VARCHAR(24)), CAST(PERCAUMENTO AS VARCHAR(24)), "
      "CODIGOMOTIVO, DATAEFEITO FROM FUNCSALARIO WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR BETWEEN 7001 AND "
      "7130 AND DATAINICIAL = DATE '2024-02-01' AND PERCAUMENTO IS NOT NULL ORDER BY 1");
  std::vector<std::string> obtido, esperado;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    std::string linha;
    for (int c = 0; c < 10; ++c) linha += (ds->Fields(c).IsNull() ? "-" : ds->Fields(c).AsString()) + "|";
    obtido.push_back(linha);
  }
  for (int i = 1; i <= kContratos; ++i) {
    const int centavos = 110000 + 110 * i;
    const std::string valor = std::to_string(centavos / 100) + "." + std::to_string(centavos % 100 / 10) +
                              std::to_string(centavos % 10);
    esperado.push_back(std::to_string(7000 + i) + "|" + (i == 3 ? "2" : "1") + "|" + std::to_string(1 + i % 3) +
                       "|" + valor + "|" + (i % 2 == 0 ? "210.00" : "-") + "|-|" + std::to_string(i) +
                       ".25|10.0000|2|01/02/2024|");
  }
  EXPECT_EQ(obtido, esperado);
}

}  // namespace
