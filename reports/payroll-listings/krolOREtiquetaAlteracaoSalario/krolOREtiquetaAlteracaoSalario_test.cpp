// The salary-change labels through the host path, on contracts of their own
// (company 1 from 75, company 2 from 37).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using krwtest::ParamValues;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

// The default formaCalculo of 1 keeps a contract out of the class-value query, which accepts only
// 2 and 3; a teacher must pass one of those.
void Contrato(krwtest::TestTransaction& tx, int empresa, int contrato, int escala, int formaCalculo = 1) {
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa},
                             {"CODIGOFUNCCONTR", contrato},
                             {"CODIGOFUNC", 100},
                             {"NOMEFUNC", "Contrato " + std::to_string(contrato)},
                             {"DATAADM", Data(2023, 1, 2)},
                             {"FORMACALCULO", formaCalculo}});
  // Schedule 0 stands for no schedule row at all, the case in which the label's times must come
  // out empty.
  if (escala != 0)
    tx.Insert("FUNCESCALA", {{"CODIGOEMPRESA", empresa},
                             {"CODIGOFUNCCONTR", contrato},
                             {"DATAINICIAL", Data(2023, 1, 2)},
                             {"CODIGOESCALA", escala}});
}

// Leaving out efeito stores an empty value, so the label falls back to the start date. SEQ is
// fixed at 1, which is what the class values' SEQFUNCSALARIO must match.
void Alteracao(krwtest::TestTransaction& tx, int empresa, int contrato, rtl::Variant data,
               const std::string& valor, rtl::Variant efeito = {}) {
  tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", empresa},
                            {"CODIGOFUNCCONTR", contrato},
                            {"DATAINICIAL", data},
                            {"SEQ", 1},
                            {"TIPOSALARIO", 1},
                            {"VALORSAL", valor},
                            {"DATAEFEITO", efeito}});
}

// A teacher (2/37, schedule 1) with four class types in one change, the
// fourth under reason 1; an employee without class types (1/75, schedule 2)
// whose change has a date of effect; one without a schedule (1/76).
void Cenario(krwtest::TestTransaction& tx) {
  Contrato(tx, 1, 75, 2);
  Alteracao(tx, 1, 75, Data(2024, 1, 15), "2100.00", Data(2024, 1, 20));
  Contrato(tx, 1, 76, 0);
  Alteracao(tx, 1, 76, Data(2024, 1, 16), "1800.00");
  Contrato(tx, 2, 37, 1, 2);
  // The zero salary tells the two branches apart: a teacher's label showing 0,00 would have taken
  // the main row's salary instead of the class value.
  Alteracao(tx, 2, 37, Data(2024, 1, 10), "0.00");
  // These are not in alphabetical order, so the expected Artes, Biologia, Geometria can come only
  // from the query's sort by description, not from the codes.
  const char* nomes[] = {"Geometria", "Artes", "Biologia", "Redação"};
  // The codes run from 91 to 94 and the values from 30.50 to 33.50. Redação, with t = 3, gets
  // reason 1, so 33,50 must not appear on a label.
  for (int t = 0; t < 4; ++t) {
    tx.Insert("PROFTIPOAULA",
              {{"CODIGOEMPRESA", 2}, {"CODIGOPROFTIPOAULA", 91 + t}, {"DESCRPROFTIPOAULA", nomes[t]}});
    tx.Insert("FUNCCONTRATOPROF", {{"CODIGOEMPRESA", 2},
                                   {"CODIGOFUNCCONTR", 37},
                                   {"DATAINICIAL", Data(2023, 1, 2)},
                                   {"CODIGOPROFTIPOAULA", 91 + t},
                                   {"CODIGOMOTIVO", t == 3 ? 1 : 3}});
    // Date and sequence repeat those of the FUNCSALARIO row because the query joins on both; a
    // mismatch would drop the class value.
    tx.Insert("FUNCSALARIOPROF", {{"CODIGOEMPRESA", 2},
                                  {"CODIGOFUNCCONTR", 37},
                                  {"CODIGOPROFTIPOAULA", 91 + t},
                                  {"DATAINICIAL", Data(2024, 1, 10)},
                                  {"VALORAULA", std::to_string(30 + t) + ".50"},
                                  {"SEQFUNCSALARIO", 1}});
  }
}

