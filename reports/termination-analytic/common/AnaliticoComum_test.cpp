// Behaviour both analytic termination statements share, run through the host
// path on the test database; each statement's test file instantiates these
// tests with its deliverable name.
#include "AnaliticoComum_test.h"

#include "DefinitionReader.h"
#include "PluginLoader.h"
#include "report/Krwbasedll.h"
#include "ReportRun.h"
#include "report/Krwclass.h"

krwhost::RunResult RodarAnalitico(const std::string& entrega, const krwtest::ParamValues& p) {
  krwtest::ParamValues params = p;
  bool selecao = false;
  for (const auto& [nome, valor] : p) selecao = selecao || nome == "pCodigoFuncContr" || nome == "pLote";
  if (!selecao) params.emplace_back("pCodigoFuncContr", "2;4;5");
  return krwtest::RunReport(entrega, krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + entrega + ".json"),
                            params);
}

MediasImpressas MediasDaRescisaoReal(const std::string& entrega) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 5, 0, 2100, 600, 250)");
  const auto r = RodarAnalitico(entrega, {{"pDemonstMed", "True"}});
  MediasImpressas m;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      m.Cabecalhos += s.Number == 27;
      if (s.Number == 15 && s.Objects.at(0).Text == "Original") m.Originais.push_back(s.Objects.at(14).Text);
    }
  return m;
}

namespace {

// The sections printed, with the texts of their objects, in order.
struct Secao {
  int Numero;
  std::vector<std::string> Textos;
};
std::vector<Secao> Secoes(const krwhost::RunResult& r) {
  std::vector<Secao> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      Secao secao{s.Number, {}};
      for (const auto& o : s.Objects) secao.Textos.push_back(o.Text);
      out.push_back(std::move(secao));
    }
  return out;
}

std::vector<std::string> Falhas(const krwhost::RunResult& r) {
  std::vector<std::string> out;
  for (const auto& m : r.Messages)
    if (m.Title == "Erro") out.push_back(m.Text);
  return out;
}

// The identifying line of each termination printed (section 36), in order.
std::vector<std::string> Identificacoes(const krwhost::RunResult& r) {
  std::vector<std::string> out;
  for (const auto& s : Secoes(r))
    if (s.Numero == 36) out.push_back(s.Textos.at(0) + " | " + s.Textos.at(1));
  return out;
}

// With its defaults each statement opens every termination with its
// identifying line, lists its event lines and closes with its totals; the
// employee header, the classification headers and the subtotals stay off.
TEST_P(AnaliticoComum, DefaultsPrintEachTerminationsEventsAndTotals) {
  const auto r = RodarAnalitico(GetParam());
  EXPECT_TRUE(Falhas(r).empty());
  EXPECT_EQ(Identificacoes(r), (std::vector<std::string>{
                                   "Empresa: 1 - Comercial Araucária Ltda | Funcionário: 5 - Eduarda Rocha",
                                   "Empresa: 2 - Colégio Ipê S/A | Funcionário: 2 - Olívia Cardoso"}));
  std::vector<std::string> linhas, totais;
  for (const auto& s : Secoes(r)) {
    EXPECT_TRUE(s.Numero != 8 && s.Numero != 9 && s.Numero != 18) << s.Numero;
    if (s.Numero == 10) linhas.push_back(s.Textos.at(0) + " " + s.Textos.back() + s.Textos.at(4));
    if (s.Numero == 11) totais.push_back(s.Textos.at(3));
  }
  // Code, then the discount or provent column; the teacher's alimony and
  // health plan print their amounts on the event line while their detail
  // stays off.
  // The figures by the rules (1/5: the remuneration 3.613,95, the salary
  // 3.068,00 with the averages of her overtime and commissions; 42 days of
  // notice projecting it to 02/03/2024, so 2/12 of 13th salary and 10/12 of
  // vacation; INSS 9% less 21,18 on the balance and 7,5% on the 13th; IRRF
  // 27,5% less 884,96 on January's income, December's payroll with the
  // balance, less the 98,98 December withheld; 2/2: INSS 12% less 101,18 on
  // 2.850,00, 36 days of notice projecting it to 07/03/2024, so 2/12 of 13th
  // salary of 2.720,00 and the period from 01/03/2023 whole, the expired 30
  // days with the 10 past their concession period double, 3.626,66, and the
  // third of all; under the IRRF table).
  EXPECT_EQ(linhas, (std::vector<std::string>{"901 162,90", "902 439,05", "903 45,17", "1020 2.045,33",
                                              "1030 5.059,53", "1040 3.011,63", "1050 1.003,88", "1180 602,33",
                                              "901 240,82", "903 34,00", "920 350,00", "921 520,00",
                                              "1170 2.720,00", "1195 130,00", "1030 3.264,00", "1040 2.720,00",
                                              "1190 3.626,66", "1050 2.115,55", "1180 453,33"}));
  EXPECT_EQ(totais, (std::vector<std::string>{"Líquido: 11.075,58", "Líquido: 13.884,72"}));
}

