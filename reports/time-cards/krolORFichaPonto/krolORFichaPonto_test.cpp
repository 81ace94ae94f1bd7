// The time card through the host path: day lines from a scripted
// pre-calculation, and the real one on the sample (company 1: contract 1 on
// schedule 1, contract 3 on vacation until 06/02/2024, contract 9 on leave
// from 19/02/2024 at 10:00).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORFichaPonto.h"
#include "payroll/Krolprecalculo.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::ParamValues;
using Krolprecalculo::TDadosPreCalc;
using Linhas = std::vector<std::string>;

// (kind, situation) per period, one list per day from the start executed.
using Roteiro = std::vector<std::vector<std::pair<int, int>>>;

class TCalculoRoteiro : public Krolprecalculo::TCalculoConsulta {
 public:
  explicit TCalculoRoteiro(Roteiro r) : FRoteiro(std::move(r)) {}
  void Executar() override {
    FPreCalculo.Limpar();
    rtl::TDateTime dia = rtl::DateOf(DataInicial);
    for (const auto& periodos : FRoteiro) {
      std::vector<TDadosPreCalc> p;
      for (const auto& [tipo, sit] : periodos)
        p.push_back({dia, static_cast<uint8_t>(tipo), static_cast<int16_t>(sit)});
      FPreCalculo.AdicionarDia(std::move(p));
      dia = rtl::IncDay(dia);
    }
  }

 private:
  Roteiro FRoteiro;
};

struct RoteiroInstalado {
  explicit RoteiroInstalado(const Roteiro& r) {
    Krolprecalculo::DefinirFabricaCalculoConsulta([r] { return std::make_unique<TCalculoRoteiro>(r); });
  }
  ~RoteiroInstalado() { Krolprecalculo::DefinirFabricaCalculoConsulta(nullptr); }
};

// Every day line: section, day and text ("" on a plain line).
struct LinhaDia {
  int secao;
  std::string dia, texto;
  bool operator==(const LinhaDia&) const = default;
};
std::ostream& operator<<(std::ostream& os, const LinhaDia& l) {
  return os << l.secao << " " << l.dia << " " << l.texto;
}
std::vector<LinhaDia> Dias(const krwhost::RunResult& r) {
  std::vector<LinhaDia> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      if (s.Number != 11 && s.Number != 13 && s.Number != 15) continue;
      LinhaDia l{s.Number, "", ""};
      for (const auto& o : s.Objects) {
        if (o.Name == "etqDia" || o.Name == "etqDiaTexto" || o.Name == "etqDiaRepouso") l.dia = o.Text;
        if (o.Name == "etqTexto" || o.Name == "etqRepouso") l.texto = o.Text;
      }
      out.push_back(l);
    }
  return out;
}

Linhas Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  return krwtest::TextosDoObjeto(r.Document, secao, objeto);
}

krwhost::RunResult Rodar(const std::string& contratos, ParamValues p) {
  p.push_back({"pCodigoEmpresa", "1"});
  p.push_back({"pCodigoFuncContr", contratos});
  return krwtest::RunReport("krolORFichaPonto", std::string(), p);
}

class FichaPonto : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(FichaPonto, SituationDayKindAndRestPrinting) {
  // Days 1..9 of January 2024, one case a day.
  const Roteiro roteiro = {{{1, 1}},  {{2, 1}},  {{5, 1}},  {{5, 72}}, {{1, 72}},
                           {{1, 2}},  {{1, 12}}, {{5, 100}}, {{7, 0}}};
  RoteiroInstalado instalado(roteiro);
  struct Caso {
    const char* repouso;
    std::vector<LinhaDia> linhas;
  } casos[] = {
      {"1",
       {{11, "01", ""}, {13, "02", "Folga"}, {13, "03", "DSR"}, {13, "04", ""}, {11, "05", ""},
        {13, "06", "Férias"}, {13, "07", ""}, {11, "08", ""}, {11, "09", ""}}},
      {"2",
       {{11, "01", ""}, {13, "04", ""}, {11, "05", ""}, {13, "06", "Férias"}, {13, "07", ""}, {11, "08", ""},
        {11, "09", ""}}},
      {"3",
       {{11, "01", ""}, {15, "02", "Folga"}, {15, "03", "DSR"}, {15, "04", ""}, {11, "05", ""},
        {13, "06", "Férias"}, {13, "07", ""}, {11, "08", ""}, {11, "09", ""}}},
  };
  for (const auto& c : casos) {
    auto r = Rodar("1", {{"pTipoRel", "0"}, {"pCompet", "15/01/2024"}, {"pImpRepouso", c.repouso},
                         {"pImpDiaSemana", "0"}});
    EXPECT_EQ(Dias(r), c.linhas) << c.repouso;
  }
}

