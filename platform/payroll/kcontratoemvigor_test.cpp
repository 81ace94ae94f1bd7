// A contract's workplace, union and convention in force at a date, found in
// memory, on rows the test inserts.
#include <gtest/gtest.h>

#include <string>

#include "TestDatabase.h"
#include "payroll/Kcontratoemvigor.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

using rtl::EncodeDate;

TEST(ContratoEmVigor, LatestRowOnOrBeforeTheDateAndTheConventionsDefaults) {
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
  krwtest::TestTransaction tx;
  // Contract 7 moves from establishment 1 to 2 on 01/06/2023 and from union
  // 10 to 20 on 01/03/2024; union 10's convention of 2023 leaves its
  // settings null, its 2024 one sets 1 and 30; union 20 has a convention
  // only from 2025. Contract 8 has a workplace from 2024 and no union.
  tx.Exec("INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB) VALUES "
          "(1, 7, DATE '2020-01-01', 1)");
  tx.Exec("INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB) VALUES "
          "(1, 7, DATE '2023-06-01', 2)");
  tx.Exec("INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB) VALUES "
          "(1, 8, DATE '2024-01-01', 3)");
  tx.Exec("INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB) VALUES "
          "(2, 7, DATE '2020-01-01', 9)");
  tx.Exec("INSERT INTO FUNCSINDICATO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOSIND) VALUES "
          "(1, 7, DATE '2020-01-01', 10)");
  tx.Exec("INSERT INTO FUNCSINDICATO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOSIND) VALUES "
          "(1, 7, DATE '2024-03-01', 20)");
  tx.Exec("INSERT INTO SINDCONVENCAO (CODIGOSIND, DATAINICIAL, CONTRPERAQUIS, DIASAVOFERIAS) VALUES "
          "(10, DATE '2023-01-01', NULL, NULL)");
  tx.Exec("INSERT INTO SINDCONVENCAO (CODIGOSIND, DATAINICIAL, CONTRPERAQUIS, DIASAVOFERIAS) VALUES "
          "(10, DATE '2024-01-01', 1, 30)");
  tx.Exec("INSERT INTO SINDCONVENCAO (CODIGOSIND, DATAINICIAL, CONTRPERAQUIS, DIASAVOFERIAS) VALUES "
          "(20, DATE '2025-01-01', 1, 20)");
  struct Caso {
    int empresa, contrato;
    rtl::TDateTime data;
    std::string estab;
    int sind, contr, diasAvo;
  };
  const Caso casos[] = {
      {1, 7, EncodeDate(2019, 12, 31), "", 0, 0, 15},   // before every row
      {1, 7, EncodeDate(2022, 12, 31), "1", 10, 0, 15},  // a union without a convention yet
      {1, 7, EncodeDate(2023, 6, 1), "2", 10, 0, 15},    // the move's own day; the convention's nulls
      {1, 7, EncodeDate(2024, 2, 29), "2", 10, 1, 30},
      {1, 7, EncodeDate(2024, 3, 1), "2", 20, 0, 15},    // the new union has no convention by then
      {1, 7, EncodeDate(2025, 1, 1), "2", 20, 1, 20},
      {1, 8, EncodeDate(2024, 6, 1), "3", 0, 0, 15},     // no union
      {1, 9, EncodeDate(2024, 6, 1), "", 0, 0, 15},      // no rows at all
      {2, 7, EncodeDate(2024, 6, 1), "9", 0, 0, 15},     // another company's rows
      {1, 7, EncodeDate(2024, 2, 29), "2", 10, 1, 30},   // back to the first company
  };
  Kcontratoemvigor::TContratoEmVigor emVigor;
  for (const Caso& c : casos) {
    const std::string caso = std::to_string(c.empresa) + "/" + std::to_string(c.contrato) + " " + rtl::DateToStr(c.data);
    EXPECT_EQ(emVigor.Estab(c.empresa, c.contrato, c.data), c.estab) << caso;
    const auto s = emVigor.Sindicato(c.empresa, c.contrato, c.data);
    EXPECT_EQ(s.Codigo, c.sind) << caso;
    EXPECT_EQ(s.ContrPerAquis, c.contr) << caso;
    EXPECT_EQ(s.DiasAvoFerias, c.diasAvo) << caso;
  }
}

}  // namespace
