// The net pay listing: its grouping options as a table, and runs through the
// host path on the sample's January 2024 payroll (company 2's agreement
// difference 202333 integrated with it).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORLiquidoCalculo.h"
#include "report/HostServices.h"
#include "report/Kpqclass.h"
#include "report/Krwclass.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"

namespace {

using Textos = std::vector<std::string>;
namespace L = krolORLiquidoCalculo;

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  Textos out = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& t : out) t = rtl::Trim(t);
  return out;
}

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORLiquidoCalculo.json");
}

krwhost::RunResult Rodar(const krwtest::ParamValues& extra, const krw::ReportDefinition& def = Definicao()) {
  krwtest::ParamValues p{{"pCodigoEmpresa", "2"}, {"pQuebra", "0"}, {"poStep_1", "0"}, {"pLiquido", "1"}};
  for (const auto& [k, v] : extra) {
    bool trocou = false;
    for (auto& [pk, pv] : p)
      if (pk == k) pv = v, trocou = true;
    if (!trocou) p.emplace_back(k, v);
  }
  return krwtest::RunReport("krolORLiquidoCalculo", def, p);
}

// The report's refusal text: a refusal about a parameter reaches the caller
// as bad input naming it ("Parâmetro pX: ..."), the name left out here.
std::string Mensagem(const krwtest::ParamValues& p) {
  try {
    Rodar(p);
  } catch (const krwhost::RunInputError& e) {
    const std::string m = e.what();
    const auto dois = m.find(": ");
    return m.rfind("Parâmetro ", 0) == 0 && dois != std::string::npos ? m.substr(dois + 2) : m;
  } catch (const rtl::Exception& e) {
    return e.Message();
  }
  return "(nenhuma)";
}

class LiquidoCalculo : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST(LiquidoCalculoQuebras, GroupingOptionsTable) {
  struct Caso {
    int opcao;
    std::string indice;
    Textos titulos;
    int fonte;
  };
  const std::string B = "Registros para Banco", A = "Registros para Agência", LC = "Registros para Local Contábil",
                    R = "Registros para Rateio", F = "Registros para Filial", O = "Registros para Organograma";
  const std::vector<Caso> casos{
      {0, "", {}, 0},
      {1, "", {}, 0},
      {2, ";CODIGOBANCO", {B}, 0},
      {3, ";CODIGOBANCO;NUMEROAGENCIA", {B, A}, 0},
      {4, ";CODIGOLOCALCTB", {LC}, 2},
      {5, ";CODIGOOUTEMP", {R}, 1},
      {6, ";CODIGOOUTEMP;CODIGOBANCO", {R, B}, 1},
      {7, ";CODIGOOUTEMP;CODIGOBANCO;NUMEROAGENCIA", {R, B, A}, 1},
      {8, ";CODIGOESTAB", {F}, 0},
      {9, ";CODIGOESTAB;CODIGOBANCO", {F, B}, 0},
      {10, ";CODIGOESTAB;CODIGOBANCO;NUMEROAGENCIA", {F, B, A}, 0},
      {11, ";CODIGOESTAB;CODIGOLOCALCTB", {F, LC}, 2},
      {12, ";CODIGOESTAB;CODIGOOUTEMP", {F, R}, 1},
      {13, ";CODIGOESTAB;CODIGOOUTEMP;CODIGOBANCO", {F, R, B}, 1},
      {14, ";CODIGOESTAB;CODIGOOUTEMP;CODIGOBANCO;NUMEROAGENCIA", {F, R, B, A}, 1},
      {15, ";CODIGOESTAB;CODIGOOUTEMP;CODIGOLOCALCTB", {F, R, LC}, 2},
      {16, ";CODIGOESTAB;CLASSIFORGAN", {F, O}, 0},
      {17, ";CODIGOESTAB;CLASSIFORGAN;CODIGOBANCO", {F, O, B}, 0},
      {18, ";CODIGOESTAB;CLASSIFORGAN;CODIGOBANCO;NUMEROAGENCIA", {F, O, B, A}, 0},
      {19, ";CODIGOESTAB;CLASSIFORGAN;CODIGOBANCO;CODIGOLOCALCTB", {F, O, B, LC}, 2},
      {20, ";CODIGOESTAB;CLASSIFORGAN;CODIGOLOCALCTB", {F, O, LC}, 2},
      {21, "", {}, 0},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(L::IndiceQuebra(c.opcao), "CODIGOEMPRESA" + c.indice) << c.opcao;
    Textos titulos;
    for (const auto& n : L::NiveisQuebra(c.opcao)) titulos.push_back(n.Titulo);
    EXPECT_EQ(titulos, c.titulos) << c.opcao;
    EXPECT_EQ(L::FonteValor(c.opcao), c.fonte) << c.opcao;
  }
  EXPECT_EQ(L::CortarClassifOrgan("01.02.03", 2), "01.02");
  EXPECT_EQ(L::CortarClassifOrgan("01.02.03", 0), "");
  EXPECT_EQ(L::CortarClassifOrgan("01", 3), "01");
  // The page-break options keep their order.
  EXPECT_EQ(static_cast<int>(L::tqpEmpRateio), 5);
  EXPECT_EQ(static_cast<int>(L::tqpBanco), 3);
}

