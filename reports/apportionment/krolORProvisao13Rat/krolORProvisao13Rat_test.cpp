// The 13th-salary provision by unit through the host path, on fixture rows of
// November 2024 (a competence the sample leaves empty): company 1 with two
// establishments, two organisational units and two cost centres, company 2
// with one row, and transfers in and after the month.
#include "krolORProvisao13Rat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using Linhas = std::vector<std::string>;
using krwtest::ParamValues;
using rtl::EncodeDate;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORProvisao13Rat.json");
}

std::string Objeto(const krw::PrintedSection& s, const std::string& nome) {
  for (const auto& o : s.Objects)
    if (o.Name == nome) return rtl::Trim(o.Text);
  return {};
}

// What the run printed, one entry per band: "8 <contract>", "<total> <count>
// <month>", "14 <header>", "15 <transfer line>"; page ends as "--".
Linhas Roteiro(const krw::Document& doc) {
  Linhas r;
  bool primeira = true;
  for (const auto& p : doc.Pages) {
    if (!primeira) r.push_back("--");
    primeira = false;
    for (const auto& s : p.Sections) {
      const std::string n = std::to_string(s.Number);
      if (s.Number == 8)
        r.push_back("8 " + Objeto(s, "etqContrato"));
      else if (s.Number >= 9 && s.Number <= 13)
        r.push_back(n + " " + Objeto(s, "etqF1_" + n) + " " + Objeto(s, "etqT2_" + n));
      else if (s.Number == 14)
        r.push_back("14 " + Objeto(s, "etqCabecalho"));
      else if (s.Number == 15)
        r.push_back(rtl::Trim("15 " + Objeto(s, "etqTransf").substr(0, 30)));
    }
  }
  return r;
}

constexpr const char* kUnidade10 = "14 Outra Empresa: 920 Construtora Parceira Ltda  / Centro de Custo: 10 Administrativo";
constexpr const char* kUnidade20 = "14 Outra Empresa: 920 Construtora Parceira Ltda  / Centro de Custo: 20 Comercial";
constexpr const char* kSemUnidade = "14 Outra Empresa:    / Centro de Custo:";
constexpr const char* kAviso = "15 Funcionários transferidos de";

class Provisao13Rat : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  // Month amounts only, so "T2" is the month's value.
  static void Linha(krwtest::TestTransaction& tx, int empresa, int contrato, int seq, const rtl::Variant& outEmp,
                    const rtl::Variant& centro, double mes) {
    tx.Insert("PROVISAO13RAT", {{"CODIGOEMPRESA", empresa},
                                {"CODIGOFUNCCONTR", contrato},
                                {"COMPET", EncodeDate(2024, 11, 1)},
                                {"SEQ", seq},
                                {"CODIGOOUTEMP", outEmp},
                                {"CODIGOCENTROCUSTO", centro},
                                {"MES", mes}});
  }
  // Company 1: contracts 2 and 8 in establishment 1 unit 01.01 (contract 2
  // twice in one cost centre, 8 in both), 3 in 01.02, 1 in establishment 2
  // without unit; company 2: contract 3.
  static void Casos(krwtest::TestTransaction& tx) {
    const rtl::Variant nulo;
    Linha(tx, 1, 2, 1, 920, 10, 100);
    Linha(tx, 1, 2, 2, 920, 10, 10);
    Linha(tx, 1, 8, 1, 920, 10, 200);
    Linha(tx, 1, 8, 2, 920, 20, 300);
    Linha(tx, 1, 3, 1, 920, 10, 50);
    Linha(tx, 1, 1, 1, nulo, nulo, 70);
    Linha(tx, 2, 3, 1, 920, 10, 40);
    tx.InsertRows("FUNCLOCALCTB", {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "DATAOPCAO", "CODIGOLOCALCTB"},
                  {{1, 8, EncodeDate(2024, 11, 1), 2},
                   {1, 3, EncodeDate(2024, 11, 1), 1},
                   {1, 1, EncodeDate(2024, 11, 1), 2}});
    tx.InsertRows("TRANSFFUNCSAIDA", {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "DATATRANSF"},
                  {{1, 8, EncodeDate(2024, 11, 30)},
                   {1, 3, EncodeDate(2024, 11, 1)},
                   {1, 1, EncodeDate(2024, 12, 1)}});
  }
  static krwhost::RunResult Rodar(ParamValues extra = {}, std::optional<krw::ReportDefinition> def = {}) {
    ParamValues p = extra;
    if (std::none_of(p.begin(), p.end(), [](const auto& v) { return v.first == "pCompet"; }))
      p.push_back({"pCompet", "17/11/2024"});
    return def ? krwtest::RunReport("krolORProvisao13Rat", *def, p)
               : krwtest::RunReport("krolORProvisao13Rat", std::string(), p);
  }
};

