// The register's totals provider on a small payroll each test inserts.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "TestDatabase.h"
#include "db/Kutilinclusao.h"
#include "payroll/Kroldplistarroltotal.h"
#include "report/Kutilform.h"
#include "rtl/DateUtils.h"

namespace {

using Kroldplistarroltotal::TkrolDPListarRolTotal;
using rtl::EncodeDate;
using rtl::Variant;

using TLinha = std::tuple<int, int, std::string, std::string, int>;  // IDQuebra, pai, Descr, Codigo, Nivel

// googletest builds a new fixture for each test, so each one starts with its own transaction,
// payroll rows and provider. A test adds any rows of its own, calls Executar to build the tree,
// then reads the provider's datasets or moves to a node with No before asking for rules.
class ProvedorTotaisTest : public ::testing::Test {
 protected:
  // Runs once before the first fixture is built, so the database is open by the time the tx member
  // is constructed.
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }

  void SetUp() override {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 7}, {"NOMEEMPRESA", "Empresa Teste"}});
    // Codes 2 and 10 tell number order from text order: as text "10" would sort before "2", while
    // the trees below expect branch 2 first. They also show that the label pads the code ("02")
    // and the Codigo column does not ("2").
    tx.InsertRows("ESTAB", {"CODIGOEMPRESA", "CODIGOESTAB", "NOMEESTAB"},
                  {{7, 2, "Loja Sul"}, {7, 10, "Matriz Norte"}});
    // Unit 01.01 lies inside 01, which gives the org chart test something to cut: at level 1 Ana's
    // 01.01 must fold into 01.
    tx.InsertRows("ORGANOGRAMA", {"CODIGOEMPRESA", "CLASSIFORGAN", "DESCRORGAN"},
                  {{7, "01", "Administração"}, {7, "01.01", "Financeiro"}, {7, "02", "Vendas"}});
    // TIPOEVENTO decides where an event shows up: P among the provents, D among the discounts, B
    // and O in neither. CODIGOESTRUT is what rules select on, such as "07.01" for event 901 alone.
    tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
                  {{1, "Salário", "P", "1", "01.01.01"},
                   {2, "Horas extras", "P", "2", "01.02.01"},
                   {101, "Vale-transporte", "D", "0", "02.03.01"},
                   {901, "INSS", "D", "3", "07.01.01"},
                   {902, "IRRF", "D", "3", "07.02.01"},
                   {950, "Base FGTS", "B", "0", "08.01.01"},
                   {5020, "Total líquido", "O", "0", "09.09.99"}});
    // The competence is stored as the first of the month, and the provider is expected to take the
    // month's last day, 31/01/2024, as its reference date. Rows dated from February on are
    // therefore not yet in force.
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 7}, {"CODIGOPERCALCULO", 202401}, {"CODIGOTIPOCALC", 1},
                                 {"COMPET", EncodeDate(2024, 1, 1)}});
    // Ana (estab 2, org 01.01, contract type 1, working), Bruno (estab 10,
    // org 02, type 2, working), Carla (estab 2, org 01, type 1, on leave);
    // Davi has no calculation and stays out of the tree.
    Contrato(1, "Ana", 1, 1);
    Contrato(2, "Bruno", 2, 1);
    Contrato(3, "Carla", 1, 3);
    Contrato(4, "Davi", 1, 1);
    Local(1, EncodeDate(2020, 1, 1), 2, "01.01");
    Local(1, EncodeDate(2024, 2, 1), 10, "02");  // a transfer after the competence does not count
    Local(2, EncodeDate(2020, 1, 1), 10, "02");
    Local(3, EncodeDate(2020, 1, 1), 2, "01");
    Local(4, EncodeDate(2020, 1, 1), 2, "01");
    // The amounts agree with each other: 1000 less 90 is the 910 of event 5020. Event 902 has a
    // zero amount on purpose, since it must still be listed among the discounts.
    Calculo(1, {{1, 1000, 0}, {901, 90, 1000}, {902, 0, 1000}, {950, 1000, 1000}, {5020, 910, 0}});
    // The two provents add up to 2234.5, which is also the base of event 901. The discounts are
    // 120 + 201.1 = 321.1, and with Ana's 90 and Carla's 112.5 the company's discounts come to
    // 523.6.
    Calculo(2, {{1, 2000, 0}, {2, 234.5, 0}, {101, 120, 0}, {901, 201.1, 2234.5}});
    Calculo(3, {{1, 1500, 0}, {901, 112.5, 1500}});
    tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 7}, {"CODIGOFUNCCONTR", 3}, {"DATAAFAST", EncodeDate(2024, 1, 10)},
                              {"DATATERMINO", EncodeDate(2024, 1, 20)}, {"CODIGOSIT", 3}});
  }

  // The contract number doubles as the admission day in January 2020, so it must stay between 1
  // and 31. CODIGOFUNC is 700 higher, so a mix-up of employee and contract codes would show in the
  // results.
  void Contrato(int codigo, const char* nome, int tipo, int sit) {
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 7}, {"CODIGOFUNCCONTR", codigo}, {"CODIGOFUNC", 700 + codigo},
                               {"NOMEFUNC", nome}, {"DATAADM", EncodeDate(2020, 1, codigo)},
                               {"CODIGOTIPOCONTR", tipo}, {"CODIGOSIT", sit}});
  }
  // Adds a row without replacing an earlier one, so a contract can have several places, each
  // counting from its date. The provider has to pick the one in force at the reference date.
  void Local(int contrato, rtl::TDateTime data, int estab, const char* org) {
    tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 7}, {"CODIGOFUNCCONTR", contrato}, {"DATATRANSF", data},
                            {"CODIGOESTAB", estab}, {"CLASSIFORGAN", org}});
  }
  // Each tuple is event code, amount and base, always stored under period 202401. A contract that
  // never gets a call here has no calculation and so no node in the tree.
  void Calculo(int contrato, std::vector<std::tuple<int, double, double>> eventos) {
    for (const auto& [ev, valor, base] : eventos)
      tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 7}, {"CODIGOPERCALCULO", 202401}, {"CODIGOFUNCCONTR", contrato},
                                  {"CODIGOEVENTO", ev}, {"VALOREVENTO", valor}, {"BASEEVENTO", base}});
  }

  // A provider of company 7, period 202401, with the given parameters.
  void Executar(std::vector<std::pair<const char*, const char*>> params = {}) {
    // The parameters live in the provider and outlast Execute. A second call on the same adm
    // resets the three values below, but others given earlier stay set until a test overwrites
    // them.
    auto& p = adm.GetParams();
    p.SetValues("pCodigoEmpresa", "7");
    p.SetValues("pCodigoPerCalculo", "202401");
    p.SetValues("pQuebra", "2");
    // The caller's values go in last so that they win over the defaults; this is how a test passes
    // another pQuebra or an empty period.
    for (const auto& [nome, valor] : params) p.SetValues(nome, valor);
    adm.Execute();
  }

  // Returns the rows in dataset order, so a comparison checks the order of the nodes as well as
  // their content. The walk leaves the tree's cursor at the end, and a test that needs a current
  // node must call No afterwards.
  std::vector<TLinha> Arvore() {
    std::vector<TLinha> v;
    auto& q = adm.CdsQuebra();
    for (q.First(); !q.Eof(); q.Next())
      v.emplace_back(q.FieldByName("IDQuebra").AsInteger(), q.FieldByName("IDQuebraPai").AsInteger(),
                     q.FieldByName("Descr").AsString(), q.FieldByName("Codigo").AsString(),
                     q.FieldByName("Nivel").AsInteger());
    return v;
  }

  // Walks the dataset to its end, so its current row is lost. Reposition the dataset before
  // reading fields that depend on its cursor.
  std::vector<int> Coluna(Db::TkClientDataSet& ds, const char* campo) {
    std::vector<int> v;
    for (ds.First(); !ds.Eof(); ds.Next()) v.push_back(ds.FieldByName(campo).AsInteger());
    return v;
  }

  // Positions the tree on a node and the contracts on its first contract.
  void No(int id) {
    // A failed ASSERT in a helper returns from the helper alone; the calling test goes on, with
    // the contracts still restricted to the former node.
    ASSERT_TRUE(adm.CdsQuebra().FindKey({id}));
    adm.RestringirNo(id);
  }

  // Declared before adm, so it is constructed first and destroyed last: the provider never
  // outlives the transaction its data was inserted in.
  krwtest::TestTransaction tx;
  TkrolDPListarRolTotal adm;
};

