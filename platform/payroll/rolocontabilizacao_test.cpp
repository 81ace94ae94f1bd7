// The accounting generator on the test database: the key of an entry, the
// rule's accounts and codes, the accounting table of the holder, the payments
// to self-employed workers, the filters and the empty cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "payroll/Rolocontabilizacao.h"
#include "rtl/DateUtils.h"

namespace {

using Rolocontabilizacao::TkOrigemContabilizacao;
using Rolocontabilizacao::TrolOContabilizacao;

class Contabilizacao : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }

  // Company 5 (group 7): contract 1 at establishment 2 and accounting place
  // 3 with a table of its own; contract 2 at establishment 1, no place; a
  // payment to self-employed worker 4 through other company 920.
  static void Cenario(krwtest::TestTransaction& t, bool comGrupo = true) {
    t.Insert("EMPRESA", {{"CODIGOEMPRESA", 5}, {"NOMEEMPRESA", "Cinco"},
                         {"CODIGOGRUPOTABELACONTABIL", comGrupo ? rtl::Variant(7) : rtl::Variant::Null()}});
    t.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 5}, {"CODIGOPERCALCULO", 300001}, {"CODIGOTIPOCALC", 1},
                                {"COMPET", rtl::EncodeDate(2030, 3, 1)},
                                {"DATAFINALFOLHA", rtl::EncodeDate(2030, 3, 31)}});
    t.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO"},
                 {{9001, "Salário", "P"}, {9002, "Provisão férias", "O"}, {9003, "Sem regra", "P"}});
    t.InsertRows("FUNCLOCAL", {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "DATATRANSF", "CODIGOESTAB"},
                 {{5, 1, rtl::EncodeDate(2020, 1, 1), 1},
                  {5, 1, rtl::EncodeDate(2030, 3, 10), 2},
                  {5, 1, rtl::EncodeDate(2030, 4, 1), 9},  // after the period
                  {5, 2, rtl::EncodeDate(2020, 1, 1), 1}});
    t.Insert("FUNCLOCALCTB", {{"CODIGOEMPRESA", 5}, {"CODIGOFUNCCONTR", 1},
                              {"DATAOPCAO", rtl::EncodeDate(2029, 1, 1)}, {"CODIGOLOCALCTB", 3}});
    t.Insert("TABCTBFUNC", {{"CODIGOEMPRESA", 5}, {"CODIGOFUNCCONTR", 1}, {"CODIGOTABCTB", 8}});
    t.InsertRows("CALCULOEVENTO", {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "VALOREVENTO"},
                 {{5, 300001, 1, 9001, 100.0},
                  {5, 300001, 1, 9002, 10.0},
                  {5, 300001, 2, 9001, 200.0},
                  {5, 300001, 2, 9002, 0.0},
                  {5, 300001, 2, 9003, 50.0}});
    t.InsertRows("REGRACONTABIL",
                 {"CODIGOGRUPOTABELACONTABIL", "ORIGEM", "CODIGOEVENTO", "CONTADEBITO", "CONTACREDITO",
                  "CODIGOHISTORICO", "CODIGOLCTO", "CODIGOTABCTB"},
                 {{7, 1, 9001, 311001, 211001, 101, 0, 1},
                  {7, 1, 9002, 311010, 0, 120, 1524, 2},
                  {7, 2, 0, 312001, 211010, 140, 0, 1},
                  {8, 1, 9003, 1, 2, 3, 0, 1}});  // another group's rule
    t.Insert("TERCEIROPGTO", {{"CODIGOEMPRESA", 5}, {"CODIGOTERC", 4}, {"COMPET", rtl::EncodeDate(2030, 3, 1)},
                              {"SEQ", 1}, {"CODIGOESTAB", 1}, {"CODIGOOUTEMP", 920}, {"CODIGOLOCALCTB", 0},
                              {"VALORPGTO", 70.0}});
  }

  static std::unique_ptr<Rolocontabilizacao::TContabiliza> Executar(TrolOContabilizacao& g,
                                                                    const std::string& estabs = "",
                                                                    bool agrupar = true, int nivel = 3) {
    return g.Executar("5", estabs, "", 0, 5, 300001, 1, rtl::EncodeDate(2030, 3, 31), "", nivel, 0, "", 0, nullptr,
                      agrupar, true, 0, TkOrigemContabilizacao::ocFolha, true, false);
  }

  struct Linha {
    std::string chave;
    long long debito, credito;
    double valor;
    int historico, codigo;
    std::string compl_;
    bool operator==(const Linha&) const = default;
  };
  static std::vector<Linha> Linhas(Rolocontabilizacao::TContabiliza& c) {
    std::vector<Linha> r;
    for (int i = 0; i < c.Count(); ++i) {
      const auto& l = c.GetLctCtb(i);
      r.push_back({l.Chave, static_cast<long long>(l.ContaDebito), static_cast<long long>(l.ContaCredito), l.Valor,
                   l.Historico, l.Codigo, l.Complemento});
    }
    return r;
  }
};

