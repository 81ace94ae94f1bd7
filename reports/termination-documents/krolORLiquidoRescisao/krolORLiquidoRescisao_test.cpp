// The net termination listing through the host path, on terminations of its
// own in May 2026 (company 1: contracts 12 in establishment 1 unit 01.02, 15
// in establishment 1 unit 01, 29 in establishment 2 unit 02.01), and its
// panel on the installed definition.
#include "krolORLiquidoRescisao.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemFeriasTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/Krwclass.h"

namespace {

using krwtest::ParamValues;
using listagemferias::Secoes;
using listagemferias::Textos;
using Linhas = std::vector<std::string>;

using listagemferias::Aparado;
using listagemferias::Aparados;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORLiquidoRescisao.json");
}

class LiquidoRescisao : public ::testing::Test {
 protected:
  // A termination on day `dia` of May 2026 (payment ten days later), with its
  // net when given; simulated ones in the simulation tables, their events on
  // the termination's dates.
  void Rescisao(int contrato, int dia, const char* liquido, bool simulada = false) {
    const std::string tabela = simulada ? "RESCISAOSIMUL" : "RESCISAO";
    const std::string datas = "DATE '2026-05-" + std::to_string(dia) + "', DATE '2026-05-" + std::to_string(dia + 10) + "'";
    tx.Exec("INSERT INTO " + tabela + " (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, DATARESC, DATAPGTORESC) "
            "VALUES (1, " + std::to_string(contrato) + ", 0, " + datas + ")");
    if (liquido == nullptr) return;
    if (simulada)
      tx.Exec("INSERT INTO RESCISAOEVENTOSIMUL (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, DATARESC, "
              "DATAPGTORESC, VALOREVENTO) VALUES (1, " + std::to_string(contrato) + ", 0, 5020, " + datas + ", " +
              liquido + ")");
    else
      tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, VALOREVENTO) "
              "VALUES (1, " + std::to_string(contrato) + ", 0, 5020, " + liquido + ")");
  }
  krwhost::RunResult Rodar(const ParamValues& p) {
    ParamValues base{{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/05/2026"}, {"pDataFinal", "31/05/2026"}};
    return krwtest::RunReport("krolORLiquidoRescisao", std::string(), listagemferias::ComBase(base, p));
  }
  void TresRescisoes() {
    Rescisao(12, 4, "1000.50");
    Rescisao(15, 6, nullptr);  // no net event: prints 0
    Rescisao(29, 5, "2000.00");
  }

  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;  // before the transaction
  krwtest::TestTransaction tx;
};

TEST_F(LiquidoRescisao, LinesTotalsAndHeadersByEstablishment) {
  TresRescisoes();
  const auto r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "0"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Secoes(r), (std::vector<int>{10, 8, 8, 9, 10, 8, 9, 9}));
  EXPECT_EQ(Aparados(Textos(r, 8, "etqFunc")), (Linhas{"12", "15", "29"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "etqValor")), (Linhas{"1.000,50", "0,00", "2.000,00"}));
  const auto totais = Aparados(Textos(r, 9, "etqTotal"));
  ASSERT_EQ(totais.size(), 3u);
  EXPECT_EQ(totais[0], "Total da Filial: 1 - Matriz Curitiba");
  EXPECT_EQ(totais[1], "Total da Filial: 2 - Filial Ponta Grossa");
  EXPECT_EQ(totais[2].rfind("Total da Empresa: 1 - ", 0), 0u) << totais[2];
  EXPECT_EQ(Aparados(Textos(r, 9, "etqTValor")), (Linhas{"1.000,50", "2.000,00", "3.000,50"}));
  // The first header is cut at the 10th character, a header after a break at
  // the 9th (one blank more before the indentation's three).
  EXPECT_EQ(Textos(r, 10, "etqCabecalho"),
            (Linhas{"   Filial: 1 - Matriz Curitiba", "    Filial: 2 - Filial Ponta Grossa"}));
  EXPECT_EQ(r.Document.Pages.size(), 1u);
}

