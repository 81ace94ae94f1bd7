// The domestic-employee declaration through the host path, on fixture
// company 1212: the rate by the line's date, the one third, the 13th salary
// and its tolerance, the differences, the totals and the rate check of the
// panel; and on the sample's domestic worker.
#include "krolORDeclaracaoRendEmprDomest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/Kfracontrole.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using krolORDeclaracaoRendEmprDomest::TkrolORDeclaracaoRendEmprDomest;
using rtl::Variant;
using Textos = std::vector<std::string>;

Variant Data(int a, int m, int d) { return Variant(rtl::EncodeDate(a, m, d)); }

// Dropping pAliquota from the definition makes ParamUnCheck return null, which reaches the
// report's fixed 12 % and the panel's early return.
krw::ReportDefinition Definicao(bool comAliquota = true) {
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORDeclaracaoRendEmprDomest.json");
  if (!comAliquota)
    def.Params.erase(std::remove_if(def.Params.begin(), def.Params.end(),
                                    [](const krw::ParamDef& p) { return p.Name == "pAliquota"; }),
                     def.Params.end());
  return def;
}

// Builds a small household employer, company 1212 with two workers, inside a transaction held by
// the fixture. Tests add guides with Guia and calculated events with Evento, run the report
// through Rodar and compare printed texts through Col.
class DeclDomestico : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tx = std::make_unique<krwtest::TestTransaction>();
    tx->Insert("EMPRESA", {{"CODIGOEMPRESA", 1212}, {"NOMEEMPRESA", "Casa"}});
    // Type 3 is neither 1 nor 2, so the report has to print the partner's number and not "CEI 1".
    tx->Insert("ESTAB", {{"CODIGOEMPRESA", 1212}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Residência"},
                         {"TIPOINSCR", 3}, {"INSCRFEDERAL", "CEI 1"}});
    tx->Insert("SOCIO", {{"CODIGOEMPRESA", 1212}, {"CODIGOSOCIO", 1}, {"NOMESOCIO", "Dono"},
                         {"INSCRFEDERAL", "11122233396"}});
    // The report reaches the partner through this row; without it the outer join would find none.
    tx->Insert("CFGEMPRESAGEM", {{"CODIGOEMPRESA", 1212}, {"SOCIORESPCNPJ", 1}});
    // The one-third query selects by the structure code, not by the event number, so 9212 only has
    // to be unique here.
    tx->Insert("EVENTO", {{"CODIGOEVENTO", 9212}, {"DESCREVENTO", "1/3 ferias"}, {"TIPOEVENTO", "P"},
                          {"CODIGOESTRUT", "03.01.50.01"}});
    // Two contracts let a test check the page break and the reset of the totals between employees.
    for (int c : {1, 2}) {
      tx->Insert("FUNCIONARIO", {{"CODIGOFUNC", 9211 + c}, {"NOMEFUNC", "Domestica " + std::to_string(c)}});
      tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1212}, {"CODIGOFUNCCONTR", c}, {"CODIGOFUNC", 9211 + c},
                                  {"NOMEFUNC", "Domestica " + std::to_string(c)}, {"DATAADM", Data(2010, 1, 1)}});
    }
  }
  void TearDown() override { tx.reset(); }
  // The GPS guide and, when given, the month's calculation: 5015 of the
  // monthly period and the one third.
  void Guia(int contrato, int ano, int mes, double base, const Variant& vencimento, int tipo = 1) {
    tx->Insert("GPSDOMESTICO", {{"CODIGOEMPRESA", 1212}, {"CODIGOESTAB", 1}, {"CODIGOFUNCCONTR", contrato},
                                {"DATALCTOCTR", Data(ano, mes, 1)}, {"TIPOGPS", tipo},
                                {"DATAVENCIMENTO", vencimento}, {"VALORSALCONTRIB", base}});
  }
  // Calling it twice with the same month and type puts both events in one period, which the 13th
  // salary's query needs: it joins the amount and the twelfths within a single calculation.
  void Evento(int contrato, int ano, int mes, int tipoCalc, int evento, double valor, double refer = 0) {
    // September 2015 gives 92015090 for type 1 and 92015091 for another type. All types other than
    // 1 share a code, so a month can hold just one of them.
    const int periodo = 90000000 + ano * 1000 + mes * 10 + (tipoCalc == 1 ? 0 : 1);
    // An update or insert, because a second event of the same month finds its period already
    // there.
    tx->Exec("UPDATE OR INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, COMPET) "
             "VALUES (1212, :p, :t, :c) MATCHING (CODIGOEMPRESA, CODIGOPERCALCULO)",
             rtl::VarArrayOf({Variant(periodo), Variant(tipoCalc), Data(ano, mes, 1)}));
    tx->Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1212}, {"CODIGOPERCALCULO", periodo},
                                 {"CODIGOFUNCCONTR", contrato}, {"CODIGOEVENTO", evento},
                                 {"VALOREVENTO", valor}, {"REFEREVENTO", refer}});
  }
  krwhost::RunResult Rodar(const std::string& ano, const std::string& aliquota, const std::string& utilizar = "1",
                           bool comAliquota = true) {
    // Step 0 sorts by contract code, which fixes the order of the employees in the expected lists.
    krwtest::ParamValues p{{"pAnoBase", ano}, {"pUtilizar", utilizar}, {"pCodigoEmpresa", "1212"}, {"oStep_1", "0"}};
    // The value is passed only when the definition still has the parameter.
    if (comAliquota) p.emplace_back("pAliquota", aliquota);
    return krwtest::RunReport("krolORDeclaracaoRendEmprDomest", Definicao(comAliquota), p);
  }
  // Returns the texts one object printed, one entry per printed section, so a whole column is
  // compared at once, order and line count included.
  static Textos Col(const krwhost::RunResult& r, int secao, const char* obj) {
    return krwtest::TextosDoObjeto(r.Document, secao, obj);
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
};

