// The rescission form run through the host path on the test database. The
// sample's rescissions: company 1 contracts 5, 25 and 26 (26 has absences
// coded 10002 and a bonus coded 500), company 2 contract 2 (a teacher with
// due vacation from receipts of kind 3).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "Processo.h"
#include "Renderers.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "krolORTermoResilicao.h"
#include "report/HostServices.h"

namespace {

using krwtest::ParamValues;
using rtl::Variant;
namespace fs = std::filesystem;

using Objetos = std::map<std::string, std::string>;
// One printed section taken out of the page tree: the page it is on, its section number and its
// texts by object name. Textos is a map, so if two objects of one section share a name, the later
// text replaces the earlier.
struct Secao {
  int Pagina = 0;
  int Numero = 0;
  Objetos Textos;
};

// Flattens pages and their sections into one list in document order. The helpers that pick
// sections or read the print order go through this list, so their results keep the order in which
// the form was printed.
std::vector<Secao> Impresso(const krwhost::RunResult& r) {
  std::vector<Secao> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      Secao x{p.Number, s.Number, {}};
      for (const auto& o : s.Objects) x.Textos[o.Name] = o.Text;
      out.push_back(x);
    }
  return out;
}
// The texts of the sections numbered n, as copies. Tests read them with operator[], which adds an
// empty text for an unknown name, so an object that is absent and one that is printed empty look
// the same there; at() tells them apart by throwing.
std::vector<Objetos> Secoes(const krwhost::RunResult& r, int n) {
  std::vector<Objetos> out;
  for (const auto& s : Impresso(r))
    if (s.Numero == n) out.push_back(s.Textos);
  return out;
}
// Section numbers in print order, which lets a test compare the whole layout of a run with one
// list.
std::vector<int> Ordem(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& s : Impresso(r)) out.push_back(s.Numero);
  return out;
}
std::vector<std::string> Mensagens(const krwhost::RunResult& r) {
  std::vector<std::string> out;
  for (const auto& m : r.Messages) out.push_back(m.Text);
  return out;
}
// Every entry printed in the item lines: (text, value).
std::vector<std::pair<std::string, std::string>> Entradas(const krwhost::RunResult& r) {
  // In section 10 the objects C1 to C3 hold the texts and C4 to C6 the values, so the value of
  // column k is in C(k+3): the text in C2 belongs to the value in C5. Columns with an empty text
  // are left out, so the unused cells of a short last line do not count as entries.
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& l : Secoes(r, 10))
    for (int k = 1; k <= 3; ++k) {
      const std::string c = "C" + std::to_string(k);
      if (!l[c].empty()) out.emplace_back(l[c], l["C" + std::to_string(k + 3)]);
    }
  return out;
}
// Value of the first entry whose text begins with prefixo. The marker "<ausente>" separates an
// entry that was not printed from one printed with an empty value. The prefix must reach far
// enough: "112 Prev" does not match "112.1 Prev", while "56" would match both "56.1" and "56.2".
std::string ValorDe(const krwhost::RunResult& r, const std::string& prefixo) {
  for (const auto& [t, v] : Entradas(r))
    if (t.rfind(prefixo, 0) == 0) return v;
  return "<ausente>";
}
// The total lines: caption -> value.
std::map<std::string, std::string> Totais(const krwhost::RunResult& r) {
  // Section 11 is the total line, with the caption in C3T and the amount in C6T. A run that prints
  // several forms repeats the captions, and the map then keeps the amounts of the last form.
  std::map<std::string, std::string> out;
  for (auto& l : Secoes(r, 11)) out[l["C3T"]] = l["C6T"];
  return out;
}

// Reads the definition again on each call, so a test may change the page length, the parameters or
// the labels of its own copy without touching another test.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORTermoResilicao.json");
}
krwhost::RunResult Rodar(const ParamValues& p, const krw::ReportDefinition& def = Definicao()) {
  return krwtest::RunReport("krolORTermoResilicao", def, p);
}
// Takes the parameters by value and adds company 1 and contract 26 behind the ones the test gave.
// Contract 26 is the one whose amounts are worked out in the sample test below.
krwhost::RunResult Rodar26(ParamValues p = {}) {
  p.emplace_back("pCodigoEmpresa", "1");
  p.emplace_back("pCodigoFuncContr", "26");
  return Rodar(p);
}

// First of the two messages the net-value check gives; the second names the company and the
// contract.
const std::string kAvisoLiquido =
    "ATENÇÃO: O valor líquido da rescisão não está igual ao demonstrado na listagem dos eventos.";

