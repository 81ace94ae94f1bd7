// The vacation notice without receipt: one letter per employee of the
// selection (company 1 contracts 3 and 5 of establishment 1; contract 5's
// person has a social name), the dates typed in the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemFeriasTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "krolORAvisoFeriasSRec.h"
#include "report/Krwclass.h"

namespace {

using krwtest::ParamValues;
using listagemferias::Textos;
using Linhas = std::vector<std::string>;

class AvisoFeriasSRec : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  static krw::ReportDefinition Definicao() {
    return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORAvisoFeriasSRec.json");
  }
  static krwhost::RunResult Rodar(ParamValues p = {}) {
    return krwtest::RunReport("krolORAvisoFeriasSRec", std::string(), p);
  }
};

TEST_F(AvisoFeriasSRec, SocialNameHeaderAndDate) {
  krwtest::TestTransaction tx;
  // A social name of blanks keeps the registered name.
  tx.Exec("UPDATE FUNCIONARIO SET NOMESOCIAL = '   ' WHERE CODIGOFUNC = "
          "(SELECT CODIGOFUNC FROM FUNCCONTRATO WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 3)");
  const auto r = Rodar({{"pImpLocalData", "01"}, {"pFeriasFrac", "1"}});
  ASSERT_TRUE(r.Messages.empty());
  const auto nomes = Textos(r, 8, "etqFunc");
  ASSERT_EQ(nomes.size(), 2u);
  EXPECT_EQ(nomes[0].find("Ao(À) Sr(a). Carla Mendes"), 0u) << nomes[0];
  EXPECT_EQ(nomes[1].find("Ao(À) Sr(a). Sol Rocha"), 0u) << nomes[1];
  // Read as a number: "01" dates the letter by the notice date.
  EXPECT_EQ(Textos(r, 8, "EtqDataPgto"), (Linhas{", 1 de junho de 2024", ", 1 de junho de 2024"}));
  EXPECT_EQ(Textos(r, 8, "EtqNomeCidade"), (Linhas{"Curitiba", "Curitiba"}));
  // The company header on the page.
  EXPECT_EQ(Textos(r, 1, "etqCabEmpresa").at(0), "Comercial Araucária Ltda");
  // Anything but a number gives the blank lines.
  EXPECT_EQ(Textos(Rodar({{"pImpLocalData", "x"}}), 8, "EtqNomeCidade")[0], "____________________________");
}

TEST_F(AvisoFeriasSRec, PeriodCheck) {
  const auto r = [] {
    try {
      Rodar({{"pDataInicial", "01/08/2024"}, {"pDataFinal", "30/07/2024"}});
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("no failure");
  }();
  EXPECT_NE(r.find("A data inicial deve ser inferior a data final."), std::string::npos) << r;
}

// The run on literal rows, one letter per page: the header is filled for
// every page, and the handler goes away with the run, also when a row fails.
TEST_F(AvisoFeriasSRec, HeaderOnEveryPageAndHandlerRemoved) {
  auto def = Definicao();
  def.PageLines = 30;
  for (bool falha : {false, true}) {
    Krwclass::TkrwReport rep(def);
    const std::string nome = falha ? "NOMEFUNCX" : "NOMEFUNC";
    std::string sql;
    for (int empresa : {1, 2, 1}) {
      if (!sql.empty()) sql += " UNION ALL ";
      sql += "SELECT " + std::to_string(empresa) + " AS CODIGOEMPRESA, 1 AS CODIGOESTAB, 7 AS CODIGOFUNCCONTR, "
             "CAST('Nome' AS VARCHAR(20)) AS " + nome + ", CAST('Curitiba' AS VARCHAR(20)) AS NOMEMUNIC FROM "
             "RDB$DATABASE";
    }
    rep.AnexarDataSet(0, Kutildb::ExecutarSQL(sql));
    rep.SetValues("pCodigoEstab", "");
    TkrolORAvisoFeriasSRec r(&rep);
    if (falha) {
      EXPECT_ANY_THROW(r.ImprimirInterno());
    } else {
      r.ImprimirInterno();
    }
    EXPECT_FALSE(rep.OnAfterSection.Assigned()) << falha;
    if (falha) continue;
    rep.FinalizarDocumento();
    EXPECT_EQ(Textos(krwhost::RunResult{rep.Document(), {}}, 1, "etqCabEmpresa"),
              (Linhas{"Comercial Araucária Ltda", "Colégio Ipê S/A", "Comercial Araucária Ltda"}));
  }
}

TEST_F(AvisoFeriasSRec, TypingStartOrDaysFillsTheEnd) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORAvisoFeriasSRec r(&rep);
  auto& params = rep.GetParams();
  auto* inicio = params.EdFindFieldControl("pDataInicialFerias");
  auto* dias = params.EdFindFieldControl("pDiasFerias");
  auto* fim = params.EdFindFieldControl("pDataFinal");
  auto* pgto = params.EdFindFieldControl("pDataPgto");
  auto* retorno = params.EdFindFieldControl("pDataRetornoFerias");
  struct Caso {
    const char* inicio;
    const char* dias;
    const char* fim;
  };
  for (const Caso& c : {Caso{"01/07/2024", "30", "30/07/2024"}, Caso{"01/07/2024", "", ""}, Caso{"", "30", ""}}) {
    inicio->SetAsString(c.inicio);
    dias->SetAsString(c.dias);
    pgto->SetAsString("28/06/2024");
    retorno->SetAsString("31/07/2024");
    r.DoParamChange(dias, &params.Param("pDiasFerias"));
    EXPECT_EQ(fim->GetAsString(), c.fim) << c.inicio << "/" << c.dias;
    EXPECT_EQ(pgto->GetAsString(), "");
    EXPECT_EQ(retorno->GetAsString(), "");
  }
  // Other parameters change nothing.
  pgto->SetAsString("28/06/2024");
  r.DoParamChange(pgto, &params.Param("pDataPgto"));
  EXPECT_EQ(pgto->GetAsString(), "28/06/2024");
}

