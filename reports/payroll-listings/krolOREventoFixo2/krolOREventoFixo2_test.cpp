// The fixed events listing with group totals through the host path on the
// sample's fixed events at 01/2024 (company 1).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/StrUtils.h"

namespace {

using Textos = std::vector<std::string>;

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  Textos out = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& t : out) t = rtl::Trim(t);
  return out;
}

krwhost::RunResult Rodar(const std::string& agrupar, const std::string& quebra = "0") {
  return krwtest::RunReport("krolOREventoFixo2", std::string{},
                            {{"pCodigoEmpresa", "1"},
                             {"pCompetIni", "01/01/2024"},
                             {"pQuebra", quebra},
                             {"pQuebraPagina", "3"},
                             {"pOrdenar", "0"},
                             {"pAgrupar", agrupar}});
}

class EventoFixo2 : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(EventoFixo2, EachCompanyStartsAPageThatNamesIt) {
  // Whatever level breaks the page, a company's page names it and its
  // totals close on it.
  for (const char* quebraPagina : {"0", "3"}) {
    auto r = krwtest::RunReport("krolOREventoFixo2", std::string{},
                                {{"pCodigoEmpresa", "1;2"}, {"pCompetIni", "01/01/2024"}, {"pQuebraPagina", quebraPagina}});
    const auto empresas = listagemteste::PorPagina(r, 1, "etqEmpresa");
    ASSERT_GE(empresas.size(), 2u) << quebraPagina;
    EXPECT_EQ(empresas.front().second, Textos{"Empresa: 1 - Comercial Araucária Ltda"}) << quebraPagina;
    EXPECT_EQ(empresas.back().second, Textos{"Empresa: 2 - Colégio Ipê S/A"}) << quebraPagina;
    // Each company's total on its own page: the first and the last.
    std::vector<size_t> totais;
    for (size_t i = 0; i < r.Document.Pages.size(); ++i)
      for (const auto& sec : r.Document.Pages[i].Sections)
        for (const auto& o : sec.Objects)
          if (o.Name == "etqTotal" && rtl::Trim(o.Text) == "Total Empresa") totais.push_back(i);
    EXPECT_EQ(totais, (std::vector<size_t>{0, r.Document.Pages.size() - 1})) << quebraPagina;
  }
}

// The run's companies are the processing group's among those typed.
TEST_F(EventoFixo2, TheProcessingGroupLimitsTheCompanies) {
  for (const auto& c : listagemteste::CasosGrupoProcessamento()) {
    const auto r = krwtest::RunReport("krolOREventoFixo2", std::string{},
                                      {{"pCodigoGrupoProc", c.Grupo}, {"pCodigoEmpresa", "1;2"}, {"pCompetIni", "01/01/2024"}});
    EXPECT_EQ(listagemteste::EmpresasDasPaginas(r), c.Empresas) << c.Grupo;
    if (c.Empresas.empty()) {
      EXPECT_TRUE(Objeto(r, 9, "etqNome").empty());
    }
  }
}

TEST_F(EventoFixo2, EveryPageCaptionsItsColumns) {
  // By employee the lines are events, by event employees.
  for (const auto& [agrupar, linha] : std::vector<std::pair<std::string, std::string>>{{"0", "Evento"}, {"1", "Funcionário"}}) {
    const auto r = Rodar(agrupar);
    const auto cab = listagemteste::PorPagina(r, 1, "etqCabLinha");
    ASSERT_EQ(cab.size(), r.Document.Pages.size()) << agrupar;
    for (const auto& [pagina, textos] : cab) EXPECT_EQ(textos, Textos{linha}) << agrupar << " " << pagina;
    Textos resto;
    for (const char* o : {"etqCabSeq", "etqCabRefer", "etqCabValor", "etqCabOutEmp", "etqCabVigencia"})
      resto.push_back(Objeto(r, 1, o).front());
    EXPECT_EQ(resto, (Textos{"Seq.", "Referência", "Valor", "Outra empresa", "Vigência"}));
  }
}

TEST_F(EventoFixo2, EmployeeGroupsCloseWithTheEnginesCount) {
  auto r = Rodar("0");
  EXPECT_EQ(Objeto(r, 8, "etqCabecalho"),
            (Textos{"Funcionário: 1 Ana Paula Souza", "Funcionário: 2 Bruno Henrique Lima", "Funcionário: 3 Carla Mendes"}));
  EXPECT_EQ(Objeto(r, 10, "etqTotal"),
            (Textos{"Total Funcionário", "Total Funcionário", "Total Funcionário", "Total Empresa"}));
  EXPECT_EQ(Objeto(r, 10, "etqTRegistros"), (Textos{"Registros: 2", "Registros: 2", "Registros: 1", "Registros: 5"}));
  EXPECT_EQ(Objeto(r, 10, "etqTValor"), (Textos{"258,00", "125,00", "400,00", "783,00"}));
  // Lines: the reference in its unit, blank for a zero reference.
  EXPECT_EQ(Objeto(r, 9, "etqRefer"), (Textos{"10:00", "6,00", "05:00", "", "20,00"}));
  // No reference sum by employee.
  for (const auto& t : Objeto(r, 10, "etqTRefer")) EXPECT_EQ(t, "");
}

TEST_F(EventoFixo2, SummedReferenceOnlyForGroupingOne) {
  auto um = Rodar("1");
  EXPECT_EQ(Objeto(um, 10, "etqTotal"), (Textos{"Total Evento", "Total Evento", "Total Evento", "Total Empresa"}));
  EXPECT_EQ(Objeto(um, 10, "etqTRefer"), (Textos{"15:00", "20,00", "6,00", ""}));
  auto dois = Rodar("2");
  EXPECT_EQ(Objeto(dois, 10, "etqTotal").front(), "Total Evento");
  for (const auto& t : Objeto(dois, 10, "etqTRefer")) EXPECT_EQ(t, "");
}

TEST_F(EventoFixo2, EstablishmentLevelHeaders) {
  auto r = Rodar("0", "1");
  const Textos cab = Objeto(r, 8, "etqCabecalho");
  ASSERT_FALSE(cab.empty());
  EXPECT_EQ(cab.front().rfind("Filial: ", 0), 0u) << cab.front();
  EXPECT_EQ(Objeto(r, 10, "etqTotal").back(), "Total Empresa");
}

TEST_F(EventoFixo2, HeadersRepeatWhenATotalStartsANewPage) {
  // A short page: before a total the engine finds no room for section 12,
  // ends the page and prints the open groups' headers again.
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolOREventoFixo2.json");
  def.PageLines = 7;
  auto r = krwtest::RunReport("krolOREventoFixo2", def,
                              {{"pCodigoEmpresa", "1"},
                               {"pCompetIni", "01/01/2024"},
                               {"pQuebra", "0"},
                               {"pQuebraPagina", "3"},
                               {"pOrdenar", "0"},
                               {"pAgrupar", "0"}});
  const Textos cab = Objeto(r, 8, "etqCabecalho");
  EXPECT_GT(cab.size(), 3u);
  EXPECT_GT(r.Document.Pages.size(), 1u);
  // Every group still closes once.
  EXPECT_EQ(Objeto(r, 10, "etqTotal").size(), 4u);
}

}  // namespace
