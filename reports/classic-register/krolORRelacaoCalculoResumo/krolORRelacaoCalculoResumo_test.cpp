// The summary calculation register run through the host path on the test
// database: fixture periods 202414 (and 202412) holding only the rows a
// behaviour needs, with the contracts placed by their own FUNCLOCAL rows of
// 01/12/2024, and the March 2024 sample.
#include "krolORRelacaoCalculoResumo.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/HostServices.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::ParamValues;
using rtl::Variant;
using Textos = std::vector<std::string>;
using Secoes = std::vector<int>;

// Printed texts are compared with these names, and company 2's has to sort before company 1's:
// GroupOrder expects company 2 first when it orders by name.
constexpr const char* kEmpresa1 = "Comercial Araucária Ltda";
constexpr const char* kEmpresa2 = "Colégio Ipê S/A";

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRelacaoCalculoResumo.json");
}

// Strips blanks at both ends: "  ab " has a = 2 and its last character at 3, so substr takes 2
// characters. A text of blanks alone must return early, since substr from npos would throw.
std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  Textos t = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& x : t) x = Trim(x);
  return t;
}
// The numbers of the printed sections (headers left out), in print order.
Secoes Trilha(const krwhost::RunResult& r) {
  Secoes s;
  for (const auto& p : r.Document.Pages)
    for (const auto& x : p.Sections)
      if (x.Number != 1) s.push_back(x.Number);
  return s;
}
// Consecutive 13s folded into one, so that a trace reads by blocks.
Secoes Blocos(Secoes s) {
  // A repeated 12 has to survive, as it marks a page end in the traces: 9, 13, 13, 15, 12, 12
  // becomes 9, 13, 15, 12, 12.
  Secoes r;
  for (int x : s)
    if (!(x == 13 && !r.empty() && r.back() == 13)) r.push_back(x);
  return r;
}
// The event codes of the event lines, group by group (one text per group).
Textos LinhasPorGrupo(const krwhost::RunResult& r) {
  // Codes pile up in atual until a 15 closes the group, even when a page ends in between. A group
  // without event lines still gives an empty text, so an index in the result is the group's place
  // in closing order.
  Textos grupos;
  std::string atual;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      if (s.Number == 13)
        for (const auto& o : s.Objects)
          if (o.Name == "etqEvento") atual += (atual.empty() ? "" : " ") + Trim(o.Text);
      if (s.Number == 15) {
        grupos.push_back(atual);
        atual.clear();
      }
    }
  return grupos;
}

