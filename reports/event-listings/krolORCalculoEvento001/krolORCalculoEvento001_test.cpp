// The layout-001 event listing run through the host path on the test
// database: the sample calculation, and fixture periods (code 202490 of
// companies 1 and 2) that hold only the rows a behaviour needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "PageLayout.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"

namespace {

using krwtest::ParamValues;
using rtl::EncodeDate;
using rtl::Variant;
using Textos = std::vector<std::string>;

// The same text as the initial MascaraValor of the report class. Expected amounts go through it in
// Fmt, so a change to one mask has to be made in the other or the comparisons fail.
constexpr const char* kMascara = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";
constexpr int kPeriodo = 202490;

// The fixture branch sends an empty pCodigoEmpresa, which the report reads as 0, so the dataset is
// not filtered and fixtures of companies 1 and 2 can appear together. With fixture false, the
// caller's parameters go in as they are.
krwhost::RunResult Rodar(ParamValues p = {}, bool fixture = true) {
  if (fixture) {
    p.emplace_back("pCodigoPerCalculo", std::to_string(kPeriodo));
    p.emplace_back("pCodigoEmpresa", "");
  }
  return krwtest::RunReport("krolORCalculoEvento001", std::string(), p);
}

std::string Trim(const std::string& s) {
  // Text of blanks alone gives npos, and substr from there would throw, so it is turned into an
  // empty string. Only spaces are stripped; other white space stays.
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}
// Expected amounts are written as numbers and formatted by the same function the report uses, then
// trimmed because Objeto trims the printed texts too.
std::string Fmt(double v) { return Trim(Krolsfuncoes_u::kFormatStr(kMascara, Variant(v))); }

// The trimmed texts of an object in each printed section of a number.
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  // A blank text stays in the list as an empty string, so the size counts printed occurrences and
  // positions match between objects of the same section. ZeroValuesAndKindFive depends on that for
  // its empty amount.
  Textos t = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& x : t) x = Trim(x);
  return t;
}
int Conta(const krwhost::RunResult& r, int secao) {
  // Counts printings over all pages; the comparison adds 1 or 0.
  int n = 0;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) n += s.Number == secao;
  return n;
}
// A part of the text is enough, so a negative check such as the one for 77.01.05 rules the code
// out anywhere in the printed captions.
bool Contem(const Textos& t, const std::string& s) {
  for (const auto& x : t)
    if (x.find(s) != std::string::npos) return true;
  return false;
}
// What the run printed, one entry per section: its number and the trimmed
// text of its first object and, for event lines, the amounts.
Textos Roteiro(const krwhost::RunResult& r, std::initializer_list<int> secoes) {
  // Sections come in print order, so a test can check what follows what. A discount of 30 on event
  // 4901 gives "13:4901||30,00|" in form: the empty provents column keeps its separator, which
  // tells discounts from provents.
  Textos t;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      if (std::find(secoes.begin(), secoes.end(), s.Number) == secoes.end()) continue;
      std::string linha = std::to_string(s.Number) + ":";
      for (const auto& o : s.Objects) {
        const std::string x = Trim(o.Text);
        if (s.Number == 13 && o.Name != "etqTotEvento" && o.Name != "etqTotProv" && o.Name != "etqTotDesc")
          continue;
        // Outside section 13 the first object alone is taken, recognised by its address since
        // names differ from section to section.
        if (s.Number != 13 && &o != &s.Objects.front()) continue;
        linha += x + "|";
      }
      t.push_back(linha);
    }
  return t;
}

class CalculoEvento001 : public ::testing::Test {
 protected:
  // The sample data supplies what the fixtures do not insert, such as the companies, the contracts
  // with their names, and event 5020.
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  // The three dates differ on purpose, so a test can tell which one the report used: the quotation
  // message names 01/02/2024, while the dependants' deduction is looked up for the payment date,
  // 05/03/2024.
  static void Periodo(krwtest::TestTransaction& tx, int empresa = 1, int tipo = 1,
                      Variant dissidio = Variant()) {
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", empresa},
                                 {"CODIGOPERCALCULO", kPeriodo},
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
                          const std::string& organ = "01") {
    // The contract itself must already be in the sample data; this adds only its placement and its
    // link to the period. DATATRANSF and DATALOCAL carry the same date, which ties the period to
    // this placement. Tests that move the employee update the row by that date.
    tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", empresa},
                            {"CODIGOFUNCCONTR", contrato},
                            {"DATATRANSF", EncodeDate(2024, 2, 10)},
                            {"CODIGOESTAB", estab},
                            {"CLASSIFORGAN", organ}});
    tx.Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", empresa},
                                 {"CODIGOPERCALCULO", kPeriodo},
                                 {"CODIGOFUNCCONTR", contrato},
                                 {"DATALOCAL", EncodeDate(2024, 2, 10)}});
  }
  // A fixture event (codes 4900..4949): kind 'P', 'D', 'B' or a digit.
  static void TipoEvento(krwtest::TestTransaction& tx, int codigo, const std::string& tipo,
                         const std::string& estrut, const std::string& descr = {},
                         const std::string& refer = "0") {
    // Without a description the event is called by its code, for example "Evento 4901". Tests that
    // sort or print descriptions pass their own.
    tx.Insert("EVENTO", {{"CODIGOEVENTO", codigo},
                         {"DESCREVENTO", descr.empty() ? "Evento " + std::to_string(codigo) : descr},
                         {"TIPOEVENTO", tipo},
                         {"REFEREVENTO", refer},
                         {"CODIGOESTRUT", estrut},
                         {"CODIGOPROCED", 0}});
  }
  // The arguments run value, base, reference, while the table columns are listed in another order.
  // For event 5020 the base and the reference hold numbers of dependants, not money.
  static void Evento(krwtest::TestTransaction& tx, int empresa, int contrato, int codigo, double valor,
                     double base = 0, double refer = 0) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", empresa},
                                {"CODIGOPERCALCULO", kPeriodo},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", codigo},
                                {"REFEREVENTO", refer},
                                {"VALOREVENTO", valor},
                                {"BASEEVENTO", base}});
  }
  static void Imposto(krwtest::TestTransaction& tx, int empresa, int contrato,
                      const std::vector<std::pair<std::string, Variant>>& valores) {
    // Column names and values grow together in the loop, so position n of one belongs to position
    // n of the other. The four leading entries are the key of the row.
    std::vector<std::string> colunas{"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "COMPROCESSO"};
    std::vector<Variant> linha{empresa, kPeriodo, contrato, "1"};
    for (const auto& [c, v] : valores) {
      colunas.push_back(c);
      linha.push_back(v);
    }
    tx.InsertRows("IMPOSTOCALCULO", colunas, {linha});
  }
  // The end date is null by default, which stands for a leave still running at the end of the
  // payroll. The company is fixed at 1.
  static void Afastamento(krwtest::TestTransaction& tx, int contrato, rtl::TDateTime inicio, int seq,
                          int situacao, Variant termino = Variant()) {
    tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1},
                              {"CODIGOFUNCCONTR", contrato},
                              {"DATAAFAST", inicio},
                              {"SEQ", seq},
                              {"DATATERMINO", termino},
                              {"CODIGOSIT", situacao}});
  }
  // One employee of company 1 (contract 8) with a salary event.
  static void Basico(krwtest::TestTransaction& tx) {
    // The base that many tests extend. Its event appears in their expected lists as 4900 with an
    // amount of 3000, so changing either here changes those results.
    Periodo(tx);
    Funcionario(tx, 1, 8);
    TipoEvento(tx, 4900, "P", "01.01.01", "Salário fixture");
    Evento(tx, 1, 8, 4900, 3000);
  }
};

