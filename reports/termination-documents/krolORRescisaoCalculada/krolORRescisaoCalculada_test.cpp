// The calculated terminations listing through the host path, on terminations
// of its own in May 2026 (company 1: contracts 12 and 15 in establishment 1,
// 29 in establishment 2).
#include "krolORRescisaoCalculada.h"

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

class RescisaoCalculada : public ::testing::Test {
 protected:
  // A real termination in May 2026 with its FGTS balance, pay basis and
  // events 5021 (provents), 5023 (discounts), 5020 (net), in batch 55.
  void Rescisao(int contrato, int dia, int base) {
    const std::string c = std::to_string(contrato);
    tx.Exec("INSERT INTO RESCISAO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, DATARESC, DATAPGTORESC, SALDOFGTS, "
            "REMUNRESCISAO, CODIGOLOTE) VALUES (1, " + c + ", 0, DATE '2026-05-0" + std::to_string(dia) +
            "', DATE '2026-05-25', " + std::to_string(base * 3) + ", " + std::to_string(base) + ", 55)");
    const std::pair<int, int> eventos[] = {{5021, base * 2}, {5023, base / 2}, {5020, base * 3 / 2}};
    for (const auto& [evento, valor] : eventos)
      tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, VALOREVENTO) "
              "VALUES (1, " + c + ", 0, " + std::to_string(evento) + ", " + std::to_string(valor) + ")");
  }
  krwhost::RunResult Rodar(const ParamValues& p) {
    ParamValues base{{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/05/2026"}, {"pDataFinal", "31/05/2026"}};
    return krwtest::RunReport("krolORRescisaoCalculada", std::string(), listagemferias::ComBase(base, p));
  }
  void TresRescisoes() {
    Rescisao(12, 9, 100);
    Rescisao(15, 4, 200);
    Rescisao(29, 6, 1000);
  }

  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;  // before the transaction
  krwtest::TestTransaction tx;
};

// The sample's terminations of both companies of the first quarter of 2024
// (company 1: 5 and 25 in unit 01.01 and 26 in 01.02 of establishment 1, 13
// in unit 02.01 of establishment 2; company 2: 2 in unit 02 of its
// establishment 1).
// Establishment and unit codes restart per company, so a page per
// establishment or unit is also a page per company; every page header names
// the company of its lines.
TEST_F(RescisaoCalculada, PageBreaksSeparateCompaniesAndTheHeaderNamesThem) {
  const std::string c1 = "Empresa: 1 - Comercial Araucária Ltda";
  const std::string c2 = "Empresa: 2 - Colégio Ipê S/A";
  struct Caso {
    const char* quebra;
    const char* pagina;
    Linhas cabecalhos;  // one per page
  };
  for (const Caso& c : {Caso{"2", "1", {c1, c2}}, Caso{"2", "2", {c1, c1, c2}},
                        Caso{"3", "3", {c1, c1, c1, c2}}, Caso{"3", "2", {c1, c1, c2}}}) {
    const auto r = krwtest::RunReport("krolORRescisaoCalculada", std::string(),
                                      {{"pCodigoEmpresa", "1;2"},
                                       {"pDataInicial", "01/01/2024"},
                                       {"pDataFinal", "31/03/2024"},
                                       {"pQuebra", c.quebra},
                                       {"pQuebraPagina", c.pagina}});
    Linhas cabecalhos;
    for (const auto& p : r.Document.Pages)
      for (const auto& sec : p.Sections)
        for (const auto& o : sec.Objects)
          if (o.Name == "etqEmpresa") cabecalhos.push_back(Aparado(o.Text));
    EXPECT_EQ(cabecalhos, c.cabecalhos) << c.quebra << "/" << c.pagina;
  }
}

TEST_F(RescisaoCalculada, EstablishmentTotalsWithTheirCounts) {
  TresRescisoes();
  tx.Exec("INSERT INTO GRFC (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CAMPO34) VALUES (1, 12, 0, 40.10)");
  const auto r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "0"}});
  ASSERT_TRUE(r.Messages.empty());
  // Headers of the establishments only (the company level has no header);
  // the closing line before each total and at the end.
  EXPECT_EQ(Secoes(r), (std::vector<int>{10, 8, 8, 11, 9, 10, 8, 11, 9, 11, 9, 11}));
  EXPECT_EQ(Aparados(Textos(r, 10, "etqCabecalho")),
            (Linhas{"Filial: 1 - Matriz Curitiba", "Filial: 2 - Filial Ponta Grossa"}));
  EXPECT_EQ(Aparados(Textos(r, 9, "etqTitulo")),
            (Linhas{"Totais Filial - Registros: 2", "Totais Filial - Registros: 1", "Totais Empresa - Registros: 3"}));
  // The six totals in order: FGTS balance, pay basis, provents, discounts,
  // net, guide's FGTS.
  const Linhas objetos{"etqTSaldofgts", "etqTRemunrescisao", "etqTProventos", "etqTDescontos", "etqTLiquido",
                       "etqTFgtsgrrf"};
  Linhas filial1, empresa;
  for (const auto& o : objetos) {
    filial1.push_back(Aparado(Textos(r, 9, o).at(0)));
    empresa.push_back(Aparado(Textos(r, 9, o).at(2)));
  }
  EXPECT_EQ(filial1, (Linhas{"900,00", "300,00", "600,00", "150,00", "450,00", "40,10"}));
  EXPECT_EQ(empresa, (Linhas{"3.900,00", "1.300,00", "2.600,00", "650,00", "1.950,00", "40,10"}));
  EXPECT_EQ(Aparado(Textos(r, 1, "etqPeriodo").at(0)), "Período de 01/05/2026 à 31/05/2026");
}

