// The averages engine on a few months of calculated events.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <tuple>

#include "TestDatabase.h"
#include "payroll/Kaviso.h"
#include "payroll/Krolconsultamedia.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

using namespace Krolconsultamedia;
using rtl::EncodeDate;
using rtl::TDateTime;

// A zero date prints as "0", so an unset date reads apart from a real one in the expectations.
std::string Data(TDateTime d) { return d == 0 ? "0" : rtl::FormatDateTime("dd/mm/yyyy", d); }

// Mode 2 keeps the dates; modes 3 to 5 return first days of months. Mode 3 keeps the month of the
// start and drops a last month that is not complete. Mode 4 drops a first month begun after day 1
// and keeps the month of the end. Mode 5 keeps the first month for a start up to day 15 and the
// last for an end from day 15 on. So 16/03/2022 .. 15/03/2023 in mode 5 gives April to March,
// twelve months with March counted once.
TEST(FaixaCompetencias, RangesOfTheCountingModes) {
  struct Caso {
    int modo;
    TDateTime inicio, fim;
    const char *compInicial, *compFinal;
  } casos[] = {
      {2, EncodeDate(2022, 3, 15), EncodeDate(2023, 3, 14), "15/03/2022", "14/03/2023"},
      {3, EncodeDate(2022, 3, 15), EncodeDate(2023, 3, 14), "01/03/2022", "01/02/2023"},
      {3, EncodeDate(2022, 3, 15), EncodeDate(2023, 3, 31), "01/03/2022", "01/03/2023"},
      {4, EncodeDate(2022, 3, 1), EncodeDate(2023, 2, 28), "01/03/2022", "01/02/2023"},
      {4, EncodeDate(2022, 3, 2), EncodeDate(2023, 3, 1), "01/04/2022", "01/03/2023"},
      {5, EncodeDate(2022, 3, 16), EncodeDate(2023, 3, 15), "01/04/2022", "01/03/2023"},
      {5, EncodeDate(2022, 3, 15), EncodeDate(2023, 3, 14), "01/03/2022", "01/02/2023"},
      {5, EncodeDate(2022, 3, 15), EncodeDate(2023, 3, 31), "01/03/2022", "01/03/2023"},
  };
  for (const auto& c : casos) {
    TDateTime ini, fim;
    ASSERT_TRUE(FaixaCompetencias(c.modo, c.inicio, c.fim, ini, fim)) << c.modo;
    EXPECT_EQ(Data(ini), c.compInicial) << "mode " << c.modo << " from " << Data(c.inicio);
    EXPECT_EQ(Data(fim), c.compFinal) << "mode " << c.modo << " from " << Data(c.inicio);
  }
  // 7 is a marker: a refused mode must return false and leave the output dates as they were.
  TDateTime ini = 7, fim = 7;
  for (int modo : {0, 1, 6})
    EXPECT_FALSE(FaixaCompetencias(modo, EncodeDate(2022, 3, 1), EncodeDate(2023, 3, 1), ini, fim));
  EXPECT_EQ(double(ini), 7);
}

