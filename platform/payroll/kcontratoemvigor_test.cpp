// The row in force at a date and the row by code, found in memory, and a
// contract's workplace, union and convention in force, on rows the test
// inserts.
#include <gtest/gtest.h>

#include <string>

#include "TestDatabase.h"
#include "db/DadosCDS.h"
#include "db/Kutildb.h"
#include "payroll/Kcontratoemvigor.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

using rtl::EncodeDate;

double Dia(int a, int m, int d) { return EncodeDate(a, m, d).Val; }

TEST(LinhasEmVigor, LatestDateThenHighestSequenceOfTheKeyOnOrBeforeTheDate) {
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
  krwtest::TestTransaction tx;
  // Contract 7 of company 1: two rows on 01/01/2023 (sequences 2 and 1,
  // inserted out of order) and one on 01/06/2023; contract 8 from
  // 01/03/2023; contract 7 of company 2 from 2020. The value names the row.
  const char* ins = "INSERT INTO FUNCSALARIO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQ, VALORSAL) VALUES ";
  tx.Exec(std::string(ins) + "(1, 7, DATE '2023-01-01', 2, 12)");
  tx.Exec(std::string(ins) + "(1, 7, DATE '2023-01-01', 1, 11)");
  tx.Exec(std::string(ins) + "(1, 7, DATE '2023-06-01', 1, 61)");
  tx.Exec(std::string(ins) + "(1, 8, DATE '2023-03-01', 1, 31)");
  tx.Exec(std::string(ins) + "(2, 7, DATE '2020-01-01', 1, 201)");
  // A row without a key: an equality never finds it, nor does key 0.
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQ, VALORSAL FROM FUNCSALARIO UNION ALL "
      "SELECT 1, CAST(NULL AS INTEGER), DATE '2000-01-01', 1, 999 FROM RDB$DATABASE");
  const Db::TColunaCDS& valor = ds->Dados()->Colunas[4];
  const auto valorDe = [&](int64_t linha) {
    return linha < 0 ? -1.0 : Db::ValorCelula(valor, static_cast<uint32_t>(linha)).AsFloat();
  };
  const Kcontratoemvigor::TLinhasEmVigor porContrato(*ds, "CODIGOEMPRESA;CODIGOFUNCCONTR", "DATAINICIAL", "SEQ");
  struct Caso {
    int empresa, contrato;
    double data, valor;
  };
  const Caso casos[] = {
      {1, 7, Dia(2022, 12, 31), -1},   // before every row
      {1, 7, Dia(2023, 1, 1), 12},     // the day's highest sequence
      {1, 7, Dia(2023, 5, 31), 12},
      {1, 7, Dia(2023, 6, 1), 61},     // the new row's own day
      {1, 8, Dia(2023, 2, 28), -1},
      {1, 8, Dia(2030, 1, 1), 31},
      {1, 9, Dia(2030, 1, 1), -1},     // no rows
      {2, 7, Dia(2030, 1, 1), 201},    // another company's
      {1, 0, Dia(2030, 1, 1), -1},     // the null key's row is left out
  };
  for (const Caso& c : casos)
    EXPECT_EQ(valorDe(porContrato.EmVigor(c.empresa, c.contrato, c.data)), c.valor)
        << c.empresa << "/" << c.contrato << " " << rtl::DateToStr(rtl::TDateTime(c.data));
  // Every row of the key by then, oldest first (the day's by sequence).
  const auto ate = porContrato.AteData(1, 7, Dia(2023, 6, 1));
  ASSERT_EQ(ate.size(), 3u);
  EXPECT_EQ(valorDe(ate[0].Linha), 11);
  EXPECT_EQ(valorDe(ate[2].Linha), 61);
  EXPECT_TRUE(porContrato.AteData(1, 7, Dia(2022, 1, 1)).empty());
  // One field of key: every company's rows of the contract together.
  const Kcontratoemvigor::TLinhasEmVigor semEmpresa(*ds, "CODIGOFUNCCONTR", "DATAINICIAL");
  EXPECT_EQ(valorDe(semEmpresa.EmVigor(7, Dia(2022, 1, 1))), 201);
}