// The version is read from the built plugin through the host, not from the class, so this also
// shows that the library loads and registers. It has to change together with Versao().
TEST_F(CalculoEvento001, PluginListsItsVersion) {
  EXPECT_EQ(krwhost::DescribePlugin(krwtest::BinaryDir() + "/plugins", "krolORCalculoEvento001").Versao,
            "[versao: 1.0.27.1]");
}

TEST_F(CalculoEvento001, SampleRunShowsEmployeesVacationStatementAndSummaries) {
  // By default the February monthly calculation.
  const auto mensal = Rodar({}, false);
  // The list must not be empty before front() is used on it. The rfind from position 0 then tests
  // a prefix, as the rest of the caption is not fixed.
  ASSERT_FALSE(Objeto(mensal, 1, "etqCalculo").empty());
  EXPECT_EQ(Objeto(mensal, 1, "etqCalculo").front().rfind("Cálculo: Mensal ", 0), 0u)
      << Objeto(mensal, 1, "etqCalculo").front();

  const auto r = Rodar({{"pCodigoPerCalculo", "202408"}}, false);
  // An assertion that stops the test: a message would mean a refused run, and the checks below
  // would then fail for an unrelated reason.
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_FALSE(Objeto(r, 8, "etqNome").empty());
  EXPECT_GT(Conta(r, 10), 0);
  EXPECT_GT(Conta(r, 13), 0);
  EXPECT_TRUE(Contem(Objeto(r, 18, "etqTituloBloco"), "Demostrativo de Férias"));
  EXPECT_TRUE(Contem(Objeto(r, 18, "etqTituloBloco"), "Total do Demostrativo de Férias"));
  EXPECT_TRUE(Contem(Objeto(r, 16, "etqSitDescr"), "Por situação:"));
  const auto linhas = Objeto(r, 19, "etqLinha");
  EXPECT_TRUE(Contem(linhas, "FGTS"));
  EXPECT_TRUE(Contem(linhas, "IRRF"));
}

// ---------------------------------------------------------------- situations

TEST_F(CalculoEvento001, SituationInForceAtTheEndOfThePayroll) {
  struct Afast {
    rtl::TDateTime inicio;
    int seq, situacao;
    Variant termino;
  };
  struct Caso {
    const char* nome;
    std::vector<Afast> afastamentos;
    const char* esperado;
  };
  const auto d = [](int dia) { return EncodeDate(2024, 2, dia); };
  // The payroll ends on 29/02/2024. A leave that ended on the 20th leaves the employee working; of
  // two open ones the start on the 10th beats the 1st; on equal starts sequence 2 beats 1. In the
  // last two cases the later leave has kind 27 or 99, so the earlier one is shown although it
  // started first.
  const std::vector<Caso> casos{
      {"none", {}, "Trabalhando"},
      {"ended", {{d(1), 1, 6001, d(20)}}, "Trabalhando"},
      {"later start wins", {{d(1), 1, 6001, Variant()}, {d(10), 1, 6002, Variant()}}, "Licença B"},
      {"equal start, higher seq", {{d(10), 2, 6001, Variant()}, {d(10), 1, 6002, Variant()}}, "Licença A"},
      {"kind 27 passed over", {{d(1), 1, 6001, Variant()}, {d(10), 1, 6027, Variant()}}, "Licença A"},
      {"kind 99 passed over", {{d(1), 1, 6002, Variant()}, {d(10), 1, 6099, Variant()}}, "Licença B"},
  };
  for (const auto& c : casos) {
    // A transaction for each case, so the same fixture keys can be inserted again and no leave of
    // one case reaches the next.
    krwtest::TestTransaction tx;
    Basico(tx);
    for (auto [codigo, descr, tipo] :
         {std::tuple{6001, "Licença A", 0}, std::tuple{6002, "Licença B", 0},
          std::tuple{6027, "Licença 27", 27}, std::tuple{6099, "Licença 99", 99}})
      tx.Insert("SITUACAO", {{"CODIGOSIT", codigo}, {"DESCRSIT", descr}, {"TIPOSIT", tipo}});
    for (const auto& a : c.afastamentos) Afastamento(tx, 8, a.inicio, a.seq, a.situacao, a.termino);
    const auto r = Rodar();
    EXPECT_EQ(Objeto(r, 8, "etqSituacao"), Textos{c.esperado}) << c.nome;
  }
}

// A situation code beyond 4999 is a group of its own; the counts come in
// ascending code order.
TEST_F(CalculoEvento001, SituationsAreKeptByCodeWithoutBound) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Funcionario(tx, 1, 10);
  Evento(tx, 1, 10, 4900, 1000);
  tx.Insert("SITUACAO", {{"CODIGOSIT", 6001}, {"DESCRSIT", "Licença A"}, {"TIPOSIT", 0}});
  // Contract 8 is on leave and contract 10 is not, so the two employees fall into situations 6001
  // and 1 and both groups appear in one company.
  Afastamento(tx, 8, EncodeDate(2024, 2, 1), 1, 6001);
  const auto r = Rodar({{"pQuebra", "1"}, {"pQuebraSituacao", "1"}});
  ASSERT_TRUE(r.Messages.empty());
  const auto titulos = Objeto(r, 14, "etqQuebra");
  EXPECT_TRUE(Contem(titulos, "Total da Situação: 1 - Trabalhando"));
  EXPECT_TRUE(Contem(titulos, "Total da Situação: 6001 - Licença A"));
  // The company's counts: both situations, ascending.
  const auto codigos = Objeto(r, 16, "etqSitCod");
  const auto descricoes = Objeto(r, 16, "etqSitDescr");
  ASSERT_GE(codigos.size(), 3u);
  // The company closes after its situations, so its own lines are the last three: the caption
  // line, which has no code, then 1 and 6001. The size check above keeps end() - 3 inside the
  // list.
  EXPECT_EQ(Textos(codigos.end() - 3, codigos.end()), (Textos{"", "1", "6001"}));
  EXPECT_EQ(descricoes.back(), "Licença A");
}