// The database is opened before each test. The helpers write rows through the caller's transaction
// and Rodar runs the report on them, so that transaction has to be open when Rodar is called.
class RelacaoResumo : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  // The dates are those of December 2024 whatever the period code, so 202412 and 202414 differ in
  // code alone and the placements of 01/12/2024 fit both.
  static void Periodo(krwtest::TestTransaction& tx, int empresa, int periodo = 202414, int tipo = 1,
                      Variant dissidio = Variant()) {
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", empresa},
                                 {"CODIGOPERCALCULO", periodo},
                                 {"CODIGOTIPOCALC", tipo},
                                 {"COMPET", rtl::EncodeDate(2024, 12, 1)},
                                 {"DATAINICIAL", rtl::EncodeDate(2024, 12, 1)},
                                 {"DATAFINAL", rtl::EncodeDate(2024, 12, 31)},
                                 {"CODIGOSINDDISSIDIOEMP", dissidio}});
  }
  // A contract in the period, placed in the establishment and chart unit.
  static void Func(krwtest::TestTransaction& tx, int empresa, int contrato, int estab,
                   const std::string& classif, int periodo = 202414) {
    // A placement already there on that date is overwritten, so a contract can be put in a second
    // period, as GroupOrder does, without a key clash. The last placement given then holds for
    // both periods.
    tx.Exec(
        "UPDATE OR INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, "
        "CLASSIFORGAN) "
        "VALUES (:e, :c, DATE '2024-12-01', :s, :o) MATCHING (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF)",
        rtl::VarArrayOf({empresa, contrato, estab, classif}));
    tx.Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", empresa},
                                 {"CODIGOPERCALCULO", periodo},
                                 {"CODIGOFUNCCONTR", contrato},
                                 {"DATALOCAL", rtl::EncodeDate(2024, 12, 1)}});
  }
  // In the arguments the value comes before the base and the reference. Those two default to zero,
  // so a test about bases has to pass its base explicitly.
  static void Evento(krwtest::TestTransaction& tx, int empresa, int contrato, int codigo, double valor,
                     double base = 0, double refer = 0, int periodo = 202414) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", empresa},
                                {"CODIGOPERCALCULO", periodo},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", codigo},
                                {"REFEREVENTO", refer},
                                {"VALOREVENTO", valor},
                                {"BASEEVENTO", base}});
  }
  // Units of company 1 that have a description. 03.01.07 and 09.09 must stay out, because
  // LevelsKeysAndDescriptions uses them as units without one.
  static void Organograma(krwtest::TestTransaction& tx) {
    for (const auto& [codigo, descricao] : std::vector<std::pair<std::string, std::string>>{
             {"03", "Operações"}, {"03.01", "Oficina"}, {"03.01.05", "Pintura"}, {"03.02", "Expedição"}})
      tx.Insert(
          "ORGANOGRAMA",
          {{"CODIGOEMPRESA", 1}, {"CLASSIFORGAN", codigo}, {"DESCRORGAN", descricao}, {"CODIGOESTAB", 1}});
  }
  // Completes its own copy of the parameters. Period 202414 is added unconditionally, so a test
  // should not pass another one. With def the run takes that edited definition.
  static krwhost::RunResult Rodar(ParamValues p, const krw::ReportDefinition* def = nullptr) {
    p.emplace_back("pCodigoPerCalculo", "202414");
    bool temEmpresa = false;
    // The key alone counts, not the value: a test that passes an empty pCodigoEmpresa keeps it
    // empty, which the period filter test needs.
    for (const auto& [k, v] : p) temEmpresa |= k == "pCodigoEmpresa";
    if (!temEmpresa) p.emplace_back("pCodigoEmpresa", "1");
    if (def) return krwtest::RunReport("krolORRelacaoCalculoResumo", *def, p);
    return krwtest::RunReport("krolORRelacaoCalculoResumo", std::string(), p);
  }
};

// Type 5 is refused with or without an agreement code, types 7 and 9 only with one, and type 1 in
// neither case. A refusal gives one message and prints nothing but, at most, headers.
TEST_F(RelacaoResumo, CollectiveAgreementPayrollsAreRefusedWithOneMessage) {
  struct Caso {
    int tipo;
    int dissidio;
    bool recusa;
  } casos[] = {{1, 0, false}, {1, 3, false}, {5, 0, true},  {5, 3, true},
               {7, 0, false}, {7, 3, true},  {9, 0, false}, {9, 3, true}};
  for (const auto& c : casos) {
    // Declared inside the loop because the cases insert the same period, contract and event keys
    // again.
    krwtest::TestTransaction tx;
    Periodo(tx, 1, 202414, c.tipo, c.dissidio);
    Func(tx, 1, 2, 1, "01.01");
    Evento(tx, 1, 2, 1, 1000);
    const auto r = Rodar({{"pQuebra", "1"}});
    const std::string caso = std::to_string(c.tipo) + "/" + std::to_string(c.dissidio);
    if (c.recusa) {
      ASSERT_EQ(r.Messages.size(), 1u) << caso;
      EXPECT_EQ(r.Messages[0].Title, "Mensagem");
      EXPECT_EQ(r.Messages[0].Kind, 4);
      EXPECT_NE(r.Messages[0].Text.find("Folha Complementar de Dissídio"), std::string::npos);
      EXPECT_TRUE(Trilha(r).empty()) << caso;
    } else {
      EXPECT_TRUE(r.Messages.empty()) << caso;
      EXPECT_EQ(Objeto(r, 14, "etqGrupo"), Textos{std::string("Total da Empresa: 1 - ") + kEmpresa1}) << caso;
    }
  }
}