// Opens the sample database before each test. The sign and constructor tests use plain TEST
// because they need no rows.
class TermoResilicao : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// Checks the static sign function by a table of code, item and event kind. In these rows 30050,
// 30112 and 30150 enter items 50, 112 and 150, and the exclusion of item 115 covers both ways to
// reach it: 10011 and 30115 give 0 for kind 1.
TEST(SinalRubrica, OfficialCodesPointToTheirItemsWithTheExclusions) {
  // sinal is the expected result: 1 adds the event to the item, -1 lowers the item and 0 keeps the
  // event out of it.
  struct Caso {
    int codigo, item, tipo, sinal;
  };
  const Caso casos[] = {
      {1, 50, 1, 0},       {2, 95, 1, 0},       {3, 95, 1, 0},      // no item at all
      {5, 50, 1, 1},       {35, 50, 1, 1},      {10002, 50, 3, -1},  // item 50, 10002 lowers it
      {5, 51, 1, 0},       {18, 77, 1, 1},      {34, 93, 1, 1},      {26, 85, 1, 1},
      {30050, 50, 1, 1},   {30112, 112, 3, 1},  {30150, 150, 3, 1},  {4, 56, 1, 1},
      {500, 95, 1, 1},     {500, 95, 3, 0},     {37, 95, 2, 1},      // outside the table: 95 unless a discount
      {10011, 115, 3, 1},  {10011, 115, 1, 0},  {10011, 115, 2, 0},  {30115, 115, 1, 0},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TkrolORTermoResilicao::SinalRubrica(c.codigo, c.item, c.tipo), c.sinal)
        << c.codigo << " -> " << c.item << " kind " << c.tipo;
}

// Builds the form object without running it. The first half shows that both panel flags of the
// batch option are cleared while its value stays; the second, that a definition without the option
// is accepted as well.
TEST(ConstrutorTermo, WithdrawsTheBatchOptionKeepingItsValue) {
  auto def = Definicao();
  {
    // The inner block ends this report and its form object before the definition is changed below.
    // obj is declared after rep and so destroyed first, while the report it was built on still
    // exists.
    Krwclass::TkrwReport rep(def);
    rep.DefinirParametro("pComLote", "1");
    TkrolORTermoResilicao obj(&rep);
    const auto& item = rep.Param("pComLote");
    EXPECT_FALSE(item.FlagPainel1);
    EXPECT_FALSE(item.FlagPainel2);
    EXPECT_EQ(item.GetAsString(), "1");
  }
  def.Params.erase(std::remove_if(def.Params.begin(), def.Params.end(),
                                  [](const krw::ParamDef& p) { return p.Name == "pComLote"; }),
                   def.Params.end());
  Krwclass::TkrwReport rep(def);
  TkrolORTermoResilicao obj(&rep);
  // Confirms that the option is really gone from the second report, so the constructor above met
  // the missing-parameter case. The flag of pCopias then shows that another parameter keeps its
  // place on the panel.
  EXPECT_EQ(rep.ParamUnCheck("pComLote"), nullptr);
  EXPECT_TRUE(rep.Param("pCopias").FlagPainel1);
}

// Fixes the complete result for contract 26, amounts and layout. Item 50 is the balance of
// 1.386,67 less 173,33 for the absences, which gives 1.213,34. Other tests reuse the gross and net
// amounts, so a change in the sample rows of this contract reaches them too.
TEST_F(TermoResilicao, SampleFormHasItsItemsTotalsAndNoNotice) {
  auto r = Rodar26();
  EXPECT_TRUE(Mensagens(r).empty()) << ::testing::PrintToString(Mensagens(r));
  ASSERT_EQ(Secoes(r, 8).size(), 1u);
  EXPECT_EQ(Secoes(r, 8)[0]["etqNome"], "Nome: 26 - Xavier Nogueira");
  // The absences coded 10002 lower item 50; the bonus coded 500 is item 95.
  EXPECT_EQ(ValorDe(r, "50 Saldo de 16/dias Salário (líquido de 2/faltas acrescidas do DSR)"), "1.213,34");
  EXPECT_EQ(ValorDe(r, "95 Outras verbas - Prêmio de produtividade"), "250,00");
  // Eleven months and 16 days of the period from 01/03/2023: 12/12.
  EXPECT_EQ(ValorDe(r, "65 Férias proporcionais - 12/12 avos"), "2.600,00");
  // INSS by the bands: 7,5% on 1.213,34 (balance less absences; the prize
  // is no INSS base); 7,5% on the 13th salary's 433,33 apart.
  EXPECT_EQ(ValorDe(r, "63 13º Salário Proporcional 2/12 avos "), "433,33");
  EXPECT_EQ(ValorDe(r, "112.1 Previdência Social"), "91,00");
  EXPECT_EQ(ValorDe(r, "112.2 Previdência Social - S/13º Salário"), "32,50");
  // IRRF on February's income (January's payroll of 2.600,00 paid on 05/02
  // and the 1.463,34 with the prize): 4.063,34 less the simplified discount 564,80 at 15%
  // less 381,44; nothing on the 13th salary, under the table.
  EXPECT_EQ(ValorDe(r, "114.1 IRRF"), "143,34");
  EXPECT_EQ(ValorDe(r, "114.2 IRRF - S/13º Salário"), "0,00");
  // Mandatory items print with empty values; others without events do not.
  EXPECT_EQ(ValorDe(r, "51 Comissões"), "0,00");
  // The prefix stands for the whole item, so this fails for an entry "115" as well as for a
  // numbered one such as "115.1".
  EXPECT_EQ(ValorDe(r, "115"), "<ausente>");
  // The gross total is the sum of the five earnings with a value: 1.213,34 + 250,00 + 433,33 +
  // 2.600,00 + 866,67 (the vacation third) = 5.363,34.
  const auto totais = Totais(r);
  EXPECT_EQ(totais.at("TOTAL BRUTO"), "5.363,34");
  // Deductions 91,00 + 32,50 + 143,34; net 5.363,34 less them.
  EXPECT_EQ(totais.at("TOTAL DEDUÇÕES"), "266,84");
  EXPECT_EQ(totais.at("VALOR LÍQUIDO"), "5.096,50");
  EXPECT_EQ(Ordem(r), (std::vector<int>{8, 9, 10, 10, 10, 10, 10, 10, 10, 10, 11, 9, 10, 10, 10, 10, 11, 11, 12}));
}