// ---------------------------------------------------------------- group keys

TEST_F(CalculoEvento001, OrgChartLevelsKeyOnTheCodeCut) {
  krwtest::TestTransaction tx;
  Basico(tx);
  // Basico places the employee in unit 01; the update moves that row to a three-part code so that
  // there is something to cut.
  tx.Exec(
      "UPDATE FUNCLOCAL SET CLASSIFORGAN = '77.01.05' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 8 AND "
      "DATATRANSF = DATE '2024-02-10'");
  for (auto [c, d] :
       {std::pair{"77", "Diretoria"}, std::pair{"77.01", "Vendas"}, std::pair{"77.01.05", "Balcão"}})
    tx.Insert("ORGANOGRAMA", {{"CODIGOEMPRESA", 1}, {"CLASSIFORGAN", c}, {"DESCRORGAN", d}});
  {
    // Without pNivelOrgram there is a single org-chart level, 5, and its key is the whole code.
    const auto r = Rodar({{"pQuebra", "3"}});
    EXPECT_TRUE(Contem(Objeto(r, 14, "etqQuebra"), "Orgranograma: 77.01.05 Balcão")) << "whole code";
  }
  // Two levels, 5 and 6, take one and two parts of the code: 77 and 77.01. The third part is no
  // key any more, so 77.01.05 must not be printed even though the employee belongs to it.
  const auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrgram", "2"}});
  const auto t = Objeto(r, 14, "etqQuebra");
  EXPECT_TRUE(Contem(t, "Orgranograma: 77 Diretoria"));
  EXPECT_TRUE(Contem(t, "Orgranograma: 77.01 Vendas"));
  EXPECT_FALSE(Contem(t, "77.01.05"));
}

TEST_F(CalculoEvento001, KeysDifferingInLetterCaseDoNotBreak) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Funcionario(tx, 1, 10, 1, "ab.01");
  Evento(tx, 1, 10, 4900, 1000);
  tx.Exec(
      "UPDATE FUNCLOCAL SET CLASSIFORGAN = 'AB.01' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 8 AND "
      "DATATRANSF = DATE '2024-02-10'");
  const auto r = Rodar({{"pQuebra", "3"}});
  int fechamentos = 0;
  for (const auto& t : Objeto(r, 14, "etqQuebra")) fechamentos += t.rfind("Total do Orgranograma", 0) == 0;
  // One closing means AB.01 and ab.01 were taken as the same unit. The next check makes sure that
  // both employees were printed, since a single closing would also result if one had been dropped.
  EXPECT_EQ(fechamentos, 1);
  EXPECT_EQ(Objeto(r, 8, "etqNome").size(), 2u);
}

// ---------------------------------------------------------------- run

// pQuebra 3 with two org-chart levels and the situation: levels 3 to 7,
// closed innermost first after the last employee, with no page end (the
// captions alone, so that nothing overflows the page).
TEST_F(CalculoEvento001, LevelsCloseInnermostFirst) {
  krwtest::TestTransaction tx;
  Basico(tx);
  tx.Exec(
      "UPDATE FUNCLOCAL SET CLASSIFORGAN = '01.01' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 8 AND "
      "DATATRANSF = DATE '2024-02-10'");
  const auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrgram", "2"}, {"pQuebraSituacao", "1"}, {"pTipo", "0"}});
  Textos totais;
  for (const auto& t : Objeto(r, 14, "etqQuebra"))
    if (t.rfind("Total", 0) == 0) totais.push_back(t.substr(0, t.find(':')));
  // The captions are cut at the colon, so the two org-chart levels read alike. Five closings match
  // levels 7 down to 3.
  EXPECT_EQ(totais, (Textos{"Total da Situação", "Total do Orgranograma", "Total do Orgranograma",
                            "Total da Filial", "Total da Empresa"}));
  EXPECT_EQ(r.Document.Pages.size(), 1u);
}

TEST_F(CalculoEvento001, EmployeeOrderInsideTheCompany) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Funcionario(tx, 1, 10);
  Evento(tx, 1, 10, 4900, 1000);
  tx.Exec(
      "UPDATE FUNCCONTRATO SET NOMEFUNC = 'Aaron Teste' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 10");
  // Both ways of walking are covered: with poStep_1 0 and the company as sole level the report
  // follows the dataset's index by contract, 8 before 10; with 1 it sorts a matrix by name and
  // Aaron comes first.
  EXPECT_EQ(Objeto(Rodar({{"pQuebra", "1"}, {"poStep_1", "0"}}), 8, "etqFunc"), (Textos{"8", "10"}));
  EXPECT_EQ(Objeto(Rodar({{"pQuebra", "1"}, {"poStep_1", "1"}}), 8, "etqFunc"), (Textos{"10", "8"}));
}

TEST_F(CalculoEvento001, CompanyOrder) {
  krwtest::TestTransaction tx;
  Basico(tx);
  // The second company needs a period row of its own, since periods are keyed by company and code.
  Periodo(tx, 2);
  Funcionario(tx, 2, 4);
  Evento(tx, 2, 4, 4900, 1000);
  // 1 "Comercial Araucária", 2 "Colégio Ipê": by code, then by name.
  EXPECT_EQ(Objeto(Rodar({{"pQuebra", "2"}}), 8, "etqNome"), (Textos{"Heitor Barbosa", "Queila Moraes"}));
  EXPECT_EQ(Objeto(Rodar({{"pQuebra", "2"}, {"pOrdenarEmpresa", "2"}}), 8, "etqNome"),
            (Textos{"Queila Moraes", "Heitor Barbosa"}));
  // A definition without the parameter orders by code.
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORCalculoEvento001.json");
  // Taking the parameter out of the definition exercises the ParamExists test in LerParametros,
  // whose default of 1 orders by company code. Rodar cannot take a definition, so the run is
  // started directly and the period is passed by hand.
  std::erase_if(def.Params, [](const krw::ParamDef& p) { return p.Name == "pOrdenarEmpresa"; });
  const auto r = krwtest::RunReport("krolORCalculoEvento001", def,
                                    {{"pCodigoPerCalculo", std::to_string(kPeriodo)}, {"pQuebra", "2"}});
  EXPECT_EQ(Objeto(r, 8, "etqNome"), (Textos{"Heitor Barbosa", "Queila Moraes"}));
}

