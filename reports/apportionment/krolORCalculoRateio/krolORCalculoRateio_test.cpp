// The apportioned register run the way the host runs it, on a small payroll
// each test inserts (company 1 "Zeta" of group 1, establishments 1 and 2,
// period 202404 of March 2024); and the reference-in-days rule and the
// constructor on their own.
#include "krolORCalculoRateio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <array>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace {

using krwtest::ParamValues;
using rtl::EncodeDate;
using rtl::Variant;

// The name does double duty: RunReport finds the report by it, and RodarPaginaLonga builds the
// file name of the installed definition from it, so the two must stay the same word.
const char* kRelatorio = "krolORCalculoRateio";
// Stands for a key left open in a share or tax row. A unit is the combination of its three keys,
// so a null key is part of what identifies it and not merely a blank.
const Variant kNulo = Variant::Null();

// The texts an object showed, trimmed (amounts are right-aligned by padding).
std::vector<std::string> Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  // Tests that check the blanks of a caption, such as the leading one of " Filial: 1", call
  // TextosDoObjeto themselves, because this helper would remove them.
  auto t = krwtest::TextosDoObjeto(r.Document, secao, objeto);
  for (auto& s : t) s = rtl::Trim(s);
  return t;
}

// The sections printed, in order, "|" marking each new page (header left out).
std::string Trilha(const krwhost::RunResult& r, const std::vector<int>& so = {}) {
  // Each number is followed by a blank, so a page with sections 14 and 12 and a second page with
  // 14 give "14 12 | 14 ". The expected strings therefore end in a blank too.
  std::string t;
  bool primeira = true;
  for (const auto& pg : r.Document.Pages) {
    if (!primeira) t += "| ";
    primeira = false;
    for (const auto& s : pg.Sections) {
      if (s.Number == 1) continue;
      // The filter drops sections but not page marks: a page with none of the wanted sections
      // still adds its "| ". Expecting an empty trail thus also demands that there is no second
      // page.
      if (!so.empty() && std::find(so.begin(), so.end(), s.Number) == so.end()) continue;
      t += std::to_string(s.Number) + " ";
    }
  }
  return t;
}

// Keeps the order in which the run gave the messages, and tests compare the whole list, so an
// extra or misplaced message fails them as well as a missing one.
std::vector<std::string> Mensagens(const krwhost::RunResult& r) {
  std::vector<std::string> m;
  for (const auto& x : r.Messages) m.push_back(x.Text);
  return m;
}

// The text of one item of the group totals (section 15) printed n-th.
std::string Total(const krwhost::RunResult& r, const std::string& variavel, size_t n = 0) {
  // With n left at 0 this reads the first totals block printed, which is that of the innermost
  // level (the unit) of the first group; the blocks of the establishment and the company come
  // later. A missing item gives "<ausente>", which matches no expected amount, rather than an
  // index past the end.
  const auto t = Textos(r, 15, "s15_val_" + variavel);
  return n < t.size() ? t[n] : "<ausente>";
}
// The same lookup on section 11, the summary printed for each employee and unit. An employee on
// two units has two entries, in the order of the units.
std::string Resumo(const krwhost::RunResult& r, const std::string& variavel, size_t n = 0) {
  const auto t = Textos(r, 11, "s11_val_" + variavel);
  return n < t.size() ? t[n] : "<ausente>";
}

// Google Test builds a new fixture object for each test, and with it a new tx. SetUp inserts the
// same keys every time, so the tests depend on the rows of one not being there for the next.
class CalculoRateio : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, not before each one. A test that opens the
  // sample data must therefore open SchemaOnly again at its end, or the tests after it would start
  // on the sample payroll.
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }

  // Inserts only the reference rows: company, establishments, period, events and the codes that
  // units and leaves point to. There is no contract yet, so a test prints nobody until it calls
  // Contrato.
  void SetUp() override {
    const auto mar1 = EncodeDate(2024, 3, 1);
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Zeta"}});
    tx.Insert("GRUPOEMPRESA", {{"CODIGOGRUPOPROC", 1}, {"CODIGOEMPRESAPROC", 1}});
    tx.InsertRows("ESTAB", {"CODIGOEMPRESA", "CODIGOESTAB", "NOMEESTAB", "INSCRFEDERAL"},
                  {{1, 1, "Matriz", "111"}, {1, 2, "Filial", "222"}});
    // The period belongs to company 1. A test that adds a second company calls Periodo for it as
    // well before giving it contracts.
    Periodo(1);
    // Codes 50 and 60 are chosen so that three orders differ: by code Ajuda (50) precedes Bônus
    // (60), by structure code 01.01.60 precedes 07.09.50, and by description Salário comes last.
    // EventTotalsOrder relies on this. Events 5020, 5021 and 5023 have kind "O" and feed the
    // summaries without printing lines of their own.
    tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
                  {{1, "Salário", "P", "2", "01.01.01"},
                   {2, "Adicional", "P", "0", "01.01.02"},
                   {3, "Prêmio", "P", "0", "01.01.03"},
                   {101, "INSS", "D", "3", "07.09.01"},
                   {102, "Vale", "D", "0", "07.09.02"},
                   {50, "Ajuda", "D", "0", "07.09.50"},
                   {60, "Bônus", "P", "0", "01.01.60"},
                   {5020, "Líquido", "O", "0", "09.09.99"},
                   {5021, "Proventos", "O", "0", "09.09.21"},
                   {5023, "Descontos", "O", "0", "09.09.23"}});
    // Type 8 carries the code "08", the one the director tests use to tell the contribution bases
    // apart; Contrato gives type 1 unless told otherwise.
    tx.InsertRows("TIPOCONTRATO", {"CODIGOTIPOCONTR", "DESCRTIPOCONTR", "TIPOCONTR"},
                  {{1, "CLT", "01"}, {8, "Diretor", "08"}});
    tx.InsertRows("SITUACAO", {"CODIGOSIT", "DESCRSIT", "TIPOSIT"}, {{5, "Férias", 5}});
    tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 3}, {"NOMEOUTEMP", "ABC"}, {"INSCRFEDERAL", "123"}});
    // Centres 42 and 43, other company 3 and class type 7 are the codes the shares refer to; their
    // descriptions come back in the unit captions, for example "0000000042-Adm".
    tx.InsertRows("CENTROCUSTO", {"CODIGOEMPRESA", "CODIGOCENTROCUSTO", "DESCRCENTROCUSTO"},
                  {{1, 42, "Adm"}, {1, 43, "Fin"}});
    tx.Insert("PROFTIPOAULA",
              {{"CODIGOEMPRESA", 1}, {"CODIGOPROFTIPOAULA", 7}, {"DESCRPROFTIPOAULA", "Noturno"}});
    (void)mar1;
  }
  // The period code is 202404 while its competence is 1 March 2024 and its payment 5 April. Rows
  // keyed by competence, such as the provisions, must use the March date and not the period code.
  void Periodo(int empresa, int tipoCalc = 1) {
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", empresa},
                                 {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOTIPOCALC", tipoCalc},
                                 {"COMPET", EncodeDate(2024, 3, 1)},
                                 {"DATAINICIALFOLHA", EncodeDate(2024, 3, 1)},
                                 {"DATAFINALFOLHA", EncodeDate(2024, 3, 31)},
                                 {"DATAPGTO", EncodeDate(2024, 4, 5)}});
  }
  // A contract with its period row and a salary event of `salario`.
  void Contrato(int codigo, const std::string& nome, int estab = 1, double salario = 1000, int chapeira = 0,
                int empresa = 1, int tipoContr = 1) {
    // One date serves the admission, the transfer to the establishment, the start of the salary
    // and the DATALOCAL of the period row. The last must equal DATATRANSF for the period row to
    // match the workplace inserted here.
    const auto adm = EncodeDate(2020, 1, 1);
    // Keeps persons apart when two companies use the same contract code: contract 1 is person 101
    // in company 1 and 201 in company 2. Contract codes must stay below 100 for this to hold.
    const int pessoa = 100 * empresa + codigo;
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", pessoa}, {"NOMEFUNC", nome}});
    // A chapeira of 0 means "same as the contract code", so a test that does not care about it
    // gets the same order by either number.
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa},
                               {"CODIGOFUNCCONTR", codigo},
                               {"CODIGOFUNC", pessoa},
                               {"NOMEFUNC", nome},
                               {"DATAADM", adm},
                               {"CODIGOTIPOCONTR", tipoContr},
                               {"CHAPEIRA", chapeira == 0 ? codigo : chapeira}});
    tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", empresa},
                            {"CODIGOFUNCCONTR", codigo},
                            {"DATATRANSF", adm},
                            {"CODIGOESTAB", estab}});
    tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", empresa},
                              {"CODIGOFUNCCONTR", codigo},
                              {"DATAINICIAL", adm},
                              {"SEQ", 1},
                              {"VALORSAL", salario}});
    tx.Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", empresa},
                                 {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOFUNCCONTR", codigo},
                                 {"DATALOCAL", adm}});
    // Event 1 is inserted even when the salary is 0, so a test must not add event 1 to the same
    // contract again. A zero salary gives a contract without a provent line, which the two-column
    // test uses for Bia.
    Evento(codigo, 1, salario, 0, 0, empresa);
  }
  // Writes the event for the whole contract. Without a matching Parte it prints under "Sem
  // Rateio"; with shares the units print the amounts of the shares, so the tests keep the shares'
  // sum equal to the amount given here.
  void Evento(int contrato, int evento, double valor, double base = 0, double refer = 0, int empresa = 1) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", empresa},
                                {"CODIGOPERCALCULO", 202404},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento},
                                {"VALOREVENTO", valor},
                                {"BASEEVENTO", base},
                                {"REFEREVENTO", refer}});
  }
  // A share of an event on a unit.
  void Parte(int contrato, int evento, int seq, Variant outEmp, Variant centro, Variant tipoAula,
             double valor, double base = 0, double refer = 0) {
    // Any of the three keys may be null, and together they name the unit. SEQ separates several
    // shares of the same event, even on the same unit. The company is fixed at 1, so only
    // contracts of company 1 can be apportioned with this helper.
    tx.Insert("CALCULORATEIO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOPERCALCULO", 202404},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento},
                                {"SEQ", seq},
                                {"CODIGOOUTEMP", outEmp},
                                {"CODIGOCENTROCUSTO", centro},
                                {"CODIGOPROFTIPOAULA", tipoAula},
                                {"VALOREVENTO", valor},
                                {"BASEEVENTO", base},
                                {"REFEREVENTO", refer}});
  }
  void Imposto(int contrato, int seq, Variant outEmp, Variant centro, double segurado, double parteEmp,
               double baseEmp, const char* comProcesso = "1") {
    // The row is tied to a unit by other company and cost centre only; there is no class type
    // here. COMPROCESSO defaults to "1", the value whose rows are totalled; a row with "0" stays
    // out of them. Company and establishment are fixed at 1.
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOFUNCCONTR", contrato},
                                 {"SEQ", seq},
                                 {"CODIGOESTAB", 1},
                                 {"CODIGOOUTEMP", outEmp},
                                 {"CODIGOCENTROCUSTO", centro},
                                 {"COMPROCESSO", comProcesso},
                                 {"VALORINSS", segurado},
                                 {"INSSPARTEEMP", parteEmp},
                                 {"BASEINSSEMP", baseEmp}});
  }
  // Each call is a complete new run on the rows as they stand, so a test may change a row between
  // two calls and compare the results.
  krwhost::RunResult Rodar(ParamValues p = {}) { return krwtest::RunReport(kRelatorio, "", p); }
  // The installed definition on pages long enough for any of these
  // payrolls: every page end is one the run asked for.
  krwhost::RunResult RodarPaginaLonga(ParamValues p = {}) {
    // The definition is read again on each call and the page length is changed in this copy alone,
    // so Rodar still runs with the installed length.
    auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + kRelatorio + ".json");
    def.PageLines = 2000;
    return krwtest::RunReport(kRelatorio, def, p);
  }

  // A member, so it exists before SetUp makes its first insert and lasts until the test body has
  // ended. All helpers write through it.
  krwtest::TestTransaction tx;
};