// The contract intervals are added to each run to confine it to the scenario's number ranges; they
// apply to whichever company a contract belongs to.
krwhost::RunResult Rodar(ParamValues p = {}) {
  p.push_back({"pCodigoFuncContr", "75..79;37..39"});
  return krwtest::RunReport("krolOREtiquetaAlteracaoSalario", std::string(), p);
}

// Blank time and class-type parameters leave spaces at the end of the text, which would otherwise
// make the comparisons depend on padding.
Linhas Aparados(Linhas l) {
  for (auto& s : l) s = rtl::Trim(s);
  return l;
}

class EtiquetaAlteracao : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// Three changes give five labels: one each for contracts 75 and 76, and three for teacher 37.
TEST_F(EtiquetaAlteracao, OneLabelPerChangeOrPerClassType) {
  krwtest::TestTransaction tx;
  Cenario(tx);
  auto r = Rodar();
  ASSERT_TRUE(r.Messages.empty());
  // Contract 75 shows its date of effect, 20/01, rather than its start, 15/01; the others have no
  // date of effect and show their start dates.
  EXPECT_EQ(Textos(r, 8, "etqData"),
            (Linhas{"Alteração a partir de 20/01/2024", "Alteração a partir de 16/01/2024",
                    "Alteração a partir de 10/01/2024", "Alteração a partir de 10/01/2024",
                    "Alteração a partir de 10/01/2024"}));
  EXPECT_EQ(Textos(r, 8, "etqValor"),
            (Linhas{"Novo valor: 2.100,00", "Novo valor: 1.800,00", "Novo valor: 31,50", "Novo valor: 32,50",
                    "Novo valor: 30,50"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "etqTipoAula")),
            (Linhas{"", "", "Tipo de Aula: Artes", "Tipo de Aula: Biologia", "Tipo de Aula: Geometria"}));
  // Two marks a day, blanks after; no schedule empties the times the label
  // before left; four marks a day.
  EXPECT_EQ(Aparados(Textos(r, 8, "etqHorario")),
            (Linhas{"Horário: 08:00 14:00", "Horário:", "Horário: 08:00 12:00 13:00 17:00",
                    "Horário: 08:00 12:00 13:00 17:00", "Horário: 08:00 12:00 13:00 17:00"}));
  // Three across, then the next row.
  std::vector<std::pair<int, int>> celulas;
  for (const auto& s : r.Document.Pages.at(0).Sections)
    if (s.Number == 8) celulas.push_back({s.FirstLine, s.Objects.at(0).Column});
  EXPECT_EQ(celulas, (std::vector<std::pair<int, int>>{{0, 0}, {0, 44}, {0, 88}, {10, 0}, {10, 44}}));
}

// With a class type typed, contracts 75 and 76 find nothing in the cursor and are skipped instead
// of printing their salary.
TEST_F(EtiquetaAlteracao, ClassTypeFilterLeavesOutEmployeesWithoutClassTypes) {
  krwtest::TestTransaction tx;
  Cenario(tx);
  auto r = Rodar({{"pCodigoProfTipoAula", "92"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 8, "etqTipoAula"), (Linhas{"Tipo de Aula: Artes"}));
  // The class-value rows must be of the change's own date.
  auto fora = Rodar({{"pCodigoProfTipoAula", "92"}, {"pDataInicial", "11/01/2024"}});
  // The teacher's change of 10/01 falls one day before the limit, so the cursor is empty and the
  // class-type filter skips each main row.
  EXPECT_TRUE(Textos(fora, 8, "etqTipoAula").empty());
}

}  // namespace
