// The termination statement's form items, teacher detail, FGTS of simulated
// terminations, health plan and agreement differences, run through the host
// path on the sample database: company 1 holds the real termination of
// contract 5, company 2 a teacher's termination (contract 2) with night work,
// 13th salary, expired vacation of two acquisition periods, health plan and
// the differences of a convention; the simulated termination of company 1,
// contract 4 carries two FGTS events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using rtl::Variant;
using Textos = std::vector<std::string>;

struct Linha {
  int Secao = 0;
  Textos T;
  bool Negrito = false;  // some object of the line is bold
};

std::vector<Linha> Impresso(const krwhost::RunResult& r) {
  std::vector<Linha> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      Linha l{s.Number, {}, false};
      for (const auto& o : s.Objects) {
        l.T.push_back(o.Text);
        l.Negrito = l.Negrito || (o.Bold && !o.Text.empty() && s.Number == 10);
      }
      out.push_back(l);
    }
  return out;
}
std::vector<Textos> Secoes(const krwhost::RunResult& r, int n) {
  std::vector<Textos> out;
  for (const auto& l : Impresso(r))
    if (l.Secao == n) out.push_back(l.T);
  return out;
}
// The headings (section 9 captions) in print order.
Textos Titulos(const krwhost::RunResult& r) {
  Textos out;
  for (const auto& t : Secoes(r, 9)) out.push_back(t.at(0));
  return out;
}
// Section 10: code, description, base, reference, provent, deduction.
Textos Linha10(const std::string& cod, const std::string& desc, const std::string& ref, const std::string& prov,
               const std::string& desconto, const std::string& base = "") {
  return {cod, desc, base, ref, prov, desconto};
}
Textos Mensagens(const krwhost::RunResult& r, const std::string& titulo) {
  Textos out;
  for (const auto& m : r.Messages)
    if (m.Title == titulo) out.push_back(m.Text);
  return out;
}
// The lines printed after the heading `titulo` up to the next heading.
std::vector<Linha> DoTitulo(const krwhost::RunResult& r, const std::string& titulo) {
  std::vector<Linha> out;
  bool dentro = false;
  for (const auto& l : Impresso(r)) {
    if (l.Secao == 9) {
      if (dentro) break;
      dentro = l.T.at(0) == titulo;
      continue;
    }
    if (dentro && (l.Secao == 10 || l.Secao == 18 || l.Secao == 30)) out.push_back(l);
  }
  return out;
}

// The sample's first terminations unless the test selects its contracts:
// company 1's real (5), simulated (4) and reinstated (2) ones and company 2's
// teacher (2); its later terminations (contract 25 on) stay out.
krwhost::RunResult Rodar(const ParamValues& p) {
  static const auto def =
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORDemonstRescisao.json");
  ParamValues params = p;
  bool contrato = false;
  for (const auto& [nome, valor] : p) contrato = contrato || nome == "pCodigoFuncContr";
  if (!contrato) params.emplace_back("pCodigoFuncContr", "2;4;5");
  return krwtest::RunReport("krolORDemonstRescisao", def, params);
}

class DemonstRescisaoItens : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// ------------------------------------------------------------- selections

// The panel's selections narrow the main query (also after the query text is
// patched before it opens); a text that is no selection never reaches SQL.
TEST_F(DemonstRescisaoItens, SelectionsNarrowTheTerminations) {
  struct Caso {
    ParamValues p;
    Textos funcionarios;
  } casos[] = {
      {{}, {"Funcionário: 5 - Eduarda Rocha", "Funcionário: 2 - Olívia Cardoso"}},
      {{{"pCodigoEmpresa", "2"}}, {"Funcionário: 2 - Olívia Cardoso"}},
      {{{"pCodigoFuncContr", "3..5"}}, {"Funcionário: 5 - Eduarda Rocha"}},
      {{{"pCodigoSind", "2"}}, {"Funcionário: 2 - Olívia Cardoso"}},
      {{{"pCodigoEstab", "1"}, {"pCodigoTipoContr", "1"}}, {"Funcionário: 5 - Eduarda Rocha"}},
      // A processing group narrows to its companies, with the typed ones
      // within it; a group without companies selects nothing.
      {{{"pCodigoGrupoProc", "2"}}, {"Funcionário: 2 - Olívia Cardoso"}},
      {{{"pCodigoGrupoProc", "1"}}, {"Funcionário: 5 - Eduarda Rocha", "Funcionário: 2 - Olívia Cardoso"}},
      {{{"pCodigoGrupoProc", "2"}, {"pCodigoEmpresa", "1"}}, {}},
      {{{"pCodigoGrupoProc", "7"}}, {}},
  };
  for (const auto& c : casos) {
    Textos vistos;
    for (const auto& t : Secoes(Rodar(c.p), 8)) vistos.push_back(t.at(1));
    EXPECT_EQ(vistos, c.funcionarios) << (c.p.empty() ? "" : c.p[0].second);
  }
  EXPECT_THROW(Rodar({{"pCodigoFuncContr", "5) or (1=1"}}), krwhost::RunInputError);
}