// An entry's text wraps in its column, never cut: the sample's contract 2/2
// has two due vacation periods, and each period is what tells 66.1 from 66.2.
TEST_F(TermoResilicao, DueVacationEntriesPrintTheirAcquisitionPeriods) {
  // ValorDe can tell that both entries were printed, but not whether their long texts came out
  // whole. The periods are therefore searched for in the rendered page, where the wrapped lines
  // can be seen.
  const auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pCodigoFuncContr", "2"}});
  EXPECT_NE(ValorDe(r, "66.1 Férias vencidas"), "<ausente>");
  EXPECT_NE(ValorDe(r, "66.2 Férias vencidas"), "<ausente>");
  const std::string pagina = krwhost::RenderText(r.Document);
  EXPECT_NE(pagina.find("01/03/2021 à 28/02/2022 12/12"), std::string::npos) << pagina;
  EXPECT_NE(pagina.find("01/03/2022 à 28/02/2023 12/12"), std::string::npos) << pagina;
  // The item after them starts below the wrapped texts.
  EXPECT_NE(pagina.find("\n68 Terço constitucional de férias"), std::string::npos) << pagina;
}

// Two overtime events share official code 4, which belongs to item 56. The 100% event has the
// lower event code, 1201, yet it must print second, so the order of the entries follows the rate
// and not the code.
TEST_F(TermoResilicao, OvertimeEntriesFollowTheRateAndMergeUnderOneName) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT, "
          "CODIGOEVENTOHOMOLOGNET, VALORCALCULO) VALUES (1201, 'Horas extras 100%', 'P', '2', '01.02.02', 4, 100)");
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT, "
          "CODIGOEVENTOHOMOLOGNET, VALORCALCULO) VALUES (1202, 'Horas extras 50%', 'P', '2', '01.02.01', 4, 50)");
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 26, 0, 1201, 90.5, 40)");
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 26, 0, 1202, 90, 30)");
  // With different rates the item splits into 56.1 and 56.2, each with its own value. The
  // reference is in minutes, so 90 prints as 1:30.
  auto r = Rodar26();
  // Minutes go to the nearest whole minute, halves to even: 90.5 -> 90.
  EXPECT_EQ(ValorDe(r, "56.1 Horas-Extras 1:30 horas 50%"), "30,00");
  EXPECT_EQ(ValorDe(r, "56.2 Horas-Extras 1:30 horas 100%"), "40,00");

  // Giving both events the rate of 50% makes their descriptions equal, so they become one entry:
  // 40 + 30 = 70,00. The two references add up to three hours, shown as 3,00 because
  // pImprHoraCentes asks for hundredths, and a lone entry is numbered "56" with no suffix.
  tx.Exec("UPDATE EVENTO SET VALORCALCULO = 50 WHERE CODIGOEVENTO = 1201");
  r = Rodar26({{"pImprHoraCentes", "1"}});
  EXPECT_EQ(ValorDe(r, "56 Horas-Extras 3,00 horas 50%"), "70,00");
  EXPECT_EQ(ValorDe(r, "56.2"), "<ausente>");
}

// Without events 901, 902 and 903 the deductions come to zero, which gives a total to print either
// empty or as "0,00".
TEST_F(TermoResilicao, ZeroValuesPrintEmptyWhenAsked) {
  krwtest::TestTransaction tx;
  tx.Exec(
      "DELETE FROM RESCISAOEVENTO WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 26 AND CODIGOEVENTO IN (901, 902, 903)");
  auto r = Rodar26({{"pListarZerados", "1"}});
  EXPECT_EQ(ValorDe(r, "51 Comissões"), "");
  // Item 112 keeps its two numbered entries even when no event feeds them, so the unnumbered form
  // must not appear and 112.1 must be there with an empty value.
  EXPECT_EQ(ValorDe(r, "112 Previdência Social"), "<ausente>");
  EXPECT_EQ(ValorDe(r, "112.1 Previdência Social"), "");
  EXPECT_EQ(Totais(r).at("TOTAL DEDUÇÕES"), "");
  EXPECT_EQ(Totais(r).at("TOTAL BRUTO"), "5.363,34");
  // The same rows without the option: the zero total is written out again, so the empty text above
  // came from pListarZerados and not from the missing events.
  r = Rodar26();
  EXPECT_EQ(Totais(r).at("TOTAL DEDUÇÕES"), "0,00");
}

