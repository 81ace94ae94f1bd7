// The time-card labels: the time rules on schedule arrays, and both label
// deliverables through the host path on contracts of their own (company 1
// from 191) with schedules of their own (from 55).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EtiquetaHorario.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using etiquetahorario::THorarios;
using krwtest::ParamValues;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

// A schedule array as the schedule service lays it out: element 0 the
// record length n, then per day its name, n - 2 marks and its kind.
rtl::Variant Escala(int n, const std::vector<std::vector<int>>& dias) {
  rtl::Variant v = rtl::Variant::CreateArray({{-1, n * static_cast<int>(dias.size())}});
  v[-1] = 99;
  v[0] = n;
  int t = 0;
  for (const auto& marcas : dias) {
    v[t + 1] = "dia";
    for (int i = 0; i < n - 2; ++i) v[t + 2 + i] = marcas.at(static_cast<size_t>(i));
    v[t + n] = 1;
    t += n;
  }
  return v;
}

std::string Texto(const rtl::Variant& m) { return std::to_string(m.AsInteger()); }

TEST(EtiquetaHorarioRegras, TimesTakenFromTheSchedule) {
  struct Caso {
    const char* nome;
    rtl::Variant escala;
    THorarios esperado;
  };
  const Caso casos[] = {
      {"unknown schedule", rtl::Variant::CreateArray({{-1, 0}}), {}},
      {"four marks a day: the first day's",
       Escala(6, {{480, 720, 780, 1020}, {420, 700, 760, 1000}, {-1, -1, -1, -1}}),
       {"480", "720", "780", "1020"}},
      {"two marks a day: blanks after", Escala(4, {{480, 840}, {480, 840}}), {"480", "840", " ", " "}},
      // Unused on the first day but used on a later one: empty, never -1.
      {"first day off", Escala(6, {{-1, -1, -1, -1}, {480, 720, 780, 1020}, {-1, -1, -1, -1}}), {}},
      {"first day half", Escala(6, {{480, 720, -1, -1}, {480, 720, 780, 1020}, {-1, -1, -1, -1}}),
       {"480", "720", "", ""}},
      // Only the last day uses the slots: nothing examined uses them.
      {"only the last day works", Escala(6, {{-1, -1, -1, -1}, {480, 720, 780, 1020}}), {}},
      {"three blocks a day", Escala(8, {{420, 600, 660, 840, 900, 1080}, {420, 600, 660, 840, 900, 1080}}), {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(etiquetahorario::HorariosDaEscala(c.escala, Texto), c.esperado) << c.nome;
}

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

void Contrato(krwtest::TestTransaction& tx, int contrato, int escala) {
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", contrato},
                             {"CODIGOFUNC", 100},
                             {"NOMEFUNC", "Contrato " + std::to_string(contrato)},
                             {"DATAADM", Data(2023, 1, 2)}});
  if (escala != 0)
    tx.Insert("FUNCESCALA", {{"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", contrato},
                             {"DATAINICIAL", Data(2023, 1, 2)},
                             {"CODIGOESCALA", escala}});
}

// Schedule 55: Monday off, Tuesday to Friday 08:00-12:00 13:00-17:00,
// Saturday 08:00-12:00, Sunday rest. Schedule 56: Monday off, Tuesday
// worked (the last day, never examined).
void Escalas(krwtest::TestTransaction& tx) {
  tx.Insert("ESCALA", {{"CODIGOESCALA", 55}, {"DESCRESCALA", "Folga na segunda"}});
  tx.Insert("ESCALA", {{"CODIGOESCALA", 56}, {"DESCRESCALA", "Dois dias"}});
  const int horarios[] = {13, 10, 10, 10, 10, 11, 12};
  for (int d = 0; d < 7; ++d)
    tx.Insert("ESCALADETALHE", {{"CODIGOESCALA", 55}, {"DATA", Data(2024, 1, 1 + d)}, {"CODIGOHORARIO", horarios[d]}});
  tx.Insert("ESCALADETALHE", {{"CODIGOESCALA", 56}, {"DATA", Data(2024, 1, 1)}, {"CODIGOHORARIO", 13}});
  tx.Insert("ESCALADETALHE", {{"CODIGOESCALA", 56}, {"DATA", Data(2024, 1, 2)}, {"CODIGOHORARIO", 10}});
}

class EtiquetaHorario : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

Linhas Aparados(Linhas l) {
  for (auto& s : l) s = rtl::Trim(s);
  return l;
}

TEST_F(EtiquetaHorario, BothDeliverablesPrintTheSameTimesAndNeverThePreviousLabels) {
  krwtest::TestTransaction tx;
  Escalas(tx);
  // Four marks; none; two marks; four marks again; the first day off; four
  // marks; only the last day worked.
  const int escalas[] = {1, 0, 2, 1, 55, 1, 56};
  for (int i = 0; i < 7; ++i) Contrato(tx, 191 + i, escalas[i]);
  const Linhas turno1{"Entrada: 08:00  Saída: 12:00", "Entrada:   Saída:", "Entrada: 08:00  Saída: 14:00",
                      "Entrada: 08:00  Saída: 12:00", "Entrada:   Saída:",  "Entrada: 08:00  Saída: 12:00",
                      "Entrada:   Saída:"};
  const Linhas turno2{"Entrada: 13:00  Saída: 17:00", "Entrada:   Saída:", "Entrada:    Saída:",
                      "Entrada: 13:00  Saída: 17:00", "Entrada:   Saída:",  "Entrada: 13:00  Saída: 17:00",
                      "Entrada:   Saída:"};
  for (const char* entregavel : {"krolOREtiquetaSPer", "krolOREtiquetaPeriodo"}) {
    auto r = krwtest::RunReport(entregavel, std::string(), ParamValues{{"pCodigoFuncContr", "191..197"}});
    ASSERT_TRUE(r.Messages.empty()) << entregavel;
    EXPECT_EQ(Aparados(Textos(r, 8, "etqTurno1")), turno1) << entregavel;
    EXPECT_EQ(Aparados(Textos(r, 8, "etqTurno2")), turno2) << entregavel;
    // Labels are cells of the sheet: three across, then the next row.
    std::vector<std::pair<int, int>> celulas;
    for (const auto& s : r.Document.Pages.at(0).Sections)
      if (s.Number == 8) celulas.push_back({s.FirstLine, s.Objects.at(0).Column});
    EXPECT_EQ(celulas.size(), 7u);
    EXPECT_EQ(celulas.at(3), (std::pair<int, int>{9, 0})) << entregavel;
  }
}

TEST_F(EtiquetaHorario, EmptyQueryPrintsNoLabel) {
  for (const char* entregavel : {"krolOREtiquetaSPer", "krolOREtiquetaPeriodo"}) {
    auto r = krwtest::RunReport(entregavel, std::string(), ParamValues{{"pCodigoFuncContr", "191..197"}});
    EXPECT_TRUE(Textos(r, 8, "etqNome").empty()) << entregavel;
  }
}

}  // namespace
