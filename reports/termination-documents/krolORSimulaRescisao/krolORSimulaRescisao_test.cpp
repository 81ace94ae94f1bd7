// The termination simulation through the host path: what the recorded and
// calculated termination prints through the statement and the termination
// form, the failures that stop or do not stop the run, the panel rules, and
// the termination tables as they were after every run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "Desfecho.h"
#include "Processo.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/DataSet.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"
#include "krolORSimulaRescisao.h"
#include "report/HostServices.h"
#include "report/Kpqclass.h"
#include "report/Krwclass.h"
#include "report/Kutilform.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

// Every row of the termination tables, as text.
std::string Rescisoes() {
  std::string out;
  for (const char* sql :
       {"SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, DATARESC FROM RESCISAO ORDER BY 1, 2, 3",
        "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, VALOREVENTO FROM RESCISAOEVENTO "
        "ORDER BY 1, 2, 3, 4",
        "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO FROM RESCISAOMOVIM ORDER BY 1, 2, 3, 4"}) {
    auto ds = Kutildb::ExecutarSQL(sql);
    for (ds->First(); !ds->Eof(); ds->Next()) {
      for (int c = 0; c < ds->FieldCount(); ++c) out += ds->Fields(c).AsString() + "|";
      out += "\n";
    }
    out += "--\n";
  }
  return out;
}

struct TMensagens : krw::IMessageSink {
  Linhas vistas;
  int Mostrar(std::string_view text, krw::TTipoMensagem, const std::vector<std::string>&, int) override {
    vistas.emplace_back(text);
    return 0;
  }
};

class SimulaRescisao : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    krw::SetMessageSink(mensagens);
  }
  void TearDown() override { krw::SetMessageSink(nullptr); }

  // A contract of company 1 admitted on 01/03/2021 (3 years of service in
  // March 2024, union 1) with a monthly salary of 3,300.00, held by the
  // person of the sample's contract 26 (whose registration the termination
  // form finds complete).
  void Contrato(krwtest::TestTransaction& tx, int contrato, const char* salario = "3300.00") {
    const rtl::Variant pessoa = Kutildb::kDMSQLDataSet().PegarValorCampo(
        "FUNCCONTRATO", "CODIGOFUNC", "CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 26");
    const rtl::Variant adm = Data(2021, 3, 1);
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", contrato},
                               {"CODIGOFUNC", pessoa},
                               {"NOMEFUNC", "Simulada " + std::to_string(contrato)},
                               {"DATAADM", adm},
                               {"CODIGOTIPOCONTR", 1}});
    if (salario != nullptr)
      tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOFUNCCONTR", contrato},
                                {"DATAINICIAL", adm},
                                {"SEQ", 1},
                                {"TIPOSALARIO", 1},
                                {"VALORSAL", salario}});
    tx.Insert("FUNCSINDICATO",
              {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", adm}, {"CODIGOSIND", 1}});
    tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1},
                            {"CODIGOFUNCCONTR", contrato},
                            {"DATATRANSF", adm},
                            {"CODIGOESTAB", 1},
                            {"CLASSIFORGAN", "01.02"}});
  }

  krwhost::RunResult Rodar(ParamValues p, std::function<bool(int, int)> progresso = {}) {
    krwhost::RunOptions o;
    o.Deliverable = "krolORSimulaRescisao";
    o.Params = std::move(p);
    o.Progress = std::move(progresso);
    return krwhost::RunReport(o);
  }

  std::shared_ptr<TMensagens> mensagens = std::make_shared<TMensagens>();
};

// Event code and provent or discount of each printed line of the statement.
Linhas Eventos(const krwhost::RunResult& r) {
  const auto codigos = krwtest::TextosDoObjeto(r.Document, 10, "etqLinhaC4");
  const auto proventos = krwtest::TextosDoObjeto(r.Document, 10, "Etiqueta2");
  const auto descontos = krwtest::TextosDoObjeto(r.Document, 10, "Etiqueta1");
  Linhas out;
  for (size_t i = 0; i < codigos.size(); ++i)
    out.push_back(rtl::Trim(codigos[i]) + "=" + rtl::Trim(proventos.at(i)) + rtl::Trim(descontos.at(i)));
  return out;
}

