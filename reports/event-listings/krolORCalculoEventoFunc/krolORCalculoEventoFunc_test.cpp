// The per-employee event listing run through the host path on the test
// database: the sample calculation, and fixture periods (code 202490 of
// companies 1 and 2) that hold only the rows a behaviour needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace {

using krwtest::ParamValues;
using rtl::EncodeDate;
using rtl::Variant;
using Textos = std::vector<std::string>;

constexpr int kPeriodo = 202490;

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}
// An amount as the lines print it (the process's decimal separator).
std::string M(double v) { return rtl::FormatFloat("###0.00", v); }

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORCalculoEventoFunc.json");
}

ParamValues Fixture(ParamValues p = {}) {
  p.emplace_back("pCodigoPerCalculo", std::to_string(kPeriodo));
  return p;
}
krwhost::RunResult Rodar(const ParamValues& p = {}) {
  return krwtest::RunReport("krolORCalculoEventoFunc", std::string(), Fixture(p));
}
krwhost::RunResult RodarDef(const krw::ReportDefinition& d, const ParamValues& p = {}) {
  return krwtest::RunReport("krolORCalculoEventoFunc", d, Fixture(p));
}

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  Textos t = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& x : t) x = Trim(x);
  return t;
}
int Conta(const krwhost::RunResult& r, int secao) {
  int n = 0;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) n += s.Number == secao;
  return n;
}
// The run as a script: "p<page>" at each new page, then per section its
// number and, for sections 8 and 15, the text of their first object.
Textos Roteiro(const krwhost::RunResult& r) {
  Textos t;
  for (const auto& p : r.Document.Pages) {
    t.push_back("p" + std::to_string(p.Number));
    for (const auto& s : p.Sections) {
      if (s.Number == 1) continue;
      std::string linha = std::to_string(s.Number);
      if ((s.Number == 8 || s.Number == 15) && !s.Objects.empty()) linha += ":" + Trim(s.Objects.front().Text);
      t.push_back(linha);
    }
  }
  return t;
}

class CalculoEventoFunc : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  static void Periodo(krwtest::TestTransaction& tx, int empresa = 1, int codigo = kPeriodo,
                      Variant dissidio = Variant(), int tipo = 1) {
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", empresa},
                                 {"CODIGOPERCALCULO", codigo},
                                 {"CODIGOTIPOCALC", tipo},
                                 {"COMPET", EncodeDate(2024, 2, 1)},
                                 {"DATAINICIAL", EncodeDate(2024, 2, 1)},
                                 {"DATAFINAL", EncodeDate(2024, 2, 29)},
                                 {"DATAPGTO", EncodeDate(2024, 3, 5)},
                                 {"CODIGOSINDDISSIDIOEMP", dissidio}});
  }
  // A contract in the period, placed in an establishment and org-chart unit
  // from 10/02/2024.
  static void Funcionario(krwtest::TestTransaction& tx, int empresa, int contrato, int estab = 1,
                          const std::string& organ = "01", int periodo = kPeriodo) {
    tx.Exec(
        "UPDATE OR INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, CLASSIFORGAN) "
        "VALUES (:e, :c, DATE '2024-02-10', :s, :o) MATCHING (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF)",
        rtl::VarArrayOf({empresa, contrato, estab, organ}));
    tx.Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", empresa},
                                 {"CODIGOPERCALCULO", periodo},
                                 {"CODIGOFUNCCONTR", contrato},
                                 {"DATALOCAL", EncodeDate(2024, 2, 10)}});
  }
  static void TipoEvento(krwtest::TestTransaction& tx, int codigo, const std::string& estrut, int proced = 0) {
    tx.Insert("EVENTO", {{"CODIGOEVENTO", codigo},
                         {"DESCREVENTO", "Evento " + std::to_string(codigo)},
                         {"TIPOEVENTO", "P"},
                         {"REFEREVENTO", "0"},
                         {"CODIGOESTRUT", estrut},
                         {"CODIGOPROCED", proced}});
  }
  static void Evento(krwtest::TestTransaction& tx, int empresa, int contrato, int codigo, double valor,
                     int periodo = kPeriodo) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", empresa},
                                {"CODIGOPERCALCULO", periodo},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", codigo},
                                {"REFEREVENTO", 0},
                                {"VALOREVENTO", valor},
                                {"BASEEVENTO", 0}});
  }
  static void Imposto(krwtest::TestTransaction& tx, int empresa, int contrato,
                      const std::vector<std::pair<std::string, Variant>>& valores) {
    std::vector<std::string> colunas{"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "COMPROCESSO"};
    std::vector<Variant> linha{empresa, kPeriodo, contrato, "1"};
    for (const auto& [c, v] : valores) {
      colunas.push_back(c);
      linha.push_back(v);
    }
    tx.InsertRows("IMPOSTOCALCULO", colunas, {linha});
  }
  static void Afastamento(krwtest::TestTransaction& tx, int contrato, int situacao) {
    tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1},
                              {"CODIGOFUNCCONTR", contrato},
                              {"DATAAFAST", EncodeDate(2024, 2, 5)},
                              {"SEQ", 1},
                              {"CODIGOSIT", situacao}});
  }
  // Company 1 with contracts 8 (establishment 1) and 9 (establishment 2),
  // each with a salary event.
  static void Basico(krwtest::TestTransaction& tx) {
    Periodo(tx);
    TipoEvento(tx, 4900, "01.01.01");
    for (auto [c, e] : {std::pair{8, 1}, std::pair{9, 2}}) {
      Funcionario(tx, 1, c, e);
      Evento(tx, 1, c, 4900, 1000.0 * c);
    }
  }
};

