// The external work schedule through the host path on the sample database
// (company 1 contract 1 follows schedule 1, contract 28 schedule 2), and its
// sentence on fixture schedules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORHorarioDeTrabalhoExterno.h"
#include "rtl/Exception.h"

namespace {

using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

Linhas Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  return krwtest::TextosDoObjeto(r.Document, secao, objeto);
}

krwhost::RunResult Rodar(ParamValues p) {
  p.push_back({"pCodigoEmpresa", "1"});
  return krwtest::RunReport("krolORHorarioDeTrabalhoExterno", std::string(), p);
}

class HorarioExterno : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(HorarioExterno, PeriodLimitDayLinesAndOnePagePerEmployee) {
  auto r = Rodar({{"pCodigoFuncContr", "1"}, {"pDataInicial", "01/01/2024"}, {"pDataFinal", "01/02/2024"}});
  const Linhas dias = Textos(r, 11, "etqDia");
  ASSERT_EQ(dias.size(), 32u);
  EXPECT_EQ(dias.front(), "01/01/2024 - Seg");
  EXPECT_EQ(dias.back(), "01/02/2024 - Qui");

  r = Rodar({{"pCodigoFuncContr", "1"}, {"pDataInicial", "01/01/2024"}, {"pDataFinal", "02/02/2024"}});
  EXPECT_TRUE(r.Aborted);
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Text, "O período é maior que 32 dias.");
  EXPECT_TRUE(r.Document.Pages.empty());

  r = Rodar({{"pCodigoFuncContr", "1;28"}, {"pDataInicial", "07/01/2024"}, {"pDataFinal", "07/01/2024"}});
  EXPECT_EQ(Textos(r, 11, "etqDia"), (Linhas{"07/01/2024 - Dom", "07/01/2024 - Dom"}));
  EXPECT_EQ(r.Document.Pages.size(), 2u);
}

TEST_F(HorarioExterno, CodesBeforeTheNames) {
  auto r = Rodar({{"pCodigoFuncContr", "1"}, {"pCodigos", " 1 "}});
  EXPECT_EQ(Textos(r, 8, "etqEmpresa"), (Linhas{"Empresa: 0001 Comercial Araucária Ltda"}));
  EXPECT_EQ(Textos(r, 8, "etqFuncionario"), (Linhas{"Funcionário: 000001 Ana Paula Souza"}));
  r = Rodar({{"pCodigoFuncContr", "1"}, {"pCodigos", "0"}});
  EXPECT_EQ(Textos(r, 8, "etqFuncionario"), (Linhas{"Funcionário: Ana Paula Souza"}));
}

TEST_F(HorarioExterno, SentenceFormsOnTheSampleSchedules) {
  auto r = Rodar({{"pCodigoFuncContr", "1;28"}, {"pOpHorario", "1"}});
  auto dia = [](const char* nome) { return std::string(" ") + nome + " : 08:00 às 12:00 e das 13:00 às 17:00"; };
  EXPECT_EQ(Textos(r, 9, "etqDescrHorario"),
            (Linhas{"Horário: " + dia("segunda-feira") + dia("terça-feira") + dia("quarta-feira") +
                        dia("quinta-feira") + dia("sexta-feira") + " sábado : 08:00 às 12:00, domingo: DSR",
                    "Horário:  segunda-feira : 08:00 às 14:00 terça-feira : 08:00 às 14:00 quarta-feira : 08:00 às "
                    "14:00 quinta-feira : 08:00 às 14:00 sexta-feira : 08:00 às 14:00 sábado, domingo: DSR"}));

  r = Rodar({{"pCodigoFuncContr", "1;28"}, {"pOpHorario", "2"}});
  const Linhas f2 = Textos(r, 9, "etqDescrHorario");
  ASSERT_EQ(f2.size(), 2u);
  EXPECT_EQ(f2[0].substr(0, 83), "Horário:  segunda-feira : 08:00 às 17:00 com 60 minutos de intervalo terça-feira");
  EXPECT_NE(f2[0].find("sexta-feira : 08:00 às 17:00 com 60 minutos de intervalo sábado : 08:00 às 12:00"),
            std::string::npos);
  // Saturday off and the rest day have no entry: left out.
  EXPECT_EQ(f2[1].find("sábado"), std::string::npos);
  EXPECT_EQ(f2[1].find("domingo"), std::string::npos);

  r = Rodar({{"pCodigoFuncContr", "1"}, {"pOpHorario", "3"}});
  EXPECT_EQ(Textos(r, 9, "etqDescrHorario"), (Linhas{"Horário: " + std::string(102, '_')}));

  EXPECT_THROW(Rodar({{"pCodigoFuncContr", "1"}, {"pOpHorario", "x"}}), krwhost::RunInputError);
}