// ---------------------------------------------------------------- head office

TEST_F(CalculoRateio, HeadOfficeCheckListsEveryCompanyWithoutEstablishmentOneAndPrintsNothing) {
  Contrato(1, "Ana");
  // Beta gets establishment 2 but no 1, Gama gets none at all, and Fora is left out of group 1.
  // Two messages are expected: having some establishment is not enough, and a company outside the
  // group is not checked.
  tx.InsertRows("EMPRESA", {"CODIGOEMPRESA", "NOMEEMPRESA"}, {{2, "Beta"}, {3, "Gama"}, {4, "Fora"}});
  tx.InsertRows("GRUPOEMPRESA", {"CODIGOGRUPOPROC", "CODIGOEMPRESAPROC"}, {{1, 2}, {1, 3}});
  tx.Insert("ESTAB", {{"CODIGOEMPRESA", 2}, {"CODIGOESTAB", 2}, {"NOMEESTAB", "Só filial"}});
  const auto r = Rodar();
  EXPECT_EQ(Mensagens(r), (std::vector<std::string>{
                              "Não foi possível encontrar o estabelecimento Matriz da empresa : Beta.",
                              "Não foi possível encontrar o estabelecimento Matriz da empresa : Gama."}));
  // Ana has a contract that would print on its own, so the empty trail shows that the failed check
  // stops the run before any caption, employee, line or total.
  EXPECT_EQ(Trilha(r, {8, 10, 14, 15}), "");
}

// The counterpart of the test before: with establishment 1 in place the same contract prints. It
// shows that the empty result there comes from the check and not from the payroll.
TEST_F(CalculoRateio, CompanyWithHeadOfficeRunsWithoutMessages) {
  Contrato(1, "Ana");
  const auto r = Rodar();
  EXPECT_TRUE(Mensagens(r).empty()) << ::testing::PrintToString(Mensagens(r));
  EXPECT_EQ(Textos(r, 8, "etqNome"), std::vector<std::string>{"Ana"});
}

// The check empties the message list first, so its lines are the only ones;
// an empty company list (group 0) covers every company.
TEST_F(CalculoRateio, HeadOfficeCheckEmptiesTheListAndCoversTheSelectedCompaniesWithoutGroup) {
  // Beta has no establishment and is not in group 1, so the result depends only on which companies
  // the check covers: with group 1 only Zeta, with group 0 Beta too.
  tx.InsertRows("EMPRESA", {"CODIGOEMPRESA", "NOMEEMPRESA"}, {{2, "Beta"}});
  krw::ReportDefinition def;
  def.Name = "teste";
  // The definition is built by hand with just the two parameters this test sets, and the check is
  // called directly on the object, without a run of the report.
  krw::ParamDef grupo;
  grupo.Name = "pCodigoGrupoProc";
  grupo.Type = "string";
  grupo.Control = "edit";
  def.Params.push_back(grupo);
  krw::ParamDef empresa = grupo;
  empresa.Name = "pCodigoEmpresa";
  def.Params.push_back(empresa);
  Krwclass::TkrwReport rep(def);
  TkrolORCalculoRateio obj(&rep);
  // A message left from before. It must be gone even when the check succeeds, hence the count of 0
  // after the first call.
  rep.MsgMensagem(0, "anterior");
  rep.DefinirParametro("pCodigoGrupoProc", "1");
  EXPECT_TRUE(obj.ValidarEstabMatriz());
  EXPECT_EQ(rep.ListaMensagem().Count(), 0);
  rep.DefinirParametro("pCodigoGrupoProc", "0");
  EXPECT_FALSE(obj.ValidarEstabMatriz());
  // ASSERT and not EXPECT, because the next statement reads item 0 of the list.
  ASSERT_EQ(rep.ListaMensagem().Count(), 1);
  EXPECT_EQ(rep.ListaMensagem().Items(0).Text,
            "Não foi possível encontrar o estabelecimento Matriz da empresa : Beta.");
  // Without a group, the companies selected are the ones checked.
  rep.DefinirParametro("pCodigoEmpresa", "1;77");
  // The group is still "0" here. Beta is not among the selected codes and so is not reported, and
  // code 77, which no company has, brings no message either.
  EXPECT_TRUE(obj.ValidarEstabMatriz());
  EXPECT_EQ(rep.ListaMensagem().Count(), 0);
}

// ---------------------------------------------------------------- currency