// Pages ending below the deepest level are lowered to it: with the company
// alone, the heading carries the company's number, not the establishment's.
TEST_F(CalculoEvento001, PageBreakDepthIsLoweredToTheGroupDepth) {
  krwtest::TestTransaction tx;
  Periodo(tx);
  // The employee is placed in establishment 2 on purpose: in establishment 1 the company's number
  // and the establishment's would be the same and the test could not tell them apart.
  Funcionario(tx, 1, 8, 2);
  TipoEvento(tx, 4900, "P", "01.01.01");
  Evento(tx, 1, 8, 4900, 3000);
  const auto cabecalho = [](const krwhost::RunResult& r) { return Objeto(r, 1, "etqInscricao").front(); };
  // The first run asks for level 3 + 2 = 5 but has only level 3, so it prints the number of
  // establishment 1, ending in 0181. The second has level 4 for both depth and page end and prints
  // that of establishment 2, ending in 0262.
  EXPECT_EQ(cabecalho(Rodar({{"pQuebra", "1"}, {"pQuebraPagina", "3"}})), "CNPJ/CPF: 11222333000181");
  EXPECT_EQ(cabecalho(Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "2"}})), "CNPJ/CPF: 11222333000262");
}

TEST_F(CalculoEvento001, AgreementPayrollIsRefused) {
  krwtest::TestTransaction tx;
  // Calculation type 5 makes the payroll an agreement one. The run ends before any group is
  // opened, so there is a message and not even an empty page.
  Periodo(tx, 1, 5);
  Funcionario(tx, 1, 8);
  const auto r = Rodar();
  EXPECT_TRUE(r.Document.Pages.empty());
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Title, "Mensagem");
}

TEST_F(CalculoEvento001, MissingQuotationStopsTheRun) {
  krwtest::TestTransaction tx;
  Basico(tx);
  // The text is compared too, so the exception is caught by hand; ADD_FAILURE makes a run that
  // ends quietly fail. The date in the message is the first day of the payroll, the one used with
  // pDiaConver 0.
  try {
    Rodar({{"pMoeda", "77"}});
    ADD_FAILURE() << "run without a quotation";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Não existe cotação para 01/02/2024");
  }
}

// ---------------------------------------------------------------- employee values

// One employee's events by structure code, and where each lands: the
// contribution line (11), the group summary (15), or the FGTS and IRRF
// lines (19, first and second print).
TEST_F(CalculoEvento001, EventsByStructureCode) {
  struct Ev {
    const char* estrut;
    double valor, base;
  };
  // vez counts printings of the section from 0. Section 19 prints twice with the same object
  // names, first for FGTS and then for IRRF, so etqL0 alone would not say which line is meant.
  struct Esperado {
    int secao, vez;
    const char* objeto;
    double valor;
  };
  struct Caso {
    std::vector<Ev> eventos;
    std::vector<Esperado> esperado;
  };
  // Values of a repeated structure are added, but the highest base is kept: 98.02.01 with 90, 10
  // and 5 on bases 1000, 1200 and 800 gives 105 and 1200. Some events feed several places:
  // 98.01.02 puts its value of 32 in both etqL9 and etqL7. In the last case the base is 3000 -
  // 189.59 = 2810.41.
  const std::vector<Caso> casos{
      {{{"98.02.01", 90, 1000}}, {{11, 0, "s11_val_R11", 1000}, {15, 0, "s15_val_R14", 90}}},
      {{{"98.02.01", 90, 1000}, {"98.02.01", 10, 1200}, {"98.02.01", 5, 800}},
       {{11, 0, "s11_val_R11", 1200}, {15, 0, "s15_val_R14", 105}}},
      {{{"98.02.02", 40, 500}}, {{11, 0, "s11_val_R4", 500}, {15, 0, "s15_val_R14", 40}}},
      {{{"98.02.05", 20, 300}}, {{11, 0, "s11_val_R5", 300}, {15, 0, "s15_val_R14", 20}}},
      {{{"98.01.01", 160, 2000}},
       {{19, 0, "etqL0", 2000}, {19, 0, "etqL1", 160}, {15, 0, "s15_val_R15", 160}}},
      {{{"98.01.04", 56, 700}}, {{19, 0, "etqL4", 700}, {19, 0, "etqL5", 56}, {15, 0, "s15_val_R15", 56}}},
      {{{"98.01.02", 32, 400}}, {{19, 0, "etqL10", 400}, {19, 0, "etqL9", 32}, {19, 0, "etqL7", 32}}},
      {{{"98.01.07", 400, 1000}}, {{19, 0, "etqL14", 1000}, {19, 0, "etqL15", 400}, {19, 0, "etqL6", 1000}}},
      {{{"98.03.01", 100, 3000}}, {{19, 1, "etqL0", 3000}, {19, 1, "etqL1", 100}}},
      {{{"98.03.01", 100, 3000}, {"98.03.01", 20, 3200}}, {{19, 1, "etqL0", 3200}, {19, 1, "etqL1", 120}}},
      {{{"98.03.05", 50, 2500}}, {{19, 1, "etqL2", 2500}, {19, 1, "etqL3", 50}}},
      {{{"98.03.02", 45, 900}}, {{19, 1, "etqL2", 900}, {19, 1, "etqL3", 45}}},
      {{{"98.03.03", 30, 1500}}, {{19, 1, "etqL4", 1500}, {19, 1, "etqL5", 30}}},
      {{{"98.03.06", 12, 800}}, {{15, 0, "s15_val_R21", 800}, {19, 1, "etqL5", 12}}},
      // The income-tax deduction lowers its base.
      {{{"98.03.01", 100, 3000}, {"98.06.01", 189.59, 0}}, {{19, 1, "etqL0", 2810.41}}},
  };
  for (size_t i = 0; i < casos.size(); ++i) {
    krwtest::TestTransaction tx;
    Basico(tx);
    // Event 5020 is present in each test here that reads section 11, even with zero amounts; keep
    // it when a case is added.
    Evento(tx, 1, 8, 5020, 0, 0, 0);
    int codigo = 4910;
    // Each event gets a code of its own from 4910 up, even when structures repeat, because the
    // structure belongs to the event and not to the calculation row. The code is raised after both
    // inserts have used it.
    for (const auto& e : casos[i].eventos) {
      TipoEvento(tx, codigo, "B", e.estrut);
      Evento(tx, 1, 8, codigo++, e.valor, e.base);
    }
    const auto r = Rodar({{"pQuebra", "1"}});
    for (const auto& x : casos[i].esperado) {
      const auto t = Objeto(r, x.secao, x.objeto);
      // The list must reach the wanted printing before it is indexed. The case number in the
      // message is the position in casos.
      ASSERT_GT(t.size(), static_cast<size_t>(x.vez)) << i << " " << x.objeto;
      EXPECT_EQ(t[static_cast<size_t>(x.vez)], Fmt(x.valor)) << "case " << i << " " << x.objeto;
    }
    // The INSS bases' events are captioned as such, apart from the insured
    // employees' INSS a few lines below.
    if (i == 0) {
      EXPECT_EQ(Objeto(r, 15, "s15_cap_R14"), Textos{"INSS bases"});
      EXPECT_EQ(Objeto(r, 15, "s15_cap_R22"), Textos{"INSS segurado"});
    }
  }
}

