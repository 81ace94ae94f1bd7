// The vacation scheduling listing through the host path. Each test adds its
// acquisition periods (2025 to 2027, where the sample has no leave or
// calculation) to company 1 contracts 12 and 15 (establishment 1) and 29
// (establishment 2), all in union 1, and selects only them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemFeriasTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using listagemferias::Secoes;
using listagemferias::Textos;
using Linhas = std::vector<std::string>;

class AgendarFerias : public ::testing::Test {
 protected:
  void Periodo(int contrato, const std::string& inicio, const std::string& fim, int sit = 1,
               int empresa = 1) {
    tx.Exec(
        "INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL, SITPERIODO) "
        "VALUES (" +
        std::to_string(empresa) + ", " + std::to_string(contrato) + ", DATE '" + inicio + "', DATE '" + fim +
        "', " + std::to_string(sit) + ")");
  }
  void Recibo(int contrato, const std::string& periodo, const std::string& inicioFerias, int dias,
              int abono, int seq = 1) {
    tx.Exec(
        "INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, "
        "DATAINICIALFERIAS, "
        "DIASFERIAS, DIASABONO) VALUES (1, " +
        std::to_string(contrato) + ", DATE '" + periodo + "', " + std::to_string(seq) + ", DATE '" +
        inicioFerias + "', " + std::to_string(dias) + ", " + std::to_string(abono) + ")");
  }

  krwhost::RunResult Rodar(ParamValues p) {
    ParamValues base{{"pCodigoEmpresa", "1"},
                     {"pCodigoFuncContr", "12;15;29"},
                     {"pDataEmissao", "15/06/2026"},
                     {"pDataInicialFerias", "01/01/2025"},
                     {"pTipoRel", "0"}};
    for (auto& [k, v] : p) {
      bool trocou = false;
      for (auto& [bk, bv] : base)
        if (bk == k) bv = v, trocou = true;
      if (!trocou) base.emplace_back(k, v);
    }
    return krwtest::RunReport("krolORAgendarFerias", std::string(), base);
  }
  // The balances without the money format's leading blanks.
  static Linhas Saldos(const krwhost::RunResult& r) {
    Linhas out;
    for (const auto& t : Textos(r, 9, "etqSaldo")) out.push_back(t.substr(t.find_first_not_of(' ')));
    return out;
  }

  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;  // before the transaction
  krwtest::TestTransaction tx;
};

TEST_F(AgendarFerias, BalanceMonthsAndSituation) {
  // A whole open period less 10 days paid and 5 bonus days; a period ending
  // 5 months after the base date; one that ended 14 months before it; one
  // lost by leave (balance 0, months still shown).
  Periodo(12, "2025-07-01", "2026-06-30");
  Recibo(12, "2025-07-01", "2026-07-01", 10, 5);
  Periodo(15, "2025-11-21", "2026-11-20");
  Periodo(29, "2024-04-11", "2025-04-10");
  Periodo(29, "2025-04-11", "2026-04-10", 5);
  const auto r = Rodar({});
  EXPECT_TRUE(r.Messages.empty());
  // 12 twelfths (11 months and 15 days) x 30 x 2.5 / 30 = 30 days.
  EXPECT_EQ(Saldos(r), (Linhas{"15,00", "17,50", "30,00", "0,00"}));
  EXPECT_EQ(Textos(r, 9, "etqTipo"), (Linhas{"V 00", "A 05", "V 14", "V 02"}));
  // The employee's labels only on its first period.
  EXPECT_EQ(Textos(r, 9, "CodigoFuncContr"), (Linhas{"12", "15", "29", ""}));
  EXPECT_EQ(Textos(r, 9, "NomeFunc")[3], "");
}

TEST_F(AgendarFerias, InstalmentsOfAReceiptAreNotDaysPaidAgain) {
  // A receipt of 10 days and 2 bonus days with its instalment (SEQ 2, the
  // same days again): the days paid are the receipt's alone, as on the
  // receipt and the acquisition-period list.
  Periodo(12, "2025-07-01", "2026-06-30");
  Recibo(12, "2025-07-01", "2026-07-01", 10, 2);
  Recibo(12, "2025-07-01", "2026-07-01", 10, 2, 2);
  const auto r = Rodar({{"pCodigoFuncContr", "12"}, {"pTipoRel", "1"}});
  EXPECT_EQ(listagemferias::Aparados(Textos(r, 11, "etqPagos")), (Linhas{"10,00"}));
  EXPECT_EQ(listagemferias::Aparados(Textos(r, 11, "etqAbono")), (Linhas{"2,00"}));
  // 30 days earned less 10 paid and 2 of bonus.
  EXPECT_EQ(Saldos(r), (Linhas{"18,00"}));
}

TEST_F(AgendarFerias, TwelfthsByUnionAndByDay) {
  // The period starts on the base date: no twelfths with the union's rules.
  Periodo(12, "2026-06-15", "2027-06-14");
  // Counting by day, the days of service are divided by the days of an
  // average month: 350 / 30.41666667 x 2.5 = 28.767...
  Periodo(15, "2025-07-01", "2026-06-30");
  tx.Exec(
      "INSERT INTO TIPOCONTRATO (CODIGOTIPOCONTR, DESCRTIPOCONTR, PROPORCCALCULOFERIASDIA) VALUES (1460, "
      "'Dia', 1)");
  tx.Exec("UPDATE FUNCCONTRATO SET CODIGOTIPOCONTR = 1460 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 15");
  // Without a union the settings (1, 0) count a fraction of 15 days.
  Periodo(29, "2025-07-01", "2026-06-30");
  tx.Exec("DELETE FROM FUNCSINDICATO WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 29");
  const auto r = Rodar({{"pQuebra", "1"}});
  EXPECT_EQ(Saldos(r), (Linhas{"0,00", "28,77", "30,00"}));
}