// Contracts 2 and 3 are in 202414 and contract 6 in 202412, so a count of 2 shows the period
// filter at work and 3 shows it off. Company 0, an empty company and a list leave it off.
TEST_F(RelacaoResumo, PeriodFilterOnlyForOneNumericCompany) {
  krwtest::TestTransaction tx;
  Periodo(tx, 1);
  Periodo(tx, 1, 202412);
  Func(tx, 1, 2, 1, "01.01");
  Func(tx, 1, 3, 1, "01.01");
  Func(tx, 1, 6, 1, "01.01", 202412);
  // A main query over both periods: only the client filter limits it.
  auto def = Definicao();
  auto& sql = def.Queries[0].Sql;
  // The match is on the exact SQL text. If the definition's wording changes, find gives npos and
  // replace throws, so the test fails instead of running on an unedited query.
  sql.replace(sql.find("FPC.CODIGOPERCALCULO = :pCodigoPerCalculo"),
              std::string("FPC.CODIGOPERCALCULO = :pCodigoPerCalculo").size(),
              "FPC.CODIGOPERCALCULO IN (202412, 202414) AND FPC.CODIGOEMPRESA = 1");
  def.Queries[0].Filters.clear();
  for (const auto& [empresa, contagem] :
       std::vector<std::pair<std::string, std::string>>{{"1", "Funcionários: 2"},
                                                        {"0", "Funcionários: 3"},
                                                        {"", "Funcionários: 3"},
                                                        {"1;2", "Funcionários: 3"}}) {
    const auto r = Rodar({{"pQuebra", "1"}, {"pCodigoEmpresa", empresa}}, &def);
    EXPECT_EQ(Objeto(r, 15, "etqTotFuncionarios"), Textos{contagem}) << "'" << empresa << "'";
  }
}

// In the traces a total block is 14, 9, 13, 15, 12: title, event lines and totals. An
// establishment's closing starts with a 12 of its own, the company's total follows straight on,
// and a second 12 stands before a page end.
TEST_F(RelacaoResumo, ClosingPassTraceAndPageEnds) {
  krwtest::TestTransaction tx;
  Periodo(tx, 1);
  Periodo(tx, 2);
  Func(tx, 1, 2, 1, "01.01");
  Func(tx, 1, 3, 1, "01.01");
  Func(tx, 1, 1, 2, "02.01");
  Func(tx, 2, 1, 1, "01");
  // Event 1 on all four contracts gives each group an event line. Event 101 below adds a second
  // one to establishment 2 and company 1, which Blocos folds away.
  for (auto [e, c] : {std::pair{1, 2}, {1, 3}, {1, 1}, {2, 1}}) Evento(tx, e, c, 1, 1000);
  Evento(tx, 1, 1, 101, 60);

  // Establishments, page break by company.
  auto r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "1"}, {"pCodigoEmpresa", "1;2"}});
  EXPECT_EQ(Blocos(Trilha(r)), (Secoes{14,                          // opening: establishment 1
                                       12, 14, 9,  13, 15, 12, 14,  // establishment 1 closes, 2 opens
                                       12, 14, 9,  13, 15, 12,      // company 1: establishment 2 ...
                                       14, 9,  13, 15, 12, 12,      // ... and the company, page end
                                       14,                          // company 2 opens: establishment 1
                                       12, 14, 9,  13, 15, 12,      // last employee: establishment ...
                                       14, 9,  13, 15, 12}));       // ... and company, no page end
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  EXPECT_EQ(r.Document.Pages[0].Number, 1);
  EXPECT_EQ(r.Document.Pages[1].Number, 1) << "the company closing restarts the numbering";
  EXPECT_EQ(Objeto(r, 1, "etqEmpresa"),
            (Textos{std::string("0001-") + kEmpresa1, std::string("0002-") + kEmpresa2}));
  EXPECT_EQ(
      Objeto(r, 14, "etqGrupo"),
      (Textos{"Filial: 1 Matriz Curitiba", "Total da Filial: 1 - Matriz Curitiba",
              "Filial: 2 Filial Ponta Grossa", "Total da Filial: 2 - Filial Ponta Grossa",
              std::string("Total da Empresa: 1 - ") + kEmpresa1, "Filial: 1 Unidade Paulista",
              "Total da Filial: 1 - Unidade Paulista", std::string("Total da Empresa: 2 - ") + kEmpresa2}));

  // Page break by establishment: 12 and a page end before the next heading.
  r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "2"}});
  // Company 2 has rows too, but Rodar falls back to company 1, so the sole page end is the one
  // between its establishments. The last two total blocks, establishment and company, share page
  // 2.
  EXPECT_EQ(Blocos(Trilha(r)),
            (Secoes{14, 12, 14, 9, 13, 15, 12, 12, 14, 12, 14, 9, 13, 15, 12, 14, 9, 13, 15, 12}));
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  EXPECT_EQ(Trim(r.Document.Pages[1].Sections[1].Objects[0].Text), "Filial: 2 Filial Ponta Grossa");
  // The registration in the header: the establishment's unless the page
  // breaks by company, and the new group's on the page it opens.
  auto inscricoes = [](const krwhost::RunResult& x) {
    Textos t;
    for (const auto& p : x.Document.Pages)
      for (const auto& o : p.Sections.at(0).Objects)
        if (o.Name == "etqInscricao") t.push_back(Trim(o.Text));
    return t;
  };
  EXPECT_EQ(inscricoes(r), (Textos{"CNPJ/CPF: 11222333000181", "CNPJ/CPF: 11222333000262"}));
  // "pQuebraPagina" beyond "pQuebra" acts as equal to it.
  EXPECT_EQ(Trilha(Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "3"}})), Trilha(r));
}

