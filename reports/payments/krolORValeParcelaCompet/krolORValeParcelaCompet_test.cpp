// The voucher instalments of 03/2024 on fixture advances of voucher type 9
// (the only ones selected): company 1 contracts 3 (establishment 1, unit
// 01.02), 8 (establishment 1, unit 01.01) and 1 (establishment 2), company 2
// contract 4.
#include "krolORValeParcelaCompet.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

// Lists the printed sections' numbers in page order. Section 1, the page heading, is left out so
// that an expected list does not depend on how many pages came out.
std::vector<int> Secoes(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number != 1) out.push_back(s.Number);
  return out;
}

// Collects the named object's text from each printing of the section, over all pages. An object
// that printed blank still adds an empty string, so the lists of two columns can be compared line
// by line.
Linhas Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  Linhas out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number == secao)
        for (const auto& o : s.Objects)
          if (o.Name == objeto) out.push_back(o.Text);
  return out;
}

// Strips leading blanks only, and a text made up of blanks becomes empty. It serves the amount
// columns, where the figure is tested and not its alignment.
std::string SemBrancos(const std::string& s) {
  const auto i = s.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : s.substr(i);
}
Linhas SemBrancos(const Linhas& l) {
  Linhas out;
  for (const auto& s : l) out.push_back(SemBrancos(s));
  return out;
}

// Reads the definition afresh on each call, so a test may change its copy (page length, SQL)
// without affecting another run.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORValeParcelaCompet.json");
}

class ValeParcelaCompet : public ::testing::Test {
 protected:
  void SetUp() override {
    tx.Exec("INSERT INTO TIPOVALE (CODIGOTIPOVALE, DESCRTIPOVALE) VALUES (9, 'Teste')");
  }
  // Gross and net are both liquido and DESCONTOIR is 0, so an expected balance can be worked out
  // from one figure.
  void Vale(int empresa, int contrato, const std::string& data, int seq, double liquido,
            int descontaRescisao = 1) {
    tx.Exec(
        "INSERT INTO VALE (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAVALE, SEQ, CODIGOTIPOVALE, VALORBRUTO, "
        "VALORLIQUIDO, DESCONTOIR, DESCONTARESCISAO) VALUES (" +
        std::to_string(empresa) + ", " + std::to_string(contrato) + ", DATE '" + data + "', " +
        std::to_string(seq) + ", 9, " + std::to_string(liquido) + ", " + std::to_string(liquido) + ", 0, " +
        std::to_string(descontaRescisao) + ")");
  }
  // The first four arguments must repeat those of the Vale call, since they tie the instalment to
  // its advance.
  void Parcela(int empresa, int contrato, const std::string& data, int seq, const std::string& compet,
               int numero, double valor) {
    tx.Exec(
        "INSERT INTO VALEPARCELA (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAVALE, SEQ, COMPET, NUMEROPARCELA, "
        "VALORPARCELA) VALUES (" +
        std::to_string(empresa) + ", " + std::to_string(contrato) + ", DATE '" + data + "', " +
        std::to_string(seq) + ", DATE '" + compet + "', " + std::to_string(numero) + ", " +
        std::to_string(valor) + ")");
  }
  // Contract 3: advance 1 with instalments in 03 and 04/2024, advance 2 in
  // 01 and 02/2024 only. Contract 8: advance discounted in the termination,
  // instalments 03, 04 and 05/2024.
  void Basico() {
    Vale(1, 3, "2024-02-01", 1, 200);
    Parcela(1, 3, "2024-02-01", 1, "2024-03-01", 1, 100);
    Parcela(1, 3, "2024-02-01", 1, "2024-04-01", 2, 100);
    Vale(1, 3, "2024-01-01", 2, 100);
    Parcela(1, 3, "2024-01-01", 2, "2024-01-01", 1, 50);
    Parcela(1, 3, "2024-01-01", 2, "2024-02-01", 2, 50);
    Vale(1, 8, "2024-02-01", 1, 240, 2);
    Parcela(1, 8, "2024-02-01", 1, "2024-03-01", 1, 70);
    Parcela(1, 8, "2024-02-01", 1, "2024-04-01", 2, 80);
    Parcela(1, 8, "2024-02-01", 1, "2024-05-01", 3, 90);
  }
  // Touches company 1 only. The change stays for the following runs of the same test, so a test
  // that loops over cases has to set the date again in each one.
  void Demitir(int contrato, const std::string& data) {
    tx.Exec("UPDATE FUNCCONTRATO SET DATADEM = DATE '" + data +
            "' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = " + std::to_string(contrato));
  }
  static krwhost::RunResult Rodar(ParamValues p) {
    ParamValues base{{"pCodigoTipoVale", "9"},
                     {"pCompet", "01/03/2024"},
                     {"pQuebra", "1"},
                     {"pImprimeValAberto", "1"},
                     {"pFuncDem", "1"}};
    // A parameter that has a default replaces it, another is appended: pFuncDem "0" overwrites the
    // "1", while pCodigoFuncContr "3" becomes a sixth entry. No name is passed twice.
    for (auto& [k, v] : p) {
      bool trocou = false;
      for (auto& [bk, bv] : base)
        if (bk == k) bv = v, trocou = true;
      if (!trocou) base.emplace_back(k, v);
    }
    auto def = Definicao();
    // Long pages keep these few lines together, so that a second page means a break the report
    // asked for.
    def.PageLines = 500;
    return krwtest::RunReport("krolORValeParcelaCompet", def, base);
  }
  // Declared before tx because members are built in order of declaration: the database must be
  // open when the transaction is created, and tx is destroyed first.
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
  krwtest::TestTransaction tx;
};

