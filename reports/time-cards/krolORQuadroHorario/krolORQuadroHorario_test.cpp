// The working-hours chart through the host path, on fixture contracts of
// company 1 (90..99) and fixture schedules (from 90) beside the sample ones:
// 1 weekly with four marks, 2 weekly with two, 12 weekly with six marks on
// Monday.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

Linhas Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  return krwtest::TextosDoObjeto(r.Document, secao, objeto);
}

void Contrato(krwtest::TestTransaction& tx, int contrato, const std::string& nome, int escala, int estab = 1,
              const std::string& classif = "01.01") {
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", 100},
                             {"NOMEFUNC", nome}, {"DATAADM", Data(2023, 1, 2)}});
  tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATATRANSF", Data(2023, 1, 2)},
                          {"CODIGOESTAB", estab}, {"CLASSIFORGAN", classif}});
  tx.Insert("FUNCESCALA", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", Data(2023, 1, 2)},
                           {"CODIGOESCALA", escala}});
}

// A fixture schedule from Monday 01/01/2024, one timetable per day.
void Escala(krwtest::TestTransaction& tx, int codigo, const std::vector<int>& horarios) {
  tx.Insert("ESCALA", {{"CODIGOESCALA", codigo}, {"DESCRESCALA", "Teste"}});
  for (size_t i = 0; i < horarios.size(); ++i)
    tx.Insert("ESCALADETALHE", {{"CODIGOESCALA", codigo},
                                {"DATA", rtl::Variant(rtl::IncDay(rtl::EncodeDate(2024, 1, 1), static_cast<int>(i)))},
                                {"CODIGOHORARIO", horarios[i]}});
}

krwhost::RunResult Rodar(ParamValues p) {
  p.push_back({"pCodigoEmpresa", "1"});
  p.push_back({"pCodigoFuncContr", "90..99"});
  p.push_back({"pOstep_1", "1"});
  return krwtest::RunReport("krolORQuadroHorario", std::string(), p);
}

class QuadroHorario : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(QuadroHorario, LineByDetailCountAndType) {
  krwtest::TestTransaction tx;
  Escala(tx, 90, {10, 10, 10, 10, 10});  // five rows: not weekly
  Contrato(tx, 90, "Semanal", 1);
  Contrato(tx, 91, "Cinco dias", 90);
  Contrato(tx, 92, "Doze por trinta e seis", 11);
  // Schedules that are not of whole weeks fall on other weekdays each week:
  // they are named by their cycle.
  struct Caso {
    const char* tipo;
    Linhas resumo, detalhe;
  } casos[] = {
      {"1",
       {"Seg a Sex das 08:00 às 17:00, Sáb das 08:00 às 12:00, Dom DSR", "Teste, ciclo de 5 dias",
        "12x36, ciclo de 2 dias"},
       {}},
      {"2", {"Teste, ciclo de 5 dias", "12x36, ciclo de 2 dias"}, {"90"}},
      {"3", {"Teste, ciclo de 5 dias", "12x36, ciclo de 2 dias"}, {}},
  };
  for (const auto& c : casos) {
    auto r = Rodar({{"pTipo", c.tipo}});
    EXPECT_EQ(Textos(r, 13, "etqResumo"), c.resumo) << c.tipo;
    EXPECT_EQ(Textos(r, 8, "etqContrato"), c.detalhe) << c.tipo;
  }
}

// The one-line schedule wraps in its column, whole: schedule 12's summary
// takes two lines and the next employee starts below it.
TEST_F(QuadroHorario, SummaryWrapsWhole) {
  krwtest::TestTransaction tx;
  Contrato(tx, 90, "Tres blocos", 12);
  Contrato(tx, 91, "Semanal", 2);
  const auto r = Rodar({{"pTipo", "1"}});
  std::vector<std::pair<int, int>> linhas;  // height and first line of each employee line
  for (const auto& s : r.Document.Pages.at(0).Sections)
    if (s.Number == 13) linhas.push_back({s.Height, s.FirstLine});
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].first, 2);
  EXPECT_EQ(linhas[1], (std::pair{1, linhas[0].second + 2}));
  EXPECT_EQ(Textos(r, 13, "etqResumo")[0],
            "Seg das 07:00 às 18:00, Ter a Sex das 08:00 às 17:00, Sáb das 08:00 às 12:00, Dom DSR");
}