TEST_F(SimulaRescisao, PrintsTheCalculatedSimulationAndLeavesNothingBehind) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160);
  // Typed events: 1720 by procedure 93 takes its entry as an hour reference,
  // 1721 (procedure 50, days) as a value; 1722 has a code and no value.
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 1720},
                       {"DESCREVENTO", "Horas simuladas"},
                       {"TIPOEVENTO", "P"},
                       {"REFEREVENTO", "2"},
                       {"CODIGOPROCED", 93},
                       {"CLASSIFRESCISAO", 1720}});
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 1721},
                       {"DESCREVENTO", "Desconto simulado"},
                       {"TIPOEVENTO", "D"},
                       {"REFEREVENTO", "1"},
                       {"CODIGOPROCED", 50},
                       {"CLASSIFRESCISAO", 1721}});
  const std::string antes = Rescisoes();
  auto r = Rodar({{"pCodigoEmpresa", "1"},
                  {"pCodigoFuncContr", "160"},
                  {"pData", "15/03/2024"},
                  {"pAvisoPrevio", "2"},
                  {"pDiasAvisoIndenizadoReavido", "33"},
                  {"pCodigoEvento1", "1720"},
                  {"pValorEvento1", "10:30"},
                  {"pCodigoEvento3", "1060"},
                  {"pCodigoEvento7", "1721"},
                  {"pValorEvento7", "150,50"}});
  EXPECT_TRUE(mensagens->vistas.empty());
  ASSERT_TRUE(r.Messages.empty()) << r.Messages[0].Text;
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqDatas"),
            (Linhas{"Admissão: 01/03/2021   Rescisão: 15/03/2024   Pagamento: 25/03/2024"}));
  // 3,300.00 a month: 15 days' balance, 33 days' notice, vacation and 13th
  // salary in twelfths to the notice's end, 17/04/2024 (the period from
  // 01/03/2024 2/12, the year 4/12), 10:30 hours at 3,300 / 220, INSS on the
  // balance with the hours (1,807.50 x 9% - 21.18) and apart on the 13th
  // (1,100 x 7.5%); no IRRF on 1,807.50 less the simplified 564.80.
  EXPECT_EQ(Eventos(r), (Linhas{"901=141,50", "903=82,50", "1020=1.650,00", "1030=3.630,00", "1040=550,00",
                                "1050=183,33", "1180=1.100,00", "1720=157,50", "1721=150,50"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 11, "etqTotLiquido"), (Linhas{"Líquido: 6.896,33"}));
  EXPECT_TRUE(Kdmconexao_u::kDMConexao().InTransaction());
  EXPECT_EQ(Rescisoes(), antes);
}

// Each printed line of the statement as code=amount, with the remuneration
// for termination purposes.
struct TDemonstrativo {
  Linhas eventos;
  std::string remuneracao;
};
TDemonstrativo Demonstrativo(const krwhost::RunResult& r) {
  const auto remun = krwtest::TextosDoObjeto(r.Document, 11, "etqRemun");
  return {Eventos(r), remun.empty() ? std::string() : remun[0]};
}
bool Tem(const Linhas& l, const std::string& linha) {
  return std::find(l.begin(), l.end(), linha) != l.end();
}
// Every expected line is among the printed ones.
void EsperarLinhas(const Linhas& impressas, const Linhas& esperadas) {
  for (const auto& l : esperadas)
    EXPECT_TRUE(Tem(impressas, l)) << l << " in " << ::testing::PrintToString(impressas);
}
bool TemCodigo(const Linhas& l, const std::string& codigo) {
  return std::any_of(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(codigo + "=", 0) == 0; });
}

// The simulation pays what the statement of a recorded termination of the
// same kind prints, figures by hand; nothing of it remains afterwards.
TEST_F(SimulaRescisao, PaysTheNoticeByKindAndOvertimeAtItsRate) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160);  // 3,300.00 a month, no earlier payroll: no averages
  struct Caso {
    ParamValues params;
    Linhas presentes;
    Linhas ausentes;
  };
  const Caso casos[] = {
      // Indemnified: 33 days x 3,300 / 30.
      {{{"pAvisoPrevio", "2"}, {"pDiasAvisoIndenizadoReavido", "33"}},
       {"1030=3.630,00", "1020=1.650,00"},
       {}},
      // Partly worked: ends 24/03 after 10 days from 15/03 (balance 24 days)
      // and pays the indemnified rest the panel works out (33 days due after
      // three years in union 1, less 10 worked): 3,300 / 30 x 23.
      {{{"pAvisoPrevio", "4"}, {"pDiasAvisoPrevioTrab", "10"}},
       {"1030=2.530,00", "1020=2.640,00"},
       {}},
      // Indemnified days typed as well stand: 3,300 / 30 x 35.
      {{{"pAvisoPrevio", "4"}, {"pDiasAvisoPrevioTrab", "10"}, {"pDiasAvisoIndenizadoReavido", "35"}},
       {"1030=3.850,00", "1020=2.640,00"},
       {}},
      // Worked: no indemnified notice.
      {{{"pAvisoPrevio", "1"}}, {}, {"1030"}},
      // 10:00 overtime at 50%: 10 x 3,300 / 220 x 1.5.
      {{{"pCodigoEvento1", "2"}, {"pValorEvento1", "10:00"}}, {"2=225,00"}, {}},
  };
  for (const Caso& c : casos) {
    const std::string antes = Rescisoes();
    ParamValues p = c.params;
    p.insert(p.end(), {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "160"}, {"pData", "15/03/2024"}});
    const auto d = Demonstrativo(Rodar(p));
    EsperarLinhas(d.eventos, c.presentes);
    for (const auto& l : c.ausentes) EXPECT_FALSE(TemCodigo(d.eventos, l)) << l;
    EXPECT_EQ(d.remuneracao, "Remuneração p/ fins rescisórios: 3.300,00");
    EXPECT_EQ(Rescisoes(), antes);
  }
}