// Seven is the smallest count here that leaves two unused cells on the third line, which shows
// whether a line is cleared before it is filled.
TEST_F(TermoResilicao, SevenEntriesPrintAsLinesOfThreeThreeAndOne) {
  krwtest::TestTransaction tx;
  // Deductions 100 to 102 and the two entries of 112 and of 114.
  tx.Exec("DELETE FROM EVENTOHOMOLOGNET WHERE CODIGOEVENTOHOMOLOGNET IN (30103, 30104, 30105)");
  auto r = Rodar26();
  std::vector<Objetos> deducoes;
  // Earnings and deductions both use section 10 for their lines. The flag follows the latest
  // heading, section 9, and so tells which block a line belongs to.
  bool dentro = false;
  for (const auto& s : Impresso(r)) {
    if (s.Numero == 9) dentro = s.Textos.at("etqCab1") == "DISCRIMINAÇÃO DAS DEDUÇÕES";
    if (dentro && s.Numero == 10) deducoes.push_back(s.Textos);
  }
  ASSERT_EQ(deducoes.size(), 3u);
  EXPECT_EQ(deducoes[2]["C1"], "114.2 IRRF - S/13º Salário");
  // Line two holds 112.1, 112.2 and 114.1. Without clearing, its second and third texts would
  // still stand beside 114.2 on the last line.
  EXPECT_EQ(deducoes[2]["C2"], "");
  EXPECT_EQ(deducoes[2]["C3"], "");
  EXPECT_EQ(deducoes[1]["C1"], "112.1 Previdência Social");
  EXPECT_EQ(deducoes[1]["C3"], "114.1 IRRF");
}

// Item 99 shares the gross total line: its text is in C2T and its value in C5T, between the empty
// first column and the total. It depends on official code 30099 being in the table.
TEST_F(TermoResilicao, GrossTotalLineCarriesItem99OnlyWhenTheCodeExists) {
  auto r = Rodar26();
  auto bruto = Secoes(r, 11).at(0);
  EXPECT_EQ(bruto["C1T"], "");
  EXPECT_EQ(bruto["C2T"], "99 Ajuste do saldo devedor");
  EXPECT_EQ(bruto["C5T"], "0,00");
  EXPECT_EQ(bruto["C3T"], "TOTAL BRUTO");

  // The transaction starts after the first run, so that run sees the sample as it is and the
  // second one sees it without the code. The total must stay the same because item 99 was zero.
  krwtest::TestTransaction tx;
  tx.Exec("DELETE FROM EVENTOHOMOLOGNET WHERE CODIGOEVENTOHOMOLOGNET = 30099");
  r = Rodar26();
  bruto = Secoes(r, 11).at(0);
  EXPECT_EQ(bruto["C2T"], "");
  EXPECT_EQ(bruto["C5T"], "");
  EXPECT_EQ(bruto["C3T"], "TOTAL BRUTO");
  EXPECT_EQ(bruto["C6T"], "5.363,34");
}

// Shortens the page so that the items cannot fit on one, and checks how the form goes on.
TEST_F(TermoResilicao, ALineThatDoesNotFitContinuesUnderTheHeadingOnANewPage) {
  auto def = Definicao();
  def.PageLines = 20;  // the header (12 lines), the heading and six lines
  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "26"}}, def);
  const auto impresso = Impresso(r);
  ASSERT_GT(r.Document.Pages.size(), 1u);
  const auto& pagina2 = r.Document.Pages[1].Sections;
  ASSERT_GE(pagina2.size(), 3u);
  // The second page opens with section 13, then repeats the heading 9 and goes on with item lines.
  // Header section 8 does not come first there.
  EXPECT_EQ(pagina2[0].Number, 13);
  EXPECT_EQ(pagina2[1].Number, 9);
  EXPECT_EQ(pagina2[2].Number, 10);
  // The repeated heading shows the block it continues.
  EXPECT_EQ(pagina2[1].Objects.at(0).Text, "DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS");
  // Every entry printed once all the same.
  EXPECT_EQ(ValorDe(r, "95 Outras verbas - Prêmio de produtividade"), "250,00");
  // The break must not change the sums: the net is the same as in the one-page run.
  EXPECT_EQ(Totais(r).at("VALOR LÍQUIDO"), "5.096,50");
}

