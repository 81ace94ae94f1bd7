// The averages, acquisition periods and absences of the termination
// statement, run through the host path on the test database.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "Encoding.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/HostServices.h"

namespace {

using krwtest::ParamValues;

struct Linha {
  int Secao = 0;
  std::vector<std::string> Textos;
  std::vector<bool> Italico;
};

std::vector<Linha> Impresso(const krwhost::RunResult& r) {
  std::vector<Linha> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      Linha l{s.Number, {}, {}};
      for (const auto& o : s.Objects) {
        l.Textos.push_back(o.Text);
        l.Italico.push_back(o.Italic);
      }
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
std::string Texto(const krwhost::RunResult& r) {
  std::string t;
  for (const auto& l : Impresso(r)) {
    t += std::to_string(l.Secao) + ":";
    for (const auto& s : l.Textos)
      if (!s.empty()) t += " " + s;
    t += "\n";
  }
  return t;
}

// Company 1's termination of contract 5 unless the test selects otherwise
// (the sample's company 2 holds a teacher's termination of its own, and its
// later terminations, contract 25 on, are not these tests' subject).
krwhost::RunResult Rodar(const ParamValues& p) {
  ParamValues params = p;
  bool empresa = false, contrato = false;
  for (const auto& [nome, valor] : p) {
    empresa = empresa || nome == "pCodigoEmpresa";
    contrato = contrato || nome == "pCodigoFuncContr";
  }
  if (!empresa) params.emplace_back("pCodigoEmpresa", "1");
  if (!contrato) params.emplace_back("pCodigoFuncContr", "5");
  return krwtest::RunReport("krolORDemonstRescisao",
                            krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORDemonstRescisao.json"),
                            params);
}

class MediasRescisao : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// Headings of the averages block: (section, first text) of 13, 22, 27, 28.
std::vector<std::string> Cabecalhos(const krwhost::RunResult& r) {
  std::vector<std::string> out;
  for (const auto& l : Impresso(r))
    if (l.Secao == 13 || l.Secao == 22 || l.Secao == 27 || l.Secao == 28)
      out.push_back(std::to_string(l.Secao) + " " + (l.Textos.empty() ? "" : l.Textos[0]));
  return out;
}

// The termination of contract 5 with the overtime average (hours, 6 months
// used, 12 discarded) and the commission average (values with factors); the
// union of contract 5 excludes the 12-month option of the overtime average
// in place of the sample's 6-month one.
void MediasContrato5(krwtest::TestTransaction& tx) {
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 5, 0, 2100, 600, 250)");
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 5, 0, 2101, 0, 300)");
  tx.Exec("DELETE FROM SINDEXCECAOMEDIADET WHERE CODIGOSIND = 1 AND CODIGOEVENTO = 2100");
  tx.Exec("INSERT INTO SINDEXCECAOMEDIADET (CODIGOSIND, CODIGOEVENTO, MESESMEDIA) VALUES (1, 2100, 12)");
}

TEST_F(MediasRescisao, UnusedOptionsWalkByOption) {
  krwtest::TestTransaction tx;
  MediasContrato5(tx);
  const std::string usadas = "13 Opções de Média Utilizadas para Cálculo";
  const std::string descartadas = "13 Opções de Média Descartadas do cálculo";
  struct Caso {
    const char* valor;
    std::vector<std::string> cabecalhos;
    size_t tabelas;  // "Referência" rows
  };
  const std::vector<Caso> casos = {
      {"0", {"22 Eventos de Médias", "27 2100", "28 01/08/2023", "27 2101", "28 01/08/2023"}, 2},
      {"1",
       {"22 Eventos de Médias", "27 2100", descartadas, "28 01/02/2023", usadas, "28 01/08/2023", "27 2101",
        descartadas, "28 01/02/2023", usadas, "28 01/08/2023"},
       2},
      {"2",
       {"22 Eventos de Médias", "27 2100", "28 01/08/2023", "27 2101", "28 01/08/2023",
        "22 Opções de Média Descartadas do cálculo - 12", "27 2100", "28 01/02/2023", "27 2101", "28 01/02/2023"},
       2},
      {"3",
       {"22 Eventos de Médias", "27 2100", descartadas, "28 01/02/2023", usadas, "28 01/08/2023", "27 2101",
        descartadas, "28 01/02/2023", usadas, "28 01/08/2023"},
       4},
      {"4",
       {"22 Eventos de Médias", "27 2100", "28 01/08/2023", "27 2101", "28 01/08/2023",
        "22 Opções de Média Descartadas do cálculo - 12", "27 2100", "28 01/02/2023", "27 2101", "28 01/02/2023"},
       4},
      {"5", {}, 0},
  };
  for (const auto& c : casos) {
    auto r = Rodar({{"pDemonstMed", "True"}, {"pMediasNaoUtilizadas", c.valor}});
    auto cab = Cabecalhos(r);
    // The acquisition-periods title closes the block.
    ASSERT_FALSE(cab.empty()) << c.valor;
    EXPECT_EQ(cab.back(), "22 Informações dos Períodos de Férias") << c.valor;
    cab.pop_back();
    EXPECT_EQ(cab, c.cabecalhos) << c.valor << "\n" << Texto(r);
    size_t tabelas = 0;
    for (const auto& l : Secoes(r, 15)) tabelas += l.at(0) == "Referência";
    EXPECT_EQ(tabelas, c.tabelas) << c.valor;
    EXPECT_EQ(Secoes(r, 24).size(), c.cabecalhos.empty() ? 0u : 1u) << c.valor;
  }
}

