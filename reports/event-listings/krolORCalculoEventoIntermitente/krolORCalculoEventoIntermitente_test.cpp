// The intermittent-work event listing: runs through the host path on the
// test database with fixture call-ups of competence 05/2024 (no sample rows
// there), and the employer contribution and main index on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORCalculoEventoIntermitente.h"
#include "report/Kfracontrole.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace {

using namespace krolORCalculoEventoIntermitente;
using krwtest::ParamValues;
using rtl::EncodeDate;
using rtl::Variant;
using Textos = std::vector<std::string>;

// Evento writes this date to COMPET while Rodar passes the same month as the text 01/05/2024. The
// two have to change together, or a run finds none of the inserted events.
const rtl::TDateTime kCompet = EncodeDate(2024, 5, 1);

// Strips blanks only, not tabs or line ends. A text of blanks alone yields an empty string; once a
// first non-blank is found, the search for the last one cannot fail.
std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}
// Expected amounts go through a format mask and are compared as text, so 1000 has to match the
// printed amount down to its separators and two decimals.
std::string V(double v) { return rtl::FormatFloat("#,##0.00", v); }

// Loads the report definition from the plugin folder for the one test that builds the report
// object itself instead of going through RunReport.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORCalculoEventoIntermitente.json");
}
// The parameter list is taken by value and the competence appended to it. A caller that also
// passed pCompetencia would leave two entries, which is why the February tests call RunReport
// directly.
krwhost::RunResult Rodar(ParamValues p = {}) {
  p.emplace_back("pCompetencia", "01/05/2024");
  return krwtest::RunReport("krolORCalculoEventoIntermitente", std::string(), p);
}
// Returns one text per printing of the object in that section, in print order. An index into the
// result therefore means the nth printed line of the section, not a particular employee.
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  Textos t = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& x : t) x = Trim(x);
  return t;
}
// The sections printed, in order (the page header left out).
std::vector<int> Secoes(const krwhost::RunResult& r) {
  // Numbers the tests rely on: 9 is the employee header, 10 the call-up data, 11 an event line, 12
  // a totals line, 13 the closing heading and 14 the summary; 15 to 17 are group headers.
  std::vector<int> s;
  for (const auto& p : r.Document.Pages)
    for (const auto& x : p.Sections)
      if (x.Number != 1) s.push_back(x.Number);
  return s;
}
// The event lines as "left|right" pairs of event codes.
Textos Linhas(const krwhost::RunResult& r) {
  // Both labels belong to the same section, so the two lists are expected to be equally long; the
  // loop is bounded by the left one only. A side without an event gives an empty text, as in
  // "1360|".
  const auto e = Objeto(r, 11, "etqEvCodigo0"), d = Objeto(r, 11, "etqEvCodigo1");
  Textos t;
  for (size_t i = 0; i < e.size(); ++i) t.push_back(e[i] + "|" + d[i]);
  return t;
}

class CalculoEventoIntermitente : public ::testing::Test {
 protected:
  // Each test starts from the sample data, and the helpers below add their rows through the
  // transaction handed to them. Tests reuse the same codes (contract 1, call-up 601, event 1360),
  // so they count on earlier rows being gone.
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  // The hour is held in minutes: 480 prints as 8:00 and 615 as 10:15, while a null Variant prints
  // the date alone. The defaults for situation and status print as "Aceito" and "Calculado".
  static void Convocacao(krwtest::TestTransaction& tx, int contrato, int codigo, Variant hora = 480,
                         int situacao = 0, int status = 4) {
    // The dates are chosen to matter: the payment on 20 May decides which leave is in force, and
    // the work days from 6 to 10 May lie in one month, which the competence proposal needs.
    tx.Insert("FUNCCONTRINTERMITENTE", {{"CODIGOEMPRESA", 1},
                                        {"CODIGOFUNCCONTR", contrato},
                                        {"CODIGOCONVOCACAO", codigo},
                                        {"DATACONVOCACAO", EncodeDate(2024, 4, 29)},
                                        {"HORACONVOCACAO", hora},
                                        {"DATAPAGAMENTO", EncodeDate(2024, 5, 20)},
                                        {"SITUACAO", situacao},
                                        {"DATASITUACAO", EncodeDate(2024, 4, 30)},
                                        {"HORASITUACAO", Variant()},
                                        {"STATUS", status},
                                        {"DATAINICIAL", EncodeDate(2024, 5, 6)},
                                        {"DATAFINAL", EncodeDate(2024, 5, 10)}});
  }
  // A fixture event (codes 1360..1379) of a kind digit and a structure.
  static void TipoEvento(krwtest::TestTransaction& tx, int codigo, const std::string& tipo,
                         const std::string& estrut = "01.01.90") {
    // The kind digit decides the column and the total an event goes to. The structure matters for
    // base events: with kind 7 and "98.02.01" the event's base is counted as INSS base.
    tx.Insert("EVENTO", {{"CODIGOEVENTO", codigo},
                         {"DESCREVENTO", "Evento " + std::to_string(codigo)},
                         {"TIPOEVENTO", tipo},
                         {"REFEREVENTO", "0"},
                         {"CODIGOESTRUT", estrut},
                         {"CODIGOPROCED", 0}});
  }
  // Amount and base are separate inputs. A base event is written with value 0 and base 1000,
  // whereas an ordinary one leaves the base null.
  static void Evento(krwtest::TestTransaction& tx, int contrato, int convocacao, int codigo, double valor,
                     Variant base = Variant(), double refer = 0) {
    tx.Insert("INTERMITENTEEVENTO", {{"CODIGOEMPRESA", 1},
                                     {"CODIGOFUNCCONTR", contrato},
                                     {"CODIGOCONVOCACAO", convocacao},
                                     {"COMPET", kCompet},
                                     {"CODIGOEVENTO", codigo},
                                     {"BASEEVENTO", base},
                                     {"REFEREVENTO", refer},
                                     {"VALOREVENTO", valor}});
  }
};