// In every ordering and teacher mode (the sample's company 2 holds a
// teacher's termination): the employee header, classification headers,
// subtotals and class-type titles stay off; each termination opens with its
// identifying line, lists every event once, whole (the teacher's class 1170
// with its 2.720,00), and closes with totals its lines add up to.
TEST_P(AnaliticoComum, EveryOrderingAndTeacherModeListsLinesThatAddToTheTotals) {
  struct Rescisao {
    std::string identificacao;
    std::vector<std::string> totais;  // provents, deductions, net
  };
  const std::vector<Rescisao> rescisoes = {
      {"Empresa: 1 - Comercial Araucária Ltda | Funcionário: 5 - Eduarda Rocha",
       {"Total de proventos: 11.722,70", "Total de descontos: 647,12", "Líquido: 11.075,58"}},
      {"Empresa: 2 - Colégio Ipê S/A | Funcionário: 2 - Olívia Cardoso",
       {"Total de proventos: 15.029,54", "Total de descontos: 1.144,82", "Líquido: 13.884,72"}},
  };
  for (const char* ordem : {"0", "1", "2"})
    for (const char* professor : {"0", "1", "2"}) {
      const auto r = RodarAnalitico(GetParam(), {{"oStep_1", ordem}, {"pDetalharEventosProfessores", professor}});
      const std::string caso = std::string("ordering ") + ordem + ", teacher mode " + professor;
      EXPECT_TRUE(Falhas(r).empty()) << caso;
      // Each termination's identifying line, then its totals, in turn; the
      // provents and deductions of its lines against its totals.
      std::vector<std::string> vistos, esperados;
      long long proventos = 0, descontos = 0;
      int linhas1170 = 0;
      for (const auto& s : Secoes(r)) {
        EXPECT_TRUE(s.Numero != 8 && s.Numero != 9 && s.Numero != 18 && s.Numero != 29 && s.Numero != 30)
            << caso << " " << s.Numero << " " << s.Textos.at(0);
        if (s.Numero == 36) vistos.push_back(s.Textos.at(0) + " | " + s.Textos.at(1));
        if (s.Numero == 10) {
          // Code, description, base, reference, provent, deduction.
          proventos += krwtest::Centavos(s.Textos.at(4));
          descontos += krwtest::Centavos(s.Textos.at(5));
          if (s.Textos.at(0) == "1170") {
            ++linhas1170;
            EXPECT_EQ(s.Textos.at(4), "2.720,00") << caso;
          }
        }
        if (s.Numero == 11) {
          vistos.insert(vistos.end(), s.Textos.begin() + 1, s.Textos.begin() + 4);
          EXPECT_EQ(proventos, krwtest::Centavos(s.Textos.at(1))) << caso << " " << s.Textos.at(1);
          EXPECT_EQ(descontos, krwtest::Centavos(s.Textos.at(2))) << caso << " " << s.Textos.at(2);
          proventos = descontos = 0;
        }
      }
      EXPECT_EQ(linhas1170, 1) << caso;
      for (const auto& resc : rescisoes) {
        esperados.push_back(resc.identificacao);
        esperados.insert(esperados.end(), resc.totais.begin(), resc.totais.end());
      }
      EXPECT_EQ(vistos, esperados) << caso;
    }
}

