// The contracts printed with the employee's schedule lines (employment,
// experience with commission, experience, experience model 001): each
// contract's opening, lines, closing and variables, the weekday caption of a
// contract's first line, the date placeholders, the cancel, the DPO check and
// the witnesses' CPF.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using cartasteste::Textos;
using Linhas = std::vector<std::string>;

// One schedule line of a contract.
struct Linha {
  std::string grupo;
  std::string nome;
  std::string data;  // ISO date of the line
  int diasExp = 30;
  std::string email = "dpo@x.com.br";
};

std::string Consulta(const std::vector<Linha>& linhas) {
  std::string sql;
  int ordem = 0;
  for (const auto& l : linhas) {
    if (!sql.empty()) sql += " UNION ALL ";
    sql += "SELECT " + std::to_string(++ordem) +
           " AS ORDEM, 1 AS CODIGOEMPRESA, CAST('Empresa Teste' AS VARCHAR(100)) AS NOMEEMPRESA, CAST('" + l.email +
           "' AS VARCHAR(100)) AS EMAILDPO, CAST('Curitiba' AS VARCHAR(60)) AS NOMEMUNIC, 7 AS CODIGOFUNCCONTR, CAST('" +
           l.nome + "' AS VARCHAR(100)) AS NOMEFUNC, CAST(1900 AS NUMERIC(18,2)) AS VALORSAL, DATE '" + l.data +
           "' AS DATA, CAST('Normal' AS VARCHAR(60)) AS DESCRHORARIO, 1 AS SEQ, '08:00' AS ENTRADA, '12:00' AS SAIDA, "
           "DATE '2024-03-04' AS DATAADM, " + std::to_string(l.diasExp) +
           " AS DIACONTREXP, DATE '2024-04-02' AS DATAVENCIMCONTR, " + std::to_string(l.diasExp) +
           " AS DIAPRORROGCONTREXP, DATE '2024-05-02' AS PRORROGCONTR, CAST('" + l.grupo +
           "' AS VARCHAR(20)) AS GRUPO FROM RDB$DATABASE";
  }
  if (sql.empty()) sql = "SELECT 1 AS ORDEM, 1 AS CODIGOEMPRESA, CAST('' AS VARCHAR(20)) AS GRUPO FROM RDB$DATABASE WHERE 1 = 0";
  return "SELECT * FROM (" + sql + ") ORDER BY ORDEM";
}

krw::ReportDefinition Definicao(const std::string& relatorio, const std::vector<Linha>& linhas) {
  return cartasteste::ComConsulta(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + relatorio + ".json"), Consulta(linhas));
}

