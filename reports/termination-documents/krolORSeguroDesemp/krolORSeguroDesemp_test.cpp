// The unemployment-insurance form run through the host path. Most cases use a
// one-row main query built from literals (company 1, contract 100) so that
// each box datum is chosen by the case; absences and earlier contracts are
// fixture rows of that contract.
#include "krolORSeguroDesemp.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "payroll/Kutil.h"
#include "report/HostServices.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using krwtest::ParamValues;
using Campos = std::map<std::string, std::string>;
using Colunas = std::map<std::string, std::string>;  // column -> SQL expression

// Reads the report definition from the build's plugin directory anew on each call, so a test may
// change its copy freely.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORSeguroDesemp.json");
}

// Every variable of the definition printed by an object of its own name, so
// that a test reads the values the run wrote; the layout objects the run
// switches or captions keep their names.
krw::ReportDefinition ComVariaveis(krw::ReportDefinition def) {
  // The definition came in by value, so the objects added here stay out of the caller's copy.
  auto& objs = def.Sections[0].Objects;
  for (const auto& v : def.Variables) objs.push_back({.Name = "v_" + v, .Width = 300, .Text = "[" + v + "]"});
  // Added by hand next to the loop over def.Variables. Formularios strips the "v_" again, so tests
  // look values up by the bare variable name.
  objs.push_back({.Name = "v_pNomePreposto", .Width = 300, .Text = "[pNomePreposto]"});
  for (auto& o : objs) o.Line = 0;
  def.Sections[0].Height = 1;
  return def;
}

// The values are SQL expressions, not data: a text needs its own quotes inside the string
// ("'Rua'") and a number stands bare. The casts give the money and CPF columns a fixed type. With
// these dates the contract runs for more than 36 months, so an unchanged row counts 36 months
// worked.
Colunas Padrao() {
  return {{"CODIGOEMPRESA", "1"},
          {"CODIGOFUNCCONTR", "100"},
          {"CODIGOESTAB", "'1'"},
          {"NOMEFUNC", "'Ana Lima'"},
          {"LOGRADFUNC", "'Rua'"},
          {"ENDERFUNC", "'Sete'"},
          {"NUMEROENDER", "'12'"},
          {"BAIRROFUNC", "'Centro'"},
          {"NOMEMUNIC", "'Curitiba'"},
          {"CEPFUNC", "'80020-000'"},
          {"DDDFONE", "41"},
          {"NUMEROFONE", "33224455"},
          {"CBO", "'252210'"},
          {"PISFUNC", "'120.00000.05-2'"},
          {"CPFFUNC", "CAST('111.111.111-28' AS VARCHAR(14))"},
          {"NUMEROCTPS", "'1234567'"},
          {"SERIECTPS", "'00104'"},
          {"SIGLAESTADOCTPS", "'PR'"},
          {"SEXO", "2"},
          {"GRAUINSTR", "7"},
          {"DATANASC", "DATE '1980-02-03'"},
          {"TIPOINSCR", "1"},
          {"INSCRFEDERAL", "'11.222.333/0001-81'"},
          {"CODIGOATIVFEDERAL", "4712100"},
          {"DESCRTIPOLOGRAD", "'Rua'"},
          {"ENDERESTAB", "'XV de Novembro'"},
          {"NUMEROESTAB", "'1000'"},
          {"BAIRROESTAB", "'Centro'"},
          {"CEPESTAB", "'80020-310'"},
          {"NOMEMUNICESTAB", "'Curitiba'"},
          {"SIGLAESTADOESTAB", "'PR'"},
          {"DATAADM", "DATE '2019-05-01'"},
          {"DATADEM", "DATE '2024-01-20'"},
          {"DIASAVINDEN", "0"},
          {"CARGAHORSEMANAL", "2640"},
          {"REMUNSEGDESEMPANT", "CAST(1000 AS NUMERIC(18,2))"},
          {"REMUNSEGDESEMPPEN", "CAST(1000 AS NUMERIC(18,2))"},
          {"REMUNSEGDESEMPULT", "CAST(1000 AS NUMERIC(18,2))"},
          {"REMUNULT6MESES", "1"}};
}

