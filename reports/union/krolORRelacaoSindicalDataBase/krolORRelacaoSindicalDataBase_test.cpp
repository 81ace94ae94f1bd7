// Unions by base month on a fixture: unions 1 and 2 in March, 3 in July;
// union 1 with two companies (one of them with two employees and a dismissed
// one), union 2 only with a dismissed employee, union 3 with none.
#include "krolORRelacaoSindicalDataBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using listagemteste::PorPagina;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

// The company selection unchecked by the host: a malformed one reaches the
// report, which must never build the statement that would refuse it.
krw::ReportDefinition Definicao() {
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRelacaoSindicalDataBase.json");
  for (auto& p : def.Params)
    if (p.Name == "pCodigoEmpresa") p.Selection = 0;
  return def;
}

class RelacaoSindicalDataBase : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  static void Contrato(krwtest::TestTransaction& tx, int empresa, int contrato, const char* nome, int sind,
                       bool demitido = false) {
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", empresa * 100 + contrato}, {"NOMEFUNC", nome}});
    tx.Insert("FUNCCONTRATO",
              {{"CODIGOEMPRESA", empresa},
               {"CODIGOFUNCCONTR", contrato},
               {"CODIGOFUNC", empresa * 100 + contrato},
               {"NOMEFUNC", nome},
               {"DATAADM", rtl::EncodeDate(2020, 1, 1)},
               {"DATADEM", demitido ? rtl::Variant(rtl::EncodeDate(2023, 1, 31)) : rtl::Variant()}});
    tx.Insert("FUNCSINDICATO", {{"CODIGOEMPRESA", empresa},
                                {"CODIGOFUNCCONTR", contrato},
                                {"DATAINICIAL", rtl::EncodeDate(2020, 1, 1)},
                                {"CODIGOSIND", sind}});
  }
  static void Dados(krwtest::TestTransaction& tx) {
    tx.Insert("SINDICATO",
              {{"CODIGOSIND", 1}, {"NOMESIND", "Comércio"}, {"MESDATABASE", 3}, {"SIGLASIND", "SEC"}});
    tx.Insert("SINDICATO", {{"CODIGOSIND", 2}, {"NOMESIND", "Professores"}, {"MESDATABASE", 3}});
    tx.Insert("SINDICATO", {{"CODIGOSIND", 3}, {"NOMESIND", "Metalúrgicos"}, {"MESDATABASE", 7}});
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Alfa"}});
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "Beta"}});
    Contrato(tx, 1, 5, "Ana", 1);
    Contrato(tx, 1, 3, "Bruno", 1);
    Contrato(tx, 1, 4, "Caio", 1, true);
    Contrato(tx, 2, 1, "Dora", 1);
    Contrato(tx, 2, 2, "Elis", 2, true);
  }
  static krwhost::RunResult Rodar(const krwtest::ParamValues& p) {
    return krwtest::RunReport("krolORRelacaoSindicalDataBase", Definicao(), p);
  }
};

TEST_F(RelacaoSindicalDataBase, EmptyMainQueryPrintsNothingAndBuildsNoStatement) {
  krwtest::TestTransaction tx;
  // A selection the company statement would refuse: no failure shows it is
  // never built.
  auto r = Rodar({{"pTipoRelat", "0"}, {"pCodigoEmpresa", "x"}});
  // Only the engine's own "no records" line (section 0).
  EXPECT_EQ(Secoes(r), (std::vector<int>{0}));
}

TEST_F(RelacaoSindicalDataBase, UnionsOnlyPrintMonthsAndUnionLines) {
  krwtest::TestTransaction tx;
  Dados(tx);
  auto r = Rodar({{"pTipoRelat", "1"}, {"pCodigoEmpresa", "x"}, {"pQuebra", "0"}});
  EXPECT_EQ(Secoes(r), (std::vector<int>{9, 8, 8, 12, 9, 8}));
  EXPECT_EQ(Textos(r, 9, "etqR0"), (Linhas{"Mês da data-base: Março", "Mês da data-base: Julho"}));
  EXPECT_EQ(Textos(r, 8, "etqR1"), (Linhas{"0001", "0002", "0003"}));
  EXPECT_EQ(Textos(r, 8, "etqR5")[0], "SEC");
}