// ------------------------------------------------------------- form items

TEST_F(DemonstRescisaoItens, TeacherTerminationItemsWithTheirCaptions) {
  auto r = Rodar({{"oStep_1", "2"}, {"pCodigoEmpresa", "2"}});
  EXPECT_EQ(Titulos(r), (Textos{"50 Saldo de 31/dias Salário (líquido de 0/faltas acrescidas do DSR)",
                                "55 Adicional Noturno 10:00 horas ", "63 13º Salário Proporcional 2/12 avos ",
                                "65 Férias proporcionais - 12/12 avos",
                                "66.1 Férias vencidas - Per. Aquis. 01/03/2021 à 28/02/2022 12/12",
                                "66.2 Férias vencidas - Per. Aquis. 01/03/2022 à 28/02/2023 12/12",
                                "68 Terço constitucional de férias", "69 Aviso prévio indenizado - 36 dias",
                                "95 Diferença Convenção Coletiva", "100 Pensão alimentícia",
                                "112.1 Previdência Social", "112.2 Previdência Social - S/13º Salário",
                                "115 Outras deduções", "115 Diferença Convenção Coletiva"}));
  // 3.626,66 of expired vacation over receipts of 1.813,33 (10 days past
  // their concession period, double) and 1.813,33 (20 days): each receipt's
  // amount, and the rest of 0,00 with the last receipt's period.
  auto l1 = DoTitulo(r, "66.1 Férias vencidas - Per. Aquis. 01/03/2021 à 28/02/2022 12/12");
  ASSERT_EQ(l1.size(), 1u);
  EXPECT_EQ(l1[0].T, Linha10("1190", "Férias vencidas", "30,00", "1.813,33", ""));
  auto l2 = DoTitulo(r, "66.2 Férias vencidas - Per. Aquis. 01/03/2022 à 28/02/2023 12/12");
  ASSERT_EQ(l2.size(), 3u);
  EXPECT_EQ(l2[0].T.at(4), "1.813,33");
  EXPECT_EQ(l2[1].T.at(4), "0,00");
  EXPECT_EQ(l2[2].T, (Textos{"Subtotal", "1.813,33", ""}));
  // A single line is bold and has no subtotal; several lines are regular.
  EXPECT_TRUE(l1[0].Negrito);
  EXPECT_FALSE(l2[0].Negrito);
  // The items' gross total is the totals block's provents.
  // 15.029,54 of the termination and 208,00 of agreement differences.
  EXPECT_EQ(Secoes(r, 11).at(0).at(1), "Total de proventos: 15.237,54");
}

// Three overtime rates make three sub-items numbered 56.1 to 56.3; the
// maternity-leave twelfths of the year add to the 13th salary's.
TEST_F(DemonstRescisaoItens, SubItemNumbersAndMaternityTwelfths) {
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE OR INSERT INTO EVENTOHOMOLOGNET (CODIGOEVENTOHOMOLOGNET, DESCREVENTOHOMOLOGNET) VALUES (30056, "
          "'Horas extras') MATCHING (CODIGOEVENTOHOMOLOGNET)");
  int ev = 1200;
  for (const char* taxa : {"50", "75", "100"}) {
    tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT, CODIGOPROCED, "
            "CODIGOEVENTOHOMOLOGNET) VALUES (:e, 'Horas extras', 'P', '2', '01.02.01', 2, 4)",
            ev);
    tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
            "VALOREVENTO, VALORCALCULO) VALUES (2, 2, 0, :e, 90, 30, :t)",
            rtl::VarArrayOf({ev, Variant(std::string(taxa))}));
    ++ev;
  }
  tx.Exec("INSERT INTO SITUACAO (CODIGOSIT, DESCRSIT, LICMATERNIDADE) VALUES (40, 'Licença-maternidade', 1)");
  tx.Exec("INSERT INTO AFASTAMENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAFAST, DATATERMINO, CODIGOSIT) VALUES "
          "(2, 2, DATE '2024-01-01', NULL, 40)");
  auto r = Rodar({{"oStep_1", "2"}, {"pCodigoEmpresa", "2"}});
  const auto t = Titulos(r);
  EXPECT_EQ(std::count(t.begin(), t.end(), "56.1 Horas-Extras 1:30 horas 50%"), 1);
  EXPECT_EQ(std::count(t.begin(), t.end(), "56.2 Horas-Extras 1:30 horas 75%"), 1);
  EXPECT_EQ(std::count(t.begin(), t.end(), "56.3 Horas-Extras 1:30 horas 100%"), 1);
  // The termination's 2/12 and the leave's one.
  EXPECT_EQ(std::count(t.begin(), t.end(), "63 13º Salário Proporcional 3/12 avos "), 1);
}