// The sample's contracts, by the rules of their dates. Defaults: 15/03/2024,
// notice indemnified, 30 days, paid on 25/03/2024; the IRRF is the table in
// force at the payment (February 2024's) on the month's income, less the
// larger of the legal deductions and the simplified discount (564,80), less
// what an earlier month's payroll paid in that month withheld; the twelfths
// count to the notice's last day (a month of 15 days or more).
TEST_F(SimulaRescisao, SampleContractsByTheRules) {
  struct Caso {
    ParamValues params;
    Linhas presentes;
    const char* ausente;
    const char* remuneracao;
  };
  const Caso casos[] = {
      // Contract 9 (4.336,00) on 29/02/2024, paid 10/03/2024: balance 29 days
      // 4.191,47, INSS 14% less 181,18 = 405,63; February's payroll paid on
      // 05/03 is the balance's own month and adds nothing: 4.191,47 - 564,80 =
      // 3.626,67 x 15% - 381,44 = 162,56. To 30/03/2024: 13th salary January
      // to March 3/12 = 1.084,00; vacation from 01/09/2023, September to
      // February and March's 30 days, 7/12 = 2.529,33.
      {{{"pCodigoFuncContr", "9"}, {"pData", "29/02/2024"}},
       {"1020=4.191,47", "901=405,63", "902=162,56", "1180=1.084,00", "1040=2.529,33"},
       "904",
       "4.336,00"},
      // Company 2's contract 1 (5.921,45; union 2 excludes no average): the
      // 6-month overtime option, January's 10:00 over its one month with
      // hours at 5.921,45 / 220 + 50% (40,37) = 403,70. Balance 15 days
      // 2.960,73 with the average, 3.364,43: INSS 12% less 101,18 = 302,55.
      // February's payroll paid on 05/03/2024 (5.921,45, INSS 647,82, IRRF
      // 554,25): 9.285,88 - 950,37 = 8.335,51 x 27,5% - 896,00 - 554,25.
      {{{"pCodigoEmpresa", "2"}, {"pCodigoFuncContr", "1"}},
       {"2100=403,70", "1020=2.960,73", "901=302,55", "902=842,02"},
       "904",
       "6.325,15"},
      // Contract 15 (12.000,00 from 01/03/2024, admitted then, no dependants,
      // no earlier payroll): balance 6.000,00, INSS 14% less 181,18 = 658,82;
      // (6.000,00 - 658,82) x 27,5% - 896,00 = 572,82. One twelfth of each
      // (April's 14 days too few), the 13th salary's INSS apart, 75,00, and no
      // IRRF on its 925,00.
      {{{"pCodigoFuncContr", "15"}},
       {"1020=6.000,00", "901=658,82", "902=572,82", "1180=1.000,00", "903=75,00", "1030=12.000,00",
        "1040=1.000,00", "1050=333,33"},
       "904",
       "12.000,00"},
      // Contract 1 (1.800,00, union 1): 10:00 overtime in February 2024; union
      // 1 excludes the 6-month option (10:00 over one month, 122,70): the
      // 12-month one, 10:00 / 12 = 0:50 at 1.800 / 220 + 50% (12,27) = 10,23,
      // remuneration 1.810,23. Notice 1.810,23; to 14/04/2024 three twelfths
      // of 13th salary and of vacation 452,56, the third 150,85. INSS 7,5% of
      // the balance and the average (910,23) = 68,27, of the 13th apart
      // 33,94. February's payroll paid on 05/03/2024 (1.922,70, INSS 151,86,
      // one dependant, no IRRF): 2.832,93 - 564,80 = 2.268,13 x 7,5% - 169,44
      // = 0,67.
      {{{"pCodigoFuncContr", "1"}},
       {"2100=10,23", "1020=900,00", "1030=1.810,23", "1040=452,56", "1050=150,85", "1180=452,56", "901=68,27",
        "903=33,94", "902=0,67"},
       "904",
       "1.810,23"},
      // Contract 1 with 10:00 overtime typed: 10 x 1.800 / 220 x 1,5.
      {{{"pCodigoFuncContr", "1"}, {"pCodigoEvento1", "2"}, {"pValorEvento1", "10:00"}}, {"2=122,73"}, "904", nullptr},
      // The twelfths of contract 3 (2.434,00, admitted 01/03/2017) on
      // 10/03/2024: 30 days to 09/04 give the 13th salary January to March,
      // 3/12 = 608,50, and the period from 01/03/2024 its March, 1/12 =
      // 202,83 + 67,61; 57 days to 06/05 give April too, 4/12 = 811,33 and
      // 2/12 = 405,67 + 135,22.
      {{{"pCodigoFuncContr", "3"}, {"pData", "10/03/2024"}}, {"1180=608,50", "1040=202,83", "1050=67,61"}, "904",
       "2.434,00"},
      {{{"pCodigoFuncContr", "3"}, {"pData", "10/03/2024"}, {"pDiasAvisoIndenizadoReavido", "57"}},
       {"1030=4.624,60", "1180=811,33", "1040=405,67", "1050=135,22"},
       "904",
       "2.434,00"},
      // Contract 1 partly worked: 10 days from 15/03 end on 24/03, 35
      // indemnified to 28/04/2024: January to April, 4/12 of 1.810,23 =
      // 603,41 for the 13th salary and for the vacation from 01/01/2024.
      {{{"pCodigoFuncContr", "1"},
        {"pAvisoPrevio", "4"},
        {"pDiasAvisoPrevioTrab", "10"},
        {"pDiasAvisoIndenizadoReavido", "35"}},
       {"1020=1.440,00", "1180=603,41", "1040=603,41", "1050=201,14"},
       "904",
       "1.810,23"},
      // Contract 3 with the defaults: to 14/04, April's 14 days too few: 3/12
      // and 1/12.
      {{{"pCodigoFuncContr", "3"}}, {"1180=608,50", "1040=202,83"}, "904", "2.434,00"},
  };
  for (const Caso& c : casos) {
    const std::string antes = Rescisoes();
    const auto d = Demonstrativo(Rodar(c.params));
    SCOPED_TRACE(::testing::PrintToString(c.params));
    EsperarLinhas(d.eventos, c.presentes);
    EXPECT_FALSE(TemCodigo(d.eventos, c.ausente)) << c.ausente;
    if (c.remuneracao != nullptr) {
      EXPECT_EQ(d.remuneracao, std::string("Remuneração p/ fins rescisórios: ") + c.remuneracao);
    }
    EXPECT_EQ(Rescisoes(), antes);
  }
}