// Company 1. Contract 1 (admitted 2020, 2200.00 for 220 hours: 10.00 an
// hour) has six monthly payrolls Jan..Jun 2024 and the payroll of July, which
// pays the averaged events:
//  300 hour average of overtime (event 2, +50%): 10:00, -, 5:00, -, 2:00, 3:00
//      options 6 months / fixed divisor and 3 months / months with a value;
//  301 value average of commissions (event 60, index 1: Jan factor 1.1):
//      100.00, -, 200.00, -, -, 300.00; options 6 / fixed and 2 / with a value;
//  302 value average of event 61, which has no month: one option 6 / with a
//      value, so a zero divisor.
// Contract 2 (admitted 10/11/2023) ends on 20/03/2024 with overtime 4:00 in
// the termination; contract 1 takes vacation from 01/08/2024 for the
// acquisition period 16/01/2023 .. 15/01/2024.
class ConsultaMediaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }

  void SetUp() override {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Empresa"}});
    Contrato(1, EncodeDate(2020, 1, 1));
    Contrato(2, EncodeDate(2023, 11, 10));
    Evento(2, "Horas extras 50%", 2);
    Evento(60, "Comissões", 0);
    Evento(61, "Adicional noturno", 0);
    Evento(300, "Média de horas extras", 23);
    Evento(301, "Média de comissões", 24);
    Evento(302, "Média de adicional noturno", 25);
    // Links an averaged event to the event it averages. H averages the minutes of REFEREVENTO and
    // raises the hourly value by PERCENTUAL, 10.00 + 50% = 15.00; V averages VALOREVENTO,
    // corrected by the index when there is one.
    tx.InsertRows("EVENTOMEDIA",
                  {"CODIGOEVENTO", "CODIGOEVENTOBASE", "TIPOMEDIA", "PERCENTUAL", "CODIGOINDICE"},
                  {{300, 2, "H", 50, rtl::Null()}, {301, 60, "V", 0, 1}, {302, 61, "V", 0, rtl::Null()}});
    // TIPODIVISOR 1 is the fixed divisor, 2 counts the months that have a value. 300 and 301 get
    // one option of each kind, so the results differ and one has to win.
    tx.InsertRows("EVENTOMEDIAOPCAO", {"CODIGOEVENTO", "MESES", "TIPODIVISOR"},
                  {{300, 6, 1}, {300, 3, 2}, {301, 6, 1}, {301, 2, 2}, {302, 6, 2}});
    tx.Insert("INDICECORRECAO", {{"CODIGOINDICE", 1}, {"DESCRINDICE", "Índice salarial"}});
    // January alone has a factor; the other months must come through uncorrected.
    tx.Insert("INDICECORRECAOFATOR",
              {{"CODIGOINDICE", 1}, {"COMPET", EncodeDate(2024, 1, 1)}, {"FATOR", 1.1}});

    for (int mes = 1; mes <= 7; ++mes) Periodo(202400 + mes, EncodeDate(2024, mes, 1));
    // December 2023 gets no period row, yet the termination's window lists month 12: the months
    // listed come from the calendar, not from the rows found.
    Periodo(202311, EncodeDate(2023, 11, 1));
    // Minutes: 600 + 300 + 120 + 180 = 1200 over the six months, of which 300 fall in the last
    // three. February and April stay empty so that counting months and counting values differ.
    Mes(1, 202401, 2, 600, 0);
    Mes(1, 202403, 2, 300, 0);
    Mes(1, 202405, 2, 120, 0);
    Mes(1, 202406, 2, 180, 0);
    Mes(1, 202401, 60, 0, 100);
    Mes(1, 202403, 60, 0, 200);
    Mes(1, 202406, 60, 0, 300);
    Mes(1, 202407, 300, 0, 50);
    Mes(1, 202407, 301, 0, 300);
    Mes(1, 202407, 302, 0, 0);
    Mes(2, 202311, 2, 60, 0);
    Mes(2, 202401, 2, 120, 0);

    tx.Insert("RESCISAO", {{"CODIGOEMPRESA", 1},
                           {"CODIGOFUNCCONTR", 2},
                           {"COMPLEMENTAR", 0},
                           {"DATARESC", EncodeDate(2024, 3, 20)}});
    // The termination keeps its own events: the 240 minutes of event 2 enter the average as its
    // last column, and the 45 of event 300 is the paid value.
    tx.InsertRows(
        "RESCISAOEVENTO",
        {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "COMPLEMENTAR", "CODIGOEVENTO", "REFEREVENTO", "VALOREVENTO"},
        {{1, 2, 0, 2, 240, 60}, {1, 2, 0, 300, 0, 45}});

    tx.Insert("PERIODOAQUIS", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", 1},
                               {"DATAINICIAL", EncodeDate(2023, 1, 16)},
                               {"DATAFINAL", EncodeDate(2024, 1, 15)}});
    // DATAINICIAL is the start of the acquisition period, the key that ties the receipt and its
    // events to PERIODOAQUIS; the vacation itself starts at DATAINICIALFERIAS.
    tx.Insert("RECIBOFERIAS", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", 1},
                               {"DATAINICIAL", EncodeDate(2023, 1, 16)},
                               {"SEQRECIBOFERIAS", 1},
                               {"DATAINICIALFERIAS", EncodeDate(2024, 8, 1)},
                               {"DIASFERIAS", 30}});
    tx.Insert("FERIASEVENTO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", 1},
                               {"DATAINICIAL", EncodeDate(2023, 1, 16)},
                               {"SEQRECIBOFERIAS", 1},
                               {"CODIGOEVENTO", 300},
                               {"DATAINICIALFERIAS", EncodeDate(2024, 8, 1)},
                               {"VALOREVENTO", 20}});
  }

  void Contrato(int contrato, TDateTime admissao) {
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", contrato},
                               {"CODIGOFUNC", contrato},
                               {"NOMEFUNC", "Fulano"},
                               {"DATAADM", admissao},
                               {"VALORSAL", 2200.0},
                               {"TIPOSAL", 1},
                               {"HORASMES", 220.0}});
  }
  void Evento(int codigo, const char* descr, int proced) {
    tx.Insert(
        "EVENTO",
        {{"CODIGOEVENTO", codigo}, {"DESCREVENTO", descr}, {"TIPOEVENTO", "P"}, {"CODIGOPROCED", proced}});
  }
  void Periodo(int codigo, TDateTime compet) {
    tx.Insert(
        "PERIODOCALCULO",
        {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", codigo}, {"CODIGOTIPOCALC", 1}, {"COMPET", compet}});
  }
  // Base events of hours fill minutos and leave valor 0, base events of values do the reverse, so
  // an average that read the wrong column would come out as 0.
  void Mes(int contrato, int periodo, int evento, double minutos, double valor) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOPERCALCULO", periodo},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento},
                                {"REFEREVENTO", minutos},
                                {"VALOREVENTO", valor}});
  }

  // The July payroll: the average looks at the months before the competence, January to June.
  static void Folha(TrolOConsultaMedia& c) {
    c.TipoCalculo = 1;
    c.CodigoPerCalculo = 202407;
    c.Competencia = EncodeDate(2024, 7, 1);
    c.DataInicial = EncodeDate(2024, 7, 1);
    c.DataFinal = EncodeDate(2024, 7, 31);
    c.CodigoEmpresa = "1";
    c.CodigoFuncContr = "1";
  }
  static void Rescisao(TrolOConsultaMedia& c) {
    bool cortada = false;
    c.TipoCalculo = 61;
    c.Competencia = EncodeDate(2024, 3, 1);
    // The call also sets cortada, which is true when the contract's start cuts the window short,
    // so DivisorProporcional has to be assigned after it.
    c.DataInicial =
        CalcularDataInicialRescisao(1, 2, EncodeDate(2024, 3, 20), EncodeDate(2023, 11, 10), cortada);
    c.DivisorProporcional = cortada;
    c.DataFinal = EncodeDate(2024, 3, 20);
    c.CodigoEmpresa = "1";
    c.CodigoFuncContr = "2";
  }
  // Sets neither DadosSimulados nor DivisorProporcional, so these stay as an earlier use of the
  // same object left them.
  static void Ferias(TrolOConsultaMedia& c) {
    c.TipoCalculo = 50;
    c.Competencia = EncodeDate(2024, 8, 1);
    c.DataInicial = EncodeDate(2024, 8, 1);
    c.DataFinal = EncodeDate(2024, 8, 30);
    c.CodigoEmpresa = "1";
    c.CodigoFuncContr = "1";
  }

  // The options of an averaged event, looked up the way the reports do.
  static const TkListaMediaCalculo& Lista(const TkEventoMediaCalculo& r, int evento) {
    // A reference is returned, so a missing event needs a list that outlives the call; the static
    // empty one makes it read as size 0. The key is fixed to company 1 and contract 1, which is
    // why the termination test looks up contract 2 by itself.
    static const TkListaMediaCalculo vazia;
    auto it = r.find(ChaveMedia(1, 1, evento));
    return it == r.end() ? vazia : it->second;
  }
  // One mark per month: the month number, or R for the termination's column (TipoCompetencia 0),
  // then + if the option used it and - if it is merely listed.
  static std::string Meses(const TkMediaCalculo& m) {
    std::string s;
    for (const auto& c : m.Competencias)
      s += (c->TipoCompetencia == 0 ? std::string("R") : rtl::FormatDateTime("mm", c->Competencia)) +
           (c->Usada ? "+" : "-") + " ";
    return s;
  }

  krwtest::TestTransaction tx;
};