TEST_F(FichaPonto, TwoPeriodDaysInBothOrders) {
  RoteiroInstalado instalado({{{1, 1}, {1, 3}}, {{1, 3}, {1, 1}}, {{5, 3}, {5, 1}}});
  auto r = Rodar("1", {{"pTipoRel", "0"}, {"pCompet", "15/01/2024"}, {"pImpRepouso", "1"}, {"pImpDiaSemana", "0"}});
  EXPECT_EQ(Dias(r), (std::vector<LinhaDia>{{11, "01", ""},
                                            {13, "02", "Auxílio Doença"},
                                            {11, "02", ""},
                                            {13, "03", "Auxílio Doença"},
                                            {13, "03", "DSR"}}));
}

TEST_F(FichaPonto, PeriodLimitsAndMonthLength) {
  auto r = Rodar("1", {{"pTipoRel", "1"}, {"pDataInicial", "01/01/2024"}, {"pDataFinal", "01/02/2024"}});
  EXPECT_FALSE(r.Aborted);
  EXPECT_EQ(Dias(r).size(), 32u);

  r = Rodar("1", {{"pTipoRel", "1"}, {"pDataInicial", "01/01/2024"}, {"pDataFinal", "02/02/2024"}});
  EXPECT_TRUE(r.Aborted);
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Text, "O período é maior que 32 dias.");
  EXPECT_TRUE(Textos(r, 8, "etqFuncionario").empty());

  for (const char* repouso : {"1", "2", "3"}) {
    r = Rodar("1", {{"pTipoRel", "0"}, {"pCompet", "10/04/2024"}, {"pImpRepouso", repouso}});
    const auto dias = Dias(r);
    // Rest days print nothing with 2; every other day has its line.
    EXPECT_EQ(dias.size(), std::string(repouso) == "2" ? 26u : 30u) << repouso;
    EXPECT_EQ(dias.back().dia, "30-Ter") << repouso;
  }
}

TEST_F(FichaPonto, HeadWeekdaysAndNumberedRangeLines) {
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE FUNCIONARIO SET NOMESOCIAL = 'Ana Social' WHERE CODIGOFUNC = 100");
  auto r = Rodar("1", {{"pTipoRel", "0"}, {"pCompet", "01/05/2024"}, {"pCodigos", "1"}, {"pImpDiaSemana", "1"}});
  EXPECT_EQ(Textos(r, 8, "etqFuncionario"), (Linhas{"Funcionário: 1 Ana Social"}));
  EXPECT_EQ(Textos(r, 8, "etqEmpresa"), (Linhas{"Empresa: 1 Comercial Araucária Ltda"}));
  EXPECT_EQ(Dias(r)[4], (LinhaDia{13, "05-Dom", "DSR"}));
  r = Rodar("1", {{"pTipoRel", "0"}, {"pCompet", "01/05/2024"}, {"pCodigos", "0"}});
  EXPECT_EQ(Textos(r, 8, "etqFuncionario"), (Linhas{"Funcionário: Ana Social"}));

  r = Rodar("1;4", {{"pTipoRel", "1"}, {"pDataInicial", "04/02/2024"}, {"pDataFinal", "06/02/2024"},
                    {"pImpRepouso", "2"}, {"pImpDiaSemana", "1"}});
  EXPECT_EQ(Dias(r), (std::vector<LinhaDia>{{11, "04", ""}, {11, "05", ""}, {11, "06", ""},
                                            {11, "04", ""}, {11, "05", ""}, {11, "06", ""}}));
}