TEST_F(CalculoRateio, MissingQuotationEndsTheRunNamingTheDate) {
  Contrato(1, "Ana");
  // SetUp inserts no quotation, so currency 2 has none for any day. The message must name the
  // first day of March. FAIL covers the case where the run ends normally, which would otherwise
  // pass unnoticed.
  try {
    Rodar({{"pMoeda", "2"}, {"pDiaConver", "0"}});
    FAIL() << "a run without a quotation";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Não existe cotação para 01/03/2024");
  }
}

TEST_F(CalculoRateio, QuotationHalvesEveryAmountButTheDependantsDeduction) {
  Contrato(1, "Ana", 1, 1000);
  // Base 2 and reference 1 of event 5020 are counts and not money. The 2 comes back as R18 and
  // must still be "2" after the conversion.
  Evento(1, 5020, 1000, 2, 1);
  Evento(1, 5021, 1000);
  tx.Insert("COTACAO", {{"CODIGOMOEDA", 2}, {"DATACOTACAO", EncodeDate(2024, 3, 1)}, {"VALORCOTACAO", 2.0}});
  Imposto(1, 1, kNulo, kNulo, 80, 200, 1000);
  tx.Insert("FAIXAIRRF", {{"DATAINICIAL", EncodeDate(2024, 1, 1)},
                          {"TIPOTABELA", 1},
                          {"LIMITEATE", 99999.0},
                          {"DEDUCAODEPEND", 189.59}});
  const auto normal = Rodar();
  const auto r = Rodar({{"pMoeda", "2"}});
  // Events 5020 and 5021 are in the payroll too, but only the salary appears: events of kind "O"
  // make no line in section 10.
  EXPECT_EQ(Textos(normal, 10, "ev10Valor"), std::vector<std::string>{"1.000,00"});
  EXPECT_EQ(Textos(r, 10, "ev10Valor"), std::vector<std::string>{"500,00"});
  // Searched within the text and not compared whole, because the object shows more than the
  // amount.
  EXPECT_NE(Textos(r, 8, "etqSalario")[0].find("500,00"), std::string::npos);
  EXPECT_EQ(Resumo(r, "R0"), "500,00");
  EXPECT_EQ(Total(r, "R22"), "40,00");
  // The insured's 80 and the employer's 200 make 280, which at the quotation 2,0 gives 140,00; the
  // insured's part alone is the 40,00 of R22.
  EXPECT_EQ(Total(r, "RLiquido"), "140,00");
  EXPECT_EQ(Textos(r, 13, "etqValor")[0], "500,00");
  // The dependants' deduction is not divided, in the heading nor in the totals.
  EXPECT_EQ(Textos(r, 8, "etqDeducaoIR"), Textos(normal, 8, "etqDeducaoIR"));
  EXPECT_EQ(Total(r, "pValorDeducaoIR"), Total(normal, "pValorDeducaoIR"));
  EXPECT_EQ(Total(r, "R18"), "2");
}

// In another currency (the sample's quote 5,00 of March) every figure is
// converted on its own and every total adds up what it totals: each level's
// event total is the sum of that event's lines in the level; each
// employee's and each group's provents (kinds 1 and 5) and discounts (3 and
// 6) are the sums of the lines they total, and each net is provents plus
// advantages less discounts. Queila Moraes's first unit takes 60% of her
// March provents: the 15 days after her unpaid leave, 2.672,00 x 15 / 30 =
// 1.336,00, and overtime 182,10 give 1.518,10, its 60% 910,86 / 5 = 182,17.
TEST_F(CalculoRateio, TotalsInAnotherCurrencyAddUpTheirFigures) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  const auto r = krwtest::RunReport(kRelatorio, "", {{"pMoeda", "1"}});
  const char* niveis[] = {"Total do Rateio", "Total da Filial", "Total da Empresa"};
  // One running sum for each level and event code. Every line is added to all three levels at
  // once, and a level's entry is cleared only when its total has been checked, so the outer levels
  // go on collecting while the inner ones start again.
  std::array<std::map<std::string, long long>, 3> somas;
  // Index into niveis of the totals block being read, or -1 under an opening caption, where
  // section 13 lines are not to be compared.
  int nivel = -1;
  size_t comparados = 0, blocos = 0;
  // Provents and discounts of the lines since the last employee summary,
  // and of the group's event totals since its caption.
  std::array<long long, 2> linhas{}, grupo{};
  // Kinds 1 and 5 go to position 0, the provents, and kinds 3 and 6 to position 1, the discounts.
  // Any other kind is left out of both.
  auto somar = [](std::array<long long, 2>& a, const std::string& tipo, long long valor) {
    if (tipo == "1" || tipo == "5") a[0] += valor;
    if (tipo == "3" || tipo == "6") a[1] += valor;
  };
  std::vector<std::string> proventos;
  for (const auto& p : r.Document.Pages)
    for (const auto& sec : p.Sections) {
      // Returns an empty text when the section has no object of that name, so a renamed object
      // shows up as a failed comparison or a missed minimum count further on.
      auto texto = [&](const char* nome) {
        for (const auto& o : sec.Objects)
          if (o.Name == nome) return rtl::Trim(o.Text);
        return std::string();
      };
      if (sec.Number == 10) {
        // Added as whole cents from the printed text, so the comparisons are exact and use the
        // rounded figures a reader would add up.
        for (auto& m : somas) m[texto("ev10Evento")] += krwtest::Centavos(texto("ev10Valor"));
        somar(linhas, texto("ev10Tipo"), krwtest::Centavos(texto("ev10Valor")));
      }
      if (sec.Number == 14) {
        // Each section 14 starts afresh: the level is forgotten and the group's sums return to
        // zero. Only a caption that begins with one of the three total texts sets a level again;
        // an opening caption such as " Filial: 1" does not.
        nivel = -1;
        grupo = {};
        for (int n = 0; n < 3; ++n)
          if (texto("etqQuebra").rfind(niveis[n], 0) == 0) nivel = n;
        if (nivel >= 0) {
          // Totals of an outer level start after the inner one's.
          for (const auto& [codigo, valor] : somas[static_cast<size_t>(nivel)])
            if (valor != 0) ++comparados;
        }
      }
      if (sec.Number == 13 && nivel >= 0) {
        auto& m = somas[static_cast<size_t>(nivel)];
        EXPECT_EQ(krwtest::Centavos(texto("etqValor")), m[texto("etqEvento")])
            << niveis[nivel] << " event " << texto("etqEvento");
        // Cleared once checked, so the next group of this level starts from zero. Without this the
        // second establishment would be compared with the sum of both.
        m[texto("etqEvento")] = 0;
        somar(grupo, texto("etqTipo"), krwtest::Centavos(texto("etqValor")));
      }
      if (sec.Number == 11 || sec.Number == 15) {  // an employee's unit, a level
        const std::string v = "s" + std::to_string(sec.Number) + "_val_R";
        auto item = [&](int n) { return krwtest::Centavos(texto((v + std::to_string(n)).c_str())); };
        // R0 are the provents, R1 the advantages, R2 the discounts and R3 the net. The equation is
        // checked on the converted figures, so a net converted separately from its parts could
        // miss by a cent and fail.
        EXPECT_EQ(item(0) + item(1) - item(2), item(3)) << texto((v + "3").c_str());
        // An employee's summary is held against the section 10 lines since the previous summary, a
        // level's block against the section 13 totals since its caption. The lines are cleared
        // only after a section 11.
        const auto& soma = sec.Number == 11 ? linhas : grupo;
        EXPECT_EQ(item(0), soma[0]) << "provents, section " << sec.Number << " " << texto((v + "0").c_str());
        EXPECT_EQ(item(2), soma[1]) << "discounts, section " << sec.Number << " " << texto((v + "2").c_str());
        if (sec.Number == 11) {
          linhas = {};
          proventos.push_back(texto((v + "0").c_str()));
        }
        ++blocos;
      }
    }
  // The comparisons above sit inside conditions, so a run that printed little or nothing would
  // pass without them. These minimums make sure that enough totals and blocks were really checked.
  EXPECT_GT(comparados, 10u);
  EXPECT_GT(blocos, 40u);
  EXPECT_NE(std::find(proventos.begin(), proventos.end(), "182,17"), proventos.end());
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
}

