// The FGTS balance through the host path. The sample holds the FGTS of
// company 1 contracts 12 (establishment 1, 422,99 a month and a 13th from
// July 2023) and 29 (establishment 2, 300,00 a month, a 13th of 300,00 +
// 12,50, January 2024 due but not collected); contract 15 (admitted
// 01/03/2024) gets its rows from the tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

std::string Aparado(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

class SaldoFGTS : public ::testing::Test {
 protected:
  static krwhost::RunResult Rodar(ParamValues p) {
    return krwtest::RunReport("krolORSaldoFGTS", std::string(), p);
  }
  // Per printed section (page headers left out): its number and the trimmed
  // texts of its objects.
  static Linhas Roteiro(const krwhost::RunResult& r) {
    Linhas out;
    for (const auto& pg : r.Document.Pages)
      for (const auto& s : pg.Sections) {
        if (s.Number == 1) continue;
        std::string linha = std::to_string(s.Number);
        for (const auto& o : s.Objects)
          if (o.Name != "etqNome" && o.Name != "etqAdm" && o.Name != "etqOpcao") linha += "|" + Aparado(o.Text);
        out.push_back(linha);
      }
    return out;
  }

  // The deposits the cases read: contracts 12 and 29 of company 1 from July
  // 2023 to January 2024, monthly and the 13th salary of December; contract
  // 29's January deposit still outstanding.
  void SetUp() override {
    tx.Exec("DELETE FROM DEBITOFGTSFUNC WHERE CODIGOEMPRESA = 1");
    const char* colunas =
        "INSERT INTO DEBITOFGTSFUNC (CODIGOEMPRESA, CODIGOFUNCCONTR, DATALCTOCTR, TIPOFGTS, SEQ, CODIGOESTAB, "
        "CODIGOTIPOCONTR, CODIGOSIND, VALORDEVIDO, VALORADICDEVIDO, CHAVEDEBITOFGTS, VALORCREDITO, MODALIDADEARQUIVO) ";
    tx.Exec(std::string(colunas) +
            "SELECT 1, 12, P.COMPET, 1, 1, 1, 1, 1, 422.99, 0, 1, 422.99, 1 FROM PERIODOCALCULO P WHERE "
            "P.CODIGOEMPRESA = 1 AND P.CODIGOPERCALCULO BETWEEN 202307 AND 202401 AND P.CODIGOTIPOCALC = 1");
    tx.Exec(std::string(colunas) +
            "SELECT 1, 29, P.COMPET, 1, 1, 2, 1, 1, 300.00, 0, 2, CASE WHEN P.CODIGOPERCALCULO = 202401 THEN 0 "
            "ELSE 300.00 END, 1 FROM PERIODOCALCULO P WHERE P.CODIGOEMPRESA = 1 AND P.CODIGOPERCALCULO BETWEEN "
            "202307 AND 202401 AND P.CODIGOTIPOCALC = 1");
    tx.Exec(std::string(colunas) + "VALUES (1, 12, DATE '2023-12-01', 2, 1, 1, 1, 1, 422.99, 0, 3, 422.99, 1)");
    tx.Exec(std::string(colunas) + "VALUES (1, 29, DATE '2023-12-01', 2, 1, 2, 1, 1, 300.00, 12.50, 4, 312.50, 1)");
  }

  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;  // before the transaction
  krwtest::TestTransaction tx;
};

TEST_F(SaldoFGTS, BalanceInForceAtTheIssueDateWithGroupTotals) {
  // Mid-March 2024: February's balance; contract 15's first competence
  // (March) ends after the issue date: 0,00, still counted.
  const auto r = Rodar({{"pCodigoFuncContr", "12;15;29"}, {"pDataEmissao", "15/03/2024"}, {"pQuebra", "2"},
                        {"pQuebraPagina", "1"}});
  EXPECT_EQ(Roteiro(r), (Linhas{"8|Filial: 1 - Matriz Curitiba", "9|12|3.383,92", "9|15|0,00",
                                "10|Total da Filial: 1 - Matriz Curitiba|Qtd. Func: 2|3.383,92",
                                "8|Filial: 2 - Filial Ponta Grossa", "9|29|2.112,50",
                                "10|Total da Filial: 2 - Filial Ponta Grossa|Qtd. Func: 1|2.112,50",
                                "10|Total da Empresa: 1 - Comercial Araucária Ltda|Qtd. Func: 3|5.496,42"}));
  // In mid-January the January deposits are not yet in force.
  EXPECT_EQ(Roteiro(Rodar({{"pCodigoFuncContr", "12"}, {"pDataEmissao", "15/01/2024"}, {"pQuebra", "1"}}))[0],
            "9|12|2.960,93");
}

TEST_F(SaldoFGTS, ContractsOutsideTheIssueDateAreLeftOut) {
  // The defaults (31/01/2024): 15 (admitted 01/03/2024) and 65 (01/05/2024)
  // had no contract yet, 5 (dismissed on 20/01/2024) and 25 (26/01/2024) no
  // longer had one; 13 (dismissed on 25/03/2024) and 26 (16/02/2024) still
  // worked and have a balance. Eighteen contracts: the sixteen of 2023 still
  // in force (the apprentice 205, admitted 02/01/2024, and the director 206
  // among them), 13 and 26; the company's balance stays (13 and 26 have no
  // deposits here). On 20/02/2024, 26 has left as well and 201 and 204
  // (admitted on 01/02/2024) come in: 19, January's deposits the balance.
  struct Caso {
    std::string data;
    Linhas listados, fora;
    std::string empresa;
  };
  for (const Caso& k : {Caso{"31/01/2024", {"13", "26"}, {"5", "25", "15", "65"},
                             "10|Total da Empresa: 1 - Comercial Araucária Ltda|Qtd. Func: 18|5.496,42"},
                        Caso{"20/02/2024", {"13", "201", "204"}, {"5", "25", "26"},
                             "10|Total da Empresa: 1 - Comercial Araucária Ltda|Qtd. Func: 19|5.496,42"}}) {
    Linhas contratos, empresa;
    for (const auto& l : Roteiro(Rodar({{"pDataEmissao", k.data}}))) {
      if (l.rfind("9|", 0) == 0) contratos.push_back(l.substr(2, l.find('|', 2) - 2));
      if (l.rfind("10|Total da Empresa", 0) == 0) empresa.push_back(l);
    }
    for (const auto& c : k.listados) EXPECT_EQ(std::count(contratos.begin(), contratos.end(), c), 1) << k.data << " " << c;
    for (const auto& c : k.fora) EXPECT_EQ(std::count(contratos.begin(), contratos.end(), c), 0) << k.data << " " << c;
    EXPECT_EQ(empresa, Linhas{k.empresa}) << k.data;
  }
}

TEST_F(SaldoFGTS, TheThreeModesFromTheFgtsOptionDate) {
  tx.Exec("UPDATE FUNCCONTRATO SET DATAOPCAOFGTS = DATE '2026-04-01' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 15");
  const char* debito =
      "INSERT INTO DEBITOFGTSFUNC (CODIGOEMPRESA, CODIGOFUNCCONTR, DATALCTOCTR, TIPOFGTS, VALORDEVIDO, "
      "VALORADICDEVIDO, VALORCREDITO) VALUES (1, 15, ";
  tx.Exec(std::string(debito) + "DATE '2026-03-01', 1, 100, 0, 100)");  // before the option: left out
  tx.Exec(std::string(debito) + "DATE '2026-04-01', 1, 100, 0, 100)");
  tx.Exec(std::string(debito) + "DATE '2026-05-01', 1, 120, 5, 0)");
  // The payroll's FGTS of April (90,00) and May (96,00) 2026.
  for (const auto& [periodo, compet, valor] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"202448", "2026-04-01", "90"}, {"202449", "2026-05-01", "96"}}) {
    tx.Exec("INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, COMPET) VALUES (1, " +
            periodo + ", 1, DATE '" + compet + "')");
    tx.Exec("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, "
            "VALOREVENTO) VALUES (1, " + periodo + ", 15, 951, " + valor + ")");
  }
  for (const auto& [modo, saldo] : std::vector<std::pair<std::string, std::string>>{
           {"1", "100,00"}, {"0", "225,00"}, {"2", "186,00"}}) {
    const auto r = Rodar({{"pCodigoFuncContr", "15"}, {"pDataEmissao", "31/05/2026"}, {"pQuebra", "1"},
                          {"pConsidRecolhido", modo}});
    EXPECT_EQ(Roteiro(r)[0], "9|15|" + saldo) << modo;
  }
}