// Items 95 and 115 gather the events without a form code; their reference
// text is the event's description only when the events are separated.
TEST_F(DemonstRescisaoItens, SeparatedEventsMakeOneSubItemEach) {
  krwtest::TestTransaction tx;
  for (int ev : {1301, 1302}) {
    tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT, CODIGOPROCED, "
            "CODIGOEVENTOHOMOLOGNET) VALUES (:e, :d, 'P', '0', '01.09.01', 0, 500)",
            rtl::VarArrayOf({ev, Variant(ev == 1301 ? std::string("Prêmio") : std::string("Comissão"))}));
    tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, VALOREVENTO) "
            "VALUES (1, 5, 0, :e, 100)",
            ev);
  }
  auto juntos = Rodar({{"oStep_1", "2"}});
  auto linhas = DoTitulo(juntos, "95 Outras verbas");
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(linhas[2].T, (Textos{"Subtotal", "200,00", ""}));
  auto separados = Rodar({{"oStep_1", "2"}, {"pSepararEv64_66_67", "True"}});
  EXPECT_EQ(DoTitulo(separados, "95.1 Outras verbas - Prêmio").size(), 1u);
  EXPECT_EQ(DoTitulo(separados, "95.2 Outras verbas - Comissão").size(), 1u);
}

// The items' amounts and the totals share the report currency (quote 5 on
// the termination date of company 1): the totals add up the printed items
// (409,07 + 1.011,91 + 602,33 + 200,78 + 120,47; INSS 32,58 + 9,03 and IRRF
// 87,81), while the
// net-pay check still finds the stored totals in agreement.
TEST_F(DemonstRescisaoItens, ItemsAndTotalsAreConvertedByTheQuote) {
  auto r = Rodar({{"oStep_1", "2"}, {"pCodigoEmpresa", "1"}, {"pMoeda", "1"}});
  EXPECT_EQ(DoTitulo(r, "50 Saldo de 20/dias Salário (líquido de 0/faltas acrescidas do DSR)").at(0).T.at(4), "409,07");
  const auto tot = Secoes(r, 11).at(0);
  EXPECT_EQ(tot.at(1), "Total de proventos: 2.344,56");
  EXPECT_EQ(tot.at(2), "Total de descontos: 129,42");
  EXPECT_EQ(tot.at(3), "Líquido: 2.215,14");
  EXPECT_TRUE(Mensagens(r, "Problemas").empty());
}

// Ordered by name, a termination whose contract code sorts after another's
// still leaves the form items on its own rows: each termination prints its
// header, items and totals once.
TEST_F(DemonstRescisaoItens, ItemsLeaveTheListingOnItsRowUnderTheNameOrdering) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO FUNCCONTRATO (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOFUNC, NOMEFUNC, DATAADM, VALORSAL, TIPOSAL) "
          "VALUES (1, 30, 104, 'Aaron Teste', DATE '2020-01-01', 1000, 1)");
  tx.Exec("INSERT INTO RESCISAO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, DATARESC, DATAPGTORESC, DIASTRAB) "
          "VALUES (1, 30, 0, DATE '2024-01-10', DATE '2024-01-15', 10)");
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 30, 0, 1020, 10, 333.33)");
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, VALOREVENTO) "
          "VALUES (1, 30, 0, 1060, 50)");
  auto r = Rodar({{"oStep_1", "2"}, {"pCodigoEmpresa", "1"}, {"pOrdenarFuncionario", "1"}, {"pCodigoFuncContr", "5;30"}});
  Textos funcionarios;
  for (const auto& t : Secoes(r, 8)) funcionarios.push_back(t.at(1));
  EXPECT_EQ(funcionarios, (Textos{"Funcionário: 30 - Aaron Teste", "Funcionário: 5 - Eduarda Rocha"}));
  EXPECT_EQ(Secoes(r, 11).size(), 2u);
  Textos codigos;
  for (const auto& t : Secoes(r, 10)) codigos.push_back(t.at(0));
  EXPECT_EQ(codigos, (Textos{"1020", "1060", "1020", "1180", "1040", "1050", "1030", "901", "903", "902"}));
}