// Vacation structures print no line: they go into the statements.
TEST_F(CalculoEvento001, VacationEventsPrintNoLine) {
  // The structures come from different branches of the code tree, and the outcome must be the same
  // for each. A line of its own beside the statement's would show 4910 twice in section 10, so the
  // exact list of two codes proves both that it is in the statement and that it is nowhere else.
  for (const char* estrut : {"98.03.04", "98.03.02", "03.01.01", "03.04.02", "97.02.02"}) {
    krwtest::TestTransaction tx;
    Basico(tx);
    TipoEvento(tx, 4910, "P", estrut, "Férias fixture");
    Evento(tx, 1, 8, 4910, 250, 900);
    const auto r = Rodar({{"pQuebra", "1"}});
    EXPECT_EQ(Objeto(r, 10, "etqEvento"), (Textos{"4900", "4910"})) << estrut;  // the statement's line
    EXPECT_EQ(Objeto(r, 18, "etqTituloBloco"),
              (Textos{"Demostrativo de Férias", "Total do Demostrativo de Férias"}))
        << estrut;
    EXPECT_EQ(Objeto(r, 13, "etqTotEvento"), (Textos{"4900", "4910"})) << estrut;  // group: event, statement
  }
}

TEST_F(CalculoEvento001, ZeroValuesAndKindFive) {
  krwtest::TestTransaction tx;
  Basico(tx);
  // Two zero events differ in structure and kind: 4910 prints a line with a blank amount, 4911
  // prints nothing.
  TipoEvento(tx, 4910, "B", "07.01.02", "Zero que imprime");
  TipoEvento(tx, 4911, "P", "01.01.02", "Zero que não imprime");
  TipoEvento(tx, 4912, "5", "01.09.01", "Tipo cinco");
  Evento(tx, 1, 8, 4910, 0);
  Evento(tx, 1, 8, 4911, 0);
  Evento(tx, 1, 8, 4912, 77);
  const auto r = Rodar({{"pQuebra", "1"}});
  EXPECT_EQ(Objeto(r, 10, "etqEvento"), (Textos{"4900", "4910", "4912"}));
  // The amounts stand in the order of the codes above, so the empty text belongs to 4910. The 77
  // of kind 5 shows in the provents column, yet the total below stays at 3000 and not 3077.
  EXPECT_EQ(Objeto(r, 10, "etqProv"), (Textos{Fmt(3000), "", Fmt(77)}));
  // Kind 5 enters no provents total.
  EXPECT_EQ(Objeto(r, 17, "etqTotFuncProv"), Textos{Fmt(3000)});
}

TEST_F(CalculoEvento001, DependantsFromEvent5020) {
  krwtest::TestTransaction tx;
  Basico(tx);
  // On event 5020 the base of 2 is the number of income-tax dependants and the reference of 1 the
  // number of family-allowance ones; neither is an amount.
  Evento(tx, 1, 8, 5020, 2500, 2, 1);
  const auto r = Rodar({{"pQuebra", "1"}});
  const double deducao = Krolsfuncoes_u::GetDeducaoPorDependenteIRRF(EncodeDate(2024, 3, 5));
  // The deduction is read from the tables and not written here. It must be above zero, or the
  // comparison of twice its value would prove nothing.
  ASSERT_GT(deducao, 0);
  EXPECT_EQ(Objeto(r, 11, "s11_pDepIR"), Textos{"2"});
  EXPECT_EQ(Objeto(r, 11, "s11_pDepSF"), Textos{"1"});
  EXPECT_EQ(Objeto(r, 11, "s11_R51"), Textos{Fmt(2 * deducao)});
}

TEST_F(CalculoEvento001, EmployeeWithoutEvents) {
  krwtest::TestTransaction tx;
  Basico(tx);
  // Contract 10 is in the period but has no event. By default it gets no block, though the
  // headcount of the group is still 2; with pImpFuncSEve it is printed with a provents total of
  // zero.
  Funcionario(tx, 1, 10);
  {
    const auto r = Rodar({{"pQuebra", "1"}});
    EXPECT_EQ(Objeto(r, 8, "etqFunc"), Textos{"8"});
    EXPECT_EQ(Objeto(r, 15, "s15_val_R19"), Textos{"2"});  // still counted
  }
  const auto r = Rodar({{"pQuebra", "1"}, {"pImpFuncSEve", "1"}});
  EXPECT_EQ(Objeto(r, 8, "etqFunc"), (Textos{"8", "10"}));
  EXPECT_EQ(Objeto(r, 17, "etqTotFuncProv"), (Textos{Fmt(3000), Fmt(0)}));
}

// ---------------------------------------------------------------- employee totals

TEST_F(CalculoEvento001, TotalsNetOfTheVacationStatement) {
  struct Caso {
    double descontoFerias;
    Textos totais, demonstrativo;
  };
  // Vacation events stay out of the first totals: 3500 - 600 = 2.900,00, not 5000 - 800. The
  // statement has its own: 1500 - 200 = 1.300,00. Without a vacation discount its net is left
  // blank. The nets are compared with literal text, the other amounts with Fmt.
  for (const auto& c : {Caso{200, {Fmt(3500), Fmt(600), "2.900,00"}, {Fmt(1500), Fmt(200), "1.300,00"}},
                        Caso{0, {Fmt(3500), Fmt(600), "2.900,00"}, {Fmt(1500), Fmt(0), ""}}}) {
    krwtest::TestTransaction tx;
    Periodo(tx);
    Funcionario(tx, 1, 8);
    TipoEvento(tx, 4900, "P", "01.01.01");
    TipoEvento(tx, 4901, "D", "07.05.01");
    TipoEvento(tx, 4902, "P", "03.01.01", "Férias");
    TipoEvento(tx, 4903, "D", "03.01.05", "INSS férias");
    Evento(tx, 1, 8, 4900, 3500);
    Evento(tx, 1, 8, 4901, 600);
    Evento(tx, 1, 8, 4902, 1500);
    // A zero discount means no event row at all, so the second case has a statement with provents
    // alone.
    if (c.descontoFerias > 0) Evento(tx, 1, 8, 4903, c.descontoFerias);
    const auto r = Rodar({{"pQuebra", "1"}});
    const auto p = Objeto(r, 17, "etqTotFuncProv"), d = Objeto(r, 17, "etqTotFuncDesc"),
               l = Objeto(r, 17, "etqTotFuncLiq");
    // The section prints twice, first for the employee and then for the statement, so index 0 and
    // index 1 below are those two. The size is checked before they are used.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ((Textos{p[0], d[0], l[0]}), c.totais);
    EXPECT_EQ((Textos{p[1], d[1], l[1]}), c.demonstrativo);
  }
}