TEST_F(MediasRescisao, TableShowsUnusedMonthsInItalicsAndFactorsOnlyWhenPresent) {
  krwtest::TestTransaction tx;
  MediasContrato5(tx);
  auto r = Rodar({{"pDemonstMed", "True"}});
  std::vector<Linha> linhas;
  for (const auto& l : Impresso(r))
    if (l.Secao == 15) linhas.push_back(l);
  // Hours: label, "Original", "Corr %", then the event totals; values: the
  // factor row comes between "Original" and "Corr %".
  std::vector<std::string> rotulos;
  for (const auto& l : linhas) rotulos.push_back(l.Textos.at(0));
  // The factor's caption, wider than the label column, goes on under it.
  EXPECT_EQ(rotulos, (std::vector<std::string>{"Referência", "Original", "Corr %", "Total", "", "Referência",
                                               "Original", "Reajuste", "salarial", "Corr %", "Total", ""}));
  const auto& original = linhas.at(1);
  EXPECT_EQ(linhas.at(0).Textos.at(1), "02/2023");
  EXPECT_EQ(linhas.at(0).Textos.at(12), "Rescisão");
  EXPECT_TRUE(original.Italico.at(1)) << "02/2023 is outside the 6 months used";
  EXPECT_FALSE(original.Italico.at(8)) << "09/2023 is used";
  EXPECT_EQ(linhas.at(0).Italico, original.Italico) << "labels follow their months";
  EXPECT_EQ(original.Textos.at(14), "28:00");
  EXPECT_EQ(linhas.at(2).Textos.at(14), "028:00");
  EXPECT_EQ(linhas.at(7).Textos.at(6), "1,0500");
  EXPECT_EQ(linhas.at(7).Textos.at(9), "");
  for (size_t i = 1; i < linhas.at(8).Textos.size(); ++i) EXPECT_EQ(linhas.at(8).Textos.at(i), "");
  EXPECT_EQ(linhas.at(9).Textos.at(14), "810,50");
  // The period line names the acquisition period running at the termination.
  for (const auto& l : Secoes(r, 28)) EXPECT_EQ(l.at(5), "Período aquisitivo: 01/05/2023");
  // No two texts of a printed line touch: the months, "Rescisão" and the
  // totals keep a blank between them.
  for (const auto& pg : r.Document.Pages)
    for (const auto& sec : pg.Sections) {
      std::vector<std::pair<int, int>> trechos;  // first and last cell of each text
      for (const auto& o : sec.Objects) {
        const std::u32string t = krwhost::DecodeUtf8(o.Text);
        const int largura = std::min(o.Width, r.Document.PageColumns - o.Column);
        const int n = std::min(static_cast<int>(t.size()), largura);
        if (o.Kind == "line" || o.Line != 0 || n == 0) continue;
        const int ini = o.Alignment == "right" ? o.Column + largura - n : o.Column;
        trechos.emplace_back(ini, ini + n - 1);
      }
      for (size_t i = 0; i < trechos.size(); ++i)
        for (size_t j = i + 1; j < trechos.size(); ++j)
          EXPECT_TRUE(trechos[i].second + 1 < trechos[j].first || trechos[j].second + 1 < trechos[i].first)
              << "section " << sec.Number;
    }
}