TEST_F(CalculoEventoFunc, PluginListsItsVersion) {
  EXPECT_EQ(krwhost::DescribePlugin(krwtest::BinaryDir() + "/plugins", "krolORCalculoEventoFunc").Versao,
            "[versao: 1.0.27.1]");
}

TEST_F(CalculoEventoFunc, SampleRunPrintsTheFebruaryEmployeesAndCompanyTotals) {
  const auto r = krwtest::RunReport("krolORCalculoEventoFunc");
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_GE(Objeto(r, 8, "etqNome").size(), 4u);
  const auto totais = Objeto(r, 15, "etqQuebra");
  ASSERT_EQ(totais.size(), 3u);
  EXPECT_EQ(totais[0].rfind("Tot Emp: 1 - ", 0), 0u);
  EXPECT_EQ(totais[1].rfind("Tot Emp: 2 - ", 0), 0u);
  EXPECT_EQ(totais[2].rfind("Tot Emp: 3 - ", 0), 0u);  // the household employer
}

// ---------------------------------------------------------------- the walk

// pCodigoEmpresa other than a whole number above 0 leaves the main dataset
// unfiltered; a company narrows it to the chosen period.
TEST_F(CalculoEventoFunc, CompanyParameterSwitchesThePeriodFilter) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Periodo(tx, 1, kPeriodo + 1);
  Funcionario(tx, 1, 10, 1, "01", kPeriodo + 1);
  // Both periods in the queries, and no company selection in them: what the
  // run itself does with the parameter shows alone.
  auto d = Definicao();
  for (auto& q : d.Queries) {
    q.Filters.clear();
    for (const std::string t : {"FPC.", "CE."}) {
      const std::string a = t + "CODIGOPERCALCULO = :pCodigoPerCalculo";
      const auto pos = q.Sql.find(a);
      if (pos != std::string::npos) q.Sql.replace(pos, a.size(), t + "CODIGOPERCALCULO >= 202490");
    }
  }
  const std::vector<std::pair<const char*, Textos>> casos{
      {"", {"8", "9", "10"}}, {"0", {"8", "9", "10"}}, {"1;2", {"8", "9", "10"}},
      {"1", {"8", "9"}}};
  for (const auto& [empresa, esperado] : casos) {
    const auto r = RodarDef(d, {{"pCodigoEmpresa", empresa}});
    for (const auto& m : r.Messages) ADD_FAILURE() << m.Text;
    EXPECT_EQ(Objeto(r, 8, "etqFunc"), esperado) << empresa;
  }
  EXPECT_THROW(RodarDef(d, {{"pCodigoEmpresa", "x"}}), krwhost::RunInputError);
}