TEST_F(LiquidoRescisao, GroupLevelsAndPageBreaks) {
  TresRescisoes();
  struct Caso {
    ParamValues params;
    std::vector<int> secoes;
    size_t paginas;
  };
  const Caso casos[] = {
      // No groups: the lines alone.
      {{{"pQuebra", "0"}}, {8, 8, 8}, 1},
      // "pQuebraPagina" above "pQuebra" acts as "pQuebra": the company only.
      {{{"pQuebra", "1"}, {"pQuebraPagina", "3"}}, {8, 8, 8, 9}, 1},
      // The establishment's change ends the page; 0 never does.
      {{{"pQuebra", "2"}, {"pQuebraPagina", "2"}}, {10, 8, 8, 9, 10, 8, 9, 9}, 2},
      {{{"pQuebra", "3"}, {"pQuebraPagina", "0"}}, {10, 10, 8, 9, 10, 8, 9, 9, 10, 10, 8, 9, 9, 9}, 1},
  };
  for (const auto& c : casos) {
    const auto r = Rodar(c.params);
    EXPECT_EQ(Secoes(r), c.secoes) << c.params.front().second;
    EXPECT_EQ(r.Document.Pages.size(), c.paginas) << c.params.front().second;
  }
  // Two org-chart levels: 12 (01.02) and 15 (01) share the first level and
  // part at the second.
  const auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrg", "2"}, {"pQuebraPagina", "0"}, {"poStep_1", "1"}});
  const auto totais = Aparados(Textos(r, 9, "etqTotal"));
  ASSERT_GE(totais.size(), 3u);
  EXPECT_EQ(totais[0].rfind("Total do Organograma[2]: 01 -", 0), 0u) << totais[0];
  EXPECT_EQ(totais[1].rfind("Total do Organograma[2]: 01.02 -", 0), 0u) << totais[1];
  EXPECT_EQ(totais[2].rfind("Total do Organograma[1]: 01 -", 0), 0u) << totais[2];
}

TEST_F(LiquidoRescisao, SimulatedNetMatchesTheTerminationDates) {
  Rescisao(12, 4, "700.00", true);
  Rescisao(29, 5, "900.00", true);
  // An event of an earlier simulation of contract 29 on other dates.
  tx.Exec("UPDATE RESCISAOEVENTOSIMUL SET DATAPGTORESC = DATE '2026-05-16' WHERE CODIGOEMPRESA = 1 AND "
          "CODIGOFUNCCONTR = 29");
  const auto r = Rodar({{"pSimulado", "1"}, {"pQuebra", "0"}});
  EXPECT_EQ(Aparados(Textos(r, 8, "etqValor")), (Linhas{"700,00", "0,00"}));
}

TEST_F(LiquidoRescisao, ForeignCurrencyAndMissingQuotation) {
  TresRescisoes();
  // Quoted on the first sorted termination's date (contract 12, 04/05) or
  // payment date (14/05).
  tx.Exec("INSERT INTO COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO) VALUES (1, DATE '2026-05-04', 2)");
  auto r = Rodar({{"pQuebra", "1"}, {"pCodigoMoeda", "1"}});
  EXPECT_EQ(Aparados(Textos(r, 8, "etqValor")), (Linhas{"500,25", "0,00", "1.000,00"}));
  EXPECT_EQ(Aparados(Textos(r, 9, "etqTValor")), (Linhas{"1.500,25"}));
  try {
    Rodar({{"pQuebra", "2"}, {"pCodigoMoeda", "1"}, {"pDataCotacaoParam", "1"}});
    ADD_FAILURE() << "no quotation on the payment date";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Não existe cotação para 14/05/2026"), std::string::npos) << e.what();
  }
}