krw::ReportDefinition Fixture(const Colunas& mudancas) {
  // A changed column replaces the default of the same name, and an unknown name becomes an extra
  // column.
  Colunas c = Padrao();
  for (const auto& [k, v] : mudancas) c[k] = v;
  std::string sql = "SELECT ";
  for (const auto& [k, v] : c) sql += v + " AS " + k + ", ";
  // Every column was appended with a trailing ", ", so the last two characters must go before
  // FROM. Padrao is never empty, so there is always something to cut.
  sql.resize(sql.size() - 2);
  auto def = ComVariaveis(Definicao());
  // RDB$DATABASE is Firebird's system table with exactly one row, so the literals come back as one
  // employee.
  def.Queries[0].Sql = sql + " FROM RDB$DATABASE";
  // The definition's filters would otherwise still apply to the replaced query and its literal
  // row.
  def.Queries[0].Filters.clear();
  return def;
}

// Gives one map of object name to printed text per form, in page order.
std::vector<Campos> Formularios(const krwhost::RunResult& r) {
  std::vector<Campos> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      // Section 8 is the form itself. The footer, section 9, shares a page with it and must not
      // count as a form.
      if (s.Number != 8) continue;
      Campos o;
      // If an object and a "v_" object end up with the same key, the later one in the section
      // wins.
      for (const auto& x : s.Objects) o[x.Name.rfind("v_", 0) == 0 ? x.Name.substr(2) : x.Name] = x.Text;
      out.push_back(o);
    }
  return out;
}

// Runs the one-row query and returns its single form. EXPECT does not stop the test, so an empty
// map is returned when no form came out: the failure is already recorded and f[0] is never read on
// an empty list.
Campos Um(const Colunas& mudancas, ParamValues p = {}) {
  auto f = Formularios(krwtest::RunReport("krolORSeguroDesemp", Fixture(mudancas), p));
  EXPECT_EQ(f.size(), 1u);
  return f.empty() ? Campos{} : f[0];
}

// The count as the boxes show it: two digits with a blank between, so 36 months read "3 6" and 4
// months "0 4".
std::string Meses(const Colunas& c) { return Um(c)["pQtdeMesesTrab"]; }
// Builds the date literal in the form Padrao's expressions need.
std::string Data(const char* iso) { return std::string("DATE '") + iso + "'"; }

// Opens the sample database before each test. The row helpers are static so that the captureless
// lambdas of the case tables can call them.
class SeguroDesemp : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  // Absence of contract 100 in a situation that takes months off (the work
  // accident, 4).
  static void Afastamento(krwtest::TestTransaction& tx, const char* de, const char* ate, int licenca = 0) {
    // The dates travel as ISO text and are cast in the statement. Contract 100 is the one Padrao's
    // row names, so the run finds these rows.
    tx.Exec(
        "INSERT INTO AFASTAMENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAFAST, DATATERMINO, CODIGOSIT, "
        "DIASLICMEDICA) VALUES (1, 100, CAST(:A AS DATE), CAST(:B AS DATE), 4, :C)",
        rtl::VarArrayOf({de, ate, licenca}));
  }
  // An earlier contract of the same employee; descons is the number of its months to disregard.
  static void Anterior(krwtest::TestTransaction& tx, const char* de, const char* ate, int descons) {
    tx.Exec(
        "INSERT INTO FUNCCONTRANT (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL, MESESDESCONS) "
        "VALUES "
        "(1, 100, CAST(:A AS DATE), CAST(:B AS DATE), :C)",
        rtl::VarArrayOf({de, ate, descons}));
  }
};

