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

TEST(FeriasColetSind, SelectedCompanyNamedInEveryCopy) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  // The letter names the selected company and its CNPJ whatever the active
  // company is, set or not; never a company code.
  for (const char* ativa : {"2", ""}) {
    if (*ativa)
      krw::ConfiguracoesHost().VariaveisHost["gCodigoEmpresaAtiva"] = ativa;
    else
      krw::ConfiguracoesHost().VariaveisHost.erase("gCodigoEmpresaAtiva");
    const auto r = Rodar("2");
    EXPECT_EQ(Textos(r, 8, "etqTexto1"),
              Linhas(2, "A Comercial Araucária Ltda, inscrita sob o número 11.222.333/0001-81, comunica que concederá "
                        "férias coletivas aos seus empregados"))
        << ativa;
    EXPECT_EQ(Textos(r, 8, "etqDest").at(0), "Ao Sindicato dos Empregados no Comércio");
  }
  // No copies: refused before the run; no rows: only the copies read.
  EXPECT_THROW(Rodar("0"), krwhost::RunInputError);
  EXPECT_TRUE(Textos(Rodar("1", "999"), 8, "etqDest").empty());
  EXPECT_ANY_THROW(Rodar("x", "999"));
}

}  // namespace