TEST_F(CalculoEventoIntermitente, PluginListsItsVersion) {
  // The version is read through the host's description of the built plugin, so this also fails
  // when the library cannot be loaded or its class is not registered.
  EXPECT_EQ(krwhost::DescribePlugin(krwtest::BinaryDir() + "/plugins", "krolORCalculoEventoIntermitente").Versao,
            "[versao: 18.2.0.0]");
}

// The sample: two February call-ups, their events in two halves, their
// totals and the closing block; no call-up selection restricts nothing.
TEST_F(CalculoEventoIntermitente, SampleRunPrintsTheCallUpsAndTheClosingSummary) {
  // February 2024 holds the sample's own call-ups, so no rows are inserted here. The call-up
  // parameter is passed as an empty text on purpose, to exercise the selection that restricts
  // nothing.
  const auto r = krwtest::RunReport("krolORCalculoEventoIntermitente", std::string(),
                                    {{"pCompetencia", "01/02/2024"}, {"pCodigoConvocacao", ""}});
  EXPECT_EQ(Objeto(r, 9, "etqConvocacao"), (Textos{"Conv.: 501", "Conv.: 502"}));
  EXPECT_EQ(Objeto(r, 10, "etqSitConv"), (Textos{"Aceito", "Pendente"}));
  EXPECT_EQ(Objeto(r, 10, "etqStatus"), (Textos{"Calculado", "Calculado Parcial"}));
  EXPECT_EQ(Objeto(r, 10, "etqDataConv")[0], "Convocado em: 29/01/2024 9:00");
  // The third value is the company's line. It repeats 360 rather than showing 960, because the
  // closing block sums only the call-up of the last row, here 502.
  EXPECT_EQ(Objeto(r, 12, "etqValEVT18"), (Textos{V(600), V(360), V(360)}));
  EXPECT_EQ(Objeto(r, 12, "etqValEVT1"), (Textos{V(600), V(360), V(360)}));
  EXPECT_EQ(Objeto(r, 13, "etqFechamento"), Textos{"Resumo da empresa - convocação 502"});
  // Unlike the closing totals, this counter runs over every row walked, hence 2 although the
  // heading names only call-up 502.
  EXPECT_EQ(Objeto(r, 14, "etqValEMPVT1"), Textos{"2"});
  // One call-up selected.
  const auto um = krwtest::RunReport("krolORCalculoEventoIntermitente", std::string(),
                                     {{"pCompetencia", "01/02/2024"}, {"pCodigoConvocacao", "501"}});
  // With 501 selected it becomes the last row as well, so the closing heading moves from 502 to
  // 501.
  EXPECT_EQ(Objeto(um, 9, "etqConvocacao"), Textos{"Conv.: 501"});
  EXPECT_EQ(Objeto(um, 13, "etqFechamento"), Textos{"Resumo da empresa - convocação 501"});
}

TEST_F(CalculoEventoIntermitente, CompetenceWithoutCallUpsPrintsNothing) {
  const auto r = Rodar();
  // Only the host's own notice: none of the report's sections.
  for (int n : Secoes(r)) EXPECT_TRUE(n < 9 || n > 18) << n;
  // An empty competence is an ordinary outcome and must not be reported as a message.
  EXPECT_TRUE(r.Messages.empty());
}

TEST_F(CalculoEventoIntermitente, CompanyMustBeOneWholeNumber) {
  // One input is a list, which other selections would accept, and the other is not a number at
  // all. Both have to stop the run.
  for (const char* empresa : {"1;2", "x"}) {
    // The failure is recorded only if the run returns normally. The handler takes whatever
    // std::exception arrives and does not check its text.
    try {
      Rodar({{"pCodigoEmpresa", empresa}});
      ADD_FAILURE() << empresa;
    } catch (const std::exception&) {
    }
  }
}