TEST_F(CalculoEvento001, ProvisionsOnlyForMonthlyVacationAndKindSix) {
  // Type 1 reads the provision of 250 and type 2 must print zero although the same row is in the
  // table, so the zero comes from the type and not from absent data.
  for (auto [tipo, esperado] : {std::pair{1, 250.0}, std::pair{2, 0.0}}) {
    krwtest::TestTransaction tx;
    Periodo(tx, 1, tipo);
    Funcionario(tx, 1, 8);
    TipoEvento(tx, 4900, "P", "01.01.01");
    Evento(tx, 1, 8, 4900, 3000);
    Evento(tx, 1, 8, 5020, 0);
    // The sample data may already hold a provision under this key, which would clash with the
    // insert. The new row has 250 in one column and zeros elsewhere, so the printed amount can
    // come from that column alone.
    tx.Exec(
        "DELETE FROM PROVISAO13 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 8 AND COMPET = DATE "
        "'2024-02-01'");
    tx.Insert("PROVISAO13", {{"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", 8},
                             {"COMPET", EncodeDate(2024, 2, 1)},
                             {"AJUSTE", 0},
                             {"MES", 250},
                             {"AJUSTEINSS", 0},
                             {"MESINSS", 0},
                             {"AJUSTEFGTS", 0},
                             {"MESFGTS", 0},
                             {"AJUSTEPIS", 0},
                             {"MESPIS", 0}});
    const auto r = Rodar({{"pQuebra", "1"}});
    EXPECT_EQ(Objeto(r, 11, "s11_val_R32"), Textos{Fmt(esperado)}) << tipo;
  }
}

TEST_F(CalculoEvento001, EmployerFiguresAndContractTypes) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Evento(tx, 1, 8, 5020, 0);
  {
    // No tax row has been inserted for the employee yet, so the captions must appear with zero
    // amounts.
    const auto r = Rodar({{"pQuebra", "1"}, {"pINSSEmpresa", "1"}});
    EXPECT_EQ(Objeto(r, 11, "s11_T1"), Textos{"Parte Emp"});
    EXPECT_EQ(Objeto(r, 11, "s11_T2"), Textos{"Valor Parte Emp"});
    EXPECT_EQ(Objeto(r, 11, "s11_T3"), Textos{Fmt(0)});
    EXPECT_EQ(Objeto(r, 11, "s11_T5"), Textos{Fmt(0)});
    // The amount before the caption keeps a blank from it on the page.
    bool achou = false;
    for (const auto& p : r.Document.Pages) {
      const auto grade = krwhost::LayoutPage(r.Document, p);
      for (size_t i = 0; i < grade.UsedRows(); ++i)
        if (grade.RowText(i).find("Valor Parte Emp") != std::string::npos) {
          achou = true;
          EXPECT_NE(grade.RowText(i).find(Fmt(0) + " Valor Parte Emp"), std::string::npos) << grade.RowText(i);
        }
    }
    EXPECT_TRUE(achou);
  }
  // With contract type 08 the base of 1000 goes to s15_val_R31 and s15_val_R30 stays at zero,
  // while the employee's own line shows base and employer part whatever the group total they
  // enter.
  tx.Insert("TIPOCONTRATO",
            {{"CODIGOTIPOCONTR", 98}, {"DESCRTIPOCONTR", "Diretor fixture"}, {"TIPOCONTR", "08"}});
  tx.Exec("UPDATE FUNCCONTRATO SET CODIGOTIPOCONTR = 98 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 8");
  Imposto(tx, 1, 8, {{"BASEINSSEMP", 1000}, {"INSSPARTEEMP", 200}});
  const auto r = Rodar({{"pQuebra", "1"}, {"pINSSEmpresa", "1"}});
  EXPECT_EQ(Objeto(r, 15, "s15_val_R31"), Textos{Fmt(1000)});
  EXPECT_EQ(Objeto(r, 15, "s15_val_R30"), Textos{Fmt(0)});
  EXPECT_EQ(Objeto(r, 11, "s11_T3"), Textos{Fmt(1000)});
  EXPECT_EQ(Objeto(r, 11, "s11_T5"), Textos{Fmt(200)});
}

// ---------------------------------------------------------------- groups

// An establishment change closes the establishment only: the company stays
// open and the page numbering runs on; pQuebraPagina 2 ends the page there.
TEST_F(CalculoEvento001, EstablishmentChange) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Funcionario(tx, 1, 10, 2);
  Evento(tx, 1, 10, 4900, 1000);
  {
    const auto r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "1"}, {"pTipo", "0"}});
    Textos t;
    // The text after the dash varies, so the captions are cut there and the order of headings and
    // totals is what gets compared.
    for (const auto& x : Objeto(r, 14, "etqQuebra")) t.push_back(x.substr(0, x.find(" - ")));
    EXPECT_EQ(t, (Textos{"Filial: 1 Matriz Curitiba", "Total da Filial: 1", "Filial: 2 Filial Ponta Grossa",
                         "Total da Filial: 2", "Total da Empresa: 1"}));
    EXPECT_EQ(r.Document.Pages.size(), 1u);
  }
  // pQuebraPagina 2 is level 4, so the page ends when the establishment closes. The second page is
  // numbered 2 because the company is still the same; a new company would start again from 1.
  const auto r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "2"}, {"pTipo", "0"}});
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  EXPECT_EQ(r.Document.Pages[1].Number, 2);
}

TEST_F(CalculoEvento001, CompanyBreakEndsThePageAndRestartsNumbering) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Periodo(tx, 2);
  Funcionario(tx, 2, 4);
  Evento(tx, 2, 4, 4900, 1000);
  const auto r = Rodar({{"pQuebra", "1"}});
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  // The second physical page carries number 1. The last heading must show the new company, which
  // means the page titles were set again after the walk moved to its first employee.
  EXPECT_EQ(r.Document.Pages[1].Number, 1);
  EXPECT_EQ(Objeto(r, 1, "etqEmpresa").back(), "Colégio Ipê S/A");
}

