// The collective-vacation letter to the unions of the selected employees:
// company 1's contracts belong to union 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListagemFeriasTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/HostServices.h"

namespace {

using listagemferias::Textos;
using Linhas = std::vector<std::string>;

krwhost::RunResult Rodar(const char* copias, const char* contratos = "1;2") {
  return krwtest::RunReport("krolORFeriasColetSind", std::string(),
                            {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", contratos}, {"pCopias", copias}});
}

TEST(FeriasColetSind, ActiveCompanyInEveryCopy) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  krw::ConfiguracoesHost().VariaveisHost["gCodigoEmpresaAtiva"] = "2";
  auto r = Rodar("2");
  EXPECT_EQ(Textos(r, 8, "etqTexto1").size(), 2u);
  for (const auto& t : Textos(r, 8, "etqTexto1")) EXPECT_EQ(t.find("A empresa de código 2 "), 0u) << t;
  EXPECT_EQ(Textos(r, 8, "etqDest").at(0), "Ao Sindicato dos Empregados no Comércio");
  // No active company: 0; no copies: nothing; no rows: only the copies read.
  krw::ConfiguracoesHost().VariaveisHost.erase("gCodigoEmpresaAtiva");
  EXPECT_EQ(Textos(Rodar("1"), 8, "etqTexto1").at(0).find("A empresa de código 0 "), 0u);
  EXPECT_EQ(krwtest::TextosDoObjeto(Rodar("0").Document, 0, "SemRegistros"), std::vector<std::string>{"Nenhum registro selecionado."});
  EXPECT_TRUE(Textos(Rodar("1", "999"), 8, "etqDest").empty());
  EXPECT_ANY_THROW(Rodar("x", "999"));
}

}  // namespace