TEST_F(MediasRescisao, OneRowTerminationReadsItsOwnRow) {
  krwtest::TestTransaction tx;
  MediasContrato5(tx);
  // Contract 6 ends with one row, right after contract 5's rows: its summary
  // shows its own hour value (3385,45 / 220 h), not contract 5's 13,95.
  tx.Exec("INSERT INTO RESCISAO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, DATARESC, DATAPGTORESC, DIASTRAB) "
          "VALUES (1, 6, 0, DATE '2024-01-20', DATE '2024-01-30', 20)");
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 6, 0, 2100, 600, 99)");
  // Contract 6 works to the sample's schedule 1 from its admission.
  auto r = Rodar({{"pDemonstMed", "True"}, {"pCodigoFuncContr", "5;6"}});
  std::vector<std::string> resumos;
  for (const auto& l : Secoes(r, 19)) resumos.push_back(l.at(0));
  ASSERT_EQ(resumos.size(), 3u) << Texto(r);
  EXPECT_EQ(resumos[0], "Valor hora do funcionário: 13,95");
  EXPECT_EQ(resumos[2], "Valor hora do funcionário: 15,39");
  // Each termination is listed once.
  EXPECT_EQ(Secoes(r, 8).size(), 2u);
  EXPECT_EQ(Secoes(r, 11).size(), 2u);
}

// The commission average with a single option of 13, 14 or 15 months (the
// window ends with the termination's own column; commissions were paid in
// 07, 09 and 12/2023): 13 months show every month, those not used in italics;
// 14 or more show the used months only, and never more than 13 of them: the
// oldest give up their columns, the total still counts them.
TEST_F(MediasRescisao, TableOfThirteenColumnsAtMost) {
  struct Caso {
    int meses, divisor;
    std::vector<std::string> referencias;
    std::vector<bool> italicos;
    std::string total;
  } casos[] = {
      {13, 2,
       {"01/2023", "02/2023", "03/2023", "04/2023", "05/2023", "06/2023", "07/2023", "08/2023", "09/2023", "10/2023",
        "11/2023", "12/2023", "Rescisão"},
       {true, true, true, true, true, true, false, true, false, true, true, false, true},
       "1.040,00"},
      {14, 2, {"07/2023", "09/2023", "12/2023", "", "", "", "", "", "", "", "", "", ""}, {}, "1.040,00"},
      {15, 1,
       {"01/2023", "02/2023", "03/2023", "04/2023", "05/2023", "06/2023", "07/2023", "08/2023", "09/2023", "10/2023",
        "11/2023", "12/2023", "Rescisão"},
       {},
       "1.040,00"},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    MediasContrato5(tx);
    tx.Exec("DELETE FROM EVENTOMEDIAOPCAO WHERE CODIGOEVENTO = 2101");
    tx.Exec("INSERT INTO EVENTOMEDIAOPCAO (CODIGOEVENTO, MESES, TIPODIVISOR) VALUES (2101, :m, :d)",
            rtl::VarArrayOf({c.meses, c.divisor}));
    auto r = Rodar({{"pDemonstMed", "True"}});
    std::vector<Linha> tabela;  // the commission table: after its column header
    bool comissoes = false;
    for (const auto& l : Impresso(r)) {
      if (l.Secao == 14) comissoes = l.Textos.at(0) == "0060";
      if (comissoes && l.Secao == 15) tabela.push_back(l);
    }
    ASSERT_GE(tabela.size(), 2u) << c.meses << "\n" << Texto(r);
    const auto& rotulos = tabela[0].Textos;
    ASSERT_EQ(rotulos.size(), 15u);
    EXPECT_EQ(rotulos.front(), "Referência");
    EXPECT_EQ(std::vector<std::string>(rotulos.begin() + 1, rotulos.end() - 1), c.referencias) << c.meses;
    EXPECT_EQ(rotulos.back(), "Total");
    EXPECT_EQ(tabela[1].Textos.back(), c.total) << c.meses;
    std::vector<bool> italicos(tabela[1].Italico.begin() + 1, tabela[1].Italico.end() - 1);
    EXPECT_EQ(italicos, c.italicos.empty() ? std::vector<bool>(13, false) : c.italicos) << c.meses;
  }
}