// A dependant under the income-tax age limit is deducted, unless an
// income-tax period of the contract covers the payment date. Contract 9 on
// 29/02/2024 (balance 4.191,47, INSS 405,63) with a child: 405,63 + 189,59 =
// 595,22 beats the simplified 564,80, (4.191,47 - 595,22) x 15% - 381,44 =
// 158,00; with the child's period over the date, 162,56 as without one.
TEST_F(SimulaRescisao, ADependantOutOfItsIncomeTaxPeriodIsNotDeducted) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO DEPENDENTE (CODIGOFUNC, CODIGODEPEND, NOMEDEPEND, DATANASC, IDADELIMIR, PARENTESCO, "
          "CODIGOEMPRESA, CODIGOFUNCCONTR) SELECT F.CODIGOFUNC, 99, 'Filho', DATE '2015-03-01', 21, '01', 1, 9 "
          "FROM FUNCCONTRATO F WHERE F.CODIGOEMPRESA = 1 AND F.CODIGOFUNCCONTR = 9");
  const ParamValues p{{"pCodigoFuncContr", "9"}, {"pData", "29/02/2024"}};
  EsperarLinhas(Demonstrativo(Rodar(p)).eventos, {"902=158,00"});
  tx.Exec("INSERT INTO DEPENDPERIR (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGODEPEND, DATAINICIAL, DATAFINAL) "
          "VALUES (1, 9, 99, DATE '2024-01-01', DATE '2024-12-31')");
  EsperarLinhas(Demonstrativo(Rodar(p)).eventos, {"902=162,56"});
}

// A stored termination simulated again, its own rows and its averages'
// months taken away: 1/5 (dismissed on 20/01/2024, 42 days' notice, paid
// on 30/01/2024) prints every event by hand, under the rules of its dates,
// on the salary 3.068,00 alone (the sample's termination holds the averages
// of those months inside its remuneration): balance 20 days 2.045,33, notice
// 4.295,20, the twelfths to 02/03/2024 (vacation 10/12 2.556,67 and its
// third 852,22, 13th salary 2/12 511,33), INSS 162,90 and 38,35, and the IRRF
// of January with December's payroll paid on 05/01/2024, 439,05.
TEST_F(SimulaRescisao, AStoredTerminationSimulatedAgainPrintsItsStoredEvents) {
  krwtest::TestTransaction tx;
  Linhas armazenados;
  for (const auto& [codigo, valor] : std::vector<std::pair<int, double>>{{1020, 2045.33}, {1030, 4295.20},
                                                                          {1040, 2556.67}, {1050, 852.22},
                                                                          {1180, 511.33},  {901, 162.90},
                                                                          {902, 439.05},   {903, 38.35}})
    armazenados.push_back(std::to_string(codigo) + "=" + rtl::FormatFloat("#,##0.00", valor));
  // 10.260,75 of provents less 640,30.
  const std::string liquido = "Líquido: " + rtl::FormatFloat("#,##0.00", 9620.45);
  tx.Exec("DELETE FROM RESCISAOEVENTO WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 5");
  tx.Exec("DELETE FROM RESCISAO WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 5");
  tx.Exec("DELETE FROM CALCULOEVENTO WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 5 AND CODIGOEVENTO IN (2, 60)");
  const std::string antes = Rescisoes();
  const auto r = Rodar({{"pCodigoFuncContr", "5"}, {"pData", "20/01/2024"}, {"pDiasAvisoIndenizadoReavido", "42"}});
  Linhas impressos = Eventos(r);
  std::sort(impressos.begin(), impressos.end());
  std::sort(armazenados.begin(), armazenados.end());
  EXPECT_EQ(impressos, armazenados);
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 11, "etqTotLiquido"), (Linhas{liquido}));
  EXPECT_EQ(Rescisoes(), antes);
}

// The monthly remuneration of a salary balance is the salary, however the
// balance rounds: contract 3 (2,434.00) for 10 days is 811.33 (811.333...),
// company 2's contract 1 (5,921.45) for 15 days 2,960.73 (2,960.725); scaled
// back to 30 days they would be 2,433.99 and 5,921.46.
TEST_F(SimulaRescisao, MonthlyRemunerationIsTheSalaryOfTheBalance) {
  struct Caso {
    ParamValues params;
    const char* mensal;
  };
  for (const Caso& c : {Caso{{{"pCodigoFuncContr", "3"}, {"pData", "10/03/2024"}}, "2.434,00"},
                        Caso{{{"pCodigoEmpresa", "2"}, {"pCodigoFuncContr", "1"}}, "5.921,45"}}) {
    const auto r = Rodar(c.params);
    EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 11, "etqRemMensal"),
              (Linhas{std::string("Remuneração mensal: ") + c.mensal}));
  }
}