// ------------------------------------------------------------- teacher detail

// By event with apportionment: one line per class type with the reference of
// its own teacher row, for the run's first termination too.
TEST_F(DemonstRescisaoItens, TeacherItemLinesShowTheirOwnReference) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO EVENTOEMP (CODIGOEMPRESA, CODIGOEVENTO, PERMITERATEIO) VALUES (2, 1170, 1)");
  auto r = Rodar({{"oStep_1", "2"}, {"pCodigoEmpresa", "2"}, {"pDetalharEventosProfessores", "1"}});
  auto linhas = DoTitulo(r, "50 Saldo de 31/dias Salário (líquido de 0/faltas acrescidas do DSR)");
  ASSERT_EQ(linhas.size(), 4u);
  EXPECT_EQ(linhas[0].Secao, 30);
  EXPECT_EQ(linhas[0].T.at(0), "1170");
  EXPECT_EQ(linhas[1].T, Linha10("", "1 - Aula regular", "64,00", "2.080,00", ""));
  EXPECT_EQ(linhas[2].T, Linha10("", "2 - Aula extra", "16,00", "640,00", ""));
  EXPECT_EQ(linhas[3].T, (Textos{"Subtotal", "2.720,00", ""}));
}

// By event: the event with class-type rows gets its title and one line per
// class type; every other event of the teacher keeps its plain line.
TEST_F(DemonstRescisaoItens, TeacherListingByEventAndBaseSalaryLines) {
  auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pDetalharEventosProfessores", "1"}});
  auto titulos = Secoes(r, 30);
  ASSERT_EQ(titulos.size(), 1u);
  EXPECT_EQ(titulos[0].at(0), "1170");
  Textos linhas;
  for (const auto& t : Secoes(r, 10)) linhas.push_back(t.at(0) + "|" + t.at(1) + "|" + t.at(4) + t.at(5));
  EXPECT_EQ(linhas, (Textos{"901|INSS|240,82", "903|INSS sobre 13º salário|34,00", "920|Plano de saúde|350,00",
                            "921|Pensão alimentícia|520,00", "|1 - Aula regular|2.080,00",
                            "|2 - Aula extra|640,00", "1195|Adicional noturno|130,00",
                            "1030|Aviso prévio indenizado|3.264,00", "1040|Férias proporcionais|2.720,00",
                            "1190|Férias vencidas|3.626,66", "1050|1/3 de férias|2.115,55",
                            "1180|13º salário proporcional|453,33"}));

  // Mode 0 with the hour value: the teacher's base salary per class type.
  r = Rodar({{"pCodigoEmpresa", "2"}, {"pDetalharValorHora", "1"}});
  Textos base;
  for (const auto& t : Secoes(r, 29)) base.push_back(t.at(0));
  for (const auto& t : Secoes(r, 24)) base.push_back(t.at(0));
  EXPECT_EQ(base, (Textos{"Salário Base Professor", "               Aula regular  (Valor Hora : 32,50)",
                          "               Aula extra  (Valor Hora : 40,00)"}));
  r = Rodar({{"pCodigoEmpresa", "2"}, {"pDetalharValorHora", "0"}});
  EXPECT_TRUE(Secoes(r, 29).empty());
}