TEST_F(CalculoEventoIntermitente, MainIndex) {
  // The company option chooses the leading field (0 code, 1 name, 2 none) and the employee option
  // the last one (0 code, 1 name, 2 CHAPEIRA, 3 nothing).
  struct Caso {
    int empresa, quebra;
    bool situacao;
    int funcionario;
    const char* indice;
  };
  // The group option orders the fields in between, and the situation flag moves SITUACAO directly
  // behind the call-up. Group option 5 with that flag keeps no other group field. Employee option
  // 3 leaves a trailing semicolon, which is part of the expected text.
  const std::vector<Caso> casos{
      {0, 0, false, 0, "CODIGOEMPRESA;CODIGOCONVOCACAO;CODIGOESTAB;CLASSIFORGAN;CODIGOLOCALCTB;SITUACAO;CODIGOFUNCCONTR"},
      {1, 1, false, 1, "NOMEEMPRESA;CODIGOCONVOCACAO;CODIGOESTAB;CLASSIFORGAN;CODIGOLOCALCTB;SITUACAO;NOMEFUNC"},
      {2, 2, false, 2, "CODIGOCONVOCACAO;CLASSIFORGAN;CODIGOESTAB;CODIGOLOCALCTB;SITUACAO;CHAPEIRA"},
      {0, 3, true, 0, "CODIGOEMPRESA;CODIGOCONVOCACAO;SITUACAO;CODIGOLOCALCTB;CODIGOESTAB;CLASSIFORGAN;CODIGOFUNCCONTR"},
      {0, 4, false, 3, "CODIGOEMPRESA;CODIGOCONVOCACAO;CODIGOESTAB;CLASSIFORGAN;CODIGOLOCALCTB;SITUACAO;"},
      {0, 5, true, 0, "CODIGOEMPRESA;CODIGOCONVOCACAO;SITUACAO;CODIGOFUNCCONTR"},
  };
  for (const auto& c : casos) {
    // A new parameter object per case keeps one case's choices from reaching the next. The
    // function needs nothing else, so no report is run.
    TParametro p;
    p.OrdenarEmpresa = c.empresa;
    p.Quebra = c.quebra;
    p.QuebraSituacao = c.situacao;
    p.OrdenarFuncionario = c.funcionario;
    EXPECT_EQ(IndicePrincipal(p), c.indice) << c.quebra;
  }
}

// Group headers print on the first row and on each change; pQuebra 4 prints
// none. The closing block starts a new page; no page end follows the last row.
TEST_F(CalculoEventoIntermitente, GroupHeadersAndPageEnds) {
  krwtest::TestTransaction tx;
  TipoEvento(tx, 1360, "1");
  // All three contracts share call-up 601, so a repeated group header can only come from the
  // grouping fields and not from a change of call-up.
  for (auto [contrato, conv] : {std::pair{1, 601}, std::pair{4, 601}, std::pair{6, 601}}) {
    Convocacao(tx, contrato, conv);
    Evento(tx, contrato, conv, 1360, 100);
  }
  // Contracts 1 and 4 are in establishment 2, contract 6 in 1; the walk
  // orders by establishment.
  struct Caso {
    ParamValues p;
    std::vector<int> secoes;
  };
  // In the first case header 17 comes before contract 6 and again before the next establishment,
  // whose second employee follows without one. The closing is 13, one event line, its totals and
  // 14. In the third case section 10 is missing because the call-up data is switched off.
  const std::vector<Caso> casos{
      {{{"pQuebra", "1"}}, {17, 9, 10, 11, 12, 17, 9, 10, 11, 12, 9, 10, 11, 12, 13, 11, 12, 14}},
      {{{"pQuebra", "4"}}, {9, 10, 11, 12, 9, 10, 11, 12, 9, 10, 11, 12, 13, 11, 12, 14}},
      {{{"pQuebra", "2"}, {"pQuebraSituacao", "1"}, {"pListarDadosAdd", "0"}},
       {15, 16, 9, 11, 12, 16, 9, 11, 12, 9, 11, 12, 13, 11, 12, 14}},
  };
  for (const auto& c : casos) EXPECT_EQ(Secoes(Rodar(c.p)), c.secoes);
  const auto r = Rodar({{"pQuebra", "1"}, {"pQuebraPagina", "1"}});
  ASSERT_EQ(r.Document.Pages.size(), 3u) << "one page end between the establishments, one before the closing";
  // Index 0 on a page is the page header that Secoes leaves out, so index 1 is the first section
  // of the report proper.
  EXPECT_EQ(r.Document.Pages[2].Sections[1].Number, 13);
}