// "Referências em dias" 2 on the sample: every contract works to a schedule,
// so its hour references print in days of that schedule: 10 hours of
// overtime over the 8-hour commercial day (1,25), the 6-hour part-time day
// (1,67) and the trainee's 4-hour day (2,50); a unit's 6 and 4 hours over an
// 8-hour day (0,75, 0,50), company 2's centesimal hours alike; the
// apprentice's 6-hour day too. Contract 202, signed without a schedule,
// prints its 10 hours as without the option (no fifteenth 1,25); contract
// 9, on sick leave all March, has no overtime.
TEST_F(CalculoRateio, SampleDaysOnlyWhereTheContractsDayIsKnown) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  const auto horas = Textos(krwtest::RunReport(kRelatorio), 10, "ev10Referencia");
  const auto dias = Textos(krwtest::RunReport(kRelatorio, "", {{"pHoraDia", "2"}}), 10, "ev10Referencia");
  EXPECT_EQ(horas.size(), dias.size());
  // Both runs use the same rows, so the texts pair up by position. The whole map is compared: a
  // contract that gains or loses the conversion changes a count or adds an entry.
  EXPECT_EQ(krwtest::Mudancas(horas, dias),
            (std::map<std::string, int>{{"10:00 -> 1,25", 12},
                                        {"10:00 -> 1,67", 2},
                                        {"10:00 -> 2,50", 1},
                                        {"06:00 -> 0,75", 1},
                                        {"04:00 -> 0,50", 1},
                                        {"06,00 -> 0,75", 8},
                                        {"04,00 -> 0,50", 8}}));
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
}

// The sample's March: each unit prints its share of the contract's
// employer share (5041): Karina (1/11), wholly at other company 920, 20 % of
// 5.308,85 = 1.061,77; Lucas (1/12), 20 % of 5.647,90 = 1.129,58 split by his
// salary's 60/40 units, the second 451,83 and the first the rest, 677,75.
TEST_F(CalculoRateio, SampleEmployerShareOfEachUnit) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  const auto encargos = Textos(krwtest::RunReport(kRelatorio), 11, "s11_val_R40");
  const std::vector<std::string> esperado{"1.061,77", "677,75", "451,83"};
  // Looks for the three amounts next to each other and in this order, not merely somewhere in the
  // list, so Karina's single unit must be followed directly by Lucas's two.
  EXPECT_NE(std::search(encargos.begin(), encargos.end(), esperado.begin(), esperado.end()), encargos.end());
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
}

// ---------------------------------------------------------------- order and pages

TEST_F(CalculoRateio, EmployeeOrderByStepAndSituation) {
  // Code, name and chapeira give three different orders: Carla, Ana, Bia by code; Ana, Bia, Carla
  // by name; Bia (10), Carla (20), Ana (30) by chapeira.
  Contrato(1, "Carla", 1, 1000, 20);
  Contrato(2, "Ana", 1, 1000, 30);
  Contrato(3, "Bia", 1, 1000, 10);
  // Only Carla is on leave. When the situation takes part in the order she moves behind those at
  // work, whatever her place would be otherwise.
  tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1},
                            {"CODIGOFUNCCONTR", 1},
                            {"DATAAFAST", EncodeDate(2024, 3, 10)},
                            {"CODIGOSIT", 5}});
  // Company 2 sorts first by name.
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "Alfa"}});
  tx.Insert("GRUPOEMPRESA", {{"CODIGOGRUPOPROC", 1}, {"CODIGOEMPRESAPROC", 2}});
  tx.Insert("ESTAB", {{"CODIGOEMPRESA", 2}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Sede"}});
  Periodo(2);
  Contrato(1, "Davi", 1, 1000, 0, 2);
  struct Caso {
    const char* passo;
    const char* situacao;
    std::vector<std::string> nomes;
  };
  // Steps 0 to 2 take the companies by code and 3 to 5 by name, each with the employees by code,
  // name and chapeira in turn. With step 2 and situation 2, chapeira gives Bia, Carla, Ana;
  // Carla's leave moves her behind Ana, and Davi of company 2 stays last.
  const Caso casos[] = {
      {"0", "0", {"Carla", "Ana", "Bia", "Davi"}}, {"1", "0", {"Ana", "Bia", "Carla", "Davi"}},
      {"2", "0", {"Bia", "Carla", "Ana", "Davi"}}, {"3", "0", {"Davi", "Carla", "Ana", "Bia"}},
      {"4", "0", {"Davi", "Ana", "Bia", "Carla"}}, {"5", "0", {"Davi", "Bia", "Carla", "Ana"}},
      {"0", "2", {"Ana", "Bia", "Carla", "Davi"}}, {"2", "2", {"Bia", "Ana", "Carla", "Davi"}},
      {"5", "2", {"Davi", "Bia", "Ana", "Carla"}},
  };
  for (const auto& c : casos) {
    const auto r = Rodar({{"poStep_1", c.passo}, {"pQuebraSituacao", c.situacao}, {"pQuebraPagina", "0"}});
    EXPECT_EQ(Textos(r, 8, "etqNome"), c.nomes)
        << "poStep_1 " << c.passo << " pQuebraSituacao " << c.situacao;
  }
}

TEST_F(CalculoRateio, PageBreaksNoneOrAtEveryGroupWithTheRowsOwnRegistration) {
  Contrato(1, "Ana", 1);
  Contrato(2, "Bia", 2);
  Parte(2, 1, 1, kNulo, 42, kNulo, 1000);
  Contrato(3, "Caio", 2);
  // On a page of 2000 lines only a requested break can start a new one, so one page here means
  // that neither the change of establishment nor that of unit asked for it.
  const auto sem = RodarPaginaLonga({{"pQuebraPagina", "0"}});
  EXPECT_EQ(sem.Document.Pages.size(), 1u) << Trilha(sem);
  const auto todas = RodarPaginaLonga({{"pQuebraPagina", "3"}});
  // Ana (establishment 1), Caio (2, no unit), Bia (2, cost centre 42).
  ASSERT_EQ(todas.Document.Pages.size(), 3u) << Trilha(todas);
  EXPECT_EQ(Textos(todas, 8, "etqNome"), (std::vector<std::string>{"Ana", "Caio", "Bia"}));
  // With a break at every group the header shows the registration of the establishment on that
  // page: Ana's is 111, while Caio and Bia of establishment 2 both have 222.
  EXPECT_EQ(Textos(todas, 1, "etqInscricao"),
            (std::vector<std::string>{"CNPJ/CPF: 111", "CNPJ/CPF: 222", "CNPJ/CPF: 222"}));
  // The default (company) header reads establishment 1 of the company.
  EXPECT_EQ(Textos(sem, 1, "etqInscricao"), std::vector<std::string>{"CNPJ/CPF: 111"});
}

// ---------------------------------------------------------------- units

TEST_F(CalculoRateio, EveryUnitKeyWalksItsOwnSharesAndCaptionsTheUnit) {
  tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 4}, {"NOMEOUTEMP", "Outra"}, {"INSCRFEDERAL", "456"}});
  struct Caso {
    Variant outEmp, centro, aula;
    const char* legenda;
  };
  // The seven ways to fill at least one of the three keys, one contract for each. The codes are
  // padded to 4, 10 and 3 digits, and the company and centre parts end in a blank while the class
  // type does not.
  const Caso casos[] = {
      {3, kNulo, kNulo, "0003-ABC CNPJ/CEI: 123 "},
      {kNulo, 42, kNulo, "0000000042-Adm "},
      {kNulo, kNulo, 7, "007-Noturno"},
      {3, 42, kNulo, "0003-ABC CNPJ/CEI: 123 0000000042-Adm "},
      {3, kNulo, 7, "0003-ABC CNPJ/CEI: 123 007-Noturno"},
      {kNulo, 43, 7, "0000000043-Fin 007-Noturno"},
      {4, 43, 7, "0004-Outra CNPJ/CEI: 456 0000000043-Fin 007-Noturno"},
  };
  int contrato = 0;
  for (const auto& c : casos) {
    ++contrato;
    Contrato(contrato, "C" + std::to_string(contrato), contrato, 1000);
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", contrato + 2}, {"NOMEESTAB", "E"}});
    // Contracts 1 to 7 move to establishments 3 to 9, one each. They therefore print in the order
    // of the table, and no unit total mixes two contracts.
    tx.Exec("UPDATE FUNCLOCAL SET CODIGOESTAB = :e WHERE CODIGOFUNCCONTR = :c",
            rtl::VarArrayOf({contrato + 2, contrato}));
    // The unit's share, and a share of another unit the walk must not take.
    Parte(contrato, 1, 1, c.outEmp, c.centro, c.aula, 600);
    // Other company 4 with centre 99 sorts after every unit in the table, so each contract prints
    // 600,00 first and 400,00 second. A walk that took this share as its own would spoil the pair.
    Parte(contrato, 1, 2, 4, 99, kNulo, 400);
    tx.Insert("CENTROCUSTO",
              {{"CODIGOEMPRESA", 1}, {"CODIGOCENTROCUSTO", 90 + contrato}, {"DESCRCENTROCUSTO", "X"}});
  }
  // The eighth contract has no share at all and must fall under "Sem Rateio" with its whole
  // salary. Establishment 20 puts it last.
  Contrato(9, "Sem", 20, 1000);
  tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 20}, {"NOMEESTAB", "E"}});
  const auto r = Rodar({{"pQuebraPagina", "0"}});
  std::vector<std::string> esperado;
  for (size_t i = 0; i < std::size(casos); ++i) esperado.insert(esperado.end(), {"600,00", "400,00"});
  esperado.push_back("1.000,00");
  EXPECT_EQ(Textos(r, 10, "ev10Valor"), esperado);
  // Read untrimmed, because the blank that closes the company and centre parts belongs to the
  // expected caption.
  const auto legendas = krwtest::TextosDoObjeto(r.Document, 14, "etqQuebra");
  for (const auto& c : casos)
    EXPECT_NE(std::find(legendas.begin(), legendas.end(), std::string("Total do Rateio: ") + c.legenda),
              legendas.end())
        << c.legenda;
  EXPECT_NE(std::find(legendas.begin(), legendas.end(), "Total do Rateio: Sem Rateio"), legendas.end());
}