// Each termination of the sample (company 1's, then the teacher's of company
// 2) prints once and whole in every teacher mode and ordering: its heading,
// every event it has (plain, or as the title of its class-type lines), and
// totals that are its own: the summary events, in the HomologNet ordering with
// the agreement differences of items 95 and 115 on their sides, provents less
// deductions being the net.
TEST_F(DemonstRescisaoItens, EveryTerminationOnceWholeInEachTeacherModeAndOrdering) {
  struct Rescisao {
    std::string funcionario;
    Textos eventos;
    Textos diferencas;  // events of the difference items (HomologNet ordering)
    Textos totais, totaisHomologNet;  // provents, deductions, net
  };
  const std::vector<Rescisao> rescisoes = {
      {"Funcionário: 5 - Eduarda Rocha",
       {"1020", "1030", "1040", "1050", "1180", "901", "902", "903"},
       {},
       {"11.722,70", "647,12", "11.075,58"},
       {"11.722,70", "647,12", "11.075,58"}},
      // The agreement differences add 208,00 and 60,32 (INSS 18,72 and
      // alimony 41,60) in the HomologNet ordering.
      {"Funcionário: 2 - Olívia Cardoso",
       {"1030", "1040", "1050", "1170", "1180", "1190", "1195", "901", "903", "920", "921"},
       {"3"},
       {"15.029,54", "1.144,82", "13.884,72"},
       {"15.237,54", "1.205,14", "14.032,40"}},
  };
  auto valor = [](const std::string& texto) {
    std::string n;
    for (char c : texto.substr(texto.find(':') + 1))
      if (c == ',') n += '.';
      else if (c != '.' && c != ' ') n += c;
    return std::stod(n);
  };
  for (const char* modo : {"0", "1", "2"})
    for (const char* ordem : {"0", "1", "2"}) {
      const std::string caso = std::string("mode ") + modo + ", ordering " + ordem;
      auto r = Rodar({{"pDetalharEventosProfessores", modo}, {"oStep_1", ordem}});
      std::vector<Textos> eventos(rescisoes.size()), totais;
      int atual = -1;
      for (const auto& l : Impresso(r)) {
        if (l.Secao == 8) {
          ++atual;
          ASSERT_LT(atual, static_cast<int>(rescisoes.size())) << caso;
          EXPECT_EQ(l.T.at(1), rescisoes[atual].funcionario) << caso;
        }
        if ((l.Secao == 10 || l.Secao == 30) && !l.T.at(0).empty() && atual >= 0)
          eventos[atual].push_back(l.T.at(0));
        if (l.Secao == 11) totais.push_back(l.T);
      }
      ASSERT_EQ(atual + 1, static_cast<int>(rescisoes.size())) << caso;
      ASSERT_EQ(totais.size(), rescisoes.size()) << caso;
      for (size_t i = 0; i < rescisoes.size(); ++i) {
        auto vistos = eventos[i];
        std::sort(vistos.begin(), vistos.end());
        vistos.erase(std::unique(vistos.begin(), vistos.end()), vistos.end());
        auto esperados = rescisoes[i].eventos;
        if (std::string(ordem) == "2")
          esperados.insert(esperados.end(), rescisoes[i].diferencas.begin(), rescisoes[i].diferencas.end());
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(vistos, esperados) << caso << " " << rescisoes[i].funcionario;
        const auto& t = std::string(ordem) == "2" ? rescisoes[i].totaisHomologNet : rescisoes[i].totais;
        EXPECT_EQ(totais[i].at(1), "Total de proventos: " + t[0]) << caso;
        EXPECT_EQ(totais[i].at(2), "Total de descontos: " + t[1]) << caso;
        EXPECT_EQ(totais[i].at(3), "Líquido: " + t[2]) << caso;
        EXPECT_NEAR(valor(totais[i].at(1)) - valor(totais[i].at(2)), valor(totais[i].at(3)), 0.001) << caso;
      }
      // The teacher's differences are detailed once.
      size_t detalhes = 0;
      for (const auto& t : Secoes(r, 22)) detalhes += t.at(0).rfind("Detalhamento", 0) == 0;
      EXPECT_EQ(detalhes, 1u) << caso;
    }
}

// The form items of a termination print its references in its company's
// hour format, in every copy, also after a termination of a company with the
// other format (company 1 sexagesimal, company 2 centesimal).
TEST_F(DemonstRescisaoItens, FormItemsTakeTheTerminationsHourFormat) {
  auto r = Rodar({{"oStep_1", "2"}, {"pCopias", "2"}});
  Textos referencias;
  for (const auto& t : Secoes(r, 10))
    if (t.at(0) == "1170" || t.at(0) == "1195") referencias.push_back(t.at(0) + " " + t.at(3));
  EXPECT_EQ(referencias, (Textos{"1170 80,00", "1195 10,00", "1170 80,00", "1195 10,00"}));
}

// ------------------------------------------------------------- health plan