// The panel proposes the competence of the call-up's work days.
TEST_F(CalculoEventoIntermitente, CompetenceProposal) {
  krwtest::TestTransaction tx;
  // Call-up 601 keeps its work days of 6 to 10 May, so the proposal is the first of May.
  Convocacao(tx, 1, 601);
  Convocacao(tx, 4, 602);
  // Call-up 602 now runs from 6 May to 2 June. Its days fall in two months, no single competence
  // fits, and the control is expected to be emptied.
  tx.Exec("UPDATE FUNCCONTRINTERMITENTE SET DATAFINAL = DATE '2024-06-02' WHERE CODIGOCONVOCACAO = 602");
  Convocacao(tx, 6, 603);
  // Without a final date there is nothing to derive a month from, so call-up 603 must leave the
  // competence as it was.
  tx.Exec("UPDATE FUNCCONTRINTERMITENTE SET DATAFINAL = NULL WHERE CODIGOCONVOCACAO = 603");
  // The event handler is called directly on a report object and no report is printed. The
  // TkrwReport is declared first because the report class is constructed on it, and so it is also
  // destroyed last.
  Krwclass::TkrwReport rep(Definicao());
  TkrolORCalculoEventoIntermitente r(&rep);
  auto& params = rep.GetParams();
  auto* convocacao = params.EdFindFieldControl("pCodigoConvocacao");
  auto* competencia = params.EdFindFieldControl("pCompetencia");
  // Both controls are dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(convocacao && competencia);
  const std::vector<std::pair<const char*, std::string>> casos{
      {"601", "01/05/2024"}, {"602", ""}, {"603", "01/02/2024"}, {"999", "01/02/2024"}};
  for (const auto& [codigo, esperado] : casos) {
    // Resetting to February before each case separates the outcomes: an untouched control still
    // reads 01/02/2024, a cleared one is empty and a proposal reads May. Call-up 999 does not
    // exist and belongs to the untouched ones.
    competencia->SetAsString("01/02/2024");
    convocacao->SetAsString(codigo);
    r.DoParamExit(convocacao, &params.Param("pCodigoConvocacao"));
    EXPECT_EQ(competencia->GetAsString(), esperado) << codigo;
  }
  // Another parameter is ignored.
  competencia->SetAsString("01/02/2024");
  convocacao->SetAsString("601");
  // Call-up 601 would propose May, so the unchanged February date shows that leaving the
  // competence control itself triggers nothing.
  r.DoParamExit(competencia, &params.Param("pCompetencia"));
  EXPECT_EQ(competencia->GetAsString(), "01/02/2024");
}

// ---------------------------------------------------------------- contribution

TEST_F(CalculoEventoIntermitente, EmployerContribution) {
  // CalcularEncargoEmpresa is called on its own with hand-filled data. Only the rates, the company
  // size and the exposure rows come from the database.
  krwtest::TestTransaction tx;
  // Company 1: financial 2,5, RAT 2 with FAP 1,5, third parties 5,8, no
  // payroll-option share, exemption 10 from 2009; surcharges 12/9/6.
  tx.Insert("GPS", {{"CODIGOEMPRESA", 1},
                    {"CODIGOTABGPS", 1},
                    {"DATAINICIAL", EncodeDate(2009, 1, 1)},
                    {"PERCENTFINANC", 2.5},
                    {"PERCPARTESAT", 2},
                    {"PERCACRESCFAP", 1.5},
                    {"PERCPARTETERC", 5.8},
                    {"PERCDIRAUTON", 0},
                    {"PERCISENCAOFILANT", 10}});
  tx.Insert("ACRESCIMOSAT", {{"COMPET", EncodeDate(2008, 1, 1)},
                             {"PERC15ANOS", 12},
                             {"PERC20ANOS", 9},
                             {"PERC25ANOS", 6}});
  tx.Insert("FUNCADICIONAL", {{"CODIGOEMPRESA", 1},
                              {"CODIGOFUNCCONTR", 90},
                              {"DATAINICIAL", EncodeDate(2009, 1, 1)},
                              {"AGENTENOCIVO", "15"}});
  // The second exposure row starts later than the first, and both lie before the payment dates
  // used. Agent 25 therefore wins over 15, giving 6 % and not 12 %.
  tx.Insert("FUNCADICIONAL", {{"CODIGOEMPRESA", 1},
                              {"CODIGOFUNCCONTR", 90},
                              {"DATAINICIAL", EncodeDate(2009, 6, 1)},
                              {"AGENTENOCIVO", "25"}});
  // An empty agente keeps agent 25 on the later exposure row; another value replaces it for that
  // case only.
  struct Caso {
    const char* nome;
    rtl::TDateTime pgto;
    std::string categoria, agente;
    int porte;
    double isencao, base, esperado;
  };
  // The two dates are adjacent days around the start of the FAP. In December the sum is 25 + 20 +
  // 58 + 60 = 163, less 10 % 146.70; in January RAT becomes 20 x 1.5 = 30, so 173 gives 155.70.
  // Category 13 loses RAT and third parties, sizes 4 and 7 lose the exposure surcharge.
  const auto dez = EncodeDate(2009, 12, 31), jan = EncodeDate(2010, 1, 1);
  // Terms on 1000: financial 25, RAT 20 (30 from 2010), third parties 58,
  // surcharge 120/90/60, each counted once, less 10 %.
  const std::vector<Caso> casos{
      {"before 2010, latest agent 25", dez, "101", "", 1, 10, 1000, (25 + 20 + 58 + 60) * 0.9},
      {"from 2010 with FAP", jan, "101", "", 1, 10, 1000, (25 + 30 + 58 + 60) * 0.9},
      {"category 13", jan, "13", "", 1, 10, 1000, (25 + 60) * 0.9},
      {"size 4", jan, "101", "", 4, 10, 1000, (25 + 30 + 58) * 0.9},
      {"size 7", jan, "101", "", 7, 10, 1000, (25 + 30 + 58) * 0.9},
      {"agent 15", jan, "101", "15", 1, 10, 1000, (25 + 30 + 58 + 120) * 0.9},
      {"agent 20", jan, "101", "20", 1, 10, 1000, (25 + 30 + 58 + 90) * 0.9},
      {"other agent", jan, "101", "00", 1, 10, 1000, (25 + 30 + 58) * 0.9},
      {"full exemption", jan, "101", "", 1, 100, 1000, 0},
      {"no exemption", jan, "101", "", 1, 0, 1000, 25 + 30 + 58 + 60},
      {"base 0", jan, "101", "", 1, 10, 0, 0},
  };
  for (const auto& c : casos) {
    // Company size and exemption are not fields of TDadosEncargo, so a case can only vary them
    // through the tables.
    tx.Exec("UPDATE EMPRESA SET PORTEEMP = :p WHERE CODIGOEMPRESA = 1", Variant(c.porte));
    tx.Exec("UPDATE GPS SET PERCISENCAOFILANT = :i WHERE CODIGOEMPRESA = 1 AND DATAINICIAL = DATE '2009-01-01'",
            Variant(c.isencao));
    if (!c.agente.empty())
      tx.Exec("UPDATE FUNCADICIONAL SET AGENTENOCIVO = :a WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 90 AND "
              "DATAINICIAL = DATE '2009-06-01'",
              Variant(c.agente));
    TDadosEncargo d;
    d.CodigoEmpresa = 1;
    d.CodigoFuncContr = 90;
    d.CodigoEstab = 1;
    d.Categoria = c.categoria;
    d.DataPgto = c.pgto;
    d.DataAdm = EncodeDate(2008, 1, 1);
    // The competence is the first day of the payment month, so the December case gets 1 December
    // 2009.
    d.Competencia = rtl::StartOfTheMonth(c.pgto);
    // A month count of 0 leaves the additional rates in place, since they are added once whatever
    // the count. The comparison allows a tolerance because the factor 0.9 is not exact in binary.
    EXPECT_NEAR(CalcularEncargoEmpresa(d, c.base, 0), c.esperado, 1e-9) << c.nome;
    // Puts agent 25 back after every case, changed or not, so that the order of the cases does not
    // matter.
    tx.Exec("UPDATE FUNCADICIONAL SET AGENTENOCIVO = '25' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 90 AND "
            "DATAINICIAL = DATE '2009-06-01'");
  }
}