// Contract 3 prints the same in every case; contract 8 shows the effect of its dismissal date and
// of the two parameters. With balances printed, a dismissal on 20/03 gives 70 + 80 + 90 = 240 and
// one on 10/02 drops the contract; without balances the same 10/02 dismissal still prints the
// plain 70.
TEST_F(ValeParcelaCompet, CollectByDismissalAndOpenBalance) {
  Basico();
  struct Caso {
    const char* funcDem;
    const char* aberto;
    const char* dataDem;  // contract 8's dismissal, nullptr none
    Linhas contratos, parcelas, valores;
  };
  for (const Caso& c : {
           Caso{"0", "0", nullptr, {"3", "8"}, {"1", "1"}, {"100,00", "70,00"}},
           // Contract 3's second advance, repaid before the competence, is not open.
           Caso{"0", "1", nullptr, {"3", "8"}, {"1", "1"}, {"100,00", "70,00"}},
           Caso{"0", "1", "2024-03-20", {"3"}, {"1"}, {"100,00"}},
           // Termination case: dismissed on or after the competence date,
           // the instalment plus the later ones.
           Caso{"1", "1", "2024-03-20", {"3", "8"}, {"1", "1"}, {"100,00", "240,00"}},
           // Dismissed before the competence date: passed over, no header.
           Caso{"1", "1", "2024-02-10", {"3"}, {"1"}, {"100,00"}},
           Caso{"1", "0", "2024-02-10", {"3", "8"}, {"1", "1"}, {"100,00", "70,00"}},
       }) {
    SCOPED_TRACE(std::string("pFuncDem ") + c.funcDem + " pImprimeValAberto " + c.aberto);
    // The cases work on the same row, so the dismissal is written anew each time. The date
    // 2099-01-01 never reaches the report: the next statement turns it into NULL.
    Demitir(8, c.dataDem ? c.dataDem : "2099-01-01");
    if (!c.dataDem)
      tx.Exec("UPDATE FUNCCONTRATO SET DATADEM = NULL WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 8");
    const auto r = Rodar({{"pFuncDem", c.funcDem}, {"pImprimeValAberto", c.aberto}});
    EXPECT_EQ(Textos(r, 9, "CodigoFuncImp"), c.contratos);
    EXPECT_EQ(Textos(r, 8, "NumeroParc"), c.parcelas);
    EXPECT_EQ(Textos(r, 8, "ValParcela"), c.valores);
    // One employee total per expected header: a contract that is passed over must leave no total
    // either.
    EXPECT_EQ(Textos(r, 11, "etqTotFunc").size(), c.contratos.size());
  }
}

