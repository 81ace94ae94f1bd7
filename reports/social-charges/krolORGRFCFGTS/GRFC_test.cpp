// The GRFC guide and statement through the host path, on one-row main
// queries of literals and on the sample's GRFC rows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"

namespace {

using Objetos = std::map<std::string, std::string>;

krw::ReportDefinition Definicao(const char* deliverable) {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + deliverable + ".json");
}

// The guide of one row with the given base, interest and option date.
Objetos Guia(const char* original, const char* juros, const char* opcao, const char* mostrar = "1") {
  auto def = Definicao("krolORGRFCFGTS");
  std::string sql = "SELECT CAST(" + std::string(original) + " AS DOUBLE PRECISION) AS ORIGINAL, CAST(" +
                    juros + " AS DOUBLE PRECISION) AS JUROSMULTA, " + opcao + " AS DATAOPCAOFGTS";
  for (const char* c : {"VALORJAM_MES", "VALORJAM_INDEN", "VALORJAM_MESANT", "VALORJAM_MULTA", "CAMPO25",
                        "CAMPO26", "CAMPO27", "CAMPO28", "CAMPO29", "CAMPO34"})
    sql += std::string(", CAST(1234567.8 AS DOUBLE PRECISION) AS ") + c;
  sql +=
      ", 1 AS CODIGOEMPRESA, 1 AS CODIGOFUNCCONTR, 'Ana' AS NOMEFUNC, CURRENT_DATE AS DATARESC, 'E' AS "
      "NOMEEMPRESA";
  def.Queries[0].Sql = sql + " FROM RDB$DATABASE";
  def.Queries[0].Filters.clear();
  auto r = krwtest::RunReport("krolORGRFCFGTS", def, {{"pMostrarJuros", mostrar}});
  Objetos o;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      for (const auto& x : s.Objects) o[x.Name] = x.Text;
  return o;
}

class GRFC : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(GRFC, BaseAndInterestCaptions) {
  struct Caso {
    const char* original;
    const char* juros;
    const char* mostrar;
    const char *rotulo8, *valor30, *rotulo53, *valor54;
  };
  const Caso casos[] = {
      {"0", "0", "1", "", "", "", ""},
      {"1234.5", "37.42", "1", "Valor Original GRFC", "1.234,50", "Valor Ref. Juros/Multa GRFC", "37,42"},
      {"1234.5", "37.42", "0", "", "", "", ""},
  };
  for (const Caso& c : casos) {
    auto o = Guia(c.original, c.juros, "CAST(NULL AS DATE)", c.mostrar);
    EXPECT_EQ(o["Etiqueta8"], c.rotulo8) << c.original << c.mostrar;
    EXPECT_EQ(o["Etiqueta30"], c.valor30) << c.original << c.mostrar;
    EXPECT_EQ(o["Etiqueta53"], c.rotulo53) << c.original << c.mostrar;
    EXPECT_EQ(o["Etiqueta54"], c.valor54) << c.original << c.mostrar;
    EXPECT_EQ(o["Step_1.Campo34"], "1.234.567,80");
    EXPECT_EQ(o["Step_1.ValorJAM_Mes"], "1.234.567,80");
  }
}

TEST_F(GRFC, OptionDateBeforeTheConstitutionOnly) {
  EXPECT_EQ(Guia("0", "0", "DATE '1988-10-04'")["DataOpcaoFGTS"], "04/10/1988");
  EXPECT_EQ(Guia("0", "0", "DATE '1988-10-05'")["DataOpcaoFGTS"], "");
  EXPECT_EQ(Guia("0", "0", "CAST(NULL AS DATE)")["DataOpcaoFGTS"], "");
}

// The sample: one guide and one statement line per GRFC (each dismissal
// with its fine); cancelling at the first progress call keeps only the first
// row.
TEST_F(GRFC, SampleRowsAndCancelling) {
  auto n = Kutildb::ExecutarSQL("SELECT COUNT(*) FROM GRFC");
  const int guias = n->Fields(0).AsInteger();
  ASSERT_GE(guias, 2);
  for (const char* d : {"krolORGRFCFGTS", "krolORGRFCFGTSDemons"}) {
    for (bool cancelar : {false, true}) {
      krwhost::RunOptions o;
      o.Deliverable = d;
      o.Definition = Definicao(d);
      o.Progress = [&](int, int) { return cancelar; };
      auto r = krwhost::RunReport(o);
      int secoes = 0;
      for (const auto& p : r.Document.Pages)
        for (const auto& s : p.Sections) secoes += s.Number == 8;
      EXPECT_EQ(secoes, cancelar ? 1 : guias) << d;
    }
  }
  auto r = krwtest::RunReport("krolORGRFCFGTS", std::string(),
                              {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "25"}});
  // Admitted in 2021, an FGTS option of her admission: no date before
  // 05/10/1988 to print.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "DataOpcaoFGTS"), std::vector<std::string>{""});
  // Paid within ten days of the termination: no interest, none printed.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "Etiqueta54"), std::vector<std::string>{""});
}

// The statement's page header: title, page number and column captions; each
// line names its company and prints its amounts as money.
TEST_F(GRFC, StatementHeaderAndLines) {
  auto r = krwtest::RunReport("krolORGRFCFGTSDemons", std::string(), {{"pCodigoFuncContr", "25"}});
  auto texto = [&](int secao, const char* nome) {
    const auto t = krwtest::TextosDoObjeto(r.Document, secao, nome);
    return t.empty() ? std::string("(none)") : t.front();
  };
  EXPECT_EQ(texto(1, "etqTitulo"), "Demonstrativo da GRFC");
  EXPECT_EQ(texto(1, "etqPagina"), "Página: 1");
  EXPECT_EQ(texto(1, "etqCapEmpresa"), "Empresa");
  EXPECT_EQ(texto(1, "etqCapTotal"), "Total");
  EXPECT_EQ(texto(8, "etqEmpresa"), "1 - Comercial Araucária Ltda");
  EXPECT_EQ(texto(8, "etqFuncionario"), "25 - Vitor Guimarães");
  // 1/25: the fine is 40% of the FGTS balance 6.120,48 plus the month's
  // 248,09 (8% of the salary items 2.517,67 and the 13th salary's 2/12,
  // 583,42: the notice's projection reaches March) and the notice's 336,05
  // (8% of 4.200,60), the previous month's being on the monthly guide:
  // 2.681,85; the total adds those deposits to it, no interest (paid within
  // ten days): 3.265,99.
  EXPECT_EQ(texto(8, "etqMulta"), "2.681,85");
  EXPECT_EQ(texto(8, "etqTotal"), "3.265,99");
}

}  // namespace