TEST_F(RelacaoSindicalDataBase, CompaniesUnderEachUnionWithOrWithoutEmployees) {
  krwtest::TestTransaction tx;
  Dados(tx);
  // Companies only: one "Empresas " caption per union that has active
  // employees; union 2 (only a dismissed employee) and 3 have none. No
  // separator before the first month; in the detailed form one before every
  // union line once the page has begun.
  auto r = Rodar({{"pTipoRelat", "0"}, {"pExibirFunc", "0"}, {"pQuebra", "0"}});
  EXPECT_EQ(Secoes(r), (std::vector<int>{9, 12, 8, 13, 10, 10, 12, 8, 12, 9, 12, 8}));
  EXPECT_EQ(Textos(r, 13, "etqSubtitulo"), (Linhas{"Empresas "}));
  EXPECT_EQ(Textos(r, 10, "etqR6"), (Linhas{"0001", "0002"}));
  EXPECT_EQ(Textos(r, 10, "etqR8"), (Linhas{"", ""}));

  // With employees: "Empresa " on each company line, then "Funcionários" and
  // the active employees in contract order.
  r = Rodar({{"pTipoRelat", "0"}, {"pExibirFunc", "1"}, {"pCodigoSind", "1"}});
  EXPECT_EQ(Secoes(r), (std::vector<int>{9, 12, 8, 10, 13, 11, 11, 10, 13, 11}));
  EXPECT_EQ(Textos(r, 10, "etqR8"), (Linhas{"Empresa ", "Empresa "}));
  EXPECT_EQ(Textos(r, 13, "etqSubtitulo"), (Linhas{"Funcionários", "Funcionários"}));
  EXPECT_EQ(Textos(r, 11, "etqFuncR7"), (Linhas{"Bruno", "Ana", "Dora"}));

  // The company selection narrows the statement.
  r = Rodar({{"pTipoRelat", "0"}, {"pExibirFunc", "0"}, {"pCodigoEmpresa", "2"}});
  EXPECT_EQ(Textos(r, 10, "etqR7"), (Linhas{"Beta"}));
}

TEST_F(RelacaoSindicalDataBase, PageOptions) {
  krwtest::TestTransaction tx;
  Dados(tx);
  // By month: the first month stays on page 1, July opens a page numbered 1.
  auto r = Rodar({{"pTipoRelat", "1"}, {"pQuebra", "1"}});
  auto paginas = PorPagina(r, 9, "etqR0");
  ASSERT_EQ(paginas.size(), 2u);
  EXPECT_EQ(paginas[0].second, (Linhas{"Mês da data-base: Março"}));
  EXPECT_EQ(paginas[1].second, (Linhas{"Mês da data-base: Julho"}));
  EXPECT_EQ(paginas[1].first, 1);
  const auto secoes = Secoes(r);
  EXPECT_EQ(std::count(secoes.begin(), secoes.end(), 12), 0);

  // By union: every union on its own page under its month caption.
  r = Rodar({{"pTipoRelat", "1"}, {"pQuebra", "2"}});
  paginas = PorPagina(r, 9, "etqR0");
  ASSERT_EQ(paginas.size(), 3u);
  EXPECT_EQ(paginas[1].second, (Linhas{"Mês da data-base: Março"}));
  for (const auto& p : paginas) EXPECT_EQ(p.first, 1);
}

TEST_F(RelacaoSindicalDataBase, ReportKindEnablesEmployees) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORRelacaoSindicalDataBase r(&rep);
  auto& params = rep.GetParams();
  auto* tipo = params.EdFindFieldControl("pTipoRelat");
  auto* exibir = params.EdFindFieldControl("pExibirFunc");
  for (const auto& [valor, ligado] : {std::pair{"0", true}, {"1", false}, {"0", true}}) {
    tipo->SetAsString(valor);
    r.DoParamChange(tipo, &params.Param("pTipoRelat"));
    EXPECT_EQ(exibir->Enabled, ligado) << valor;
    EXPECT_EQ(exibir->Required, ligado) << valor;
  }
  // Another parameter changes nothing.
  tipo->SetAsString("1");
  r.DoParamChange(exibir, &params.Param("pExibirFunc"));
  EXPECT_TRUE(exibir->Enabled);
}

TEST(RelacaoSindicalDataBaseTextos, MonthNamesAndStatement) {
  EXPECT_EQ(TkrolORRelacaoSindicalDataBase::NomeMes(1), "Janeiro");
  EXPECT_EQ(TkrolORRelacaoSindicalDataBase::NomeMes(12), "Dezembro");
  EXPECT_EQ(TkrolORRelacaoSindicalDataBase::NomeMes(0), "");
  EXPECT_EQ(TkrolORRelacaoSindicalDataBase::NomeMes(13), "");
  const std::string sql = TkrolORRelacaoSindicalDataBase::MontarSQLEmpresaFunc("1;3", "2");
  EXPECT_NE(sql.find("WHERE F.DATADEM IS NULL AND (F.CODIGOEMPRESA IN (1,3)) AND "), std::string::npos)
      << sql;
  const std::string empresas = TkrolORRelacaoSindicalDataBase::MontarSQLEmpresaFunc("1;3", "2", false);
  EXPECT_NE(empresas.find("WHERE F.DATADEM IS NULL AND (F.CODIGOEMPRESA IN (1,3)) AND "), std::string::npos)
      << empresas;
}

}  // namespace
