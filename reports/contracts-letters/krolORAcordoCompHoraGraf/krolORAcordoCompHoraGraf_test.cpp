// The hours compensation agreement: its sections per agreement, the schedule
// day by day with weeks or as one summary, the week state of each agreement,
// the opening of an empty first "Grupo" and a cancelled run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "payroll/Krolsfuncoes_u.h"

namespace {

using cartasteste::Textos;
using Linhas = std::vector<std::string>;

const char* const kAcordo = "krolORAcordoCompHoraGraf";

// An agreement of the fixture: the real lines of schedule `escala`, keyed by
// `grupo`.
struct Acordo {
  int contrato;
  std::string nome;
  int escala;
  std::string grupo;
};

std::string Consulta(const std::vector<Acordo>& acordos) {
  std::string sql;
  int ordem = 0;
  for (const auto& a : acordos) {
    if (!sql.empty()) sql += " UNION ALL ";
    sql += "SELECT " + std::to_string(++ordem) + " AS ORDEM, 'Empresa Teste' AS NOMEEMPRESA, " +
           std::to_string(a.contrato) + " AS CODIGOFUNCCONTR, CAST('" + a.nome +
           "' AS VARCHAR(100)) AS NOMEFUNC, CAST(NULL AS VARCHAR(100)) AS NOMESOCIAL, '" + std::to_string(a.escala) +
           "' AS CODIGOESCALA, ED.DATA, H.DESCRHORARIO, HD.SEQ, '08:00' AS ENTRADA, '12:00' AS SAIDA, DATE "
           "'2024-03-04' AS DATAADM, CAST('" + a.grupo +
           "' AS VARCHAR(20)) AS GRUPO FROM ESCALADETALHE ED JOIN HORARIO H ON H.CODIGOHORARIO = ED.CODIGOHORARIO "
           "LEFT JOIN HORARIODETALHE HD ON HD.CODIGOHORARIO = H.CODIGOHORARIO WHERE ED.CODIGOESCALA = " +
           std::to_string(a.escala);
  }
  return "SELECT * FROM (" + sql + ") ORDER BY ORDEM, DATA, SEQ";
}

krw::ReportDefinition Definicao(const std::vector<Acordo>& acordos) {
  return cartasteste::ComConsulta(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + kAcordo + ".json"), Consulta(acordos));
}

std::vector<int> Numeros(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) out.push_back(s.Number);
  return out;
}

class AcordoCompHora : public ::testing::Test {
 protected:
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
};

TEST_F(AcordoCompHora, EachAgreementStartsItsOwnWeeksAndPage) {
  // Two-week, one-week and two-week schedules in one run.
  const auto r = krwtest::RunReport(
      kAcordo, Definicao({{7, "Ana", 10, "1.7"}, {8, "Bia", 1, "1.8"}, {9, "Caio", 10, "1.9"}}),
      {{"pListarHorarios", "1"}});
  EXPECT_EQ(Textos(r, 11, "etqSemana"), (Linhas{"Semana 1", "Semana 2", "Semana 1", "Semana 2"}));
  EXPECT_EQ(Textos(r, 12, "etqNomeFunc"), (Linhas{"Ana", "Bia", "Caio"}));
  EXPECT_EQ(r.Document.Pages.size(), 3u);
  // Per page: the opening, the schedule heading, the first week heading
  // before the first line, the lines, the closing last.
  for (const auto& p : r.Document.Pages) {
    ASSERT_GE(p.Sections.size(), 4u);
    EXPECT_EQ(p.Sections[0].Number, 8);
    EXPECT_EQ(p.Sections[1].Number, 9);
    EXPECT_EQ(p.Sections.back().Number, 12);
  }
  EXPECT_EQ(r.Document.Pages[0].Sections[2].Number, 11);
  EXPECT_EQ(r.Document.Pages[1].Sections[2].Number, 10);  // one week: no headings
}

