// The contracts with the weekly working schedule (experience and
// green-and-yellow): the DPO check, the clause numbers, the schedule forms
// and week headings, the skipped rows and their notices, the closing block,
// the extension and witnesses, and the week state of each contract.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORContratoExperiencia001Graf.h"
#include "report/Krwclass.h"

namespace {

using cartasteste::Secoes;
using cartasteste::Textos;
using Linhas = std::vector<std::string>;

// A contract of the fixture: its schedule lines are the real lines of
// schedule `escala` (0: one row without schedule code; negative: one row of
// schedule -escala, a contract of a single line).
struct Contrato {
  int contrato;
  std::string nome;
  int escala;
  int categoria = 101;
  int diasExp = 45;
  std::string email = "dpo@x.com.br";
  int antecip = 0;
};

std::string Consulta(const std::vector<Contrato>& contratos) {
  std::string sql;
  int ordem = 0;
  for (const auto& c : contratos) {
    if (!sql.empty()) sql += " UNION ALL ";
    const std::string escala = c.escala == 0 ? "CAST(NULL AS VARCHAR(10))" : "'" + std::to_string(std::abs(c.escala)) + "'";
    sql += "SELECT " + std::to_string(++ordem) + " AS ORDEM, 1 AS CODIGOEMPRESA, 'Empresa Teste' AS NOMEEMPRESA, CAST('" +
           c.email + "' AS VARCHAR(100)) AS EMAILDPO, " + std::to_string(c.contrato) +
           " AS CODIGOFUNCCONTR, CAST('" + c.nome + "' AS VARCHAR(100)) AS NOMEFUNC, CAST(NULL AS VARCHAR(100)) AS "
           "NOMESOCIAL, " + std::to_string(c.categoria) + " AS CATEGESOCIAL, " + std::to_string(c.antecip) +
           " AS ANTECIPDECIMOTERCEIROEFERIAS, CAST(1900 AS NUMERIC(18,2)) AS VALORSAL, " + escala +
           " AS CODIGOESCALA, " +
           (c.escala > 0 ? "ED.DATA, H.DESCRHORARIO, HD.SEQ" : "DATE '2024-01-01' AS DATA, 'Linha' AS DESCRHORARIO, 1 AS SEQ") +
           ", '08:00' AS ENTRADA, '12:00' AS SAIDA, DATE '2024-03-04' AS DATAADM, " + std::to_string(c.diasExp) +
           " AS DIACONTREXP, DATE '2024-04-17' AS DATAVENCIMCONTR, 45 AS DIAPRORROGCONTREXP, DATE '2024-06-01' AS "
           "PRORROGCONTR, CAST('1.' || " + std::to_string(c.contrato) + " AS VARCHAR(20)) AS GRUPO " +
           (c.escala > 0 ? "FROM ESCALADETALHE ED JOIN HORARIO H ON H.CODIGOHORARIO = ED.CODIGOHORARIO LEFT JOIN "
                           "HORARIODETALHE HD ON HD.CODIGOHORARIO = H.CODIGOHORARIO WHERE ED.CODIGOESCALA = " +
                               std::to_string(c.escala)
                         : std::string("FROM RDB$DATABASE"));
  }
  if (sql.empty()) sql = "SELECT 1 AS ORDEM, 1 AS CODIGOEMPRESA, 1 AS SEQ, DATE '2024-01-01' AS DATA FROM RDB$DATABASE WHERE 1 = 0";
  return "SELECT * FROM (" + sql + ") ORDER BY ORDEM, DATA, SEQ";
}

const char* const kExperiencia = "krolORContratoExperiencia001Graf";
const char* const kVerdeAmarelo = "krolORContratoTrabalhoVerdeAmarelo";

krw::ReportDefinition Definicao(const std::string& relatorio, const std::vector<Contrato>& contratos) {
  return cartasteste::ComConsulta(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + relatorio + ".json"), Consulta(contratos));
}

krwtest::ParamValues Params(krwtest::ParamValues extra = {}) {
  krwtest::ParamValues p{{"pListarProrrog", "0"}, {"pListarHorarios", "1"}, {"pImprimeLGPD", "0"},
                         {"pEmailDPO", "dpo@x.com.br"}, {"pRecComissao", "0"}};
  for (auto& e : extra) {
    std::erase_if(p, [&](const auto& q) { return q.first == e.first; });
    p.push_back(e);
  }
  return p;
}
krwtest::ParamValues ParamsVerde(krwtest::ParamValues extra = {}) {
  auto p = Params(std::move(extra));
  std::erase_if(p, [](const auto& q) { return q.first == "pEmailDPO"; });
  return p;
}