TEST(QuebraPagina, RuleByChangedKeys) {
  using M = TkrolORProvisao13Rat::TMudancas;
  const M empresa{true, true, true, true, true, true}, estab{.Estab = true}, organ{.Organ = true},
      outEmp{.OutEmp = true}, centro{.CentroCusto = true}, local{.LocalCtb = true};
  struct Caso {
    int regra;
    bool empresa, estab, organ, outEmp, centro, local;
  } casos[] = {{1, true, false, false, false, false, false}, {2, true, true, false, false, false, false},
               {3, true, true, true, false, false, false},   {4, true, false, false, true, true, false},
               {5, true, false, false, false, false, true},  {0, true, false, false, false, false, false},
               {9, true, false, false, false, false, false}};
  for (const auto& c : casos) {
    EXPECT_EQ(TkrolORProvisao13Rat::QuebraPagina(c.regra, empresa), c.empresa) << c.regra;
    EXPECT_EQ(TkrolORProvisao13Rat::QuebraPagina(c.regra, estab), c.estab) << c.regra;
    EXPECT_EQ(TkrolORProvisao13Rat::QuebraPagina(c.regra, organ), c.organ) << c.regra;
    EXPECT_EQ(TkrolORProvisao13Rat::QuebraPagina(c.regra, outEmp), c.outEmp) << c.regra;
    EXPECT_EQ(TkrolORProvisao13Rat::QuebraPagina(c.regra, centro), c.centro) << c.regra;
    EXPECT_EQ(TkrolORProvisao13Rat::QuebraPagina(c.regra, local), c.local) << c.regra;
  }
}

TEST_F(Provisao13Rat, OrganisationalGroupingCountsTotalsAndTransferList) {
  krwtest::TestTransaction tx;
  Casos(tx);
  const auto r = Rodar();
  EXPECT_TRUE(r.Messages.empty());
  const Linhas esperado = {
      "14 Filial: 1 Matriz Curitiba", "14 Organograma: 01.01 Financeiro", kUnidade10, "8 2", "8 2", "8 8",
      // Every row counts in the unit; each level shows only its own sums.
      "9 Func.: 3 310,00", kUnidade20, "8 8", "9 Func.: 1 300,00",
      // Contract 2's two rows count once outside the unit.
      "10 Func.: 2 610,00", "14 Organograma: 01.02 Recursos Humanos", kUnidade10, "8 3", "9 Func.: 1 50,00",
      "10 Func.: 1 50,00", "11 Func.: 3 660,00", "14 Filial: 2 Filial Ponta Grossa",
      "14 Organograma: 02.01 Loja Ponta Grossa", kSemUnidade, "8 1", "9 Func.: 1 70,00", "10 Func.: 1 70,00",
      "11 Func.: 1 70,00", "13 Func.: 4 730,00",
      // Transfers of the whole month by name; the one of December is not.
      "15", kAviso, "15 3 - Carla Mendes", "15 8 - Heitor Barbosa", "--"};
  const Linhas linhas = Roteiro(r.Document);
  ASSERT_GE(linhas.size(), esperado.size());
  EXPECT_EQ(Linhas(linhas.begin(), linhas.begin() + static_cast<long>(esperado.size())), esperado);
  // Company 2 has no transfers: its total closes the run.
  EXPECT_EQ(linhas[esperado.size()], "14 Filial: 1 Unidade Paulista");
  EXPECT_EQ(linhas.back(), "13 Func.: 1 40,00");
}