TEST_F(AgendarFerias, GroupTotalsCountSinceTheCompanyBegan) {
  Periodo(12, "2025-07-01", "2026-06-30");
  Periodo(12, "2026-07-01", "2027-06-30");
  Periodo(15, "2025-07-01", "2026-06-30");
  Periodo(29, "2025-07-01", "2026-06-30");
  const auto r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "1"}});
  EXPECT_EQ(Textos(r, 10, "etqR0"),
            (Linhas{"   Filial: 1 - Matriz Curitiba", "   Total Filial: 1 - Matriz Curitiba",
                    "   Filial: 2 - Filial Ponta Grossa", "   Total Filial: 2 - Filial Ponta Grossa",
                    "Total Empresa: 1 - Comercial Araucária Ltda"}));
  EXPECT_EQ(Textos(r, 13, "etqTotPer"), (Linhas{"Períodos: 3", "Períodos: 4", "Períodos: 4"}));
  // 14 only after the innermost level's total; the establishment break is
  // inside the page-break level (company): no new page.
  EXPECT_EQ(Secoes(r),
            (std::vector<int>{12, 10, 9, 9, 9, 12, 10, 14, 13, 10, 12, 9, 12, 10, 14, 13, 12, 10, 13}));
  EXPECT_EQ(r.Document.Pages.size(), 1u);

  // Only company totals, no header line; the title with its defaults.
  const auto empresa = Rodar({{"pQuebra", "1"}, {"pDataInicialFerias", ""}, {"pCodigoFuncContr", "15"}});
  EXPECT_EQ(Textos(empresa, 10, "etqR0"), (Linhas{"Total Empresa: 1 - Comercial Araucária Ltda"}));
  EXPECT_EQ(Textos(empresa, 1, "etqTitulo"),
            (Linhas{"Agendar Férias - Períodos Aquisitivos Abertos com a Data Final entre 01/01/1950 até "
                    "31/12/2100  Data Base: 15/06/2026"}));
}

TEST_F(AgendarFerias, OrgChartLevelsAndPageBreakAtTheEstablishment) {
  Periodo(12, "2025-07-01", "2026-06-30");
  Periodo(15, "2025-07-01", "2026-06-30");
  Periodo(29, "2025-07-01", "2026-06-30");
  const auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrg", "2"}, {"pQuebraPagina", "2"}, {"pTipoRel", "1"}});
  const auto r0 = Textos(r, 10, "etqR0");
  ASSERT_GE(r0.size(), 3u);
  EXPECT_EQ(r0[0], "   Filial: 1 - Matriz Curitiba");
  EXPECT_EQ(r0[1], "      Organograma[1]: 01 - Administração");
  EXPECT_EQ(r0[2], "         Organograma[2]: 01 - Administração");
  // Contract 15 (unit 01) before contract 12 (unit 01.02); the detailed
  // form prints 11 after each line and 8 after each page header.
  EXPECT_EQ(Textos(r, 9, "CodigoFuncContr"), (Linhas{"15", "12", "29"}));
  EXPECT_EQ(Textos(r, 11, "etqPagos").size(), 3u);
  EXPECT_EQ(r.Document.Pages.size(), 2u);
  EXPECT_EQ(Secoes(r).front(), 8);
}

TEST_F(AgendarFerias, FailureCancelAndEmpty) {
  Periodo(12, "2025-07-01", "2026-06-30");
  Periodo(29, "2025-07-01", "2026-06-30");
  // A type that is no number: the message alone (no stage yet), nothing printed.
  const auto falha = Rodar({{"pTipoRel", "x"}});
  ASSERT_EQ(falha.Messages.size(), 1u);
  EXPECT_EQ(falha.Messages[0].Text.rfind("'x'", 0), 0u) << falha.Messages[0].Text;
  EXPECT_TRUE(Textos(falha, 9, "etqSaldo").empty());

  // A failure once the group titles are made carries the stage in front.
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORAgendarFerias.json");
  auto& sql = def.Queries[0].Sql;
  sql.replace(sql.find("OG.DESCRORGAN"), 13, "OG.DESCRORGAN AS OUTRA");
  const auto etapa = krwtest::RunReport("krolORAgendarFerias", def,
                                        {{"pCodigoEmpresa", "1"},
                                         {"pCodigoFuncContr", "12"},
                                         {"pQuebra", "3"},
                                         {"pDataEmissao", "15/06/2026"}});
  ASSERT_EQ(etapa.Messages.size(), 1u);
  EXPECT_EQ(etapa.Messages[0].Text.rfind("2,1", 0), 0u) << etapa.Messages[0].Text;

  krwhost::RunOptions op;
  op.Deliverable = "krolORAgendarFerias";
  op.Params = {{"pCodigoEmpresa", "1"},
               {"pCodigoFuncContr", "12;29"},
               {"pDataEmissao", "15/06/2026"},
               {"pDataInicialFerias", "01/01/2025"},
               {"pQuebra", "2"}};
  op.Progress = [](int, int) { return true; };
  const auto cancelado = krwhost::RunReport(op);
  EXPECT_TRUE(cancelado.Cancelled);
  EXPECT_EQ(Textos(cancelado, 9, "etqSaldo").size(), 1u);
  EXPECT_TRUE(Textos(cancelado, 13, "etqTotPer").empty());

  const auto vazio = Rodar({{"pCodigoFuncContr", "15"}});
  EXPECT_TRUE(Textos(vazio, 9, "etqSaldo").empty());
  EXPECT_TRUE(Textos(vazio, 10, "etqR0").empty());
  EXPECT_TRUE(vazio.Messages.empty());
}

}  // namespace