// The only datum test here that keeps the definition's own query, so it also covers the columns
// Fixture replaces with literals.
TEST_F(SeguroDesemp, SampleFormOfTheDismissedEmployee) {
  auto r = krwtest::RunReport("krolORSeguroDesemp", ComVariaveis(Definicao()), {{"pCodigoEmpresa", "1"}});
  ASSERT_TRUE(r.Messages.empty()) << r.Messages[0].Text;
  auto f = Formularios(r);
  // Must be an ASSERT: f[0] below is valid only when forms exist.
  ASSERT_EQ(f.size(), 5u);  // contracts 5, 13, 25, 26 and 100
  auto& e = f[0];
  // Each character is followed by a blank, and the blank between two names counts as a character
  // too, hence three blanks there.
  EXPECT_EQ(e["pNomeMae"], "M a r t a   R o c h a");
  EXPECT_EQ(e["pNomeFunc"], "E d u a r d a   R o c h a");
  EXPECT_EQ(e["pNumeroFone"], "4 1 9 9 9 8 8 7 7 6 6");
  EXPECT_EQ(e["pCbo"], "2 5 2 2 - 1 0");
  EXPECT_EQ(e["pQtdeMesesTrab"], "3 6");
  EXPECT_EQ(e["pNomePreposto"], "Roberto Tavares");
  EXPECT_EQ(e["pNomeBanco"], "Banco do Povo");
  EXPECT_EQ(e["pBancoAgenciaSep"], "001    1234 5");
  EXPECT_EQ(e["pLocalData"], "Curitiba,   20  01  2024");
  EXPECT_EQ(e["Mes3"], "1 2");
  EXPECT_FALSE(e["pTotalSalVirgula"].empty());
}

TEST_F(SeguroDesemp, MonthsWorked) {
  struct Caso {
    const char* nome;
    const char* adm;
    const char* dem;
    // A plain function pointer; null means the case needs no extra rows.
    void (*fixture)(krwtest::TestTransaction&);
    const char* meses;
  };
  using T = krwtest::TestTransaction;
  // The first case expects 4: April, May and June, plus only one of the end months (15 days of
  // March against 14 of July). "earlier inside" is 12 + 6 - 1 = 17. In "earlier across" the 36
  // months before 2023-12-20 begin on 2020-12-20; the 12 days left of December do not count,
  // January and February do, so 12 + 2 = 14.
  const Caso casos[] = {
      {"17 Mar-14 Jul", "2023-03-17", "2023-07-14", nullptr, "0 4"},
      // Same month: the count starts at -1, each test may add one; below zero
      // (inconsistent dates) prints 0.
      {"same month, neither", "2023-03-20", "2023-03-05", nullptr, "0 0"},
      {"same month, one", "2023-03-20", "2023-03-25", nullptr, "0 0"},
      {"same month, both", "2023-03-01", "2023-03-25", nullptr, "0 1"},
      // Over 36 months: 36, and the earlier contract (which would add) is not
      // read, so the absence's month shows.
      {"over 36", "2019-05-01", "2024-01-20",
       [](T& tx) {
         Afastamento(tx, "2023-03-01", "2023-03-20");
         Anterior(tx, "2016-01-01", "2019-04-30", 0);
       },
       "3 5"},
      {"10 and 9 days, then a third", "2019-05-01", "2024-01-20",
       [](T& tx) {
         // Absences of 10, 9 and 3 days in the same month take off one month between them: 36
         // becomes 35.
         Afastamento(tx, "2023-03-01", "2023-03-10");
         Afastamento(tx, "2023-03-13", "2023-03-21");
         Afastamento(tx, "2023-03-24", "2023-03-26");
       },
       "3 5"},
      {"10 Jan-20 Mar", "2019-05-01", "2024-01-20",
       [](T& tx) { Afastamento(tx, "2023-01-10", "2023-03-20"); }, "3 3"},
      {"sick days past the end", "2019-05-01", "2024-01-20",
       [](T& tx) { Afastamento(tx, "2023-06-05", "2023-06-10", 15); }, "3 6"},
      // 12 months; an earlier contract inside the window adds 6 less its month
      // to disregard.
      {"earlier inside", "2023-01-02", "2023-12-20",
       [](T& tx) { Anterior(tx, "2021-03-01", "2021-08-31", 1); }, "1 7"},
      // Across the window's start: from the limit, and the months to
      // disregard are not taken off.
      {"earlier across", "2023-01-02", "2023-12-20",
       [](T& tx) { Anterior(tx, "2019-06-01", "2021-02-28", 5); }, "1 4"},
      {"cap", "2023-01-02", "2024-02-20",
       [](T& tx) {
         // The current contract gives 14 months and each earlier one 12, so the sum of 38 is held
         // at 36.
         Anterior(tx, "2022-01-01", "2022-12-31", 0);
         Anterior(tx, "2022-01-02", "2022-12-31", 0);
       },
       "3 6"},
      // Overlapping absences take off more months than were worked: 0.
      {"floor", "2023-03-01", "2023-05-20",
       [](T& tx) {
         // Three months worked, less two for this absence and three for the next, would be -2.
         Afastamento(tx, "2023-03-01", "2023-04-30");
         Afastamento(tx, "2023-03-02", "2023-05-20");
       },
       "0 0"},
  };
  for (const Caso& c : casos) {
    // Declared inside the loop so that it ends with its case: the expected counts assume no rows
    // left from the case before. The report has to run while it is still open.
    krwtest::TestTransaction tx;
    if (c.fixture) c.fixture(tx);
    EXPECT_EQ(Meses({{"DATAADM", Data(c.adm)}, {"DATADEM", Data(c.dem)}}), c.meses) << c.nome;
  }
}

