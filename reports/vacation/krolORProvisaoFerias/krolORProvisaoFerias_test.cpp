// The vacation provision listing through the host path. Each test adds the
// provision rows of 2026 it needs (no sample row has that competence) to
// company 1 contracts 12 (establishment 1, unit 01.02), 15 (establishment 1,
// unit 01), 29 (establishment 2, unit 02.01, accounting place 2) and company 2
// contract 3.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemFeriasTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using listagemferias::Secoes;
using listagemferias::Textos;
using Linhas = std::vector<std::string>;

std::string SemBrancos(const std::string& t) {
  const auto i = t.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : t.substr(i);
}

class ProvisaoFerias : public ::testing::Test {
 protected:
  void Provisao(int empresa, int contrato, const std::string& periodo, const std::string& compet,
                std::initializer_list<std::pair<const char*, double>> valores = {}) {
    std::string colunas = "CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, COMPET";
    std::string vals = std::to_string(empresa) + ", " + std::to_string(contrato) + ", DATE '" + periodo +
                       "', DATE '" + compet + "'";
    for (const auto& [c, v] : valores) {
      colunas += std::string(", ") + c;
      vals += ", " + std::to_string(v);
    }
    tx.Exec("INSERT INTO PROVISAOFERIAS (" + colunas + ") VALUES (" + vals + ")");
  }
  void Transferencia(int contrato, const std::string& data) {
    tx.Exec("INSERT INTO TRANSFFUNCSAIDA (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF) VALUES (1, " +
            std::to_string(contrato) + ", DATE '" + data + "')");
  }

  krwhost::RunResult Rodar(ParamValues p) {
    ParamValues base{{"pCompet", "01/03/2026"}, {"pTipo", "1"}, {"pQuebra", "1"}, {"pQuebraPagina", "1"}};
    for (auto& [k, v] : p) {
      bool trocou = false;
      for (auto& [bk, bv] : base)
        if (bk == k) bv = v, trocou = true;
      if (!trocou) base.emplace_back(k, v);
    }
    return krwtest::RunReport("krolORProvisaoFerias", std::string(), base);
  }

  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;  // before the transaction
  krwtest::TestTransaction tx;
};

TEST_F(ProvisaoFerias, PreviousBalanceBlocksAndTotals) {
  // Months 1, 2 and 3 of one period: month 2's balance is the previous one.
  Provisao(1, 12, "2025-03-01", "2026-01-01", {{"SALDO", 100}});
  Provisao(1, 12, "2025-03-01", "2026-02-01",
           {{"SALDO", 200}, {"SALDO1TERC", 20}, {"SALDOINSS", 3}, {"SALDOFGTS", 4}, {"SALDOPIS", 5}});
  Provisao(1, 12, "2025-03-01", "2026-03-01",
           {{"AJUSTE", 1},
            {"MES", 10},
            {"MES1TERC", 2},
            {"DIFERPGTO", 1},
            {"DIFERPGTOINSS", 2},
            {"DIFERPGTOFGTS", 3},
            {"DIFERPGTOPIS", 4},
            {"AVOS", 5},
            {"SALBASE", 1000},
            {"ADICIONAL", 50}});
  // A second period of the same employee; and an employee whose first
  // competence is the report's.
  Provisao(1, 12, "2026-03-01", "2026-03-01", {{"MES", 7}, {"AVOS", 1}});
  Provisao(1, 15, "2025-03-01", "2026-03-01", {{"MES", 30}, {"AVOS", 6}});
  const auto r = Rodar({});

  EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"12", "12", "15"}));
  Linhas d1, t1, t6;
  for (const auto& t : Textos(r, 8, "etqDetD1")) d1.push_back(SemBrancos(t));
  for (const auto& t : Textos(r, 8, "etqDetT1")) t1.push_back(SemBrancos(t));
  for (const auto& t : Textos(r, 8, "etqDetT6")) t6.push_back(SemBrancos(t));
  EXPECT_EQ(d1, (Linhas{"200,00", "0,00", "0,00"}));
  EXPECT_EQ(t1, (Linhas{"232,00", "0,00", "0,00"}));                            // D1..D5 of the row
  EXPECT_EQ(t6, (Linhas{"10,00", "0,00", "0,00"}));                             // four columns
  EXPECT_NE(Textos(r, 8, "etqRemun")[0].find(" 1.050,00"), std::string::npos);  // the four pay columns

  // The company total: the employee of two periods counts once, the twelfths
  // of every row add up.
  EXPECT_EQ(Textos(r, 9, "etqR1"), (Linhas{"Total da Empresa: 1 - Comercial Araucária Ltda"}));
  EXPECT_EQ(Textos(r, 9, "etqX0"), (Linhas{"Funcionários: 2"}));
  EXPECT_EQ(Textos(r, 9, "etqX1"), (Linhas{"Avos: 12"}));
  EXPECT_EQ(SemBrancos(Textos(r, 9, "etqTotD11")[0]), "47,00");
  EXPECT_EQ(SemBrancos(Textos(r, 9, "etqTotT3")[0]), "49,00");
  EXPECT_EQ(SemBrancos(Textos(r, 9, "etqTotD1")[0]), "200,00");
  // No transfers: no section 14; no group header with one level.
  EXPECT_TRUE(Textos(r, 14, "etqTransf").empty());
  EXPECT_TRUE(Textos(r, 10, "etqCabecalho").empty());
  // Type 1 prints the column headings after the page header.
  EXPECT_EQ(Secoes(r), (std::vector<int>{13, 11, 12, 8, 8, 8, 9, 12}));
}