// The section numbers printed, without pages.
std::vector<int> Numeros(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) out.push_back(s.Number);
  return out;
}
using cartasteste::Mensagens;

class ContratoEscala : public ::testing::Test {
 protected:
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
};

TEST_F(ContratoEscala, DpoCheckRefusesTheRunWithoutAnEmail) {
  const Contrato semEmail{7, "Ana", 1, 101, 45, ""};
  const struct {
    const char* relatorio;
    krwtest::ParamValues params;
  } casos[] = {
      {kExperiencia, Params({{"pImprimeLGPD", "1"}, {"pEmailDPO", ""}})},
      {kVerdeAmarelo, ParamsVerde({{"pImprimeLGPD", "1"}})},
  };
  for (const auto& c : casos) {
    krwhost::RunResult r;
    EXPECT_EQ(cartasteste::Desfecho(c.relatorio, c.params, r, Definicao(c.relatorio, {semEmail})),
              krwhost::TFimExecucao::Recusa)
        << c.relatorio;
    EXPECT_EQ(cartasteste::Mensagens(r), cartasteste::RecusaDPO()) << c.relatorio;
  }
  // Without the clauses the e-mail is not needed; an empty query passes too.
  EXPECT_NO_THROW(krwtest::RunReport(kExperiencia, Definicao(kExperiencia, {semEmail}), Params({{"pEmailDPO", ""}})));
  EXPECT_NO_THROW(
      krwtest::RunReport(kExperiencia, Definicao(kExperiencia, {}), Params({{"pImprimeLGPD", "1"}, {"pEmailDPO", ""}})));
}

TEST_F(ContratoEscala, OneWeekContractSectionsAndClauseNumbers) {
  // Schedule 1: Monday to Friday two blocks, Saturday one, Sunday the rest.
  const auto r = krwtest::RunReport(kExperiencia, Definicao(kExperiencia, {{7, "Ana Lima", 1}}),
                                    Params({{"pImprimeLGPD", "1"}}));
  std::vector<int> esperado{2, 17, 15};
  esperado.insert(esperado.end(), 12, 8);  // no week heading for one week
  for (int s : {9, 21, 10, 11, 12}) esperado.push_back(s);
  for (int s = 23; s <= 38; ++s) esperado.push_back(s);
  esperado.push_back(13);
  EXPECT_EQ(Numeros(r), esperado);
  // The schedule clause has no number; the closing clauses run from 1, the
  // data-protection group under one number.
  EXPECT_EQ(Textos(r, 9, "memClausula9")[0].rfind("CLÁUSULA 1ª", 0), 0u);
  EXPECT_EQ(Textos(r, 21, "memClausula21")[0].rfind("CLÁUSULA 2ª", 0), 0u);
  EXPECT_EQ(Textos(r, 12, "memClausula12")[0].rfind("CLÁUSULA 5ª", 0), 0u);
  EXPECT_EQ(Textos(r, 23, "memLGPD23")[0].rfind("CLÁUSULA 6ª", 0), 0u);
  EXPECT_NE(Textos(r, 24, "memLGPD24")[0].find("dpo@x.com.br"), std::string::npos);
  // The weekday caption shows on a day's first line only.
  EXPECT_EQ(Textos(r, 8, "Step_1.Data"), (Linhas{"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"}));
}

TEST_F(ContratoEscala, ScheduleFormsNumberTheFirstClosingClause) {
  const struct {
    const char* horarios;
    const char* clausula9;
    std::vector<int> inicio;
  } casos[] = {
      {"3", "CLÁUSULA 1ª", {2, 9}},
      {"2", "CLÁUSULA 1ª", {2, 17, 16, 9}},
      {"1", "CLÁUSULA 1ª", {2, 17, 15, 8}},
  };
  for (const auto& c : casos) {
    const auto r = krwtest::RunReport(kExperiencia, Definicao(kExperiencia, {{7, "Ana Lima", 1}}),
                                      Params({{"pListarHorarios", c.horarios}}));
    const auto numeros = Numeros(r);
    EXPECT_TRUE(std::equal(c.inicio.begin(), c.inicio.end(), numeros.begin())) << c.horarios;
    EXPECT_EQ(Textos(r, 9, "memClausula9")[0].rfind(c.clausula9, 0), 0u) << c.horarios;
  }
  // The summary text, once.
  const auto r = krwtest::RunReport(kExperiencia, Definicao(kExperiencia, {{7, "Ana Lima", 1}}),
                                    Params({{"pListarHorarios", "2"}}));
  ASSERT_EQ(Textos(r, 16, "etqSemana").size(), 1u);
  EXPECT_NE(Textos(r, 16, "etqSemana")[0].find("08:00"), std::string::npos);
}

