// The termination statement run through the host path on the test database.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using rtl::Variant;

struct Linha {
  int Pagina = 0;
  int Secao = 0;
  std::vector<std::string> Textos;
};

std::vector<Linha> Impresso(const krwhost::RunResult& r) {
  std::vector<Linha> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      Linha l{p.Number, s.Number, {}};
      for (const auto& o : s.Objects) l.Textos.push_back(o.Text);
      out.push_back(l);
    }
  return out;
}
std::vector<std::vector<std::string>> Secoes(const krwhost::RunResult& r, int n) {
  std::vector<std::vector<std::string>> out;
  for (const auto& l : Impresso(r))
    if (l.Secao == n) out.push_back(l.Textos);
  return out;
}
std::vector<int> Ordem(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& l : Impresso(r)) out.push_back(l.Secao);
  return out;
}
std::vector<std::string> Mensagens(const krwhost::RunResult& r, const std::string& titulo) {
  std::vector<std::string> out;
  for (const auto& m : r.Messages)
    if (m.Title == titulo) out.push_back(m.Text);
  return out;
}
// Section 10: code, description, base, reference, provent, discount.
std::vector<std::string> Codigos(const krwhost::RunResult& r) {
  std::vector<std::string> out;
  for (const auto& t : Secoes(r, 10)) out.push_back(t.at(0));
  return out;
}

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORDemonstRescisao.json");
}
// The contracts of the sample's first terminations: company 1's real (5),
// simulated (4) and reinstated (2) ones, company 2's teacher (2). Later
// terminations of the sample (contract 25 on) stay out of these tests.
const char* const kContratosDasRescisoes = "2;4;5";

// Company 1 and its first terminations unless the test selects otherwise: the
// sample's other termination (company 2) has blocks of its own.
krwhost::RunResult Rodar(const ParamValues& p = {}) {
  ParamValues params = p;
  bool empresa = false, contrato = false;
  for (const auto& [nome, valor] : p) {
    empresa = empresa || nome == "pCodigoEmpresa";
    contrato = contrato || nome == "pCodigoFuncContr";
  }
  if (!empresa) params.emplace_back("pCodigoEmpresa", "1");
  if (!contrato) params.emplace_back("pCodigoFuncContr", kContratosDasRescisoes);
  return krwtest::RunReport("krolORDemonstRescisao", Definicao(), params);
}

// The sample holds the real termination of company 1, contract 5: provents
// 1020, 1030, 1040, 1050 and the INSS discount 901, with the summary events
// 5002, 5020, 5021, 5023.
class DemonstRescisao : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(DemonstRescisao, MissingQuoteFailsUnderErroAndListsProblemas) {
  auto r = Rodar({{"pMoeda", "7"}});
  EXPECT_EQ(Mensagens(r, "Erro"), std::vector<std::string>{"Não existe cotação para 20/01/2024"});
  EXPECT_TRUE(Secoes(r, 10).empty());
  // The payment date is the quote's date with pDiaConversao 1.
  r = Rodar({{"pMoeda", "7"}, {"pDiaConversao", "1"}});
  EXPECT_EQ(Mensagens(r, "Erro"), std::vector<std::string>{"Não existe cotação para 30/01/2024"});
}

// In another currency (the sample's quote 5,00) each termination's totals
// are the sums of its printed lines, in every ordering: the real
// termination's provents 409,07 + 1.011,91 + 602,33 + 200,78 + 120,47 =
// 2.344,56 (balance, 42 days of notice, 10/12 of vacation, its third, 2/12
// of 13th salary on the remuneration with the averages, 3.613,95, the notice
// projecting the contract to March).
TEST_F(DemonstRescisao, TotalsInAnotherCurrencyAddUpTheirLines) {
  for (const char* ordem : {"0", "1", "2"}) {
    const auto r = Rodar({{"oStep_1", ordem}, {"pMoeda", "1"}});
    EXPECT_TRUE(Mensagens(r, "Erro").empty()) << ordem;
    long long proventos = 0, descontos = 0;
    std::vector<std::string> totais;
    for (const auto& l : Impresso(r)) {
      if (l.Secao == 10) {  // code, description, base, reference, provent, discount
        proventos += krwtest::Centavos(l.Textos.at(4));
        descontos += krwtest::Centavos(l.Textos.at(5));
      }
      if (l.Secao == 11) {
        totais.push_back(l.Textos.at(1));
        EXPECT_EQ(krwtest::Centavos(l.Textos.at(1)), proventos) << ordem << " " << l.Textos.at(1);
        EXPECT_EQ(krwtest::Centavos(l.Textos.at(2)), descontos) << ordem << " " << l.Textos.at(2);
        EXPECT_EQ(krwtest::Centavos(l.Textos.at(3)), proventos - descontos) << ordem << " " << l.Textos.at(3);
        proventos = descontos = 0;
      }
    }
    EXPECT_FALSE(totais.empty()) << ordem;
    EXPECT_NE(std::find(totais.begin(), totais.end(), "Total de proventos: 2.344,56"), totais.end()) << ordem;
  }
}