TEST_F(ProvedorTotaisTest, BranchGroupingBuildsCompanyBranchesAndEmployees) {
  Executar();
  // Ids run depth first from 1, and the root's parent is 0. Ana stays in branch 2 because her move
  // to branch 10 is dated after 31/01/2024.
  EXPECT_EQ(Arvore(), (std::vector<TLinha>{
                          {1, 0, "7 - Empresa Teste", "7", 0},
                          {2, 1, "Filial: 02 - Loja Sul", "2", 1},
                          {3, 2, "Empregado: 1 - Ana", "1", 2},
                          {4, 2, "Empregado: 3 - Carla", "3", 2},
                          {5, 1, "Filial: 10 - Matriz Norte", "10", 1},
                          {6, 5, "Empregado: 2 - Bruno", "2", 2},
                      }));
  EXPECT_EQ(adm.NivelContrato(), 2);
  // ChavesNivel leaves the company out, while ChaveNivel counts it as level 0. The first key in
  // this list is therefore level 1.
  EXPECT_EQ(adm.ChavesNivel(), (std::vector<std::string>{"CodigoEstab", "CodigoFuncContr"}));
  EXPECT_EQ(adm.ChaveNivel(0), "CodigoEmpresa");
  EXPECT_EQ(adm.CodigoEmpresa(), 7);
  EXPECT_EQ(double(adm.DataReferencia()), double(EncodeDate(2024, 1, 31)));
  // Contracts hang on the employee nodes only.
  adm.RestringirNo(2);
  EXPECT_TRUE(adm.CdsContratos().IsEmpty());
  adm.RestringirNo(6);
  EXPECT_EQ(Coluna(adm.CdsContratos(), "CodigoFuncContr"), std::vector<int>{2});
  EXPECT_EQ(adm.CdsContratos().FieldByName("CodigoEstab").AsInteger(), 10);
}