// Every page of a simulation, statement or form, is headed as a simulation
// of the day it was run; the calculated termination's statement keeps its
// own title.
TEST_F(SimulaRescisao, EveryPageIsTitledAsASimulation) {
  rtl::TScopedClock hoje(rtl::EncodeDate(2024, 6, 15));
  struct Caso {
    const char* entrega;
    ParamValues params;
    const char* titulo;
  };
  for (const Caso& c : {Caso{"krolORSimulaRescisao", {}, "Simulação de Rescisão em 15/06/2024"},
                        Caso{"krolORSimulaRescisao", {{"pImprimirLayoutTRCT", "1"}},
                             "Simulação de Rescisão em 15/06/2024"},
                        Caso{"krolORDemonstRescisao", {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "5"}},
                             "Demonstrativo de Rescisão"}}) {
    const auto r = krwtest::RunReport(c.entrega, std::string(), c.params);
    ASSERT_FALSE(r.Document.Pages.empty()) << c.entrega;
    EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 1, "etqTitulo"),
              Linhas(r.Document.Pages.size(), c.titulo))
        << c.entrega;
  }
}

// On the termination form the 13th salary's INSS is item 112.2, the rest
// 112.1 (figures as above).
TEST_F(SimulaRescisao, TheFormSplitsThe13thSalaryINSS) {
  krwtest::TestTransaction tx;
  const std::string antes = Rescisoes();
  const auto r = Rodar({{"pCodigoFuncContr", "1"}, {"pImprimirLayoutTRCT", "1"}});
  std::map<std::string, std::string> itens;
  for (const auto& p : r.Document.Pages)
    for (const auto& sec : p.Sections) {
      if (sec.Number != 10) continue;
      std::map<std::string, std::string> o;
      for (const auto& x : sec.Objects) o[x.Name] = x.Text;
      for (int k = 1; k <= 3; ++k)
        itens[rtl::Trim(o["C" + std::to_string(k)])] = rtl::Trim(o["C" + std::to_string(k + 3)]);
    }
  EXPECT_EQ(itens["112.1 Previdência Social"], "68,27") << ::testing::PrintToString(itens);
  EXPECT_EQ(itens["112.2 Previdência Social - S/13º Salário"], "33,94");
  EXPECT_EQ(Rescisoes(), antes);
}

// Every employee in service on the simulation date (directors have no such
// form; a contract with a termination cannot be simulated) carries what the
// termination form asks of the person (the work booklet's number, series
// and state, and the mother among the dependants): the form names none of
// them as missing, and every one gets its form.
TEST_F(SimulaRescisao, EveryContractInServiceHasTheFormsPersonalData) {
  for (const char* empresa : {"1", "2"}) {
    auto ds = Kutildb::ExecutarSQL(
        std::string("SELECT F.CODIGOFUNCCONTR FROM FUNCCONTRATO F JOIN TIPOCONTRATO T ON T.CODIGOTIPOCONTR = "
                    "F.CODIGOTIPOCONTR WHERE T.TIPOCONTR = '01' AND F.CODIGOEMPRESA = ") +
        empresa +
        " AND F.DATAADM <= DATE '2024-03-15' AND (F.DATADEM IS NULL OR F.DATADEM > DATE '2024-03-15') AND NOT "
        "EXISTS (SELECT 1 FROM RESCISAO R WHERE R.CODIGOEMPRESA = F.CODIGOEMPRESA AND R.CODIGOFUNCCONTR = "
        "F.CODIGOFUNCCONTR) ORDER BY 1");
    std::string contratos;
    size_t n = 0;
    for (ds->First(); !ds->Eof(); ds->Next(), ++n) contratos += (n ? ";" : "") + ds->Fields(0).AsString();
    ASSERT_GT(n, 5u) << empresa;
    const auto r = Rodar({{"pCodigoEmpresa", empresa}, {"pCodigoFuncContr", contratos}, {"pImprimirLayoutTRCT", "1"}});
    for (const auto& m : r.Messages) {
      EXPECT_EQ(m.Text.find("CTPS"), std::string::npos) << m.Text;
      EXPECT_EQ(m.Text.find("Nome da Mãe"), std::string::npos) << m.Text;
    }
    size_t formularios = 0;
    for (const auto& p : r.Document.Pages)
      for (const auto& s : p.Sections)
        for (const auto& o : s.Objects) formularios += o.Text == "TERMO DE RESCISÃO DO CONTRATO DE TRABALHO";
    EXPECT_EQ(formularios, n) << empresa;
  }
}

