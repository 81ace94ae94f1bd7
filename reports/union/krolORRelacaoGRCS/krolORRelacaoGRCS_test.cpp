// The union contribution lists through the host path on the sample database
// (company 1, December 2023: establishment 1 has contracts 2 and 3 in union
// 1, kinds 1 and 4, and contract 28 in union 2, on leave).
#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RelacaoGRCS.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

krwhost::RunResult Rodar(const std::string& relatorio, ParamValues p) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  p.emplace_back("pCodigoEmpresa", "1");
  // The cases are December 2023's union contributions; the March 2024 payroll
  // deducts the union contribution of every member, its own listing.
  if (std::none_of(p.begin(), p.end(), [](const auto& v) { return v.first == "pCodigoPerCalculo"; }))
    p.emplace_back("pCodigoPerCalculo", "202312");
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + relatorio + ".json");
  return krwtest::RunReport(relatorio, def, p);
}

// Captions (section 10) and totals (section 9) in print order.
Linhas Linhas910(const krwhost::RunResult& r) {
  Linhas out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      for (const auto& o : s.Objects)
        if ((s.Number == 10 && o.Name == "etqLegenda") || (s.Number == 9 && o.Name == "etqR0"))
          out.push_back(std::to_string(s.Number) + "|" + o.Text);
  return out;
}

TEST(RelacaoGRCS, KindsOfOneUnionInOneEstablishment) {
  auto r = Rodar("krolORRelacaoGRCS", {{"pQuebra", "8"}, {"pCodigoEstab", "1"}, {"pCodigoSind", "1"}});
  EXPECT_EQ(Linhas910(r), (Linhas{"10|Filial: 1 - Matriz Curitiba",
                                  "10|Sindicato: 1 - Sindicato dos Empregados no Comércio",
                                  "10|   Tipo GRCS: 1 - Contribuição Sindical ",
                                  "9|   Total do Tipo GRCS: 1 - Contribuição Sindical ",
                                  "10|    Tipo GRCS: 4 - Mensalidade Sindical  ",
                                  "9|   Total do Tipo GRCS: 4 - Mensalidade Sindical  ",
                                  // Too long for the totals' column: a line of its own.
                                  "10|Total do Sindicato: 1 - Sindicato dos Empregados no Comércio", "9|",
                                  "9|Total da Filial: 1 - Matriz Curitiba",
                                  "9|Total da Empresa: 1 - Comercial Araucária Ltda"}));
  EXPECT_EQ(Secoes(r), (std::vector<int>{10, 10, 10, 8, 8, 9, 10, 8, 9, 10, 9, 9, 9}));
  EXPECT_EQ(Textos(r, 9, "etqR3"), (Linhas{"Qtd: 2", "Qtd: 1", "Qtd: 3", "Qtd: 3", "Qtd: 3"}));
  EXPECT_NE(Textos(r, 9, "etqR1")[0].find("151,71"), std::string::npos) << Textos(r, 9, "etqR1")[0];
  EXPECT_NE(Textos(r, 9, "etqR2")[0].find("4.551,45"), std::string::npos) << Textos(r, 9, "etqR2")[0];
}

TEST(RelacaoGRCS, OrgLevelsOnlyWithTheOrgOptions) {
  auto r6 = Rodar("krolORRelacaoGRCS", {{"pQuebra", "6"}, {"pNivelOrg", "2"}, {"pCodigoFuncContr", "3"}});
  EXPECT_EQ(Linhas910(r6), (Linhas{"10|Filial: 1 - Matriz Curitiba", "10|Organograma[1]: 01 - Administração",
                                   "10|   Organograma[2]: 01.02 - Recursos Humanos",
                                   "10|      Sindicato: 1 - Sindicato dos Empregados no Comércio",
                                   "10|      Total do Sindicato: 1 - Sindicato dos Empregados no Comércio", "9|",
                                   "9|   Total do Organograma[2]: 01.02 - Recursos Humanos",
                                   "9|Total do Organograma[1]: 01 - Administração",
                                   "9|Total da Filial: 1 - Matriz Curitiba",
                                   "9|Total da Empresa: 1 - Comercial Araucária Ltda"}));
  auto r5 = Rodar("krolORRelacaoGRCS", {{"pQuebra", "5"}, {"pNivelOrg", "2"}, {"pCodigoFuncContr", "3"}});
  EXPECT_EQ(Linhas910(r5).size(), 6u);
}

