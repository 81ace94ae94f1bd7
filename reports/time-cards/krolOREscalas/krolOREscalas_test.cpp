// The shift-schedule listing on the sample schedules: the hour format by the
// host setting, trimmed captions, and a refused line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "krolOREscalas.h"
#include "report/HostServices.h"
#include "report/Krwclass.h"

namespace {

using Linhas = std::vector<std::string>;

// Section 8 is the one the report prints for each row, so a skipped row leaves no text here.
Linhas Textos(const krw::Document& d, const std::string& objeto) { return krwtest::TextosDoObjeto(d, 8, objeto); }

class Escalas : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  // The setting lives in the host configuration, outside the fixture, so it is erased lest a later
  // test inherit the last case's value.
  void TearDown() override { krw::ConfiguracoesHost().ExternalVars.erase("gHoraCent"); }
};

TEST_F(Escalas, CentesimalHoursOnlyForTheExactTextTrue) {
  struct Caso {
    const char* valor;
    Linhas mensal, diaria;
  } casos[] = {
      {"True", {"220,00", "150,00"}, {"008,00", "006,00"}},
      {"true", {"220:00", "150:00"}, {"008:00", "006:00"}},
      {"False", {"220:00", "150:00"}, {"008:00", "006:00"}},
  };
  for (const auto& c : casos) {
    krw::ConfiguracoesHost().ExternalVars["gHoraCent"] = c.valor;
    auto r = krwtest::RunReport("krolOREscalas", std::string(), {{"pCodigoEscala", "1;2"}});
    EXPECT_EQ(Textos(r.Document, "CargaHorMensal"), c.mensal) << c.valor;
    EXPECT_EQ(Textos(r.Document, "CargaHorDiaria"), c.diaria) << c.valor;
  }
}

TEST_F(Escalas, ALineRefusedThreeTimesIsSkipped) {
  const auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolOREscalas.json");
  std::string sql = def.Queries[0].Sql;
  // The marker is exactly 11 characters long; were it absent from the definition, find would give
  // npos and replace would throw std::out_of_range.
  sql.replace(sql.find("/*FILTERS*/"), 11, "AND E.CODIGOESCALA IN (1, 2)");
  // With two refusals the third call prints schedule 1, so both rows appear. With three, the row's
  // calls are used up and only schedule 2 is printed, which also shows that the refusals do not
  // carry over to the next row.
  for (int recusas : {2, 3}) {
    Krwclass::TkrwReport rep(def);
    rep.AnexarDataSet(0, Kutildb::ExecutarSQL(sql));
    rep.RoteiroNaoImprimir(8, recusas);
    TkrolOREscalas e(&rep);
    e.ImprimirInterno();
    rep.FinalizarDocumento();
    EXPECT_EQ(Textos(rep.Document(), "etqCodigo"), recusas == 2 ? (Linhas{"1", "2"}) : (Linhas{"2"})) << recusas;
  }
}

}  // namespace