TEST_F(LiquidoCalculo, LinesBankHeadersAndGroupCounts) {
  auto r = Rodar({{"pQuebra", "2"}});
  const Textos cab = Objeto(r, 10, "etqCabecalho");
  ASSERT_FALSE(cab.empty());
  // Contract 1 of company 2 has no bank: its header is the caption alone.
  EXPECT_EQ(cab.front(), "Banco:");
  const Textos linhas = Objeto(r, 8, "etqFunc");
  ASSERT_FALSE(linhas.empty());
  const Textos totais = Objeto(r, 9, "etqTotal");
  ASSERT_FALSE(totais.empty());
  EXPECT_EQ(totais.back(), "Registros para Empresa " + std::to_string(linhas.size()));
  EXPECT_EQ(Objeto(r, 8, "etqBanco").front(), "");
  const Textos bancos = Objeto(r, 8, "etqBanco");
  EXPECT_EQ(bancos.back().rfind("Banco: 748 Ag.: 0815-2 C/C: 3000", 0), 0u) << bancos.back();
}

TEST_F(LiquidoCalculo, ZeroLinesSkippedNeitherCountedNorNumbered) {
  krwtest::TestTransaction tx;
  tx.Exec("update CALCULOEVENTO set VALOREVENTO = 0 where CODIGOEMPRESA = 2 and CODIGOPERCALCULO = 202401 and "
          "CODIGOEVENTO = 5020 and CODIGOFUNCCONTR = (select min(CODIGOFUNCCONTR) from CALCULOEVENTO where "
          "CODIGOEMPRESA = 2 and CODIGOPERCALCULO = 202401 and CODIGOEVENTO = 5020)");
  auto todos = Rodar({{"pLiquido", "1"}});
  auto semZero = Rodar({{"pLiquido", "0"}});
  const size_t n = Objeto(todos, 8, "etqFunc").size();
  ASSERT_GT(n, 1u);
  EXPECT_EQ(Objeto(semZero, 8, "etqFunc").size(), n - 1);
  Textos ordem;
  for (size_t i = 1; i < n; ++i) ordem.push_back(std::to_string(i));
  EXPECT_EQ(Objeto(semZero, 8, "etqOrdem"), ordem);
  // A group counts the lines it printed.
  EXPECT_EQ(Objeto(todos, 9, "etqTotal").back(), "Registros para Empresa " + std::to_string(n));
  EXPECT_EQ(Objeto(semZero, 9, "etqTotal").back(), "Registros para Empresa " + std::to_string(n - 1));
  EXPECT_EQ(Objeto(semZero, 9, "etqTValor").back(), Objeto(todos, 9, "etqTValor").back());
}

