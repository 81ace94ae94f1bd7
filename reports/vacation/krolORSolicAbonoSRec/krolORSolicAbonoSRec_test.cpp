// The cash-bonus request without receipt: one letter per employee of the
// selection (company 1 contracts 3 and 5), dated by the panel's date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListagemFeriasTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using listagemferias::Textos;
using Linhas = std::vector<std::string>;

// The defaults give a valid period and two contracts, hence two letters in the tests below; the
// issue date is fixed at 05/03/2024, the date a dated letter must print.
krwhost::RunResult Rodar(const char* local, const char* inicio = "01/03/2023", const char* contratos = "3;5") {
  return krwtest::RunReport("krolORSolicAbonoSRec", std::string(),
                            {{"pCodigoEmpresa", "1"},
                             {"pCodigoFuncContr", contratos},
                             {"pDataInicial", inicio},
                             {"pDataFinal", "28/02/2025"},
                             {"pDataEmissao", "05/03/2024"},
                             {"pImpLocalData", local}});
}

TEST(SolicAbonoSRec, OneDateForEveryLetter) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  const auto r = Rodar("1");
  EXPECT_EQ(Textos(r, 8, "EtqDataPgto"), (Linhas{", 5 de março de 2024", ", 5 de março de 2024"}));
  // "00" is not the exact text "1", so both letters print with an empty date.
  EXPECT_EQ(Textos(Rodar("00"), 8, "EtqDataPgto"), (Linhas{"", ""}));
  EXPECT_EQ(Textos(Rodar("2"), 8, "EtqNomeCidade"), (Linhas{"Curitiba", "Curitiba"}));
}

TEST(SolicAbonoSRec, PeriodCheckOnlyWithRows) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  // 01/03/2025 is the day after the final date, 28/02/2025, so the period is inverted. It throws
  // when there are rows; contract 999 selects none and the run ends before the check.
  EXPECT_ANY_THROW(Rodar("1", "01/03/2025"));
  EXPECT_TRUE(Textos(Rodar("1", "01/03/2025", "999"), 8, "etqTitulo").empty());
}

}  // namespace