TEST_F(CalculoRateio, CaptionsDifferingOnlyInCaseMakeNoBreak) {
  // A second company whose name and establishment caption differ from the
  // first one's only in case: one group.
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "ZETA"}});
  tx.Insert("GRUPOEMPRESA", {{"CODIGOGRUPOPROC", 1}, {"CODIGOEMPRESAPROC", 2}});
  tx.Insert("ESTAB",
            {{"CODIGOEMPRESA", 2}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "MATRIZ"}, {"INSCRFEDERAL", "111"}});
  Periodo(2);
  Contrato(1, "Ana");
  Contrato(1, "Bia", 1, 1000, 0, 2);
  const auto r = RodarPaginaLonga();
  EXPECT_EQ(Textos(r, 8, "etqNome"), (std::vector<std::string>{"Ana", "Bia"}));
  // Two opening captions, then one caption and totals block each for unit, establishment and
  // company. A break between Zeta and ZETA would repeat the whole series and add a page mark.
  EXPECT_EQ(Trilha(r, {14, 15}), "14 14 14 15 14 15 14 15 ");
  EXPECT_EQ(Textos(r, 15, "s15_val_R19"), (std::vector<std::string>{"2", "2", "2"}));
}

TEST_F(CalculoRateio, SituationCaptionsAndCounts) {
  Contrato(1, "Ana");
  Contrato(2, "Bia");
  // The leave starts on 10 March, inside the period, and has no end date. Ana, who has no leave
  // row, is shown under situation 0000, "Trabalhando".
  tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1},
                            {"CODIGOFUNCCONTR", 2},
                            {"DATAAFAST", EncodeDate(2024, 3, 10)},
                            {"CODIGOSIT", 5}});
  const auto r = Rodar({{"pQuebraSituacao", "2"}});
  const auto legendas = krwtest::TextosDoObjeto(r.Document, 14, "etqQuebra");
  EXPECT_NE(std::find(legendas.begin(), legendas.end(), " Situação: 0000 - Trabalhando"), legendas.end());
  EXPECT_NE(std::find(legendas.begin(), legendas.end(), " Situação: 0005 - Férias"), legendas.end());
  EXPECT_EQ(Textos(r, 8, "etqSituacao"), (std::vector<std::string>{"Trabalhando", "Férias"}));
}

// ---------------------------------------------------------------- summary

TEST_F(CalculoRateio, StructureCodesFillTheSummaryItems) {
  tx.InsertRows("EVENTO",
                {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT", "CODIGOPROCED"},
                {{981, "B1", "B", "0", "98.02.01", 0},
                 {982, "B2", "B", "0", "98.02.03", 0},
                 {983, "B3", "B", "0", "98.02.02", 0},
                 {984, "B4", "B", "0", "98.02.05", 0},
                 {985, "B5", "B", "0", "98.01.01", 0},
                 {986, "B6", "B", "0", "98.01.17", 0},
                 {987, "B7", "B", "0", "98.03.01", 0},
                 {988, "B8", "B", "0", "98.03.04", 0},
                 {989, "B9", "B", "0", "98.03.03", 0},
                 {990, "T4", "4", "0", "04.00.01", 0},
                 {991, "P18", "P", "0", "01.09.18", 18},
                 {992, "P83", "D", "0", "07.09.83", 83},
                 {5022, "Vantagens", "O", "0", "09.09.22", 0}});
  Contrato(1, "Ana", 1, 1000);
  // The tuples read event, base, value, whereas Evento takes the value before the base; the call
  // below swaps them.
  for (auto [ev, base, valor] : {std::tuple{981, 1000.0, 80.0},
                                 {982, 800.0, 64.0},
                                 {983, 300.0, 24.0},
                                 {984, 70.0, 5.0},
                                 {985, 700.0, 0.0},
                                 {986, 500.0, 45.0},
                                 {987, 900.0, 0.0},
                                 {988, 50.0, 0.0},
                                 {989, 60.0, 0.0},
                                 {990, 0.0, 33.0},
                                 {991, 0.0, 30.0},
                                 {992, 0.0, 20.0}})
    Evento(1, ev, valor, base);
  Evento(1, 5021, 1000);
  Evento(1, 5022, 100);
  Imposto(1, 1, kNulo, kNulo, 0, 200, 0);
  const auto r = Rodar();
  struct Item {
    const char* variavel;
    const char* valor;
  };
  // These items take the base and not the value. R4 adds 98.02.01 and 98.02.02, 1.000 + 300 =
  // 1.300; the 800 of 98.02.03 enters neither R4 nor R11, which stays at 1.000.
  for (const auto& i :
       {Item{"R11", "1.000,00"}, Item{"R4", "1.300,00"}, Item{"R5", "70,00"}, Item{"R6", "700,00"},
        Item{"R7", "500,00"}, Item{"R8", "900,00"}, Item{"R9", "50,00"}, Item{"R10", "60,00"}})
    EXPECT_EQ(Resumo(r, i.variavel), i.valor) << i.variavel;
  // The group totals take the 13th's base (300) on its own in R12 and the value of kind "4" in
  // R13. R15 is the value of 98.01.17, 45, whose base of 500 stands in R7.
  EXPECT_EQ(Total(r, "R12"), "300,00");
  EXPECT_EQ(Total(r, "R13"), "33,00");
  EXPECT_EQ(Total(r, "R14"), "173,00");  // 80 + 64 + 24 + 5
  EXPECT_EQ(Total(r, "R15"), "45,00");
  // 1000 + (100 - 30) + 45 + 20 + 200
  EXPECT_EQ(Total(r, "R20"), "1.335,00");
}

// A director without FGTS: his INSS base (98.02) stands under the INSS
// captions, the FGTS ones (98.01) show 0, on his summary line and in the
// group totals alike.
TEST_F(CalculoRateio, BasesCaptionTheirContribution) {
  tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
                {{982, "Base do INSS", "B", "0", "98.02.01"}, {984, "Base INSS 13º", "B", "0", "98.02.02"}});
  Contrato(1, "Diretor", 1, 5000, 0, 1, 8);
  // The value 550 and the base 5.000 sit on the same event, so a caption joined to the wrong one
  // of the two would show at once: R14 needs the 550, R11 the 5.000.
  Evento(1, 982, 550, 5000);
  Evento(1, 984, 0, 200);
  const auto r = Rodar();
  struct Caso {
    int secao;
    const char* item;
    const char* legenda;
    const char* valor;
  } casos[] = {{11, "R4", "Base INSS", "5.200,00"},  // 5.000,00 + the 13th's 200,00
               {11, "R11", "Maior b. INSS", "5.000,00"},
               {11, "R6", "Base FGTS", "0,00"},
               {11, "R7", "Base FGTS out.", "0,00"},
               {15, "R4", "Base INSS", "5.200,00"},
               {15, "R12", "B. INSS 13º", "200,00"},
               {15, "R14", "INSS", "550,00"},
               {15, "R15", "FGTS", "0,00"},
               {15, "R6", "Base FGTS", "0,00"}};
  for (const auto& c : casos) {
    const std::string s = "s" + std::to_string(c.secao);
    const auto legendas = Textos(r, c.secao, s + "_cap_" + c.item);
    const auto valores = Textos(r, c.secao, s + "_val_" + c.item);
    // Stops here when the item is missing, since front() on an empty list is undefined.
    ASSERT_FALSE(legendas.empty()) << s << " " << c.item;
    EXPECT_EQ(legendas.front(), c.legenda) << s << " " << c.item;
    EXPECT_EQ(valores.front(), c.valor) << s << " " << c.item;
  }
}