TEST_F(DeclDomestico, RateByTheLineDateDifferencesAndTotals) {
  // Due in October but of September's competence: with the default pUtilizar of 1 the competence
  // decides, so this line takes 12 %.
  Guia(1, 2015, 9, 1000, Data(2015, 10, 7));
  Evento(1, 2015, 9, 1, 5015, 500);  // difference 120 - 60
  Guia(1, 2015, 10, 1000, Data(2015, 11, 6));
  Evento(1, 2015, 10, 1, 5015, 1000);  // 80 - 80: nothing
  Guia(1, 2015, 11, 1000, Data(2015, 12, 7));
  Evento(1, 2015, 11, 1, 5015, 2000);  // negative: prints 0
  auto r = Rodar("31/12/2015", "8");
  EXPECT_EQ(Col(r, 9, "etiR10"), (Textos{"09/2015", "10/2015", "11/2015"}));
  EXPECT_EQ(Col(r, 9, "etiR13"), (Textos{"120,00", "80,00", "80,00"}));
  EXPECT_EQ(Col(r, 9, "etiR12"), (Textos{"500,00", "1.000,00", "2.000,00"}));
  EXPECT_EQ(Col(r, 9, "etiR14"), (Textos{"60,00", "0,00", "0,00"}));
  EXPECT_EQ(Col(r, 12, "etiT11"), (Textos{"3.500,00"}));  // the remuneration column
  EXPECT_EQ(Col(r, 12, "etiT12"), (Textos{"3.000,00"}));  // the base column
  // November's 80 - 160 = -80 counts as 0; if it were netted, the total would not stay at 60.
  EXPECT_EQ(Col(r, 12, "etiT14"), (Textos{"60,00"}));
  EXPECT_EQ(Col(r, 8, "etiInscFed"), (Textos{"CPF/CNPJ: 11122233396"}));  // not a CNPJ/CPF: the partner's
  // Without a rate parameter every date takes 12 %.
  EXPECT_EQ(Col(Rodar("31/12/2015", "", "1", false), 9, "etiR13"), (Textos{"120,00", "120,00", "120,00"}));
}