TEST_F(ProvedorTotaisTest, OrgChartGroupingNestsUnitsCutToTheBreakLevel) {
  // pNivel 1 keeps one level of the org chart code, and pOrdenarFunc 2 puts the name before the
  // number in the employee's label. The Codigo column still holds the contract number.
  Executar({{"pQuebra", "3"}, {"pNivel", "1"}, {"pOrdenarFunc", "2"}});
  // Ana (01.01, cut to 01) and Carla (01 itself) share node 3, so the cut merges units instead of
  // repeating the parent.
  EXPECT_EQ(Arvore(), (std::vector<TLinha>{
                          {1, 0, "7 - Empresa Teste", "7", 0},
                          {2, 1, "Filial: 02 - Loja Sul", "2", 1},
                          {3, 2, "Organograma: 01 - Administração", "01", 2},
                          {4, 3, "Empregado: Ana - 1", "1", 3},
                          {5, 3, "Empregado: Carla - 3", "3", 3},
                          {6, 1, "Filial: 10 - Matriz Norte", "10", 1},
                          {7, 6, "Organograma: 02 - Vendas", "02", 2},
                          {8, 7, "Empregado: Bruno - 2", "2", 3},
                      }));
  EXPECT_EQ(adm.ChavesNivel(), (std::vector<std::string>{"CodigoEstab", "ClassifOrgan", "CodigoFuncContr"}));
}

