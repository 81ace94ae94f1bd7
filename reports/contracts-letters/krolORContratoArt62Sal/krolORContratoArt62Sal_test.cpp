// The contracts printed once per employee: the contract without hour control
// (commission clause, extension block and witnesses, data-protection group,
// its own name rule) and the harvest contract (one contract per key, its end
// dates and the salary in words).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartasTeste.h"
#include "ContratoPorFuncionario.h"
#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "report/Krwclass.h"

namespace {

using cartasteste::Secoes;
using cartasteste::Textos;
using Linhas = std::vector<std::string>;

// Each name serves both as the report name of the run and as the base name of its definition file.
const char* const kSemControle = "krolORContratoArt62Sal";
const char* const kSafra = "krolORContratoSafra";

// Starts from the report's own definition file in the build's plugins folder, so a test exercises
// the real sections and objects while sql supplies the rows.
krw::ReportDefinition Definicao(const std::string& relatorio, const std::string& sql) {
  return cartasteste::ComConsulta(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + relatorio + ".json"), sql);
}

// One main row of the contract without hour control.
std::string LinhaSemControle(int contrato, const std::string& nome, const std::string& email = "dpo@x.com.br") {
  // RDB$DATABASE holds one row, so each call gives exactly one main row. Firebird types a bare
  // literal as fixed-length CHAR, which a UNION ALL with a longer one could pad with blanks; the
  // VARCHAR casts keep names as written. The text ends at its FROM, so a caller can append a
  // WHERE. Both nome and email go between quotes unchanged and must hold no apostrophe.
  return "SELECT 1 AS CODIGOEMPRESA, 'Empresa Teste' AS NOMEEMPRESA, CAST('" + email +
         "' AS VARCHAR(100)) AS EMAILDPO, " + std::to_string(contrato) + " AS CODIGOFUNCCONTR, CAST('" + nome +
         "' AS VARCHAR(100)) AS NOMEFUNC, CAST(NULL AS VARCHAR(100)) AS NOMESOCIAL, DATE '2024-03-04' AS DATAADM, "
         "CAST(2500 AS NUMERIC(18,2)) AS VALORSAL, 'Vendedor externo' AS DESCRCARGO FROM RDB$DATABASE";
}

// The defaults switch every optional part off, so a test names only the parts it is about.
krwtest::ParamValues Params(krwtest::ParamValues extra = {}) {
  krwtest::ParamValues p{{"pRecComissao", "0"}, {"pListarProrrog", "0"}, {"pImprimeLGPD", "0"},
                         {"pEmailDPO", "dpo@x.com.br"}, {"pTestemunha1", ""}, {"pTestemunha2", ""}};
  // An extra value replaces the default of the same name instead of joining it: pImprimeLGPD "1"
  // removes the "0" pair and is added at the end. Each name thus stays in the list once, and if
  // extra repeats a name, its last value wins.
  for (auto& e : extra) {
    std::erase_if(p, [&](const auto& q) { return q.first == e.first; });
    p.push_back(e);
  }
  return p;
}

class ContratoPorFuncionario : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so this constructor opens the sample database
  // before every test body.
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
};

// Choices 1, 2 and 3 print section 9, 10 or 11 after section 8, and 0 prints none of them. Section
// 13 depends on the extension alone. Section 14 needs the extension or one named witness: the
// first case has it with no witness, the third with no extension, and the last has neither.
TEST_F(ContratoPorFuncionario, CommissionExtensionAndWitnesses) {
  const struct {
    const char* comissao;
    const char* prorrog;
    const char* testemunha1;
    const char* testemunha2;
    Linhas secoes;
  } casos[] = {
      {"1", "1", "", "", {"1:8", "1:9", "1:12", "1:15", "1:13", "1:14"}},
      {"2", "1", "Rui", "", {"1:8", "1:10", "1:12", "1:15", "1:13", "1:14"}},
      {"3", "0", "", "  Eva ", {"1:8", "1:11", "1:12", "1:15", "1:14"}},
      // Blank witnesses name nobody.
      {"0", "0", "  ", " ", {"1:8", "1:12", "1:15"}},
  };
  // The expected entries are "page:section" in print order, which is why 15 stands before 13 and
  // 14.
  for (const auto& c : casos) {
    const auto r = krwtest::RunReport(kSemControle, Definicao(kSemControle, LinhaSemControle(7, "Ana Lima")),
                                      Params({{"pRecComissao", c.comissao},
                                              {"pListarProrrog", c.prorrog},
                                              {"pTestemunha1", c.testemunha1},
                                              {"pTestemunha2", c.testemunha2}}));
    EXPECT_EQ(Secoes(r), c.secoes) << c.comissao << "/" << c.prorrog;
  }
}