// A monthly salary's balance of days is the salary's month: the monthly
// remuneration prints the salary itself, in reais and in another currency
// (Eduarda Rocha, 3.068,00, at the quote 5,00: 613,60; Xavier Nogueira
// 2.600,00), not the rounded balance scaled back to 30 days.
TEST_F(DemonstRescisao, MonthlyRemunerationOfASalaryIsTheSalary) {
  struct Caso {
    const char* moeda;
    std::vector<std::string> esperado;
  } casos[] = {{"0", {"3.068,00", "2.600,00"}}, {"1", {"613,60", "520,00"}}};
  for (const auto& c : casos) {
    const auto r = Rodar({{"pCodigoFuncContr", "5;26"}, {"pMoeda", c.moeda}});
    std::vector<std::string> salarios, remuneracoes;
    for (const auto& t : krwtest::TextosDoObjeto(r.Document, 11, "etqSalarioBase"))
      salarios.push_back(t.substr(t.find(':') + 2));
    for (const auto& t : krwtest::TextosDoObjeto(r.Document, 11, "etqRemMensal"))
      remuneracoes.push_back(t.substr(t.find(':') + 2));
    EXPECT_EQ(salarios, c.esperado) << c.moeda;
    EXPECT_EQ(remuneracoes, c.esperado) << c.moeda;
  }
}

// The group titles of the classification and field orderings name what the
// number is, so that a classification number never reads as an event code.
TEST_F(DemonstRescisao, GroupTitlesLabelTheirNumber) {
  const struct {
    const char* ordem;
    std::string titulo;
  } casos[] = {{"0", "Classificação: 1020"}, {"0", "Sem classificação"}, {"1", "Campo: 50"}};
  for (const auto& c : casos) {
    std::vector<std::string> titulos;
    for (const auto& t : Secoes(Rodar({{"oStep_1", c.ordem}}), 9)) titulos.push_back(t.at(0));
    EXPECT_NE(std::find(titulos.begin(), titulos.end(), c.titulo), titulos.end())
        << c.ordem << ": " << ::testing::PrintToString(titulos);
    for (const auto& t : titulos) EXPECT_NE(t, "Classificação:") << c.ordem;
  }
}

TEST_F(DemonstRescisao, NoTerminationsPrintsNothingAndFailsNothing) {
  krwtest::TestTransaction tx;
  tx.Exec("DELETE FROM RESCISAOEVENTO");
  auto r = Rodar();
  EXPECT_TRUE(r.Document.Pages.empty() || Secoes(r, 10).empty());
  EXPECT_TRUE(Mensagens(r, "Erro").empty());
}

TEST_F(DemonstRescisao, UnionExceptionJoinIsPatchedToTheEmployeesUnion) {
  krwtest::TestTransaction tx;
  // Two unions leave event 1020 out of the averages; only the employee's own
  // union may join, or the event would be listed twice.
  tx.Exec("INSERT INTO SINDEXCECAOMEDIA (CODIGOSIND, CODIGOEVENTO) VALUES (1, 1020)");
  tx.Exec("INSERT INTO SINDEXCECAOMEDIA (CODIGOSIND, CODIGOEVENTO) VALUES (987, 1020)");
  auto r = Rodar();
  EXPECT_EQ(Codigos(r), (std::vector<std::string>{"901", "902", "903", "1020", "1030", "1040", "1050", "1180"}));
}

TEST_F(DemonstRescisao, ClassificationOrderingGroupsWithSubtotals) {
  krwtest::TestTransaction tx;
  // Two events of one classification make one group with one subtotal.
  tx.Exec("UPDATE EVENTO SET CLASSIFRESCISAO = 1030 WHERE CODIGOEVENTO = 1040");
  auto r = Rodar({{"oStep_1", "0"}, {"pDemonstMed", "False"}});
  const auto ordem = Ordem(r);
  // The INSS and IRRF events (no classification), 1020, 1030 with 1040,
  // 1050, 1180.
  const std::vector<int> esperado = {1, 8, 9, 10, 10, 10, 18, 9, 10, 18, 9, 10, 10, 18, 9, 10, 18, 9, 10, 18, 11};
  EXPECT_EQ(ordem, esperado);
  auto subtotais = Secoes(r, 18);
  ASSERT_EQ(subtotais.size(), 5u);
  // INSS 162,90 and 45,17, IRRF 439,05.
  EXPECT_EQ(subtotais[0], (std::vector<std::string>{"Subtotal", "", "647,12"}));
  // 5.059,53 of notice and 3.011,63 of vacation (the remuneration 3.613,95
  // with the averages: x 42 / 30 and x 10 / 12).
  EXPECT_EQ(subtotais[2], (std::vector<std::string>{"Subtotal", "8.071,16", ""}));
}

