// The net difference listing through the host path. Each test calculates
// its own period (202448, May 2026) for company 1 contracts 12 and 15
// (establishment 1) and 29 (establishment 2), with an advantage event of its
// own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ListagemFeriasTeste.h"
#include "PageLayout.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using listagemferias::Secoes;
using Linhas = std::vector<std::string>;

std::string Aparado(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

class LiquidoDiferenca : public ::testing::Test {
 protected:
  LiquidoDiferenca() {
    tx.Exec(
        "INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, COMPET, DATAINICIAL, "
        "DATAFINAL) VALUES (1, 202448, 1, DATE '2026-05-01', DATE '2026-05-01', DATE '2026-05-31')");
    tx.Exec(
        "INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO) VALUES (1580, 'Vantagem', "
        "'2', '0')");
  }
  void Evento(int contrato, int evento, const char* valor) {
    tx.Exec("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, "
            "VALOREVENTO) VALUES (1, 202448, " +
            std::to_string(contrato) + ", " + std::to_string(evento) + ", " + valor + ")");
  }
  krwhost::RunResult Rodar(ParamValues p) {
    ParamValues base{{"pCodigoEmpresa", "1"}, {"pCodigoPerCalculo", "202448"}};
    for (auto& [k, v] : p) {
      bool trocou = false;
      for (auto& [bk, bv] : base)
        if (bk == k) bv = v, trocou = true;
      if (!trocou) base.emplace_back(k, v);
    }
    return krwtest::RunReport("krolORLiquidoDiferenca", std::string(), base);
  }
  // The trimmed texts of some objects of every printed section of a number,
  // joined by "|".
  static Linhas Linha(const krwhost::RunResult& r, int secao, const std::vector<std::string>& objetos) {
    Linhas out;
    for (const auto& pg : r.Document.Pages)
      for (const auto& s : pg.Sections)
        if (s.Number == secao) {
          std::string linha;
          for (const auto& nome : objetos) {
            std::string texto;
            for (const auto& o : s.Objects)
              if (o.Name == nome) texto = Aparado(o.Text);
            linha += (linha.empty() ? "" : "|") + texto;
          }
          out.push_back(linha);
        }
    return out;
  }

  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;  // before the transaction
  krwtest::TestTransaction tx;
};

const std::vector<std::string> kLinha{"etqFunc",   "etqProventos", "etqVantagens", "etqDescontos",
                                      "etqLiquido", "etqValor",     "etqDiferenca"};
const std::vector<std::string> kTotal{"etqTotal",    "etqProventosT", "etqVantagensT", "etqDescontosT",
                                      "etqLiquidoT", "etqValorT",     "etqDiferencaT"};

TEST_F(LiquidoDiferenca, StoredAgainstRecomputedNetWithGroupSums) {
  // 12: every kind and a stored net 50,00 short; 15: provents only and no
  // stored net; 29 (establishment 2): net matching.
  Evento(12, 1, "1000.00");
  Evento(12, 1580, "50.00");
  Evento(12, 901, "100.00");
  Evento(12, 5020, "900.00");
  Evento(15, 1, "500.00");
  Evento(29, 1, "2000.00");
  Evento(29, 902, "150.00");
  Evento(29, 5020, "1850.00");
  const auto r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "0"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Secoes(r), (std::vector<int>{10, 8, 8, 9, 10, 8, 9, 9}));
  EXPECT_EQ(Linha(r, 8, kLinha), (Linhas{"12|1.000,00|50,00|100,00|900,00|950,00|50,00",
                                         "15|500,00||||500,00|500,00",
                                         "29|2.000,00||150,00|1.850,00|1.850,00|0,00"}));
  const auto totais = Linha(r, 9, kTotal);
  ASSERT_EQ(totais.size(), 3u);
  EXPECT_EQ(totais[0], "Total da Filial: 1 - Matriz Curitiba|1.500,00|50,00|100,00|900,00|1.450,00|550,00");
  // After a total the blanked sums show nothing, the difference is re-set.
  EXPECT_EQ(totais[2].substr(totais[2].find('|')), "|3.500,00|50,00|250,00|2.750,00|3.300,00|550,00");
  EXPECT_EQ(totais[2].rfind("Total da Empresa: 1 - ", 0), 0u) << totais[2];
  // Headers: from the 10th character at the start, from the 9th (one blank
  // more) after a break.
  EXPECT_EQ(Linha(r, 10, {"etqCabecalho"}),
            (Linhas{"Filial: 1 - Matriz Curitiba", "Filial: 2 - Filial Ponta Grossa"}));
  EXPECT_EQ(r.Document.Pages.size(), 1u);
}