// What the user types stands, in any order: the panel's clearing of the
// payment and return dates when the start or the days change does not undo
// dates typed with them, and a value the panel already shows changes nothing.
TEST_F(AvisoFeriasSRec, TypedDatesStandWhateverTheOrder) {
  const ParamValues datas = {{"pDataPgto", "27/06/2024"}, {"pDataRetornoFerias", "21/07/2024"}};
  struct Caso {
    ParamValues params;
    const char* periodo;
    const char* pagamento;
  };
  const std::string datasTexto = "com pagamento em 27/06/2024 e retorno ao trabalho em 21/07/2024.";
  const std::string padrao = "com pagamento em 28/06/2024 e retorno ao trabalho em 31/07/2024.";
  const Caso casos[] = {
      {{{"pDiasFerias", "20"}, datas[0], datas[1]}, "de 01/07/2024 a 20/07/2024 (20 dias),", datasTexto.c_str()},
      {{datas[0], datas[1], {"pDiasFerias", "20"}}, "de 01/07/2024 a 20/07/2024 (20 dias),", datasTexto.c_str()},
      // The end follows the start: 08/07 + 30 - 1.
      {{datas[1], {"pDataInicialFerias", "08/07/2024"}, datas[0]}, "de 08/07/2024 a 06/08/2024 (30 dias),",
       datasTexto.c_str()},
      // The days the panel shows: the definition's dates stay.
      {{{"pDiasFerias", "30"}}, "de 01/07/2024 a 30/07/2024 (30 dias),", padrao.c_str()},
  };
  for (const auto& c : casos) {
    const auto r = Rodar(c.params);
    const auto periodo = Textos(r, 8, "etqTexto1");
    ASSERT_EQ(periodo.size(), 2u) << c.periodo;
    EXPECT_NE(periodo[0].find(c.periodo), std::string::npos) << periodo[0];
    EXPECT_EQ(Textos(r, 8, "etqTexto2"), Linhas(2, c.pagamento)) << c.periodo;
  }
}

// A vacation that is not whole is refused before any letter, naming what is
// wrong: days outside 1 to 30 or no number, an end that is not start + days
// - 1, the payment and return dates the change of days cleared.
TEST_F(AvisoFeriasSRec, IncompleteVacationIsRefused) {
  const struct {
    ParamValues params;
    std::vector<const char*> nomeados;
  } casos[] = {
      {{{"pDiasFerias", "abc"}}, {"pDiasFerias"}},
      {{{"pDiasFerias", "0"}}, {"pDiasFerias"}},
      {{{"pDiasFerias", "31"}}, {"pDiasFerias"}},
      {{{"pDataFinal", "15/07/2024"}}, {"pDataFinal", "30/07/2024"}},
      {{{"pDiasFerias", "20"}}, {"pDataPgto", "pDataRetornoFerias"}},
      {{{"pDiasFerias", "20"}, {"pDataPgto", "27/06/2024"}}, {"pDataRetornoFerias"}},
      {{{"pDataInicialFerias", ""}}, {"pDataInicialFerias"}},
  };
  for (const auto& c : casos) {
    try {
      Rodar(c.params);
      ADD_FAILURE() << c.params[0].first << "=" << c.params[0].second << " was not refused";
    } catch (const krwhost::RunInputError& e) {
      for (const char* nome : c.nomeados) EXPECT_NE(std::string(e.what()).find(nome), std::string::npos) << e.what();
    }
  }
}

}  // namespace
