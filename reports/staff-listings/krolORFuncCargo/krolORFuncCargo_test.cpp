// Employees by function and position through the host path, on contracts of
// their own (company 1 from 191) in establishments of their own (56, 57).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"

namespace {

using listagemteste::Textos;
using Linhas = std::vector<std::string>;

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

// All contracts share person 100 and differ only in number and establishment. The location starts
// on the admission date, so the contract has an establishment from its first day.
void Contrato(krwtest::TestTransaction& tx, int contrato, int estab) {
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", contrato},
                             {"CODIGOFUNC", 100},
                             {"NOMEFUNC", "Contrato " + std::to_string(contrato)},
                             {"DATAADM", Data(2023, 1, 2)},
                             {"CODIGOFUNCAO", 1}});
  tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1},
                          {"CODIGOFUNCCONTR", contrato},
                          {"DATATRANSF", Data(2023, 1, 2)},
                          {"CODIGOESTAB", estab},
                          {"CLASSIFORGAN", "01"}});
}

// Establishment 56 transferred to another office, 57 not; two employees in
// each.
void Cenario(krwtest::TestTransaction& tx) {
  tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 56}, {"NOMEESTAB", "Transferida"}, {"TRANSFERIDAESCRITORIO", 1}});
  tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 57}, {"NOMEESTAB", "Mantida"}});
  // The establishments alternate, so skipped rows lie before and between the printed ones; a loop
  // that stopped at the first transferred row would print nothing.
  Contrato(tx, 191, 56);
  Contrato(tx, 192, 57);
  Contrato(tx, 193, 56);
  Contrato(tx, 194, 57);
}

// The report reads the active company while it runs, so the variable is set just before and erased
// afterwards to keep it from reaching the next run. The default range 191..194 limits the listing
// to the contracts of Cenario.
krwhost::RunResult Rodar(const std::string& ativa, const std::string& contratos = "191..194") {
  krw::ConfiguracoesHost().VariaveisHost["gCodigoEmpresaAtiva"] = ativa;
  auto r = krwtest::RunReport("krolORFuncCargo", std::string(), krwtest::ParamValues{{"pCodigoFuncContr", contratos}});
  krw::ConfiguracoesHost().VariaveisHost.erase("gCodigoEmpresaAtiva");
  return r;
}

class FuncCargo : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(FuncCargo, FunctionColumnsFollowTheActiveCompanyAndTransferredAreSkipped) {
  krwtest::TestTransaction tx;
  Cenario(tx);
  struct Caso {
    std::string ativa;
    bool funcao;
  };
  // Company 1 uses functions, 2 does not, 9 has no settings row; no active
  // company, or a text that is no code, hides them.
  const Caso casos[] = {{"", false}, {"1", true}, {"2", false}, {"9", false}, {"1 or 1=1", false}};
  for (const Caso& c : casos) {
    auto r = Rodar(c.ativa);
    ASSERT_TRUE(r.Messages.empty()) << c.ativa;
    EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"192", "194"})) << c.ativa;
    // Contracts 192 and 194 each print one function code and one description, hence 2; the
    // headings in section 1 are expected once.
    const size_t n = c.funcao ? 2 : 0;
    EXPECT_EQ(Textos(r, 8, "Step_1.Codigofuncao").size(), n) << c.ativa;
    EXPECT_EQ(Textos(r, 8, "Step_1.Descrfuncao").size(), n) << c.ativa;
    EXPECT_EQ(Textos(r, 1, "Etiqueta4").size(), c.funcao ? 1u : 0u) << c.ativa;
    EXPECT_EQ(Textos(r, 1, "Etiqueta7").size(), c.funcao ? 1u : 0u) << c.ativa;
  }
}

TEST_F(FuncCargo, AllTransferredPrintsNothing) {
  krwtest::TestTransaction tx;
  Cenario(tx);
  // Contracts 191 and 193 are both in establishment 56, so every row of the query is skipped
  // although the query itself is not empty.
  EXPECT_TRUE(Textos(Rodar("1", "191;193"), 8, "etqContrato").empty());
  // The company flag alone is enough.
  tx.Exec("UPDATE EMPRESA SET TRANSFERIDAESCRITORIO = 1 WHERE CODIGOEMPRESA = 1");
  // The default range includes 192 and 194, whose establishment 57 has no flag, so only the flag
  // on company 1 can empty this listing.
  EXPECT_TRUE(Textos(Rodar("1"), 8, "etqContrato").empty());
}

}  // namespace