TEST_F(ContratoEscala, WeekHeadingsRestartForEachContract) {
  // A three-week rota: Monday to Saturday worked, each Sunday the rest.
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO ESCALA (CODIGOESCALA, DESCRESCALA) VALUES (90, 'Três semanas')");
  for (int dia = 1; dia <= 21; ++dia)
    tx.Exec("INSERT INTO ESCALADETALHE (CODIGOESCALA, DATA, CODIGOHORARIO) VALUES (90, DATEADD(" +
            std::to_string(dia - 1) + " DAY TO DATE '2024-01-01'), " + (dia % 7 == 0 ? "12" : "11") + ")");
  const auto r = krwtest::RunReport(
      kExperiencia, Definicao(kExperiencia, {{7, "Ana", 90}, {8, "Bia", 1}, {9, "Caio", 10}, {10, "Duda", 90}}),
      Params());
  EXPECT_EQ(Textos(r, 16, "etqSemana"),
            (Linhas{"Semana 1", "Semana 2", "Semana 3", "Semana 1", "Semana 2", "Semana 1", "Semana 2", "Semana 3"}));
  // The headings come before the first line and right after each Sunday
  // until the last week has begun (the last Sunday gets none).
  const auto numeros = Numeros(r);
  std::vector<int> primeiro(numeros.begin(), std::find(numeros.begin(), numeros.end(), 9));
  std::vector<int> esperado{2, 17, 15, 16};
  for (int semana = 1; semana <= 3; ++semana) {
    esperado.insert(esperado.end(), 7, 8);
    if (semana < 3) esperado.push_back(16);
  }
  EXPECT_EQ(primeiro, esperado);
}

TEST_F(ContratoEscala, SkippedRowsAreNoticedOncePerRow) {
  const auto r = krwtest::RunReport(kExperiencia,
                                    Definicao(kExperiencia, {{7, "Sem Escala", 0}, {8, "Verde", -1, 107},
                                                             {9, "Amarelo", -1, 108}, {10, "Ana Lima", -1}}),
                                    Params());
  EXPECT_EQ(Textos(r, 13, "etqNomeFunc"), Linhas{"Ana Lima"});
  const auto m = Mensagens(r);
  EXPECT_EQ(std::count(m.begin(), m.end(), "Para as categorias de contrato Verde e Amarelo utilize o relatório específico"), 1);
  EXPECT_EQ(std::count(m.begin(), m.end(),
                       "Categoria: Relatórios \\ Documentos \\ Contratos (Gráfico) \\ Contrato de trabalho Verde e Amarelo"),
            2);
  EXPECT_NE(std::find(m.begin(), m.end(), "Funcionários Sem Escala Configurada, Verifique."), m.end());
  EXPECT_NE(std::find(m.begin(), m.end(), "Funcionário 7 - Sem Escala"), m.end());
  for (const auto& msg : r.Messages) EXPECT_EQ(msg.Title, "Mensagem");
}

TEST_F(ContratoEscala, ExtensionWitnessesAndDatePlaceholder) {
  const struct {
    const char* prorrog;
    const char* testemunha;
    std::vector<int> fim;
  } casos[] = {
      {"1", "", {13, 14, 22}},
      {"1", "José", {13, 14, 22}},
      {"0", "José", {13, 22}},
      {"0", "  ", {11, 12, 13}},
  };
  for (const auto& c : casos) {
    const auto r = krwtest::RunReport(kExperiencia, Definicao(kExperiencia, {{7, "Ana", -1, 101, 0}}),
                                      Params({{"pListarProrrog", c.prorrog}, {"pNomeTestemunha2", c.testemunha}}));
    const auto numeros = Numeros(r);
    ASSERT_GE(numeros.size(), c.fim.size());
    EXPECT_TRUE(std::equal(c.fim.rbegin(), c.fim.rend(), numeros.rbegin())) << c.prorrog << "/" << c.testemunha;
    // No experience days: the end date stays a blank to fill by hand.
    EXPECT_NE(Textos(r, 2, "memPartes")[0].find("com término em     /    /      ,"), std::string::npos);
  }
}