TEST_F(ConsultaMediaTest, HourAverageWeighsItsOptionsAndUsesTheBest) {
  auto c = TrolOConsultaMedia::Create();
  Folha(*c);
  c->Executar();
  // Hands the result over: from here r owns it and the engine's own pointer is null.
  auto r = c->RetirarEventoMediaCalculo();
  ASSERT_TRUE(r);
  EXPECT_EQ(c->EventoMediaCalculo(), nullptr);
  EXPECT_EQ(r->size(), 3u);

  const auto& l = Lista(*r, 300);
  ASSERT_EQ(l.size(), 2u);
  const TkMediaCalculo& seis = *l[0];
  const TkMediaCalculo& tres = *l[1];
  // Both list the six months; the narrow option uses the months with a value
  // of its last three.
  EXPECT_EQ(Meses(seis), "01+ 02+ 03+ 04+ 05+ 06+ ");
  EXPECT_EQ(Meses(tres), "01- 02- 03- 04- 05+ 06+ ");
  EXPECT_EQ(seis.Evento, 2);
  EXPECT_EQ(seis.CodigoEvento, 300);
  EXPECT_EQ(seis.DescrEvento, "Média de horas extras");
  // The 50 is what July paid for event 300; here it equals the computed average.
  EXPECT_EQ(seis.ValorEventoTotal, 50);
  // 2200.00 / 220 h = 10.00, plus 50%.
  EXPECT_EQ(seis.ValorHoraMedia, 15);
  // Six months, four of them with minutes, divided by the fixed 6. The narrow option finds two
  // with minutes in April to June and divides by those 2.
  EXPECT_EQ((std::tuple{seis.Meses, seis.Contagem, seis.Divisor}), (std::tuple{6, 4, 6}));
  EXPECT_EQ((std::tuple{tres.Meses, tres.Contagem, tres.Divisor}), (std::tuple{3, 2, 2}));
  EXPECT_EQ(Data(seis.Data1), "01/01/2024");
  EXPECT_EQ(Data(seis.Data2), "30/06/2024");
  EXPECT_EQ(Data(tres.Data1), "01/04/2024");
  EXPECT_EQ(seis.DataPerAquis, 0);
  // 1200 min / 6 = 3:20 h x 15.00 = 50.00 beats 300 min / 2 = 2:30 h x 15.00.
  EXPECT_EQ(seis.ValorMedia, 50);
  EXPECT_EQ(tres.ValorMedia, 37.5);
  EXPECT_TRUE(seis.Utilizada);
  EXPECT_FALSE(tres.Utilizada);
  EXPECT_EQ(seis.Resultado.Texto(), "Média 03:20 h x 15,00 = 50,00");
  EXPECT_EQ(GetTipoMediaHoraExtFMT(tres), "Média de Horas (3 meses)");
  // An hour average has no corrected column: the title is the text "null" and not an empty one.
  EXPECT_EQ(seis.TituloC12, "null");
  EXPECT_EQ(seis.TituloFator, "");

  // Hour months are minutes shown as hours, uncorrected.
  const TkMediaCompetencia& jan = *seis.Competencias[0];
  EXPECT_EQ(dynamic_cast<const TkMediaCompetenciaValor*>(&jan), nullptr);
  // 600 minutes read 10:00 as a clock time and 10,00 as decimal hours.
  EXPECT_EQ(jan.TextoValor("0", true), "10:00");
  EXPECT_EQ(jan.TextoValorCorrigido("1", true), "10,00");
  EXPECT_EQ(jan.Fator, 0);
  EXPECT_EQ(jan.TipoCompetencia, 1);
}

