// The registration-qualification occurrences through the host path, on
// fixture company 1211: checked and never-checked employees, a checked
// self-employed worker, the status selection, the detail block and the
// breaks.
#include "krolOROcorreciasQualificacaoCadastralGraf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "rtl/DateUtils.h"

namespace {

using krolOROcorreciasQualificacaoCadastralGraf::TkrolOROcorreciasQualificacaoCadastralGraf;
using rtl::Variant;
using Textos = std::vector<std::string>;
using T = TkrolOROcorreciasQualificacaoCadastralGraf;

Variant Data(int a, int m, int d) { return Variant(rtl::EncodeDate(a, m, d)); }

TEST(QualificacaoFiltros, StatusBindAndOccurrenceLists) {
  EXPECT_EQ(T::StatusQualif("1;2;3;4"), 4);
  EXPECT_EQ(T::StatusQualif("1;2;3"), 0);
  const auto nis = [](const char* lista) {
    return Kutilinclusao::FilterInterval("ESQ.CodOrientacaoNis", lista, 1, true);
  };
  EXPECT_EQ(T::FiltroOcorrencias("2;4"), nis("0;1;4;3"));
  EXPECT_EQ(T::FiltroOcorrencias("3"), nis("2"));
  EXPECT_EQ(T::FiltroOcorrencias("1"), Kutilinclusao::FilterInterval("ESQ.CodOrientacaoCpf", "0;1;2", 1, true));
  EXPECT_EQ(T::FiltroOcorrencias(""), "");
  EXPECT_EQ(T::PegarTipoCadastro(1), "Contrato de Funcionário");
  EXPECT_EQ(T::PegarTipoCadastro(2), "Contrato de Terceiro");
  EXPECT_EQ(T::PegarTipoCadastro(3), "");
}

class Qualificacao : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tx = std::make_unique<krwtest::TestTransaction>();
    tx->Insert("EMPRESA", {{"CODIGOEMPRESA", 1211}, {"NOMEEMPRESA", "Empresa Qualif"}});
    for (int e : {1, 2})
      tx->Insert("ESTAB", {{"CODIGOEMPRESA", 1211}, {"CODIGOESTAB", e}, {"NOMEESTAB", "Estab " + std::to_string(e)},
                           {"INSCRFEDERAL", "11222333000181"}});
    // Ana: qualified, NIS orientation 4 and a null code; Bruno: divergent;
    // Caio: never checked; Dora: dismissed in 2023, never listed.
    Empregado(1, "Ana", 1);
    Empregado(2, "Bruno", 2);
    Empregado(3, "Caio", 1);
    Empregado(4, "Dora", 1, Data(2023, 6, 30));
    Check(1, Data(2024, 3, 1), 1, 4, Variant::Null());
    Check(2, Data(2024, 4, 1), 2, 1, Variant(1));
    Check(2, Data(2020, 4, 1), 1, 0, Variant(0));  // outside the dates
    tx->Insert("TERCEIRO", {{"CODIGOTERC", 9211}, {"NOMETERC", "Edu Autonomo"}});
    tx->Insert("TERCEIROPGTO", {{"CODIGOEMPRESA", 1211}, {"CODIGOTERC", 9211}, {"COMPET", Data(2024, 2, 1)},
                                {"SEQ", 1}, {"CODIGOESTAB", 2}, {"DATAEMISSAO", Data(2024, 2, 10)}});
    tx->Insert("ESOCIALQUALIFTERC", {{"CODIGOTERC", 9211}, {"DATA", Data(2024, 5, 1)}, {"STATUS", 2},
                                     {"CODCPFINV", 1}});
  }
  void TearDown() override { tx.reset(); }
  void Empregado(int contrato, const std::string& nome, int estab, const Variant& dem = Variant::Null()) {
    tx->Insert("FUNCIONARIO", {{"CODIGOFUNC", 9210 + contrato}, {"NOMEFUNC", nome}});
    tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1211}, {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOFUNC", 9210 + contrato}, {"NOMEFUNC", nome}, {"DATAADM", Data(2020, 1, 1)},
                                {"DATADEM", dem}});
    // An old place and the one in force: the person is listed once.
    tx->Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1211}, {"CODIGOFUNCCONTR", contrato},
                             {"DATATRANSF", Data(2020, 1, 1)}, {"CODIGOESTAB", 3 - estab}});
    tx->Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1211}, {"CODIGOFUNCCONTR", contrato},
                             {"DATATRANSF", Data(2022, 1, 1)}, {"CODIGOESTAB", estab}});
  }
  void Check(int contrato, const Variant& data, int status, int orientNis, const Variant& nisInv) {
    tx->Insert("ESOCIALQUALIF", {{"CODIGOFUNC", 9210 + contrato}, {"DATA", data}, {"STATUS", status},
                                 {"CODNISINV", nisInv}, {"CODORIENTACAONIS", orientNis}});
  }
  krwhost::RunResult Rodar(krwtest::ParamValues extra) {
    krwtest::ParamValues p{{"pDataInicialAtualizacao", "01/01/2024"}, {"pDataFinalAtualizacao", "31/12/2024"},
                           {"pCodigoEmpresa", "1211"}, {"pCadastros", "1;2"}, {"pStatus", "1;2;3;4"},
                           {"pTipo", "0"}, {"pQuebra", "2"}, {"pQuebraPagina", "0"}};
    for (auto& [k, v] : extra) {
      bool achou = false;
      for (auto& [pk, pv] : p)
        if (pk == k) pv = v, achou = true;
      if (!achou) p.emplace_back(k, v);
    }
    auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() +
                                           "/plugins/krolOROcorreciasQualificacaoCadastralGraf.json");
    return krwtest::RunReport("krolOROcorreciasQualificacaoCadastralGraf", def, p);
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
};

