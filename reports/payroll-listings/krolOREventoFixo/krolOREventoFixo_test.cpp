// The fixed events listing through the host path on the sample's fixed
// events at 01/2024: groupings and order, separators, event totals and the
// refusal for a contract without a union setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolOREventoFixo.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"

namespace {

using Textos = std::vector<std::string>;

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  Textos out = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& t : out) t = rtl::Trim(t);
  return out;
}

krwhost::RunResult Rodar(const krwtest::ParamValues& extra, const std::string& empresas = "1") {
  krwtest::ParamValues p{{"pCodigoEmpresa", empresas}, {"pCompetIni", "01/01/2024"}};
  p.insert(p.end(), extra.begin(), extra.end());
  return krwtest::RunReport("krolOREventoFixo", std::string{}, p);
}

class EventoFixo : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(EventoFixo, EachCompanyStartsAPageThatNamesIt) {
  // Company 2's contract 1 (Nicolas) once opened page 2 under a header that
  // named no company.
  const auto r = Rodar({{"pQuebra", "1"}}, "1;2");
  const auto empresas = listagemteste::PorPagina(r, 1, "etqEmpresa");
  const auto grupos = listagemteste::PorPagina(r, 8, "etqGrupo");
  ASSERT_EQ(empresas.size(), 2u);
  EXPECT_EQ(empresas[0].second, Textos{"Empresa: 1 - Comercial Araucária Ltda"});
  EXPECT_EQ(empresas[1].second, Textos{"Empresa: 2 - Colégio Ipê S/A"});
  ASSERT_FALSE(grupos[1].second.empty());
  EXPECT_EQ(grupos[1].second.front().rfind("Funcionário: 1 - Nicolas", 0), 0u) << grupos[1].second.front();
  // No group separator opens the company's page.
  const auto& secoes = r.Document.Pages[1].Sections;
  ASSERT_GE(secoes.size(), 2u);
  EXPECT_EQ(secoes[1].Number, 8);
}

// The run's companies are the processing group's among those typed. Group 2
// holds company 2 alone: company 1's rows once printed under it and stopped
// the run for want of a union setting the group's cursor never read.
TEST_F(EventoFixo, TheProcessingGroupLimitsTheCompanies) {
  for (const auto& c : listagemteste::CasosGrupoProcessamento()) {
    const auto r = Rodar({{"pCodigoGrupoProc", c.Grupo}}, "1;2");
    EXPECT_EQ(listagemteste::EmpresasDasPaginas(r), c.Empresas) << c.Grupo;
    if (c.Empresas.empty()) {
      EXPECT_TRUE(Objeto(r, 9, "etqCodigo").empty());
    }
  }
}

TEST_F(EventoFixo, EveryPageCaptionsItsColumns) {
  // By employee the lines are events, by event employees.
  for (const auto& [quebra, linha] : std::vector<std::pair<std::string, std::string>>{{"1", "Evento"}, {"2", "Funcionário"}}) {
    const auto r = Rodar({{"pQuebra", quebra}}, "1;2");
    const auto cab = listagemteste::PorPagina(r, 1, "etqCabLinha");
    ASSERT_EQ(cab.size(), r.Document.Pages.size()) << quebra;
    for (const auto& [pagina, textos] : cab) EXPECT_EQ(textos, Textos{linha}) << quebra << " " << pagina;
    EXPECT_EQ(Objeto(r, 1, "etqCabRefer").front(), "Referência");
    EXPECT_EQ(Objeto(r, 1, "etqCabValor").front(), "Valor");
  }
}