TEST_F(Provisao13Rat, AccountingLocationGroupingReopensUnitsByEmployee) {
  krwtest::TestTransaction tx;
  Casos(tx);
  const auto r = Rodar({{"pQuebra", "2"}, {"pTipo", "1"}});
  const Linhas esperado = {"14 Local Contábil: 1 Administração central", kUnidade10, "8 2", "8 2", "8 3",
                           "9 Func.: 3 160,00", "12 Func.: 2 160,00", "14 Local Contábil: 2 Serviços a terceiros",
                           kUnidade10, "8 8", "9 Func.: 1 200,00", kUnidade20, "8 8", "9 Func.: 1 300,00",
                           // Another establishment in the same location only reopens the unit.
                           kSemUnidade, "8 1", "9 Func.: 1 70,00", "12 Func.: 2 570,00", "13 Func.: 4 730,00"};
  const Linhas linhas = Roteiro(r.Document);
  ASSERT_GE(linhas.size(), esperado.size());
  EXPECT_EQ(Linhas(linhas.begin(), linhas.begin() + static_cast<long>(esperado.size())), esperado);

  // Without detail lines only headers, totals and the list print.
  const auto sintetico = Rodar({{"pTipo", "2"}});
  for (const auto& l : Roteiro(sintetico.Document)) EXPECT_NE(l.substr(0, 2), "8 ") << l;
}

// The accounting place in force is the contract's latest option on or
// before the competence month's last day: contract 8's option of 30/11 for
// place 1 replaces its place 2 of 01/11; one of 01/12 does not.
TEST_F(Provisao13Rat, AccountingPlaceInForceAtTheMonthsLastDay) {
  for (const bool noUltimoDia : {true, false}) {
    krwtest::TestTransaction tx;
    Casos(tx);
    tx.InsertRows("FUNCLOCALCTB", {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "DATAOPCAO", "CODIGOLOCALCTB"},
                  {{1, 8, noUltimoDia ? EncodeDate(2024, 11, 30) : EncodeDate(2024, 12, 1), 1}});
    const Linhas linhas = Roteiro(Rodar({{"pQuebra", "2"}, {"pTipo", "1"}}).Document);
    const auto local2 = std::find(linhas.begin(), linhas.end(), "14 Local Contábil: 2 Serviços a terceiros");
    ASSERT_NE(local2, linhas.end()) << noUltimoDia;  // contract 1's place
    EXPECT_EQ(std::find(linhas.begin(), local2, "8 8") != local2, noUltimoDia);
    EXPECT_EQ(std::find(local2, linhas.end(), "8 8") != linhas.end(), !noUltimoDia);
  }
}

TEST_F(Provisao13Rat, PageRulesAndTheCompanyHeader) {
  krwtest::TestTransaction tx;
  Casos(tx);
  const auto nomeDaUltimaPagina = [](const krwhost::RunResult& r) {
    for (const auto& s : r.Document.Pages.back().Sections)
      if (s.Number == 1) return Objeto(s, "etqEmpresa");
    return std::string();
  };
  struct Caso {
    const char* regra;
    size_t paginas;
  } casos[] = {{"1", 2}, {"2", 3}, {"3", 4}, {"4", 5}, {"9", 2}};
  for (const auto& c : casos) {
    const auto r = Rodar({{"pQuebraPagina", c.regra}});
    EXPECT_EQ(r.Document.Pages.size(), c.paginas) << c.regra;
    // Outside 1 to 5 the company still starts a page under its own name.
    EXPECT_EQ(nomeDaUltimaPagina(r), "Empresa: Colégio Ipê S/A") << c.regra;
  }
}

