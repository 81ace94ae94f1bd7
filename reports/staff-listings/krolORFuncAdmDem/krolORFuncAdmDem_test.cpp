// The admitted and dismissed employees listing through the host path: the
// grouping, filter and order on main queries of literal rows (company 1's
// establishments and org chart of the sample), and the definition's own
// query on the sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ListagemFuncTeste.h"
#include "TestDatabase.h"

namespace {

using listagemfunc::Data;
using listagemfunc::Texto;
using listagemteste::PorPagina;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFuncAdmDem.json");
}

// A main row: company, establishment, unit, contract, name, admission,
// dismissal, kind of listing, disability flags (visual, hearing).
struct TLinha {
  int empresa, estab;
  std::string classif;
  int contrato;
  std::string nome, adm, dem, tipo;
  int visual = 0, auditiva = 0;
};

// Swaps the definition's main query for literal rows and drops that query's filters along with its
// SQL. The cells must keep the order of the column names below. DESCRORGAN holds "ignorada" in
// each row, so a real unit description in the output cannot have come from the rows.
krw::ReportDefinition ComLinhas(const std::vector<TLinha>& linhas) {
  auto def = Definicao();
  std::vector<std::vector<std::string>> celulas;
  for (const auto& l : linhas)
    celulas.push_back({std::to_string(l.empresa), Texto("Empresa " + std::to_string(l.empresa)),
                       std::to_string(l.contrato), std::to_string(l.estab),
                       Texto("Estab " + std::to_string(l.estab)), Texto(l.classif), Texto("ignorada"),
                       Texto(l.nome), Data(l.adm), Data(l.dem), Texto(l.tipo), "0", std::to_string(l.visual),
                       std::to_string(l.auditiva), "0", "0", "0"});
  def.Queries[0].Sql = listagemfunc::Linhas(
      {"CODIGOEMPRESA", "NOMEEMPRESA", "CODIGOFUNCCONTR", "CODIGOESTAB", "NOMEESTAB", "CLASSIFORGAN",
       "DESCRORGAN", "NOMEFUNC", "DATAADM", "DATADEM", "TIPOREL", "DEFFISICA", "DEFVISUAL", "DEFAUDITIVA",
       "DEFINTELECTUAL", "DEFMENTAL", "DEFREABILITADO"},
      celulas);
  def.Queries[0].Filters.clear();
  return def;
}

krwhost::RunResult Rodar(const std::vector<TLinha>& linhas, const krwtest::ParamValues& p,
                         bool cancelar = false) {
  return listagemfunc::Rodar("krolORFuncAdmDem", ComLinhas(linhas), p, cancelar);
}

// The contract numbers do not follow the units: within company 1 the unit order is 3, 1, 2, while
// grouping by company alone lists 1, 2, 3. The order of the contracts thus shows which grouping
// was applied.
const std::vector<TLinha> kDuasEmpresas = {
    {1, 1, "01.01", 3, "Carla", "2024-01-10", "", "0"},
    {1, 1, "01.02", 1, "Ana", "2024-01-05", "", "0"},
    {1, 2, "02.01", 2, "Bruno", "2024-01-02", "", "0"},
    {2, 1, "01", 4, "Diego", "2024-01-20", "", "0"},
};

class AdmDem : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// Covers both early returns of ImprimirInterno: company 99 gives a dataset that is at its end from
// the start, while the second run has four rows without a flag, so the filter rejects them all and
// not even a group line appears.
TEST_F(AdmDem, EmptyQueryOrAFilterNobodyPassesPrintsNothing) {
  auto vazio = listagemfunc::Rodar("krolORFuncAdmDem", Definicao(), {{"pCodigoEmpresa", "99"}});
  EXPECT_TRUE(Textos(vazio, 8, "etqContrato").empty());
  EXPECT_TRUE(Textos(vazio, 9, "etqGrupo").empty());

  auto ninguem = Rodar(kDuasEmpresas, {{"pDeficiencia", "1;2;3"}});
  EXPECT_TRUE(Textos(ninguem, 8, "etqContrato").empty());
  EXPECT_TRUE(Textos(ninguem, 9, "etqGrupo").empty());
  EXPECT_TRUE(ninguem.Messages.empty());
}