TEST_F(CalculoRateio, ProvisionsOnlyForTheirCalculationTypesAndUnkeyedRowsUnderEveryUnit) {
  Contrato(1, "Ana");
  Parte(1, 1, 1, kNulo, 42, kNulo, 600);
  Parte(1, 1, 2, kNulo, 43, kNulo, 400);
  // The third row has no unit key and counts under each unit: 100 + 5 = 105 for centre 42 and 50 +
  // 5 = 55 for centre 43.
  tx.InsertRows(
      "PROVISAO13RAT",
      {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "COMPET", "SEQ", "CODIGOOUTEMP", "CODIGOCENTROCUSTO", "MES"},
      {{1, 1, EncodeDate(2024, 3, 1), 1, kNulo, 42, 100.0},
       {1, 1, EncodeDate(2024, 3, 1), 2, kNulo, 43, 50.0},
       {1, 1, EncodeDate(2024, 3, 1), 3, kNulo, kNulo, 5.0}});
  tx.Insert("PROVISAOFERRAT", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", 1},
                               {"COMPET", EncodeDate(2024, 3, 1)},
                               {"SEQ", 1},
                               {"CODIGOCENTROCUSTO", 43},
                               {"MES", 30.0},
                               {"MES1TERC", 10.0}});
  const auto r = Rodar();
  EXPECT_EQ(Textos(r, 11, "s11_val_R32"), (std::vector<std::string>{"105,00", "55,00"}));
  // The vacation provision is the month plus its third, 30 + 10 = 40, and belongs to centre 43
  // alone, so centre 42 shows 0,00.
  EXPECT_EQ(Textos(r, 11, "s11_val_R36"), (std::vector<std::string>{"0,00", "40,00"}));
  struct Caso {
    int tipo;
    const char* provisao;
  };
  for (const auto& c :
       {Caso{3, "105,00"}, Caso{6, "105,00"}, Caso{2, "0,00"}, Caso{4, "0,00"}, Caso{21, "0,00"}}) {
    // The payroll stays the same and only the calculation type of the period changes before each
    // new run. Types 3 and 6 show the provision, as type 1 does above; 2, 4 and 21 show zero.
    tx.Exec("UPDATE PERIODOCALCULO SET CODIGOTIPOCALC = :t", rtl::VarArrayOf({c.tipo}));
    EXPECT_EQ(Resumo(Rodar(), "R32"), c.provisao) << "calculation type " << c.tipo;
  }
}

TEST_F(CalculoRateio, INSSVariantChosenByTheUnitsNullKeys) {
  Contrato(1, "Ana");
  Parte(1, 1, 1, kNulo, kNulo, 7, 100);
  Parte(1, 1, 2, kNulo, 42, kNulo, 200);
  Parte(1, 1, 3, 3, kNulo, kNulo, 300);
  Parte(1, 1, 4, 3, 42, kNulo, 400);
  // Each amount is different, so a wrong total tells which row came in. The unit of company 3
  // without a centre must give 10: matching on the company alone would bring in the 80 of centre
  // 42 too. The establishment has 40 + 20 + 10 + 80 = 150, without the 160 and the 1.000.
  Imposto(1, 1, kNulo, kNulo, 40, 0, 0);
  Imposto(1, 2, kNulo, 42, 20, 0, 0);
  Imposto(1, 3, 3, kNulo, 10, 0, 0);
  Imposto(1, 4, 3, 42, 80, 0, 0);
  Imposto(1, 5, 3, 43, 160, 0, 0);           // no unit of the contract
  Imposto(1, 6, 3, kNulo, 1000, 0, 0, "0");  // not from the GPS calculation
  const auto r = Rodar();
  // Units in order (class type only, cost centre 42, other company 3, both),
  // then the establishment and the company.
  EXPECT_EQ(Textos(r, 15, "s15_val_R22"),
            (std::vector<std::string>{"40,00", "20,00", "10,00", "80,00", "150,00", "150,00"}));
}

// Both contracts have no unit and share one establishment, so the first totals block holds them
// together. The base is still kept apart by contract type: Ana's 700 (type 8) in R31, Bia's 300
// (type 1) in R30.
TEST_F(CalculoRateio, INSSBaseOfDirectorsGoesToItem31) {
  Contrato(1, "Ana", 1, 1000, 0, 1, 8);
  Contrato(2, "Bia", 1, 1000, 0, 1, 1);
  Imposto(1, 1, kNulo, kNulo, 0, 0, 700);
  Imposto(2, 1, kNulo, kNulo, 0, 0, 300);
  const auto r = Rodar();
  EXPECT_EQ(Total(r, "R31"), "700,00");
  EXPECT_EQ(Total(r, "R30"), "300,00");
}

// ---------------------------------------------------------------- event tables

TEST_F(CalculoRateio, TwoColumnPlacementOfProventsAndDiscounts) {
  Contrato(1, "Ana", 1, 1000);  // three provents, one discount
  Evento(1, 2, 10);
  Evento(1, 3, 20);
  Evento(1, 101, 30);
  Contrato(2, "Bia", 1, 0);  // discounts only
  Evento(2, 101, 40);
  Evento(2, 102, 50);
  Contrato(3, "Caio", 1, 1000);  // as many of each
  Evento(3, 2, 10);
  Evento(3, 101, 30);
  Evento(3, 102, 50);
  const auto r = Rodar({{"pProvDescColSepar", "1"}, {"pTipo", "0"}});
  // The employee lines in print order, "left | right" by description, "--"
  // before each employee: provents on the left, discounts on the right of
  // one line.
  std::vector<std::string> linhas;
  // Section 18 is the two-column line, with the "E" object on the left and the "D" object on the
  // right. A side with nothing to show leaves its text empty, which gives " | INSS" for Bia.
  for (const auto& pg : r.Document.Pages)
    for (const auto& s : pg.Sections) {
      if (s.Number == 8) linhas.push_back("--");
      if (s.Number == 18) {
        std::string esquerda, direita;
        for (const auto& o : s.Objects) {
          if (o.Name == "etqDescricaoE") esquerda = o.Text;
          if (o.Name == "etqDescricaoD") direita = o.Text;
        }
        linhas.push_back(esquerda + " | " + direita);
      }
    }
  EXPECT_TRUE(Textos(r, 13, "etqDescricao").empty());
  // An employee takes as many lines as the longer of the two columns: three for Ana (3 and 1), two
  // for Bia (0 and 2) and two for Caio (2 and 2). Bia's salary event of 0 makes no line.
  EXPECT_EQ(linhas, (std::vector<std::string>{"--", "Salário | INSS", "Adicional | ", "Prêmio | ", "--", " | INSS",
                                              " | Vale", "--", "Salário | INSS", "Adicional | Vale"}));
}