TEST_F(RelacaoResumo, LevelsKeysAndDescriptions) {
  krwtest::TestTransaction tx;
  Periodo(tx, 1);
  Organograma(tx);
  // Contract order differs from the chart order.
  Func(tx, 1, 2, 1, "03.01.05");
  Func(tx, 1, 3, 1, "03.02");
  Func(tx, 1, 6, 1, "03.01.07");  // no row of its own: empty description
  Func(tx, 1, 8, 1, "09.09");     // unknown at every depth
  for (int c : {2, 3, 6, 8}) Evento(tx, 1, c, 1, 1000);
  const std::string empresa = std::string("Total da Empresa: 1 - ") + kEmpresa1;

  EXPECT_EQ(Objeto(Rodar({{"pQuebra", "1"}}), 14, "etqGrupo"), Textos{empresa});
  EXPECT_EQ(Objeto(Rodar({{"pQuebra", "2"}}), 14, "etqGrupo"),
            (Textos{"Filial: 1 Matriz Curitiba", "Total da Filial: 1 - Matriz Curitiba", empresa}));
  // Level 0 takes the whole code as one level. A unit without a description still opens and closes
  // its group, and its total keeps the dash: "09.09 -" once trimmed.
  EXPECT_EQ(Objeto(Rodar({{"pQuebra", "3"}, {"pNivelOrgram", "0"}}), 14, "etqGrupo"),
            (Textos{"Filial: 1 Matriz Curitiba", "Organograma: 03.01.05 Pintura",
                    "Total do Organograma: 03.01.05 - Pintura", "Organograma: 03.01.07",
                    "Total do Organograma: 03.01.07 -", "Organograma: 03.02 Expedição",
                    "Total do Organograma: 03.02 - Expedição", "Organograma: 09.09",
                    "Total do Organograma: 09.09 -", "Total da Filial: 1 - Matriz Curitiba", empresa}));
  // Two depths: contracts 2 and 6 share 03.01 and sort together.
  const auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrgram", "2"}});
  // Headings open from the outside in and totals close from the inside out. Going from 03.01 to
  // 03.02 closes the inner group alone, while going on to 09.09 closes 03.02 and then 03.
  EXPECT_EQ(Objeto(r, 14, "etqGrupo"),
            (Textos{"Filial: 1 Matriz Curitiba", "Organograma: 03 Operações", "Organograma: 03.01 Oficina",
                    "Total do Organograma: 03.01 - Oficina", "Organograma: 03.02 Expedição",
                    "Total do Organograma: 03.02 - Expedição", "Total do Organograma: 03 - Operações",
                    "Organograma: 09", "Organograma: 09.09", "Total do Organograma: 09.09 -",
                    "Total do Organograma: 09 -", "Total da Filial: 1 - Matriz Curitiba", empresa}));
  EXPECT_EQ(Objeto(r, 15, "etqTotFuncionarios")[0], "Funcionários: 2");
}

