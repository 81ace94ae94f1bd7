// The GPS debit summary through the host path, on debits of its own in May
// 2026 (company 1) and on the sample's: establishment 1 with a normal debit (9001), an
// accumulating debit (9002, form 2) gathering 9003 (April, outside the
// range) and 9004 (form 1); establishment 2 (unit 02.01) with a debit whose
// compensations exceed it (9005) and a normal one (9006).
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

using listagemferias::Aparado;
using listagemferias::Aparados;

class ResumoGPS : public ::testing::Test {
 protected:
  ResumoGPS() {
    Debito("9001, 1, NULL, DATE '2026-05-01', 0, NULL, 100, 200, 50, 10, 0, 0");
    Debito("9002, 1, NULL, DATE '2026-05-01', 2, NULL, 30, 60, 10, 0, 0, 0");
    Debito("9003, 1, NULL, DATE '2026-04-01', 1, 9002, 10, 25, 4, 0, 0, 0");
    Debito("9004, 1, NULL, DATE '2026-05-01', 1, 9002, 20, 35, 6, 0, 0, 0");
    Debito("9005, 2, '02.01', DATE '2026-05-01', 0, NULL, 100, 200, 0, 50, 400, 0");
    Debito("9006, 2, '02.01', DATE '2026-05-01', 0, NULL, 10, 10, 0, 0, 0, 0");
  }
  void Debito(const std::string& valores) {
    tx.Exec("INSERT INTO DEBITOGPS (CODIGOEMPRESA, CHAVEDEBITOGPS, CODIGOESTAB, CLASSIFORGAN, DATALCTOCTR, FORMADEBITO, "
            "CHAVEACUM, VALORSEGURADO, VALOREMPRESA, VALORTERCEIRO, VALORDEDUCAO, VALORCOMPENSACAOMOBRA, "
            "VALORCOMPENSACAO) VALUES (1, " + valores + ")");
  }
  static ParamValues Parametros(const ParamValues& p) {
    ParamValues base{{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/05/2026"}, {"pDataFinal", "31/05/2026"},
                     {"pQuebraPagina", "0"}};
    return listagemferias::ComBase(base, p);
  }
  static krwhost::RunResult Rodar(const ParamValues& p) {
    return krwtest::RunReport("krolORResumoGPS", std::string(), Parametros(p));
  }

  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;  // before the transaction
  krwtest::TestTransaction tx;
};

TEST_F(ResumoGPS, DebitsBelowTheLimitAndAccumulatedDebits) {
  // Not asked for: no form-1 debit, nothing fetched; the accumulating debit
  // is an ordinary one.
  auto r = Rodar({{"pQuebra", "2"}, {"pListarForaLimite", "0"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Aparados(Textos(r, 9, "etqChave")), (Linhas{"9001", "9002", "9005", "9006"}));
  EXPECT_EQ(Aparado(Textos(r, 10, "etqR1").at(0)), "130,00");
  // Asked for: the gathered debits join (9003 from outside the range; 9004,
  // already listed, once) and carry the amounts; 9002 prints but adds nothing.
  r = Rodar({{"pQuebra", "2"}, {"pListarForaLimite", "1"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Aparados(Textos(r, 9, "etqChave")), (Linhas{"9003", "9001", "9002", "9004", "9005", "9006"}));
  EXPECT_EQ(Aparados(Textos(r, 9, "etqpLiquido")), (Linhas{"39,00", "340,00", "100,00", "61,00", "250,00", "20,00"}));
  Linhas filial1;
  for (int k = 1; k <= 8; ++k) filial1.push_back(Aparado(Textos(r, 10, "etqR" + std::to_string(k)).at(0)));
  EXPECT_EQ(filial1, (Linhas{"130,00", "260,00", "60,00", "10,00", "440,00", "0,00", "0,00", "0,00"}));
}

TEST_F(ResumoGPS, AmountLeftToCompensate) {
  const auto r = Rodar({{"pQuebra", "2"}, {"pCodigoEstab", "2"}});
  // 100 + 200 - 50 - 400 leaves 150 to compensate; the next debit none.
  EXPECT_EQ(Aparados(Textos(r, 9, "etqpACompensado")), (Linhas{"150,00", ""}));
  EXPECT_EQ(Aparado(Textos(r, 10, "etqR8").at(0)), "150,00");
  EXPECT_EQ(Aparado(Textos(r, 10, "etqR5").at(0)), "270,00");  // the net counts the third parties
}

TEST_F(ResumoGPS, GroupLevelsAndPages) {
  struct Caso {
    ParamValues params;
    std::vector<int> secoes;
    size_t paginas;
  };
  const Caso casos[] = {
      {{{"pQuebra", "0"}, {"pListarForaLimite", "0"}}, {9, 9, 9, 9}, 1},
      // The company alone: no header at the start, its total at the end.
      {{{"pQuebra", "1"}, {"pListarForaLimite", "0"}}, {9, 9, 9, 9, 10}, 1},
      // A new establishment starts a page; a new unit would not.
      {{{"pQuebra", "3"}, {"pQuebraPagina", "2"}, {"pListarForaLimite", "0"}},
       {8, 8, 9, 9, 10, 10, 8, 8, 9, 9, 10, 10, 10}, 2},
  };
  for (const auto& c : casos) {
    const auto r = Rodar(c.params);
    EXPECT_EQ(Secoes(r), c.secoes) << c.params.front().second;
    EXPECT_EQ(r.Document.Pages.size(), c.paginas) << c.params.front().second;
  }
  // Two org-chart levels: the unit 02.01 totals at both.
  const auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrg", "2"}, {"pCodigoEstab", "2"}});
  const auto totais = Aparados(Textos(r, 10, "etqDescrQuebra"));
  ASSERT_EQ(totais.size(), 4u);
  EXPECT_EQ(totais[0].rfind("Total do Organograma[2]: 02.01 -", 0), 0u) << totais[0];
  EXPECT_EQ(totais[1].rfind("Total do Organograma[1]: 02 -", 0), 0u) << totais[1];
  EXPECT_EQ(totais[2], "Total da Filial: 2 - Filial Ponta Grossa");
}

TEST_F(ResumoGPS, TheSamplesRuralGPSUnderTheMinimum) {
  // Company 1's branch: Silvana Prado's January rural sale withheld 7,50,
  // under the 10,00 a GPS collects, so it waits (form 1) and February's
  // 22,50 (form 1) brings it to 30,00, collected by February's debit of form
  // 2. The branch's other debits are its payroll's (form 0).
  struct Caso {
    const char *inicio, *fim, *listar;
    Linhas formas, liquidos;  // of the debits not of form 0, in print order
    long long aMais;          // the branch's total over its payroll's debits, in cents
  };
  const Caso casos[] = {
      // Not asked for: the waiting debits are left out; February's guide
      // collects both.
      {"01/01/2024", "31/01/2024", "0", {}, {}, 0},
      {"01/02/2024", "29/02/2024", "0", {"2"}, {"30,00"}, 3000},
      {"01/01/2024", "29/02/2024", "0", {"2"}, {"30,00"}, 3000},
      // Asked for: they are listed and summed, the collecting debit printed
      // beside them but not summed; February pulls in January's.
      {"01/01/2024", "31/01/2024", "1", {"1"}, {"7,50"}, 750},
      {"01/02/2024", "29/02/2024", "1", {"1", "1", "2"}, {"7,50", "22,50", "30,00"}, 3000},
      {"01/01/2024", "29/02/2024", "1", {"1", "1", "2"}, {"7,50", "22,50", "30,00"}, 3000},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.inicio) + "-" + c.fim + " listar " + c.listar);
    const auto r = Rodar({{"pCodigoEstab", "2"}, {"pDataInicial", c.inicio}, {"pDataFinal", c.fim},
                          {"pQuebra", "2"}, {"pListarForaLimite", c.listar}});
    ASSERT_TRUE(r.Messages.empty());
    const auto formas = Aparados(Textos(r, 9, "etqForma")), liquidos = Aparados(Textos(r, 9, "etqpLiquido"));
    ASSERT_EQ(formas.size(), liquidos.size());
    Linhas f, l;
    long long folha = 0;
    for (size_t k = 0; k < formas.size(); ++k)
      if (formas[k] == "0") folha += krwtest::Centavos(liquidos[k]);
      else f.push_back(formas[k]), l.push_back(liquidos[k]);
    EXPECT_EQ(f, c.formas);
    EXPECT_EQ(l, c.liquidos);
    const auto totais = Textos(r, 10, "etqR5");  // the branch's, then the company's
    ASSERT_EQ(totais.size(), 2u);
    EXPECT_EQ(krwtest::Centavos(totais[0]), folha + c.aMais);
  }
}

TEST_F(ResumoGPS, FailureGoesToTheMessagesWithItsStep) {
  // A definition whose main query puts a text where the accumulated debits
  // have an integer: copying a gathered debit fails in the filter step.
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORResumoGPS.json");
  auto& sql = def.Queries.at(0).Sql;
  sql.replace(sql.find("s0_DebitoGPS.CODIGOESTAB,"), 25, "s0_Estab.NOMEESTAB AS X,");
  sql.replace(sql.find("s0_Estab.NOMEESTAB,"), 19, "s0_DebitoGPS.CODIGOESTAB,");
  const auto r = krwtest::RunReport("krolORResumoGPS", def, Parametros({{"pListarForaLimite", "1"}}));
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Text.rfind("1: ", 0), 0u) << r.Messages[0].Text;
  EXPECT_TRUE(Textos(r, 9, "etqChave").empty());
}

}  // namespace