TEST_F(SimulaRescisao, TerminationDateFromTheNoticeKind) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160);
  struct Caso {
    ParamValues params;
    const char* datas;
  };
  // Kind 4 ends after the worked days; kind 1 after the union's worked
  // notice (union 1 has none: the default union's 30 days), the notice day
  // counting as the first; kind 3 on the given date.
  for (const Caso& c :
       {Caso{{{"pAvisoPrevio", "4"}, {"pDiasAvisoPrevioTrab", "10"}},
             "Admissão: 01/03/2021   Rescisão: 10/03/2024   Pagamento: 20/03/2024"},
        Caso{{{"pAvisoPrevio", "1"}}, "Admissão: 01/03/2021   Rescisão: 30/03/2024   Pagamento: 09/04/2024"},
        Caso{{{"pAvisoPrevio", "3"}}, "Admissão: 01/03/2021   Rescisão: 01/03/2024   Pagamento: 11/03/2024"}}) {
    ParamValues p = c.params;
    p.insert(p.end(), {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "160"}, {"pData", "01/03/2024"}});
    auto r = Rodar(p);
    EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqDatas"), (Linhas{c.datas})) << c.params[0].second;
  }
}

// An employee with a recorded termination refuses the run before anyone is
// simulated: the message names each such employee and nothing prints.
TEST_F(SimulaRescisao, AnEmployeeWithARecordedTerminationRefusesTheRun) {
  krwtest::TestTransaction tx;
  for (int c : {160, 161, 162}) Contrato(tx, c);
  tx.Insert("RESCISAO", {{"CODIGOEMPRESA", 1},
                         {"CODIGOFUNCCONTR", 161},
                         {"COMPLEMENTAR", 0},
                         {"DATARESC", Data(2024, 2, 29)}});
  const std::string antes = Rescisoes();
  krwhost::RunOptions o;
  o.Deliverable = "krolORSimulaRescisao";
  o.Params = {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "160..162"}, {"pData", "15/03/2024"}};
  int simulados = 0;
  o.Progress = [&](int, int) {
    ++simulados;
    return false;
  };
  krwhost::RunResult r;
  krwhost::TFimExecucao fim = krwhost::TFimExecucao::Documento;
  krwhost::RunReport(o, r, fim);
  EXPECT_EQ(fim, krwhost::TFimExecucao::Recusa);
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Text,
            "Empresa: 1 - Contrato: 161 - Não é possível realizar a simulação de rescisão para funcionários que já "
            "possuem rescisão cadastrada!");
  EXPECT_EQ(simulados, 0);
  EXPECT_EQ(Rescisoes(), antes);
  EXPECT_TRUE(Kdmconexao_u::kDMConexao().InTransaction());
}

// As krw ends it: the sample's contract 5, dismissed on 20/01/2024, gives one
// line on standard error, exit 2 (the report's own refusal), and no file.
TEST(SimulaRescisaoKrw, ARecordedTerminationIsARefusalOfTheRun) {
  namespace fs = std::filesystem;
  const fs::path pasta = fs::path(::testing::TempDir()) / ("krw_simula_" + std::to_string(::getpid()));
  fs::remove_all(pasta);
  fs::create_directories(pasta);
  const fs::path banco = pasta / "amostra.fdb", saida = pasta / "simulacao.pdf";
  fs::copy_file(krwtest::BinaryDir() + "/database/sample.fdb", banco);
  const auto s = krwtest::Rodar({krwtest::KrwProgram(), "run", "krolORSimulaRescisao", "--plugins",
                                 krwtest::BinaryDir() + "/plugins", "--db", banco.string(), "--param",
                                 "pCodigoFuncContr=5", "--out", saida.string()},
                                {{"KRW_DB", std::nullopt}, {"KRW_OUTPUT_DIR", std::nullopt}}, pasta.string(), {},
                                std::chrono::seconds(120));
  EXPECT_EQ(s.Exit, 2) << s.Err;
  EXPECT_EQ(s.Err,
            "krw: Empresa: 1 - Contrato: 5 - Não é possível realizar a simulação de rescisão para funcionários que já "
            "possuem rescisão cadastrada!\n");
  EXPECT_FALSE(fs::exists(saida));
  fs::remove_all(pasta);
}

TEST_F(SimulaRescisao, AnEventTheModuleRefusesStopsTheRunNamingIt) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160);
  const std::string antes = Rescisoes();
  std::string erro;
  try {
    Rodar({{"pCodigoEmpresa", "1"},
           {"pCodigoFuncContr", "160"},
           {"pData", "15/03/2024"},
           {"pCodigoEvento2", "1749"},
           {"pValorEvento2", "10"}});
  } catch (const std::exception& e) {
    erro = e.what();
  }
  EXPECT_NE(erro.find("Evento não cadastrado: 1749"), std::string::npos) << erro;
  EXPECT_NE(erro.find("No campo: pValorEvento2"), std::string::npos) << erro;
  EXPECT_EQ(Rescisoes(), antes);
}

TEST_F(SimulaRescisao, AFailingCalculationIsShownPerEmployeeAndTheFormStillPrints) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160, nullptr);  // no salary: the calculation fails
  Contrato(tx, 162, nullptr);
  const std::string antes = Rescisoes();
  auto r = Rodar({{"pCodigoEmpresa", "1"},
                  {"pCodigoFuncContr", "160;162"},
                  {"pData", "15/03/2024"},
                  {"pImprimirLayoutTRCT", "1"}});
  ASSERT_EQ(mensagens->vistas.size(), 2u);
  EXPECT_EQ(mensagens->vistas[0],
            "Erro decorrente a simulação de rescisão. Não há salário para o contrato 160 da empresa 1 em "
            "15/03/2024.");
  EXPECT_NE(mensagens->vistas[1].find("contrato 162"), std::string::npos);
  EXPECT_FALSE(r.Document.Pages.empty());
  EXPECT_EQ(Rescisoes(), antes);
  EXPECT_TRUE(Kdmconexao_u::kDMConexao().InTransaction());

  // A date before every INSS table.
  Contrato(tx, 161);
  mensagens->vistas.clear();
  Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "161"}, {"pData", "15/03/2023"}});
  EXPECT_EQ(mensagens->vistas,
            (Linhas{"Erro decorrente a simulação de rescisão. Não existe tabela de INSS em vigor em 15/03/2023 para "
                    "o contrato 161 da empresa 1."}));
}