// Every block the statements compile runs on their own definitions: real,
// simulated (with the FGTS block) and reinstated terminations, in every
// ordering and teacher mode, with averages, absences, health plan, alimony
// and copies.
TEST_P(AnaliticoComum, RunsEveryBlockOnItsOwnDefinition) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 5, 0, 2100, 600, 250)");
  const std::vector<krwtest::ParamValues> tipos = {
      {}, {{"pSimulado", "1"}, {"pTipoEvento", "4"}}, {{"pReintegracao", "1"}}};
  for (const auto& tipo : tipos)
    for (const char* ordem : {"0", "1", "2"})
      for (const char* professor : {"0", "1", "2"}) {
        krwtest::ParamValues p = tipo;
        for (const auto& [nome, valor] : krwtest::ParamValues{{"oStep_1", ordem},
                                                              {"pDetalharEventosProfessores", professor},
                                                              {"pDemonstMed", "True"},
                                                              {"pMediasNaoUtilizadas", "3"},
                                                              {"pDetalharFaltas", "True"},
                                                              {"pPlanoSaude", "2"},
                                                              {"pPensaoJudicial", "1"},
                                                              {"pSepararEv64_66_67", "True"},
                                                              {"pDetalharValorHora", "1"},
                                                              {"pDetalharMemoriaCalcINSS", "1"},
                                                              {"pCopias", "2"}})
          p.emplace_back(nome, valor);
        const auto r = RodarAnalitico(GetParam(), p);
        const std::string caso = (tipo.empty() ? std::string("real") : tipo.front().first) + ", ordering " + ordem +
                                 ", teacher mode " + professor;
        EXPECT_EQ(Falhas(r), std::vector<std::string>{}) << caso;
        EXPECT_FALSE(r.Document.Pages.empty()) << caso;
      }
}

// The FGTS of a simulated termination prints on the statements' own FGTS
// sections: title, the FGTS events, their total and the totals with FGTS.
// A selection without terminations prints its header and the host's one
// line, no one's salary (section 12) of zeros under it.
TEST_P(AnaliticoComum, EmptySelectionPrintsNoSalaryLine) {
  const auto r = RodarAnalitico(GetParam(), {{"pCodigoEmpresa", "99"}});
  for (const auto& s : Secoes(r)) EXPECT_NE(s.Numero, 12) << ::testing::PrintToString(s.Textos);
  EXPECT_TRUE(Falhas(r).empty());
}

TEST_P(AnaliticoComum, SimulatedTerminationPrintsItsFGTS) {
  const auto r = RodarAnalitico(GetParam(), {{"pSimulado", "1"}, {"pTipoEvento", "4"}});
  EXPECT_TRUE(Falhas(r).empty());
  std::vector<std::string> fgts;
  for (const auto& s : Secoes(r)) {
    std::string linha;
    for (const auto& t : s.Textos)
      if (!t.empty()) linha += (linha.empty() ? "" : " ") + t;
    if (s.Numero >= 31 && s.Numero <= 35) fgts.push_back(std::to_string(s.Numero) + ": " + linha);
  }
  // 8% of the balance and 13th salary 1.834,31; the fine 40% of the balance
  // 9.120,40 and that; with the simulation's 5.197,19 and its net 4.954,35.
  EXPECT_EQ(fgts, (std::vector<std::string>{
                      "31: FGTS",
                      "32: 960 FGTS 8% 1.834,31 8,00 % 146,74",
                      "32: 961 Multa rescisória do FGTS 9.267,14 40,00 % 3.706,86",
                      "33: Total do FGTS 3.853,60",
                      "34: Total bruto com FGTS: 9.050,79 Líquido com FGTS: 8.807,95"}));
}

TEST_P(AnaliticoComum, ListsThe9806EventsTheStatementLeavesOut) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT, CODIGOPROCED, "
          "CLASSIFRESCISAO, CAMPORESCISAO) VALUES (1070, 'Arredondamento', '1', '0', '98.06.01', 0, 1070, 0)");
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 5, 0, 1070, 0, 0.45)");
  auto r = RodarAnalitico(GetParam(), {{"oStep_1", "2"}});
  int linhas = 0;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) linhas += s.Number == 10 && s.Objects.at(0).Text == "1070";
  EXPECT_EQ(linhas, 1);
}