// Both rows carry the same company and contract number, yet two contracts are expected: this
// report does not group rows by key, unlike the harvest contract below.
TEST_F(ContratoPorFuncionario, EveryRowIsAContractWithItsOwnDpoEmail) {
  const auto r = krwtest::RunReport(
      kSemControle,
      Definicao(kSemControle, "SELECT * FROM (" + LinhaSemControle(7, "Ana Lima", "a@x.com.br") + " UNION ALL " +
                                  LinhaSemControle(7, "Ana Lima", "b@x.com.br") + ")"),
      Params({{"pImprimeLGPD", "1"}}));
  // Each contract takes its own page with 19 sections: 8 and 12, the sixteen data-protection
  // sections 16 to 31, and 15 last.
  Linhas esperado;
  for (int pagina : {1, 2}) {
    for (int s : {8, 12}) esperado.push_back(std::to_string(pagina) + ":" + std::to_string(s));
    for (int s = 16; s <= 31; ++s) esperado.push_back(std::to_string(pagina) + ":" + std::to_string(s));
    esperado.push_back(std::to_string(pagina) + ":15");
  }
  EXPECT_EQ(Secoes(r), esperado);
  const auto emails = Textos(r, 17, "memLGPD17");
  // Stops the test here if a text is missing, since the next lines index both.
  ASSERT_EQ(emails.size(), 2u);
  EXPECT_NE(emails[0].find("a@x.com.br"), std::string::npos);
  EXPECT_NE(emails[1].find("b@x.com.br"), std::string::npos);
  EXPECT_EQ(Textos(r, 15, "etqNomeFunc"), (Linhas{"Ana Lima", "Ana Lima"}));
}

TEST_F(ContratoPorFuncionario, DpoCheckAndEmptyQuery) {
  // The appended condition keeps the columns but removes the only row.
  const std::string vazia = LinhaSemControle(7, "Ana") + " WHERE 1 = 0";
  // One row has a blank e-mail and the other an empty one, and both count as having none. The
  // panel's parameter is filled in each case, so a fallback to it would let the run through and
  // fail the test.
  const struct {
    const char* relatorio;
    std::string sql;
    krwtest::ParamValues params;
  } recusas[] = {
      // The panel's e-mail does not stand in for the company's.
      {kSemControle, LinhaSemControle(7, "Ana", " "), Params({{"pImprimeLGPD", "1"}, {"pEmailDPO", "dpo@x.com.br"}})},
      {kSafra,
       "SELECT 1 AS CODIGOEMPRESA, 'Empresa' AS NOMEEMPRESA, '' AS EMAILDPO, 7 AS CODIGOFUNCCONTR, 'Ana' AS NOMEFUNC, DATE "
       "'2024-03-04' AS DATAADM, 90 AS DIACONTREXP, 0 AS DIAPRORROGCONTREXP, CAST(1500 AS NUMERIC(18,2)) AS "
       "VALORSAL, 'Safrista' AS DESCRCARGO FROM RDB$DATABASE",
       {{"pImprimeLGPD", "1"}, {"pEmailDPO", "dpo@x.com.br"}}},
  };
  for (const auto& c : recusas) {
    krwhost::RunResult r;
    // Desfecho returns how the run ended and fills r, whose messages are then compared with the
    // expected notice.
    EXPECT_EQ(cartasteste::Desfecho(c.relatorio, c.params, r, Definicao(c.relatorio, c.sql)),
              krwhost::TFimExecucao::Recusa)
        << c.relatorio;
    EXPECT_EQ(cartasteste::Mensagens(r), cartasteste::RecusaDPO()) << c.relatorio;
  }
  // An empty query prints nothing and is not refused.
  const auto r = krwtest::RunReport(kSemControle, Definicao(kSemControle, vazia),
                                    Params({{"pImprimeLGPD", "1"}, {"pEmailDPO", ""}, {"pListarProrrog", "1"}}));
  // The data-protection group and the extension were both requested, so this also shows that
  // neither prints without a main row.
  EXPECT_TRUE(Secoes(r).empty());
}