// A termination with averaged events shows its averages block with the
// definition's defaults: both averaged events with their tables of real
// months, the factor row of the corrected commissions, the summaries and the
// note; asked for, its discarded option. The sample's termination of contract
// 25 has its averages inside its remuneration, not as items: the items are
// the engine's (9 hours, 175,50; 465,00) as a calculation that keeps them
// would store them.
TEST_F(MediasRescisao, TerminationWithAveragedEventsShowsItsAveragesByDefault) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 25, 0, 2100, 540, 175.50)");
  tx.Exec("INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 25, 0, 2101, 0, 465.00)");
  auto r = Rodar({{"pCodigoFuncContr", "25"}});
  for (const auto& m : r.Messages) ADD_FAILURE() << m.Title << ": " << m.Text;
  const auto cab = Cabecalhos(r);
  for (const char* esperado : {"22 Eventos de Médias", "27 2100", "27 2101"})
    EXPECT_NE(std::find(cab.begin(), cab.end(), esperado), cab.end()) << esperado << "\n" << Texto(r);
  size_t tabelas = 0, fatores = 0;
  for (const auto& l : Secoes(r, 15)) {
    tabelas += l.at(0) == "Referência";
    // An amount with some digit other than 0 in the total column.
    if (l.at(0) == "Original") {
      EXPECT_NE(l.at(14).find_first_of("123456789"), std::string::npos) << Texto(r);
    }
    for (size_t i = 1; i + 1 < l.size(); ++i) fatores += l.at(i).size() == 6 && l.at(i)[1] == ',';
  }
  EXPECT_EQ(tabelas, 2u) << Texto(r);
  EXPECT_GT(fatores, 0u) << Texto(r);
  EXPECT_FALSE(Secoes(r, 19).empty());
  EXPECT_EQ(Secoes(r, 24).size(), 1u);

  r = Rodar({{"pCodigoFuncContr", "25"}, {"pMediasNaoUtilizadas", "1"}});
  const auto comDescartadas = Cabecalhos(r);
  EXPECT_NE(std::find(comDescartadas.begin(), comDescartadas.end(), "13 Opções de Média Descartadas do cálculo"),
            comDescartadas.end())
      << Texto(r);
}

TEST_F(MediasRescisao, PeriodsWithLeaveDetailAndZeroDivisors) {
  krwtest::TestTransaction tx;
  krw::ConfiguracoesHost().ExternalVars["gCalculoFaltas"] = "1";
  tx.Exec("UPDATE RESCISAO SET AVODIASFERIAS = 0 WHERE CODIGOFUNCCONTR = 5");
  tx.Exec("UPDATE ESCALA SET CARGAHORDIARIA = 0");
  tx.Exec("INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL, DIASFALTAS, DIASAFAST) "
          "VALUES (1, 5, DATE '2022-03-15', DATE '2023-03-14', 1, 0)");
  tx.Exec("INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, "
          "DATAINICIALFERIAS, DIASFERIAS, TIPORECIBO) VALUES (1, 5, DATE '2022-03-15', 1, DATE '2024-01-21', 30, 3)");
  tx.Exec("INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, "
          "DATAINICIALFERIAS, DIASFERIAS, TIPORECIBO) VALUES (1, 5, DATE '2022-03-15', 2, DATE '2024-01-21', 10, 4)");
  tx.Exec("INSERT INTO AFASTAMENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAFAST, CODIGOSIT, DIASLICMEDICA, "
          "PERDEFERIAS) VALUES (1, 5, DATE '2022-12-01', 4, 15, 1)");
  auto r = Rodar({{"pDetalharFaltas", "True"}, {"pDemonstMed", "False"}});
  krw::ConfiguracoesHost().ExternalVars.erase("gCalculoFaltas");
  // Periods in order, the receipt of kind 4 left out; no divisor gives 0.
  auto periodos = Secoes(r, 17);
  ASSERT_EQ(periodos.size(), 2u) << Texto(r);
  EXPECT_EQ(periodos[0], (std::vector<std::string>{"15/03/2022", "14/03/2023", "30,00", "0/12", "1", "0"}));
  EXPECT_EQ(periodos[1].at(0), "01/05/2023");
  // The open leave from 01/12/2022 counts from 16/12/2022 in the first
  // period and fills the second, where the August 2023 leave adds five days.
  auto faltas = Secoes(r, 26);
  ASSERT_EQ(faltas.size(), 5u) << Texto(r);
  EXPECT_EQ(faltas[0], (std::vector<std::string>{"16/12/2022 a 14/03/2023", "89 Dias"}));
  EXPECT_EQ(faltas[1], (std::vector<std::string>{"Total em dias:", "89"}));
  EXPECT_EQ(faltas[2], (std::vector<std::string>{"01/05/2023 a 30/04/2024", "366 Dias"}));
  EXPECT_EQ(faltas[3], (std::vector<std::string>{"16/08/2023 a 20/08/2023", "5 Dias"}));
  EXPECT_EQ(faltas[4], (std::vector<std::string>{"Total em dias:", "371"}));
  EXPECT_EQ(Secoes(r, 25).size(), 2u);
  // No averages asked: no keep-together check, no averages block.
  EXPECT_TRUE(Secoes(r, 27).empty());
}