TEST_F(DemonstRescisaoItens, HealthPlanLinesBySetting) {
  struct Caso {
    const char* ajuste;
    Textos linhas;  // C5 | C1 | C3
  } casos[] = {
      {"2", {"Saúde Ipê Planos|31,00 Dias|350,00"}},
      {"3", {"Titular / Saúde Ipê Planos|31,00 Dias|250,00", "Dependentes / Saúde Ipê Planos|31,00 Dias|100,00"}},
      {"4",
       {"Saúde Ipê Planos||", "   1 Olívia Cardoso|31,00 Dias|250,00", "   2 Lucas Cardoso|31,00 Dias|100,00"}},
      {"1", {}},
  };
  for (const auto& c : casos) {
    auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pPlanoSaude", c.ajuste}});
    Textos vistos;
    bool depois = false;
    for (const auto& l : Impresso(r)) {
      if (l.Secao != 10) continue;
      if (depois && l.T.at(0).empty()) vistos.push_back(l.T.at(1) + "|" + l.T.at(3) + "|" + l.T.at(5));
      depois = depois || l.T.at(0) == "920";
      if (depois && !l.T.at(0).empty() && l.T.at(0) != "920") break;
    }
    EXPECT_EQ(vistos, c.linhas) << c.ajuste;
    // The event line itself shows neither reference nor value.
    const bool detalhe = std::atoi(c.ajuste) >= 2;
    for (const auto& t : Secoes(r, 10)) {
      if (t.at(0) == "920") {
        EXPECT_EQ(t, Linha10("920", "Plano de saúde", detalhe ? "" : "31,00", "", detalhe ? "" : "350,00"));
      }
    }
  }
}

// A health-plan structure without an expense type shows the termination's own
// employee only, never the plan amounts of other employees of the month.
TEST_F(DemonstRescisaoItens, HealthPlanWithoutExpenseTypeStaysWithTheEmployee) {
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE EVENTO SET CODIGOESTRUT = '97.09.07' WHERE CODIGOEVENTO = 920");
  tx.Exec("INSERT INTO CALCULOFUNCPLANOSAUDE (CODIGOEMPRESA, CODIGOFUNCCONTR, SEQ, CODIGOPERCALCULO, COMPLEMENTAR, "
          "TIPODESPESA, CODIGOOUTEMP, VALOR) VALUES (2, 1, 1, 202401, 0, 1, 910, 999)");
  tx.Exec("INSERT INTO CALCULOFUNCPLANOSAUDE (CODIGOEMPRESA, CODIGOFUNCCONTR, SEQ, CODIGOPERCALCULO, COMPLEMENTAR, "
          "TIPODESPESA, CODIGOOUTEMP, VALOR) VALUES (2, 2, 3, NULL, 0, 2, 910, 40)");
  auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pPlanoSaude", "2"}});
  Textos vistos;
  for (const auto& t : Secoes(r, 10))
    if (t.at(1) == "Saúde Ipê Planos") vistos.push_back(t.at(5));
  // Both expense types of the employee under the operator (monthly fee 350,
  // shared cost 40), and not the other contract's 999.
  EXPECT_EQ(vistos, Textos{"390,00"});
}

// The alimony event's beneficiaries, numbered from 1, with the percentage or
// "Vlr fixo"; off unless pPensaoJudicial is 1.
TEST_F(DemonstRescisaoItens, AlimonyBeneficiaryLines) {
  auto linhasApos921 = [](const krwhost::RunResult& r) {
    Textos out;
    bool depois = false;
    for (const auto& t : Secoes(r, 10)) {
      if (depois && !t.at(0).empty()) break;
      if (depois) out.push_back(t.at(1) + "|" + t.at(3) + "|" + t.at(4) + "|" + t.at(5));
      depois = depois || t.at(0) == "921";
    }
    return out;
  };
  auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pPensaoJudicial", "1"}});
  EXPECT_EQ(linhasApos921(r), (Textos{"1 - Maria Cardoso|15,00%||320,00", "2 - João Cardoso|Vlr fixo||200,00"}));
  for (const auto& t : Secoes(r, 10)) {
    if (t.at(0) == "921") {
      EXPECT_EQ(t.at(5), "");  // the event line leaves its value to the detail
    }
  }
  r = Rodar({{"pCodigoEmpresa", "2"}, {"pPensaoJudicial", "2"}});
  EXPECT_TRUE(linhasApos921(r).empty());
}

// ------------------------------------------------------------- agreement differences