TEST_F(CalculoRateio, EventTotalsOrder) {
  Contrato(1, "Ana", 1, 1000);
  Evento(1, 50, 10);
  Evento(1, 60, 20);
  struct Caso {
    const char* ordem;
    std::vector<std::string> eventos;
  };
  for (const auto& c : {Caso{"0", {"Salário", "Ajuda", "Bônus"}}, Caso{"1", {"Ajuda", "Bônus", "Salário"}},
                        Caso{"2", {"Salário", "Bônus", "Ajuda"}}}) {
    const auto r = Rodar({{"oqEvento", c.ordem}, {"pTipo", "1"}});
    auto t = Textos(r, 13, "etqDescricao");
    // The same three events are repeated in the totals of each level, so only the first block is
    // compared. The min keeps resize from filling a short list with empty texts.
    t.resize(std::min<size_t>(t.size(), 3));
    EXPECT_EQ(t, c.eventos) << "oqEvento " << c.ordem;
  }
}

// ---------------------------------------------------------------- kinds and breaks

TEST_F(CalculoRateio, KindTracesOfSections) {
  Contrato(1, "Ana", 1, 1000);
  struct Caso {
    ParamValues p;
    std::string trilha;
  };
  // One totals block. It appears three times in a row, for the unit, the establishment and the
  // company.
  const std::string total = "12 14 17 9 9 13 16 16 15 ";
  const Caso casos[] = {
      {{{"pTipo", "0"}}, "14 14 12 8 9 9 10 11 14 17 14 17 14 17 "},
      {{{"pTipo", "1"}}, ("14 14 " + total + total + total)},
      {{{"pTipo", "2"}, {"pSepAnSi", "1"}}, ("14 14 12 8 9 9 10 11 12 | " + total + total + total)},
  };
  // The failure text is the value of the first parameter, so pTipo has to stay first in each case
  // for the message to be useful.
  for (const auto& c : casos) EXPECT_EQ(Trilha(RodarPaginaLonga(c.p)), c.trilha) << c.p[0].second;
}

TEST_F(CalculoRateio, CompanyChangeEndsThePageOnceAndRestartsTheNumbering) {
  Contrato(1, "Ana");
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "Beta"}});
  tx.Insert("GRUPOEMPRESA", {{"CODIGOGRUPOPROC", 1}, {"CODIGOEMPRESAPROC", 2}});
  tx.Insert("ESTAB",
            {{"CODIGOEMPRESA", 2}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Sede"}, {"INSCRFEDERAL", "999"}});
  Periodo(2);
  Contrato(1, "Bia", 1, 1000, 0, 2);
  const auto r = RodarPaginaLonga();
  // ASSERT, because the second page is read next. The pages are 2000 lines long, so the second one
  // can only come from the change of company.
  ASSERT_EQ(r.Document.Pages.size(), 2u) << Trilha(r);
  // The page number starts at 1 again for Beta, although this is the second page of the document.
  EXPECT_EQ(r.Document.Pages[1].Number, 1);
  // Unit, establishment and company totals, then one page end.
  EXPECT_EQ(Trilha(r, {12, 14, 15}),
            "14 14 12 12 14 15 12 14 15 12 14 15 12 | 14 14 12 12 14 15 12 14 15 12 14 15 ");
  EXPECT_EQ(Textos(r, 1, "etqEmpresa"), (std::vector<std::string>{"Zeta", "Beta"}));
  EXPECT_EQ(Textos(r, 1, "etqInscricao"), (std::vector<std::string>{"CNPJ/CPF: 111", "CNPJ/CPF: 999"}));
}

TEST_F(CalculoRateio, EstablishmentChangePrintsTotalsAndNewCaptionsWithoutPageEnd) {
  Contrato(1, "Ana", 1);
  Contrato(2, "Bia", 2);
  const auto r = RodarPaginaLonga();
  EXPECT_EQ(r.Document.Pages.size(), 1u);
  // The leading blank marks an opening caption and "Total" a closing one. The unit is closed and
  // opened again at the change of establishment although both are "Sem Rateio", since a unit
  // belongs to its establishment.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 14, "etqQuebra"),
            (std::vector<std::string>{
                " Filial: 1 Matriz CNPJ/CPF: 111", " Rateio: Sem Rateio", "Total do Rateio: Sem Rateio",
                "Total da Filial: 1 Matriz CNPJ/CPF: 111", " Filial: 2 Filial CNPJ/CPF: 222",
                " Rateio: Sem Rateio", "Total do Rateio: Sem Rateio",
                "Total da Filial: 2 Filial CNPJ/CPF: 222", "Total da Empresa: Zeta"}));
}

// "Contratos" selects the contracts printed, as in the other apportioned
// registers; the totals hold only theirs.
TEST_F(CalculoRateio, ContractsSelectTheRows) {
  Contrato(1, "Ana", 1, 1000);
  Contrato(2, "Bia", 1, 3000);
  Contrato(3, "Caio", 1, 500);
  struct Caso {
    const char* contratos;
    // An empty list means no restriction, and several codes are separated by a semicolon.
    std::vector<std::string> nomes;
  } casos[] = {{"", {"Ana", "Bia", "Caio"}}, {"2", {"Bia"}}, {"1;3", {"Ana", "Caio"}}};
  for (const auto& c : casos) {
    const auto r = Rodar({{"pCodigoFuncContr", c.contratos}});
    EXPECT_EQ(Textos(r, 8, "etqNome"), c.nomes) << c.contratos;
  }
}

// An employee on two cost centres is one employee of his establishment and
// company: counted, his situation, salary and dependants once there; each
// unit keeps its own line's.
TEST_F(CalculoRateio, TwoUnitsOfOneEmployeeCountOnceAboveTheUnit) {
  Contrato(1, "Ana");
  // Base 2 and reference 1 are repeated unchanged on both shares below. Adding the shares would
  // give 4 and 2 in R18 and R17 above the unit; the expected figures stay at 2 and 1.
  Evento(1, 5020, 1000, 2, 1);
  Parte(1, 1, 1, kNulo, 42, kNulo, 600);
  Parte(1, 1, 2, kNulo, 43, kNulo, 400);
  Parte(1, 5020, 1, kNulo, 42, kNulo, 600, 2, 1);
  Parte(1, 5020, 2, kNulo, 43, kNulo, 400, 2, 1);
  Contrato(2, "Bia", 1, 3000);  // one unit only
  const auto r = Rodar();
  // Bia's line without unit, units 42 and 43, establishment and company.
  EXPECT_EQ(Textos(r, 15, "s15_val_R19"), (std::vector<std::string>{"1", "1", "1", "2", "2"}));
  EXPECT_EQ(Textos(r, 15, "s15_val_R16"),
            (std::vector<std::string>{"3.000,00", "1.000,00", "1.000,00", "4.000,00", "4.000,00"}));
  EXPECT_EQ(Textos(r, 15, "s15_val_R18"), (std::vector<std::string>{"0", "2", "2", "2", "2"}));
  EXPECT_EQ(Textos(r, 15, "s15_val_R17"), (std::vector<std::string>{"0", "1", "1", "1", "1"}));
  // Each totals block prints section 16 twice, the first time without a quantity, so every second
  // entry counts: 1 for Bia, 1 for each of Ana's units, then 2 employees for the establishment and
  // for the company.
  EXPECT_EQ(Textos(r, 16, "etqSitQtde"),
            (std::vector<std::string>{"", "1", "", "1", "", "1", "", "2", "", "2"}));
  // The shares themselves still add up per level: 600 + 400 + 3000.
  EXPECT_EQ(Textos(r, 13, "etqValor"),
            (std::vector<std::string>{"3.000,00", "600,00", "400,00", "4.000,00", "4.000,00"}));
}

// A unit of an other company alone reads its own shares, every one of them,
// and none of that company's cost-centre unit: the two units' events come
// interleaved by code when sought on the other company only.
TEST_F(CalculoRateio, EachUnitReadsTheSharesOfItsOwnCodes) {
  Contrato(1, "Ana");
  Evento(1, 2, 50);
  Parte(1, 1, 1, 3, kNulo, kNulo, 600);
  Parte(1, 1, 2, 3, 42, kNulo, 400);
  // By event code the rows run: event 1 on company 3, event 1 on 3 with centre 42, event 2 on
  // company 3. A walk that stopped at the foreign row in the middle would lose these 50,00.
  Parte(1, 2, 1, 3, kNulo, kNulo, 50);
  const auto r = Rodar();
  // Events 1 and 2 per level: unit 3 alone 600 and 50, unit 3 / 42 400, the
  // establishment and the company 600 + 400 and 50.
  EXPECT_EQ(Textos(r, 13, "etqValor"), (std::vector<std::string>{"600,00", "50,00", "400,00", "1.000,00", "50,00",
                                                                 "1.000,00", "50,00"}));
}

