// The cash-bonus request of each receipt with bonus days: the test's own
// receipts of company 1 contract 12 in 2026 (establishment 1, Curitiba).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemFeriasTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORSolicAbonoCRec.h"
#include "report/Krwclass.h"

namespace {

using krwtest::ParamValues;
using listagemferias::Textos;
using Linhas = std::vector<std::string>;

class SolicAbonoCRec : public ::testing::Test {
 protected:
  static krw::ReportDefinition Definicao() {
    return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORSolicAbonoCRec.json");
  }
  // The order matters: EmptySelectionSkipsThePeriodCheck changes entries by position, 1 being the
  // contract and 2 the initial date.
  static ParamValues Parametros(const char* local, const char* contrato = "12") {
    return {{"pCodigoEmpresa", "1"},       {"pCodigoFuncContr", contrato}, {"pDataInicial", "01/01/2026"},
            {"pDataFinal", "31/12/2026"}, {"pImpLocalData", local}};
  }
  void SetUp() override {
    // One receipt with 10 bonus days, so the query's DIASABONO > 0 keeps it; its request date, 15
    // April 2026, is the one a dated letter must show.
    tx.Exec(
        "INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, DATAINICIALFERIAS, "
        "DIASFERIAS, DIASABONO, DATASOLICABONO) VALUES (1, 12, DATE '2024-12-01', 1, DATE '2026-05-04', 20, 10, "
        "DATE '2026-04-15')");
  }
  // Declared before tx because members are built in order: the sample database has to be open when
  // the transaction starts, and SetUp inserts only after both.
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
  krwtest::TestTransaction tx;
};

// The option is compared as text: "00" and " 1" would read as the numbers 0 and 1, yet they leave
// place and date empty. "1" prints both, "2" the city with a blank date line, "0" blank lines for
// both.
TEST_F(SolicAbonoCRec, PlaceAndDateByExactText) {
  struct Caso {
    const char* opcao;
    Linhas cidade, data;
  };
  for (const Caso& c : {Caso{"1", {"Curitiba"}, {", 15 de abril de 2026"}},
                        Caso{"2", {"Curitiba"}, {" ,____/____/_______."}},
                        Caso{"0", {"____________________________"}, {" ,____/____/_______. "}},
                        Caso{"00", {""}, {""}}, Caso{" 1", {""}, {""}}}) {
    const auto r = krwtest::RunReport("krolORSolicAbonoCRec", std::string(), Parametros(c.opcao));
    EXPECT_EQ(Textos(r, 8, "EtqNomeCidade"), c.cidade) << c.opcao;
    EXPECT_EQ(Textos(r, 8, "EtqDataPgto"), c.data) << c.opcao;
    EXPECT_EQ(Textos(r, 1, "etqCabEmpresa"), Linhas{"Comercial Araucária Ltda"});
  }
  // Without the request date the letter gets the blank lines.
  auto def = Definicao();
  auto& sql = def.Queries[0].Sql;
  // 19 is the length of the searched text, comma included. If the definition stops containing it,
  // find gives npos and replace throws, so the test cannot pass on an unchanged query.
  sql.replace(sql.find(", RF.DATASOLICABONO"), 19, "");
  const auto r = krwtest::RunReport("krolORSolicAbonoCRec", def, Parametros("1"));
  EXPECT_EQ(Textos(r, 8, "EtqDataPgto"), Linhas{" ,____/____/_______. "});
  // Nor with a receipt whose request date is null: never the zero date.
  tx.Exec("UPDATE RECIBOFERIAS SET DATASOLICABONO = NULL WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 12");
  const auto semData = krwtest::RunReport("krolORSolicAbonoCRec", std::string(), Parametros("1"));
  EXPECT_EQ(Textos(semData, 8, "EtqNomeCidade"), Linhas{"____________________________"});
  EXPECT_EQ(Textos(semData, 8, "EtqDataPgto"), Linhas{" ,____/____/_______. "});
}

TEST_F(SolicAbonoCRec, EmptySelectionSkipsThePeriodCheck) {
  auto p = Parametros("1", "999");
  // One day after pDataFinal, 31/12/2026, so the period is inverted, while contract 999 has no
  // rows.
  p[2].second = "01/01/2027";
  const auto r = krwtest::RunReport("krolORSolicAbonoCRec", std::string(), p);
  EXPECT_TRUE(Textos(r, 8, "etqTitulo").empty());
  // With rows the inverted period refuses the run (the query here ignores
  // the period, so that a row exists).
  auto def = Definicao();
  auto& sql = def.Queries[0].Sql;
  sql.replace(sql.find("RF.DIASABONO > 0 AND"), 20, "RF.DIASABONO > 0 OR");
  p[1].second = "12";
  EXPECT_ANY_THROW(krwtest::RunReport("krolORSolicAbonoCRec", def, p));
}

TEST_F(SolicAbonoCRec, ConstructorDatesTheLetterUnlessThePanelChose) {
  auto def = Definicao();
  // A default of 0 in the definition shows that the 1 read below comes from the constructor.
  for (auto& p : def.Params)
    if (p.Name == "pImpLocalData") p.Default = "0";
  {
    Krwclass::TkrwReport rep(def);
    TkrolORSolicAbonoCRec r(&rep);
    EXPECT_EQ(rep.GetParams().Param("pImpLocalData").GetAsString(), "1");
  }
  Krwclass::TkrwReport rep(def);
  // Set before the constructor runs, because its SetValue must not replace a panel value.
  rep.GetParams().Param("pImpLocalData").SetValorPainel("2");
  TkrolORSolicAbonoCRec r(&rep);
  EXPECT_EQ(rep.GetParams().Param("pImpLocalData").GetAsString(), "2");
}

}  // namespace