TEST_F(AcordoCompHora, EmptyFirstGroupGetsNoOpening) {
  const auto r = krwtest::RunReport(kAcordo, Definicao({{7, "Ana", 1, ""}, {8, "Bia", 1, "1.8"}}),
                                    {{"pListarHorarios", "1"}});
  const auto numeros = Numeros(r);
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 8), 1);
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 9), 1);
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 12), 2);
  EXPECT_EQ(numeros.front(), 10);
}

TEST_F(AcordoCompHora, SummaryOncePerAgreementWithoutIntervals) {
  const auto r = krwtest::RunReport(kAcordo, Definicao({{7, "Ana", 10, "1.7"}, {8, "Bia", 1, "1.8"}}),
                                    {{"pListarHorarios", "2"}});
  Krolsfuncoes_u::TkHorarioResumido resumo;
  EXPECT_EQ(Textos(r, 11, "etqSemana"), (Linhas{resumo.Escalas(10, 4, false), resumo.Escalas(1, 4, false)}));
  const auto numeros = Numeros(r);
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 10), 0);
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 9), 0);
  // Any other value prints no schedule at all.
  const auto nenhum = Numeros(krwtest::RunReport(kAcordo, Definicao({{7, "Ana", 10, "1.7"}}), {{"pListarHorarios", "3"}}));
  EXPECT_EQ(nenhum, (std::vector<int>{8, 12}));
}

TEST_F(AcordoCompHora, CancelLeavesTheAgreementWithoutItsClosing) {
  krwhost::RunOptions o;
  o.Deliverable = kAcordo;
  o.PluginDir = krwtest::BinaryDir() + "/plugins";
  o.Definition = Definicao({{7, "Ana", 1, "1.7"}});
  o.Params = {{"pListarHorarios", "1"}};
  o.Progress = [](int feito, int) { return feito >= 3; };
  const auto numeros = Numeros(krwhost::RunReport(o));
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 10), 3);
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 12), 0);
}

TEST_F(AcordoCompHora, SampleAgreementPrintsTheTwoWeekSchedule) {
  const auto r = krwtest::RunReport(kAcordo);
  EXPECT_EQ(Textos(r, 11, "etqSemana"), (Linhas{"Semana 1", "Semana 2"}));
  ASSERT_EQ(Textos(r, 12, "etqNomeFunc").size(), 1u);
  EXPECT_FALSE(Textos(r, 12, "etqNomeFunc")[0].empty());
  EXPECT_FALSE(Textos(r, 10, "etqEntradaLinha").empty());
}

}  // namespace

namespace {

// Contract 202 of the sample has no schedule: the agreement and the
// green-and-yellow contract still print its one line, with no weekday (the
// empty date is no Saturday), and the run notices the employee.
TEST(ContratoSemEscala, LineWithoutWeekdayAndTheEmployeeNoticed) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  for (const auto& [relatorio, secao] :
       {std::pair{"krolORAcordoCompHoraGraf", 10}, std::pair{"krolORContratoTrabalhoVerdeAmarelo", 8}}) {
    krwhost::RunResult r;
    EXPECT_EQ(cartasteste::Desfecho(relatorio, {{"pCodigoFuncContr", "202"}, {"pListarHorarios", "1"}}, r),
              krwhost::TFimExecucao::Documento)
        << relatorio;
    const auto secoes = cartasteste::Secoes(r);
    EXPECT_EQ(std::count(secoes.begin(), secoes.end(), "1:" + std::to_string(secao)), 1) << relatorio;
    // The line shows no weekday (a blank caption prints nothing).
    for (const auto& dia : cartasteste::Textos(r, secao, "Step_1.Data")) EXPECT_EQ(dia, "") << relatorio;
    EXPECT_EQ(cartasteste::Mensagens(r), (std::vector<std::string>{"Funcionários Sem Escala Configurada, Verifique.",
                                                                    "Funcionário 202 - Otávio Lacerda"}))
        << relatorio;
  }
}

}  // namespace