TEST_F(ProvisaoFerias, TransfersOfTheMonthBeforeTheCompanyTotal) {
  Provisao(1, 12, "2025-03-01", "2026-03-01", {{"MES", 10}});
  Provisao(2, 3, "2025-03-01", "2026-03-01", {{"MES", 10}});
  Transferencia(15, "2026-03-10");
  Transferencia(29, "2026-03-31");
  Transferencia(14, "2026-04-01");  // another month
  const auto r = Rodar({{"pTipo", "0"}});
  EXPECT_EQ(
      Textos(r, 14, "etqTransf"),
      (Linhas{
          "",
          "Funcionários transferidos de filial/empresa, deve-se transferir os valores das provisões entre "
          "filiais manualmente na Contabilidade",
          "   15 - Renata Vasconcelos", "   29 - Yara Fontes"}));
  EXPECT_EQ(Secoes(r), (std::vector<int>{14, 14, 14, 14, 9, 12, 9, 12}));
  // Without the employee blocks (and their page headings) every total block
  // still carries the heads of its six amount columns.
  for (const char* cab : {"etqTotCab0", "etqTotCab1", "etqTotCab2", "etqTotCab3", "etqTotCab4", "etqTotCabTotal"})
    EXPECT_EQ(Textos(r, 9, cab).size(), 2u) << cab;
  EXPECT_EQ(Textos(r, 9, "etqTotCab0"), (Linhas{"Férias", "Férias"}));
  EXPECT_EQ(Textos(r, 9, "etqTotCabTotal"), (Linhas{"Total", "Total"}));
}