// The clause numbers run 1, 2, 3… without a gap, with or without the
// commission clause, in every contract.
TEST_F(ContratoPorFuncionario, ClauseNumbersWithoutGaps) {
  // Two contracts in one run show that the numbering starts again at 1 for the second.
  const std::string sql =
      "SELECT * FROM (" + LinhaSemControle(7, "Ana Lima") + " UNION ALL " + LinhaSemControle(8, "Bia Reis") + ")";
  for (const char* comissao : {"0", "1", "2", "3"}) {
    const auto r = krwtest::RunReport(kSemControle, Definicao(kSemControle, sql),
                                      Params({{"pRecComissao", comissao}, {"pImprimeLGPD", "1"}}));
    // One list of clause numbers per contract, in print order.
    std::vector<Linhas> contratos;
    const std::string marca = "CLÁUSULA ";
    for (const auto& p : r.Document.Pages)
      for (const auto& sec : p.Sections) {
        // Section 8 opens a contract, so the new list must be added before that section's objects
        // are read. Clause texts go to the last list, and back() needs at least one to exist.
        if (sec.Number == 8) contratos.emplace_back();
        for (const auto& o : sec.Objects)
          if (o.Text.rfind(marca, 0) == 0)
            contratos.back().push_back(o.Text.substr(marca.size(), o.Text.find("ª") - marca.size()));
      }
    // Commission choice 0 leaves four clauses, and each other choice adds one, moving the later
    // numbers up.
    const Linhas esperado = comissao[0] == '0' ? Linhas{"1", "2", "3", "4"} : Linhas{"1", "2", "3", "4", "5"};
    EXPECT_EQ(contratos, (std::vector<Linhas>{esperado, esperado})) << comissao;
  }
}

// A bare subclass with the inherited constructor, which lets the name test call the shared
// contract class directly without a delivered report.
struct TContrato : Contratos::TkrolContratoPorFuncionario {
  using TkrolContratoPorFuncionario::TkrolContratoPorFuncionario;
  std::string Versao() override { return {}; }
};