// With the company as the only level and the contract order, the walk
// follows the dataset's own order; any other choice sorts, the situation
// level whatever poStep_1 says.
TEST_F(CalculoEventoFunc, OrderOfTheWalk) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Funcionario(tx, 1, 10, 1);
  tx.Insert("SITUACAO", {{"CODIGOSIT", 6001}, {"DESCRSIT", "Licença A"}, {"TIPOSIT", 0}});
  // Contract 9 is on a leave of situation 3 from 19/02/2024 in the sample.
  Afastamento(tx, 10, 6001);
  auto d = Definicao();
  auto& sql = d.Queries[0].Sql;
  sql.replace(sql.find("ORDER BY"), std::string::npos, "ORDER BY FC.NOMEFUNC DESC");
  // Names: 8 Heitor, 9 Isabela, 10 João.
  const std::vector<std::pair<ParamValues, Textos>> casos{
      {{{"pQuebra", "1"}}, {"10", "9", "8"}},
      {{{"pQuebra", "1"}, {"poStep_1", "1"}}, {"8", "9", "10"}},
      {{{"pQuebra", "2"}}, {"8", "10", "9"}},
      {{{"pQuebra", "1"}, {"pQuebraSituacao", "1"}}, {"8", "9", "10"}},
  };
  for (size_t i = 0; i < casos.size(); ++i)
    EXPECT_EQ(Objeto(RodarDef(d, casos[i].first), 8, "etqFunc"), casos[i].second) << i;
}

TEST_F(CalculoEventoFunc, OrgChartDepthGivesOneLevelPerCut) {
  krwtest::TestTransaction tx;
  Basico(tx);
  tx.Exec("UPDATE FUNCLOCAL SET CLASSIFORGAN = '77.01.05' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 8 "
          "AND DATATRANSF = DATE '2024-02-10'");
  for (auto [c, d] :
       {std::pair{"77", "Diretoria"}, std::pair{"77.01", "Vendas"}, std::pair{"77.01.05", "Balcão"}})
    tx.Insert("ORGANOGRAMA", {{"CODIGOEMPRESA", 1}, {"CLASSIFORGAN", c}, {"DESCRORGAN", d}});
  const auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrgram", "3"}, {"pQuebraPagina", "0"}});
  const auto linhas = Objeto(r, 15, "etqQuebra");
  const Textos inicio(linhas.begin(), linhas.begin() + 4);
  EXPECT_EQ(inicio, (Textos{"1 Matriz Curitiba", "77 Diretoria", "77.01 Vendas", "77.01.05 Balcão"}));
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), "Tot Org: 77.01 - Vendas"), linhas.end());
}

// A leave of situation 1 names every group of code 1.
TEST_F(CalculoEventoFunc, SituationOfCodeOneOverwritesWorking) {
  krwtest::TestTransaction tx;
  Basico(tx);
  tx.Exec("UPDATE OR INSERT INTO SITUACAO (CODIGOSIT, DESCRSIT, TIPOSIT) VALUES (1, 'Em exercício', 0) "
          "MATCHING (CODIGOSIT)");
  Afastamento(tx, 8, 1);
  const auto r = Rodar({{"pQuebra", "1"}, {"pQuebraSituacao", "1"}});
  const auto linhas = Objeto(r, 15, "etqQuebra");
  ASSERT_GE(linhas.size(), 2u);
  EXPECT_EQ(Textos(linhas.begin(), linhas.begin() + 2), (Textos{"1 Em exercício", "Tot Sit: 1 - Em exercício"}));
}