TEST_F(SaldoFGTS, NameOrderAndOrgChartLevels) {
  // 14 Vitória, 65 Renato: by code, then by name.
  for (const auto& [ordem, contratos] :
       std::vector<std::pair<std::string, Linhas>>{{"0", {"14", "65"}}, {"2", {"65", "14"}}}) {
    Linhas vistos;
    for (const auto& l : Roteiro(Rodar({{"pCodigoFuncContr", "14;65"},
                                        {"pDataEmissao", "31/05/2024"},
                                        {"pQuebra", "1"},
                                        {"poStep_1", ordem}})))
      if (l.rfind("9|", 0) == 0) vistos.push_back(l.substr(2, l.find('|', 2) - 2));
    EXPECT_EQ(vistos, contratos) << ordem;
  }
  // Two org-chart levels: 12 in 01.02 under 01.
  const auto r = Rodar({{"pCodigoFuncContr", "12"}, {"pQuebra", "3"}, {"pNivelOrg", "2"}});
  EXPECT_EQ(Roteiro(r), (Linhas{"8|Filial: 1 - Matriz Curitiba", "8|Organograma[1]: 01 - Administração",
                                "8|Organograma[2]: 01.02 - Recursos Humanos", "9|12|3.383,92",
                                "10|Total do Organograma[2]: 01.02 - Recursos Humanos|Qtd. Func: 1|3.383,92",
                                "10|Total do Organograma[1]: 01 - Administração|Qtd. Func: 1|3.383,92",
                                "10|Total da Filial: 1 - Matriz Curitiba|Qtd. Func: 1|3.383,92",
                                "10|Total da Empresa: 1 - Comercial Araucária Ltda|Qtd. Func: 1|3.383,92"}));
}

}  // namespace