// The contracts' own name rule, unlike the other documents', keeps a social
// name of blanks.
TEST(ContratoPorFuncionarioNome, SocialNameWhenNotEmptyEvenIfBlank) {
  // This test has no fixture, so it opens the database itself before running any statement.
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  const auto nome = [](const std::string& colunas) {
    // A minimal report built by hand: one query, one variable, and the case's columns attached as
    // data set 0 for the name rule to read.
    krw::ReportDefinition def;
    def.Name = "teste";
    def.Queries.push_back({"Step_1", "SELECT 1 FROM RDB$DATABASE"});
    def.Variables.push_back("pNomeFunc");
    Krwclass::TkrwReport rep(def);
    rep.AnexarDataSet(0, Kutildb::ExecutarSQL("SELECT " + colunas + " FROM RDB$DATABASE"));
    // A marker value: if the rule wrote nothing, "antes" would come back and no case would match.
    rep.SetValues("pNomeFunc", "antes");
    TContrato r(&rep, Contratos::TModeloContratoUnico::SemControleJornada);
    r.PreparaNomeFuncionario();
    return rep.GetValues("pNomeFunc");
  };
  const std::string civil = "CAST('Ana Souza' AS VARCHAR(20)) AS NOMEFUNC";
  // A missing NOMESOCIAL column, a null and an empty text all fall back to the civil name. Three
  // blanks are kept as the name, and " Caio " keeps its outer blanks, so the rule neither trims
  // nor tests for blanks.
  const struct {
    std::string colunas;
    const char* esperado;
  } casos[] = {
      {civil, "Ana Souza"},
      {civil + ", CAST(NULL AS VARCHAR(20)) AS NOMESOCIAL", "Ana Souza"},
      {civil + ", CAST('' AS VARCHAR(20)) AS NOMESOCIAL", "Ana Souza"},
      {civil + ", CAST('   ' AS VARCHAR(20)) AS NOMESOCIAL", "   "},
      {civil + ", CAST(' Caio ' AS VARCHAR(20)) AS NOMESOCIAL", " Caio "},
  };
  for (const auto& c : casos) EXPECT_EQ(nome(c.colunas), c.esperado) << c.colunas;
}

std::string LinhaSafra(int empresa, int contrato, const std::string& admissao, int diasExp, int diasProrrog,
                       const std::string& salario, int ordem) {
  // The ORDEM column lets the caller sort the joined rows, as UNION ALL promises no order of its
  // own. The date is written as yyyy-mm-dd, and salario is a numeric literal that the cast brings
  // to two decimals, so "1412.5" becomes 1412.50.
  return "SELECT " + std::to_string(ordem) + " AS ORDEM, " + std::to_string(empresa) +
         " AS CODIGOEMPRESA, 'Empresa Teste' AS NOMEEMPRESA, 'dpo@x.com.br' AS EMAILDPO, " + std::to_string(contrato) +
         " AS CODIGOFUNCCONTR, CAST('Safrista " + std::to_string(contrato) +
         "' AS VARCHAR(100)) AS NOMEFUNC, DATE '" + admissao + "' AS DATAADM, " + std::to_string(diasExp) +
         " AS DIACONTREXP, " + std::to_string(diasProrrog) + " AS DIAPRORROGCONTREXP, CAST(" + salario +
         " AS NUMERIC(18,2)) AS VALORSAL, 'Safrista' AS DESCRCARGO FROM RDB$DATABASE";
}