TEST_F(CalculoEventoFunc, CancelEndsWithTheSeparatorAndNoTotals) {
  krwtest::TestTransaction tx;
  Basico(tx);
  krwhost::RunOptions o;
  o.Deliverable = "krolORCalculoEventoFunc";
  o.Params = Fixture({{"pQuebra", "1"}});
  o.Progress = [](int, int) { return true; };
  const auto r = krwhost::RunReport(o);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(Roteiro(r), (Textos{"p1", "8:8", "12"}));
}

// A failure reaches the host with the step of the run directly in front of
// its message, and a failure inside an employee's events with "8,9"; a
// missing quotation names its cause whole, no step in front.
TEST_F(CalculoEventoFunc, FailuresCarryTheStepText) {
  krwtest::TestTransaction tx;
  Basico(tx);
  TipoEvento(tx, 4901, "01.01.02");
  Evento(tx, 1, 8, 4901, 5);
  try {
    Rodar({{"pMoeda", "7"}, {"pDiaConver", "1"}});
    ADD_FAILURE() << "no quotation";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Não existe cotação para 29/02/2024");
  }
  tx.Insert("COTACAO", {{"CODIGOMOEDA", 7}, {"DATACOTACAO", EncodeDate(2024, 2, 29)}, {"VALORCOTACAO", 5.0}});
  const auto r = Rodar({{"pMoeda", "7"}, {"pDiaConver", "1"}});
  EXPECT_EQ(Objeto(r, 8, "etqFunc").size(), 2u) << "a quotation found lets the run go on";

  auto d = Definicao();
  auto& sql = d.Queries[1].Sql;
  const std::string coluna = "CE.CODIGOEVENTO,";
  sql.replace(sql.find(coluna), coluna.size(),
              "CASE WHEN CE.CODIGOEVENTO = 4901 THEN 'x' ELSE CAST(CE.CODIGOEVENTO AS VARCHAR(10)) END AS "
              "CODIGOEVENTO,");
  try {
    RodarDef(d);
    ADD_FAILURE() << "bad event code";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message().rfind("8,9", 0), 0u) << e.Message();
  }
}

// The INSS column reads the informative INSS lines; a discount filed under
// an INSS structure (the 13th salary's INSS beside its base event, which
// repeats it) is read only where no informative line stands: 140,82 once,
// and the discount alone for the contract without the base event.
TEST_F(CalculoEventoFunc, TheThirteenthSalarysINSSCountsOnce) {
  krwtest::TestTransaction tx;
  Periodo(tx);
  Funcionario(tx, 1, 8);
  Funcionario(tx, 1, 9);
  TipoEvento(tx, 4984, "98.02.02");
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 4903}, {"DESCREVENTO", "INSS 13"}, {"TIPOEVENTO", "D"}, {"REFEREVENTO", "0"},
                       {"CODIGOESTRUT", "98.02.04"}, {"CODIGOPROCED", 0}});
  Evento(tx, 1, 8, 4984, 140.82);
  Evento(tx, 1, 8, 4903, 140.82);
  Evento(tx, 1, 9, 4903, 38.35);
  const auto r = Rodar({{"pQuebra", "1"}});
  EXPECT_EQ(Objeto(r, 8, "etqFunR14"), (Textos{M(140.82), M(38.35)}));
}

TEST_F(CalculoEventoFunc, AgreementSupplementaryPayrollIsRefused) {
  krwtest::TestTransaction tx;
  Periodo(tx, 1, kPeriodo, 1, 7);
  Funcionario(tx, 1, 8);
  const auto r = Rodar();
  EXPECT_TRUE(r.Document.Pages.empty() || Conta(r, 8) == 0);
  ASSERT_EQ(r.Messages.size(), 1u);
}

// ---------------------------------------------------------------- employee

