// FGTS Digital summary on the test database: the walk by guide kind with the
// loan inside the monthly total, the compensatory indemnity, the worker
// counts, the periods of the competence, the user label and the captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORResumoFGTSDigital.h"
#include "rtl/DateUtils.h"

namespace {

using Textos = std::vector<std::string>;
using krolORResumoFGTSDigital::CaptionModalidade;

class ResumoFGTSDigital : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  // Puts the debit on the first day of the given month of 2030. Callers raise seq for a further
  // debit of the same contract, month and kind.
  static void Debito(krwtest::TestTransaction& tx, int empresa, int contrato, int mes, int tipo, int seq,
                     int modalidade, double valor) {
    tx.Insert("DEBITOFGTSFUNC", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato},
                                 {"DATALCTOCTR", rtl::EncodeDate(2030, mes, 1)}, {"TIPOFGTS", tipo}, {"SEQ", seq},
                                 {"MODALIDADEARQUIVO", modalidade}, {"VALORDEVIDO", valor}});
  }
  // The competence is always March 2030, so debits of month 3 are current and those of month 2
  // belong to the previous month. Extra parameters go at the end of the list.
  static krwhost::RunResult Rodar(int empresa, krwtest::ParamValues extra = {}) {
    krwtest::ParamValues p{{"pCodigoEmpresa", std::to_string(empresa)},
                           {"pCodigoPerCalculo", "1"},
                           {"pCompet", "01/03/2030"}};
    p.insert(p.end(), extra.begin(), extra.end());
    return krwtest::RunReport("krolORResumoFGTSDigital", std::string(), p);
  }
  // Titles, modality lines, the loan and the totals all print in section 42, so a column mixes
  // captions and amounts in print order, and the same index in two columns means the same line.
  static Textos Coluna(const krwhost::RunResult& r, const std::string& objeto) {
    return krwtest::TextosDoObjeto(r.Document, 42, objeto);
  }
};

// Termination guide (kind 7) of March with the previous month's monthly
// modality it carries, monthly guide (kind 6) of March only, and payroll
// loans of both guides apart, printed inside the monthly total.
TEST_F(ResumoFGTSDigital, GuidesLoanInsideMonthlyTotalAndWorkerCounts) {
  krwtest::TestTransaction tx;
  // Contract 1 has two termination debits here but counts once; with contract 2 the termination
  // total shows 2 workers.
  Debito(tx, 5, 1, 3, 7, 1, 21, 100);
  Debito(tx, 5, 1, 3, 7, 2, 99, 40);
  Debito(tx, 5, 2, 2, 7, 1, 11, 30);   // February, termination guide: included
  Debito(tx, 5, 3, 2, 6, 1, 11, 500);  // February, monthly guide: not this competence
  Debito(tx, 5, 3, 3, 6, 1, 11, 200);
  Debito(tx, 5, 4, 3, 6, 1, 11, 300);
  // A debit of zero adds nothing to the 500 of modality 11, yet its contract counts: 3, 4 and 6
  // give the 3 workers of the monthly guide.
  Debito(tx, 5, 6, 3, 6, 1, 11, 0);
  Debito(tx, 5, 4, 3, 6, 2, 12, 50);
  // This and the next debit have modality 10, one in each guide. They print as a single loan line
  // of 25 + 5 = 30 with 2 workers, contracts 3 and 1.
  Debito(tx, 5, 3, 3, 6, 3, 10, 25);  // loans of either guide
  Debito(tx, 5, 1, 3, 7, 3, 10, 5);
  Debito(tx, 6, 9, 3, 6, 1, 11, 999);  // another company
  Debito(tx, 5, 5, 4, 6, 1, 11, 777);  // a later competence
  const auto r = Rodar(5);
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etiSubTitulo"), Textos{"Resumo FGTS Digital"});
  // The modalities come in ascending order within each guide, and the loan stands between the last
  // monthly modality and the monthly total.
  EXPECT_EQ(Coluna(r, "etiR0"),
            (Textos{"Tipo de Valor - Recolhimento em guia rescisória", "11 - FGTS mensal",
                    "21 - FGTS mês da rescisão", "99 - FGTS indenização compensatória", "Total FGTS Rescisório",
                    "Tipo de Valor - Recolhimento em guia mensal", "11 - FGTS mensal", "12 - FGTS 13° salário",
                    "Empréstimo Crédito do Trabalhador", "Total FGTS Mensal"}));
  // Counts appear only on the two totals and the loan line; the caption appears only on the first
  // title line.
  EXPECT_EQ(Coluna(r, "etiR1"), (Textos{"Qtd. Trabalhadores", "", "", "", "2", "", "", "", "2", "3"}));
  // The termination total is 30 + 100 = 130, without the 40 of the indemnity, which has its own
  // column. The lines of the monthly guide leave both columns blank.
  EXPECT_EQ(Coluna(r, "etiR2"),
            (Textos{"FGTS Rescisório", "30,00", "100,00", "0,00", "130,00", "", "", "", "", ""}));
  EXPECT_EQ(Coluna(r, "etiR3"),
            (Textos{"Inden. Compensatória", "0,00", "0,00", "40,00", "40,00", "", "", "", "", ""}));
  // The last column joins everything: 130 + 40 = 170 for the termination guide and 500 + 50 + 30 =
  // 580 for the monthly one.
  EXPECT_EQ(Coluna(r, "etiR4"),
            (Textos{"Total", "30,00", "100,00", "40,00", "170,00", "", "500,00", "50,00", "30,00", "580,00"}));
}