// Two shares of one event on one unit (sequences 1 and 2 of cost centre 42)
// are both the unit's: its net and its income tax base are their sums, as
// its provents are. A second event of the same structure carries the same
// base (the tax's and the base's own event): it is the base again, not more.
TEST_F(CalculoRateio, TwoSharesOfOneEventOnOneUnitAdd) {
  for (const int codigo : {987, 988})
    tx.Insert("EVENTO", {{"CODIGOEVENTO", codigo},
                         {"DESCREVENTO", "Base IRRF"},
                         {"TIPOEVENTO", "B"},
                         {"REFEREVENTO", "0"},
                         {"CODIGOESTRUT", "98.03.01"}});
  Contrato(1, "Ana");
  Evento(1, 5020, 1000);
  Evento(1, 987, 0, 3000);
  Evento(1, 988, 0, 3000);
  Parte(1, 1, 1, kNulo, 42, kNulo, 400);
  Parte(1, 1, 2, kNulo, 42, kNulo, 600);
  Parte(1, 5020, 1, kNulo, 42, kNulo, 400);
  Parte(1, 5020, 2, kNulo, 42, kNulo, 600);
  for (const int codigo : {987, 988}) {
    Parte(1, codigo, 1, kNulo, 42, kNulo, 0, 1200);
    Parte(1, codigo, 2, kNulo, 42, kNulo, 0, 1800);
  }
  const auto r = Rodar();
  // Reading only the first share would give 400,00 and 1.200,00, while adding both events of the
  // structure would give 6.000,00 in R8.
  EXPECT_EQ(Resumo(r, "R3"), "1.000,00");  // 400 + 600
  EXPECT_EQ(Resumo(r, "R8"), "3.000,00");  // 1.200 + 1.800, once
}

// ---------------------------------------------------------------- table bounds

// Codes outside the tables end the run with the step text in front; an event
// code below 1 never writes into row 0 (the open captions).
TEST_F(CalculoRateio, CodesOutsideTheTablesEndTheRun) {
  struct Caso {
    const char* nome;
    const char* sql;
    const char* mensagem;
  };
  // The text before the message names the step in which the run stopped: "1.58" for the situation
  // and "4" for the event. The two cases must therefore fail at different places, not just fail.
  const Caso casos[] = {
      {"situation 5000",
       "INSERT INTO AFASTAMENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAFAST, CODIGOSIT) VALUES (1, 1, "
       "'2024-03-10', 5000)",
       "1.58Índice fora dos limites da matriz"},
      {"event 0",
       "INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, "
       "VALOREVENTO) "
       "VALUES (1, 202404, 1, 0, 5)",
       "4Índice fora dos limites da matriz"},
  };
  Contrato(1, "Ana");
  // The situation and the event exist in their own tables, so the codes are found and the run gets
  // as far as using them as an index.
  tx.InsertRows("SITUACAO", {"CODIGOSIT", "DESCRSIT", "TIPOSIT"}, {{5000, "Fora", 1}});
  tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
                {{0, "Zero", "P", "0", "01.00.00"}});
  for (const auto& c : casos) {
    // Removes what the case before inserted, so each run can fail only for its own reason.
    tx.Exec("DELETE FROM AFASTAMENTO");
    tx.Exec("DELETE FROM CALCULOEVENTO WHERE CODIGOEVENTO = 0");
    tx.Exec(c.sql);
    try {
      Rodar();
      // ADD_FAILURE records the failure and goes on, so the next case is still tried; FAIL would
      // leave the test here.
      ADD_FAILURE() << c.nome << " ran";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), c.mensagem) << c.nome;
    }
  }
}

// ---------------------------------------------------------------- class routines

TEST(ReferenciaEmDias, ByModeKindAndEmployee) {
  // This test does not use the fixture, so nothing has opened the database for it. No payroll rows
  // are needed: every dataset is a one-row SELECT on Firebird's RDB$DATABASE.
  krwtest::OpenTestDatabase();
  krw::ReportDefinition def;
  def.Name = "teste";
  def.Queries.push_back({"Step_1", "SELECT 1 FROM RDB$DATABASE"});
  struct Caso {
    int modo, tipoRef;
    const char* estrut;
    int folhaHoraDia, tipoSalario;
    bool dias;
  };
  // Mode 2 looks only at the kind of reference: 1 converts even with both employee fields at 0, 4
  // does not. Mode 3 also needs a structure under 01.01 and both fields at 1; three of its cases
  // change one of these each and turn the answer to false. Modes 0, 1 and 5 never convert here.
  const Caso casos[] = {
      {2, 4, "01.01.01", 1, 1, false}, {2, 1, "01.01.01", 0, 0, true},  {3, 1, "02.01.01", 1, 1, false},
      {3, 1, "01.01.01", 1, 1, true},  {3, 1, "01.01.01", 1, 2, false}, {3, 1, "01.01.01", 0, 1, false},
      {1, 1, "01.01.01", 1, 1, false}, {0, 1, "01.01.01", 1, 1, false}, {5, 1, "01.01.01", 1, 1, false},
  };
  for (const auto& c : casos) {
    Krwclass::TkrwReport rep(def);
    // Puts a row with the employee's two fields in place of the main dataset, so the rule can be
    // asked without running the report.
    rep.AnexarDataSet(
        0, Kutildb::ExecutarSQL("SELECT " + std::to_string(c.folhaHoraDia) + " AS FOLHAHORADIA, " +
                                std::to_string(c.tipoSalario) + " AS TIPOSALARIO FROM RDB$DATABASE"));
    TkrolORCalculoRateio obj(&rep);
    obj.qEvento = Kutildb::ExecutarSQL("SELECT " + std::to_string(c.tipoRef) + " AS REFEREVENTOEV, CAST('" +
                                       c.estrut + "' AS VARCHAR(20)) AS CODIGOESTRUT FROM RDB$DATABASE");
    // Both datasets must stand on their row before the rule reads any field.
    obj.qEvento->First();
    rep.DataSetPrincipal()->First();
    // The column positions are set by hand and must follow the order of the two SELECT lists
    // above: reference kind and structure code in one, day setting and salary kind in the other.
    obj.ixqEReferEvento_1 = 0;
    obj.ixqECodigoEstrut = 1;
    obj.ixFolhaHoraDia = 0;
    obj.ixQuTipoSalario = 1;
    obj.FExibirRefDias = static_cast<unsigned char>(c.modo);
    EXPECT_EQ(obj.ExibirReferenciaEmDias(), c.dias)
        << "mode " << c.modo << " kind " << c.tipoRef << " " << c.estrut << " " << c.folhaHoraDia << "/"
        << c.tipoSalario;
  }
}

TEST(ConstrutorRateio, ClassTypeFlagFollowsTheHostSetting) {
  krw::ReportDefinition def;
  def.Name = "teste";
  krw::ParamDef p;
  p.Name = "pCodigoProfTipoAula";
  p.Type = "string";
  p.Control = "edit";
  def.Params.push_back(p);
  // Only "1" turns the flag on; "0", an empty text and a text that is no number all leave it off.
  for (auto [valor, mostrado] : {std::pair{"1", true}, {"0", false}, {"", false}, {"abc", false}}) {
    // Set before the object is built, because the constructor is what reads it.
    krw::ConfiguracoesHost().ExternalVars["gUTILCALCPROF"] = valor;
    Krwclass::TkrwReport rep(def);
    TkrolORCalculoRateio obj(&rep);
    EXPECT_EQ(rep.Param("pCodigoProfTipoAula").FlagPainel1, mostrado) << valor;
  }
  // The settings are shared by the whole process, so the variable is removed again to keep it from
  // reaching tests that run later.
  krw::ConfiguracoesHost().ExternalVars.erase("gUTILCALCPROF");
  krw::ReportDefinition vazia;
  vazia.Name = "vazia";
  // A definition without the class type parameter must not stop the constructor, which otherwise
  // sets a flag on that parameter.
  Krwclass::TkrwReport rep(vazia);
  EXPECT_NO_THROW(TkrolORCalculoRateio obj(&rep));
}

}  // namespace