TEST_F(ContratoEscala, ClosingShowsTheContractsOwnRowAndCancelSkipsIt) {
  // The last contract has a single line: the closing block is still its own.
  const auto r = krwtest::RunReport(kExperiencia, Definicao(kExperiencia, {{7, "Ana Lima", 1}, {8, "Bruno Reis", -1}}),
                                    Params({{"pListarProrrog", "1"}}));
  EXPECT_EQ(Textos(r, 13, "etqNomeFunc"), (Linhas{"Ana Lima", "Bruno Reis"}));
  EXPECT_EQ(Textos(r, 2, "memPartes").size(), 2u);

  krwhost::RunOptions o;
  o.Deliverable = kExperiencia;
  o.PluginDir = krwtest::BinaryDir() + "/plugins";
  o.Definition = Definicao(kExperiencia, {{7, "Ana Lima", 1}});
  o.Params = Params();
  o.Progress = [](int feito, int) { return feito >= 3; };
  const auto cancelado = krwhost::RunReport(o);
  const auto numeros = Numeros(cancelado);
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 8), 3);
  EXPECT_EQ(std::count(numeros.begin(), numeros.end(), 9), 0);
}

TEST_F(ContratoEscala, GreenAndYellowDifferences) {
  // No schedule-code test, the advance and category clauses by their fields,
  // no section 12, the data-protection group from 25.
  Contrato semEscala{7, "Ana", 0, 108};
  semEscala.antecip = 1;
  const auto r = krwtest::RunReport(kVerdeAmarelo, Definicao(kVerdeAmarelo, {semEscala, {8, "Bia", -1, 107}}),
                                    ParamsVerde({{"pImprimeLGPD", "1"}, {"pListarHorarios", "3"}}));
  std::vector<int> lgpd;
  for (int s = 25; s <= 40; ++s) lgpd.push_back(s);
  std::vector<int> esperado{2, 9, 21, 23, 24, 10, 11};
  esperado.insert(esperado.end(), lgpd.begin(), lgpd.end());
  esperado.push_back(13);
  esperado.insert(esperado.end(), {2, 9, 21, 10, 11});
  esperado.insert(esperado.end(), lgpd.begin(), lgpd.end());
  esperado.push_back(13);
  EXPECT_EQ(Numeros(r), esperado);
  EXPECT_EQ(Textos(r, 11, "memClausula11")[0].rfind("CLÁUSULA 6ª", 0), 0u);
  EXPECT_EQ(Textos(r, 25, "memLGPD25")[0].rfind("CLÁUSULA 7ª", 0), 0u);
  EXPECT_EQ(Textos(r, 13, "etqNomeFunc"), (Linhas{"Ana", "Bia"}));
  // Printed all the same, the contract without a schedule is noticed.
  EXPECT_EQ(Mensagens(r), (Linhas{"Funcionários Sem Escala Configurada, Verifique.", "Funcionário 7 - Ana"}));
}

TEST(ContratoEscalaPainel, IntervalOptionOnlyForTheSummary) {
  Krwclass::TkrwReport rep(krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + kExperiencia + ".json"));
  TkrolORContratoExperiencia001 r(&rep);
  auto& params = rep.GetParams();
  auto* horarios = params.EdFindFieldControl("pListarHorarios");
  auto* intervalo = params.EdFindFieldControl("pListarIntervalo");
  ASSERT_NE(intervalo, nullptr);
  for (const auto& [texto, habilitado] : {std::pair{"2", true}, {"1", false}, {"2", true}, {"3", false}}) {
    horarios->SetAsString(texto);
    // Whichever parameter changed.
    r.DoParamChange(horarios, &params.Param("pRecComissao"));
    EXPECT_EQ(intervalo->Enabled, habilitado) << texto;
  }
}

// The experience contract runs over company 1's contracts with experience
// days: Igor's two-week rota, the 2024 hires on the one-week commercial
// schedule (the harvest term is kept in the same days); contract 202 has no
// schedule and contract 203 is of category 108, both told in the notices.
// The green-and-yellow contract's default is contract 100 alone.
TEST_F(ContratoEscala, SampleContractsPrintTheirSchedules) {
  for (const auto& [relatorio, nomes] :
       {std::pair{kExperiencia, Linhas{"Igor Bastos", "Paula Regina Antunes", "Joaquim Ribas"}},
        std::pair{kVerdeAmarelo, Linhas{"Igor Bastos"}}}) {
    const auto r = krwtest::RunReport(relatorio);
    EXPECT_EQ(Textos(r, 13, "etqNomeFunc"), nomes) << relatorio;
    EXPECT_EQ(Textos(r, 16, "etqSemana"), (Linhas{"Semana 1", "Semana 2"})) << relatorio;
    EXPECT_FALSE(Textos(r, 8, "etqEntradaLinha").empty()) << relatorio;
  }
}