TEST_F(QuadroHorario, MarksOfTheFirstDayAndTheLongScheduleMessages) {
  krwtest::TestTransaction tx;
  // Monday one block, Tuesday two: n = 6 with the first day's last marks -1.
  Escala(tx, 91, {11, 10, 10, 10, 10, 11, 12});
  // Monday two blocks, Tuesday three: n = 8 without a sixth mark on Monday.
  Escala(tx, 92, {10, 16, 10, 10, 10, 11, 12});
  Contrato(tx, 90, "Dois", 2);
  Contrato(tx, 91, "Quatro", 1);
  Contrato(tx, 92, "Seis", 12);
  Contrato(tx, 93, "Segunda curta", 91);
  Contrato(tx, 94, "Seis na terca", 92);
  auto r = Rodar({{"pTipo", "2"}});
  EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"90", "91", "92", "93", "94"}));
  EXPECT_EQ(Textos(r, 8, "etqHorario1"), (Linhas{"08:00", "08:00", "07:00", "08:00", " "}));
  EXPECT_EQ(Textos(r, 8, "etqHorario2"), (Linhas{" ", "12:00", "", "12:00", " "}));
  EXPECT_EQ(Textos(r, 8, "etqIntervalo"), (Linhas{" ", " às ", "", " às ", " "}));
  EXPECT_EQ(Textos(r, 8, "etqHorario3"), (Linhas{" ", "13:00", "", " ", " "}));
  EXPECT_EQ(Textos(r, 8, "etqHorario4"), (Linhas{"14:00", "17:00", "18:00", " ", " "}));
  EXPECT_EQ(Textos(r, 8, "etqRepouso"), (Linhas{"domingo", "domingo", "domingo", "domingo", "domingo"}));
  // Only the six-mark Monday asks for the full chart; two-mark days never
  // get the "more than 6" message.
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Text, "Possui mais de 4 horários imprima o tipo completo");
}

TEST_F(QuadroHorario, GroupLevelsTotalsAndPages) {
  krwtest::TestTransaction tx;
  Contrato(tx, 90, "A", 1, 1, "01.01");
  Contrato(tx, 91, "B", 1, 1, "01.01");
  Contrato(tx, 92, "C", 1, 1, "01.02");
  Contrato(tx, 93, "D", 1, 2, "02.01");

  auto r = Rodar({{"pTipo", "2"}, {"pQuebraPagina", "3"}});
  EXPECT_EQ(Textos(r, 14, "etqCabecalho"),
            (Linhas{"Empresa: Comercial Araucária Ltda", "  Filial: 1 - Matriz Curitiba",
                    "    Organograma: 01.01 - Financeiro", "    Organograma: 01.02 - Recursos Humanos",
                    "  Filial: 2 - Filial Ponta Grossa", "    Organograma: 02.01 - Loja Ponta Grossa"}));
  EXPECT_EQ(Textos(r, 15, "etqTotal"), (Linhas{"2", "1", "3", "1", "1", "4"}));
  EXPECT_EQ(Textos(r, 15, "etqTituloTotal").back(), "Total da Empresa: ");
  EXPECT_EQ(r.Document.Pages.size(), 3u);

  r = Rodar({{"pTipo", "2"}, {"pQuebraPagina", "0"}});
  EXPECT_EQ(Textos(r, 14, "etqCabecalho"), (Linhas{"Empresa: Comercial Araucária Ltda"}));
  EXPECT_EQ(Textos(r, 15, "etqTotal"), (Linhas{"4"}));
  EXPECT_EQ(r.Document.Pages.size(), 1u);
}

}  // namespace