// The termination form commits what it starts: run nested in the
// simulation it must leave the simulated termination to the simulation's
// rollback, inside a caller's transaction or in one of its own.
TEST_F(SimulaRescisao, TheTerminationFormLeavesNoRowBehind) {
  {
    krwtest::TestTransaction tx;
    Contrato(tx, 160);
    const std::string antes = Rescisoes();
    auto r = Rodar({{"pCodigoEmpresa", "1"},
                    {"pCodigoFuncContr", "160"},
                    {"pData", "15/03/2024"},
                    {"pImprimirLayoutTRCT", "1"}});
    EXPECT_FALSE(r.Document.Pages.empty());
    EXPECT_EQ(Rescisoes(), antes);
    EXPECT_TRUE(Kdmconexao_u::kDMConexao().InTransaction());
  }
  ASSERT_FALSE(Kdmconexao_u::kDMConexao().InTransaction());
  const std::string antes = Rescisoes();
  Rodar({{"pImprimirLayoutTRCT", "1"}});  // the sample's two employees
  EXPECT_FALSE(Kdmconexao_u::kDMConexao().InTransaction());
  EXPECT_EQ(Rescisoes(), antes);
}

TEST_F(SimulaRescisao, PanelTiesTheWorkedDaysToTheNoticeAndChecksTheCause) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160);
  tx.Insert("ESOCIALMOTIVODESLIG", {{"MOTIVOESOCIAL", "99"},
                                    {"DESCRMOTIVO", "Motivo encerrado"},
                                    {"DATAINICIAL", Data(2018, 1, 1)},
                                    {"DATAFINAL", Data(2020, 12, 31)}});
  tx.Insert("CAUSARESCISAO", {{"CODIGOCAUSA", 1720}, {"DESCRCAUSA", "Causa encerrada"}, {"MOTIVOESOCIAL", "99"}});
  Krwclass::TkrwReport rep(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORSimulaRescisao.json"));
  TkrolORSimulaRescisao r(&rep);
  auto& p = rep.GetParams();
  auto* aviso = p.EdFindFieldControl("pAvisoPrevio");
  auto* trab = p.EdFindFieldControl("pDiasAvisoPrevioTrab");
  p.EdFindFieldControl("pCodigoEmpresa")->SetAsString("1");
  p.EdFindFieldControl("pCodigoFuncContr")->SetAsString("160");
  p.EdFindFieldControl("pData")->SetAsString("01/03/2024");

  trab->SetAsString("10");
  aviso->SetAsString("2");
  r.DoParamChange(aviso, &p.Param("pAvisoPrevio"));
  EXPECT_FALSE(trab->Enabled);
  EXPECT_EQ(trab->GetAsString(), "");
  aviso->SetAsString("4");
  r.DoParamChange(aviso, &p.Param("pAvisoPrevio"));
  EXPECT_TRUE(trab->Enabled);
  // Three years in union 1: 33 days due, 10 worked.
  trab->SetAsString("10");
  r.DoParamChange(trab, &p.Param("pDiasAvisoPrevioTrab"));
  EXPECT_EQ(p.EdFindFieldControl("pDiasAvisoIndenizadoReavido")->GetAsString(), "23");

  auto* causa = p.EdFindFieldControl("pCodigoCausa");
  causa->SetAsString("0");
  EXPECT_NO_THROW(r.DoParamExit(causa, &p.Param("pData")));
  causa->SetAsString("2");
  EXPECT_NO_THROW(r.DoParamExit(causa, &p.Param("pCodigoCausa")));
  causa->SetAsString("1720");
  EXPECT_THROW(r.DoParamExit(causa, &p.Param("pCodigoCausa")), Kpqclass::EkParam);
}

// The calculation's notices go to the message list, except on the web.
TEST_F(SimulaRescisao, CalculationNoticesAreListedOutsideTheWeb) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160);
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 1722},
                       {"DESCREVENTO", "Base simulada"},
                       {"TIPOEVENTO", "B"},
                       {"REFEREVENTO", "0"},
                       {"CODIGOPROCED", 50}});
  const ParamValues p{{"pCodigoEmpresa", "1"},
                      {"pCodigoFuncContr", "160"},
                      {"pData", "15/03/2024"},
                      {"pCodigoEvento1", "1722"},
                      {"pValorEvento1", "10"}};
  auto r = Rodar(p);
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Text,
            "Empresa: 1 - Contrato: 160 - Evento 1722 não é provento nem desconto: não foi calculado.");
  auto& host = krw::ConfiguracoesHost();
  host.EhWeb = true;
  r = Rodar(p);
  host.EhWeb = false;
  EXPECT_TRUE(r.Messages.empty());
}