TEST_F(SeguroDesemp, BoxFields) {
  struct Caso {
    Colunas colunas;
    ParamValues params;
    // Only the variables named here are compared; the rest of the form is ignored.
    Campos esperado;
  };
  const std::string longo(100, 'A');
  // Amounts are written without a separator and keep at least three digits: 0.05 is "005" and 0 is
  // "000". The first total is 987.65 + 0.05 + 0 = 987.70. In the second case the two salaries not
  // given are Padrao's 1000 each, so 1234.50 becomes 3.234,50. For a dismissal in January, Mes3,
  // Mes2 and Mes1 are December, November and October, counting back over the year's end.
  const Caso casos[] = {
      {{{"REMUNSEGDESEMPULT", "CAST(987.65 AS NUMERIC(18,2))"},
        {"REMUNSEGDESEMPPEN", "CAST(0.05 AS NUMERIC(18,2))"},
        {"REMUNSEGDESEMPANT", "CAST(0 AS NUMERIC(18,2))"}},
       {},
       {{"pDesempUlt", "98765"},
        {"pDesempUltVirgEsp", "9 8 7 , 6 5"},
        {"pDesempPen", "005"},
        {"pDesempAnt", "000"},
        {"pDesempAnt2Espaco", "0   0   0"},
        {"pTotalSal", "98770"},
        {"pTotalSalVirgula", "987,70"}}},
      {{{"REMUNSEGDESEMPULT", "CAST(1234.5 AS NUMERIC(18,2))"}},
       {},
       {{"pDesempUlt", "123450"},
        {"pTotalSalVirgula", "3.234,50"},
        {"pDesempUltVirgEsp", "1 . 2 3 4 , 5 0"}}},
      {{{"SERIECTPS", "'12345'"}}, {}, {{"pSerieCTPS", "2 3 4 5"}, {"pSerieCTPS3", "3 4 5"}}},
      {{{"SERIECTPS", "'123'"}}, {}, {{"pSerieCTPS", "0 0 2 3"}, {"pSerieCTPS3", "0 0 3"}}},
      {{{"SERIECTPS", "'A12'"}}, {}, {{"pSerieCTPS", "A 1 2  "}, {"pSerieCTPS3", "A 1 2"}}},
      {{{"CPFFUNC", "CAST(NULL AS VARCHAR(14))"}}, {}, {{"pCpf", ""}, {"pCpfFormat", ""}}},
      {{{"DDDFONE", "0"}, {"NUMEROFONE", "3456"}}, {}, {{"pNumeroFone", " 3 4 5 6"}}},
      {{{"GRAUINSTR", "11"}}, {}, {{"pGrauInstr", "9"}}},
      {{{"DATADEM", "DATE '2024-01-20'"}}, {}, {{"Mes3", "1 2"}, {"Mes2", "1 1"}, {"Mes1", "1 0"}}},
      {{},
       {{"pNumeroAgencia", " "}},
       {{"pBancoAgencia", ""},
        {"pBancoAgencia2Espaco", ""},
        {"pBancoAgencia3Espaco", ""},
        {"pBancoAgenciaSep", ""},
        {"pBancoAgenciaSemAgencia", ""}}},
      {{},
       {},
       {{"pBancoAgencia3Espaco", "0 0 1     1 2 3 4   5"}, {"pBancoAgenciaSemAgencia", "001    1234 5"}}},
      {{{"NOMEFUNC", "'" + longo + "'"}, {"ENDERFUNC", "'" + longo + "'"}},
       {},
       {{"pNomeFunc", Kutil::InsereEspaco(longo).substr(0, 80)}, {"pEndereco", ""}}},
      // The dismissal's doubly spaced form is spaced once; the others twice.
      {{{"DATADEM", "DATE '2024-01-20'"}, {"DATAADM", "DATE '2019-05-01'"}},
       {},
       {{"pDataDem2Espaco", "2 0 0 1 2 4"},
        {"pDataDem", "2 0 0 1 2 4"},
        {"pDataAdm2Espaco", "0   1   0   5   1   9"},
        {"pDataDemSep", "2 0       0 1       2 4"}}},
  };
  for (const Caso& c : casos) {
    auto f = Um(c.colunas, c.params);
    for (const auto& [k, v] : c.esperado) {
      // For the address only the cut length is checked; the empty text in the table is a
      // placeholder, and the continue keeps it from being compared.
      if (k == "pEndereco") {
        EXPECT_EQ(rtl::Length(f[k]), 170) << k;
        continue;
      }
      EXPECT_EQ(f[k], v) << k;
    }
  }
}