// ---------------------------------------------------------------- event lines

TEST_F(CalculoEventoIntermitente, OneListInTwoHalves) {
  // Up to three events stay in the left half, one per line. The fourth opens the right half beside
  // the first, and the fifth goes beside the second, so the list reads down and then across.
  const std::vector<Textos> esperado{{"1360|"},
                                     {"1360|", "1361|"},
                                     {"1360|", "1361|", "1362|"},
                                     {"1360|1363", "1361|", "1362|"},
                                     {"1360|1363", "1361|1364", "1362|"}};
  for (size_t n = 1; n <= 5; ++n) {
    // The transaction lives inside the loop because every pass inserts call-up 601 and the events
    // from 1360 again. Sharing it would repeat those rows.
    krwtest::TestTransaction tx;
    Convocacao(tx, 1, 601);
    for (int i = 0; i < static_cast<int>(n); ++i) {
      TipoEvento(tx, 1360 + i, "1");
      Evento(tx, 1, 601, 1360 + i, 10);
    }
    // The employee's list, then the same rows summed for the company.
    Textos duas = esperado[n - 1];
    duas.insert(duas.end(), esperado[n - 1].begin(), esperado[n - 1].end());
    EXPECT_EQ(Linhas(Rodar({{"pListarDadosAdd", "0"}})), duas) << n;
  }
}