// A months count the contract's union (in force at the calculation's date)
// excludes for the averaged event is discarded, whatever its value; the best
// of the others is used, and none when every option is excluded.
TEST_F(ConsultaMediaTest, TheUnionsExcludedOptionsAreDiscarded) {
  tx.InsertRows("FUNCSINDICATO", {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "DATAINICIAL", "CODIGOSIND"},
                {{1, 1, EncodeDate(2020, 1, 1), 7}, {1, 1, EncodeDate(2024, 8, 1), 8}});
  struct Caso {
    std::vector<std::pair<int, int>> excecoes;  // (union, months) of event 300
    bool seis, tres;                            // which option is used
    double media;
  };
  // Excluding the six months leaves 37.5 as the best; excluding both leaves no used option and a
  // sum of 0.
  for (const Caso& c : {Caso{{}, true, false, 50}, Caso{{{7, 6}}, false, true, 37.5},
                        Caso{{{7, 6}, {7, 3}}, false, false, 0},
                        // The union from 01/08/2024 is not yet the contract's in July.
                        Caso{{{8, 6}}, true, false, 50}}) {
    // The cases share the test's transaction, so the exceptions of the previous one have to go
    // first.
    tx.Exec("DELETE FROM SINDEXCECAOMEDIADET");
    for (const auto& [sindicato, meses] : c.excecoes)
      tx.Insert("SINDEXCECAOMEDIADET", {{"CODIGOSIND", sindicato}, {"CODIGOEVENTO", 300}, {"MESESMEDIA", meses}});
    auto m = TrolOConsultaMedia::Create();
    Folha(*m);
    m->Executar();
    // l refers into the result that m holds, so m has to stay alive while l is read.
    const auto& l = Lista(*m->EventoMediaCalculo(), 300);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]->Utilizada, c.seis) << c.excecoes.size();
    EXPECT_EQ(l[1]->Utilizada, c.tres) << c.excecoes.size();
    // Summing instead of taking the first used option also catches two used at once, which would
    // give 50 + 37.5 = 87.5.
    double usada = 0;
    for (const auto& o : l)
      if (o->Utilizada) usada += o->ValorMedia;
    EXPECT_EQ(usada, c.media);
    // The other averaged events are not excluded.
    const auto& comissoes = Lista(*m->EventoMediaCalculo(), 301);
    EXPECT_TRUE(std::any_of(comissoes.begin(), comissoes.end(), [](const auto& o) { return o->Utilizada; }));
  }
}