// Contract 6 on the 12x36 (11) is named as a cycle, its days by their place
// in it; contract 8 on schedule 12 works three blocks on Monday, every one
// written.
TEST_F(HorarioExterno, CycleNamedAndEveryBlockWritten) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO FUNCESCALA (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOESCALA) VALUES (1, 6, DATE "
          "'2024-01-01', 11)");
  tx.Exec("INSERT INTO FUNCESCALA (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOESCALA) VALUES (1, 8, DATE "
          "'2024-01-01', 12)");
  const struct {
    const char* forma;
    std::string ciclo, tresBlocos;
  } casos[] = {
      {"1", "Horário: 12x36, ciclo de 2 dias: 1º dia : 07:00 às 19:00 2º dia",
       "Horário:  segunda-feira : 07:00 às 10:00 e das 11:00 às 14:00 e das 15:00 às 18:00 terça-feira : 08:00"},
      {"2", "Horário: 12x36, ciclo de 2 dias: 1º dia : 07:00 às 19:00",
       "Horário:  segunda-feira : 07:00 às 18:00 com 120 minutos de intervalo terça-feira : 08:00"},
  };
  for (const auto& c : casos) {
    const Linhas t = Textos(Rodar({{"pCodigoFuncContr", "6;8"}, {"pOpHorario", c.forma}}), 9, "etqDescrHorario");
    ASSERT_EQ(t.size(), 2u) << c.forma;
    EXPECT_EQ(t[0], c.ciclo);
    EXPECT_EQ(t[1].substr(0, c.tresBlocos.size()), c.tresBlocos);
  }
}

// Records of form 1 with n = 4: name, entry, exit, kind.
rtl::Variant Escala(const std::vector<std::vector<rtl::Variant>>& dias) {
  rtl::Variant v = rtl::Variant::CreateArray({{-1, static_cast<int>(dias.size()) * 4}});
  v[0] = 4;
  int k = 0;
  for (const auto& d : dias) {
    for (int i = 0; i < 4; ++i) v[k + 1 + i] = d[static_cast<size_t>(i)];
    k += 4;
  }
  return v;
}

TEST(HorarioExternoTexto, CompensatedSaturdayOnlyWhenTheRestComesBeforeAnySaturday) {
  // The rest day reached before any Saturday adds the compensated Saturday.
  const rtl::Variant antes = Escala({{"sexta-feira", 480, 720, 1}, {"domingo", -1, -1, 5}, {"sábado", 480, 720, 1}});
  EXPECT_EQ(TkrolORHorarioDeTrabalhoExterno::TextoHorario(1, antes, "domingo"),
            "Horário:  sexta-feira : 08:00 às 12:00, sábado: Compensado, domingo: DSR sábado : 08:00 às 12:00");
  // A Saturday rest never adds it.
  const rtl::Variant sabado = Escala({{"sexta-feira", 480, 720, 1}, {"sábado", -1, -1, 5}});
  EXPECT_EQ(TkrolORHorarioDeTrabalhoExterno::TextoHorario(1, sabado, "sábado"),
            "Horário:  sexta-feira : 08:00 às 12:00, sábado: DSR");
}

// The schedule sentence's section grows with it: the column heads come
// below the whole sentence, a blank line between. Contract 7 on the
// two-week rota (10) has a sentence of five lines of 132 characters;
// contract 1's weekly schedule keeps the section's four lines.
TEST_F(HorarioExterno, HeadsBelowTheWholeScheduleSentence) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO FUNCESCALA (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOESCALA) VALUES (1, 7, DATE "
          "'2024-01-01', 10)");
  const auto r = Rodar({{"pCodigoFuncContr", "1;7"}});
  std::vector<int> distancias;
  for (const auto& p : r.Document.Pages) {
    int sentenca = -1;
    for (const auto& sec : p.Sections) {
      if (sec.Number == 9) sentenca = sec.FirstLine;
      if (sec.Number == 10) distancias.push_back(sec.FirstLine - sentenca);
    }
  }
  EXPECT_EQ(distancias, (std::vector<int>{4, 6}));
  const auto sentencas = Textos(r, 9, "etqDescrHorario");
  ASSERT_EQ(sentencas.size(), 2u);
  EXPECT_NE(sentencas[1].find("sábado, domingo: DSR"), std::string::npos) << sentencas[1];
}

}  // namespace