// Provents and discounts side by side; kinds 5, 4 and 6 print but add to no
// total (the company's kind 4 goes to Outros); kind 7 is left out of the
// lines but its base is summed; a negative value prints as zero but is
// summed; a second employee of the same call-up gets only its own rows.
TEST_F(CalculoEventoIntermitente, SeparateColumnsKindsAndSigns) {
  krwtest::TestTransaction tx;
  Convocacao(tx, 1, 601);
  Convocacao(tx, 4, 601);
  // Kinds 1, 2 and 5 belong to the left column and kinds 3, 4 and 6 to the right; kind 7 has no
  // place in either.
  TipoEvento(tx, 1360, "1");
  TipoEvento(tx, 1361, "2");
  TipoEvento(tx, 1362, "5");
  TipoEvento(tx, 1363, "3");
  TipoEvento(tx, 1364, "4");
  TipoEvento(tx, 1365, "6");
  TipoEvento(tx, 1366, "7", "98.02.01");
  Evento(tx, 1, 601, 1360, 1000);
  Evento(tx, 1, 601, 1361, -50);
  Evento(tx, 1, 601, 1362, 30);
  Evento(tx, 1, 601, 1363, 100);
  Evento(tx, 1, 601, 1366, 0, 1000);
  Evento(tx, 4, 601, 1364, 20);
  Evento(tx, 4, 601, 1365, 40);
  const auto r = Rodar({{"pProventoDescontoSeparado", "1"}, {"pListarDadosAdd", "0"}});
  // The first three lines are contract 1, the next two contract 4, which has nothing on the left,
  // and the last three the company. The employee lists restart their columns, while the company
  // pairs the events of both.
  EXPECT_EQ(Linhas(r), (Textos{"1360|1363", "1361|", "1362|", "|1364", "|1365", "1360|1363", "1361|1364",
                               "1362|1365"}));
  EXPECT_EQ(Objeto(r, 11, "etqEvValor0")[1], V(0)) << "negative printed as zero";
  EXPECT_EQ(Objeto(r, 12, "etqValEVT18"), (Textos{V(1000), V(0), V(1000)}));
  // The total keeps the sign, -50, although the line of event 1361 prints zero.
  EXPECT_EQ(Objeto(r, 12, "etqValEVT19"), (Textos{V(-50), V(0), V(-50)}));
  EXPECT_EQ(Objeto(r, 12, "etqValEVT20"), (Textos{V(100), V(0), V(100)}));
  EXPECT_EQ(Objeto(r, 12, "etqValEVT1"), (Textos{V(1000), V(0), V(1000)})) << "kind 7's base";
  // On an employee's totals line this label is blank and not 0,00; only the company's line fills
  // it, with the 20 of kind 4.
  EXPECT_EQ(Objeto(r, 12, "etqValEVT23"), (Textos{"", "", V(20)}));
  // A base of 0 gives no contribution; the company's line shows none.
  EXPECT_EQ(Objeto(r, 12, "etqValEVT2")[1], V(0));
  // The company's base is 1000 here, yet its line shows no contribution, as that is computed per
  // call-up only.
  EXPECT_EQ(Objeto(r, 12, "etqValEVT2")[2], V(0));
  // The one-list layout lists kind 7 and sums its base alike.
  const auto um = Rodar({{"pListarDadosAdd", "0"}, {"pCodigoFuncContr", "1"}});
  // Restricting the run to contract 1 leaves a single employee, so index 0 is that employee's
  // totals line.
  EXPECT_EQ(Objeto(um, 12, "etqValEVT1")[0], V(1000));
}

// The employer contribution of a call-up falls on its INSS base, in either
// layout: at 20 %, RAT 2 % x FAP 1,0 and third parties 5,8 %, 1.000,00 pays
// 200,00 + 20,00 + 58,00 = 278,00; a self-employed worker (category 13) only
// the 20 %; a 25-year exposure adds 6 % (60,00).
TEST_F(CalculoEventoIntermitente, ContributionOnTheCallUpsBase) {
  krwtest::TestTransaction tx;
  tx.Insert("GPS", {{"CODIGOEMPRESA", 1},
                    {"CODIGOTABGPS", 1},
                    {"DATAINICIAL", kCompet},
                    {"PERCPARTEEMP", 20},
                    {"PERCENTFINANC", 0},
                    {"PERCPARTESAT", 2},
                    {"PERCACRESCFAP", 1},
                    {"PERCPARTETERC", 5.8},
                    {"PERCDIRAUTON", 20},
                    {"PERCISENCAOFILANT", 0}});
  Convocacao(tx, 1, 601);
  TipoEvento(tx, 1360, "1");
  TipoEvento(tx, 1361, "7", "98.02.01");
  Evento(tx, 1, 601, 1360, 1000);
  Evento(tx, 1, 601, 1361, 0, 1000);
  // The cases share one transaction, so their order counts: the exposure row inserted by the last
  // case stays in place and would raise the amounts of any case put after it.
  const struct {
    const char* categoria;
    const char* agente;
    double esperado;
  } casos[] = {{"101", nullptr, 278}, {"13", nullptr, 200}, {"101", "25", 338}};
  for (const auto& c : casos) {
    tx.Exec("UPDATE FUNCCONTRATO SET CATEGESOCIAL = " + std::string(c.categoria) +
            " WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 1");
    // Inserted outside the layout loop, so that both layouts read the same single exposure row.
    if (c.agente)
      tx.Insert("FUNCADICIONAL", {{"CODIGOEMPRESA", 1},
                                  {"CODIGOFUNCCONTR", 1},
                                  {"DATAINICIAL", kCompet},
                                  {"AGENTENOCIVO", c.agente}});
    for (const char* separado : {"0", "1"}) {
      const auto r = Rodar({{"pProventoDescontoSeparado", separado}, {"pListarDadosAdd", "0"}});
      // The second text is the company's line, which stays at zero whatever the employee pays.
      EXPECT_EQ(Objeto(r, 12, "etqValEVT2"), (Textos{V(c.esperado), V(0)})) << c.categoria << "/" << separado;
    }
  }
}