TEST_F(CalculoEvento001, KindOfListing) {
  krwtest::TestTransaction tx;
  Basico(tx);
  TipoEvento(tx, 4910, "P", "03.01.01", "Férias");
  Evento(tx, 1, 8, 4910, 500);
  {
    // pTipo 0 keeps the employees' part: captions and vacation statement remain, but no summary,
    // headcount or tax lines. Event 4900 is absent from section 13, as the group's event totals
    // belong to the other part.
    const auto r = Rodar({{"pQuebra", "1"}, {"pTipo", "0"}});
    EXPECT_TRUE(Contem(Objeto(r, 14, "etqQuebra"), "Total da Empresa: 1"));
    EXPECT_TRUE(Contem(Objeto(r, 18, "etqTituloBloco"), "Total do Demostrativo de Férias"));
    for (int s : {15, 16, 19}) EXPECT_EQ(Conta(r, s), 0) << s;
    EXPECT_EQ(Objeto(r, 13, "etqTotEvento"), Textos{"4910"});  // the statement's line only
  }
  // pTipo 1 is the reverse: no captions and no employee lines, while the event totals, one summary
  // and the two tax lines, FGTS and IRRF, are printed.
  const auto r = Rodar({{"pQuebra", "1"}, {"pTipo", "1"}});
  EXPECT_EQ(Conta(r, 14), 0);
  EXPECT_EQ(Conta(r, 8), 0);
  EXPECT_EQ(Conta(r, 10), 0);
  EXPECT_EQ(Objeto(r, 13, "etqTotEvento"), (Textos{"4900", "4910"}));
  EXPECT_EQ(Conta(r, 15), 1);
  EXPECT_EQ(Conta(r, 19), 2);
}

// pSepAnSi with both parts: the group totals start a page of their own.
TEST_F(CalculoEvento001, TotalsOnANewPage) {
  krwtest::TestTransaction tx;
  Basico(tx);
  // The two runs share the same rows, so the extra page can come from pSepAnSi alone. Section 15
  // is looked for on the last page in both cases: with one page it is that page, with two it shows
  // that the totals moved and not the employees.
  for (auto [sep, paginas] : {std::pair{"0", 1u}, std::pair{"1", 2u}}) {
    const auto r = Rodar({{"pQuebra", "1"}, {"pSepAnSi", sep}});
    ASSERT_EQ(r.Document.Pages.size(), paginas) << sep;
    bool totaisNaUltima = false;
    for (const auto& s : r.Document.Pages.back().Sections) totaisNaUltima = totaisNaUltima || s.Number == 15;
    EXPECT_TRUE(totaisNaUltima);
  }
}

TEST_F(CalculoEvento001, EventTotalsOrder) {
  krwtest::TestTransaction tx;
  Periodo(tx);
  Funcionario(tx, 1, 8);
  // Codes, descriptions and kinds are chosen so that each order gives a different sequence: by
  // code 4900, 4901, 4902; by description Alfa, Beta, Zeta, that is 4901, 4902, 4900; by kind the
  // two P events first and then D, with the code deciding between 4900 and 4902.
  TipoEvento(tx, 4900, "P", "01.01.01", "Zeta");
  TipoEvento(tx, 4901, "D", "07.05.01", "Alfa");
  TipoEvento(tx, 4902, "P", "01.01.03", "Beta");
  for (int c : {4900, 4901, 4902}) Evento(tx, 1, 8, c, 100);
  EXPECT_EQ(Objeto(Rodar({{"pQuebra", "1"}}), 13, "etqTotEvento"), (Textos{"4900", "4901", "4902"}));
  EXPECT_EQ(Objeto(Rodar({{"pQuebra", "1"}, {"oqEvento", "1"}}), 13, "etqTotEvento"),
            (Textos{"4901", "4902", "4900"}));
  EXPECT_EQ(Objeto(Rodar({{"pQuebra", "1"}, {"oqEvento", "2"}}), 13, "etqTotEvento"),
            (Textos{"4900", "4902", "4901"}));
}

// The order by description sorts a copy: the totals go on being summed by
// event code, so the company's figures after an establishment closed stay
// with their events.
TEST_F(CalculoEvento001, SortedEventTotalsLeaveTheStoredTotalsInCodeOrder) {
  krwtest::TestTransaction tx;
  Periodo(tx);
  // Two establishments are needed: the first one closes and prints its sorted totals before the
  // second employee's events are added to the company's.
  Funcionario(tx, 1, 8, 1);
  Funcionario(tx, 1, 10, 2);
  TipoEvento(tx, 4900, "P", "01.01.01", "Zeta");
  TipoEvento(tx, 4901, "D", "07.05.01", "Alfa");
  Evento(tx, 1, 8, 4900, 100);
  Evento(tx, 1, 8, 4901, 10);
  Evento(tx, 1, 10, 4900, 200);
  Evento(tx, 1, 10, 4901, 20);
  const auto t = Roteiro(Rodar({{"pQuebra", "2"}, {"oqEvento", "1"}}), {13, 14});
  const auto empresa =
      std::find_if(t.begin(), t.end(), [](const auto& x) { return x.rfind("14:Total da Empresa", 0) == 0; });
  ASSERT_NE(empresa, t.end());
  ASSERT_GE(t.end() - empresa, 3);
  // By description Alfa comes first, so 4901 leads with 10 + 20 = 30 as a discount, and 4900
  // follows with 100 + 200 = 300 as provents. Had the sort moved the stored rows, amounts would
  // sit beside the wrong code.
  EXPECT_EQ(*(empresa + 1), "13:4901||" + Fmt(30) + "|");
  EXPECT_EQ(*(empresa + 2), "13:4900|" + Fmt(300) + "||");
}

