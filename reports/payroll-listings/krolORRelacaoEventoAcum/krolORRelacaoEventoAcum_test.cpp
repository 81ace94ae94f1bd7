// The accumulated events listing through the host path on fixture rows of
// company 983 over the first quarter of 2023.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "krolORRelacaoEventoAcum.h"
#include "report/HostServices.h"
#include "report/Krwclass.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"

namespace {

using Textos = std::vector<std::string>;
using rtl::EncodeDate;
using rtl::Variant;

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  Textos out = krwtest::TextosDoObjeto(r.Document, secao, nome);
  for (auto& t : out) t = rtl::Trim(t);
  return out;
}

class EventoAcum : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tx = std::make_unique<krwtest::TestTransaction>();
    tx->Insert("EMPRESA", {{"CODIGOEMPRESA", 983}, {"NOMEEMPRESA", "Fixture Acumulados"}});
    tx->Insert("ESTAB", {{"CODIGOEMPRESA", 983}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Matriz"}});
    tx->Insert("ESTAB", {{"CODIGOEMPRESA", 983}, {"CODIGOESTAB", 2}, {"NOMEESTAB", "Filial"}});
    tx->Insert("CARGO", {{"CODIGOEMPRESA", 983}, {"CODIGOCARGO", 1}, {"DESCRCARGO", "Auxiliar"}});
    tx->Insert("CARGO", {{"CODIGOEMPRESA", 983}, {"CODIGOCARGO", 2}, {"DESCRCARGO", "Analista"}});
    for (int c : {1, 2}) {
      tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 983},
                                  {"CODIGOFUNCCONTR", c},
                                  {"CODIGOFUNC", 1},
                                  {"NOMEFUNC", c == 1 ? "Ana" : "Bruno"},
                                  {"DATAADM", Variant(EncodeDate(2022, 1, 1))}});
      tx->Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 983},
                               {"CODIGOFUNCCONTR", c},
                               {"DATATRANSF", Variant(EncodeDate(2022, 1, 1))},
                               {"CODIGOESTAB", c}});
      tx->Insert("FUNCCARGO", {{"CODIGOEMPRESA", 983},
                               {"CODIGOFUNCCONTR", c},
                               {"DATAINICIAL", Variant(EncodeDate(2022, 1, 1))},
                               {"CODIGOCARGO", 1}});
    }
    // Ana is promoted in February: the line shows the latest position.
    tx->Insert("FUNCCARGO", {{"CODIGOEMPRESA", 983},
                             {"CODIGOFUNCCONTR", 1},
                             {"DATAINICIAL", Variant(EncodeDate(2023, 2, 1))},
                             {"CODIGOCARGO", 2}});
    const int periodos[] = {202417, 202418, 202419};
    for (int m = 1; m <= 3; ++m)
      tx->Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 983},
                                    {"CODIGOPERCALCULO", periodos[m - 1]},
                                    {"CODIGOTIPOCALC", 1},
                                    {"COMPET", Variant(EncodeDate(2023, m, 1))},
                                    {"DATAINICIAL", Variant(EncodeDate(2023, m, 1))},
                                    {"DATAFINAL", Variant(rtl::EndOfTheMonth(EncodeDate(2023, m, 1)))}});
    // Salary (days) of Ana with references 10, 5, 20; Bruno's without one;
    // Ana's transport voucher in March.
    auto evento = [&](int periodo, int contrato, int codigo, double refer, double valor, double base) {
      tx->Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 983},
                                   {"CODIGOPERCALCULO", periodo},
                                   {"CODIGOFUNCCONTR", contrato},
                                   {"CODIGOEVENTO", codigo},
                                   {"REFEREVENTO", refer},
                                   {"VALOREVENTO", valor},
                                   {"BASEEVENTO", base}});
    };
    evento(202417, 1, 1, 10, 100, 1000);
    evento(202418, 1, 1, 5, 50, 500);
    evento(202419, 1, 1, 20, 200, 2000);
    evento(202418, 2, 1, 0, 70, 0);
    evento(202419, 1, 101, 6, 30, 0);
  }

  krwhost::RunResult Rodar(const krwtest::ParamValues& extra) {
    krwtest::ParamValues p{{"pCodigoEmpresa", "983"}, {"pEvento", ""},           {"pCompetIni", "01/01/2023"},
                           {"pCompetFim", "01/03/2023"}, {"pQuebra", "1"},       {"poStep_1", "1"},
                           {"pMoeda", "0"},              {"pQuebraPagina", "1"}, {"pNivelOrg", "0"}};
    for (const auto& [k, v] : extra)
      for (auto& [pk, pv] : p)
        if (pk == k) pv = v;
    return krwtest::RunReport("krolORRelacaoEventoAcum", std::string{}, p);
  }

  std::unique_ptr<krwtest::TestTransaction> tx;
};

