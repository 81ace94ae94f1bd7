// Establishments per union, full form, on a fixture at 31/01/2024: company 1
// (size 1) with establishment 1 bound to unions 1 and 2 and establishment 2
// without configuration; company 2 (size 2) in union 1; company 3 (size 1,
// no capital stock) in union 2.
#include "krolOREstabSindQuebra.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/HostServices.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

// Reads the definition from the plug-in directory of the build, so the report has to be built
// before these tests run.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolOREstabSindQuebra.json");
}

// The tests that run the report start from a database with the schema only and insert their rows
// through a TestTransaction.
class EstabSindQuebra : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  // The size is dated 2023-01-01, before the report date, so the inner join finds it. Without that
  // row the company would not be listed.
  static void Empresa(krwtest::TestTransaction& tx, int empresa, const char* nome, int porte) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", empresa}, {"NOMEEMPRESA", nome}});
    tx.Insert("CFGEMPRESAROLOPCAO", {{"CODIGOEMPRESA", empresa},
                                     {"DATAINICIAL", rtl::EncodeDate(2023, 1, 1)},
                                     {"OPCAO", "PorteEmp"},
                                     {"DATAOPCAO", rtl::EncodeDate(2023, 1, 1)},
                                     {"PORTEEMP", porte}});
  }
  // With configurado the establishment has a period and is listed through its allotments; without
  // it, it goes to the block without a union. An empty Variant stands for no capital.
  static void Estab(krwtest::TestTransaction& tx, int empresa, int estab, const rtl::Variant& capital,
                    bool configurado) {
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", empresa},
                        {"CODIGOESTAB", estab},
                        {"NOMEESTAB", "Estab " + std::to_string(empresa) + "." + std::to_string(estab)},
                        {"INSCRFEDERAL", std::to_string(empresa * 100 + estab)},
                        {"CODIGOTIPOLOGRAD", 1},
                        {"CODIGOMUNIC", 1},
                        {"DATAINICIOATIV", rtl::EncodeDate(2020, 1, 1)},
                        {"CAPITALSOCIAL", capital}});
    if (configurado)
      tx.Insert(
          "ESTABCONTRIBSINDPER",
          {{"CODIGOEMPRESA", empresa}, {"CODIGOESTAB", estab}, {"DATAINICIAL", rtl::EncodeDate(2024, 1, 1)}});
  }
  // DATAINICIAL has to equal the period start that Estab inserts, because the statement matches
  // the two dates. The activity code follows the union: 1 gives 10 and 2 gives 20.
  static void Parte(krwtest::TestTransaction& tx, int empresa, int estab, int sind, double capital) {
    tx.Insert("ESTABSIND", {{"CODIGOEMPRESA", empresa},
                            {"CODIGOESTAB", estab},
                            {"CODIGOSIND", sind},
                            {"DATAINICIAL", rtl::EncodeDate(2024, 1, 1)},
                            {"CAPITALSOCIAL", capital},
                            {"CODIGOATIVFEDERAL", sind * 10}});
  }
  static void Dados(krwtest::TestTransaction& tx) {
    tx.Insert("TIPOLOGRADOURO", {{"CODIGOTIPOLOGRAD", 1}, {"DESCRTIPOLOGRAD", "Rua"}});
    tx.Insert("MUNICIPIO", {{"CODIGOMUNIC", 1}, {"NOMEMUNIC", "Curitiba"}, {"SIGLAESTADO", "PR"}});
    tx.Insert("SINDICATO", {{"CODIGOSIND", 1},
                            {"NOMESIND", "Comércio"},
                            {"CODIGOMUNIC", 1},
                            {"CODIGOTIPOLOGRAD", 1},
                            {"ENDERSIND", "Direita"}});
    // Has no city or street type, so it is listed only because those joins are outer ones.
    tx.Insert("SINDICATO", {{"CODIGOSIND", 2}, {"NOMESIND", "Indústria"}});
    tx.Insert("ATIVFEDERAL", {{"CODIGOATIVFEDERAL", 10}, {"DESCRATIVFEDERAL", "Varejo"}});
    tx.Insert("ATIVFEDERAL", {{"CODIGOATIVFEDERAL", 20}, {"DESCRATIVFEDERAL", "Fábrica"}});
    Empresa(tx, 1, "Alfa", 1);
    Empresa(tx, 2, "Beta", 2);
    Empresa(tx, 3, "Gama", 1);
    Estab(tx, 1, 1, 100.0, true);
    Estab(tx, 1, 2, 50.0, false);
    Estab(tx, 2, 1, 70.0, true);
    Estab(tx, 3, 1, rtl::Variant(), true);
    // Establishment 1.1 splits its capital of 100 into 60 for union 1 and 40 for union 2.
    Parte(tx, 1, 1, 1, 60);
    Parte(tx, 1, 1, 2, 40);
    Parte(tx, 2, 1, 1, 70);
    Parte(tx, 3, 1, 2, 0);
    tx.Insert("SOCIO", {{"CODIGOEMPRESA", 1}, {"CODIGOSOCIO", 1}, {"NOMESOCIO", "Rita"}, {"RESPLEGAL", 1}});
    tx.Insert("SOCIO", {{"CODIGOEMPRESA", 1}, {"CODIGOSOCIO", 2}, {"NOMESOCIO", "Saulo"}, {"RESPLEGAL", 0}});
    // Ended on 2023-12-31, before the report date, so this partner must not be printed.
    tx.Insert("SOCIO", {{"CODIGOEMPRESA", 1},
                        {"CODIGOSOCIO", 3},
                        {"NOMESOCIO", "Antigo"},
                        {"DATAFIMSOCIO", rtl::EncodeDate(2023, 12, 31)}});
  }
  static krwhost::RunResult Rodar(const krwtest::ParamValues& p) {
    return krwtest::RunReport("krolOREstabSindQuebra", Definicao(), p);
  }
};