// Each org-chart level keeps its own vacation statement: the unit above
// sums both of its sub-units, though the first sub-unit's statement printed
// and emptied first.
TEST_F(CalculoEvento001, EveryLevelKeepsItsOwnVacationStatement) {
  krwtest::TestTransaction tx;
  Periodo(tx);
  // The two employees share unit 77 and differ in the second part of the code, so at pNivelOrgram
  // 2 level 6 closes twice and level 5 once.
  Funcionario(tx, 1, 8, 1, "77.01");
  Funcionario(tx, 1, 10, 1, "77.02");
  TipoEvento(tx, 4910, "P", "03.01.01", "Férias");
  Evento(tx, 1, 8, 4910, 100);
  Evento(tx, 1, 10, 4910, 200);
  const auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrgram", "2"}});
  const auto t = Roteiro(r, {13, 14});
  Textos depoisDoTitulo;  // the statement line after each closing caption
  for (size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i].rfind("14:Total", 0) == 0)
      depoisDoTitulo.push_back(t[i].substr(3, t[i].find(" -") - 3) + "=" + t[i + 1]);
  // Each sub-unit shows its own 100 or 200. Unit 77, the establishment and the company each show
  // 300, which they could not if closing 77.01 emptied a list shared by the levels.
  EXPECT_EQ(depoisDoTitulo, (Textos{"Total do Orgranograma: 77.01=13:4910|" + Fmt(100) + "||",
                                    "Total do Orgranograma: 77.02=13:4910|" + Fmt(200) + "||",
                                    "Total do Orgranograma: 77=13:4910|" + Fmt(300) + "||",
                                    "Total da Filial: 1=13:4910|" + Fmt(300) + "||",
                                    "Total da Empresa: 1=13:4910|" + Fmt(300) + "||"}));
}

// ---------------------------------------------------------------- summaries

TEST_F(CalculoEvento001, NetSocialSecurityAndItsFloor) {
  struct Caso {
    double percentual, terceiros, deducao, esperado;
  };
  // The expected figures are the larger of the net amount and the third-party part less its
  // percentage. With 10 %, 1000 and a deduction of 1500, the net of -500 gives way to 1000 - 100 =
  // 900; with no deduction the net of 1000 stands above that floor. A negative part of -100 stays
  // negative and is not raised to zero.
  for (const auto& c : {Caso{0, 1000, 1500, 1000}, Caso{10, 1000, 1500, 900}, Caso{0, -100, 0, -100},
                        Caso{0, 1000, 0, 1000}, Caso{10, 1000, 0, 1000}}) {
    krwtest::TestTransaction tx;
    Basico(tx);
    // The percentage comes from the company's own table, so it is set there for each case. The
    // update covers all rows of company 1, whatever their competence.
    tx.Exec("UPDATE GPS SET PERCTERCOMPROC = " + std::to_string(c.percentual) + " WHERE CODIGOEMPRESA = 1");
    Imposto(tx, 1, 8, {{"INSSPARTETERC", c.terceiros}, {"DEDUCAO", c.deducao}});
    const auto r = Rodar({{"pQuebra", "1"}});
    EXPECT_EQ(Objeto(r, 15, "s15_val_RLiquido"), Textos{Fmt(c.esperado)})
        << c.percentual << " " << c.terceiros;
  }
}

TEST_F(CalculoEvento001, AdjustmentFactorText) {
  krwtest::TestTransaction tx;
  Basico(tx);
  // A negative factor is printed as a subtraction with its absolute value: "100 - 12.5" in the
  // mask's format, not "+ -12.5".
  Imposto(tx, 1, 8, {{"INSSPARTESAT", 100}, {"ACRESFAP", -12.5}});
  const auto r = Rodar({{"pQuebra", "1"}});
  EXPECT_EQ(Objeto(r, 15, "s15_val_R50"), Textos{"(" + Fmt(100) + " - " + Fmt(12.5) + ")"});
}

// ---------------------------------------------------------------- faults mended

// The summary of a company closed by the next company's employee reads the
// GPS percentage of its own company (company 1: 4,5 %; company 2: 0 %).
TEST_F(CalculoEvento001, ClosingGroupReadsItsOwnCompany) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Periodo(tx, 2);
  Funcionario(tx, 2, 4);
  Evento(tx, 2, 4, 4900, 1000);
  // The deduction of 2000 exceeds the third-party part of 1000 in both companies, which brings the
  // result down to the floor where the percentage counts. With a small deduction both summaries
  // would read alike and prove nothing.
  Imposto(tx, 1, 8, {{"INSSPARTETERC", 1000}, {"DEDUCAO", 2000}});
  Imposto(tx, 2, 4, {{"INSSPARTETERC", 1000}, {"DEDUCAO", 2000}});
  const auto r = Rodar({{"pQuebra", "1"}});
  // Company 1 gives 1000 - 45 = 955 and company 2 gives 1000. Reading the percentage of the row
  // the walk has moved on to would print 1000 twice.
  EXPECT_EQ(Objeto(r, 15, "s15_val_RLiquido"), (Textos{Fmt(955), Fmt(1000)}));
}

// With a currency every amount is divided, the dependants' deduction, the
// employer figures, the GRFC and fine parts and the adjustment included.
TEST_F(CalculoEvento001, EveryAmountIsConverted) {
  krwtest::TestTransaction tx;
  Basico(tx);
  Evento(tx, 1, 8, 5020, 2500, 2, 0);
  TipoEvento(tx, 4910, "B", "98.01.02");
  TipoEvento(tx, 4911, "B", "98.01.07");
  Evento(tx, 1, 8, 4910, 32, 400);
  Evento(tx, 1, 8, 4911, 400, 1000);
  Imposto(tx, 1, 8, {{"BASEINSSEMP", 1000}, {"INSSPARTESAT", 100}, {"ACRESFAP", -12.5}});
  // The expected amounts imply a quotation of 5 for currency 1 in the sample data: a base of 1000
  // prints as 200, 400 as 80, 32 as 6.4 and the factor 12.5 as 2.5.
  const auto r = Rodar({{"pQuebra", "1"}, {"pMoeda", "1"}, {"pINSSEmpresa", "1"}});
  const double deducao = Krolsfuncoes_u::GetDeducaoPorDependenteIRRF(EncodeDate(2024, 3, 5));
  EXPECT_EQ(Objeto(r, 11, "s11_R51"), Textos{Fmt(2 * deducao / 5)});
  EXPECT_EQ(Objeto(r, 11, "s11_T3"), Textos{Fmt(200)});
  // front() takes the first printing of section 19, the FGTS line; the second one, for IRRF, uses
  // the same object names.
  EXPECT_EQ(Objeto(r, 19, "etqL10").front(), Fmt(80));
  EXPECT_EQ(Objeto(r, 19, "etqL9").front(), Fmt(6.4));
  EXPECT_EQ(Objeto(r, 19, "etqL14").front(), Fmt(200));
  EXPECT_EQ(Objeto(r, 19, "etqL15").front(), Fmt(80));
  EXPECT_EQ(Objeto(r, 15, "s15_val_R50"), Textos{"(" + Fmt(20) + " - " + Fmt(2.5) + ")"});
  EXPECT_EQ(Objeto(r, 15, "s15_val_R19"), Textos{"1"});  // counts are not divided
}

}  // namespace