// What stays open of each advance after 03/2024: a running one, its later
// instalments; one with a gap month, the instalments after the competence;
// one not begun, the whole advance; a repaid one is not listed.
TEST_F(ValeParcelaCompet, OpenBalanceOfRepaidRunningGapAndNotBegunAdvances) {
  Basico();  // seq 1 running (03, 04/2024), seq 2 repaid (01, 02/2024)
  // The gap advance: instalments of 100 in 02, 04 and 05/2024 and none in 03, so 100 + 100 = 200
  // is still open.
  Vale(1, 3, "2024-01-15", 3, 300);
  for (const auto& [compet, n] : {std::pair{"2024-02-01", 1}, {"2024-04-01", 2}, {"2024-05-01", 3}})
    Parcela(1, 3, "2024-01-15", 3, compet, n, 100);
  // Not begun: both instalments fall after 03/2024, so the whole 90 is open.
  Vale(1, 3, "2024-03-10", 4, 90);
  Parcela(1, 3, "2024-03-10", 4, "2024-04-01", 1, 45);
  Parcela(1, 3, "2024-03-10", 4, "2024-05-01", 2, 45);
  const auto r = Rodar({{"pCodigoFuncContr", "3"}});
  // By the competence of each advance's row: the gap (02), the running (03),
  // the not begun (04).
  EXPECT_EQ(Textos(r, 8, "Seq"), (Linhas{"3", "1", "4"}));
  // ValLiq is filled only on the line with an instalment in the competence. Sequence 1 shows the
  // advance's full 200 there, beside the 100 still open.
  EXPECT_EQ(Textos(r, 8, "ValLiq"), (Linhas{"", "200,00", ""}));
  EXPECT_EQ(SemBrancos(Textos(r, 8, "Aberto")), (Linhas{"200,00", "100,00", "90,00"}));
  // One header and one total: instalment numbers summed, the open balances.
  EXPECT_EQ(Secoes(r), (std::vector<int>{9, 8, 8, 8, 11, 10}));
  // Only sequence 1 has an instalment in 03/2024, its number 1, so the other two lines add nothing
  // to this sum.
  EXPECT_EQ(SemBrancos(Textos(r, 11, "R3")), (Linhas{"1,00"}));
  // 200 + 100 + 90, the three values of the Aberto column.
  EXPECT_EQ(SemBrancos(Textos(r, 11, "R6")), (Linhas{"390,00"}));
  EXPECT_EQ(SemBrancos(Textos(r, 11, "R5")), (Linhas{"200,00"}));
}

// A voucher is open in a competence when it was issued by the month's last
// day (a 29-day February, a 31-day March); one issued later is not.
TEST_F(ValeParcelaCompet, OnlyVouchersIssuedByTheMonthsEnd) {
  const struct {
    const char* compet;
    std::vector<std::pair<const char*, bool>> vales;  // issue date, open
  } casos[] = {{"01/02/2024", {{"2024-01-31", true}, {"2024-02-29", true}, {"2024-03-01", false}}},
               {"01/03/2024", {{"2024-02-29", true}, {"2024-03-31", true}, {"2024-04-01", false}}}};
  for (const auto& c : casos) {
    // Both cases insert voucher type 8 and count their sequences from 1, so each works in a
    // transaction of its own.
    krwtest::TestTransaction t;
    t.Exec("INSERT INTO TIPOVALE (CODIGOTIPOVALE, DESCRTIPOVALE) VALUES (8, 'Teste')");
    Linhas esperados;
    int seq = 0;
    for (const auto& [data, aberto] : c.vales) {
      ++seq;
      t.Exec(std::string("INSERT INTO VALE (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAVALE, SEQ, CODIGOTIPOVALE, "
                         "VALORBRUTO, VALORLIQUIDO, DESCONTOIR, DESCONTARESCISAO) VALUES (1, 3, DATE '") +
             data + "', " + std::to_string(seq) + ", 8, 100, 100, 0, 1)");
      // The single instalment falls in 06/2024, after both competences. The voucher can then
      // appear only through its open balance, and the issue date alone decides.
      t.Exec(std::string("INSERT INTO VALEPARCELA (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAVALE, SEQ, COMPET, "
                         "NUMEROPARCELA, VALORPARCELA) VALUES (1, 3, DATE '") +
             data + "', " + std::to_string(seq) + ", DATE '2024-06-01', 1, 100)");
      if (aberto) esperados.push_back(std::to_string(seq));
    }
    const auto r = Rodar({{"pCodigoTipoVale", "8"}, {"pCompet", c.compet}, {"pCodigoFuncContr", "3"}});
    EXPECT_EQ(Textos(r, 8, "Seq"), esperados) << c.compet;
  }
}

// The 03/2023 instalment shares only the month number with 03/2024; matched by month alone it
// would fill ValLiq. Since deductions began in 2023, the balance is the remaining instalment of
// 200 and not the whole 500.
TEST_F(ValeParcelaCompet, SameMonthAYearEarlierIsNotTheCompetence) {
  Vale(1, 3, "2023-02-01", 1, 500);
  Parcela(1, 3, "2023-02-01", 1, "2023-03-01", 1, 300);
  Parcela(1, 3, "2023-02-01", 1, "2024-04-01", 2, 200);
  const auto r = Rodar({});
  EXPECT_EQ(Textos(r, 8, "ValLiq"), (Linhas{""}));
  EXPECT_EQ(SemBrancos(Textos(r, 8, "Aberto")), (Linhas{"200,00"}));
}