TEST_F(DeclDomestico, DueDateRateAndOneThirdOfTheMonthBefore) {
  // The same competence as in the test above, but read by due date: 15/10/2015 takes the 8 %.
  Guia(1, 2015, 9, 1000, Data(2015, 10, 15));
  Evento(1, 2015, 9, 1, 9212, 100);  // one third of the competence before the due date
  auto r = Rodar("31/12/2015", "8", "2");
  EXPECT_EQ(Col(r, 8, "etiColMes"), (Textos{"Mês (Vencimento GPS)"}));
  EXPECT_EQ(Col(r, 9, "etiR10"), (Textos{"10/2015", "1/3 Ferias"}));
  // The guide's 1000 less the third of 100, which moves to the closing line.
  EXPECT_EQ(Col(r, 9, "etiR11"), (Textos{"900,00", "100,00"}));
  EXPECT_EQ(Col(r, 9, "etiR13"), (Textos{"72,00", "8,00"}));  // 8 % by the due date
  // No remuneration event and no vacation receipt exist, so both comparisons are made against 0
  // and the whole INSS shows as difference.
  EXPECT_EQ(Col(r, 9, "etiR14"), (Textos{"72,00", "8,00"}));
}

TEST_F(DeclDomestico, ThirteenthSalaryToleranceAndRateBefore2015) {
  struct Caso {
    double valor13;
    const char* remuneracao;
    const char* diferenca;
  } casos[] = {
      {1000.02, "1.000,00", "0,00"},  // 0.02 from the base: the base
      {1000.03, "1.000,03", "0,00"},  // 0.03: its own value
      {900.00, "900,00", "12,00"},    // 120 - 900 x 12 %
  };
  for (const auto& c : casos) {
    // Clears the previous case's rows, which would otherwise add a second guide and more events to
    // the same month.
    tx->Exec("DELETE FROM CALCULOEVENTO WHERE CODIGOEMPRESA = 1212");
    tx->Exec("DELETE FROM GPSDOMESTICO WHERE CODIGOEMPRESA = 1212");
    // Type 6 marks the guide as the 13th salary's.
    Guia(1, 2014, 12, 1000, Data(2014, 12, 20), 6);
    Evento(1, 2014, 12, 21, 5015, c.valor13);
    // Twelve twelfths leave the amount whole: 900 / 12 x 12 = 900.
    Evento(1, 2014, 12, 21, 5043, 0, 12);
    // Before 2015 the panel empties the rate: the 13th line still takes 12 %.
    auto r = Rodar("31/12/2014", "");
    EXPECT_EQ(Col(r, 9, "etiR10"), (Textos{"13º Sal/2014"})) << c.valor13;
    EXPECT_EQ(Col(r, 9, "etiR12"), (Textos{c.remuneracao})) << c.valor13;
    // The INSS comes from the guide's base of 1000 and so is the same in all three cases; only the
    // remuneration varies.
    EXPECT_EQ(Col(r, 9, "etiR13"), (Textos{"120,00"})) << c.valor13;
    // For 1000.03 the INSS due is 120.0036, slightly above the 120 collected, and the negative
    // result is held at 0.
    EXPECT_EQ(Col(r, 9, "etiR14"), (Textos{c.diferenca})) << c.valor13;
  }
}