// The events fill the parts of the base; the contribution statement gives
// the period's totals, corrected by those parts.
TEST_F(CalculoEventoFunc, EmployeeBreakdown) {
  krwtest::TestTransaction tx;
  Periodo(tx);
  Funcionario(tx, 1, 8);
  Funcionario(tx, 1, 9);
  struct E {
    int codigo;
    const char* estrut;
    int proced;
    double valor;
  };
  for (const E& e : std::vector<E>{{4901, "02.07.01.01", 0, 10},
                                   {4902, "02.08.01.01", 0, 20},
                                   {4903, "03.02.11.05", 0, 40},
                                   {4904, "03.02.01.05", 0, 1000},
                                   {4905, "98.02.01", 0, 80},
                                   {4906, "98.03.01", 0, 160},
                                   {4907, "05.10.01", 82, 320},
                                   {4908, "01.01.01", 83, 640}}) {
    TipoEvento(tx, e.codigo, e.estrut, e.proced);
    Evento(tx, 1, 8, e.codigo, e.valor);
  }
  for (auto [c, v] : {std::pair{5020, 2500.0}, std::pair{5021, 3000.0}, std::pair{5022, 100.0},
                      std::pair{5023, 600.0}})
    Evento(tx, 1, 8, c, v);
  Imposto(tx, 1, 8,
          {{"SALINSSFIXO", 2000}, {"SALINSSADIC", 300}, {"SALINSSHORAEXTRA", 50}, {"SALINSSCOMIS", 25},
           {"SALINSS1TERCFERIAS", 5}, {"SALFAMILIA", 60}, {"DEDUCAO", 4}, {"INSSPARTEEMP", 400},
           {"ACRESFAP", 8}, {"ISENCAOFILANTROPICA", 8}});
  const auto r = Rodar({{"pQuebra", "1"}});
  ASSERT_TRUE(r.Messages.empty());
  // v58 = -10 (A8) - 20 (B); v59 = 40; v62 = 20; v63 = 10; v57 = 320.
  const double fixo = 2000 - 30, adic = 340, extra = 50, comis = 25, terc = 5, ded = 64 - 20, inss = 400;
  const double d = 3000 + 100 - fixo - adic - extra - comis - terc - 320 - ded - 10 - 0;
  const std::vector<std::pair<const char*, std::string>> esperado{
      {"etqFunR50", M(fixo)},   {"etqFunR51", M(adic)},  {"etqFunR52", M(extra)},
      {"etqFunR53", M(comis)},  {"etqFunR54", M(terc)},  {"etqFunR55", M(ded)},
      {"etqFunR56", M(inss)},   {"etqFunR57", M(d)},     {"etqFunR14", M(80)},
      {"etqFunR46", M(160)},    {"etqFunR58", M(600 - 80 - 160 - 10)},
      {"etqFunR59", M(d + fixo + adic + extra + terc + comis + inss + 320 + 320 + 640)},
      {"etqFunR15", M(320)},    {"etqFunR3", M(2500)},   {"etqFunR49", M(640)},
      {"etqFunR60", M(320)}};
  for (const auto& [obj, texto] : esperado) {
    const auto t = Objeto(r, 8, obj);
    ASSERT_EQ(t.size(), 2u) << obj;
    EXPECT_EQ(t[0], texto) << obj;
  }
  // Contract 9 has no events and no contribution rows: D is the negated sum
  // of the parts (all 0), it is still printed and counted.
  EXPECT_EQ(Objeto(r, 8, "etqFunR57")[1], M(0));
  EXPECT_EQ(Objeto(r, 15, "etqFuncQtd"), Textos{"2"});
  // The deductions once more with pDiminuiSalFam "1".
  const auto r1 = Rodar({{"pQuebra", "1"}, {"pDiminuiSalFam", "1"}});
  EXPECT_EQ(Objeto(r1, 8, "etqFunR59")[0],
            M(d + fixo + adic + extra + terc + comis + inss + 320 + 320 + 640 - ded));
}