TEST_F(DemonstRescisao, FieldOrderingGroupsByTerminationField) {
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE EVENTO SET CAMPORESCISAO = 65 WHERE CODIGOEVENTO = 1050");
  auto r = Rodar({{"oStep_1", "1"}});
  EXPECT_EQ(Codigos(r), (std::vector<std::string>{"1020", "1180", "1040", "1050", "1030", "901", "903", "902"}));
  EXPECT_EQ(Secoes(r, 9).size(), 6u);
  EXPECT_EQ(Secoes(r, 18).size(), 6u);
}

TEST_F(DemonstRescisao, HomologNetOrderingListsOnlyEventsWithoutCode) {
  krwtest::TestTransaction tx;
  const std::string naoListados = "Eventos Não Listados na Rescisão";
  auto r = Rodar({{"oStep_1", "2"}});
  for (const auto& cab : Secoes(r, 9)) EXPECT_NE(cab.at(0), naoListados);
  ASSERT_EQ(Secoes(r, 11).size(), 1u);

  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 5, 0, 1060, 0, 150)");
  r = Rodar({{"oStep_1", "2"}});
  // The form items come first; the events without a code follow them.
  auto cab = Secoes(r, 9);
  ASSERT_FALSE(cab.empty());
  EXPECT_EQ(cab.back().at(0), naoListados);
  EXPECT_EQ(Codigos(r).back(), "1060");
  EXPECT_EQ(Secoes(r, 18).back(), (std::vector<std::string>{"Subtotal", "150,00", ""}));
}

TEST_F(DemonstRescisao, CopiesRepeatEachTermination) {
  auto r = Rodar({{"pCopias", "2"}});
  EXPECT_EQ(Secoes(r, 8).size(), 2u);
  EXPECT_EQ(Secoes(r, 10).size(), 16u);
  EXPECT_EQ(Secoes(r, 11).size(), 2u);
  r = Rodar({{"pCopias", ""}});
  EXPECT_EQ(Secoes(r, 8).size(), 1u);
  for (const char* copias : {"0", "-3"}) EXPECT_THROW(Rodar({{"pCopias", copias}}), krwhost::RunInputError) << copias;
}

TEST_F(DemonstRescisao, SpecialEventsFeedTheTotals) {
  for (const char* ordem : {"0", "2"}) {
    auto r = Rodar({{"oStep_1", ordem}});
    auto tot = Secoes(r, 11);
    ASSERT_EQ(tot.size(), 1u) << ordem;
    // line, provents, discounts, net, base salary, monthly remuneration,
    // termination remuneration, FGTS balance
    // INSS by the bands: 162,90 on the balance, 45,17 on the 13th salary
    // (7,5% of 602,33); IRRF 439,05 on January's income.
    EXPECT_EQ(tot[0].at(2), "Total de descontos: 647,12") << ordem;
    EXPECT_EQ(tot[0].at(3), "Líquido: 11.075,58") << ordem;
    // 1020 is the one event entering the remuneration: 2045.33 / 20 days * 30
    EXPECT_EQ(tot[0].at(5), "Remuneração mensal: 3.068,00") << ordem;
    EXPECT_EQ(tot[0].at(7), "Saldo do FGTS: 8.450,32") << ordem;
    EXPECT_TRUE(Mensagens(r, "Problemas").empty()) << ordem;
  }
  auto r = Rodar({{"oStep_1", "0"}});
  // 2.045,33 + 5.059,53 + 3.011,63 + 1.003,88 + 602,33.
  EXPECT_EQ(Secoes(r, 11)[0].at(1), "Total de proventos: 11.722,70");
}