// The sections printed, in order.
std::vector<int> Numeros(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) out.push_back(s.Number);
  return out;
}
std::vector<int> Faixa(int de, int ate) {
  std::vector<int> out;
  for (int s = de; s <= ate; ++s) out.push_back(s);
  return out;
}
std::vector<int> Juntar(std::initializer_list<std::vector<int>> partes) {
  std::vector<int> out;
  for (const auto& p : partes) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Two contracts: A on a Monday and Tuesday, B on one Monday.
const std::vector<Linha> kDoisContratos{
    {"1.7", "Ana Lima", "2024-01-01"}, {"1.7", "Ana Lima", "2024-01-02"}, {"1.8", "Bruno Reis", "2024-01-08", 0}};

// The term clause as the experience contracts print it.
std::string Prazo(const std::string& vencimento, const std::string& prorrogacao) {
  return "CLÁUSULA 1ª - DO PRAZO: este contrato vence em " + vencimento + " e, prorrogado, em " + prorrogacao +
         ", contados da admissão em 04/03/2024.";
}

class ContratoLinhas : public ::testing::Test {
 protected:
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
};

TEST_F(ContratoLinhas, EachContractPrintsItsOwnSectionsAndVariables) {
  const struct {
    const char* relatorio;
    krwtest::ParamValues params;
    std::vector<int> abertura, linha, fechamento;
    // An object of the closing showing a variable, its text for A and for B
    // (B has no experience days).
    int secao;
    const char* objeto;
    Linhas textos;
  } casos[] = {
      {"krolORContratoTrabalho",
       {{"pImprimeLGPD", "1"}},
       Faixa(8, 14),
       {15},
       Juntar({Faixa(16, 20), Faixa(23, 38), {21}}),
       20,
       "etqLocalData",
       {"Curitiba, 04/03/2024.", "Curitiba, 04/03/2024."}},
      {"krolORContratoExpComissao",
       {},
       {8, 9},
       {10},
       Faixa(11, 15),
       11,
       "memClausula11",
       {Prazo("02/04/2024", "02/05/2024"), Prazo("00/00/0000", "00/00/0000")}},
      // The experience contracts open with the parties and the schedule's
      // heads (section 1).
      {"krolORContratoExperiencia", {}, {1}, {8}, Faixa(9, 14), 9, "memClausula9",
       {Prazo("02/04/2024", "02/05/2024"), Prazo("   /   /     ", "   /   /     ")}},
      {"krolORContratoExperiencia001", {}, {1}, {8}, Faixa(9, 14), 9, "memClausula9",
       {Prazo("02/04/2024", "02/05/2024"), Prazo("    /    /      ", "    /    /      ")}},
  };
  for (const auto& c : casos) {
    // The first contract's first "Grupo" is empty: it gets no opening.
    auto linhas = kDoisContratos;
    const auto r = krwtest::RunReport(c.relatorio, Definicao(c.relatorio, linhas), c.params);
    const auto esperado = Juntar({c.abertura, c.linha, c.linha, c.fechamento, c.abertura, c.linha, c.fechamento});
    EXPECT_EQ(Numeros(r), esperado) << c.relatorio;
    // The second contract starts on a page of its own.
    std::vector<int> paginas;
    for (std::size_t p = 0; p < r.Document.Pages.size(); ++p)
      paginas.insert(paginas.end(), r.Document.Pages[p].Sections.size(), static_cast<int>(p));
    const auto primeiro = Juntar({c.abertura, c.linha, c.linha, c.fechamento}).size();
    ASSERT_GT(paginas.size(), primeiro);
    EXPECT_LT(paginas[primeiro - 1], paginas[primeiro]) << c.relatorio;
    EXPECT_EQ(Textos(r, c.secao, c.objeto), c.textos) << c.relatorio;
    EXPECT_EQ(Textos(r, c.linha[0], "Step_1.Data"), (Linhas{"Seg", "Ter", "Seg"})) << c.relatorio;

    linhas[0].grupo = linhas[1].grupo = "";
    const auto semGrupo = krwtest::RunReport(c.relatorio, Definicao(c.relatorio, linhas), c.params);
    EXPECT_EQ(Numeros(semGrupo), Juntar({c.linha, c.linha, c.fechamento, c.abertura, c.linha, c.fechamento}))
        << c.relatorio;
  }
}

// A selection without a contract (contract 1 has no experience days;
// company 3 has no contract) prints the empty selection's line alone, no
// contract text without its parties.
TEST_F(ContratoLinhas, EmptySelectionPrintsNoContractText) {
  for (const char* relatorio : {"krolORContratoExperiencia", "krolORContratoExperiencia001"})
    for (const auto& selecao : {krwtest::ParamValues{{"pCodigoFuncContr", "1"}}, krwtest::ParamValues{{"pCodigoEmpresa", "3"}}}) {
      krwhost::RunResult r;
      EXPECT_EQ(cartasteste::Desfecho(relatorio, selecao, r), krwhost::TFimExecucao::SemRegistros) << relatorio;
      ASSERT_EQ(r.Document.Pages.size(), 1u) << relatorio;
      ASSERT_EQ(r.Document.Pages[0].Sections.size(), 1u) << relatorio << " " << selecao[0].first;
      EXPECT_EQ(r.Document.Pages[0].Sections[0].Objects.at(0).Text, "Nenhum registro selecionado.") << relatorio;
    }
}

TEST_F(ContratoLinhas, EmploymentContractNamesAndDataProtection) {
  const auto r = krwtest::RunReport("krolORContratoTrabalho", Definicao("krolORContratoTrabalho", kDoisContratos),
                                    {{"pImprimeLGPD", "0"}, {"pCPFTestemunha1", "1234567890"}});
  EXPECT_EQ(Numeros(r), Juntar({Faixa(8, 14), {15, 15}, Faixa(16, 21), Faixa(8, 14), {15}, Faixa(16, 21)}));
  // The closing shows the contract's own names, even for the last one.
  EXPECT_EQ(Textos(r, 21, "AssFunc"), (Linhas{"Ana Lima", "Bruno Reis"}));
  ASSERT_EQ(Textos(r, 21, "AssiEmpresa").size(), 2u);
  EXPECT_FALSE(Textos(r, 21, "AssiEmpresa")[0].empty());
  EXPECT_EQ(Textos(r, 21, "etqTestemunha1")[0], "1. CPF 012.345.678-90");
  EXPECT_EQ(Textos(r, 21, "etqTestemunha2")[0], "2. CPF ");

  auto semEmail = kDoisContratos;
  for (auto& l : semEmail) l.email = "";
  krwhost::RunResult recusa;
  EXPECT_EQ(cartasteste::Desfecho("krolORContratoTrabalho", {{"pImprimeLGPD", "1"}}, recusa,
                                  Definicao("krolORContratoTrabalho", semEmail)),
            krwhost::TFimExecucao::Recusa);
  EXPECT_EQ(cartasteste::Mensagens(recusa), cartasteste::RecusaDPO());
  EXPECT_NO_THROW(
      krwtest::RunReport("krolORContratoTrabalho", Definicao("krolORContratoTrabalho", semEmail), {{"pImprimeLGPD", "0"}}));
  EXPECT_TRUE(cartasteste::Secoes(krwtest::RunReport("krolORContratoTrabalho", Definicao("krolORContratoTrabalho", {}),
                                                    {{"pImprimeLGPD", "1"}}))
                  .empty());
}

TEST_F(ContratoLinhas, FirstLineShowsItsWeekdayAfterAContractEndingOnIt) {
  // A ends on a Monday and B begins on one.
  const std::vector<Linha> linhas{{"1.7", "Ana", "2024-01-01"}, {"1.8", "Bia", "2024-01-08"},
                                  {"1.8", "Bia", "2024-01-08"}};
  const auto r = krwtest::RunReport("krolORContratoExperiencia", Definicao("krolORContratoExperiencia", linhas));
  EXPECT_EQ(Textos(r, 8, "Step_1.Data"), (Linhas{"Seg", "Seg"}));
}

TEST_F(ContratoLinhas, CancelLeavesTheContractWithoutItsClosing) {
  krwhost::RunOptions o;
  o.Deliverable = "krolORContratoExperiencia001";
  o.PluginDir = krwtest::BinaryDir() + "/plugins";
  o.Definition = Definicao(o.Deliverable, kDoisContratos);
  o.Progress = [](int feito, int) { return feito >= 2; };
  const auto numeros = Numeros(krwhost::RunReport(o));
  EXPECT_EQ(numeros, (std::vector<int>{1, 8, 8}));
}

TEST_F(ContratoLinhas, SampleContractPrintsItsTwoWeekSchedule) {
  for (const char* relatorio :
       {"krolORContratoTrabalho", "krolORContratoExpComissao", "krolORContratoExperiencia", "krolORContratoExperiencia001"}) {
    const auto r = krwtest::RunReport(relatorio);
    const int linha = std::string(relatorio) == "krolORContratoTrabalho" ? 15 : std::string(relatorio) == "krolORContratoExpComissao" ? 10 : 8;
    EXPECT_GE(Textos(r, linha, "etqEntradaLinha").size(), 10u) << relatorio;
    EXPECT_FALSE(Textos(r, linha, "Step_1.Data").empty()) << relatorio;
  }
}

// An experience contract is printed only for a contract with experience
// days: Ana Paula Souza (contract 1, admitted in 2015) has none, contract 100
// has 30.
TEST_F(ContratoLinhas, ExperienceContractsOnlyWithExperienceDays) {
  for (const char* relatorio : {"krolORContratoExperiencia", "krolORContratoExperiencia001", "krolORContratoExpComissao"}) {
    const int linha = std::string(relatorio) == "krolORContratoExpComissao" ? 10 : 8;
    const auto contratos = [&](const char* codigos) {
      const auto r = krwtest::RunReport(relatorio, std::string(), {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", codigos}});
      return Textos(r, linha, "etqEntradaLinha").size();
    };
    EXPECT_EQ(contratos("1"), 0u) << relatorio;
    EXPECT_EQ(contratos("1;100"), contratos("100")) << relatorio;
    EXPECT_GT(contratos("100"), 0u) << relatorio;
  }
}

}  // namespace