// The sample's call-ups of 02/2024 (Yara Fontes, 501 of 600,00 and 502 of
// 360,00), her exposure row left out, at company 1's rates (20 %, RAT 2 % x
// FAP 1,0, third parties 5,8 %): 501 pays 120,00 + 12,00 + 34,80 = 166,80,
// 502 72,00 + 7,20 + 20,88 = 100,08. The bases are the same in both layouts
// (IRRF 600,00 less the INSS 45,00; INSS and FGTS 600,00); the company's
// total takes the provents of both call-ups, 960,00, beside the competence's
// charges 192,00 + 19,20 + 55,68 = 266,88: 1.226,88.
TEST_F(CalculoEventoIntermitente, SampleCallUpsContributionBasesAndCompanyTotal) {
  krwtest::TestTransaction tx;
  // With the exposure row in place a surcharge would be added to the amounts expected here.
  tx.Exec("DELETE FROM FUNCADICIONAL WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 29");
  for (const char* separado : {"0", "1"}) {
    const auto r = krwtest::RunReport("krolORCalculoEventoIntermitente", std::string(),
                                      {{"pCompetencia", "01/02/2024"}, {"pProventoDescontoSeparado", separado}});
    EXPECT_EQ(Objeto(r, 12, "etqValEVT2"), (Textos{V(166.80), V(100.08), V(0)})) << separado;
    // 555 is the IRRF base of call-up 501. Index 0 picks that call-up; the lines of 502 and of the
    // company follow it.
    EXPECT_EQ(Objeto(r, 12, "etqValEVT0")[0], V(555)) << separado;
    EXPECT_EQ(Objeto(r, 12, "etqValEVT1")[0], V(600)) << separado;
    EXPECT_EQ(Objeto(r, 12, "etqValEVT3")[0], V(600)) << separado;
    EXPECT_EQ(Objeto(r, 14, "etqValEMPVT16"), Textos{V(960)}) << separado;
    // The employer's charges of 266.88 are added to the provents of 960, which the line before
    // checks alone.
    EXPECT_EQ(Objeto(r, 14, "etqValEMPVT2"), Textos{V(1226.88)}) << separado;
  }
  // One call-up selected: the competence's charges still cover both, and so
  // do the provents beside them.
  const auto um = krwtest::RunReport("krolORCalculoEventoIntermitente", std::string(),
                                     {{"pCompetencia", "01/02/2024"}, {"pCodigoConvocacao", "502"}});
  EXPECT_EQ(Objeto(um, 14, "etqValEMPVT2"), Textos{V(1226.88)});
  EXPECT_EQ(Objeto(um, 14, "etqValEMPVT16"), Textos{V(960)});
}

// ---------------------------------------------------------------- header, call-up, summary

TEST_F(CalculoEventoIntermitente, EmployeeHeaderAndCallUpData) {
  krwtest::TestTransaction tx;
  Convocacao(tx, 1, 601);
  // This call-up has no hour, and its codes 3 and 5 print as "Recusado Sem Resposta" and
  // "Fechado".
  Convocacao(tx, 4, 601, Variant(), 3, 5);
  // Codes 7 and 9 are outside the named ones used here: the situation is expected to read "Aceito"
  // and the status "Novo".
  Convocacao(tx, 6, 601, 615, 7, 9);
  TipoEvento(tx, 1360, "1");
  for (int c : {1, 4, 6}) Evento(tx, c, 601, 1360, 100);
  // Event 5020 feeds the dependants of the header: its base is the count for income tax and its
  // reference the count for family allowance. Here 2 and 1 print as "Dep.IR: 2" and "Dep.SF: 1",
  // while a zero prints as "00".
  Evento(tx, 1, 601, 5020, 90, 2, 1);
  Evento(tx, 4, 601, 5020, 90, 0, 0);
  // Contract 6: a leave of kind 27 passed over, a leave of kind 0 in force.
  for (auto [codigo, tipo] : {std::pair{6027, 27}, std::pair{6001, 0}})
    tx.Insert("SITUACAO", {{"CODIGOSIT", codigo}, {"DESCRSIT", "Licença " + std::to_string(codigo)}, {"TIPOSIT", tipo}});
  tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 6}, {"DATAAFAST", EncodeDate(2024, 5, 1)},
                            {"SEQ", 1}, {"CODIGOSIT", 6001}});
  // This leave begins on 10 May, later than the other one and still before the payment on the
  // 20th. Taking simply the latest leave would print 6027, so the expected 6001 shows that kind 27
  // is skipped.
  tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 6}, {"DATAAFAST", EncodeDate(2024, 5, 10)},
                            {"SEQ", 1}, {"CODIGOSIT", 6027}});
  Evento(tx, 6, 601, 5020, 90, 1, 0);
  // The walk: contract 6 (establishment 1), then 1 and 4 (establishment 2).
  const auto r = Rodar();
  EXPECT_EQ(Objeto(r, 9, "etqDepIR"), (Textos{"Dep.IR: 1", "Dep.IR: 2", "Dep.IR: 00"}));
  // Index 2 is contract 4, whose event 5020 carries a value of 90 but no income-tax dependants;
  // the deduction must then be zero.
  EXPECT_EQ(Objeto(r, 9, "etqDeducao")[2], "Ded.: 0,00");
  EXPECT_EQ(Objeto(r, 9, "etqDepSF"), (Textos{"Dep.SF: 00", "Dep.SF: 1", "Dep.SF: 00"}));
  EXPECT_EQ(Objeto(r, 9, "etqSituacao"), (Textos{"Licença 6001", "Trabalhando", "Trabalhando"}));
  EXPECT_EQ(Objeto(r, 10, "etqDataConv"),
            (Textos{"Convocado em: 29/04/2024 10:15", "Convocado em: 29/04/2024 8:00", "Convocado em: 29/04/2024"}));
  EXPECT_EQ(Objeto(r, 10, "etqSitConv"), (Textos{"Aceito", "Aceito", "Recusado Sem Resposta"}));
  EXPECT_EQ(Objeto(r, 10, "etqStatus"), (Textos{"Novo", "Calculado", "Fechado"}));
  // The base-0 call-up still counts; without INSS sums the summary reads 0.
  EXPECT_EQ(Objeto(r, 14, "etqValEMPVT1"), Textos{"3"});
  EXPECT_EQ(Objeto(r, 14, "etqValEMPVT4"), Textos{V(3)});
  EXPECT_EQ(Objeto(r, 14, "etqValEMPVT6"), Textos{V(0)});
  EXPECT_EQ(Objeto(r, 14, "etqValEMPVT9"), Textos{"0,00 (0,00 + 0,00)"});
}

