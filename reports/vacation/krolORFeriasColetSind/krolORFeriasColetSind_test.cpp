// The collective-vacation letter to the unions of the selected employees:
// company 1's contracts belong to union 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListagemFeriasTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"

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

// One letter per union in force on the letter's date: a contract's latest
// union row on or before it (a row from that very day counts, a later one
// does not), none for a contract whose only row is later or who left.
TEST(FeriasColetSind, UnionInForceOnTheLettersDate) {
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
  krwtest::TestTransaction tx;
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Alfa"}, {"TIPOINSCR", 1},
                        {"INSCRFEDERAL", "11222333000181"}});
  for (int s = 1; s <= 4; ++s)
    tx.Insert("SINDICATO", {{"CODIGOSIND", s}, {"NOMESIND", "Sindicato " + std::to_string(s)}, {"MESDATABASE", 3}});
  struct Vinculo {
    int contrato, sind, ano, mes, dia;
  };
  // The letter is dated 05/03/2024.
  const Vinculo vinculos[] = {
      {1, 1, 2020, 1, 1}, {1, 2, 2024, 3, 6},  // union 2 only from the day after: union 1
      {2, 4, 2020, 1, 1}, {2, 3, 2024, 3, 5},  // union 3 from that very day
      {3, 4, 2024, 6, 1},                      // its only row is later: none
      {4, 4, 2020, 1, 1},                      // left before the date: none
  };
  for (int c = 1; c <= 4; ++c) {
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", c}, {"NOMEFUNC", "F" + std::to_string(c)}});
    tx.Insert("FUNCCONTRATO",
              {{"CODIGOEMPRESA", 1},
               {"CODIGOFUNCCONTR", c},
               {"CODIGOFUNC", c},
               {"NOMEFUNC", "F" + std::to_string(c)},
               {"DATAADM", rtl::EncodeDate(2019, 1, 1)},
               {"DATADEM", c == 4 ? rtl::Variant(rtl::EncodeDate(2024, 3, 5)) : rtl::Variant()}});
  }
  for (const auto& v : vinculos)
    tx.Insert("FUNCSINDICATO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOFUNCCONTR", v.contrato},
                                {"DATAINICIAL", rtl::EncodeDate(v.ano, v.mes, v.dia)},
                                {"CODIGOSIND", v.sind}});
  EXPECT_EQ(Textos(Rodar("1", ""), 8, "etqDest"), (Linhas{"Ao Sindicato 1", "Ao Sindicato 3"}));
}

}  // namespace