// "pRodape" 3: two pages per employee (section 8, page end; section 8,
// section 9, page end) and the progress counts pages.
TEST_F(SeguroDesemp, FooterThreePrintsTwoPagesPerEmployee) {
  for (const char* rodape : {"3", "1"}) {
    // Options are filled in directly because this test needs the Progress callback. The definition
    // stays unmodified, as only section numbers are compared.
    krwhost::RunOptions o;
    o.Deliverable = "krolORSeguroDesemp";
    o.Definition = Definicao();
    o.Params = {{"pCodigoEmpresa", "1"}, {"pRodape", rodape}};
    int ultimo = 0;
    // Returning false lets the run go on; the last value received is the final page count.
    o.Progress = [&](int done, int) {
      ultimo = done;
      return false;
    };
    auto r = krwhost::RunReport(o);
    std::vector<std::vector<int>> paginas;
    for (const auto& p : r.Document.Pages) {
      // The page's list is added before its sections, so a page without sections would still show
      // up as an empty list.
      paginas.emplace_back();
      for (const auto& sec : p.Sections) paginas.back().push_back(sec.Number);
    }
    // Wrapped in std::string because comparing two char pointers with == would compare addresses.
    if (std::string(rodape) == "3") {
      EXPECT_EQ(paginas, (std::vector<std::vector<int>>{{8}, {8, 9}, {8}, {8, 9}, {8}, {8, 9}, {8}, {8, 9}, {8}, {8, 9}}));
      EXPECT_EQ(ultimo, 10);
    } else {
      EXPECT_EQ(paginas, (std::vector<std::vector<int>>{{8}, {8}, {8}, {8}, {8}}));
      EXPECT_EQ(ultimo, 5);
    }
  }
}

// The representative's codes are bound as integers: a code text carrying a
// quote ends the run with the conversion error instead of reaching the SQL.
TEST_F(SeguroDesemp, RepresentativeCodesAreBound) {
  EXPECT_EQ(Um({{"CODIGOESTAB", "'1'"}})["pNomePreposto"], "Roberto Tavares");
  // With pImpPreposto at "0" the name stays empty although the same codes find a representative
  // above.
  EXPECT_EQ(Um({{"CODIGOESTAB", "'1'"}}, {{"pImpPreposto", "0"}})["pNomePreposto"], "");
  try {
    // The doubled quotes are SQL escapes: the column's value is 1' or '1'='1, which cannot be
    // converted to an integer.
    krwtest::RunReport("krolORSeguroDesemp", Fixture({{"CODIGOESTAB", "'1'' or ''1''=''1'"}}));
    FAIL() << "no error";
  } catch (const rtl::Exception& e) {
    EXPECT_NE(std::string(e.Message()).find("não é um número inteiro válido"), std::string::npos) << e.Message();
  }
}