// The summary's INSS sums are the competence's normal period's, of category
// 111 only; the total adds the deductions and the exemption.
TEST_F(CalculoEventoIntermitente, SummaryOfTheCompetencesINSS) {
  krwtest::TestTransaction tx;
  // The period row ties the competence to calculation 202427, under which the INSS rows below are
  // stored. The summary can only reach them through it.
  tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOPERCALCULO", 202427},
                               {"CODIGOTIPOCALC", 1},
                               {"COMPET", kCompet},
                               {"DATAINICIAL", kCompet},
                               {"DATAFINAL", EncodeDate(2024, 5, 31)},
                               {"DATAPGTO", EncodeDate(2024, 6, 5)}});
  // Only contract 1 is given the intermittent category, so contract 4 has to be left out of the
  // sums.
  tx.Exec("UPDATE FUNCCONTRATO SET CATEGESOCIAL = 111 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 1");
  Convocacao(tx, 1, 601);
  TipoEvento(tx, 1360, "1");
  Evento(tx, 1, 601, 1360, 100);
  // The amounts of contract 4 are a hundred times larger, so any of them reaching the summary
  // would be plain to see in the totals.
  for (auto [contrato, fator] : {std::pair{1, 1.0}, std::pair{4, 100.0}})
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202427},
                                 {"CODIGOFUNCCONTR", contrato},
                                 {"COMPROCESSO", "1"},
                                 {"VALORINSS", 10 * fator},
                                 {"VALORINSS13", 1 * fator},
                                 {"INSSPARTEEMP", 20 * fator},
                                 {"INSSENTFINANC", 3 * fator},
                                 {"INSSPARTESAT", 4 * fator},
                                 {"ACRESFAP", 2 * fator},
                                 {"INSSDIRAUTON", 5 * fator},
                                 {"ACRESSAT", 6 * fator},
                                 {"INSSPARTETERC", 7 * fator},
                                 {"SALFAMILIA", 8 * fator},
                                 {"DEDUCAO", 1 * fator},
                                 {"ISENCAOFILANTROPICA", 9 * fator}});
  const auto r = Rodar();
  EXPECT_EQ(Objeto(r, 14, "etqValEMPVT6"), Textos{V(11)});
  EXPECT_EQ(Objeto(r, 14, "etqValEMPVT9"), Textos{"6,00 (4,00 + 2,00)"});
  // The sum is 76. The first 9 is the family allowance and the deduction, 8 + 1, and the second 9
  // is the philanthropic exemption; both are added, not subtracted.
  EXPECT_EQ(Objeto(r, 14, "etqValEMPVT13"), Textos{V(11 + 20 + 3 + 6 + 5 + 6 + 7 + 9 + 9)});
  // The company total is 133: employer part 20, RAT with FAP 6, third parties 7 and the provents
  // of 100. The workers' own INSS of 11 is not in it.
  EXPECT_EQ(Objeto(r, 14, "etqValEMPVT2"), Textos{V(20 + 6 + 7 + 100)});
}

}  // namespace