TEST_F(ContratoPorFuncionario, HarvestContractOncePerKeyWithItsDates) {
  // Contract 7 has two rows (the first one's values print); contract 7 of
  // company 2 is another key; contract 8 has no experience days.
  const std::string sql = "SELECT * FROM (" + LinhaSafra(1, 7, "2024-03-04", 90, 0, "1500", 1) + " UNION ALL " +
                          LinhaSafra(1, 7, "2024-05-01", 30, 0, "9999", 2) + " UNION ALL " +
                          LinhaSafra(2, 7, "2024-02-28", 2, 30, "1412.5", 3) + " UNION ALL " +
                          LinhaSafra(1, 8, "2024-01-10", 0, 20, "2000", 4) + ") ORDER BY ORDEM";
  const auto r = krwtest::RunReport(kSafra, Definicao(kSafra, sql),
                                    {{"pImprimeLGPD", "0"}, {"pEmailDPO", ""}});
  // Four rows make three contracts, each with sections 8 to 11 on its own page.
  EXPECT_EQ(Secoes(r), (Linhas{"1:8", "1:9", "1:10", "1:11", "2:8", "2:9", "2:10", "2:11", "3:8", "3:9", "3:10",
                               "3:11"}));
  // The first day counts, so a period ends at its start plus its days minus one. 90 days from
  // 04/03 end on 01/06, and zero extension days repeat that date. 2 days from 28/02 end on 29/02,
  // and 30 more on 30/03. With no experience days, 20 extension days from 10/01 end on 29/01.
  const auto prazos = Textos(r, 9, "memClausula9");
  ASSERT_EQ(prazos.size(), 3u);
  EXPECT_NE(prazos[0].find("previsto para 01/06/2024, podendo ser prorrogado até 01/06/2024"), std::string::npos)
      << prazos[0];
  // Across the end of February of a leap year.
  EXPECT_NE(prazos[1].find("previsto para 29/02/2024, podendo ser prorrogado até 30/03/2024"), std::string::npos)
      << prazos[1];
  // No experience days: the admission, and the extension counted from it.
  EXPECT_NE(prazos[2].find("previsto para 10/01/2024, podendo ser prorrogado até 29/01/2024"), std::string::npos)
      << prazos[2];
  // The first amount is 1500, from the first row of contract 7; its second row holds 9999 and must
  // not show. The second amount checks the cents, 1412.50.
  const auto extenso = Textos(r, 10, "memExtenso");
  ASSERT_EQ(extenso.size(), 3u);
  EXPECT_NE(extenso[0].find("mil e quinhentos reais"), std::string::npos) << extenso[0];
  EXPECT_NE(extenso[1].find("mil quatrocentos e doze reais e cinquenta centavos"), std::string::npos) << extenso[1];
  // The data-protection group sits between the salary and the signatures.
  const auto comLGPD = krwtest::RunReport(kSafra, Definicao(kSafra, LinhaSafra(1, 7, "2024-03-04", 90, 0, "1500", 1)),
                                          {{"pImprimeLGPD", "1"}, {"pEmailDPO", "dpo@x.com.br"}});
  Linhas esperado{"1:8", "1:9", "1:10"};
  // Section numbers identify sections and do not give their order: 12 to 27 print before 11.
  for (int s = 12; s <= 27; ++s) esperado.push_back("1:" + std::to_string(s));
  esperado.push_back("1:11");
  EXPECT_EQ(Secoes(comLGPD), esperado);
}

// The sample's own rows: the position is the contract's company's (the
// position codes repeat across companies); a harvest contract is one with
// experience days; each contract prints its company's DPO e-mail and a run
// with a contract of a company without one is refused.
class ContratoPorFuncionarioAmostra : public ContratoPorFuncionario {
 protected:
  // As a member of the derived fixture it is built after the base has opened the database, and
  // destroyed before the base's members.
  krwtest::TestTransaction tx;
};

TEST_F(ContratoPorFuncionarioAmostra, PositionOfTheContractsOwnCompany) {
  // Without experience days company 2's contracts would not be taken as harvest contracts, and
  // without a DPO e-mail the run could be refused.
  tx.Exec("UPDATE FUNCCONTRATO SET DIASEXPERIENCIA = 90 WHERE CODIGOEMPRESA = 2 AND CODIGOFUNCCONTR IN (1, 2, 3)");
  tx.Exec("UPDATE EMPRESA SET EMAILDPO = 'dpo@ipe.edu.br' WHERE CODIGOEMPRESA = 2");
  const struct {
    const char* relatorio;
    const char* empresa;
    const char* contratos;
    const char* secao;
    const char* objeto;
    Linhas cargos;
  } casos[] = {
      {kSemControle, "1", "1", "8", "memPartes", {"Vendedor"}},
      {kSafra, "2", "1;2;3", "8", "memPartes", {"Professor de ensino médio", "Secretária escolar", "Diretor escolar"}},
  };
  // The empty definition text makes these runs use the report's own query, which is what picks the
  // position here.
  for (const auto& c : casos) {
    const auto r = krwtest::RunReport(c.relatorio, std::string(),
                                      {{"pCodigoEmpresa", c.empresa}, {"pCodigoFuncContr", c.contratos}});
    const auto aberturas = Textos(r, std::stoi(c.secao), c.objeto);
    ASSERT_EQ(aberturas.size(), c.cargos.size()) << c.relatorio;
    // The comma after the position closes the match: "Vendedor externo," would not pass for
    // "Vendedor,".
    for (std::size_t i = 0; i < aberturas.size(); ++i)
      EXPECT_NE(aberturas[i].find("na função de " + c.cargos[i] + ","), std::string::npos) << aberturas[i];
  }
}