TEST_F(Provisao13Rat, RefusedSectionsAreAskedAgainAndCancelStopsAtOnce) {
  krwtest::TestTransaction tx;
  Casos(tx);
  auto def = Definicao();
  std::string sql = def.Queries[0].Sql;
  for (const auto& [de, para] : std::vector<std::pair<std::string, std::string>>{
           {"/*FILTERS*/", ""}, {":pCompet", "DATE '2024-11-01'"}, {":pCodigoGrupoProc", "1"}})
    for (size_t at; (at = sql.find(de)) != std::string::npos;) sql.replace(at, de.size(), para);
  // Two refusals: the third call prints; three: the first header is lost.
  for (const int recusas : {2, 3}) {
    Krwclass::TkrwReport rep(def);
    rep.AnexarDataSet(0, Kutildb::ExecutarSQL(sql));
    rep.DefinirParametro("pCompet", "01/11/2024");
    rep.RoteiroNaoImprimir(14, recusas);
    TkrolORProvisao13Rat(&rep).ImprimirInterno();
    rep.FinalizarDocumento();
    const Linhas linhas = Roteiro(rep.Document());
    EXPECT_EQ(linhas.front() == "14 Filial: 1 Matriz Curitiba", recusas == 2) << recusas;
  }

  krwhost::RunOptions op;
  op.Deliverable = "krolORProvisao13Rat";
  op.Params = {{"pCompet", "01/11/2024"}};
  op.Progress = [](int, int) { return true; };
  const auto cancelado = krwhost::RunReport(op);
  EXPECT_EQ(Roteiro(cancelado.Document),
            (Linhas{"14 Filial: 1 Matriz Curitiba", "14 Organograma: 01.01 Financeiro", kUnidade10, "8 2"}));
}

TEST_F(Provisao13Rat, BadParametersFailAndAnEmptyQueryPrintsNothing) {
  krwtest::TestTransaction tx;
  Casos(tx);
  EXPECT_THROW(Rodar({{"pQuebra", "3"}}), krwhost::RunInputError);
  auto textual = Definicao();
  for (auto& p : textual.Params)
    if (p.Name == "pCompet") p.Type = "string";
  EXPECT_THROW(Rodar({{"pCompet", "novembro"}}, textual), krwhost::RunInputError);

  const auto vazio = Rodar({{"pCompet", "01/10/2024"}});
  EXPECT_TRUE(Roteiro(vazio.Document).empty());
}

TEST_F(Provisao13Rat, SampleMarchPrintsLinesTotalsAndTransfers) {
  const auto r = krwtest::RunReport("krolORProvisao13Rat");
  const Linhas linhas = Roteiro(r.Document);
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), "8 11"), linhas.end());
  for (const char* total : {"9 ", "10 ", "11 ", "13 "})
    EXPECT_NE(std::find_if(linhas.begin(), linhas.end(), [&](const std::string& l) { return l.starts_with(total); }),
              linhas.end())
        << total;
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), "15 4 - Diego Ferreira"), linhas.end());
  // Above the unit line an employee counts once, with one salary: the
  // sample's apportioned contracts of company 1 are Karina (4.970,00, unit
  // 01.01) and Lucas (5.287,45 over two cost centres of unit 01.02, one
  // employee in the unit's total); their establishment counts both.
  std::vector<std::string> totais;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number == 10 || s.Number == 11) {
        const std::string n = std::to_string(s.Number);
        totais.push_back(n + " " + Objeto(s, "etqF1_" + n) + " " + Objeto(s, "etqSalario" + n));
      }
  ASSERT_GE(totais.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(totais.begin(), totais.begin() + 3),
            (std::vector<std::string>{"10 Func.: 1 4.970,00", "10 Func.: 1 5.287,45", "11 Func.: 2 10.257,45"}));
}

}  // namespace