TEST_F(EstabSindQuebra, UnionBlocksWithCompaniesEstablishmentsAndActivities) {
  krwtest::TestTransaction tx;
  Dados(tx);
  krw::ConfiguracoesHost().PersoNome = "Escritório Modelo";
  auto r = Rodar({});
  // The host settings outlast the run, so the name is cleared for the tests that follow.
  krw::ConfiguracoesHost().PersoNome.clear();
  // In each block 8 or 9 opens it and 11 follows; then come 14 for a company, 8 for the branch
  // title, 15 for an establishment and 10 for its activity and share; 11, 13 with the count and 12
  // close it. The block without a union has no 10.
  EXPECT_EQ(Secoes(r), (std::vector<int>{8, 11, 14, 8, 15, 11, 13, 12,                      // no union
                                         9, 11, 14, 8, 15, 10, 14, 8,  15, 10, 11, 13, 12,  // union 1
                                         9, 11, 14, 8, 15, 10, 14, 8,  15, 10, 11, 13, 12}));
  EXPECT_EQ(Textos(r, 8, "etqTituloLinha")[0], "Sem Sindicato Configurado");
  EXPECT_EQ(Textos(r, 13, "etqTexto"), (Linhas{"Total de Filiais Sem Sindicato Configurado: 1",
                                               "Total de Filiais Sindicato 1 - Comércio: 2",
                                               "Total de Filiais Sindicato 2 - Indústria: 2"}));
  // Union 1 comes first with companies 1 and 2 (60 and 70), then union 2 with companies 1 and 3
  // (40 and 0).
  EXPECT_EQ(Textos(r, 10, "etqCapitalSind"),
            (Linhas{"Capital do sindicato: 60,00", "Capital do sindicato: 70,00",
                    "Capital do sindicato: 40,00", "Capital do sindicato: 0,00"}));
  EXPECT_EQ(Textos(r, 10, "etqAtividade")[0], "Atividade: 10 - Varejo");
  // Company capital sums every establishment; one without any prints 0,00.
  EXPECT_EQ(Textos(r, 14, "etqCapitalEmpresa"),
            (Linhas{"Capital social: 150,00", "Capital social: 150,00", "Capital social: 70,00",
                    "Capital social: 150,00", "Capital social: 0,00"}));
  // The state is read from SINDICATO, where the fixture leaves it out, so the PR of the city does
  // not appear after the slash.
  EXPECT_EQ(Textos(r, 9, "etqEnderSind")[0], "Rua Direita  -  - Curitiba/ - CEP ");
  EXPECT_EQ(Textos(r, 1, "etqEscritorio")[0], "Escritório Modelo");
  EXPECT_EQ(r.Document.Pages.size(), 1u);
}

TEST_F(EstabSindQuebra, SizeGroupsCloseTheBlockWithBothTotals) {
  krwtest::TestTransaction tx;
  Dados(tx);
  // Size 1 holds 1.2 without a union, 1.1 in union 1, and 1.1 and 3.1 in union 2. Its total is 1 +
  // 1 + 2 = 4, with 1.1 counted once per union.
  auto r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "1"}});
  const Linhas titulos = Textos(r, 8, "etqTituloLinha");
  EXPECT_EQ(titulos.front(), "Porte Empresa: 1 - Não Optante/Anexos IV do Super Simples");
  EXPECT_EQ(
      Textos(r, 13, "etqTexto"),
      (Linhas{"Total de Filiais Sem Sindicato Configurado: 1", "Total de Filiais Sindicato 1 - Comércio: 1",
              "Total de Filiais Sindicato 2 - Indústria: 2",
              "Total de Filiais no Porte Empresa 1 - Não Optante/Anexos IV do Super Simples: 4",
              "Total de Filiais Sindicato 1 - Comércio: 1",
              "Total de Filiais no Porte Empresa 2 - Optante / Anexos I, II, III e V do Super Simples: 1"}));
  // Union 1 opens once in each size group.
  EXPECT_EQ(Textos(r, 9, "etqSindicato").size(), 3u);
  EXPECT_EQ(r.Document.Pages.size(), 1u);
}