// The social-security parts are summed per contract over its tax rows in
// process, each company and period apart: two rows of one contract add up,
// a row not in process is left out, the same contract code of another
// company keeps its own sums.
TEST_F(CalculoEventoFunc, ContributionSumsAreTheContractsOwnRowsInProcess) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Periodo(tx, 2);
  Funcionario(tx, 2, 8);
  Imposto(tx, 1, 8, {{"SEQ", 1}, {"SALINSSFIXO", 100}, {"SALINSSADIC", 7}});
  Imposto(tx, 1, 8, {{"SEQ", 2}, {"SALINSSFIXO", 20}});
  tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOPERCALCULO", kPeriodo},
                               {"CODIGOFUNCCONTR", 8},
                               {"SEQ", 3},
                               {"COMPROCESSO", "0"},
                               {"SALINSSFIXO", 5000}});
  Imposto(tx, 1, 9, {{"SALINSSFIXO", 3}});
  Imposto(tx, 2, 8, {{"SALINSSFIXO", 40}});
  const auto r = Rodar({{"pCodigoEmpresa", ""}, {"pQuebra", "1"}});
  for (const auto& m : r.Messages) ADD_FAILURE() << m.Text;
  // Company 1: contract 8 100 + 20, contract 9 3; company 2: contract 8 40.
  EXPECT_EQ(Objeto(r, 8, "etqFunR50"), (Textos{M(120), M(3), M(40)}));
  EXPECT_EQ(Objeto(r, 8, "etqFunR51"), (Textos{M(7), M(0), M(0)}));
}

TEST_F(CalculoEventoFunc, TerminationCause) {
  struct Resc {
    int causa, tipo;
    rtl::TDateTime data, pagamento;
  };
  struct Caso {
    const char* nome;
    bool demitido;
    std::vector<Resc> rescisoes;
    const char* esperado;
  };
  const auto fev = [](int dia) { return EncodeDate(2024, 2, dia); };
  const auto mar = [](int dia) { return EncodeDate(2024, 3, dia); };
  const std::vector<Caso> casos{
      {"not dismissed", false, {{3, 1, fev(10), fev(12)}}, ""},
      {"kind 1 on its date", true, {{3, 1, fev(10), mar(12)}}, "03"},
      {"kind 1 outside", true, {{3, 1, mar(1), fev(12)}}, ""},
      {"other kind on payment", true, {{12, 2, mar(1), fev(12)}}, "12"},
      {"lowest code", true, {{14, 1, fev(10), fev(12)}, {7, 2, fev(1), fev(20)}}, "07"},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    Periodo(tx);
    Funcionario(tx, 1, 8);
    Funcionario(tx, 1, 9);
    if (c.demitido)
      tx.Exec("UPDATE FUNCCONTRATO SET DATADEM = DATE '2024-02-10' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 8");
    int seq = 0;
    for (const auto& x : c.rescisoes)
      tx.Insert("RESCISAO", {{"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", 8},
                             {"COMPLEMENTAR", seq++},
                             {"DATARESC", x.data},
                             {"DATAPGTORESC", x.pagamento},
                             {"TIPORESCISAO", x.tipo},
                             {"CAUSARESC", x.causa}});
    const auto r = Rodar({{"pQuebra", "1"}});
    const auto causas = Objeto(r, 8, "etqCausa");
    ASSERT_EQ(causas.size(), 2u) << c.nome;
    EXPECT_EQ(causas[0], c.esperado) << c.nome;
    EXPECT_EQ(causas[1], "") << c.nome << ": the cause is set back after each employee";
  }
}

// ---------------------------------------------------------------- groups