TEST_F(ProvisaoFerias, GroupLevelsTitlesAndHeaders) {
  Provisao(1, 12, "2025-03-01", "2026-03-01", {{"MES", 10}});
  Provisao(1, 15, "2025-03-01", "2026-03-01", {{"MES", 20}});
  Provisao(1, 29, "2025-03-01", "2026-03-01", {{"MES", 40}});
  // Org chart cut to two levels: 01 then 01/01.02; the opening headers have
  // one blank less after the indentation than the later ones.
  const auto org = Rodar({{"pTipo", "0"}, {"pQuebra", "3"}, {"pNivelOrg", "2"}});
  EXPECT_EQ(
      Textos(org, 10, "etqCabecalho"),
      (Linhas{"   Filial: 1 - Matriz Curitiba", "      Organograma[1]: 01 - Administração",
              "         Organograma[2]: 01 - Administração",
              "          Organograma[2]: 01.02 - Recursos Humanos", "    Filial: 2 - Filial Ponta Grossa",
              "       Organograma[1]: 02 - Vendas", "          Organograma[2]: 02.01 - Loja Ponta Grossa"}));
  const auto totais = Textos(org, 9, "etqR1");
  ASSERT_EQ(totais.size(), 8u);
  EXPECT_EQ(totais[0], "         Total do Organograma[2]: 01 - Administração");
  EXPECT_EQ(totais[2], "      Total do Organograma[1]: 01 - Administração");
  EXPECT_EQ(totais[3], "   Total da Filial: 1 - Matriz Curitiba");
  EXPECT_EQ(totais[7], "Total da Empresa: 1 - Comercial Araucária Ltda");

  // The accounting place as level 5 (pNivelOrg adds nothing); page ends only
  // after a closed place group, not before the first one.
  tx.Exec(
      "INSERT INTO FUNCLOCALCTB (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAOPCAO, CODIGOLOCALCTB) VALUES (1, 12, "
      "DATE "
      "'2026-01-01', 1)");
  tx.Exec(
      "INSERT INTO FUNCLOCALCTB (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAOPCAO, CODIGOLOCALCTB) VALUES (1, 15, "
      "DATE "
      "'2026-01-01', 2)");
  const auto local = Rodar({{"pTipo", "0"}, {"pQuebra", "4"}, {"pNivelOrg", "2"}, {"pQuebraPagina", "4"}});
  EXPECT_EQ(Textos(local, 10, "etqCabecalho"),
            (Linhas{"   Filial: 1 - Matriz Curitiba", "       Local Contábil: 1 - Administração central",
                    "        Local Contábil: 2 - Serviços a terceiros", "    Filial: 2 - Filial Ponta Grossa",
                    "        Local Contábil: 2 - Serviços a terceiros"}));
  EXPECT_EQ(Textos(local, 9, "etqR1")[0], "      Total do  Local Contábil: 1 - Administração central");
  EXPECT_EQ(local.Document.Pages.size(), 3u);
  EXPECT_EQ(Textos(local, 1, "etqEmpresa"),
            (Linhas{"Empresa: 0001 - Comercial Araucária Ltda", "Empresa: 0001 - Comercial Araucária Ltda",
                    "Empresa: 0001 - Comercial Araucária Ltda"}));
}

// The employee count follows row order: when a group's first row belongs to
// the employee of the previous group's last row, the new group does not count
// it. (Here the accounting place follows the acquisition period.)
TEST_F(ProvisaoFerias, EmployeeCountFollowsRowOrder) {
  Provisao(1, 12, "2025-03-01", "2026-03-01", {{"AVOS", 12}});
  Provisao(1, 12, "2026-03-01", "2026-03-01", {{"AVOS", 1}});
  Provisao(1, 15, "2026-03-01", "2026-03-01", {{"AVOS", 1}});
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORProvisaoFerias.json");
  auto& sql = def.Queries[0].Sql;
  sql.replace(sql.find("FLC.CODIGOLOCALCTB"), 18,
              "CASE WHEN PF.DATAINICIAL < DATE '2026-01-01' THEN 1 ELSE 2 END AS CODIGOLOCALCTB");
  const auto r = krwtest::RunReport("krolORProvisaoFerias", def,
                                    {{"pCompet", "01/03/2026"}, {"pTipo", "0"}, {"pQuebra", "4"}});
  EXPECT_EQ(Textos(r, 9, "etqX0"),
            (Linhas{"Funcionários: 1", "Funcionários: 1", "Funcionários: 2", "Funcionários: 2"}));
  EXPECT_EQ(Textos(r, 9, "etqX1"), (Linhas{"Avos: 12", "Avos: 2", "Avos: 14", "Avos: 14"}));
}