TEST_F(ProvedorTotaisTest, ApportionmentAndAccountingPlaceGroupTheContractsInForce) {
  tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 5}, {"NOMEOUTEMP", "Parceira"}});
  // Ana's apportionment has been in force since 2023. Bruno's starts on 01/02/2024, one day after
  // the reference date, so he must land in the group without apportionment.
  tx.InsertRows("FUNCRATEIO", {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "DATAINICIAL", "CODIGOOUTEMP"},
                {{7, 1, EncodeDate(2023, 1, 1), 5}, {7, 2, EncodeDate(2024, 2, 1), 5}});
  tx.Insert("LOCALCTB", {{"CODIGOEMPRESA", 7}, {"CODIGOLOCALCTB", 3}, {"DESCRLOCALCTB", "Centro 3"}});
  tx.Insert("FUNCLOCALCTB",
            {{"CODIGOEMPRESA", 7}, {"CODIGOFUNCCONTR", 3}, {"DATAOPCAO", EncodeDate(2023, 6, 1)}, {"CODIGOLOCALCTB", 3}});
  Executar({{"pQuebra", "4"}});
  // Contracts without apportionment are not dropped: they gather under code 0, which sorts ahead
  // of the real companies.
  EXPECT_EQ(Arvore(), (std::vector<TLinha>{
                          {1, 0, "7 - Empresa Teste", "7", 0},
                          {2, 1, "Rateio: 0 - Sem rateio", "0", 1},
                          {3, 2, "Empregado: 2 - Bruno", "2", 2},
                          {4, 2, "Empregado: 3 - Carla", "3", 2},
                          {5, 1, "Rateio: 5 - Parceira", "5", 1},
                          {6, 5, "Empregado: 1 - Ana", "1", 2},
                      }));
  EXPECT_EQ(adm.ChaveNivel(1), "CodigoOutEmp");
  Executar({{"pQuebra", "4"}, {"pCodigoOutEmp", "5"}});
  EXPECT_EQ(Arvore().size(), 3u);  // the selection leaves out the contracts without apportionment
  // Index 4 holds the second place only if Ana and Bruno both stand under place 0: company, place
  // 0, Ana, Bruno, place 3. The pCodigoOutEmp left over from the call before must therefore not
  // narrow this grouping.
  Executar({{"pQuebra", "5"}});
  EXPECT_EQ(std::get<2>(Arvore()[1]), "Local Contábil: 0 - Sem local contábil");
  EXPECT_EQ(std::get<2>(Arvore()[4]), "Local Contábil: 3 - Centro 3");
}