TEST_F(ConsultaMediaTest, ValueAverageIsCorrectedAndZeroDivisorGivesZero) {
  auto c = TrolOConsultaMedia::Create();
  Folha(*c);
  c->Executar();
  const auto& r = *c->EventoMediaCalculo();

  const auto& l = Lista(r, 301);
  ASSERT_EQ(l.size(), 2u);
  const TkMediaCalculo& seis = *l[0];
  const TkMediaCalculo& dois = *l[1];
  const TkMediaCompetencia& jan = *seis.Competencias[0];
  ASSERT_NE(dynamic_cast<const TkMediaCompetenciaValor*>(&jan), nullptr);
  EXPECT_EQ(jan.Fator, 1.1);
  EXPECT_EQ(jan.ValorOriginal, 100);
  EXPECT_EQ(jan.ValorCorrigido, 110);
  EXPECT_EQ(jan.TextoValor("0", true), "100,00");
  EXPECT_EQ(jan.TextoValorCorrigido("0", true), "110,00");
  // A factor of 0 means no correction, not a multiplication: March keeps its 200.
  EXPECT_EQ(seis.Competencias[2]->Fator, 0);
  EXPECT_EQ(seis.Competencias[2]->ValorCorrigido, 200);
  EXPECT_EQ(seis.TituloFator, "Índice salarial");
  EXPECT_EQ(seis.TituloC12, "Corrigido");
  // (110 + 200 + 300) / 6 = 101.67 loses against 300 / 1.
  EXPECT_EQ(seis.ValorMedia, 101.67);
  EXPECT_EQ(dois.ValorMedia, 300);
  // Of May and June just June has a value, so the divisor is 1.
  EXPECT_EQ(Meses(dois), "01- 02- 03- 04- 05- 06+ ");
  EXPECT_FALSE(seis.Utilizada);
  EXPECT_TRUE(dois.Utilizada);
  EXPECT_EQ(dois.Resultado.Texto(), "Média 300,00");

  const auto& z = Lista(r, 302);
  ASSERT_EQ(z.size(), 1u);
  // No month has event 61, so the divisor that counts months with a value is 0, and the average
  // has to be given as 0 without dividing. The sole option is still marked as used.
  EXPECT_EQ((std::tuple{z[0]->Contagem, z[0]->Divisor}), (std::tuple{0, 0}));
  EXPECT_EQ(z[0]->ValorMedia, 0);
  EXPECT_EQ(z[0]->Resultado.Texto(), "Média 0,00");
  EXPECT_TRUE(z[0]->Utilizada);
}