TEST_F(ContratoPorFuncionarioAmostra, HarvestContractsOnlyWithExperienceDays) {
  // Company 1's contract 100 has 30 experience days; contract 1 none.
  const auto r = krwtest::RunReport(kSafra, std::string(),
                                    {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "1;100"}, {"pImprimeLGPD", "0"}});
  const auto prazos = Textos(r, 9, "memClausula9");
  // Two contracts were requested and one printed, so contract 1 was left out.
  ASSERT_EQ(prazos.size(), 1u);
  // Admitted 01/09/2023: 30 days end on 30/09/2023.
  EXPECT_NE(prazos[0].find("previsto para 30/09/2023"), std::string::npos) << prazos[0];
  // The defaults print the harvest worker (contract 204, admitted 01/02/2024
  // for 90 days: to 30/04/2024).
  const auto padrao = krwtest::RunReport(kSafra);
  // 29 days of February, 31 of March and 30 of April make up the 90.
  const auto safra = Textos(padrao, 9, "memClausula9");
  ASSERT_EQ(safra.size(), 1u);
  EXPECT_NE(safra[0].find("previsto para 30/04/2024"), std::string::npos) << safra[0];
}

TEST_F(ContratoPorFuncionarioAmostra, DpoEmailOfEachContractsCompany) {
  // Makes contract 1 of company 2 eligible for the harvest report, so a missing text there comes
  // from the e-mail and not from the experience filter.
  tx.Exec("UPDATE FUNCCONTRATO SET DIASEXPERIENCIA = 90 WHERE CODIGOEMPRESA = 2 AND CODIGOFUNCCONTR = 1");
  // Runs one report for one company and returns the text that carries the e-mail. Company 1 uses
  // contract 100, which has experience days and so suits both reports.
  const auto email = [](const char* relatorio, const char* empresa, const char* secao, const char* objeto) {
    const auto r = krwtest::RunReport(relatorio, std::string(),
                                      {{"pCodigoEmpresa", empresa}, {"pCodigoFuncContr", empresa[0] == '1' ? "100" : "1"},
                                       {"pImprimeLGPD", "1"}});
    const auto textos = Textos(r, std::stoi(secao), objeto);
    // A refused run prints no text, so a marker is returned, as front() needs a non-empty list.
    return textos.empty() ? std::string("(nada)") : textos.front();
  };
  // The same clause sits in a different section and object in each report.
  const struct {
    const char* relatorio;
    const char* secao;
    const char* objeto;
  } relatorios[] = {{kSemControle, "17", "memLGPD17"}, {kSafra, "13", "memLGPD13"}};
  for (const auto& c : relatorios) {
    EXPECT_NE(email(c.relatorio, "1", c.secao, c.objeto).find("e-mail dpo@araucaria.com.br."), std::string::npos)
        << c.relatorio;
    // A company without an e-mail: the run is refused with the notice.
    tx.Exec("UPDATE EMPRESA SET EMAILDPO = NULL WHERE CODIGOEMPRESA = 2");
    EXPECT_EQ(email(c.relatorio, "2", c.secao, c.objeto), "(nada)") << c.relatorio;
  }
  // The same contracts run again with only the e-mail changed, which shows that its absence alone
  // caused the refusal.
  tx.Exec("UPDATE EMPRESA SET EMAILDPO = 'dpo@ipe.edu.br' WHERE CODIGOEMPRESA = 2");
  for (const auto& c : relatorios)
    EXPECT_NE(email(c.relatorio, "2", c.secao, c.objeto).find("e-mail dpo@ipe.edu.br."), std::string::npos)
        << c.relatorio;
}

}  // namespace