TEST_F(ProvedorTotaisTest, ClassTypeDetailPutsClassesUnderEmployeesOrUnderTheGroupForTotals) {
  tx.InsertRows("PROFTIPOAULA", {"CODIGOEMPRESA", "CODIGOPROFTIPOAULA", "DESCRPROFTIPOAULA"},
                {{7, 1, "Regular"}, {7, 2, "Extra"}});
  // Ana alone has class rows, one for each type. Bruno and Carla have none and must appear under
  // type 0 rather than vanish from the tree.
  tx.InsertRows("CALCULOPROF",
                {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOPROFTIPOAULA", "CODIGOEVENTO"},
                {{7, 202401, 1, 1, 1}, {7, 202401, 1, 2, 1}});
  // pQuebra 1 puts no group between the company and the employees. With pTipoRel 3 the classes
  // come below each employee, so the contracts hang on the class nodes at level 2.
  Executar({{"pQuebra", "1"}, {"pDetalharTipoAula", "1"}, {"pTipoRel", "3"}});
  EXPECT_EQ(Arvore(), (std::vector<TLinha>{
                          {1, 0, "7 - Empresa Teste", "7", 0},
                          {2, 1, "Empregado: 1 - Ana", "1", 1},
                          {3, 2, "Tipo Aula: 1 - Regular", "1", 2},
                          {4, 2, "Tipo Aula: 2 - Extra", "2", 2},
                          {5, 1, "Empregado: 2 - Bruno", "2", 1},
                          {6, 5, "Tipo Aula: 0 - Sem tipo de aula", "0", 2},
                          {7, 1, "Empregado: 3 - Carla", "3", 1},
                          {8, 7, "Tipo Aula: 0 - Sem tipo de aula", "0", 2},
                      }));
  EXPECT_EQ(adm.NivelContrato(), 2);
  // Node 4 is Ana's second class type. Her contract is found under each of her class nodes, and
  // the row carries the type of the node it was reached through.
  No(4);
  EXPECT_EQ(adm.CdsContratos().FieldByName("CodigoProfTipoAula").AsInteger(), 2);

  // The class-type summary instance: classes right under the group.
  TkrolDPListarRolTotal prof;
  // A second provider with its own parameters, which leaves adm and its tree as they were.
  auto& p = prof.GetParams();
  p.SetValues("pCodigoEmpresa", "7");
  p.SetValues("pCodigoPerCalculo", "202401");
  p.SetValues("pQuebra", "1");
  p.SetValues("pDetalharTipoAula", "1");
  // pTipoRel 2 drops the employee level: type 0 now gathers Bruno and Carla in one node, and the
  // contracts hang at level 1.
  p.SetValues("pTipoRel", "2");
  prof.Execute();
  std::vector<std::string> descr;
  auto& q = prof.CdsQuebra();
  for (q.First(); !q.Eof(); q.Next()) descr.push_back(q.FieldByName("Descr").AsString());
  EXPECT_EQ(descr, (std::vector<std::string>{"7 - Empresa Teste", "Tipo Aula: 0 - Sem tipo de aula",
                                             "Tipo Aula: 1 - Regular", "Tipo Aula: 2 - Extra"}));
  EXPECT_EQ(prof.NivelContrato(), 1);
}

TEST_F(ProvedorTotaisTest, RulesOfEachFormForTheContractAndTheNode) {
  // This test's own definitions of rules the schema also ships.
  tx.Exec("DELETE FROM RELCALCREGRA WHERE NUMREGRA IN (269, 352, 455)");
  // Rule 269 totals the company's provents (4734.5), 455 gives the fixed rate 2.5, and 352 adds up
  // the events under "07.01" by contract type: 90 + 112.5 = 202.5 for type 1 and 201.1 for type 2.
  tx.InsertRows("RELCALCREGRA", {"NUMREGRA", "DESCRREGRA", "ESCOPO", "FORMA", "PARAMETRO", "TIPOTEXTO", "CHAVE", "VALOR"},
                {{269, "Proventos da empresa", "G", "T", "P", "V", Variant::Null(), Variant::Null()},
                 {455, "Alíquota", "G", "K", Variant::Null(), "Q", Variant::Null(), 2.5},
                 {352, "INSS por tipo de contrato", "Q", "E", "07.01", "V", "TIPOCONTR", Variant::Null()}});
  Executar();
  // Value and text are checked apart because they can differ: a date rule has value 0 and a text.
  // In rol(170;d;k) the second number picks the dimension, 1 for contract type and 2 for
  // situation, and the third picks the key. rol(401;1) leaves out Carla, who is on leave: 1000 +
  // 2234.5 = 3234.5.
  struct Caso {
    int no;
    bool resumo;
    const char* regra;
    double valor;
    const char* texto;
  } casos[] = {
      // Ana, the employee level
      {3, false, "rol(100)", 1000, "1.000,00"},
      {3, false, "rol(102)", 90, "90,00"},
      {3, false, "rol(103)", 910, "910,00"},  // an expression rule; the net event 5020 is not a provent
      {3, false, "rol(104)", 1000, "1.000,00"},
      {3, false, "rol(100)+ rol(102)", 1090, "1.090,00"},
      {3, false, "rol(100) - rol(102) - rol(103)", 0, "0,00"},
      {3, false, "rol(3)", 0, "01/01/2020"},
      // Carla's leave text
      {4, false, "rol(20)", 0, "10/01/2024 a 20/01/2024"},
      // group rules take the tree's node whatever the summary switch says
      {1, false, "rol(150)", 4734.5, "4.734,50"},
      {2, false, "rol(150)", 2500, "2.500,00"},
      // employee rules take the node in summary mode
      {1, true, "rol(102)", 523.6, "523,60"},
      {5, true, "rol(100)", 2234.5, "2.234,50"},
      // counts and keys
      {1, false, "rol(170)", 3, "3"},
      {1, false, "rol(170;1;1)", 2, "2"},
      {1, false, "rol(170;2;3)", 1, "1"},
      {1, false, "rol(170;1;01)", 0, "0"},  // a key is a code's text: "01" is not code 1
      {1, false, "rol(401;1)", 3234.5, "3.234,50"},
      {1, false, "rol(407;3)", 1, "1"},
      {1, false, "rol(352;1)", 202.5, "202,50"},
      {1, false, "rol(352;0)", 0, "0,00"},
      {1, false, "rol(352;0)+rol(352;1)+ rol(352;2)", 403.6, "403,60"},
      // a rate, and a rate applied to a company total
      {3, false, "rol(455)", 2.5, "2,5"},
      {3, false, "rol(269)/100*rol(455)", 118.3625, "118,36"},
  };
  for (const auto& c : casos) {
    No(c.no);
    // The switch stays as the last case left it, so it is set for each case before the rule is
    // evaluated.
    adm.ModoResumo = c.resumo;
    const auto r = adm.ProcessarRegra(c.regra);
    // The value is not rounded, only the text is: 4734.5 / 100 * 2.5 gives 118.3625 but prints
    // "118,36". The tolerance absorbs the floating-point error of the sums.
    EXPECT_NEAR(r.Valor, c.valor, 1e-9) << c.regra << " at node " << c.no;
    EXPECT_EQ(r.Texto, c.texto) << c.regra << " at node " << c.no;
  }
  // A key that matches no contract, such as rol(352;0), is a valid question with the answer zero
  // and must not raise a notice.
  EXPECT_EQ(adm.Aviso().Count(), 0);
}

// The insured kind (dimension 5): Bruno's contract type is a director's
// ('04'), so he is "1" and the others "0"; a rule that asks for the
// employees' base inside a rule keyed on the kind gives the employees' part
// to "0" and nothing to "1", so the two keys add up to the whole once.
TEST_F(ProvedorTotaisTest, TheInsuredKindKeySeparatesDirectorsAndNarrowsNestedKeys) {
  tx.InsertRows("TIPOCONTRATO", {"CODIGOTIPOCONTR", "DESCRTIPOCONTR", "TIPOCONTR"},
                {{1, "CLT", "01"}, {2, "Diretor", "04"}});
  // Both numbers are cleared first, so that each resolves to the definition inserted below and not
  // to a row already in the table.
  tx.Exec("DELETE FROM RELCALCREGRA WHERE NUMREGRA IN (117, 176)");
  tx.InsertRows("RELCALCREGRA", {"NUMREGRA", "DESCRREGRA", "ESCOPO", "FORMA", "PARAMETRO", "TIPOTEXTO", "CHAVE", "VALOR"},
                {{117, "Base INSS empresa", "F", "B", "07.01.01", "V", Variant::Null(), Variant::Null()},
                 {176, "RAT", "Q", "X", "rol(117;5;0)*2/100", "V", "SEGURADO", Variant::Null()}});
  Executar();
  // If the inner key 0 were not narrowed by the outer key, rol(176;0) and rol(176;1) would each
  // give 50, and their sum would be 100 instead of 50.
  struct Caso {
    const char* regra;
    double valor;
  } casos[] = {
      {"rol(117)", 4734.5},       // 1.000,00 + 2.234,50 + 1.500,00
      {"rol(117;5;1)", 2234.5},   // the director alone
      {"rol(117;5;0)", 2500},     // the employees
      {"rol(176)", 50},           // 2 % of the employees' 2.500,00
      {"rol(176;0)", 50},
      {"rol(176;1)", 0},          // no RAT on the director's pay
      {"rol(176;0)+rol(176;1)", 50},
  };
  No(1);
  adm.ModoResumo = true;  // the company's totals
  for (const auto& c : casos) EXPECT_NEAR(adm.ProcessarRegra(c.regra).Valor, c.valor, 1e-9) << c.regra;
  EXPECT_EQ(adm.Aviso().Count(), 0);
}

TEST_F(ProvedorTotaisTest, UnknownRulesAndBadTextsGiveNothingAndOneNoticeEach) {
  Executar();
  No(3);
  // The texts cover an unknown number, an unclosed bracket, a dangling operator, a rule number
  // that is not numeric, a text that is no rule, one argument too many and a dimension that is
  // refused. Each must cost exactly one notice, hence the 7 below.
  for (const char* texto : {"rol(9999)", "rol(100", "rol(100)+", "rol(x)", "select 1", "rol(100;1;2;3)", "rol(100;9;1)"}) {
    const auto r = adm.ProcessarRegra(texto);
    EXPECT_EQ(r.Valor, 0) << texto;
    EXPECT_EQ(r.Texto, "") << texto;
  }
  const int avisos = adm.Aviso().Count();
  EXPECT_EQ(avisos, 7);
  // Repeating a text that has already been reported adds no notice, so a report that evaluates the
  // same bad rule on every line does not flood the list.
  adm.ProcessarRegra("rol(9999)");
  adm.ProcessarRegra("rol(100");
  EXPECT_EQ(adm.Aviso().Count(), avisos);
  // A rule whose expression names itself stops instead of recursing forever.
  tx.Insert("RELCALCREGRA", {{"NUMREGRA", 998}, {"DESCRREGRA", "Circular"}, {"ESCOPO", "F"}, {"FORMA", "X"},
                             {"PARAMETRO", "rol(998)+1"}, {"TIPOTEXTO", "V"}});
  Executar();
  No(3);
  // The circular rule ends like the refused texts above, with an empty text, and not with the
  // "0,00" of a real zero.
  EXPECT_EQ(adm.ProcessarRegra("rol(998)").Texto, "");
}

TEST_F(ProvedorTotaisTest, DatasetsFollowTheCurrentContractAndNode) {
  Executar();
  No(3);  // Ana
  // Events come in code order. Event 902 is listed although its amount is zero.
  EXPECT_EQ(Coluna(adm.CdsEventos(), "CodigoEvento"), (std::vector<int>{1, 901, 902, 950, 5020}));
  EXPECT_EQ(Coluna(adm.CdsProventos(), "CodigoEvento"), std::vector<int>{1});
  EXPECT_EQ(Coluna(adm.CdsDescontos(), "CodigoEvento"), (std::vector<int>{901, 902}));
  // Walking the events between calls keeps the position.
  adm.CdsEventos().First();
  adm.CdsEventos().Next();
  EXPECT_EQ(adm.CdsEventos().FieldByName("CodigoEvento").AsInteger(), 901);
  // EVENTO fields are read for the row the events dataset stands on, 901 here, so the cursor must
  // not move between the positioning and this call.
  EXPECT_EQ(adm.PegarValorCampo("EVENTO", "DESCREVENTO").AsString(), "INSS");
  No(4);  // Carla
  EXPECT_EQ(Coluna(adm.CdsEventos(), "CodigoEvento"), (std::vector<int>{1, 901}));
  EXPECT_EQ(adm.PegarValorCampo("TIPOCONTRATO", "TIPOCONTR").AsInteger(), 1);

  No(1);  // company: summed events, contract types and situations under it
  auto& resumo = adm.CdsResumoEventos();
  // An ASSERT, because the amount below is read from the row that Locate finds.
  ASSERT_TRUE(resumo.Locate("CodigoEvento", 1));
  // The event's amounts of all three contracts: 1000 + 2000 + 1500.
  EXPECT_DOUBLE_EQ(resumo.FieldByName("Valor").AsFloat(), 4500);
  EXPECT_EQ(Coluna(adm.CdsTipoContrato(), "CodigoTipoContr"), (std::vector<int>{1, 2}));
  EXPECT_EQ(Coluna(adm.CdsSituacao(), "CodigoSit"), (std::vector<int>{1, 3}));
  // 902 stays in the summary too, although its total is zero; the base event 950 and the net event
  // 5020 stay out.
  EXPECT_EQ(Coluna(adm.CdsResumoDescontos(), "CodigoEvento"), (std::vector<int>{101, 901, 902}));
  No(5);  // branch 10
  EXPECT_EQ(Coluna(adm.CdsTipoContrato(), "CodigoTipoContr"), std::vector<int>{2});
  // The method answers for certain tables only; another one raises an exception instead of
  // returning an empty value.
  EXPECT_THROW(adm.PegarValorCampo("USUARIO", "SENHA"), rtl::Exception);
}

TEST_F(ProvedorTotaisTest, PeriodByCompetenceAndEmptyPeriod) {
  // An empty period text counts as not given. Without a competence to fall back on the tree is
  // empty, and Execute does not throw.
  Executar({{"pCodigoPerCalculo", ""}});  // no period given: competence and kind
  EXPECT_EQ(Arvore().size(), 0u);         // pCompet not set: no period
  adm.GetParams().Param("pCompet").SetAsDate(EncodeDate(2024, 1, 1));
  adm.GetParams().SetValues("pCodigoTipoCalc", "1");
  // Execute is called directly because Executar would put period 202401 back and bypass the search
  // by competence.
  adm.Execute();
  EXPECT_EQ(Arvore().size(), 6u);
  EXPECT_EQ(adm.CodigoPerCalculo(), 202401);

  // A second period of the competence: a contract's events of both add up,
  // one line per event.
  tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 7}, {"CODIGOPERCALCULO", 202405}, {"CODIGOTIPOCALC", 1},
                               {"COMPET", EncodeDate(2024, 1, 1)}});
  // Event 1 already exists for Ana in the first period and event 2 does not, so the two rows test
  // both adding to a line and creating a new one.
  for (const auto& [ev, valor] : std::vector<std::pair<int, double>>{{1, 250}, {2, 10}})
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 7}, {"CODIGOPERCALCULO", 202405}, {"CODIGOFUNCCONTR", 1},
                                {"CODIGOEVENTO", ev}, {"VALOREVENTO", valor}, {"BASEEVENTO", 0}});
  adm.Execute();
  No(1);
  adm.ModoResumo = true;
  EXPECT_EQ(adm.ProcessarRegra("rol(150)").Texto, "4.994,50");  // 4.734,50 + 250 + 10
  No(3);  // Ana, contract 1
  adm.ModoResumo = false;
  EXPECT_EQ(Coluna(adm.CdsEventos(), "CodigoEvento"), (std::vector<int>{1, 2, 901, 902, 950, 5020}));
  // Ana's provents over both periods: 1000 + 250 + 10.
  EXPECT_EQ(adm.ProcessarRegra("rol(100)").Texto, "1.260,00");

  // pCompet and pCodigoTipoCalc are still set from above and would find data. The empty result
  // shows that a period given by code takes precedence over them.
  Executar({{"pCodigoPerCalculo", "202402"}});  // a period without calculation
  EXPECT_TRUE(adm.CdsQuebra().IsEmpty());
  EXPECT_TRUE(adm.CdsContratos().IsEmpty());
  EXPECT_TRUE(adm.CdsResumoEventos().IsEmpty());
  EXPECT_TRUE(adm.CdsTipoContrato().IsEmpty());
  adm.ModoResumo = true;
  // With no node to stand on, known rules still answer with a formatted zero, "0,00" for an amount
  // and "0" for a count, unlike the empty text of an unknown rule.
  EXPECT_EQ(adm.ProcessarRegra("rol(150)").Texto, "0,00");
  EXPECT_EQ(adm.ProcessarRegra("rol(170)").Texto, "0");
}