// Net pay and provents of a termination of contract 1 at a quote of 10: the
// check cuts both to cents after conversion.
TEST_F(DemonstRescisao, NetPayCheckTruncatesConvertedAmounts) {
  struct Caso {
    const char* liquido;
    const char* proventos;
    bool aviso;
  };
  for (const Caso& c : {Caso{"10.04", "10.09", false}, Caso{"10.00", "10.10", true}}) {
    krwtest::TestTransaction t;
    t.Exec("INSERT INTO RESCISAO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, DATARESC, DATAPGTORESC, DIASTRAB) "
           "VALUES (1, 1, 0, DATE '2024-03-10', DATE '2024-03-15', 10)");
    t.Exec("INSERT INTO COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO) VALUES (2, DATE '2024-03-10', 10)");
    t.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, VALOREVENTO) "
           "VALUES (1, 1, 0, 5020, :v)",
           Variant(std::string(c.liquido)));
    t.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, VALOREVENTO) "
           "VALUES (1, 1, 0, 5021, :v)",
           Variant(std::string(c.proventos)));
    auto r = Rodar({{"oStep_1", "2"}, {"pMoeda", "2"}, {"pCodigoFuncContr", "1;5"}});
    const auto problemas = Mensagens(r, "Problemas");
    if (c.aviso) {
      EXPECT_EQ(problemas, std::vector<std::string>{"Empresa: 1 - Contrato: 1 - ATENÇÃO: O valor líquido da "
                                                    "rescisão não está igual ao demonstrado na listagem dos "
                                                    "eventos."});
    } else {
      EXPECT_TRUE(problemas.empty()) << c.liquido;
    }
  }
}

TEST_F(DemonstRescisao, NonTeacherInTeacherModeKeepsItsPlainLines) {
  for (const char* modo : {"1", "2"}) {
    auto r = Rodar({{"pDetalharEventosProfessores", modo}});
    EXPECT_EQ(Codigos(r), (std::vector<std::string>{"901", "902", "903", "1020", "1030", "1040", "1050", "1180"}))
        << modo;
  }
}

TEST_F(DemonstRescisao, SalaryLineFollowsThePageHeaderAfterABreak) {
  auto def = Definicao();
  def.PageLines = 12;
  auto r = krwtest::RunReport("krolORDemonstRescisao", def, {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "5"}});
  const auto linhas = Impresso(r);
  ASSERT_GT(r.Document.Pages.size(), 1u);
  bool viu = false;
  for (size_t i = 0; i + 2 < linhas.size(); ++i) {
    if (linhas[i].Pagina == 1 || linhas[i].Secao != 1) continue;
    ASSERT_EQ(linhas[i + 1].Secao, 12);
    EXPECT_EQ(linhas[i + 1].Textos, (std::vector<std::string>{"Salário: 3.068,00", "Valor hora: 13,95",
                                                              "Carga horária mensal: 220:00 hs"}));
    // The event columns are those of the line, not of the salary line.
    if (linhas[i + 2].Secao == 10) {
      EXPECT_NE(linhas[i + 2].Textos.at(4), "3.068,00");
    }
    viu = true;
  }
  EXPECT_TRUE(viu);
}

// pSalarioBase of the HomologNet ordering by salary type and monthly load.
TEST_F(DemonstRescisao, HourValueBySalaryType) {
  struct Caso {
    int tipo;
    bool semEscala;
    const char* salarioBase;
  };
  for (const Caso& c : {Caso{1, false, "Salário base: 3.068,00"}, Caso{2, false, "Salário base: 3.068,00"},
                        Caso{6, false, "Salário base: 3.068,00"}, Caso{1, true, "Salário base: 3.068,00"},
                        Caso{2, true, "Salário base: 0,00"}, Caso{6, true, "Salário base: 0,00"},
                        Caso{7, true, "Salário base: 3.068,00"}}) {
    krwtest::TestTransaction t;
    t.Exec("UPDATE FUNCCONTRATO SET TIPOSAL = :t WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 5", c.tipo);
    if (c.semEscala) t.Exec("DELETE FROM FUNCESCALA WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 5");
    auto r = Rodar({{"oStep_1", "2"}});
    ASSERT_EQ(Secoes(r, 11).size(), 1u);
    EXPECT_EQ(Secoes(r, 11)[0].at(4), c.salarioBase) << c.tipo << " " << c.semEscala;
  }
}

TEST_F(DemonstRescisao, SimulatedAndReinstatedTerminationsReadTheirTables) {
  // The simulation's balance, vacation with its third, 13th salary and their
  // INSS and IRRF.
  auto r = Rodar({{"pSimulado", "1"}});
  EXPECT_EQ(Codigos(r), (std::vector<std::string>{"901", "902", "903", "1020", "1040", "1050", "1180"}));
  r = Rodar({{"pReintegracao", "1"}});
  EXPECT_EQ(Codigos(r), (std::vector<std::string>{"901", "1020", "1060"}));
  r = Rodar({{"pSimulado", "1"}, {"pReintegracao", "1"}});
  EXPECT_EQ(Codigos(r).size(), 8u);
  r = Rodar({{"pSimulado", "1"}, {"oStep_1", "2"}});
  EXPECT_TRUE(Mensagens(r, "Erro").empty());
}

}  // namespace