TEST_P(AnaliticoComum, BatchSelectionDisablesAndClearsTheOtherSelections) {
  const std::string dir = krwtest::BinaryDir() + "/plugins";
  krwhost::PluginLibrary lib(dir, GetParam());
  auto classDll = reinterpret_cast<const Krwbasedll::TkrwBaseDllClass* (*)()>(lib.Symbol("ClassDll"));
  Krwclass::TkrwReport rep(krwhost::ReadDefinitionFile(dir + "/" + GetParam() + ".json"));
  auto obj = classDll()->Create(&rep);
  auto& params = rep.GetParams();
  auto* lote = params.Param("PLOTE").ControleParam();
  params.Param("pCodigoEmpresa").ControleParam()->SetAsString("1");
  auto mudar = [&](const char* nome) { obj->DoParamChange(lote, &params.Param(nome)); };

  lote->SetAsString("3");
  mudar("pCodigoEmpresa");  // another parameter: nothing happens
  EXPECT_TRUE(params.EdFindFieldControl("pCodigoEmpresa")->Enabled);
  mudar("plote");
  EXPECT_FALSE(params.EdFindFieldControl("pCodigoEmpresa")->Enabled);
  EXPECT_EQ(params.GetValues("pCodigoEmpresa"), "");
  EXPECT_TRUE(params.EdFindFieldControl("pDemonstMed")->Enabled);
  EXPECT_TRUE(params.EdFindFieldControl("oStep_1")->Enabled);
  EXPECT_EQ(params.GetValues("pComLote"), "1");

  lote->SetAsString("   ");  // blanks are no batch
  mudar("pLote");
  EXPECT_TRUE(params.EdFindFieldControl("pCodigoEmpresa")->Enabled);
  EXPECT_EQ(params.GetValues("pCodigoEmpresa"), "");
  EXPECT_EQ(params.GetValues("pComLote"), "0");
}

// A batch selects its own terminations, from the simulation tables when it is
// a simulation process: the sample's real batch 1 and simulated batch 2, and
// a second simulation process for contract 3.
TEST_P(AnaliticoComum, BatchSelectsItsTerminationsFromItsOwnTables) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO LOTERESCISAO (CODIGOLOTE, DESCRLOTE, ORIGEM) VALUES (3, 'Simulação de março/2024', -1)");
  tx.Exec("INSERT INTO RESCISAOSIMUL (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, DATARESC, DATAPGTORESC, "
          "TIPORESCISAO, SALDOFGTS, DIASTRAB, REMUNRESCISAO, SALFINAL, FORMACALCULO, CODIGOLOTE) VALUES (1, 3, 0, "
          "DATE '2024-03-15', DATE '2024-03-25', 1, 0, 15, 1000, 1000, 1, 3)");
  tx.Exec("INSERT INTO RESCISAOEVENTOSIMUL (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, DATARESC, "
          "DATAPGTORESC, REFEREVENTO, VALOREVENTO, ORIGEMDADO) VALUES (1, 3, 0, 1020, DATE '2024-03-15', DATE "
          "'2024-03-25', 15, 500, 1)");
  const struct {
    const char* lote;
    std::vector<std::string> contratos;
  } casos[] = {
      {"1", {"Funcionário: 5 - Eduarda Rocha"}},
      {"2", {"Funcionário: 4 - Diego Ferreira"}},
      {"3", {"Funcionário: 3 - Carla Mendes"}},
      {"2;3", {"Funcionário: 3 - Carla Mendes", "Funcionário: 4 - Diego Ferreira"}},
      {"9", {}},
  };
  for (const auto& c : casos) {
    // The user's simulation flag goes with the batch choice; the batch's
    // origin decides.
    for (const char* simulado : {"0", "1"}) {
      const auto r = RodarAnalitico(GetParam(), {{"pSimulado", simulado}, {"pLote", c.lote}, {"oStep_1", "2"}});
      std::vector<std::string> contratos;
      for (const auto& s : Secoes(r))
        if (s.Numero == 36) contratos.push_back(s.Textos.at(1));
      EXPECT_EQ(contratos, c.contratos) << "batch " << c.lote << ", pSimulado " << simulado;
      if (c.contratos.empty()) {  // the header and the no-rows line
        ASSERT_EQ(r.Document.Pages.size(), 1u) << c.lote;
        ASSERT_FALSE(r.Document.Pages[0].Sections.empty());
        EXPECT_EQ(r.Document.Pages[0].Sections.back().Objects.at(0).Text, krwhost::kSemRegistros) << c.lote;
      }
      EXPECT_TRUE(Falhas(r).empty()) << c.lote;
    }
  }
}

}  // namespace