// Both contracts fall in one group, which keeps the spelling of the first one, AB.01, in its
// heading and in its total.
TEST_F(RelacaoResumo, KeysDifferingOnlyInCaseDoNotCloseAGroup) {
  krwtest::TestTransaction tx;
  Periodo(tx, 1);
  Func(tx, 1, 2, 1, "AB.01");
  Func(tx, 1, 3, 1, "ab.01");
  for (int c : {2, 3}) Evento(tx, 1, c, 1, 1000);
  const auto r = Rodar({{"pQuebra", "3"}});
  EXPECT_EQ(
      Objeto(r, 14, "etqGrupo"),
      (Textos{"Filial: 1 Matriz Curitiba", "Organograma: AB.01", "Total do Organograma: AB.01 -",
              "Total da Filial: 1 - Matriz Curitiba", std::string("Total da Empresa: 1 - ") + kEmpresa1}));
}

// By name, establishment 1 starts with contract 3, which ties with 8 on Carla Mendes, and
// establishment 2 with 7, Gabriela Costa. Unsorted, they start with 2 and 1. Contract 8 is
// inserted before 3 so that insertion order cannot pass for the tie rule.
TEST_F(RelacaoResumo, EmployeesByNameWithTiesByContract) {
  krwtest::TestTransaction tx;
  Periodo(tx, 1);
  for (auto [contrato, estab, nome] : {std::tuple{2, 1, "Zélia Prado"},
                                       {8, 1, "Carla Mendes"},
                                       {3, 1, "Carla Mendes"},
                                       {1, 2, "Yara Souza"},
                                       {7, 2, "Gabriela Costa"}}) {
    Func(tx, 1, contrato, estab, "01");
    // The contract must already be in the sample data: an UPDATE that finds no row changes nothing
    // and raises no error.
    tx.Exec("UPDATE FUNCCONTRATO SET NOMEFUNC = :n WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = :c",
            rtl::VarArrayOf({nome, contrato}));
  }
  // A heading line prints while its group's first employee is current.
  auto def = Definicao();
  for (auto& secao : def.Sections)
    if (secao.Number == 14) {
      krw::ObjectDef o;
      o.Name = "etqPrimeiro";
      o.Text = "[CODIGOFUNCCONTR]";
      o.Column = 100;
      o.Width = 10;
      secao.Objects.push_back(o);
    }
  auto primeiros = [&def](const std::string& ordem) {
    const auto r = Rodar({{"pQuebra", "2"}, {"poStep_1", ordem}}, &def);
    const auto grupos = Objeto(r, 14, "etqGrupo");
    const auto contratos = Objeto(r, 14, "etqPrimeiro");
    Textos t;
    // Both objects sit in section 14, so index i is the same printed line in both lists. The
    // prefix test keeps the headings and passes over the lines that start with "Total".
    for (size_t i = 0; i < grupos.size(); ++i)
      if (grupos[i].rfind("Filial:", 0) == 0) t.push_back(contratos[i]);
    return t;
  };
  EXPECT_EQ(primeiros("1"), (Textos{"3", "7"}));
  EXPECT_EQ(primeiros("0"), (Textos{"2", "1"}));
}