TEST_F(ResumoFGTSDigital, WithoutDebitsNothingPrintsAndOneKindClosesAlone) {
  krwtest::TestTransaction tx;
  // The debits belong to company 7, so the run for company 5 finds none and the run for company 7
  // has a single kind.
  Debito(tx, 7, 1, 3, 7, 1, 23, 10);
  Debito(tx, 7, 2, 3, 7, 1, 23, 15);
  const auto vazio = Rodar(5);
  // Subtitle, period heading, period lines and summary lines must all be missing. Each section is
  // probed through an object of its own, hence the chained choice of name.
  for (int secao : {9, 39, 40, 42}) {
    EXPECT_TRUE(krwtest::TextosDoObjeto(vazio.Document, secao, secao == 9 ? "etiSubTitulo"
                                                              : secao == 39 ? "etiPeriodos"
                                                              : secao == 40 ? "etiR0Periodo"
                                                                            : "etiR0")
                    .empty())
        << secao;
  }
  // No second kind follows, so the total comes from the end of the walk. The two debits of
  // modality 23 share one line of 10 + 15 = 25 and count 2 workers.
  const auto r = Rodar(7);
  EXPECT_EQ(Coluna(r, "etiR0"), (Textos{"Tipo de Valor - Recolhimento em guia rescisória",
                                        "23 - FGTS aviso prévio indenizado", "Total FGTS Rescisório"}));
  EXPECT_EQ(Coluna(r, "etiR1"), (Textos{"Qtd. Trabalhadores", "", "2"}));
  EXPECT_EQ(Coluna(r, "etiR4"), (Textos{"Total", "25,00", "25,00"}));
}

// The periods whose charges fall in the competence (the differences period
// itself left out) and the agreement periods whose differences were charged
// in it.
TEST_F(ResumoFGTSDigital, PeriodsOfTheCompetence) {
  krwtest::TestTransaction tx;
  tx.InsertRows("TIPOCALCULO", {"CODIGOTIPOCALC", "DESCRTIPOCALC"},
                {{1, "Mensal"}, {5, "Diferenças"}, {7, "Dissídio"}});
  // The agreement code links a period of kind 7 to the kind 5 period that holds its differences.
  const auto periodo = [&tx](int codigo, int tipo, int acordo) {
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 5}, {"CODIGOPERCALCULO", codigo}, {"CODIGOTIPOCALC", tipo},
                                 {"COMPET", rtl::EncodeDate(2030, 3, 1)}, {"CODIGOSINDDISSIDIOEMP", acordo}});
  };
  // The month given is that of the assessment, which decides whether a period belongs to the
  // competence; the period's own COMPET is March for all of them.
  const auto encargo = [&tx](int periodo, int mes) {
    tx.Insert("CALCULOENCARGOS", {{"CODIGOEMPRESA", 5}, {"CODIGOPERCALCULO", periodo}, {"CODIGOFUNCCONTR", 1},
                                  {"SEQ", 1}, {"COMPETPERAPUR", rtl::EncodeDate(2030, mes, 1)},
                                  {"CODIGOIMPOSTO", 1138}, {"VARIACAOIMPOSTO", 1}});
  };
  // Period 10 is listed for its own March charge. Period 11 is of kind 5 and never listed itself,
  // but its March charge brings in period 12 of the same agreement 3. Period 13 has agreement 4
  // with no kind 5 period, and period 14 was charged only in February, so both stay out.
  periodo(10, 1, 0);
  periodo(11, 5, 3);
  periodo(12, 7, 3);
  periodo(13, 7, 4);
  periodo(14, 1, 0);
  encargo(10, 3);
  encargo(11, 3);
  encargo(14, 2);
  // Without at least one debit the report ends before it prints the periods.
  Debito(tx, 5, 1, 3, 6, 1, 11, 10);
  const auto r = Rodar(5);
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 40, "etiR0Periodo"), (Textos{"10", "12"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 40, "etiR1Periodo"), (Textos{"Mensal", "Dissídio"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 39, "etiPeriodos").size(), 1u);
}