TEST_F(ConsultaMediaTest, WindowsOfTheCalculationKinds) {
  // Termination: the window of 6 months reaches back to 01/10/2023 but the
  // contract began on 10/11/2023, so the fixed divisor counts the five months
  // listed; the termination's own column stands for March.
  auto c = TrolOConsultaMedia::Create();
  Rescisao(*c);
  EXPECT_EQ(Data(c->DataInicial), "10/11/2023");
  EXPECT_TRUE(c->DivisorProporcional);
  c->Executar();
  {
    const auto& r = *c->EventoMediaCalculo();
    auto it = r.find(ChaveMedia(1, 2, 300));
    ASSERT_NE(it, r.end());
    ASSERT_EQ(it->second.size(), 2u);
    const TkMediaCalculo& seis = *it->second[0];
    const TkMediaCalculo& tres = *it->second[1];
    EXPECT_EQ(Meses(seis), "11+ 12+ 01+ 02+ R+ ");
    EXPECT_EQ(Meses(tres), "11- 12- 01+ 02- R+ ");
    // The termination's column carries the day of termination, not the first of a month.
    EXPECT_EQ(Data(seis.Competencias.back()->Competencia), "20/03/2024");
    EXPECT_EQ(seis.Competencias.back()->ValorOriginal, 240);
    // Four calendar months and the termination's column. The minutes are 60 + 120 + 240 = 420, so
    // 84 a month.
    EXPECT_EQ(seis.Divisor, 5);
    EXPECT_EQ(Data(seis.Data1), "10/11/2023");
    EXPECT_EQ(Data(seis.Data2), "20/03/2024");
    EXPECT_EQ(seis.ValorEventoTotal, 45);
    EXPECT_TRUE(tres.Utilizada);  // 360 / 2 against 420 / 5
    // Resultado.Media stays in minutes for an hour average: 180 is 3:00 h, which at 15.00 gives
    // the 45 the termination paid.
    EXPECT_EQ(tres.Resultado.Media, 180);
  }

  // The same termination read from the simulated tables has no averaged event.
  c->DadosSimulados = true;
  c->Executar();
  EXPECT_TRUE(c->EventoMediaCalculo()->empty());

  // Vacation: the competences of the acquisition period 16/01/2023 ..
  // 15/01/2024 (Feb 2023 .. Jan 2024), the last six of them.
  Ferias(*c);
  c->Executar();
  const auto& l = Lista(*c->EventoMediaCalculo(), 300);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(Meses(*l[0]), "08+ 09+ 10+ 11+ 12+ 01+ ");
  EXPECT_EQ(Data(l[0]->DataPerAquis), "16/01/2023");
  // Data2 is the end of the last month counted, past the acquisition period's own end on
  // 15/01/2024.
  EXPECT_EQ(Data(l[0]->Data2), "31/01/2024");
  EXPECT_EQ(l[0]->Competencias.back()->ValorOriginal, 600);
  // 20 is what FERIASEVENTO holds; the six months would give 600 / 6 = 100 min, 1:40 h x 15.00 =
  // 25.00.
  EXPECT_EQ(l[0]->ValorEventoTotal, 20);
}

TEST_F(ConsultaMediaTest, OnlyUsedOptionsWhenAskedAndSetUpProblemsAreNoticed) {
  // Declared before c because the engine is given its address: locals are destroyed in reverse
  // order, so avisos outlives it.
  Kaviso::TkAviso avisos;
  auto c = TrolOConsultaMedia::Create(&avisos);
  Folha(*c);
  c->GerarDescartadas = false;
  // Without an option event 302 cannot be averaged: it drops out of the result and leaves the one
  // notice counted below.
  tx.Exec("delete from EVENTOMEDIAOPCAO where CODIGOEVENTO = 302");
  c->Executar();
  const auto& r = *c->EventoMediaCalculo();
  EXPECT_EQ(r.size(), 2u);
  // With GerarDescartadas off, the losing three-month option is not listed.
  ASSERT_EQ(Lista(r, 300).size(), 1u);
  EXPECT_EQ(Lista(r, 300)[0]->Meses, 6);
  EXPECT_EQ(avisos.Count(), 1);

  // The engine takes one contract per run, although the field is text and could hold a list.
  c->CodigoFuncContr = "1;2";
  EXPECT_THROW(c->Executar(), rtl::Exception);
}