// Every "CLÁUSULA Nª" printed, each contract's numbers in one list (a
// contract starts at its opening, section 2).
std::vector<std::vector<std::string>> NumerosClausulas(const krwhost::RunResult& r) {
  std::vector<std::vector<std::string>> out;
  const std::string marca = "CLÁUSULA ";
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      if (s.Number == 2) out.emplace_back();
      for (const auto& o : s.Objects)
        if (o.Text.rfind(marca, 0) == 0 && !out.empty())
          out.back().push_back(o.Text.substr(marca.size(), o.Text.find("ª") - marca.size()));
    }
  return out;
}

// Clause numbers run 1, 2, 3… in each contract, without gaps or repeats,
// whatever the commission clause and the schedule form.
TEST_F(ContratoEscala, ClauseNumbersRunFromOneInEachContract) {
  for (const char* relatorio : {kExperiencia, kVerdeAmarelo}) {
    const bool verde = std::string(relatorio) == kVerdeAmarelo;
    for (const char* comissao : {"0", "1", "2", "3"})
      for (const char* horarios : {"1", "2", "3"}) {
        auto extra = krwtest::ParamValues{{"pRecComissao", comissao}, {"pListarHorarios", horarios},
                                          {"pImprimeLGPD", "1"}};
        const auto r = krwtest::RunReport(
            relatorio, Definicao(relatorio, {{7, "Ana Lima", 1, 101, 45, "dpo@x.com.br", 1}, {8, "Bia Reis", 1}}),
            verde ? ParamsVerde(extra) : Params(extra));
        // Commission (when chosen), function, place, then discounts,
        // termination and extension (experience) or the advance (green-and-
        // yellow, first contract only), discounts and termination, then the
        // data-protection group.
        const int comum = (comissao[0] != '0' ? 1 : 0) + 2 + 1;
        const std::vector<int> quantas = verde ? std::vector<int>{comum + 3, comum + 2} : std::vector<int>{comum + 3, comum + 3};
        const auto numeros = NumerosClausulas(r);
        ASSERT_EQ(numeros.size(), 2u) << relatorio << " " << comissao << "/" << horarios;
        for (std::size_t c = 0; c < 2; ++c) {
          Linhas esperado;
          for (int n = 1; n <= quantas[c]; ++n) esperado.push_back(std::to_string(n));
          EXPECT_EQ(numeros[c], esperado) << relatorio << " " << comissao << "/" << horarios << " contract " << c;
        }
      }
  }
}

}  // namespace

namespace {

// The contracts that print the DPO's e-mail refuse a run of a company that
// has none: the notice listed, nothing printed, the host's refusal (exit 2),
// not a failed run. Company 2's contracts 1 to 9, with its e-mail and
// without it.
TEST_F(ContratoEscala, DpoRefusalIsTheRunsRefusalInEveryContract) {
  krwtest::TestTransaction tx;
  for (const bool comEmail : {true, false}) {
    if (!comEmail) tx.Exec("UPDATE EMPRESA SET EMAILDPO = NULL WHERE CODIGOEMPRESA = 2");
    for (const char* relatorio : {"krolORContratoArt62Sal", "krolORContratoSafra", "krolORContratoTrabalho",
                                  "krolORContratoTrabalhoVerdeAmarelo", "krolORContratoExpProf",
                                  "krolORContratoExperiencia001Graf"}) {
      SCOPED_TRACE(std::string(relatorio) + (comEmail ? " with" : " without") + " e-mail");
      krwhost::RunResult r;
      const auto fim = cartasteste::Desfecho(
          relatorio, {{"pCodigoEmpresa", "2"}, {"pCodigoFuncContr", "1..9"}, {"pImprimeLGPD", "1"}}, r);
      if (comEmail) {
        EXPECT_EQ(fim, krwhost::TFimExecucao::Documento);
        EXPECT_TRUE(r.Messages.empty() || cartasteste::Mensagens(r) != cartasteste::RecusaDPO());
      } else {
        EXPECT_EQ(fim, krwhost::TFimExecucao::Recusa);
        EXPECT_EQ(cartasteste::Mensagens(r), cartasteste::RecusaDPO());
        EXPECT_TRUE(Secoes(r).empty());
      }
    }
  }
}

}  // namespace