TEST_F(ProvedorTotaisTest, SelectionsFilterTheTreeAndBadOnesAreRefused) {
  // "1..2" is a range of contracts. It leaves out Carla (3), and contract type 1 then leaves out
  // Bruno, so the two selections apply together.
  Executar({{"pCodigoFuncContr", "1..2"}, {"pCodigoTipoContrato", "1"}});
  EXPECT_EQ(Arvore().size(), 3u);  // company, branch 2, Ana
  // Placed as it is in a query's condition, this text would close the bracket and make the
  // condition true for every row. Each selection must refuse it before any query is built from it.
  for (const char* param : {"pCodigoEstab", "pCodigoFuncContr", "pCodigoTipoContrato", "pCodigoTerc"}) {
    // A new provider for each parameter, so the exception can come only from the one under test
    // and not from a value left by the previous round.
    TkrolDPListarRolTotal outro;
    outro.GetParams().SetValues("pCodigoEmpresa", "7");
    outro.GetParams().SetValues("pCodigoPerCalculo", "202401");
    outro.GetParams().SetValues(param, "1) OR (1=1");
    EXPECT_THROW(outro.Execute(), Kutilinclusao::EFiltroInvalido) << param;
  }
}

// A plain TEST without the fixture, since creating the instances needs no payroll rows.
TEST(ProvedorTotaisRegistro, MadeByClassNamePerInstance) {
  // The second name tells instances of one class apart: "RelCal" and "RelCalProf" must give two
  // objects, so that each keeps its own parameters and tree.
  auto* relcal = Kutilform::CriarDMComo<TkrolDPListarRolTotal>("TkrolDPListarRolTotal", "RelCal");
  auto* prof = Kutilform::CriarDMComo<TkrolDPListarRolTotal>("TkrolDPListarRolTotal", "RelCalProf");
  ASSERT_NE(relcal, nullptr);
  ASSERT_NE(prof, nullptr);
  EXPECT_NE(relcal, prof);
  // Instances are released through the same pair of names they were made with; the test does not
  // delete the pointers itself.
  Kutilform::DestruirDM("TkrolDPListarRolTotal", "RelCalProf");
  Kutilform::DestruirDM("TkrolDPListarRolTotal", "RelCal");
}

}  // namespace