TEST_F(FichaPonto, ScheduleLineByWeeklyScheduleAndForm) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO FUNCESCALA (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOESCALA) VALUES "
          "(1, 9, DATE '2024-01-01', 11)");
  struct Caso {
    const char* forma;
    Linhas rotulos, textos;
  } casos[] = {
      // Contract 9's 12x36 is named by its cycle, not by a weekday.
      {"0", {"Horário Dias Uteis: "}, {"12x36, ciclo de 2 dias"}},
      {"1",
       {"Horário: ", "Horário Dias Uteis: "},
       {"Segunda-Feira a Sexta-Feira das 08:00 às 17:00, Sábado das 08:00 às 12:00, Domingo DSR",
        "12x36, ciclo de 2 dias"}},
      {"3", {"Horário: ", "Horário: "}, {std::string(94, '_'), std::string(94, '_')}},
  };
  for (const auto& c : casos) {
    auto r = Rodar("1;9", {{"pOpHorario", c.forma}});
    EXPECT_EQ(Textos(r, 9, "etqHorario0"), c.rotulos) << c.forma;
    EXPECT_EQ(Textos(r, 9, "etqDescrHorario"), c.textos) << c.forma;
  }
}

// The head shows the schedule and the position in force in the card's
// period, the last started by its end: contract 1 (schedule 1, Vendedor)
// moves to schedule 2 and to Analista financeiro on 10/02/2024.
TEST_F(FichaPonto, HeadShowsTheScheduleAndPositionOfItsPeriod) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO FUNCESCALA (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOESCALA) VALUES "
          "(1, 1, DATE '2024-02-10', 2)");
  tx.Exec("INSERT INTO FUNCCARGO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOCARGO, CODIGOMOTIVO) VALUES "
          "(1, 1, DATE '2024-02-10', 2, 2)");
  const std::string semana1 = "Segunda-Feira a Sexta-Feira das 08:00 às 17:00, Sábado das 08:00 às 12:00, Domingo DSR";
  const std::string semana2 = "Segunda-Feira a Sexta-Feira das 08:00 às 14:00, Sábado Folga, Domingo DSR";
  const struct {
    ParamValues periodo;
    std::string horario, cargo;
  } casos[] = {
      // the change before the range, inside it, after it (the competence
      // left at its default, 01/02/2024, names none of them)
      {{{"pTipoRel", "1"}, {"pDataInicial", "01/03/2024"}, {"pDataFinal", "31/03/2024"}}, semana2, "Analista financeiro"},
      {{{"pTipoRel", "1"}, {"pDataInicial", "01/02/2024"}, {"pDataFinal", "29/02/2024"}}, semana2, "Analista financeiro"},
      {{{"pTipoRel", "1"}, {"pDataInicial", "01/01/2024"}, {"pDataFinal", "31/01/2024"}}, semana1, "Vendedor"},
      {{{"pTipoRel", "1"}, {"pDataInicial", "15/01/2024"}, {"pDataFinal", "09/02/2024"}}, semana1, "Vendedor"},
      // a month card by its month's end, whichever day names the month
      {{{"pTipoRel", "0"}, {"pCompet", "01/02/2024"}}, semana2, "Analista financeiro"},
      {{{"pTipoRel", "0"}, {"pCompet", "15/01/2024"}}, semana1, "Vendedor"},
  };
  for (const auto& c : casos) {
    const auto r = Rodar("1", c.periodo);
    SCOPED_TRACE(c.periodo.back().second);
    EXPECT_EQ(Textos(r, 9, "etqDescrHorario"), Linhas{c.horario});
    EXPECT_EQ(Textos(r, 8, "etqCargo"), Linhas{"Cargo: " + c.cargo});
  }
}

// The schedule line wraps under its caption, whole: the day lines start
// below it. Company 2's contract 1 with its intervals (form 2) and contract 8
// on schedule 12 (form 1) take two lines; contract 1's summary one.
TEST_F(FichaPonto, ScheduleSummaryWrapsWhole) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO FUNCESCALA (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOESCALA) VALUES "
          "(1, 8, DATE '2024-01-01', 12)");
  const struct {
    const char *empresa, *contrato, *forma, *fim;
    int linhas;
  } casos[] = {
      {"2", "1", "2", ", Domingo DSR", 2},
      {"1", "8", "1", ", Domingo DSR", 2},
      {"1", "8", "2", ", Domingo DSR", 2},
      {"1", "1", "1", ", Domingo DSR", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.empresa) + "/" + c.contrato + " form " + c.forma);
    const auto r = krwtest::RunReport("krolORFichaPonto", std::string(),
                                      {{"pCodigoEmpresa", c.empresa}, {"pCodigoFuncContr", c.contrato}, {"pOpHorario", c.forma}});
    ASSERT_FALSE(r.Document.Pages.empty());
    const auto& secoes = r.Document.Pages[0].Sections;
    for (size_t i = 0; i + 1 < secoes.size(); ++i)
      if (secoes[i].Number == 9) {
        EXPECT_EQ(secoes[i].Height, c.linhas);
        EXPECT_EQ(secoes[i + 1].FirstLine, secoes[i].FirstLine + c.linhas);
      }
    const auto texto = Textos(r, 9, "etqDescrHorario");
    ASSERT_EQ(texto.size(), 1u);
    EXPECT_EQ(texto[0].substr(texto[0].size() - std::string(c.fim).size()), c.fim);
  }
}