// The rows carry hearing only, visual only and no flag. Kinds 2 and 3 are visual and hearing, so
// "1;3" keeps contract 1 although nobody has kind 1: one match is enough. Contract 3 appears only
// with the empty filter.
TEST_F(AdmDem, DisabilityFilterKeepsRowsWithAChosenKind) {
  const std::vector<TLinha> linhas = {
      {1, 1, "01", 1, "Só auditiva", "2024-01-02", "", "0", 0, 1},
      {1, 1, "01", 2, "Só visual", "2024-01-02", "", "0", 1, 0},
      {1, 1, "01", 3, "Nenhuma", "2024-01-02", "", "0", 0, 0},
  };
  struct Caso {
    const char* deficiencia;
    Linhas contratos;
  };
  for (const Caso& c :
       {Caso{"", {"1", "2", "3"}}, Caso{"1;3", {"1"}}, Caso{"2", {"2"}}, Caso{"2;3", {"1", "2"}}}) {
    auto r = Rodar(linhas, {{"pDeficiencia", c.deficiencia}});
    EXPECT_EQ(Textos(r, 8, "etqContrato"), c.contratos) << c.deficiencia;
    // The count is of the listed employees only.
    EXPECT_EQ(Textos(r, 9, "etqQtd"), (Linhas{std::to_string(c.contratos.size())})) << c.deficiencia;
  }
}

// Grouping by company prints one total line per company and no establishment or unit lines: three
// employees for company 1, one for company 2. PorPagina pairs a page's number with the texts on
// it; both pages carry number 1.
TEST_F(AdmDem, CompanyGroupingTotalsEachCompanyOnItsOwnNumberedPage) {
  auto r = Rodar(kDuasEmpresas, {{"pQuebra", "1"}, {"pQuebraPagina", "3"}});
  EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"1", "2", "3", "4"}));
  EXPECT_EQ(Textos(r, 9, "etqGrupo"),
            (Linhas{" Total Empresa: 1 - Empresa 1", " Total Empresa: 2 - Empresa 2"}));
  EXPECT_EQ(Textos(r, 9, "etqQtd"), (Linhas{"3", "1"}));
  EXPECT_EQ(Textos(r, 9, "etqTotal"), (Linhas{"Total de Funcionários", "Total de Funcionários"}));
  const auto paginas = PorPagina(r, 8, "etqContrato");
  ASSERT_EQ(paginas.size(), 2u);
  EXPECT_EQ(paginas[0].first, 1);
  EXPECT_EQ(paginas[1].first, 1);
  EXPECT_EQ(paginas[1].second, (Linhas{"4"}));
}

// Contracts come out by unit here: 01.01, 01.02 and 02.01 give 3, 1, 2 before company 2's 4. The
// unit descriptions expected below do not occur in the rows. Each depth indents its header three
// more spaces, and a total starts one space to the right of its own header.
TEST_F(AdmDem, UnitDepthsIndentAndLookTheirDescriptionsUp) {
  auto r = Rodar(kDuasEmpresas, {{"pQuebra", "3"}, {"pNivelOrg", "2"}, {"pQuebraPagina", "0"}});
  EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"3", "1", "2", "4"}));
  const Linhas grupos = Textos(r, 9, "etqGrupo");
  ASSERT_GE(grupos.size(), 7u);
  EXPECT_EQ(Linhas(grupos.begin(), grupos.begin() + 7),
            (Linhas{"   Filial: 1 - Estab 1", "      Organograma[1]: 01 - Administração",
                    "         Organograma[2]: 01.01 - Financeiro",
                    "          Total Organograma[2]: 01.01 - Financeiro",
                    "         Organograma[2]: 01.02 - Recursos Humanos",
                    "          Total Organograma[2]: 01.02 - Recursos Humanos",
                    "       Total Organograma[1]: 01 - Administração"}));
  // Section 11 follows the totals of the establishment and of the first unit
  // depth only; no page ends.
  int onze = 0;
  for (int n : Secoes(r)) onze += n == 11;
  // establishments 1 and 2 of company 1, establishment 1 of company 2; units
  // 01, 02 of company 1 and 01 of company 2
  EXPECT_EQ(onze, 6);
  EXPECT_EQ(r.Document.Pages.size(), 1u);
}