// Here the error is the host's input error and its whole text is compared, because it must name
// both the parameter and the value typed.
TEST_F(SeguroDesemp, BankCodeThatIsNoNumberEndsTheRun) {
  try {
    krwtest::RunReport("krolORSeguroDesemp", Fixture({}), {{"pCodigoBanco", "1x"}});
    FAIL() << "no error";
  } catch (const krwhost::RunInputError& e) {
    EXPECT_STREQ(e.what(), "Parâmetro pCodigoBanco: '1x' não é um número inteiro válido.");
  }
}

// The user's printer choice survives the constructor's reset of the item and
// wraps the compressed stamp in that printer's codes.
TEST_F(SeguroDesemp, CompressedStampWithTheChosenPrinter) {
  // Saving an empty list clears any definitions stored before, so the constructor stores its
  // defaults and choice 2 is the compressed one. Otherwise the codes expected below would depend
  // on what was stored earlier.
  Krwscapes::TkrwPreview().DoSaveScapes(Krwscapes::TkrwScapesList());
  auto f = Um({}, {{"pCarimbo", "S"}, {"pImpressora", "2"}, {"pQtdeCaracterecCompac", "20"}});
  // At 20 characters a line "Comercial Araucária" (19) fits and "Ltda" moves to the second line.
  // Each line carries its own start and end codes, so each can be printed alone.
  EXPECT_EQ(f["pNomeEmpCompac"], "#15Comercial Araucária#18.");
  EXPECT_EQ(f["pNomeEmpCompac2"], "#15Ltda#18.");
  // The stamp takes the registration as digits only, without dots, slash or dash.
  EXPECT_EQ(f["pInscrFederalCompac"], "#1511222333000181#18.");
  // Without a printer the block is not written.
  auto sem = Um({}, {{"pCarimbo", "S"}, {"pImpressora", "0"}});
  EXPECT_EQ(sem["pNomeEmpCompac"], "");
}

// Tests that build the report object and call the class directly, without a run. The fixture is
// created anew for each test, so FDef starts unchanged every time.
class SeguroDesempPainel : public SeguroDesemp {
 protected:
  krw::ReportDefinition FDef = Definicao();
};

TEST_F(SeguroDesempPainel, PrinterChoiceList) {
  struct Caso {
    std::vector<std::string> definicoes;  // empty: none stored
    const char* lista;
  };
  // A choice's number is the definition's position in the stored list, counted from 1, and the
  // first definition is not offered: with Arquivo, A and B stored, A is 2 and B is 3. 0 stands for
  // no printer.
  for (const Caso& c : {Caso{{}, "Nenhum=0;Comprimido=2"}, Caso{{"Arquivo", "A", "B"}, "Nenhum=0;A=2;B=3"}}) {
    Krwscapes::TkrwScapesList l;
    for (const auto& n : c.definicoes) l.Add(n);
    // Must come before the report object is built, since its constructor reads the stored
    // definitions to make the choice list.
    Krwscapes::TkrwPreview().DoSaveScapes(l);
    Krwclass::TkrwReport rep(FDef);
    TkrolORSeguroDesemp r(&rep);
    EXPECT_EQ(rep.GetParams().Param("pImpressora").ListaValores, c.lista);
    Krwscapes::TkrwScapesList guardadas;
    Krwscapes::TkrwPreview().DoLoadScapes(guardadas);
    EXPECT_EQ(guardadas.GetGount(), c.definicoes.empty() ? 2 : 3);  // defaults stored
  }
}