TEST_F(FichaPonto, SamplePreCalculationShowsVacationHolidaysRestAndLeave) {
  auto r = Rodar("1;3;9", {{"pImpRepouso", "1"}, {"pImpDiaSemana", "0"}});
  const auto dias = Dias(r);
  ASSERT_EQ(dias.size(), 29u * 3);
  // contract 1: Sunday 04/02 rest, 12 and 13/02 holidays
  EXPECT_EQ(dias[3], (LinhaDia{13, "04", "DSR"}));
  EXPECT_EQ(dias[11], (LinhaDia{13, "12", "Feriado"}));
  EXPECT_EQ(dias[12], (LinhaDia{13, "13", "Feriado"}));
  EXPECT_EQ(dias[13], (LinhaDia{11, "14", ""}));
  // contract 3: vacation until 06/02
  EXPECT_EQ(dias[29 + 5], (LinhaDia{13, "06", "Férias"}));
  EXPECT_EQ(dias[29 + 6], (LinhaDia{11, "07", ""}));
  // contract 9: works the morning of 19/02, then on leave
  EXPECT_EQ(dias[58 + 18], (LinhaDia{11, "19", ""}));
  EXPECT_EQ(dias[58 + 19], (LinhaDia{13, "20", "Auxílio Doença"}));
}

// The sample's February cards: every contract works to a schedule, so every
// card names its weekly schedule; contract 28's unpaid leave is situation 8,
// which the card names as such.
TEST_F(FichaPonto, SampleCardsNameEveryScheduleAndTheLeave) {
  const auto r = krwtest::RunReport("krolORFichaPonto");
  const auto rotulos = Textos(r, 9, "etqHorario0");
  const auto textos = Textos(r, 9, "etqDescrHorario");
  ASSERT_GT(textos.size(), 20u);
  EXPECT_EQ(rotulos, Linhas(textos.size(), "Horário: "));
  for (const auto& t : textos) EXPECT_NE(t.find("Domingo DSR"), std::string::npos) << t;
  const auto dias = Dias(Rodar("28", {{"pImpRepouso", "1"}, {"pImpDiaSemana", "0"}}));
  ASSERT_FALSE(dias.empty());
  EXPECT_EQ(dias[0], (LinhaDia{13, "01", "Licença sem Remuneração"}));
}

// The sample's leaves print under the names the card gives their codes: the
// unpaid leave (8) of company 2's contract 4 from 12/02/2024, the work
// accident (4) of its contract 5 from 11/03/2024, and the dismissal of
// company 1's contract 13 on 25/03/2024, its last worked day.
TEST_F(FichaPonto, SampleLeavesPrintUnderTheCardsNamesOfTheirCodes) {
  const struct {
    const char *empresa, *contrato, *competencia;
    std::size_t indice;
    LinhaDia esperado;
  } casos[] = {
      {"2", "4", "01/02/2024", 11, {13, "12", "Licença sem Remuneração"}},
      {"2", "5", "01/03/2024", 10, {13, "11", "Acidente de Trabalho"}},
      {"1", "13", "01/03/2024", 24, {11, "25", ""}},
      {"1", "13", "01/03/2024", 25, {13, "26", "Rescisão"}},
  };
  for (const auto& c : casos) {
    const auto dias = Dias(krwtest::RunReport("krolORFichaPonto", std::string(),
                                              {{"pCodigoEmpresa", c.empresa},
                                               {"pCodigoFuncContr", c.contrato},
                                               {"pCompet", c.competencia},
                                               {"pImpRepouso", "1"},
                                               {"pImpDiaSemana", "0"}}));
    ASSERT_GT(dias.size(), c.indice) << c.empresa << "/" << c.contrato;
    EXPECT_EQ(dias[c.indice], c.esperado) << c.empresa << "/" << c.contrato;
  }
  // The teacher dismissed on 31/01/2024 has her January card and no other.
  for (const auto& [competencia, cartoes] : {std::pair{"01/01/2024", 1u}, std::pair{"01/02/2024", 0u}})
    EXPECT_EQ(Textos(krwtest::RunReport("krolORFichaPonto", std::string(),
                                        {{"pCodigoEmpresa", "2"}, {"pCodigoFuncContr", "2"}, {"pCompet", competencia}}),
                     8, "etqFuncionario")
                  .size(),
              cartoes)
        << competencia;
}