TEST_F(CalculoEventoFunc, GroupLinesAndPageEnds) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Periodo(tx, 2);
  Funcionario(tx, 2, 4);
  struct Caso {
    const char* nome;
    ParamValues p;
    Textos roteiro;
  };
  const std::string e1 = "Tot Emp: 1 - ", e2 = "Tot Emp: 2 - ";
  const auto nome = [](int e) {
    return Kutildb::kDMSQLDataSet()
        .PegarValorCampo("EMPRESA", "NOMEEMPRESA", "CODIGOEMPRESA = :E", Kutildb::TValoresNomeados{{"E", e}})
        .AsString();
  };
  const std::string t1 = e1 + nome(1), t2 = e2 + nome(2);
  const std::vector<Caso> casos{
      {"company, page per company",
       {{"pQuebra", "1"}},
       {"p1", "8:8", "8:9", "12", "15:" + t1, "12", "p1", "8:4", "12", "15:" + t2, "12"}},
      {"company, no page ends",
       {{"pQuebra", "1"}, {"pQuebraPagina", "0"}},
       {"p1", "8:8", "8:9", "12", "15:" + t1, "8:4", "12", "15:" + t2, "12"}},
      {"totals only",
       {{"pQuebra", "2"}, {"pTipo", "2"}, {"pQuebraPagina", "2"}},
       {"p1", "15:Tot Fil: 1 - Matriz Curitiba", "12", "p2", "15:Tot Fil: 2 - Filial Ponta Grossa", "15:" + t1,
        "12", "p1", "15:Tot Fil: 1 - Unidade Paulista", "15:" + t2, "12"}},
      {"two establishments",
       {{"pQuebra", "2"}, {"pQuebraPagina", "2"}},
       {"p1", "15:1 Matriz Curitiba", "8:8", "12", "15:Tot Fil: 1 - Matriz Curitiba", "12", "p2",
        "15:2 Filial Ponta Grossa", "8:9", "12", "15:Tot Fil: 2 - Filial Ponta Grossa", "12", "15:" + t1, "12", "p1",
        "15:1 Unidade Paulista", "8:4", "12", "15:Tot Fil: 1 - Unidade Paulista", "12", "15:" + t2,
        "12"}},
  };
  for (const auto& c : casos) EXPECT_EQ(Roteiro(Rodar(c.p)), c.roteiro) << c.nome;
}

// With org-chart page ends every change ends the page once, at any level.
TEST_F(CalculoEventoFunc, OrgChartPageEndsOncePerChange) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Funcionario(tx, 1, 10, 1, "02");
  const auto r = Rodar({{"pQuebra", "3"}, {"pQuebraPagina", "3"}, {"pTipo", "2"}});
  EXPECT_EQ(r.Document.Pages.size(), 3u);
}

// Each level's count and salary sum restart with its next group; the total
// line reads the group's last employee in a walk sorted by name.
TEST_F(CalculoEventoFunc, TotalsRestartPerGroupAndReadTheGroupsLastEmployee) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Funcionario(tx, 1, 10, 1);
  auto d = Definicao();
  for (auto& s : d.Sections)
    if (s.Number == 15) {
      krw::ObjectDef o;
      o.Name = "etqUltimo";
      o.Text = "[NOMEFUNC]";
      o.Line = 1;
      o.Column = 14;
      o.Width = 14;
      s.Objects.push_back(o);
    }
  const auto r = RodarDef(d, {{"pQuebra", "2"}, {"poStep_1", "1"}, {"pTipo", "2"}});
  // Establishment 1: Heitor (8), João (10); establishment 2: Isabela (9).
  EXPECT_EQ(Objeto(r, 15, "etqFuncQtd"), (Textos{"2", "1", "3"}));
  EXPECT_EQ(Objeto(r, 15, "etqTotSalario"),
            (Textos{M(4019.45 + 4653.45), M(4336.00), M(4019.45 + 4653.45 + 4336.00)}));
  EXPECT_EQ(Objeto(r, 15, "etqUltimo"), (Textos{"João Pedro Martins", "Isabela D'Ávila", "Isabela D'Ávila"}));
}

}  // namespace