TEST_F(LiquidoDiferenca, BreakLevelsAndOrder) {
  Evento(12, 1, "10.00");
  Evento(15, 1, "20.00");
  Evento(29, 1, "30.00");
  // No groups: lines only.
  EXPECT_EQ(Secoes(Rodar({{"pQuebra", "0"}})), (std::vector<int>{8, 8, 8}));
  // Org chart levels: 12 in 01.02, 15 in 01, 29 in 02.01; with "pNivelOrg" 1
  // the first level groups 12 and 15 together.
  const auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrg", "1"}, {"pQuebraPagina", "2"}});
  EXPECT_EQ(Linha(r, 10, {"etqCabecalho"})[1].rfind("Organograma[1]: 01 - ", 0), 0u);
  EXPECT_EQ(Linha(r, 8, {"etqFunc"}), (Linhas{"12", "15", "29"}));
  // The establishment's change ends the page.
  EXPECT_EQ(r.Document.Pages.size(), 2u);
}

TEST_F(LiquidoDiferenca, LongTotalCaptionsPrintWholeAboveTheirSums) {
  // Two org-chart levels: the second level's total of 12's unit, "Total do
  // Organograma[2]: 01.02 - Recursos Humanos" under nine blanks, is wider
  // than the 50 columns beside the sums: it takes a line of its own, the
  // sums on the next; a short caption keeps its sums beside it.
  Evento(12, 1, "10.00");
  Evento(29, 1, "30.00");
  const auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrg", "2"}});
  Linhas pagina;
  for (const auto& pg : r.Document.Pages) {
    const auto grade = krwhost::LayoutPage(r.Document, pg);
    for (size_t i = 0; i < grade.UsedRows(); ++i) pagina.push_back(grade.RowText(i));
  }
  bool achou = false;
  for (size_t i = 0; i + 1 < pagina.size(); ++i)
    if (pagina[i] == "         Total do Organograma[2]: 01.02 - Recursos Humanos") {
      achou = true;
      EXPECT_EQ(Aparado(pagina[i + 1]), "10,00          0,00          0,00          0,00         10,00        10,00");
    }
  EXPECT_TRUE(achou);
  EXPECT_EQ(Linha(r, 9, {"etqTotal"}).back().rfind("Total da Empresa: 1 - ", 0), 0u);
}

// A contract is listed when it has any event of the period, even one of no
// summed type (3: the stored net alone); the other periods' events list no one.
TEST_F(LiquidoDiferenca, EveryContractWithAnEventOfThePeriod) {
  Evento(3, 5020, "10.00");
  Evento(12, 1, "5.00");
  EXPECT_EQ(Linha(Rodar({{"pQuebra", "0"}}), 8, kLinha), (Linhas{"3||||10,00||", "12|5,00||||5,00|5,00"}));
}

// Each contract groups under its workplace in force at the payroll's end
// (its own end date before the period's): the latest transfer on or before
// it, that day included; a contract with no transfer by then has no
// establishment.
TEST_F(LiquidoDiferenca, WorkplaceInForceAtThePayrollsEnd) {
  tx.Exec("UPDATE PERIODOCALCULO SET DATAFINALFOLHA = DATE '2026-05-20' WHERE CODIGOEMPRESA = 1 AND "
          "CODIGOPERCALCULO = 202448");
  auto transferencia = [&](int contrato, const char* data, int estab, const char* unidade = "01") {
    tx.Exec("INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, CLASSIFORGAN) VALUES (1, " +
            std::to_string(contrato) + ", DATE '" + data + "', " + std::to_string(estab) + ", '" + unidade + "')");
  };
  // The payroll's last day: in force, in a unit the org chart lacks.
  transferencia(12, "2026-05-20", 2, "77");
  transferencia(29, "2026-05-21", 1);  // after the payroll's end, within the period's dates
  // 15's only transfer comes after the payroll's end.
  tx.Exec("DELETE FROM FUNCLOCAL WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 15");
  transferencia(15, "2026-05-25", 1);
  Evento(12, 1, "10.00");
  Evento(15, 1, "20.00");
  Evento(29, 1, "30.00");
  const auto r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "0"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Linha(r, 10, {"etqCabecalho"}), (Linhas{"Filial:  -", "Filial: 2 - Filial Ponta Grossa"}));
  EXPECT_EQ(Linha(r, 8, {"etqFunc"}), (Linhas{"15", "12", "29"}));
  // By unit: 12's has no description.
  const auto unidades = Linha(Rodar({{"pQuebra", "3"}, {"pNivelOrg", "2"}, {"pQuebraPagina", "0"}}), 10, {"etqCabecalho"});
  EXPECT_NE(std::find(unidades.begin(), unidades.end(), "Organograma[1]: 77 -"), unidades.end()) << unidades.size();
}

TEST_F(LiquidoDiferenca, HostilePeriodTextIsRefused) {
  Evento(12, 1, "10.00");
  EXPECT_ANY_THROW(Rodar({{"pCodigoPerCalculo", "202448 or 1=1"}}));
}

}  // namespace