// Contract 6's June 2024 receipt spans 03/06 to 27/06 (15 days of vacation
// and ten sold days); sold days are worked days, whether they lead or trail
// the span.
TEST_F(FichaPonto, SoldVacationDaysAreWorkedDays) {
  const struct {
    const char* abono;
    std::string primeiro, ultimo;
    std::size_t ferias;
  } casos[] = {
      {"DATAABONO = DATE '2024-06-03', DIASABONO = 10", "13", "27", 15},
      {"DATAABONO = DATE '2024-06-18', DIASABONO = 10", "03", "17", 15},
      {"DATAABONO = NULL, DIASABONO = 0", "03", "27", 25},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    tx.Exec(std::string("UPDATE RECIBOFERIAS SET ") + c.abono +
            " WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 6 AND DATAINICIALFERIAS = DATE '2024-06-03'");
    const auto r = Rodar("6", {{"pCompet", "01/06/2024"}, {"pImpRepouso", "1"}, {"pImpDiaSemana", "0"}});
    std::vector<std::string> ferias;
    for (const auto& l : Dias(r))
      if (l.texto == "Férias") ferias.push_back(l.dia);
    ASSERT_EQ(ferias.size(), c.ferias) << c.abono;
    EXPECT_EQ(ferias.front(), c.primeiro) << c.abono;
    EXPECT_EQ(ferias.back(), c.ultimo) << c.abono;
  }
}

// A card is printed for the contracts active on a day of its period:
// Renata Vasconcelos (15) admitted 01/03/2024, Vitor Guimarães (25) dismissed
// 26/01/2024, Xavier Nogueira (26) dismissed 16/02/2024.
TEST_F(FichaPonto, CardsOnlyForContractsActiveInThePeriod) {
  const struct {
    ParamValues periodo;
    Linhas funcionarios;
  } casos[] = {
      {{{"pTipoRel", "0"}, {"pCompet", "01/02/2024"}}, {"Funcionário: 26 Xavier Nogueira"}},
      {{{"pTipoRel", "0"}, {"pCompet", "01/03/2024"}}, {"Funcionário: 15 Renata Vasconcelos"}},
      {{{"pTipoRel", "0"}, {"pCompet", "01/01/2024"}},
       {"Funcionário: 25 Vitor Guimarães", "Funcionário: 26 Xavier Nogueira"}},
      {{{"pTipoRel", "1"}, {"pDataInicial", "27/01/2024"}, {"pDataFinal", "27/02/2024"}},
       {"Funcionário: 26 Xavier Nogueira"}},
      {{{"pTipoRel", "1"}, {"pDataInicial", "26/01/2024"}, {"pDataFinal", "25/02/2024"}},
       {"Funcionário: 25 Vitor Guimarães", "Funcionário: 26 Xavier Nogueira"}},
      {{{"pTipoRel", "1"}, {"pDataInicial", "17/02/2024"}, {"pDataFinal", "29/02/2024"}}, {}},
  };
  for (const auto& c : casos) {
    const auto r = Rodar("15;25;26", c.periodo);
    EXPECT_EQ(Textos(r, 8, "etqFuncionario"), c.funcionarios) << c.periodo[1].second;
  }
  // Dismissed within the period: worked days up to the dismissal, then
  // "Rescisão".
  const auto dias = Dias(Rodar("26", {{"pCompet", "01/02/2024"}, {"pImpRepouso", "1"}, {"pImpDiaSemana", "0"}}));
  ASSERT_EQ(dias.size(), 29u);
  EXPECT_NE(dias[15].texto, "Rescisão");
  EXPECT_EQ(dias[16], (LinhaDia{13, "17", "Rescisão"}));
}

}  // namespace