TEST_F(Contabilizacao, EntriesByRuleWithTheirKeysInKeyOrder) {
  krwtest::TestTransaction t;
  Cenario(t);
  TrolOContabilizacao g;
  auto c = Executar(g);
  ASSERT_NE(c, nullptr);
  // Zero values and events without a rule of the group give no entry; the
  // establishment and place are those in force at the period's end; the
  // employee's own table replaces the rule's.
  EXPECT_EQ(Linhas(*c), (std::vector<Linha>{
                            {"F1L3FL2E5C8", 311001, 211001, 100.0, 101, 0, "Salário"},
                            {"F1L3FL2E5C8", 311010, 0, 10.0, 120, 1524, "Provisão férias"},
                            {"F2FL1E5C1", 311001, 211001, 200.0, 101, 0, "Salário"},
                        }));
}

TEST_F(Contabilizacao, PaymentsOtherCompaniesAndFilters) {
  krwtest::TestTransaction t;
  Cenario(t);
  TrolOContabilizacao g;
  g.ListarTerceiros = true;
  g.ListarOutrasEmpresas = true;
  auto c = Executar(g, "1");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Linhas(*c), (std::vector<Linha>{
                            {"F2FL1E5C1", 311001, 211001, 200.0, 101, 0, "Salário"},
                            {"T4FL1O920E5C1", 312001, 211010, 70.0, 140, 0, "Pagamento a terceiro"},
                        }));
  g.TerceiroPgto = "1..3";
  g.LocaisContabeis = "3";
  c = Executar(g, "", false);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Linhas(*c), (std::vector<Linha>{{"L3FL2E5C8", 311001, 211001, 100.0, 101, 0, "Salário"},
                                            {"L3FL2E5C8", 311010, 0, 10.0, 120, 1524, "Provisão férias"}}));
  // A cost centre selects the contracts apportioned to it in the period.
  t.Insert("CALCULORATEIO", {{"CODIGOEMPRESA", 5}, {"CODIGOPERCALCULO", 300001}, {"CODIGOFUNCCONTR", 2},
                             {"CODIGOEVENTO", 9001}, {"SEQ", 1}, {"CODIGOCENTROCUSTO", 77}, {"VALOREVENTO", 200.0}});
  TrolOContabilizacao centro;
  centro.CentrosCusto = "77";
  c = Executar(centro);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Linhas(*c), (std::vector<Linha>{{"F2FL1E5C1", 311001, 211001, 200.0, 101, 0, "Salário"}}));
}

// One employee's entries come in the order the table stores the events
// (what a scan without an index returns), whatever index the statement is
// planned through. 300 events, stored in descending code, so the record
// numbers pass a multiple of 256: ordered by the record key's bytes as
// stored (lowest first) they would not come out in the table's order.
TEST_F(Contabilizacao, OneEmployeesEntriesInTheOrderTheEventsAreStored) {
  krwtest::TestTransaction t;
  t.Insert("EMPRESA", {{"CODIGOEMPRESA", 5}, {"NOMEEMPRESA", "Cinco"}, {"CODIGOGRUPOTABELACONTABIL", 7}});
  t.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 5}, {"CODIGOPERCALCULO", 300001}, {"CODIGOTIPOCALC", 1},
                              {"COMPET", rtl::EncodeDate(2030, 3, 1)},
                              {"DATAFINALFOLHA", rtl::EncodeDate(2030, 3, 31)}});
  std::vector<std::vector<rtl::Variant>> eventos, regras, calculados;
  for (int codigo = 9400; codigo > 9100; --codigo) {
    eventos.push_back({codigo, "E" + std::to_string(codigo), "P"});
    regras.push_back({7, 1, codigo, 311001, 211001, 101, 0, 1});
    calculados.push_back({5, 300001, 1, codigo, 1.0});
  }
  t.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO"}, eventos);
  t.InsertRows("REGRACONTABIL",
               {"CODIGOGRUPOTABELACONTABIL", "ORIGEM", "CODIGOEVENTO", "CONTADEBITO", "CONTACREDITO",
                "CODIGOHISTORICO", "CODIGOLCTO", "CODIGOTABCTB"},
               regras);
  t.InsertRows("CALCULOEVENTO", {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "VALOREVENTO"},
               calculados);
  std::vector<std::string> armazenados;
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOEVENTO FROM CALCULOEVENTO WHERE CODIGOEMPRESA = 5 PLAN (CALCULOEVENTO NATURAL)");
  for (ds->First(); !ds->Eof(); ds->Next()) armazenados.push_back("E" + ds->Fields(0).AsString());
  ASSERT_EQ(armazenados.size(), 300u);
  ASSERT_FALSE(std::is_sorted(armazenados.begin(), armazenados.end()));  // not the key's order

  TrolOContabilizacao g;
  auto c = Executar(g);
  ASSERT_NE(c, nullptr);
  std::vector<std::string> complementos;
  for (const auto& l : Linhas(*c)) complementos.push_back(l.compl_);
  EXPECT_EQ(complementos, armazenados);
}

TEST_F(Contabilizacao, NoListAndRefusedInput) {
  krwtest::TestTransaction t;
  Cenario(t, false);
  TrolOContabilizacao g;
  EXPECT_EQ(Executar(g), nullptr);  // a company without an accounting group
  t.Exec("UPDATE EMPRESA SET CODIGOGRUPOTABELACONTABIL = 99 WHERE CODIGOEMPRESA = 5");
  EXPECT_EQ(Executar(g), nullptr);  // a group without rules
  g.OutrasEmpresas = "1 OR 1=1";
  EXPECT_THROW(Executar(g), Kutilinclusao::EFiltroInvalido);
  g.OutrasEmpresas = "";
  EXPECT_THROW(Executar(g, "", true, 2), rtl::Exception);
}

}  // namespace