// The two definitions get the parameters the simulation sets, with the
// values it gives them (booleans as the panel shows them).
TEST_F(SimulaRescisao, HandsEachDefinitionItsParameters) {
  krwtest::TestTransaction tx;
  Contrato(tx, 160);
  const std::string dir = krwtest::BinaryDir() + "/plugins/";
  Kutilform::SetCarregadorDefinicao([dir](const std::string& nome) -> std::optional<krw::ReportDefinition> {
    return krwhost::ReadDefinitionFile(dir + nome + ".json");
  });
  auto& vars = krw::ConfiguracoesHost().VariaveisHost;
  const auto anteriores = vars;
  vars["gCodigoEmpresaAtiva"] = "2";
  using Valores = std::vector<std::pair<std::string, std::string>>;
  const auto rodar = [&](const char* trct, const Valores& nomes) {
    Krwclass::TkrwReport rep(krwhost::ReadDefinitionFile(dir + "krolORSimulaRescisao.json"));
    rep.AnexarDataSet(0, Kutildb::ExecutarSQL("SELECT CODIGOEMPRESA, CODIGOFUNCCONTR FROM FUNCCONTRATO WHERE "
                                              "CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 160"));
    for (const auto& [nome, valor] : Valores{{"pCodigoEmpresa", "1"},
                                             {"pCodigoFuncContr", "160"},
                                             {"pData", "15/03/2024"},
                                             {"oStep_1", "2"},
                                             {"pImprimirLayoutTRCT", trct}})
      rep.DefinirParametro(nome, valor);
    Valores recebidos;
    std::string definicao;
    rep.SetRepInternoHook([&](Krwclass::TkrwReport&, Kutilform::TkDMReport& modulo) {
      definicao = modulo.NomeDefinicao();
      for (const auto& [nome, valor] : nomes) recebidos.push_back({nome, modulo.GetParams().GetValues(nome)});
    });
    TkrolORSimulaRescisao r(&rep);
    r.ImprimirInterno();
    EXPECT_EQ(recebidos, nomes) << definicao;
    return definicao;
  };
  EXPECT_EQ(rodar("0", {{"pEmpresaAtiva", "1"},
                        {"pCodigoEmpresa", "1"},
                        {"pCodigoFuncContr", "160"},
                        {"pSimulacao", "1"},
                        {"pComLote", "0"},
                        {"pDetalharEventosProfessores", "0"},
                        {"oStep_1", "0"},
                        {"pDemonstMed", "True"},
                        {"pDetalharFaltas", "True"},
                        {"pTipoEvento", "4;5;6"},
                        {"pCopias", "1"},
                        {"pSepararEv64_66_67", "True"},
                        {"pPlanoSaude", "4"},
                        {"pPensaoJudicial", "1"}}),
            "krolRRDemonstRescisao");
  Valores trct{{"pEmpresaAtiva", "2"},     {"pComLote", "0"},       {"pLote", ""},
               {"pImprHoraCentes", "1"},   {"pListarEmBranco", ""}, {"pListarZerados", ""},
               {"pSepararEvHorasExtras", "1"}};
  for (const char* nome : {"pListarReferenciaEventos95And115", "pDataInicial", "pDataFinal", "pComplementarCheck",
                           "pCodigoGrupoProc"})
    trct.push_back({nome, ""});
  trct.insert(trct.end(), {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "160"}, {"pImpRazaoSocial", "0"}});
  for (const char* nome : {"pPreencherNomeFunc", "pOrgaoHomolog", "pSepararEv64_66_67", "pCampo27", "pExibir",
                           "pGerarLog", "pCopias", "pRelatorios", "pCopiasHomologacao", "pListarLiquidoHomolog",
                           "pCopiasQuitacao", "pListarLiquidoQuit", "pData", "pLocal", "pInfoCaixa"})
    trct.push_back({nome, ""});
  trct.push_back({"oStep_1", "2"});
  for (const char* nome : {"pDemonstMed", "pDetalharFaltas", "pMediasNaoUtilizadas"}) trct.push_back({nome, "1"});
  for (const char* nome : {"pDetalharEventosProfessores", "pDataInicialPgto", "pDataFinalPgto", "pMoeda",
                           "pDiaConversao", "pTipoEvento"})
    trct.push_back({nome, ""});
  trct.push_back({"pOrdenarFuncionario", "0"});
  EXPECT_EQ(rodar("1", trct), "krolRRSimulacaoTermoRescisaoCtroTrab");
  vars = anteriores;
}

// The statements of the simulation keep their texts from one employee to the
// next (the employee and the selections bound, not written): a run for three
// employees runs no statement text a run for two does not, so the
// connection prepares each once however many employees a run simulates.
TEST_F(SimulaRescisao, StatementsAreTheSameTextsForEveryEmployee) {
  krwtest::TestTransaction tx;
  for (int contrato : {160, 161, 162}) Contrato(tx, contrato);
  auto textos = [&](const char* selecao) {
    Kdmconexao_u::ZerarEstatisticaComandos();
    auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", selecao}, {"pData", "15/03/2024"}});
    EXPECT_TRUE(r.Messages.empty()) << r.Messages.at(0).Text;
    EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqDatas").size(), std::string(selecao) == "160..161" ? 2u : 3u);
    return Kdmconexao_u::EstatisticaComandos().Distintos;
  };
  EXPECT_EQ(textos("160..162"), textos("160..161"));
}

}  // namespace