TEST_F(RelacaoResumo, EventCodesBelowOneAreSkipped) {
  krwtest::TestTransaction tx;
  Periodo(tx, 1);
  Func(tx, 1, 2, 1, "01.01");
  Func(tx, 1, 3, 1, "01.01");
  // Code 0 gets a full EVENTO row, so its absence from the print cannot be put down to a missing
  // event.
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 0},
                       {"DESCREVENTO", "Sem código"},
                       {"TIPOEVENTO", "P"},
                       {"REFEREVENTO", "0"},
                       {"CODIGOESTRUT", "01.09.02"},
                       {"CODIGOPROCED", 0}});
  Evento(tx, 1, 2, 0, 10);  // would land on the open groups' keys
  Evento(tx, 1, 2, 1, 1000);
  Evento(tx, 1, 3, 1, 1000);
  const auto r = Rodar({{"pQuebra", "2"}});
  EXPECT_EQ(Objeto(r, 14, "etqGrupo"),
            (Textos{"Filial: 1 Matriz Curitiba", "Total da Filial: 1 - Matriz Curitiba",
                    std::string("Total da Empresa: 1 - ") + kEmpresa1}));
  // Two groups close, establishment and company. Event 1 of contracts 2 and 3 is merged into one
  // line, hence "1" and not "1 1".
  EXPECT_EQ(LinhasPorGrupo(r), (Textos{"1", "1"}));
}

// The period is not a group level: a company's rows from two periods make one group when they
// stand together and two when the other company comes between. Company 0 is passed because a
// single company such as 1 would switch on the client period filter and lose the rows of 202412.
TEST_F(RelacaoResumo, GroupOrder) {
  krwtest::TestTransaction tx;
  for (int e : {1, 2})
    for (int p : {202412, 202414}) {
      Periodo(tx, e, p);
      Func(tx, e, 1, 1, "01", p);
    }
  auto empresas = [](const krwhost::RunResult& r) {
    Textos t;
    for (const auto& x : Objeto(r, 14, "etqGrupo")) t.push_back(x.substr(0, x.find(" - ")));
    return t;
  };
  auto def = Definicao();
  auto& sql = def.Queries[0].Sql;
  sql.replace(sql.find("FPC.CODIGOPERCALCULO = :pCodigoPerCalculo"),
              std::string("FPC.CODIGOPERCALCULO = :pCodigoPerCalculo").size(),
              "FPC.CODIGOPERCALCULO IN (202412, 202414)");
  def.Queries[0].Filters.clear();
  const std::string e1 = "Total da Empresa: 1", e2 = "Total da Empresa: 2";
  // Period first: each period's companies.
  EXPECT_EQ(empresas(Rodar({{"pQuebra", "1"}, {"poStep_1", "1"}, {"pCodigoEmpresa", "0"}}, &def)),
            (Textos{e1, e2, e1, e2}));
  // Companies by name (Colégio before Comercial), their periods together.
  EXPECT_EQ(
      empresas(Rodar({{"pQuebra", "1"}, {"poStep_1", "1"}, {"oStep_1", "1"}, {"pCodigoEmpresa", "0"}}, &def)),
      (Textos{e2, e1}));
  // Without a sort the dataset's own order: a company that comes back opens
  // a second group.
  sql.replace(sql.find("ORDER BY"), std::string::npos,
              "ORDER BY FPC.CODIGOPERCALCULO, FPC.CODIGOEMPRESA DESC");
  EXPECT_EQ(empresas(Rodar({{"pQuebra", "1"}, {"poStep_1", "0"}, {"pCodigoEmpresa", "0"}}, &def)),
            (Textos{e2, e1, e2, e1}));
}