TEST_F(ProvisaoFerias, CompaniesByNameEmptyAndCancel) {
  Provisao(1, 12, "2025-03-01", "2026-03-01", {{"MES", 10}});
  Provisao(2, 3, "2025-03-01", "2026-03-01", {{"MES", 10}});
  // By name without accents in upper case "COLEGIO" comes before "COMERCIAL".
  const auto nome = Rodar({{"pTipo", "0"}, {"pStep2", "1"}});
  EXPECT_EQ(Textos(nome, 9, "etqR1"), (Linhas{"Total da Empresa: 2 - Colégio Ipê S/A",
                                              "Total da Empresa: 1 - Comercial Araucária Ltda"}));
  EXPECT_EQ(Textos(nome, 1, "etqEmpresa").front(), "Empresa: 0002 - Colégio Ipê S/A");

  // No rows: nothing printed (a bad type never gets past the host).
  const auto vazio = Rodar({{"pCompet", "01/03/2030"}, {"pTipo", "1"}});
  EXPECT_TRUE(Secoes(vazio).empty() || Textos(vazio, 9, "etqR1").empty());
  EXPECT_TRUE(vazio.Messages.empty());

  // A bad type is refused by the host.
  EXPECT_THROW(Rodar({{"pTipo", "x"}}), krwhost::RunInputError);
  EXPECT_THROW(Rodar({{"pTipo", "2"}}), krwhost::RunInputError);

  krwhost::RunOptions op;
  op.Deliverable = "krolORProvisaoFerias";
  op.Params = {{"pCompet", "01/03/2026"}, {"pTipo", "1"}, {"pQuebra", "1"}};
  op.Progress = [](int, int) { return true; };
  const auto cancelado = krwhost::RunReport(op);
  EXPECT_TRUE(cancelado.Cancelled);
  EXPECT_EQ(Textos(cancelado, 8, "etqContrato").size(), 1u);
  EXPECT_TRUE(Textos(cancelado, 9, "etqR1").empty());
}

// The sample's provisions are chains within their acquisition period: each
// month's balance is the previous one plus the month and the adjustment,
// less the vacation paid; the balance is the period's twelfths at the
// month's salary (twelfths of the salary rounded to the cent) less the days
// paid. Contract 6 (3.000,00 until December, 3.385,45 from January) brings
// six twelfths in as December's adjustment (1.500,00), January adjusts the
// seven earlier twelfths to the raise (7 x 282,12 - 1.750,00 = 224,84) and
// February pays the 5 days of its receipt (3.385,45 / 30 x 5 = 564,24);
// contract 11's complete period of 2022 stays provisioned, no receipt having
// paid it, beside its period from 01/11/2023 (414,17 a twelfth); contract 28,
// on unpaid leave from 11/12/2023 to 29/02/2024, accrues nothing in
// January.
TEST_F(ProvisaoFerias, SampleBalancesCarryOnMonthByMonth) {
  const struct {
    const char *contrato, *competencia;
    Linhas anterior, ajuste, mes, atual, pagas;  // the vacation column, per period
  } casos[] = {
      {"6", "01/12/2023", {"0,00"}, {"1.500,00"}, {"250,00"}, {"1.750,00"}, {"0,00"}},
      {"6", "01/01/2024", {"1.750,00"}, {"224,84"}, {"282,12"}, {"2.256,96"}, {"0,00"}},
      {"6", "01/02/2024", {"2.256,96"}, {"0,00"}, {"282,12"}, {"1.974,84"}, {"564,24"}},
      {"11", "01/01/2024", {"4.970,00", "828,34"}, {"0,00", "0,00"}, {"0,00", "414,17"}, {"4.970,00", "1.242,51"},
       {"0,00", "0,00"}},
      {"28", "01/01/2024", {"2.062,53"}, {"0,00"}, {"0,00"}, {"2.062,53"}, {"0,00"}},
  };
  for (const auto& c : casos) {
    const auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", c.contrato}, {"pCompet", c.competencia}});
    const auto coluna = [&](const char* objeto) {
      Linhas out;
      for (const auto& t : Textos(r, 8, objeto)) out.push_back(SemBrancos(t));
      return out;
    };
    EXPECT_EQ(coluna("etqDetD1"), c.anterior) << c.contrato << " " << c.competencia;
    EXPECT_EQ(coluna("etqDetAJUSTE"), c.ajuste) << c.contrato << " " << c.competencia;
    EXPECT_EQ(coluna("etqDetMES"), c.mes) << c.contrato << " " << c.competencia;
    EXPECT_EQ(coluna("etqDetSALDO"), c.atual) << c.contrato << " " << c.competencia;
    EXPECT_EQ(coluna("etqDetFERIASPAGAS"), c.pagas) << c.contrato << " " << c.competencia;
  }
}

}  // namespace