TEST_F(DemonstRescisaoItens, DifferencesPerCompetenceThenTotalsOfThePrefixedEvents) {
  auto r = Rodar({{"pCodigoEmpresa", "2"}});
  EXPECT_EQ(Secoes(r, 22).back().at(0), "Detalhamento -  Diferença Convenção Coletiva");
  Textos linhas;
  for (const auto& l : Impresso(r)) {
    if (l.Secao == 21) linhas.push_back("--");
    if (l.Secao == 32) linhas.push_back(l.T.at(0) + "|" + l.T.at(1) + "|" + l.T.at(2) + "|" + l.T.at(3));
  }
  EXPECT_EQ(linhas, (Textos{"11/2023|3 - Salário aula|104,00|-", "11/2023|901 - INSS|-|9,36",
                            "12/2023|3 - Salário aula|104,00|-", "12/2023|901 - INSS|-|9,36", "--",
                            "|921 - Pensão alimentícia|-|41,60"}));
  // The column header is its own line, not the FGTS block's title.
  ASSERT_EQ(Secoes(r, 36).size(), 1u);
  EXPECT_EQ(Secoes(r, 36)[0], (Textos{"Compet.", "Evento", "Proventos", "Descontos"}));
  EXPECT_TRUE(Secoes(r, 31).empty());
  // The block starts a page; a termination without differences has none.
  EXPECT_EQ(r.Document.Pages.back().Sections.at(1).Number, 12);
  r = Rodar({{"pCodigoEmpresa", "1"}});
  EXPECT_TRUE(Secoes(r, 32).empty());
}

TEST_F(DemonstRescisaoItens, DifferenceItemsAndTheCursorsSelections) {
  auto r = Rodar({{"oStep_1", "2"}, {"pCodigoEmpresa", "2"}});
  auto d95 = DoTitulo(r, "95 Diferença Convenção Coletiva");
  ASSERT_EQ(d95.size(), 1u);
  EXPECT_EQ(d95[0].T, Linha10("3", "Salário aula", "", "208,00", ""));
  auto d115 = DoTitulo(r, "115 Diferença Convenção Coletiva");
  ASSERT_EQ(d115.size(), 3u);
  EXPECT_EQ(d115[2].T, (Textos{"Subtotal", "", "60,32"}));

  // One calculation period, a kind-0 instrument: the title names none.
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE SINDDISSIDIO SET TIPOINSTRUMENTO = 0");
  r = Rodar({{"pCodigoEmpresa", "2"}, {"pCodigoPerCalculo", "202332"}});
  EXPECT_EQ(Secoes(r, 22).back().at(0), "Detalhamento -  Diferença ");
  Textos totais;
  for (const auto& t : Secoes(r, 32))
    if (t.at(0).empty()) totais.push_back(t.at(3));
  EXPECT_EQ(totais, Textos{"20,80"});
}

// ------------------------------------------------------------- FGTS of simulations

TEST_F(DemonstRescisaoItens, SimulatedFgtsBlockWithTheTerminationsTotals) {
  krwtest::TestTransaction tx;
  // Gross 3000.00 and net 2700.00.
  tx.Exec("UPDATE RESCISAOEVENTOSIMUL SET VALOREVENTO = 3000 WHERE CODIGOFUNCCONTR = 4 AND CODIGOEVENTO = 5021");
  tx.Exec("UPDATE RESCISAOEVENTOSIMUL SET VALOREVENTO = 300 WHERE CODIGOFUNCCONTR = 4 AND CODIGOEVENTO = 5023");
  auto sem = Rodar({{"pSimulado", "1"}});
  for (int s : {31, 32, 33, 34, 35}) EXPECT_TRUE(Secoes(sem, s).empty()) << s;

  auto r = Rodar({{"pSimulado", "1"}, {"pTipoEvento", "4"}});
  EXPECT_EQ(Secoes(r, 31).at(0).at(0), "FGTS");
  auto eventos = Secoes(r, 32);
  ASSERT_EQ(eventos.size(), 2u);
  // The simulation's FGTS: 8% of the balance and the 13th salary (1.375,73
  // + 458,58 = 1.834,31: 146,74) and the fine of 40% on the balance of
  // 9.120,40 and that (3.706,86): 3.853,60 with the gross and the net.
  EXPECT_EQ(eventos[0], (Textos{"", "", "", "", "960", "FGTS 8%", "1.834,31", "8,00 %", "146,74", ""}));
  EXPECT_EQ(Secoes(r, 33).at(0), (Textos{"Total do FGTS", "3.853,60", ""}));
  EXPECT_EQ(Secoes(r, 34).at(0),
            (Textos{"Total bruto com FGTS: 6.853,60", "Líquido com FGTS: 6.553,60"}));
  EXPECT_TRUE(Secoes(r, 35).empty());
}