TEST_F(RescisaoCalculada, OrderInsideTheGroups) {
  TresRescisoes();
  struct Caso {
    const char* ordenacao;
    Linhas contratos;
  };
  // Termination dates: 12 on 09/05, 15 on 04/05.
  const Caso casos[] = {{"1", {"12", "15", "29"}}, {"3", {"15", "12", "29"}}};
  for (const auto& c : casos)
    EXPECT_EQ(Aparados(Textos(Rodar({{"pQuebra", "2"}, {"pOrdenacao", c.ordenacao}}), 8, "etqFunc")), c.contratos)
        << c.ordenacao;
  // 0: by the group keys alone; the company level alone prints one total.
  const auto r = Rodar({{"pQuebra", "1"}, {"pOrdenacao", "0"}});
  EXPECT_EQ(Textos(r, 8, "etqFunc").size(), 3u);
  EXPECT_EQ(Aparados(Textos(r, 9, "etqTitulo")), (Linhas{"Totais Empresa - Registros: 3"}));
  EXPECT_TRUE(Textos(r, 10, "etqCabecalho").empty());
}

// The workplace is the transfer on or before the termination date with no
// later one by then: 12 (09/05) moved to unit 01.01 in 2025 and to
// establishment 2 after its termination; 15 (04/05) moved to establishment 2
// on its termination day; 29 (06/05) has its only transfer a day after it,
// so no workplace (establishment 0, unit ""). The establishment selection
// reads the same transfer.
TEST_F(RescisaoCalculada, WorkplaceInForceAtTheTerminationDate) {
  TresRescisoes();
  const auto transferencia = [this](int contrato, const char* data, int estab, const char* unidade) {
    tx.Exec("INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, CLASSIFORGAN) VALUES (1, " +
            std::to_string(contrato) + ", DATE '" + data + "', " + std::to_string(estab) + ", '" + unidade + "')");
  };
  transferencia(12, "2025-01-01", 1, "01.01");
  transferencia(12, "2026-05-10", 2, "02");
  transferencia(15, "2026-05-04", 2, "02.01");
  tx.Exec("UPDATE FUNCLOCAL SET DATATRANSF = DATE '2026-05-07' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 29");
  const auto r = Rodar({{"pQuebra", "3"}, {"pQuebraPagina", "0"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Aparados(Textos(r, 8, "etqFunc")), (Linhas{"29", "12", "15"}));
  EXPECT_EQ(Aparados(Textos(r, 10, "etqCabecalho")),
            (Linhas{"Filial: 0 -", "Organograma:  -", "Filial: 1 - Matriz Curitiba", "Organograma: 01.01 - Financeiro",
                    "Filial: 2 - Filial Ponta Grossa", "Organograma: 02.01 - Loja Ponta Grossa"}));
  const std::pair<const char*, Linhas> selecoes[] = {{"1", {"12"}}, {"2", {"15"}}, {"1;2", {"12", "15"}}};
  for (const auto& [estab, contratos] : selecoes)
    EXPECT_EQ(Aparados(Textos(Rodar({{"pQuebra", "2"}, {"pCodigoEstab", estab}}), 8, "etqFunc")), contratos) << estab;
}

TEST_F(RescisaoCalculada, BatchCaptionAndEmptyListing) {
  TresRescisoes();
  const auto r = Rodar({{"pDataInicial", ""}, {"pDataFinal", ""}, {"pLote", "55"}});
  EXPECT_EQ(Aparado(Textos(r, 1, "etqPeriodo").at(0)), "Rescisões coletivas do Lote: 55");
  EXPECT_EQ(Textos(r, 8, "etqFunc").size(), 3u);
  // Nothing at all for an empty selection, not even the closing line.
  const auto vazio = Rodar({{"pLote", "64"}});
  for (const int secao : Secoes(vazio)) EXPECT_TRUE(secao < 8 || secao > 11) << secao;
}

TEST(RescisaoCalculadaPainel, WithdrawsTheBatchOptionAndFiltersTheBatches) {
  Krwclass::TkrwReport rep(krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRescisaoCalculada.json"));
  krolORRescisaoCalculada::TkrolORLiquidoRescisao obj(&rep);
  auto& params = rep.GetParams();
  EXPECT_FALSE(params.Param("pComLote").FlagPainel1);
  EXPECT_FALSE(params.Param("pComLote").FlagPainel2);
  auto* lote = dynamic_cast<Kfracontrole::TkFraCtrlNDLinkEdit*>(params.EdFindFieldControl("pLote"));
  ASSERT_NE(lote, nullptr);
  obj.DepoisConfigurar(nullptr);
  EXPECT_EQ(lote->CriarFiltro(), " (Origem <> -1)");
  params.Param("pSimulado").SetAsString("1");
  obj.DepoisConfigurar(nullptr);
  EXPECT_EQ(lote->CriarFiltro("X = 1"), "X = 1 AND  (Origem = -1)");
}

}  // namespace
