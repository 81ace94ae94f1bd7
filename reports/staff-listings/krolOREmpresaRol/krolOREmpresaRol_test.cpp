// The company register listing through the host path, on companies of its
// own (40 and 41).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using Secs = std::vector<int>;

// The report's sections (the host's page headers and its "no records" line
// left out).
Secs Secoes(const krwhost::RunResult& r) {
  Secs s;
  for (int n : listagemteste::Secoes(r))
    if (n != 0) s.push_back(n);
  return s;
}

// Company 40 with establishments 1 and 2 of three units each; company 41
// whose only establishment has the code of company 40's last one.
void Cenario(krwtest::TestTransaction& tx) {
  for (int e : {40, 41}) tx.Insert("EMPRESA", {{"CODIGOEMPRESA", e}, {"NOMEEMPRESA", "Empresa " + std::to_string(e)}});
  for (auto [empresa, estab] : {std::pair{40, 1}, {40, 2}, {41, 2}}) {
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", empresa}, {"CODIGOESTAB", estab}, {"NOMEESTAB", "Estab"}});
    for (int u = 1; u <= (empresa == 40 ? 3 : 1); ++u)
      tx.Insert("ORGANOGRAMA", {{"CODIGOEMPRESA", empresa},
                                {"CLASSIFORGAN", std::to_string(estab) + "." + std::to_string(u)},
                                {"DESCRORGAN", "Unidade"},
                                {"CODIGOESTAB", estab}});
  }
}

class EmpresaRol : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(EmpresaRol, SectionsByCompanyAndEstablishmentChange) {
  krwtest::TestTransaction tx;
  Cenario(tx);
  struct Caso {
    std::string empresas, detalhe;
    Secs esperado;
  };
  const Caso casos[] = {
      {"40", "1", {8, 9, 10, 11, 11, 11, 9, 10, 11, 11, 11}},
      {"40", "0", {8, 9, 9}},
      {"40..41", "1", {8, 9, 10, 11, 11, 11, 9, 10, 11, 11, 11, 8, 9, 10, 11}},
      {"40..41", "0", {8, 9, 9, 8, 9}},
      {"44", "1", {}},
  };
  for (const Caso& c : casos) {
    auto r = krwtest::RunReport("krolOREmpresaRol", std::string(),
                                {{"pCodigoEmpresa", c.empresas}, {"pImprimeDetalheOrg", c.detalhe}});
    EXPECT_EQ(Secoes(r), c.esperado) << c.empresas << " " << c.detalhe;
  }
  EXPECT_THROW(krwtest::RunReport("krolOREmpresaRol", std::string(),
                                  {{"pCodigoEmpresa", "40"}, {"pImprimeDetalheOrg", "x"}}),
               std::exception);
}

}  // namespace