TEST_F(LiquidoCalculo, SampleCountsByBankAgencyAndCompany) {
  // Company 1, January 2024 (the defaults): sixteen nets, the first group
  // those paid without a bank (seven); Xavier Antunes (1/28), on unpaid
  // leave the whole month, nets 0,00 among them: printed and counted only
  // with pLiquido 1.
  struct Caso {
    std::string liquido;
    Textos totais;  // the first agency, the first bank, the first company
  };
  for (const Caso& k : {Caso{"0", {"Registros para Agência 7", "Registros para Banco 7", "Registros para Empresa 16"}},
                        Caso{"1", {"Registros para Agência 8", "Registros para Banco 8", "Registros para Empresa 17"}}}) {
    auto r = krwtest::RunReport("krolORLiquidoCalculo", std::string(), {{"pLiquido", k.liquido}});
    const Textos todos = Objeto(r, 9, "etqTotal");
    ASSERT_GE(todos.size(), 3u);
    Textos totais{todos[0], todos[1]};
    for (const auto& t : todos)
      if (t.rfind("Registros para Empresa", 0) == 0) {
        totais.push_back(t);
        break;
      }
    EXPECT_EQ(totais, k.totais) << k.liquido;
  }
}

TEST_F(LiquidoCalculo, CurrencyDividesEveryValue) {
  // A date without the currency's quotation is bad input (exit 2) naming the
  // parameter that chose it.
  try {
    Rodar({{"pMoeda", "1"}, {"pDataCotacaoParam", "1"}});
    ADD_FAILURE() << "no refusal";
  } catch (const krwhost::RunInputError& e) {
    EXPECT_EQ(std::string(e.what()), "Parâmetro pDataCotacaoParam: Não existe cotação para 31/01/2024");
  }
  auto real = Rodar({});
  auto moeda = Rodar({{"pMoeda", "1"}, {"pDataCotacaoParam", "0"}});  // 5,00 on 01/01/2024
  const Textos a = Objeto(real, 9, "etqTValor"), b = Objeto(moeda, 9, "etqTValor");
  ASSERT_EQ(a.size(), b.size());
  auto numero = [](std::string t) {
    t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
    std::replace(t.begin(), t.end(), ',', '.');
    return std::stod(t);
  };
  EXPECT_NEAR(numero(b.back()), numero(a.back()) / 5, 0.01);
  // The other company's and the apportioned values are converted as well
  // (options 5 and 4 read them from the row and the apportionment).
  for (const std::string opcao : {"5", "4"}) {
    auto r1 = Rodar({{"pQuebra", opcao}});
    auto r5 = Rodar({{"pQuebra", opcao}, {"pMoeda", "1"}});
    EXPECT_NEAR(numero(Objeto(r5, 9, "etqTValor").back()), numero(Objeto(r1, 9, "etqTValor").back()) / 5, 0.01)
        << opcao;
  }
}