TEST_F(SeguroDesempPainel, CompressedTextRoutines) {
  Krwclass::TkrwReport rep(FDef);
  TkrolORSeguroDesemp r(&rep);
  const std::string nome = "Comercial Araucaria Distribuidora de Alimentos SA";  // 49 characters
  std::string l1, l2;
  // With 0 characters a line nothing is split, and TextoCompactado falls back to 37 characters.
  r.SetQtdeCompac(0);
  r.SepararEmDuasLinhas(nome, l1, l2);
  EXPECT_EQ(l1, nome);
  EXPECT_EQ(l2, "");
  EXPECT_EQ(r.TextoCompactado(nome), nome.substr(0, 37));
  r.SetQtdeCompac(20);
  r.SepararEmDuasLinhas(nome, l1, l2);
  // Lines break between words: "Comercial Araucaria" has 19 characters. The second takes
  // "Distribuidora de" (16), as "Alimentos" would pass 20, and what is left over is dropped.
  EXPECT_EQ(l1, "Comercial Araucaria");
  EXPECT_EQ(l2, "Distribuidora de");
  // Both outputs still hold the previous split, so this also shows that an empty text clears them.
  r.SepararEmDuasLinhas("", l1, l2);
  EXPECT_EQ(l1 + l2 + r.TextoCompactado(l1), "");
}

TEST_F(SeguroDesempPainel, StampAndPrinterRules) {
  struct Caso {
    const char* campo;
    const char* carimbo;
    const char* impressora;
    bool impressoraLigada, impressoraObrigatoria, caracteresLigado;
  };
  // A change of pCarimbo sets all three states: "S" enables and requires the printer, "N" turns
  // everything off. A change of pImpressora touches only the character count. In both, the count
  // is enabled only with the stamp at "S" and a printer other than 0.
  const Caso casos[] = {
      {"pCarimbo", "S", "2", true, true, true},      {"pCarimbo", "S", "0", true, true, false},
      {"PCARIMBO", "N", "2", false, false, false},   {"pImpressora", "S", "2", true, false, true},
      {"pImpressora", "S", "0", true, false, false}, {"pimpressora", "N", "2", true, false, false},
  };
  for (const Caso& c : casos) {
    // The definition spells the changed parameter as the case does: names are
    // compared without regard to case.
    auto def = FDef;
    for (auto& d : def.Params)
      if (rtl::AnsiSameText(d.Name, c.campo)) d.Name = c.campo;
    Krwclass::TkrwReport rep(def);
    TkrolORSeguroDesemp r(&rep);
    auto& p = rep.GetParams();
    // Set before the change is reported, because the rule combines both controls' values whichever
    // one changed.
    p.EdFindFieldControl("pCarimbo")->SetAsString(c.carimbo);
    p.EdFindFieldControl("pImpressora")->SetAsString(c.impressora);
    // Each field starts opposite to what the rule must leave, except those
    // the rule does not touch.
    const bool regraCarimbo = rtl::AnsiSameText(c.campo, "pCarimbo");
    p.EdEnabledField("pImpressora", regraCarimbo ? !c.impressoraLigada : c.impressoraLigada);
    p.EdRequiredField("pImpressora", regraCarimbo ? !c.impressoraObrigatoria : c.impressoraObrigatoria);
    p.EdEnabledField("pQtdeCaracterecCompac", !c.caracteresLigado);
    auto* item = p.ParamUnCheck(c.campo);
    // Confirms that the item carries the case's spelling, without which the comparison regardless
    // of case would not be tested.
    ASSERT_EQ(item->NomeParam(), c.campo);
    // The sender is null, so the rule has to work from the item and the report's own parameters.
    r.DoParamChange(nullptr, item);
    EXPECT_EQ(p.EdFindFieldControl("pImpressora")->Enabled, c.impressoraLigada) << c.campo << c.carimbo;
    EXPECT_EQ(p.EdFindFieldControl("pImpressora")->Required, c.impressoraObrigatoria) << c.campo << c.carimbo;
    EXPECT_EQ(p.EdFindFieldControl("pQtdeCaracterecCompac")->Enabled, c.caracteresLigado)
        << c.campo << c.carimbo;
  }
}

}  // namespace