TEST_F(Qualificacao, StatusSelectionListsNeverCheckedPersonsUnderStatusFour) {
  struct Caso {
    const char* status;
    Textos nomes;
  } casos[] = {
      {"1;2;3;4", {"Ana", "Bruno", "Caio", "Edu Autonomo"}},
      {"1;2;3", {"Ana", "Bruno", "Edu Autonomo"}},
      // The never-checked branch alone: its computed status passes the filter.
      {"4", {"Caio"}},
      {"2", {"Bruno", "Edu Autonomo"}},
  };
  for (const auto& c : casos) {
    auto r = Rodar({{"pQuebra", "1"}, {"pStatus", c.status}, {"pOrdernar", "1"}});
    EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etiEmpregado"), c.nomes) << c.status;
  }
  auto r = Rodar({{"pQuebra", "1"}, {"pOrdernar", "1"}});
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etiTipoContrato"),
            (Textos{"Contrato de Funcionário", "Contrato de Funcionário", "Contrato de Funcionário",
                    "Contrato de Terceiro"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "Etiqueta23"),
            (Textos{"Qualificado", "Com divergências", "Não consultado", "Com divergências"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etiDataAtualizacao"),
            (Textos{"01/03/2024", "01/04/2024", "", "01/05/2024"}));
  // Only the qualified line is bold.
  std::vector<bool> negrito;
  for (const auto& pg : r.Document.Pages)
    for (const auto& s : pg.Sections)
      for (const auto& o : s.Objects)
        if (s.Number == 9 && o.Name == "Etiqueta23") negrito.push_back(o.Bold);
  EXPECT_EQ(negrito, (std::vector<bool>{true, false, false, false}));
  // Dismissed before the initial date: listed only when asked for and
  // dismissed on or after it.
  EXPECT_EQ(krwtest::TextosDoObjeto(Rodar({{"pStatus", "4"}, {"pListarDemitidos", "1"}}).Document, 9, "etiEmpregado"),
            (Textos{"Caio"}));
  tx->Exec("UPDATE FUNCCONTRATO SET DATADEM = '2024-02-01' WHERE CODIGOEMPRESA = 1211 AND CODIGOFUNCCONTR = 4");
  EXPECT_EQ(krwtest::TextosDoObjeto(Rodar({{"pStatus", "4"}, {"pListarDemitidos", "1"}}).Document, 9, "etiEmpregado"),
            (Textos{"Caio", "Dora"}));
}

TEST_F(Qualificacao, DetailBlockAndGroupTotals) {
  auto r = Rodar({{"pTipo", "1"}, {"pStatus", "1"}});
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 10, "etiOrientacaoNis"), (Textos{"Conforme OBS"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 10, "etiNisInvalido"), (Textos{""}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 10, "Etiqueta57"), (Textos{"Orientação NIS:"}));
  // The summary form prints no detail block.
  auto resumo = Rodar({{"pStatus", "1"}});
  EXPECT_TRUE(krwtest::TextosDoObjeto(resumo.Document, 10, "etiOrientacaoNis").empty());
  // Company and status levels: the headers and the totals with their counts.
  auto g = Rodar({{"pStatus", "1;2;4"}});
  EXPECT_EQ(krwtest::TextosDoObjeto(g.Document, 11, "etiQuebra"),
            (Textos{"Empresa: Empresa Qualif", "  Status da Qualificação: Qualificado",
                    "  Status da Qualificação: Com divergências", "  Status da Qualificação: Não consultado"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(g.Document, 12, "etiTotal"), (Textos{"1", "2", "1", "4"}));
  EXPECT_EQ(g.Document.Pages.size(), 1u);  // pQuebraPagina 0 never ends a page
  auto paginas = Rodar({{"pStatus", "1;2;4"}, {"pQuebraPagina", "2"}});
  EXPECT_EQ(paginas.Document.Pages.size(), 3u);
}

// The column heading prints once under each group heading and at the top
// of each page, not above every line; a line stays on the page of its check
// block.
TEST_F(Qualificacao, ColumnHeadingOncePerGroupAndPage) {
  auto secoes = [](const krwhost::RunResult& r) {
    std::vector<std::vector<int>> paginas;
    for (const auto& pg : r.Document.Pages) {
      paginas.emplace_back();
      for (const auto& s : pg.Sections)
        if (s.Number != 1) paginas.back().push_back(s.Number);
    }
    return paginas;
  };
  // One group: the heading once above the four lines.
  auto um = secoes(Rodar({{"pQuebra", "1"}}));
  ASSERT_EQ(um.size(), 1u);
  EXPECT_EQ(um[0], (std::vector<int>{11, 8, 9, 9, 9, 9, 13, 12}));
  // Status groups: once under each group heading.
  auto grupos = secoes(Rodar({{"pStatus", "1;2;4"}}));
  ASSERT_EQ(grupos.size(), 1u);
  EXPECT_EQ(grupos[0], (std::vector<int>{11, 11, 8, 9, 13, 12, 11, 8, 9, 9, 13, 12, 11, 8, 9, 13, 12, 12}));
  // Pages of 7 header lines and 18 more: the first line and its 11-line
  // block fill a page; the next line moves with its block to the next page,
  // under the heading again.
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() +
                                         "/plugins/krolOROcorreciasQualificacaoCadastralGraf.json");
  def.PageLines = 25;
  auto r = krwtest::RunReport("krolOROcorreciasQualificacaoCadastralGraf", def,
                              {{"pDataInicialAtualizacao", "01/01/2024"}, {"pDataFinalAtualizacao", "31/12/2024"},
                               {"pCodigoEmpresa", "1211"}, {"pCadastros", "1"}, {"pStatus", "1;2"}, {"pTipo", "1"},
                               {"pQuebra", "1"}, {"pQuebraPagina", "0"}});
  auto paginas = secoes(r);
  ASSERT_GE(paginas.size(), 2u);
  for (const auto& p : paginas) {
    // Every line (9) on a page is followed by its block (10) on the same page.
    for (size_t i = 0; i < p.size(); ++i) {
      if (p[i] == 9) {
        EXPECT_TRUE(i + 1 < p.size() && p[i + 1] == 10);
      }
    }
  }
  EXPECT_EQ(paginas[1].front(), 8);
}

TEST_F(Qualificacao, FinalDateBeforeInitialDateRefusesTheRun) {
  EXPECT_THROW(Rodar({{"pDataInicialAtualizacao", "02/01/2024"}, {"pDataFinalAtualizacao", "01/01/2024"}}),
               std::exception);
}

}  // namespace