TEST(LinhasPorCodigo, IntegerAndTextCodesTrailingBlanksAsideNullsFindNothing) {
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO ORGANOGRAMA (CODIGOEMPRESA, CLASSIFORGAN, DESCRORGAN) VALUES (1, '01', 'Um')");
  tx.Exec("INSERT INTO ORGANOGRAMA (CODIGOEMPRESA, CLASSIFORGAN, DESCRORGAN) VALUES (1, '02  ', 'Dois')");
  tx.Exec("INSERT INTO ORGANOGRAMA (CODIGOEMPRESA, CLASSIFORGAN, DESCRORGAN) VALUES (2, '01', 'Outra')");
  auto unidades = Kutildb::ExecutarSQL("SELECT CODIGOEMPRESA, CLASSIFORGAN, DESCRORGAN FROM ORGANOGRAMA");
  const Db::TColunaCDS& descr = unidades->Dados()->Colunas[2];
  const auto descrDe = [&](int64_t linha) {
    return linha < 0 ? std::string("-") : Db::ValorCelula(descr, static_cast<uint32_t>(linha)).AsString();
  };
  const Kcontratoemvigor::TLinhasPorCodigo porUnidade(*unidades, "CODIGOEMPRESA;CLASSIFORGAN");
  EXPECT_EQ(descrDe(porUnidade.Linha(1, "01")), "Um");
  EXPECT_EQ(descrDe(porUnidade.Linha(1, "01   ")), "Um");
  EXPECT_EQ(descrDe(porUnidade.Linha(1, "02")), "Dois");
  EXPECT_EQ(descrDe(porUnidade.Linha(1, " 01")), "-");  // leading blanks count
  EXPECT_EQ(descrDe(porUnidade.Linha(1, "01.1")), "-");
  EXPECT_EQ(descrDe(porUnidade.Linha(2, "01")), "Outra");
  EXPECT_EQ(descrDe(porUnidade.Linha(3, "01")), "-");

  // A code held by another read's cell: a null one, or no row, finds nothing.
  tx.Exec("INSERT INTO ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) VALUES (1, 5, 'Cinco')");
  auto estabs = Kutildb::ExecutarSQL("SELECT CODIGOESTAB, NOMEESTAB FROM ESTAB WHERE CODIGOEMPRESA = 1");
  auto codigos = Kutildb::ExecutarSQL(
      "SELECT 5 AS E, CAST('02 ' AS VARCHAR(30)) AS U FROM RDB$DATABASE UNION ALL "
      "SELECT CAST(NULL AS INTEGER), CAST(NULL AS VARCHAR(30)) FROM RDB$DATABASE UNION ALL "
      "SELECT 6, '09' FROM RDB$DATABASE");
  const Kcontratoemvigor::TLinhasPorCodigo porEstab(*estabs, "CODIGOESTAB"), soUnidade(*unidades, "CLASSIFORGAN");
  const Db::TColunaCDS &e = codigos->Dados()->Colunas[0], &u = codigos->Dados()->Colunas[1];
  EXPECT_EQ(porEstab.Linha(5), porEstab.Linha(e, 0));
  EXPECT_GE(porEstab.Linha(e, 0), 0);
  EXPECT_EQ(porEstab.Linha(e, 1), -1);
  EXPECT_EQ(porEstab.Linha(e, 2), -1);
  EXPECT_EQ(porEstab.Linha(e, -1), -1);
  EXPECT_EQ(descrDe(soUnidade.Linha(u, 0)), "Dois");
  EXPECT_EQ(soUnidade.Linha(u, 1), -1);
  EXPECT_EQ(soUnidade.Linha(u, 2), -1);
}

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