// Establishment 1 has event 1 alone. The lines under test belong to establishment 2, which closes
// second and so is index 1 in the per-group lists.
TEST_F(RelacaoResumo, EventLinesOrderColumnsAndZeroPrintingStructures) {
  krwtest::TestTransaction tx;
  Periodo(tx, 1);
  Func(tx, 1, 2, 1, "01.01");
  Func(tx, 1, 1, 2, "02.01");
  Evento(tx, 1, 2, 1, 3000);
  // Establishment 2: INSS (07.01.01) read only here, at 0.
  // Kinds 6 and 4 of their own.
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 1262},
                       {"DESCREVENTO", "Adiantamento quinzenal"},
                       {"TIPOEVENTO", "6"},
                       {"REFEREVENTO", "0"},
                       {"CODIGOESTRUT", "02.09.01"},
                       {"CODIGOPROCED", 0}});
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 1263},
                       {"DESCREVENTO", "Ajuda de custo"},
                       {"TIPOEVENTO", "4"},
                       {"REFEREVENTO", "0"},
                       {"CODIGOESTRUT", "01.09.01"},
                       {"CODIGOPROCED", 0}});
  // Event 901 is worth 0 and its line is still expected, in establishment 2 and in the company.
  // Establishment 1, without that event, must not show it.
  for (auto [codigo, valor] : {std::pair{1, 1000.0},
                               {2, 150.0},
                               {101, 60.0},
                               {1060, 200.0},
                               {901, 0.0},
                               {1262, 300.0},
                               {1263, 40.0}})
    Evento(tx, 1, 1, codigo, valor);
  Evento(tx, 1, 1, 5021, 1350);
  Evento(tx, 1, 1, 5023, 60);
  // 1290 is 1350 less 60, and the net line has to show it although event 1262 brings another 300
  // of discount. Codes 5020, 5021 and 5023 are absent from the expected event lines.
  Evento(tx, 1, 1, 5020, 1290);

  auto r = Rodar({{"pQuebra", "2"}});
  EXPECT_EQ(LinhasPorGrupo(r), (Textos{"1", "1 2 101 901 1060 1262 1263", "1 2 101 901 1060 1262 1263"}));
  // Kinds 3 and 6 in the discounts column, the others in the provents one.
  const auto proventos = Objeto(r, 13, "etqProventos");
  const auto descontos = Objeto(r, 13, "etqDescontos");
  ASSERT_GE(proventos.size(), 8u);
  struct Coluna {
    size_t linha;
    std::string provento, desconto;
  };
  for (const auto& c :
       {Coluna{1, "1.000,00", ""}, Coluna{3, "", "60,00"}, Coluna{6, "", "300,00"}, Coluna{7, "40,00", ""}}) {
    EXPECT_EQ(proventos[c.linha], c.provento) << c.linha;
    EXPECT_EQ(descontos[c.linha], c.desconto) << c.linha;
  }
  // Kind-4 events add up apart.
  const auto tipo4 = Objeto(r, 15, "etqTotTipo4");
  // The blank before 40,00 keeps a larger amount such as 140,00 from matching.
  EXPECT_NE(tipo4[1].find(" 40,00"), std::string::npos) << tipo4[1];
  // Special totals: counts as integers, 17 and 18 never set.
  EXPECT_EQ(Objeto(r, 15, "etqTotFuncionarios"),
            (Textos{"Funcionários: 1", "Funcionários: 1", "Funcionários: 2"}));
  // Items 17 and 18 are never filled: no total block shows them.
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      for (const auto& o : s.Objects) EXPECT_EQ(o.Text.find("Item 1"), std::string::npos) << o.Text;
  const auto liquido = Objeto(r, 15, "etqTotLiquido");
  EXPECT_NE(liquido[1].find("1.290,00"), std::string::npos) << liquido[1];

  // By description: Adiantamento, Ajuda, Gratificação, Horas extras, INSS,
  // Salário, Vale-transporte.
  EXPECT_EQ(LinhasPorGrupo(Rodar({{"pQuebra", "2"}, {"oqEvento", "1"}}))[1], "1262 1263 1060 2 901 1 101");
  // By kind (1, 3, 4, 6), ties by code.
  EXPECT_EQ(LinhasPorGrupo(Rodar({{"pQuebra", "2"}, {"oqEvento", "2"}}))[1], "1 2 1060 101 901 1263 1262");
}