// The hash is the event code alone, so contracts 17 and 18 share it for event 210; Equals has to
// compare the whole key to tell them apart.
TEST(TKeyMediaComparer, KeyIsTheEventCode) {
  TKeyMediaComparer k;
  k.SetCodigoEmpresa(3);
  k.SetCodigoFuncContr(17);
  k.SetCodigoEvento(210);
  const TKeyMedia chave = k.RetornaRecordChave();
  EXPECT_EQ(k.GetHashCode(chave), 210);
  EXPECT_TRUE(k.Equals(chave, TKeyMedia{3, 17, 210}));
  EXPECT_FALSE(k.Equals(chave, TKeyMedia{3, 18, 210}));
}

}  // namespace

namespace {

// Contract 1 teaches two class types (3 at 20.00 and 7 at 30.00 an hour):
// its overtime of February and March 2024 is held per class type in
// CALCULOPROF, and the July payroll pays the hour average 300 per class type.
TEST_F(ConsultaMediaTest, TeacherRowsGiveOptionsPerClassType) {
  // Class type 7 has two values; the later one is in force, so its hour is 30.00 + 50% = 45.00.
  // The older 25.00 would give 37.50.
  tx.InsertRows("FUNCSALARIOPROF",
                {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "CODIGOPROFTIPOAULA", "DATAINICIAL", "VALORAULA"},
                {{1, 1, 3, EncodeDate(2024, 1, 1), 20.0},
                 {1, 1, 7, EncodeDate(2023, 1, 1), 25.0},
                 {1, 1, 7, EncodeDate(2024, 1, 1), 30.0}});
  // The July rows split the 50 that CALCULOEVENTO holds for event 300 into 15 and 35.
  tx.InsertRows("CALCULOPROF",
                {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOPROFTIPOAULA", "CODIGOEVENTO",
                 "COMPLEMENTAR", "REFEREVENTO", "VALOREVENTO"},
                {{1, 202402, 1, 3, 2, 0, 240, 0},
                 {1, 202403, 1, 3, 2, 0, 120, 0},
                 {1, 202403, 1, 7, 2, 0, 360, 0},
                 {1, 202407, 1, 3, 300, 0, 0, 15},
                 {1, 202407, 1, 7, 300, 0, 0, 35}});
  TrolOConsultaMedia c;
  Folha(c);
  c.Executar();
  const auto& horas = Lista(*c.EventoMediaCalculo(), 300);
  // Two options (6 and 3 months) per class type, class type 3 first.
  ASSERT_EQ(horas.size(), 4u);
  const std::tuple<int, double, double> esperado[] = {
      {3, 30.0, 15}, {3, 30.0, 15}, {7, 45.0, 35}, {7, 45.0, 35}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(horas[i]->CodigoProfTipoAula, std::get<0>(esperado[i])) << i;
    EXPECT_DOUBLE_EQ(horas[i]->ValorHoraMedia, std::get<1>(esperado[i])) << i;  // VALORAULA + 50%
    EXPECT_DOUBLE_EQ(horas[i]->ValorEventoTipoAula, std::get<2>(esperado[i])) << i;
    // The contract's total stays on the options of both class types; the type's own part is in
    // ValorEventoTipoAula.
    EXPECT_DOUBLE_EQ(horas[i]->ValorEventoTotal, 50) << i;
  }
  // The class type's own months: 4:00 and 2:00 for type 3, 6:00 for type 7.
  EXPECT_EQ(Meses(*horas[0]), "01+ 02+ 03+ 04+ 05+ 06+ ");
  EXPECT_DOUBLE_EQ(horas[0]->Competencias[1]->ValorOriginal, 240);
  EXPECT_DOUBLE_EQ(horas[2]->Competencias[2]->ValorOriginal, 360);
  EXPECT_DOUBLE_EQ(horas[2]->Competencias[0]->ValorOriginal, 0);  // January's 10:00 is the contract's
  // One used option per class type.
  EXPECT_NE(horas[0]->Utilizada, horas[1]->Utilizada);
  EXPECT_NE(horas[2]->Utilizada, horas[3]->Utilizada);
  // Events without teacher rows keep the contract's options.
  for (const auto& o : Lista(*c.EventoMediaCalculo(), 301)) EXPECT_EQ(o->CodigoProfTipoAula, 0);
}

}  // namespace