// The grouping stops at the establishment while the page break is asked one step deeper, so pages
// end at the establishments: company 1 takes two pages, {1, 3} and {2}, and company 2 takes one.
TEST_F(AdmDem, PageBreakAtEstablishmentsWhenAskedBelowTheGrouping) {
  auto r = Rodar(kDuasEmpresas, {{"pQuebra", "2"}, {"pQuebraPagina", "3"}});
  const auto paginas = PorPagina(r, 8, "etqContrato");
  ASSERT_EQ(paginas.size(), 3u);
  EXPECT_EQ(paginas[0].second, (Linhas{"1", "3"}));
  EXPECT_EQ(paginas[1].second, (Linhas{"2"}));
  EXPECT_EQ(paginas[2].second, (Linhas{"4"}));
  // Every page end restarts the numbering.
  EXPECT_EQ(paginas[1].first, 1);
  EXPECT_EQ(paginas[2].first, 1);
}

// By admission, contracts 2 and 3 share 10/01 and precede 1 on 20/01; by dismissal the order is 3
// (01/01), 1 (05/01), 2 (25/01). In the name order "Ávila" and "avila" both compare as AVILA, so
// they tie and stay 1 before 2, after ABEL.
TEST_F(AdmDem, DateOrderFollowsTheKindOfListing) {
  const std::vector<TLinha> adm = {{1, 1, "01", 1, "A", "2024-01-20", "2024-01-05", "0"},
                                   {1, 1, "01", 2, "B", "2024-01-10", "2024-01-25", "0"},
                                   {1, 1, "01", 3, "C", "2024-01-10", "2024-01-01", "0"}};
  std::vector<TLinha> dem = adm;
  for (auto& l : dem) l.tipo = "1";
  EXPECT_EQ(Textos(Rodar(adm, {{"poStep_1", "3"}}), 8, "etqContrato"), (Linhas{"2", "3", "1"}));
  EXPECT_EQ(Textos(Rodar(dem, {{"poStep_1", "3"}}), 8, "etqContrato"), (Linhas{"3", "1", "2"}));
  const std::vector<TLinha> nomes = {{1, 1, "01", 1, "Ávila", "2024-01-20", "", "0"},
                                     {1, 1, "01", 2, "avila", "2024-01-20", "", "0"},
                                     {1, 1, "01", 3, "Abel", "2024-01-20", "", "0"}};
  EXPECT_EQ(Textos(Rodar(nomes, {{"poStep_1", "2"}}), 8, "etqContrato"), (Linhas{"3", "1", "2"}));
}

// What was printed before the cancel stays, here the establishment's header and its first
// contract, but the open groups are not closed with a total line.
TEST_F(AdmDem, CancelPrintsNoPendingTotals) {
  auto r = Rodar(kDuasEmpresas, {{"pQuebra", "2"}}, true);
  EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"1"}));
  EXPECT_EQ(Textos(r, 9, "etqGrupo"), (Linhas{"   Filial: 1 - Estab 1"}));
}

// Runs the definition's own SQL. The first run is checked by membership, so it may list further
// contracts, while March must give exactly contract 13. The last run keeps the default parameters
// and expects as many admission texts as contracts.
TEST_F(AdmDem, SampleListsAdmissionsAndDismissalsOfThePeriod) {
  auto dem = listagemfunc::Rodar("krolORFuncAdmDem", Definicao(), {{"pTipoRel", "1"}, {"pDeficiencia", ""}});
  ASSERT_TRUE(dem.Messages.empty());
  const Linhas contratos = Textos(dem, 8, "etqContrato");
  // Company 1's 5, 25 and 26, company 2's teacher (2) dismissed on 31/01.
  for (const char* c : {"5", "25", "26", "2"})
    EXPECT_NE(std::find(contratos.begin(), contratos.end(), c), contratos.end()) << c;
  // March's one dismissal.
  auto marco = listagemfunc::Rodar("krolORFuncAdmDem", Definicao(),
                                   {{"pTipoRel", "1"}, {"pDeficiencia", ""}, {"pDataInicial", "01/03/2024"},
                                    {"pDataFinal", "31/03/2024"}});
  EXPECT_EQ(Textos(marco, 8, "etqContrato"), (Linhas{"13"}));
  auto adm = listagemfunc::Rodar("krolORFuncAdmDem", Definicao(), {});
  ASSERT_TRUE(adm.Messages.empty());
  EXPECT_FALSE(Textos(adm, 8, "etqContrato").empty());
  EXPECT_EQ(Textos(adm, 8, "etqContrato").size(), Textos(adm, 8, "etqAdmissao").size());
}

}  // namespace