// A period's twelfths are its vacation days over the days that make one
// twelfth, a fraction where the union counts 2,5 days a twelfth: 12 days
// are 4,8 twelfths, shown as such, which the layout check takes for no amount.
TEST_F(MediasRescisao, PeriodTwelfthsShowAsAFractionOfTwelve) {
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE RESCISAO SET AVODIASFERIAS = 2.5 WHERE CODIGOFUNCCONTR = 5");
  tx.Exec("INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL, DIASFALTAS, DIASAFAST) "
          "VALUES (1, 5, DATE '2022-03-15', DATE '2023-03-14', 0, 0)");
  tx.Exec("INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, "
          "DATAINICIALFERIAS, DIASFERIAS, TIPORECIBO) VALUES (1, 5, DATE '2022-03-15', 1, DATE '2024-01-21', 12, 3)");
  setenv("KRW_VERIFICAR_LAYOUT", "1", 1);
  auto r = Rodar({{"pDetalharFaltas", "True"}, {"pDemonstMed", "False"}});
  unsetenv("KRW_VERIFICAR_LAYOUT");
  auto periodos = Secoes(r, 17);
  ASSERT_FALSE(periodos.empty()) << Texto(r);
  EXPECT_EQ(periodos[0].at(2), "12,00");
  EXPECT_EQ(periodos[0].at(3), "4,8/12");
  for (const auto& f : r.Document.Faltas)
    EXPECT_NE(f.Section, 17) << f.Object << ": " << f.Kind << ": \"" << f.Text << "\"";
}

// The absences detail under a period with absence days follows the host
// setting gCalculoFaltas: 1 lists the sample's leave that costs vacation days,
// 2 the absence references of the monthly calculations (one of 16 hours in
// September 2023, two days of the 8-hour schedule), anything else nothing.
TEST_F(MediasRescisao, AbsencesDetailByTheHostSetting) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT, CODIGOPROCED) "
          "VALUES (1400, 'Faltas', 'D', '2', '02.07.01.01', 0)");
  tx.Exec("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO) VALUES (1, 202309, 5, 1400, 960, 223.09)");
  struct Caso {
    const char* ajuste;
    std::vector<std::vector<std::string>> linhas;  // sections 26
  } casos[] = {
      {"1", {{"16/08/2023 a 20/08/2023", "5 Dias"}, {"Total em dias:", "5"}}},
      {"2", {{"01/09/2023", "16:00"}, {"Total em dias:", "2"}}},
      {"", {}},
      {"0", {}},
      {"6", {}},
      {"x", {}},
  };
  for (const auto& c : casos) {
    krw::ConfiguracoesHost().ExternalVars["gCalculoFaltas"] = c.ajuste;
    auto r = Rodar({{"pDetalharFaltas", "True"}, {"pDemonstMed", "False"}});
    krw::ConfiguracoesHost().ExternalVars.erase("gCalculoFaltas");
    // The period's 10/12 (May to February, the notice projecting the
    // contract to 02/03/2024) of 2,50 days each.
    EXPECT_EQ(Secoes(r, 17), (std::vector<std::vector<std::string>>{{"01/05/2023", "30/04/2024", "25,00", "10/12", "2",
                                                                      "5"}}))
        << c.ajuste;
    EXPECT_EQ(Secoes(r, 26), c.linhas) << c.ajuste << "\n" << Texto(r);
    EXPECT_EQ(Secoes(r, 25).size(), c.linhas.empty() ? 0u : 1u) << c.ajuste;
  }
}

TEST_F(MediasRescisao, PeriodTitleAloneWithoutReceipts) {
  krwtest::TestTransaction tx;
  tx.Exec("DELETE FROM RECIBOFERIAS WHERE CODIGOFUNCCONTR = 5");
  auto r = Rodar({{"pDemonstMed", "True"}});
  EXPECT_EQ(Secoes(r, 22), (std::vector<std::vector<std::string>>{{"Informações dos Períodos de Férias"}}));
  EXPECT_TRUE(Secoes(r, 16).empty());
  EXPECT_TRUE(Secoes(r, 23).empty());
}

}  // namespace
