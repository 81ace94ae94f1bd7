// The database-backed reference services on rows each test inserts.
#include <gtest/gtest.h>

#include <string>

#include "TestDatabase.h"
#include "db/Kutilinclusao.h"
#include "payroll/Khorasparadia.h"
#include "payroll/Krolomascevento.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"

namespace {

using rtl::EncodeDate;
using rtl::Variant;

// Each test gets its own fixture object, and so its own tx, while the database is opened once for
// the suite. The helpers fill only the columns these tests depend on, and all of them write
// through tx.
class ReferenciaDbTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }

  void Evento(int codigo, const char* tipoRefer) {
    tx.Insert("EVENTO", {{"CODIGOEVENTO", codigo}, {"DESCREVENTO", "Evento"}, {"TIPOEVENTO", "P"},
                         {"REFEREVENTO", tipoRefer}});
  }
  void Empresa(int codigo, const char* nome) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", codigo}, {"NOMEEMPRESA", nome}});
  }
  // The person code is derived as empresa * 100 + contrato, so contract 1 of company 1 is person
  // 101 and contract 1 of company 2 is person 201. They stay distinct as long as contract numbers
  // are below 100.
  void Contrato(int empresa, int contrato, int tipoSal) {
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato},
                               {"CODIGOFUNC", empresa * 100 + contrato}, {"NOMEFUNC", "Fulano"},
                               {"DATAADM", EncodeDate(2020, 1, 1)}, {"TIPOSAL", tipoSal}});
  }
  // A row carries a start date and no end: the schedule holds until a later row of the same
  // contract takes over.
  void Escala(int empresa, int contrato, rtl::TDateTime inicio, int escala) {
    tx.Insert("FUNCESCALA", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato},
                             {"DATAINICIAL", inicio}, {"CODIGOESCALA", escala}});
  }

  krwtest::TestTransaction tx;
};