TEST_F(ValeParcelaCompet, CompanyTotalsAndPageBreaks) {
  Basico();
  Vale(2, 4, "2024-02-01", 1, 50);
  Parcela(2, 4, "2024-02-01", 1, "2024-03-01", 1, 50);
  for (const auto& [pagina, paginas] : {std::pair{"1", 2u}, std::pair{"0", 1u}}) {
    const auto r = Rodar({{"pQuebraPagina", pagina}});
    EXPECT_EQ(r.Document.Pages.size(), paginas) << pagina;
    // The last page carries number 1 in both runs: with a break per company the numbering starts
    // again at the second one.
    EXPECT_EQ(r.Document.Pages.back().Number, 1);
    // No group header at level 3; one company total each.
    EXPECT_EQ(Textos(r, 12, "etqR0Cab"), Linhas{});
    EXPECT_EQ(Textos(r, 10, "etqR0"), (Linhas{"Total da Empresa: 1 - Comercial Araucária Ltda",
                                              "Total da Empresa: 2 - Colégio Ipê S/A"}));
  }
}

TEST_F(ValeParcelaCompet, OrgLevelTitlesAndTheBlankAfterABreak) {
  Basico();
  // A contract in establishment 2 adds an establishment break after the two units of establishment
  // 1.
  Vale(1, 1, "2024-02-01", 1, 50);
  Parcela(1, 1, "2024-02-01", 1, "2024-03-01", 1, 50);
  const auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrg", "3"}, {"pFuncDem", "0"}, {"pImprimeValAberto", "0"}});
  const auto cab = Textos(r, 12, "etqR0Cab");
  // Ends the test here when headers are missing, because the lines below read the first five.
  ASSERT_GE(cab.size(), 5u);
  // Each level is indented three blanks more, from 3 at Filial to 12 at the third org level. Unit
  // 01.01 has only two levels, so the third repeats it.
  EXPECT_EQ(Linhas(cab.begin(), cab.begin() + 4),
            (Linhas{"   Filial: 1 - Matriz Curitiba", "      Organograma[1]: 01 - Administração",
                    "         Organograma[2]: 01.01 - Financeiro",
                    "            Organograma[3]: 01.01 - Financeiro"}));
  // Reopened after a break: one blank more.
  EXPECT_EQ(cab[4], "          Organograma[2]: 01.02 - Recursos Humanos");
  // Going from 01.01 to 01.02 closes groups from the inside out, third level and then second.
  // Level 1 (01) is common to both units and stays open.
  const auto tot = Textos(r, 10, "etqR0");
  EXPECT_EQ(Linhas(tot.begin(), tot.begin() + 2),
            (Linhas{"            Total do Organograma[3]: 01.01 - Financeiro",
                    "         Total do Organograma[2]: 01.01 - Financeiro"}));
}

// The caption handler, on the report object itself.
TEST_F(ValeParcelaCompet, CaptionEnabledAfterThePageHeadingAndHandlerGoneAfterTheRun) {
  Basico();
  // The second filter makes the query return no row, which gives the run that prints nothing.
  for (const char* filtro : {"", " AND 1 = 0"}) {
    auto def = Definicao();
    Krwclass::TkrwReport rep(def);
    std::string sql = def.Queries[0].Sql;
    // The FILTERS marker is 11 characters long with its delimiters and is replaced whole.
    sql.replace(sql.find("/*FILTERS*/"), 11, std::string("AND V.CODIGOTIPOVALE = 9") + filtro);
    rep.AnexarDataSet(
        0, Kutildb::ExecutarSQL(
               sql, Kutildb::TValoresNomeados{{"pCompet", rtl::Variant(rtl::EncodeDate(2024, 3, 1))}}));
    for (const auto& [k, v] : {std::pair{"pCompet", "01/03/2024"}, std::pair{"pImprimeValAberto", "1"},
                               std::pair{"pFuncDem", "1"}, std::pair{"pQuebra", "1"}})
      rep.SetValues(k, v);
    // Starts from disabled, so that an enabled caption after the run is the report's doing.
    rep.RepObjProperty("Etiqueta10", "Enabled", false);
    TkrolORValeParcelaCompet r(&rep);
    r.ImprimirInterno();
    // rep is built before r and outlives it, so a handler left assigned would point at a destroyed
    // object.
    EXPECT_FALSE(rep.OnAfterSection.Assigned()) << filtro;
    EXPECT_EQ(rep.RepObjProperty("Etiqueta10", "Enabled").AsBoolean(), *filtro == '\0') << filtro;
  }
}

}  // namespace