TEST_F(EventoFixo, GroupingAndOrdering) {
  struct Caso {
    krwtest::ParamValues params;
    Textos grupos, linhas;
  };
  const std::vector<Caso> casos{
      // By employee, lines by event code; the ended event of contract 3 is out.
      {{{"pQuebra", "1"}}, {"1", "2", "3"}, {"2", "101", "901", "2", "101", "3"}},
      // By event, lines by contract.
      {{{"pQuebra", "2"}}, {"2", "3", "101", "901"}, {"1", "2", "3", "1", "2", "1"}},
      // By employee, lines by event name: "INSS" sorts between the other two.
      {{{"pQuebra", "1"}, {"poStep_1", "1"}}, {"1", "2", "3"}, {"2", "901", "101", "2", "101", "3"}},
      // By event, groups by event name.
      {{{"pQuebra", "2"}, {"poStepQuebra_1", "1"}}, {"2", "901", "3", "101"}, {}},
  };
  krwtest::TestTransaction tx;
  tx.Insert("EVENTOFIXO", {{"CODIGOEMPRESA", 1},
                           {"CODIGOFUNCCONTR", 1},
                           {"CODIGOEVENTO", 901},
                           {"VALOREVENTO", 10},
                           {"COMPETINICIAL", rtl::Variant(rtl::EncodeDate(2023, 1, 1))}});
  for (const auto& c : casos) {
    auto r = Rodar(c.params);
    EXPECT_EQ(Objeto(r, 8, "etqGrupo").size(), c.grupos.size());
    Textos grupos;
    for (const auto& t : Objeto(r, 8, "etqGrupo")) {
      const auto de = t.find(": ") + 2;
      grupos.push_back(t.substr(de, t.find(" - ") - de));
    }
    EXPECT_EQ(grupos, c.grupos);
    if (!c.linhas.empty()) {
      EXPECT_EQ(Objeto(r, 9, "etqCodigo"), c.linhas);
    }
    // A separator before every group header but the first.
    EXPECT_EQ(Objeto(r, 10, "linSep").size(), c.grupos.size() - 1);
  }
}

TEST_F(EventoFixo, ReferenceTextAndEventTotals) {
  auto porEvento = Rodar({{"pQuebra", "2"}, {"pTotalizar", "1"}});
  // Overtime in minutes shows as hours; the plain-value line shows nothing.
  const Textos refs = Objeto(porEvento, 9, "etqRefer");
  ASSERT_EQ(refs.size(), 5u);
  EXPECT_EQ(refs[0], "10:00");
  EXPECT_EQ(refs[1], "05:00");
  // One total per event, the last one included; hours summed, others blank.
  EXPECT_EQ(Objeto(porEvento, 11, "etqTValor"), (Textos{"225,00", "400,00", "158,00"}));
  EXPECT_EQ(Objeto(porEvento, 11, "etqTRefer"), (Textos{"15:00", "", ""}));

  // The grouping that used to lose its last total keeps it.
  auto semFinal = Rodar({{"pQuebra", "3"}, {"pTotalizar", "1"}});
  EXPECT_EQ(Objeto(semFinal, 11, "etqTValor").size(), 3u);
  // No totals without "pTotalizar" 1, and never by employee.
  EXPECT_TRUE(Objeto(Rodar({{"pQuebra", "2"}, {"pTotalizar", "0"}}), 11, "etqTValor").empty());
  EXPECT_TRUE(Objeto(Rodar({{"pQuebra", "1"}, {"pTotalizar", "1"}}), 11, "etqTValor").empty());
}

TEST_F(EventoFixo, ContractWithoutUnionSettingIsRefused) {
  EXPECT_EQ(TkrolOREventoFixo::MensagemSemSindicato("1", "55", "Teste"),
            "Não foi localizado a configuração do sindicato.  \r\rEmpresa: 1\rEmpregado: 55 Teste");
  krwtest::TestTransaction tx;
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", 55},
                             {"CODIGOFUNC", 1},
                             {"NOMEFUNC", "Sem Sindicato"},
                             {"DATAADM", rtl::Variant(rtl::EncodeDate(2023, 1, 2))}});
  tx.Insert("EVENTOFIXO", {{"CODIGOEMPRESA", 1},
                           {"CODIGOFUNCCONTR", 55},
                           {"CODIGOEVENTO", 2},
                           {"REFEREVENTO", 60},
                           {"VALOREVENTO", 10},
                           {"COMPETINICIAL", rtl::Variant(rtl::EncodeDate(2023, 1, 1))}});
  try {
    Rodar({});
    FAIL() << "no refusal";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Não foi localizado a configuração do sindicato.  \r\rEmpresa: 1\rEmpregado: 55 Sem Sindicato");
  }
  // A line without a reference needs no union setting.
  tx.Exec("update EVENTOFIXO set REFEREVENTO = 0, CODIGOEVENTO = 101 where CODIGOFUNCCONTR = 55 and CODIGOEMPRESA = 1");
  EXPECT_NO_THROW(Rodar({}));
}

}  // namespace