// A maternity leave starting on 01/01/2024 is added to the teacher's contract, once with DEDUZGPS
// at 0 and once at 1. Just the second case raises the printed twelfths, from 2/12 to 3/12.
TEST_F(TermoResilicao, ProportionalThirteenthAddsTheMaternityTwelfthsDeductedInTheGps) {
  struct Caso {
    int deduzGps;
    const char* texto;
  };
  // The teacher's 2/12 (January and February, the notice's projection).
  for (const auto& c : {Caso{0, "63 13º Salário Proporcional 2/12 avos "},
                        Caso{1, "63 13º Salário Proporcional 3/12 avos "}}) {
    // Both cases insert the same situation 40 and the same leave, differing in one column, so each
    // works inside its own transaction.
    krwtest::TestTransaction tx;
    tx.Exec("INSERT INTO SITUACAO (CODIGOSIT, DESCRSIT, LICMATERNIDADE, DEDUZGPS) VALUES (40, 'Licença-maternidade', "
            "1, :d)",
            c.deduzGps);
    tx.Exec("INSERT INTO AFASTAMENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAFAST, CODIGOSIT) VALUES (2, 2, "
            "DATE '2024-01-01', 40)");
    auto r = Rodar({{"pCodigoEmpresa", "2"}});
    // The amount is 453,33 in both cases: the extra twelfth changes the text of the entry and not
    // its value.
    EXPECT_EQ(ValorDe(r, c.texto), "453,33") << c.deduzGps;
  }
}

// Event 5020 holds the stored net that is compared with the printed 5.096,50. A difference in the
// third decimal, 5096.504, gives no notice; one cent more, 5096.51, does.
TEST_F(TermoResilicao, NetCheckComparesCentsCutNotRounded) {
  struct Caso {
    const char* armazenado;  // null: no event 5020
    bool aviso;
  };
  const Caso casos[] = {{"5096.50", false}, {"5096.504", false}, {"5096.51", true}, {nullptr, true}};
  // The value travels as text and is cast to three decimals in the statement, so 5096.504 is not
  // first turned into a binary number. The null case deletes the event, and a rescission without a
  // stored net must get the notice too.
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    if (c.armazenado)
      tx.Exec("UPDATE RESCISAOEVENTO SET VALOREVENTO = CAST(:v AS NUMERIC(18,3)) WHERE CODIGOEMPRESA = 1 AND "
              "CODIGOFUNCCONTR = 26 AND CODIGOEVENTO = 5020",
              Variant(std::string(c.armazenado)));
    else
      tx.Exec("DELETE FROM RESCISAOEVENTO WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 26 AND CODIGOEVENTO = 5020");
    // A notice is two messages in a fixed order, so the whole list is compared and an extra
    // message would fail the test as well.
    const auto m = Mensagens(Rodar26());
    if (c.aviso)
      EXPECT_EQ(m, (std::vector<std::string>{kAvisoLiquido, "Empresa: 1 - Contrato: 26"}))
          << (c.armazenado ? c.armazenado : "none");
    else
      EXPECT_TRUE(m.empty()) << c.armazenado;
  }
}

// Runs over the whole sample with no selection. The rows are altered so that the ordinary form
// would complain, which makes the silence of the empty form mean something.
TEST_F(TermoResilicao, EmptyFormHasNoChecksNoNetNoticeAndOneEmptyEntryPerItem) {
  krwtest::TestTransaction tx;
  // The teacher's stored net differs from her form (due vacation from the
  // receipts); a null mother would fail the record check.
  tx.Exec("DELETE FROM DEPENDENTE WHERE CODIGOFUNC = 126");
  auto r = Rodar({{"pListarEmBranco", "1"}});
  // Control run on the same rows in the ordinary mode. It must give messages, or the empty list
  // expected on the next line would prove nothing.
  EXPECT_FALSE(Mensagens(Rodar({})).empty());
  EXPECT_TRUE(Mensagens(r).empty()) << ::testing::PrintToString(Mensagens(r));
  EXPECT_EQ(Secoes(r, 8).size(), 6u);
  // Entries of the six forms together; finding the blank text once is enough here. The blanks take
  // the place of the day counts, and the value is empty and not "0,00".
  const auto e = Entradas(r);
  EXPECT_NE(std::find(e.begin(), e.end(),
                      std::make_pair(std::string("50 Saldo de ___/dias Salário (líquido de  ___/faltas acrescidas do DSR)"),
                                     std::string())),
            e.end());
  EXPECT_NE(std::find(e.begin(), e.end(), std::make_pair(std::string("112.2 Previdência Social - S/13º Salário"), std::string())),
            e.end());
  EXPECT_EQ(Totais(r).at("VALOR LÍQUIDO"), "");
  // The union entity is still filled from each row.
  EXPECT_EQ(Secoes(r, 8)[0]["etqEntidade"],
            "Código sindical: 012.345.678.90123-4   Entidade sindical: 12345678000190 - Sindicato dos Empregados no "
            "Comércio");
}