TEST_F(LiquidoRescisao, CancelPrintsNoTotals) {
  TresRescisoes();
  krwhost::RunOptions op;
  op.Deliverable = "krolORLiquidoRescisao";
  op.Params = {{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/05/2026"}, {"pDataFinal", "31/05/2026"}, {"pQuebra", "2"}};
  op.Progress = [](int, int) { return true; };
  const auto r = krwhost::RunReport(op);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(Textos(r, 8, "etqFunc").size(), 1u);
  EXPECT_TRUE(Textos(r, 9, "etqTotal").empty());
}

TEST(LiquidoRescisaoPainel, ConstructorBatchFilterAndBatchChoice) {
  // Only the second panel flag of "pComLote" is cleared; the first stays as
  // the definition has it.
  auto def = Definicao();
  for (auto& p : def.Params)
    if (p.Name == "pComLote") p.Visible = true;
  Krwclass::TkrwReport rep(def);
  krolORLiquidoRescisao::TkrolORLiquidoRescisao obj(&rep);
  auto& params = rep.GetParams();
  EXPECT_TRUE(params.Param("pComLote").FlagPainel1);
  EXPECT_FALSE(params.Param("pComLote").FlagPainel2);

  auto* lote = dynamic_cast<Kfracontrole::TkFraCtrlNDLinkEdit*>(params.EdFindFieldControl("pLote"));
  ASSERT_NE(lote, nullptr);
  for (const char* simulado : {"0", "1"}) {
    params.Param("pSimulado").SetAsString(simulado);
    obj.DepoisConfigurar(nullptr);
    EXPECT_EQ(lote->CriarFiltro(), std::string(simulado) == "1" ? " (Origem = -1)" : " (Origem <> -1)");
    EXPECT_EQ(lote->CriarFiltro("Ativo = 1"), std::string("Ativo = 1 AND ") +
                                                  (std::string(simulado) == "1" ? " (Origem = -1)" : " (Origem <> -1)"));
  }

  params.Param("pCodigoFuncContr").ControleParam()->SetAsString("5");
  params.Param("pCodigoMoeda").ControleParam()->SetAsString("1");
  lote->SetAsString("55");
  obj.DoParamChange(params.Param("pCodigoEmpresa").ControleParam(), &params.Param("pCodigoEmpresa"));
  EXPECT_TRUE(params.EdFindFieldControl("pCodigoFuncContr")->Enabled);  // not the batch: nothing happens
  obj.DoParamChange(lote, &params.Param("PLOTE"));
  struct Caso {
    const char* nome;
    bool habilitado;
  };
  // Disabled and emptied: the selections; left alone: the listing's options
  // (names compared without regard to case) and the simulation flag.
  const Caso casos[] = {{"pCodigoEmpresa", false}, {"pCodigoFuncContr", false}, {"pDataInicial", false},
                        {"pCodigoEstab", false},   {"pQuebra", true},           {"pNivelOrg", true},
                        {"pQuebraPagina", true},   {"pCodigoMoeda", true},      {"poStep_1", true},
                        {"pDataCotacaoParam", true}, {"pSimulado", true},       {"pLote", true}};
  for (const auto& c : casos) {
    EXPECT_EQ(params.EdFindFieldControl(c.nome)->Enabled, c.habilitado) << c.nome;
    if (!c.habilitado) {
      EXPECT_EQ(params.GetValues(c.nome), "") << c.nome;
    }
  }
  EXPECT_EQ(params.GetValues("pCodigoMoeda"), "1");
  EXPECT_EQ(params.GetValues("pSimulado"), "1");
  EXPECT_EQ(params.GetValues("pComLote"), "1");

  lote->SetAsString("");
  obj.DoParamChange(lote, &params.Param("pLote"));
  EXPECT_TRUE(params.EdFindFieldControl("pCodigoEmpresa")->Enabled);
  EXPECT_TRUE(params.EdFindFieldControl("pCodigoFuncContr")->Enabled);
  EXPECT_EQ(params.GetValues("pComLote"), "0");
}

}  // namespace