// The sample's domestic worker (company 3), 2024 at 8 %: her March guide
// collects the day before her vacation (60,00), the vacation (1.800,00) and
// its third (600,00), 2.460,00; the month's line takes the third out
// (1.860,00, her remuneration) and the third's line holds it (48,00), its
// remuneration February's (1.800,00), the month of the vacation's payment
// on 29/02, whose third (600,00 at 8 % = 48,00) leaves no difference.
TEST_F(DeclDomestico, TheSamplesDomesticWorkerWithHerVacation) {
  // Reads only the sample's own rows: the company filter leaves the fixture's 1212 out.
  const auto r = krwtest::RunReport("krolORDeclaracaoRendEmprDomest", Definicao(),
                                    {{"pAnoBase", "31/12/2024"}, {"pAliquota", "8"}, {"pUtilizar", "1"},
                                     {"pCodigoEmpresa", "3"}, {"oStep_1", "0"}});
  // The guides follow the competence date; the one third comes last because it is printed when the
  // employee ends, not in March.
  EXPECT_EQ(Col(r, 9, "etiR10"), (Textos{"01/2024", "02/2024", "03/2024", "13º Sal/2024", "1/3 Ferias"}));
  EXPECT_EQ(Col(r, 9, "etiR11"), (Textos{"1.800,00", "1.800,00", "1.860,00", "1.800,00", "600,00"}));
  EXPECT_EQ(Col(r, 9, "etiR12"), (Textos{"1.800,00", "1.800,00", "1.860,00", "1.800,00", "1.800,00"}));
  // March's 1860 at 8 % is 148.80, and the third's 48.00 brings it to the 196.80 due on the
  // guide's 2460.
  EXPECT_EQ(Col(r, 9, "etiR13"), (Textos{"144,00", "144,00", "148,80", "144,00", "48,00"}));
  EXPECT_EQ(Col(r, 9, "etiR14"), (Textos{"0,00", "0,00", "0,00", "0,00", "0,00"}));
  EXPECT_EQ(Col(r, 12, "etiT12"), (Textos{"7.860,00"}));  // the guides' 1.800,00 x 3 + 2.460,00 + 1.800,00
}

TEST_F(DeclDomestico, OnePagePerEmployeeAndNothingWithoutGuides) {
  // The contracts exist but have no guides, so the main query is empty and the report returns
  // before its first section.
  auto vazio = Rodar("31/12/2015", "8");
  EXPECT_TRUE(Col(vazio, 8, "etiEmpregado").empty());
  EXPECT_TRUE(Col(vazio, 12, "etiT12").empty());
  Guia(1, 2015, 3, 1000, Data(2015, 4, 7));
  Guia(2, 2015, 3, 1000, Data(2015, 4, 7));
  Guia(2, 2015, 4, 1000, Data(2015, 5, 7));
  auto r = Rodar("31/12/2015", "8");
  // Each employee ends its own page, and the last page break leaves no blank page behind.
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  // The second total holds only the two guides of contract 2; 3000 here would mean that the sums
  // were not reset.
  EXPECT_EQ(Col(r, 12, "etiT12"), (Textos{"1.000,00", "2.000,00"}));
}

// Calls DoParamChange directly on the report's parameter controls; nothing is printed.
TEST_F(DeclDomestico, PanelRateCheck) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORDeclaracaoRendEmprDomest r(&rep);
  auto& params = rep.GetParams();
  auto* ano = params.EdFindFieldControl("pAnoBase");
  auto* aliq = params.EdFindFieldControl("pAliquota");
  ASSERT_NE(aliq, nullptr);
  // Sets both controls before the call because the handler reads the year and the rate from them,
  // not from its arguments.
  auto mudar = [&](const char* a, const char* v) {
    ano->SetAsString(a);
    aliq->SetAsString(v);
    r.DoParamChange(aliq, &params.Param("pAliquota"));
  };
  mudar("31/12/2014", "8");
  EXPECT_EQ(aliq->GetAsString(), "");
  EXPECT_FALSE(aliq->Enabled);
  EXPECT_FALSE(aliq->Required);
  // Follows the 2014 case on the same controls, so it also shows that a later year unlocks the
  // field again.
  EXPECT_NO_THROW(mudar("31/12/2015", "99.99"));
  EXPECT_TRUE(aliq->Enabled);
  EXPECT_TRUE(aliq->Required);
  try {
    mudar("31/12/2015", "100");
    // Reached only when no exception was thrown; without it a missing check would pass unnoticed.
    FAIL() << "100 accepted";
  } catch (const Kpqclass::EkParam& e) {
    EXPECT_STREQ(e.what(), "Valor Maximo 99.99");
  }
  // A definition without the rate: no check at all.
  Krwclass::TkrwReport semAliq(Definicao(false));
  TkrolORDeclaracaoRendEmprDomest r2(&semAliq);
  // Null arguments are fine here: the handler leaves them unnamed and returns as soon as it finds
  // no rate parameter.
  EXPECT_NO_THROW(r2.DoParamChange(nullptr, nullptr));
}

}  // namespace