TEST_F(ReferenciaDbTest, MascEventoFollowsEventKindAndCompanySetUp) {
  Evento(10, "2");
  Evento(11, "1");
  Evento(12, "3");
  Evento(13, "0");
  // Only company 2 has a row here, so company 1 shows the defaults. HORACENT "1" turns 450 minutes
  // into 7.5 hours, "07,50" instead of "07:30"; MASCDIAS "#0" rounds 15.5 to "16"; MASCNUMERO
  // gives 3 its three decimals.
  tx.Insert("EMPRESAREFEREVENTO", {{"CODIGOEMPRESA", 2}, {"HORACENT", "1"}, {"ARRENDCENTHORA", "0"},
                                   {"MASCDIAS", "#0"}, {"MASCNUMERO", "#,##0.000"}});
  Krolomascevento::TrolOMascEvento masc;
  struct Caso {
    int empresa, evento;
    double ref;
    const char* texto;
  } casos[] = {
      {1, 10, 450, "07:30"},   {1, 11, 15.5, "15,50"}, {1, 12, 12.5, "12,50 %"}, {1, 13, 3, "3,00"},
      {1, 99, 3, "3,00"},      // an event that is not registered: a plain number
      {2, 10, 450, "07,50"},   {2, 11, 15.5, "16"},    {2, 12, 12.5, "12,50 %"},  // no picture: default
      {2, 13, 3, "3,000"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(masc.GetReferEventEx(c.empresa, 1, c.evento, c.ref, true), c.texto)
        << c.empresa << "/" << c.evento;

  // GetReferEventExMask takes no company, so it has to be set first. For event 10 the result is
  // "1", the text in HORACENT, and not a number picture.
  masc.SetarCodigoEmpresa(2);
  EXPECT_EQ(masc.GetReferEventExMask(1, 10, 0, true), "1");
  EXPECT_EQ(masc.GetReferEventExMask(1, 11, 0, true), "#0");
  EXPECT_EQ(masc.GetReferEventExMask(1, 12, 0, true), "#,##0.00 %");
}

TEST_F(ReferenciaDbTest, HorasParaDiaUsesDailyLoadInForceAndSkipsHourlyContracts) {
  tx.Insert("ESCALA", {{"CODIGOESCALA", 1}, {"CARGAHORDIARIA", 480}});
  tx.Insert("ESCALA", {{"CODIGOESCALA", 2}, {"CARGAHORDIARIA", 360}});
  Contrato(1, 1, 1);
  Contrato(1, 2, 2);  // hourly
  Contrato(1, 3, 1);  // no schedule
  Contrato(2, 1, 1);  // outside the selection
  // Two schedules for one contract: 480 minutes a day from 2020 and 360 from 1 February 2024. The
  // load for a date is that of the latest start not after it, hence 0 on 31 December 2019.
  Escala(1, 1, EncodeDate(2020, 1, 1), 1);
  Escala(1, 1, EncodeDate(2024, 2, 1), 2);
  Escala(1, 2, EncodeDate(2020, 1, 1), 1);
  Escala(2, 1, EncodeDate(2020, 1, 1), 1);

  Khorasparadia::TkHorasParaDia hd("1", "", EncodeDate(2024, 1, 31));
  hd.SetCodigoEmpresa(1);
  hd.SetCodigoFuncContr(1);
  EXPECT_TRUE(hd.ConverteParaDias("01.01.01"));
  EXPECT_FALSE(hd.GetFuncHorista());
  EXPECT_EQ(hd.PegaCargaDiaria(EncodeDate(2024, 1, 31)), 480);
  EXPECT_EQ(hd.PegaCargaDiaria(EncodeDate(2024, 2, 1)), 360);
  EXPECT_EQ(hd.PegaCargaDiaria(EncodeDate(2019, 12, 31)), 0);
  // No date is passed, so the load is the one at the constructor's date: 960 / 480 = 2.0. The
  // February load would give about 2.67.
  EXPECT_DOUBLE_EQ(hd.ConverterEmDia("01.01.01", 960, true, 0, 0, false), 2.0);

  const auto& m = Krolsfuncoes_u::Mask;
  // Only the contract, the month end, the reference type and the value vary between the checks.
  // The load follows fimMes and not the constructor's date, which is why the same 720 minutes give
  // different day counts in January and February.
  auto texto = [&](int contrato, rtl::TDateTime fimMes, const char* tipo, double ref) {
    return hd.GetReferEventMask(1, contrato, 1, fimMes, 1, 1, ref, "01.01.01", tipo, "1", "0", m, false, false,
                                true, 0, 0, false);
  };
  EXPECT_EQ(texto(1, EncodeDate(2024, 1, 31), "2", 720), "1,50");   // 720 / 480
  EXPECT_EQ(texto(1, EncodeDate(2024, 2, 29), "2", 720), "2,00");   // 720 / 360
  EXPECT_EQ(texto(1, EncodeDate(2024, 2, 29), "1", 15), "15,00");   // days stay days
  EXPECT_EQ(texto(2, EncodeDate(2024, 1, 31), "2", 720), "12:00");  // hourly: hours
  EXPECT_EQ(texto(3, EncodeDate(2024, 1, 31), "2", 720), "12:00");  // no load: hours

  // The direct queries answer for the company and contract last set, so the contract is switched
  // before they are asked. An hourly contract converts to 0 days even though it has a schedule.
  hd.SetCodigoFuncContr(2);
  EXPECT_TRUE(hd.GetFuncHorista());
  EXPECT_FALSE(hd.ConverteParaDias("01.01.01"));
  EXPECT_EQ(hd.ConverterEmDia("01.01.01", 960), 0);
  // This contract has a 480-minute schedule in the table, but the object was built for the
  // selection "1", so company 2 has no load in it.
  hd.SetCodigoEmpresa(2);
  hd.SetCodigoFuncContr(1);
  EXPECT_EQ(hd.PegaCargaDiaria(EncodeDate(2024, 1, 31)), 0);

  // The selections reach the SQL only as checked codes.
  EXPECT_THROW(Khorasparadia::TkHorasParaDia("1) or (1=1", "", EncodeDate(2024, 1, 31)),
               Kutilinclusao::EFiltroInvalido);
}

// The name is stored with two trailing blanks, which are dropped for either value of the flag. A
// code that is not registered gives an empty text, not an exception.
TEST_F(ReferenciaDbTest, NomeEmpresa) {
  Empresa(7, "Comercial Sete Ltda  ");
  EXPECT_EQ(Krolsfuncoes_u::NomeEmpresa(7, true), "Comercial Sete Ltda");
  EXPECT_EQ(Krolsfuncoes_u::NomeEmpresa(7, false), "Comercial Sete Ltda");
  EXPECT_EQ(Krolsfuncoes_u::NomeEmpresa(8), "");
}

}  // namespace