// The fixture gives three blocks by union alone (none, 1, 2) and four with size groups (none, 1
// and 2 in size 1, then 1 in size 2), hence 3 and 4 pages when each block starts a page.
TEST_F(EstabSindQuebra, PageEnds) {
  krwtest::TestTransaction tx;
  Dados(tx);
  const struct {
    const char* quebra;
    const char* pagina;
    size_t paginas;
  } casos[] = {
      {"1", "3", 3},  // every union block after the first
      {"2", "3", 4},  // ... and the size group that opens with a block ends the page once
      {"2", "2", 2},  // every size group after the first
      {"1", "1", 1},
  };
  for (const auto& c : casos) {
    auto r = Rodar({{"pQuebra", c.quebra}, {"pQuebraPagina", c.pagina}});
    EXPECT_EQ(r.Document.Pages.size(), c.paginas) << c.quebra << "/" << c.pagina;
  }
  // A page per size group typed without the size groups, in either order, is
  // refused rather than printed without page ends.
  EXPECT_THROW(Rodar({{"pQuebra", "1"}, {"pQuebraPagina", "2"}}), krwhost::RunInputError);
  EXPECT_THROW(Rodar({{"pQuebraPagina", "2"}, {"pQuebra", "1"}}), krwhost::RunInputError);
}

TEST_F(EstabSindQuebra, PartnersAndEmptyResult) {
  krwtest::TestTransaction tx;
  Dados(tx);
  auto r = Rodar({{"pMostrarSocios", "1"}, {"pCodigoSind", "2"}, {"pCodigoEmpresa", "1"}});
  EXPECT_EQ(Textos(r, 17, "etqNomeSocio"), (Linhas{"Rita", "Saulo"}));
  EXPECT_EQ(Textos(r, 17, "etqRespLegal"), (Linhas{"Sim", "Não"}));
  // The partners stand between the company and the branch title: 8 for their own title, 16, then
  // 17 for each of the two. The union filter also drops establishment 1.2, which has no union to
  // match.
  EXPECT_EQ(Secoes(r), (std::vector<int>{9, 11, 14, 8, 16, 17, 17, 8, 15, 10, 11, 13, 12}));
  // There is no company 9, so Executar returns before it prints a section and the empty-result
  // text appears.
  r = Rodar({{"pCodigoEmpresa", "9"}});
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 0, "SemRegistros"), std::vector<std::string>{"Nenhum registro selecionado."});
}

TEST_F(EstabSindQuebra, ActiveFilterTreatsANullEndAsOpen) {
  krwtest::TestTransaction tx;
  Dados(tx);
  // Company 2 now ends before the report date and has to drop out, while the others keep a NULL
  // end date.
  tx.Exec("UPDATE ESTAB SET DATAENCERATIV = DATE '2023-12-31' WHERE CODIGOEMPRESA = 2");
  auto r = Rodar({{"pFiltrarBaixados", "1"}});
  // The number is company times 100 plus establishment, so 102 is establishment 1.2. Establishment
  // 1.1 is there twice, once per union.
  EXPECT_EQ(Textos(r, 15, "etqEstab"), (Linhas{"2 - Estab 1.2  CNPJ: 102", "1 - Estab 1.1  CNPJ: 101",
                                               "1 - Estab 1.1  CNPJ: 101", "1 - Estab 3.1  CNPJ: 301"}));
}

// Calls DoParamChange directly, because the two values have to agree during editing, before the
// report runs.
TEST_F(EstabSindQuebra, BreakParametersStayConsistent) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolOREstabSind r(&rep);
  auto& params = rep.GetParams();
  auto* quebra = params.EdFindFieldControl("pQuebra");
  auto* pagina = params.EdFindFieldControl("pQuebraPagina");
  quebra->SetAsString("1");
  pagina->SetAsString("2");
  r.DoParamChange(pagina, &params.Param("pQuebraPagina"));
  EXPECT_EQ(quebra->GetAsString(), "2");
  quebra->SetAsString("1");
  r.DoParamChange(quebra, &params.Param("pQuebra"));
  EXPECT_EQ(pagina->GetAsString(), "3");
  // Page choice 1 works without size groups, so the handler has to leave it alone.
  pagina->SetAsString("1");
  r.DoParamChange(quebra, &params.Param("pQuebra"));
  EXPECT_EQ(pagina->GetAsString(), "1");
}

}  // namespace