TEST(RelacaoGRCS, SituationKindOutsideTheTableAndPageEnds) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  krwtest::TestTransaction tx;
  // December's cases only (the March 2024 payroll's contributions aside).
  tx.Exec("DELETE FROM GRCS WHERE CODIGOPERCALCULO = 202404");
  // Contract 3: an accident leave (situation 4, of kind 27) in force;
  // contract 2: a kind 9.
  tx.Exec("INSERT INTO AFASTAMENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAFAST, CODIGOSIT) VALUES (1, 3, "
          "DATE '2023-12-01', 4)");
  tx.Exec("INSERT INTO GRCS (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, TIPOGRCS, CODIGOSIND, TOTALREM, "
          "VALORCONTRIB) VALUES (1, 202312, 2, 9, 1, 100, 1)");
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRelacaoGRCS.json");
  auto r = krwtest::RunReport("krolORRelacaoGRCS", def,
                              {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "2;3;28"}, {"pQuebra", "7"}});
  EXPECT_EQ(Textos(r, 8, "etqSituacao"),
            (Linhas{"Trabalhando", "Trabalhando", "Trabalhando", "Trabalhando", "Licença sem remuneração"}));
  EXPECT_EQ(Textos(r, 10, "etqLegenda")[3], " Tipo GRCS: 9 - 9");

  // Option 2 with page ends up to the establishment: one page each.
  auto p2 = krwtest::RunReport("krolORRelacaoGRCS", def,
                               {{"pCodigoFuncContr", "1..3"}, {"pQuebra", "2"}, {"pQuebraPagina", "2"}});
  EXPECT_EQ(p2.Document.Pages.size(), 3u);
  auto p1 = krwtest::RunReport("krolORRelacaoGRCS", def,
                               {{"pCodigoFuncContr", "1..3"}, {"pQuebra", "2"}, {"pQuebraPagina", "1"}});
  EXPECT_EQ(p1.Document.Pages.size(), 2u);
}

TEST(RelacaoGRCS, TheTwoListsDifferInLeadingKeysAndOptionZero) {
  // By union, option 0: the main query's order, no captions or totals.
  auto s0 = Rodar("krolORRelacaoSind", {{"pQuebra", "0"}, {"pCodigoFuncContr", "1..3"}});
  EXPECT_EQ(Textos(s0, 8, "etqContrato"), (Linhas{"1", "1", "2", "2", "3"}));
  EXPECT_TRUE(Linhas910(s0).empty());
  // Periods before companies in the list by kind, companies first in the list
  // by union: with company 2 also in December and company 1 also in January,
  // the company groups alternate only in the former.
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  krwtest::TestTransaction tx;
  tx.Exec("DELETE FROM GRCS WHERE CODIGOPERCALCULO = 202404");
  // (Company 2's December 2023 payroll is in the sample.)
  tx.Exec("INSERT INTO GRCS (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, TIPOGRCS, CODIGOSIND, TOTALREM, "
          "VALORCONTRIB) VALUES (2, 202312, 1, 1, 2, 100, 1)");
  tx.Exec("INSERT INTO GRCS (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, TIPOGRCS, CODIGOSIND, TOTALREM, "
          "VALORCONTRIB) VALUES (1, 202401, 1, 1, 1, 100, 1)");
  const std::string dir = krwtest::BinaryDir() + "/plugins/";
  auto gk = krwtest::RunReport("krolORRelacaoGRCS", dir + "krolORRelacaoGRCS.json", {{"pQuebra", "1"}});
  auto sk = krwtest::RunReport("krolORRelacaoSind", dir + "krolORRelacaoSind.json", {{"pQuebra", "1"}});
  EXPECT_EQ(Textos(gk, 9, "etqR0").size(), 4u);
  EXPECT_EQ(Textos(sk, 9, "etqR0").size(), 2u);
  EXPECT_EQ(Sindicato::TRelacaoGRCSBase::TextoTipoGRCS("5"), "Taxa Reversão Salarial");
}

TEST(RelacaoGRCS, CancelPrintsNoClosingLines) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  krwhost::RunOptions op;
  op.Deliverable = "krolORRelacaoSind";
  op.DefinitionPath = krwtest::BinaryDir() + "/plugins/krolORRelacaoSind.json";
  op.Params = {{"pCodigoEmpresa", "1"}, {"pQuebra", "5"}};
  op.Progress = [](int, int) { return true; };
  auto r = krwhost::RunReport(op);
  EXPECT_EQ(Textos(r, 8, "etqContrato").size(), 1u);
  EXPECT_TRUE(Textos(r, 9, "etqR0").empty());
}

}  // namespace