// The alimony text of each form is collected in print order. If the sum ran over the whole
// selection, the first five forms would show 520,00 as well, and not just the teacher's, which is
// printed last.
TEST_F(TermoResilicao, EmptyFormAlimonySumCoversTheRowsOwnRescission) {
  krwtest::TestTransaction tx;
  // Without a percentage the alimony is the sum of the rescission's alimony
  // events: only the teacher's rescission (company 2) has one (520,00).
  tx.Exec("DELETE FROM PENSAOJUD");
  auto r = Rodar({{"pListarEmBranco", "1"}});
  std::vector<std::string> pensoes;
  for (auto& s : Secoes(r, 8)) pensoes.push_back(s["etqPensao"]);
  const std::string zero = "Pensão alimentícia (TRCT): 0,00   Pensão alimentícia (saque do FGTS): 0,00 %";
  EXPECT_EQ(pensoes, (std::vector<std::string>{
                         zero, zero, zero, zero, zero,
                         "Pensão alimentícia (TRCT): 520,00   Pensão alimentícia (saque do FGTS): 0,00 %"}));
}

// A beneficiary counts while the pension runs at the termination date
// (16/02/2024 for contract 26, whose only beneficiary takes 20 % of both):
// an end before that date leaves both percentages at zero, on the form and
// on the homologation term.
TEST_F(TermoResilicao, AlimonyEndedBeforeTheTerminationDoesNotCount) {
  // fim is the end date written as SQL text and conta tells whether the beneficiary must still
  // count on the termination date.
  struct Caso {
    const char* fim;
    bool conta;
  };
  // The boundary includes the termination day itself: an end on 15/02/2024 no longer counts, one
  // on 16/02/2024 does. NULL means a pension without an end.
  for (const Caso& c :
       {Caso{"NULL", true}, Caso{"DATE '2024-01-01'", false}, Caso{"DATE '2024-02-15'", false},
        Caso{"DATE '2024-02-16'", true}, Caso{"DATE '2024-02-17'", true}}) {
    krwtest::TestTransaction tx;
    // The end date is joined into the statement as text, so that one column can take NULL or a
    // DATE literal from the table of cases.
    tx.Exec(std::string("UPDATE PENSAOJUD SET DATAFINAL = ") + c.fim +
            " WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 26");
    auto termo = Secoes(Rodar26(), 8);
    // Stops the test here if no form came out, since the next line indexes the first one.
    ASSERT_EQ(termo.size(), 1u) << c.fim;
    EXPECT_EQ(termo[0]["etqPensao"],
              c.conta ? "Pensão alimentícia (TRCT): 20,00%   Pensão alimentícia (saque do "
                        "FGTS): 20,00 %"
                      : "Pensão alimentícia (TRCT): 0,00   Pensão alimentícia (saque do FGTS): "
                        "0,00 %")
        << c.fim;
    // The homologation term is run for the same contract and the same changed row, so that both
    // documents are held to one rule about the end date.
    const auto homolog = krwtest::RunReport("krolORTermoHomologacao", std::string(),
                                            {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "26"}});
    const auto pensao = krwtest::TextosDoObjeto(homolog.Document, 8, "etqPensao");
    ASSERT_EQ(pensao.size(), 1u) << c.fim;
    // That object's text goes on with the category after the percentage, so the comparison stops
    // at "   Categoria". If the mark were not found, substr would take the whole text and the
    // comparison would fail visibly.
    EXPECT_EQ(pensao[0].substr(0, pensao[0].find("   Categoria")),
              std::string("Pensão alimentícia (saque do FGTS): ") + (c.conta ? "20,00" : "0,00") + " %")
        << c.fim;
  }
}

// Two problems are set up for contract 26: its dependents, with the mother's name, are deleted,
// and a due vacation event for item 66 is added. Both must be reported in one run, so the first
// check that fails does not hide the second.
TEST_F(TermoResilicao, RecordAndDueVacationChecksWithholdTheForm) {
  krwtest::TestTransaction tx;
  tx.Exec("DELETE FROM DEPENDENTE WHERE CODIGOFUNC = 126");
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT, "
          "CODIGOEVENTOHOMOLOGNET) VALUES (1210, 'Férias vencidas indenizadas', 'P', '1', '05.10.01.01', 30066)");
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 26, 0, 1210, 30, 2600)");
  auto r = Rodar26();
  EXPECT_EQ(Mensagens(r),
            (std::vector<std::string>{
                "Outras Inconsistências",
                "Empresa: 1 - Contrato: 26 - Campo \"Nome da Mãe\" do Cadastro de Dependentes sem valor.",
                "Existem Férias Vencidas não calculadas. Para calcular acesse Funcionários/Férias/Recibo Rescisão.",
                "Empresa: 1 - Contrato: 26"}));
  // An employee who fails the checks gets no form at all, not even its header.
  EXPECT_TRUE(Secoes(r, 8).empty());
  // Without a definition label the notice names the column.
  auto def = Definicao();
  // The notice takes the name of the field from the labels of the main query. With those cleared
  // it falls back to the column name, NOMEMAE; the message is the second in the list, after the
  // heading.
  def.Queries[0].Labels.clear();
  r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "26"}}, def);
  EXPECT_EQ(Mensagens(r).at(1), "Empresa: 1 - Contrato: 26 - Campo \"NOMEMAE\" do Cadastro de Dependentes sem valor.");
}