TEST_F(EventoAcum, OneLinePerEmployeeAndEventWithTheReferenceRule) {
  auto r = Rodar({});
  EXPECT_EQ(Objeto(r, 8, "etqNome"), (Textos{"Ana", "Bruno", "Ana"}));
  EXPECT_EQ(Objeto(r, 8, "etqValor"), (Textos{"350,00", "70,00", "30,00"}));
  // 10, 5, 20: only references above the running sum are added.
  EXPECT_EQ(Objeto(r, 8, "etqRefer"), (Textos{"30,00", "0,00", "6,00"}));
  EXPECT_EQ(Objeto(r, 8, "etqBase"), (Textos{"3.000,00", "", ""}));
  EXPECT_EQ(Objeto(r, 8, "etqCargo"), (Textos{"2 Analista", "1 Auxiliar", "2 Analista"}));
  EXPECT_EQ(Objeto(r, 10, "etqGrupo"), (Textos{"Evento: 1 Salário", "Total do Evento: 1 Salário", "Evento: 101 Vale-transporte",
                                               "Total do Evento: 101 Vale-transporte",
                                               "Total da Empresa: Fixture Acumulados"}));
  // The event total takes the reference rows only; the company counts lines.
  EXPECT_EQ(Objeto(r, 10, "etqTValor"), (Textos{"", "420,00", "", "30,00", "450,00"}));
  EXPECT_EQ(Objeto(r, 10, "etqTFunc"), (Textos{"", "2", "", "1", "3"}));
  EXPECT_EQ(Objeto(r, 10, "etqTRefer"), (Textos{"", "30,00", "", "6,00", ""}));
  EXPECT_EQ(Objeto(r, 10, "etqTBase"), (Textos{"", "3.000,00", "", "", ""}));
}

TEST_F(EventoAcum, SituationAtTheEndOfTheRange) {
  tx->Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 983},
                             {"CODIGOFUNCCONTR", 2},
                             {"DATAAFAST", Variant(EncodeDate(2023, 3, 10))},
                             {"CODIGOSIT", 4}});
  tx->Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 983},
                             {"CODIGOFUNCCONTR", 1},
                             {"DATAAFAST", Variant(EncodeDate(2023, 3, 20))},
                             {"DATATERMINO", Variant(EncodeDate(2023, 4, 30))},
                             {"CODIGOSIT", 3}});
  // A leave of type 27 (the work accident, 4) does not show; another in
  // force does.
  EXPECT_EQ(Objeto(Rodar({}), 8, "etqSituacao"), (Textos{"Auxílio-doença", "Trabalhando", "Auxílio-doença"}));
}

TEST_F(EventoAcum, TotalsCascadePerGrouping) {
  struct Caso {
    std::string quebra;
    Textos grupos;
  };
  const std::vector<Caso> casos{
      // By establishment: each one closes its events, the company closes last.
      {"2",
       {"Filial: 1 Matriz", "Evento: 1 Salário", "Total do Evento: 1 Salário", "Evento: 101 Vale-transporte",
        "Total do Evento: 101 Vale-transporte", "Total da Filial: 1 Matriz", "Filial: 2 Filial", "Evento: 1 Salário",
        "Total do Evento: 1 Salário", "Total da Filial: 2 Filial", "Total da Empresa: Fixture Acumulados"}},
      // Event within company.
      {"4",
       {"Evento: 1 Salário", "Total do Evento: 1 Salário", "Evento: 101 Vale-transporte",
        "Total do Evento: 101 Vale-transporte", "Total da Empresa: Fixture Acumulados"}},
  };
  for (const auto& c : casos) EXPECT_EQ(Objeto(Rodar({{"pQuebra", c.quebra}}), 10, "etqGrupo"), c.grupos) << c.quebra;
}

TEST_F(EventoAcum, CurrencyOnLinesAndTotals) {
  tx->Insert("COTACAO", {{"CODIGOMOEDA", 77}, {"DATACOTACAO", Variant(EncodeDate(2023, 1, 1))}, {"VALORCOTACAO", 2}});
  auto r = Rodar({{"pMoeda", "77"}});
  EXPECT_EQ(Objeto(r, 8, "etqValor"), (Textos{"175,00", "35,00", "15,00"}));
  EXPECT_EQ(Objeto(r, 10, "etqTValor").back(), "225,00");
  try {
    krwtest::RunReport("krolORRelacaoEventoAcum", std::string{},
                       {{"pCodigoEmpresa", "983"}, {"pEvento", ""}, {"pCompetIni", "01/01/2023"},
                        {"pCompetFim", "01/03/2023"}, {"pMoeda", "77"}, {"pDiaConver", "1"}});
    FAIL() << "no refusal";
  } catch (const krwhost::RunInputError& e) {
    // Bad input (exit 2): the parameter that chose the date.
    EXPECT_EQ(std::string(e.what()), "Parâmetro pDiaConver: Não existe cotação para 01/03/2023");
  }
}

TEST(EventoAcumPainel, RoundingNoticeAfterConfiguring) {
  Krwclass::TkrwReport rep(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRelacaoEventoAcum.json"));
  TkrolORRelacaoEventoAcum r(&rep);
  const int antes = Krwutilapp::ChamadasAvisosArredondamento();
  r.DepoisConfigurar(nullptr);
  EXPECT_EQ(Krwutilapp::ChamadasAvisosArredondamento(), antes + 1);
}

}  // namespace