TEST_F(ResumoFGTSDigital, UserLabelFollowsTheParameterOnlyWhenItExists) {
  krwtest::TestTransaction tx;
  Debito(tx, 5, 1, 3, 6, 1, 11, 10);
  // Counts the printed user labels in section 1; a hidden label leaves none.
  const auto usuario = [](const krwhost::RunResult& r) {
    return krwtest::TextosDoObjeto(r.Document, 1, "etiUsuarioLogado").size();
  };
  EXPECT_GT(usuario(Rodar(5, {{"pExibirUsuario", "1"}})), 0u);
  EXPECT_EQ(usuario(Rodar(5, {{"pExibirUsuario", "0"}})), 0u);
  // Runs a changed copy of the report definition, without the parameter and with the label hidden
  // by design. The label must stay hidden, which shows that the report leaves it alone and does
  // not apply its default of 1.
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORResumoFGTSDigital.json");
  std::erase_if(def.Params, [](const krw::ParamDef& p) { return p.Name == "pExibirUsuario"; });
  for (auto& s : def.Sections)
    for (auto& o : s.Objects)
      if (o.Name == "etiUsuarioLogado") o.Visible = false;
  const auto semParametro = krwtest::RunReport(
      "krolORResumoFGTSDigital", def,
      {{"pCodigoEmpresa", "5"}, {"pCodigoPerCalculo", "1"}, {"pCompet", "01/03/2030"}});
  EXPECT_EQ(usuario(semParametro), 0u);
}

TEST(ResumoFGTSDigitalCaptions, EveryModality) {
  // Lists each code of the caption table, then three codes without a caption. Code 10 is the loan,
  // which gets its text from the loan line instead.
  const std::vector<std::pair<int, std::string>> casos = {
      {11, "11 - FGTS mensal"},
      {12, "12 - FGTS 13° salário"},
      {13, "13 - FGTS (per. anterior) mensal"},
      {14, "14 - FGTS (per. anterior) 13º salário"},
      {15, "15 - FGTS mensal - Aprendiz/Verde e Amarelo"},
      {16, "16 - FGTS 13° salário - Aprendiz/Verde e Amarelo"},
      {17, "17 - FGTS (per. anterior) mensal - Aprendiz/Verde e Amarelo"},
      {18, "18 - FGTS (per. anterior) 13º salário - Aprendiz/Verde e Amarelo"},
      {21, "21 - FGTS mês da rescisão"},
      {22, "22 - FGTS 13° salário rescisório"},
      {23, "23 - FGTS aviso prévio indenizado"},
      {24, "24 - FGTS (per. anterior) mês da rescisão"},
      {25, "25 - FGTS (per. anterior) 13º salário rescisório"},
      {26, "26 - FGTS (per. anterior) aviso prévio indenizado"},
      {27, "27 - FGTS mês da rescisão - Aprendiz/Verde e Amarelo"},
      {28, "28 - FGTS 13° salário rescisório - Aprendiz/Verde e Amarelo"},
      {29, "29 - FGTS A.P.I. - Aprendiz/Verde e Amarelo"},
      {30, "30 - FGTS (per. anterior) mês da rescisão - Aprendiz/Verde e Amarelo"},
      {31, "31 - FGTS (per. anterior) 13° sal. rescisório - Aprendiz/Verde e Amarelo"},
      {32, "32 - FGTS (período anterior) A.P.I. - Aprendiz/Verde e Amarelo"},
      {99, "99 - FGTS indenização compensatória"},
      {10, ""},
      {19, ""},
      {0, ""},
  };
  // Adds the code to the failure message, so a wrong caption can be traced to its modality.
  for (const auto& [codigo, caption] : casos) EXPECT_EQ(CaptionModalidade(codigo), caption) << codigo;
}

}  // namespace