// A copy count must be a number of at least 1. Zero, a negative number and plain text are refused
// with an input error and are not replaced by a default.
TEST_F(TermoResilicao, CopiesBelowOneOrNotANumberAreRefused) {
  for (const char* copias : {"0", "-1", "x"}) EXPECT_THROW(Rodar26({{"pCopias", copias}}), krwhost::RunInputError) << copias;
  // Two contracts with three copies give six forms. The copies of one contract come out together
  // (5, 5, 5, 26, 26, 26), and each form starts its own page.
  auto r = Rodar({{"pCopias", "3"}, {"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "5;26"}});
  std::vector<std::pair<int, std::string>> formularios;
  for (const auto& s : Impresso(r))
    if (s.Numero == 8) formularios.emplace_back(s.Pagina, s.Textos.at("etqNome"));
  ASSERT_EQ(formularios.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(formularios[static_cast<size_t>(i)].first, i + 1);
    EXPECT_EQ(formularios[static_cast<size_t>(i)].second,
              i < 3 ? "Nome: 5 - Eduarda Rocha" : "Nome: 26 - Xavier Nogueira");
  }
}

// Row counts of every table of the database.
std::map<std::string, int64_t> Contagens() {
  // Takes the table names from the Firebird catalogue: a system flag of 0 leaves the system tables
  // out and an empty view definition leaves the views out. TRIM removes the padding of the name
  // column, without which the quoted name below would not match.
  std::map<std::string, int64_t> out;
  auto tabelas = Kutildb::ExecutarSQL(
      "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL");
  for (tabelas->First(); !tabelas->Eof(); tabelas->Next()) {
    const std::string t = tabelas->Fields(0).AsString();
    // The name is put in quotes so that it is taken exactly as the catalogue spells it.
    auto n = Kutildb::ExecutarSQL("SELECT COUNT(*) FROM \"" + t + "\"");
    out[t] = n->Fields(0).AsLargeInt();
  }
  return out;
}

// Compares row counts, so it notices rows added or removed in a table, while a changed value in an
// existing row would pass unseen.
TEST_F(TermoResilicao, ARunLeavesTheDatabaseAsItWas) {
  const auto antes = Contagens();
  auto r = Rodar({{"pCopias", "2"}});
  EXPECT_FALSE(Secoes(r, 8).empty());
  EXPECT_EQ(Contagens(), antes);
}

// The log file: written in the host's output directory when the run
// succeeds.
class LogTermo : public TermoResilicao {
 protected:
  // Opens the database as the base fixture does, then points the host's output directory to a
  // folder of this test. The process id in the folder name keeps test processes that run at the
  // same time apart.
  void SetUp() override {
    TermoResilicao::SetUp();
    dir_ = fs::temp_directory_path() / ("krw_termo_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    krw::ConfiguracoesHost().DiretorioSaida = dir_.string();
  }
  // The host settings outlive the test. The directory is cleared there before the folder is
  // deleted, so that a later test does not write into a folder that is gone.
  void TearDown() override {
    krw::ConfiguracoesHost().DiretorioSaida.clear();
    fs::remove_all(dir_);
  }
  fs::path Arquivo() const { return dir_ / "TermoResilicaoTRCT_Log.txt"; }
  // The log line by line, without the line ends. A file that does not exist gives an empty list
  // and no error, so tests that need the file compare its contents or ask for its existence.
  std::vector<std::string> Linhas() const {
    std::ifstream in(Arquivo());
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  fs::path dir_;
};

// Holds the whole log of contract 26, so spacing, order and column widths are part of what is
// checked.
TEST_F(LogTermo, LinesOfOneFormInTheirOrder) {
  Rodar26({{"pGerarLog", "True"}});
  const std::string sub(59, '_');
  // The number in brackets is that of the entry within the item: INSS is [1] for 112.1 and [2] for
  // 112.2. The absences stand with a minus sign under item 50, and 1.386,67 - 173,33 gives the
  // first total, 1.213,34. The totals follow together after the last item, in item order, and
  // items without events, such as 51, are not listed.
  const std::vector<std::string> esperado = {
      "Empresa .....: 1",
      "Filial ......: Matriz Curitiba",
      "Contrato .: 26 - Xavier Nogueira",
      sub,
      "",
      "Campo 50: Saldo de dias salário",
      "[1]  1020-Saldo de salário                      1.386,67",
      "[1]  1065-Faltas do mês da rescisão              -173,33",
      "",
      "Campo 63: 13º salário proporcional",
      "[1]  1180-13º salário proporcional                433,33",
      "",
      "Campo 65: Férias proporcionais",
      "[1]  1040-Férias proporcionais                  2.600,00",
      "",
      "Campo 68: Terço constitucional de férias",
      "[1]  1050-1/3 de férias                           866,67",
      "",
      "Campo 95: Outras verbas",
      "[1]  1066-Prêmio de produtividade                 250,00",
      "",
      "Campo 112: Previdência Social",
      "[1]   901-INSS                                     91,00",
      "[2]   903-INSS sobre 13º salário                   32,50",
      "",
      "Campo 114: IRRF",
      "[1]   902-IRRF                                    143,34",
      "[1] Total                                       1.213,34",
      "[1] Total                                         433,33",
      "[1] Total                                       2.600,00",
      "[1] Total                                         866,67",
      "[1] Total                                         250,00",
      "[1] Total                                          91,00",
      "[2] Total                                          32,50",
      "[1] Total                                         143,34",
      sub,
  };
  EXPECT_EQ(Linhas(), esperado);
  // The usual mode of a new file, not a private one.
  struct stat st {};
  ASSERT_EQ(stat(Arquivo().c_str(), &st), 0);
  // The process mask can be read only by setting it, so it is set to 0 for a moment and put back
  // at once. With a mask of 022 the file is expected to have mode 0644.
  const mode_t mascara = umask(0);
  umask(mascara);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mascara);
}

// Each copy prints the form again and logs it again, so the header and the event lines of the
// contract appear twice in the one file.
TEST_F(LogTermo, TwoCopiesLogTwiceAndAnEmptyRunKeepsTheOldLog) {
  Rodar26({{"pGerarLog", "True"}, {"pCopias", "2"}});
  const auto linhas = Linhas();
  EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "Contrato .: 26 - Xavier Nogueira"), 2);
  EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "[1]  1066-Prêmio de produtividade                 250,00"),
            2);

  // A selection that finds nothing leaves the log of the run before.
  Rodar({{"pGerarLog", "True"}, {"pCodigoFuncContr", "999"}});
  // linhas was read before the empty run, so equality shows that the file was neither emptied nor
  // replaced.
  EXPECT_EQ(Linhas(), linhas);

  // Empty forms write no log at all.
  fs::remove(Arquivo());
  // The log of the earlier runs is removed first; otherwise the old file would still be there and
  // the check below could not tell who wrote it.
  Rodar26({{"pGerarLog", "True"}, {"pListarEmBranco", "1"}});
  EXPECT_FALSE(fs::exists(Arquivo()));
}