TEST_F(LiquidoCalculo, ApportionedValueByAccountingPlace) {
  // March 2024: contract 11 of company 1 is apportioned to the other company
  // 920, booked to accounting place 2.
  krwtest::TestTransaction tx;
  tx.Exec("update CALCULORATEIO set VALOREVENTO = 100 where CODIGOEMPRESA = 1 and CODIGOPERCALCULO = 202404 and "
          "CODIGOFUNCCONTR = 11 and CODIGOEVENTO = 5020");
  auto valorDe11 = [](const krwhost::RunResult& r) {
    const Textos func = Objeto(r, 8, "etqFunc"), valor = Objeto(r, 8, "etqValor");
    for (size_t i = 0; i < func.size(); ++i)
      if (func[i] == "11") return valor[i];
    return std::string("-");
  };
  const krwtest::ParamValues p{{"pCodigoEmpresa", "1"}, {"pCodigoPerCalculo", "202404"}, {"pQuebra", "4"}};
  EXPECT_EQ(valorDe11(Rodar(p)), "100,00");
  auto moeda = p;
  moeda.emplace_back("pMoeda", "1");  // 5,00 on 01/03/2024
  EXPECT_EQ(valorDe11(Rodar(moeda)), "20,00");
  // Grouped by bank the line takes the net value.
  EXPECT_NE(valorDe11(Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoPerCalculo", "202404"}, {"pQuebra", "2"}})), "100,00");
}

TEST_F(LiquidoCalculo, AgreementRefusals) {
  const krwtest::ParamValues dissidio{{"pCodigoSindDissidio", "1"}, {"pCodigoPerCalcAgrupador", "202333"}};
  auto com = [&](krwtest::ParamValues p) {
    p.insert(p.begin(), dissidio.begin(), dissidio.end());
    return p;
  };
  const std::string separado =
      "O Dissídio selecionado foi calculado para pagamento separado da Folha Mensal.\r"
      "Para gerar os valores da folha complementar informe o código\r"
      "do período de cálculo Tipo 7 no parâmetro Período de Cálculo.";
  EXPECT_EQ(Mensagem(com({{"pCodigoPerCalculo", "202333"}})),
            "Para gerar somente os valores da folha complementar informe o\r"
            "código do período de cálculo Tipo 7 no parâmetro \"Período de Cálculo\"\r"
            "e não informe código do dissídio.");
  // February's competence is not the agreement's.
  EXPECT_EQ(Mensagem(com({{"pCodigoPerCalculo", "202403"}})),
            "O Dissídio selecionado não possui integração com o período de cálculo informado.");
  EXPECT_EQ(Mensagem({{"pCodigoSindDissidio", "2"}, {"pCodigoPerCalcAgrupador", "202333"}}),
            "Não foi encontrado integração do cálculo para o dissídio informado!.");
  {
    krwtest::TestTransaction tx;
    tx.Exec("update PERIODOCALCULO set INTEGRADOFOLHA = 0 where CODIGOEMPRESA = 2 and CODIGOPERCALCULO = 202333");
    EXPECT_EQ(Mensagem(com({})), separado);
  }
  // With no period the agreement cannot be integrated: a definition whose
  // rows carry period 0 reaches the check.
  auto def = Definicao();
  auto trocar = [&def](const std::string& de, const std::string& para) {
    auto& sql = def.Queries[0].Sql;
    sql.replace(sql.find(de), de.size(), para);
  };
  trocar("P.CODIGOPERCALCULO = :pCodigoPerCalculo", "P.CODIGOPERCALCULO = 202401");
  trocar("P.CODIGOPERCALCULO, FL.", "CAST(:pCodigoPerCalculo AS INTEGER) AS CODIGOPERCALCULO, FL.");
  try {
    Rodar(com({{"pCodigoPerCalculo", "0"}}), def);
    ADD_FAILURE() << "no refusal";
  } catch (const krwhost::RunInputError& e) {
    EXPECT_STREQ(e.what(), "Parâmetro pCodigoSindDissidio: O Dissídio selecionado não possui integração com o "
                           "período de cálculo informado.");
  }
}

TEST_F(LiquidoCalculo, IntegratedAgreementAddsTheComplementaryPayroll) {
  auto sem = Rodar({});
  auto com = Rodar({{"pCodigoSindDissidio", "1"}, {"pCodigoPerCalcAgrupador", "202333"}});
  const Textos a = Objeto(sem, 8, "etqValor"), b = Objeto(com, 8, "etqValor");
  ASSERT_EQ(a.size(), b.size());
  EXPECT_NE(a, b);
  const Textos calc = Objeto(com, 1, "etqCalculo");
  ASSERT_FALSE(calc.empty());
  EXPECT_NE(calc.front().find("1 - Mensal e 7 - Folha Complementar"), std::string::npos) << calc.front();
}

TEST_F(LiquidoCalculo, HostileTextsNeverReachAFilter) {
  // The period filter of the main dataset takes a whole number only.
  EXPECT_THROW(Rodar({{"pCodigoEmpresa", "2"}, {"pCodigoPerCalculo", "202401 or 1=1"}}), std::exception);
  // The agreement lookup is restricted by the company's integer value only.
  Krwclass::TkrwReport rep(Definicao());
  TkrolORLiquidoCalculo r(&rep);
  auto& params = rep.GetParams();
  params.Param("pCodigoEmpresa").SetAsString("1 or 1=1");
  r.FiltrarDissidioPorEmpresa();
  EXPECT_EQ(params.Param("pCodigoSindDissidio").FiltroParam, "");
  params.Param("pCodigoEmpresa").SetAsString(" 2 ");
  // The cloud form of the host leaves the lookup alone.
  krw::ConfiguracoesHost().EhCloud = true;
  r.DoParamChange(nullptr, &params.Param("pCodigoSindDissidio"));
  krw::ConfiguracoesHost().EhCloud = false;
  EXPECT_EQ(params.Param("pCodigoSindDissidio").FiltroParam, "");
  r.DoParamChange(nullptr, &params.Param("pCodigoSindDissidio"));
  EXPECT_EQ(params.Param("pCodigoSindDissidio").FiltroParam, "CODIGOEMPRESA = 2");
}

TEST_F(LiquidoCalculo, OrgChartHeaders) {
  // Without org-chart levels the cut code finds nothing: the row's own unit
  // with its caption; with one level, the unit of that level without it.
  auto sem = Rodar({{"pQuebra", "16"}, {"pNivelOrg", "0"}});
  auto um = Rodar({{"pQuebra", "16"}, {"pNivelOrg", "1"}});
  auto organograma = [](const Textos& t) {
    Textos out;
    for (const auto& x : t)
      // Contracts placed in no unit head their group with an empty unit.
      if (x.rfind("Filial: ", 0) != 0 && x != "Organograma:  -") out.push_back(x);
    return out;
  };
  const Textos a = organograma(Objeto(sem, 10, "etqCabecalho"));
  const Textos b = organograma(Objeto(um, 10, "etqCabecalho"));
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  for (const auto& t : a) EXPECT_EQ(t.rfind("Organograma: ", 0), 0u) << t;
  for (const auto& t : b) EXPECT_EQ(t.find("Organograma"), std::string::npos) << t;
  EXPECT_EQ(b.front().substr(0, 2), a.front().substr(13, 2));
}

}  // namespace

TEST_F(LiquidoCalculo, AccountingPlaceInForceAtThePeriodsEnd) {
  // January 2024 ends on 31/01/2024. Contract 1: its option of that very day
  // holds (72), the one after it does not (73). Contract 3: its latest
  // option by then has no place, so it shows none (not 71 of before).
  krwtest::TestTransaction tx;
  for (const char* sql :
       {"insert into LOCALCTB (CODIGOEMPRESA, CODIGOLOCALCTB, DESCRLOCALCTB) values (2, 71, 'Antes')",
        "insert into LOCALCTB (CODIGOEMPRESA, CODIGOLOCALCTB, DESCRLOCALCTB) values (2, 72, 'No fim')",
        "insert into LOCALCTB (CODIGOEMPRESA, CODIGOLOCALCTB, DESCRLOCALCTB) values (2, 73, 'Depois')",
        "insert into FUNCLOCALCTB (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAOPCAO, CODIGOLOCALCTB) values "
        "(2, 1, '2023-12-01', 71)",
        "insert into FUNCLOCALCTB (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAOPCAO, CODIGOLOCALCTB) values "
        "(2, 1, '2024-01-31', 72)",
        "insert into FUNCLOCALCTB (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAOPCAO, CODIGOLOCALCTB) values "
        "(2, 1, '2024-02-01', 73)",
        "insert into FUNCLOCALCTB (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAOPCAO, CODIGOLOCALCTB) values "
        "(2, 3, '2023-06-01', 71)",
        "insert into FUNCLOCALCTB (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAOPCAO, CODIGOLOCALCTB) values "
        "(2, 3, '2024-01-10', null)"})
    tx.Exec(sql);
  const Textos cab = Objeto(Rodar({{"pQuebra", "4"}}), 10, "etqCabecalho");
  EXPECT_NE(std::find(cab.begin(), cab.end(), "Local Contábil: 72 - No fim"), cab.end());
  for (const std::string outro : {"Local Contábil: 71 - Antes", "Local Contábil: 73 - Depois"})
    EXPECT_EQ(std::find(cab.begin(), cab.end(), outro), cab.end()) << outro;
}