// Establishment 1 gives 3000 - 200 = 2800, establishment 2 gives 2000 - 100 = 1900 and the company
// 5000 - 300 = 4700. A deduction carried over from the first establishment would turn the second
// figure into 2000 - 300 = 1700.
TEST_F(RelacaoResumo, IncomeTaxBaseLosesOnlyItsOwnGroupsDeductions) {
  krwtest::TestTransaction tx;
  Periodo(tx, 1);
  Func(tx, 1, 2, 1, "01.01");
  Func(tx, 1, 1, 2, "02.01");
  // The income-tax base summed as a base (reference kind 7).
  tx.Exec("UPDATE EVENTO SET REFEREVENTO = '7' WHERE CODIGOEVENTO = 983");
  Evento(tx, 1, 2, 983, 3000, 3000);
  Evento(tx, 1, 2, 985, 200);  // 98.06.01 deduction
  Evento(tx, 1, 1, 983, 2000, 2000);
  Evento(tx, 1, 1, 985, 100);
  const auto r = Rodar({{"pQuebra", "2"}});
  const auto eventos = Objeto(r, 13, "etqEvento");
  const auto bases = Objeto(r, 13, "etqBase");
  Textos base983;
  // Code and base are printed in the same section 13, so index i is one line in both lists. Code
  // 983 comes up once per closed group, hence three entries.
  for (size_t i = 0; i < eventos.size(); ++i)
    if (eventos[i] == "983") base983.push_back(Trim(bases[i]));
  ASSERT_EQ(base983.size(), 3u);
  EXPECT_EQ(base983[0], "2.800,00");
  EXPECT_EQ(base983[1], "1.900,00") << "the first establishment's deduction is not taken again";
  EXPECT_EQ(base983[2], "4.700,00");
}

// Works on the report object itself, without a run: DepoisConfigurar edits the items of the
// oStep_1 list among the report's parameters.
TEST_F(RelacaoResumo, GroupOrderChoiceLosesNoneAndCustom) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORRelacaoCalculoResumo r(&rep);
  auto* combo =
      dynamic_cast<Kfracontrole::TkFraCtrlNDComboBox*>(rep.GetParams().EdFindFieldControl("oStep_1"));
  ASSERT_NE(combo, nullptr);
  // The counter may already stand above zero, so it is read first and compared by difference.
  const int avisos = Krwutilapp::ChamadasAvisosArredondamento();
  r.DepoisConfigurar(nullptr);
  EXPECT_EQ(Krwutilapp::ChamadasAvisosArredondamento(), avisos + 1);
  auto itens = [combo] {
    Textos t;
    for (int i = 0; i < combo->GetCount(); ++i) t.push_back(combo->GetItem(i).Caption);
    return t;
  };
  EXPECT_EQ(itens(), (Textos{"Período de cálculo", "Nome da empresa"}));
  // A list without them is left as it is.
  r.DepoisConfigurar(nullptr);
  EXPECT_EQ(itens(), (Textos{"Período de cálculo", "Nome da empresa"}));
}

// Runs on the definition's own parameters. The first group line must be an establishment heading
// and the last one company 2's total, and at least one event line has to print; amounts are not
// checked here.
TEST_F(RelacaoResumo, SampleMarchPrintsTotalsPerCompanyEstablishmentAndUnit) {
  const auto r = krwtest::RunReport("krolORRelacaoCalculoResumo");
  EXPECT_TRUE(r.Messages.empty());
  const auto grupos = Objeto(r, 14, "etqGrupo");
  EXPECT_EQ(grupos.front(), "Filial: 1 Matriz Curitiba");
  EXPECT_EQ(grupos.back(), std::string("Total da Empresa: 2 - ") + kEmpresa2);
  EXPECT_FALSE(Objeto(r, 13, "etqEvento").empty());
}

}  // namespace