// krw opens nothing: the log is written beside the document and named on
// standard error (a viewer on the PATH would record being started).
TEST_F(LogTermo, CommandLineRunOpensNothingAndNamesTheLog) {
  const fs::path bin = dir_ / "bin", aberto = dir_ / "aberto";
  fs::create_directories(bin);
  // The stream is a temporary, so it is closed at the end of this statement and the script is
  // complete before it is made executable and put first on the PATH.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$@\" > " << aberto.string() << "\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const fs::path banco = dir_ / "folha.fdb";
  // The program is a separate process, so it is given a copy of the sample database in the test's
  // own folder.
  fs::copy_file(krwtest::BinaryDir() + "/database/sample.fdb", banco);
  const auto s = krwtest::Rodar(
      {krwtest::KrwProgram(), "run", "krolORTermoResilicao", "--plugins", krwtest::BinaryDir() + "/plugins", "--db",
       banco.string(), "--param", "pCodigoEmpresa=1", "--param", "pCodigoFuncContr=26", "--param", "pGerarLog=True",
       "--out", (dir_ / "termo.pdf").string()},
      {{"PATH", bin.string() + ":" + std::getenv("PATH")}, {"KRW_OUTPUT_DIR", std::nullopt},
       {"KRW_DB", std::nullopt}, {"FIREBIRD", std::nullopt}},
      dir_.string(), {}, std::chrono::seconds(60));
  EXPECT_EQ(s.Exit, 0) << s.Err;
  EXPECT_NE(s.Err.find("Gravado: " + Arquivo().string()), std::string::npos) << s.Err;
  EXPECT_EQ(Linhas().at(0), "Empresa .....: 1");
  // The script writes this file as soon as it is started; its absence shows that the run did not
  // call the opener.
  EXPECT_FALSE(fs::exists(aberto));
}

// A link with the log's name points to another file. The run must put a regular file in its place
// and leave the target's content as it was.
TEST_F(LogTermo, ASymbolicLinkAtTheNameIsReplacedNotFollowed) {
  const fs::path alvo = dir_ / "alheio.txt";
  // Written through a temporary stream that closes here, so the text is on disk before the link is
  // made and the report runs.
  std::ofstream(alvo) << "não mexa";
  fs::create_symlink(alvo, Arquivo());
  Rodar26({{"pGerarLog", "True"}});
  EXPECT_FALSE(fs::is_symlink(Arquivo()));
  EXPECT_EQ(Linhas().at(0), "Empresa .....: 1");
  std::ifstream in(alvo);
  std::string conteudo;
  std::getline(in, conteudo);
  EXPECT_EQ(conteudo, "não mexa");
}

}  // namespace