// The note on receipts paid after today, and two simulated terminations each
// with its own FGTS events.
TEST_F(DemonstRescisaoItens, SimulatedFgtsOfEachTerminationAndTheReceiptsNote) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, DATAINICIALFERIAS, "
          "DIASFERIAS, DATAPGTO) VALUES (1, 4, DATE '2023-04-01', 1, CURRENT_DATE + 12, 10, CURRENT_DATE + 10)");
  tx.Exec("INSERT INTO FERIASEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, CODIGOEVENTO, "
          "DATAINICIALFERIAS, VALOREVENTO) VALUES (1, 4, DATE '2023-04-01', 1, 5020, CURRENT_DATE + 12, 812.5)");
  tx.Exec("INSERT INTO RESCISAOSIMUL (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, DATARESC, DATAPGTORESC, "
          "DIASTRAB) VALUES (1, 6, 0, DATE '2024-02-10', DATE '2024-02-20', 10)");
  tx.Exec("INSERT INTO RESCISAOEVENTOSIMUL (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, DATARESC, "
          "DATAPGTORESC, REFEREVENTO, VALOREVENTO, BASEEVENTO) VALUES (1, 6, 0, 960, DATE '2024-02-10', "
          "DATE '2024-02-20', 8, 50, 625)");
  auto r = Rodar({{"pSimulado", "1"}, {"pTipoEvento", "4"}, {"pCodigoFuncContr", "4;6"}});
  Textos fgts;
  for (const auto& t : Secoes(r, 33)) fgts.push_back(t.at(1));
  EXPECT_EQ(fgts, (Textos{"3.853,60", "50,00"}));
  auto nota = Secoes(r, 35);
  ASSERT_EQ(nota.size(), 1u);
  EXPECT_EQ(nota[0].at(0),
            "Recibos de 1/3 de Férias ou de Parcelamento, com Pgto. superior a data da simulação, não incluídos no "
            "Total Bruto: R$: 812,50");
}

// Each termination's receipts note when the terminations lie at both ends of
// one company's contracts and in a second company: the receipts of contract 6
// (company 1's last, after 4) and of company 2's contract 3 show; the
// receipt of contract 5, between them but with no termination, shows nowhere.
TEST_F(DemonstRescisaoItens, ReceiptsNoteOfTerminationsAcrossContractsAndCompanies) {
  struct Recibo {
    const char* Chave;  // company, contract
    const char* Valor;
    bool Rescisao;      // a simulated termination with an FGTS event
  };
  krwtest::TestTransaction tx;
  for (const Recibo& r : {Recibo{"1, 5", "999", false}, Recibo{"1, 6", "100", true}, Recibo{"2, 3", "250", true}}) {
    const std::string c = r.Chave;
    tx.Exec("INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, "
            "DATAINICIALFERIAS, DIASFERIAS, DATAPGTO) VALUES (" + c +
            ", DATE '2023-04-01', 1, CURRENT_DATE + 12, 10, CURRENT_DATE + 10)");
    tx.Exec("INSERT INTO FERIASEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, CODIGOEVENTO, "
            "DATAINICIALFERIAS, VALOREVENTO) VALUES (" + c + ", DATE '2023-04-01', 1, 5020, CURRENT_DATE + 12, " +
            r.Valor + ")");
    if (!r.Rescisao) continue;
    tx.Exec("INSERT INTO RESCISAOSIMUL (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, DATARESC, DATAPGTORESC, "
            "DIASTRAB) VALUES (" + c + ", 0, DATE '2024-02-10', DATE '2024-02-20', 10)");
    tx.Exec("INSERT INTO RESCISAOEVENTOSIMUL (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, DATARESC, "
            "DATAPGTORESC, REFEREVENTO, VALOREVENTO, BASEEVENTO) VALUES (" + c + ", 0, 960, DATE '2024-02-10', "
            "DATE '2024-02-20', 8, 50, 625)");
  }
  auto r = Rodar({{"pSimulado", "1"}, {"pTipoEvento", "4"}, {"pCodigoFuncContr", "3;4;5;6"}});
  Textos notas;
  for (const auto& t : Secoes(r, 35)) notas.push_back(t.at(0));
  const std::string texto =
      "Recibos de 1/3 de Férias ou de Parcelamento, com Pgto. superior a data da simulação, não incluídos no "
      "Total Bruto: R$: ";
  EXPECT_EQ(notas, (Textos{texto + "100,00", texto + "250,00"}));
}

}  // namespace
