// The per-unit register run the way the host runs it, on a small payroll
// each test inserts (company 1 "Zeta" of group 1, establishments 1 "Matriz"
// and 3 "Loja", period 202404 of March 2024, other companies 7 ALFA and 8
// BETA, cost centres 12 ADM and 13 FIN); and the walking order on its own.
#include "krolORCalculoRateio001.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace {

using krwtest::ParamValues;
using rtl::EncodeDate;
using rtl::Variant;

const char* kRelatorio = "krolORCalculoRateio001";
const Variant kNulo = Variant::Null();

std::string Fmt(double v) {
  return Krolsfuncoes_u::kFormatStr("TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)", v);
}

std::vector<std::string> Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  auto t = krwtest::TextosDoObjeto(r.Document, secao, objeto);
  for (auto& s : t) s = rtl::Trim(s);
  return t;
}

// The event cells (section 10) in print order: "code ref value", an empty
// cell as "-".
std::vector<std::string> Celulas(const krwhost::RunResult& r) {
  const auto cod = Textos(r, 10, "evCodigo"), ref = Textos(r, 10, "evReferencia"),
             val = Textos(r, 10, "evValor");
  std::vector<std::string> c;
  for (size_t i = 0; i < cod.size(); ++i)
    c.push_back(cod[i].empty() ? "-" : cod[i] + (ref[i].empty() ? "" : " " + ref[i]) + " " + val[i]);
  return c;
}

// The sections printed, in order, "|" marking each new page (header left out).
std::string Trilha(const krwhost::RunResult& r, const std::vector<int>& so = {}) {
  std::string t;
  bool primeira = true;
  for (const auto& pg : r.Document.Pages) {
    if (!primeira) t += "| ";
    primeira = false;
    for (const auto& s : pg.Sections) {
      if (s.Number == 1) continue;
      if (!so.empty() && std::find(so.begin(), so.end(), s.Number) == so.end()) continue;
      t += std::to_string(s.Number) + " ";
    }
  }
  return t;
}

// A group total item (section 17) or company total item (section 11).
std::string Total(const krwhost::RunResult& r, int secao, int item, size_t n = 0) {
  const auto t = Textos(r, secao, "s" + std::to_string(secao) + "_val_R" + std::to_string(item));
  return n < t.size() ? t[n] : "<ausente>";
}

class CalculoRateio001 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }

  void SetUp() override {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Zeta"}});
    tx.Insert("GRUPOEMPRESA", {{"CODIGOGRUPOPROC", 1}, {"CODIGOEMPRESAPROC", 1}});
    tx.InsertRows("ESTAB", {"CODIGOEMPRESA", "CODIGOESTAB", "NOMEESTAB"}, {{1, 1, "Matriz"}, {1, 3, "Loja"}});
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOTIPOCALC", 1},
                                 {"COMPET", EncodeDate(2024, 3, 1)},
                                 {"DATAINICIALFOLHA", EncodeDate(2024, 3, 1)},
                                 {"DATAFINALFOLHA", EncodeDate(2024, 3, 31)},
                                 {"DATAPGTO", EncodeDate(2024, 4, 5)}});
    tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
                  {{10, "Salário", "P", "0", "01.01.01"},
                   {11, "Adicional", "P", "0", "01.01.02"},
                   {20, "Vale", "D", "0", "07.09.02"},
                   {21, "Ajuda", "D", "0", "07.09.03"},
                   {30, "Insalubridade", "P", "3", "01.01.30"},
                   {900, "Base FGTS", "B", "0", "98.01.01"},
                   {901, "Base INSS", "B", "0", "98.02.01"},
                   {902, "Base INSS férias", "B", "0", "98.02.03"},
                   {903, "Base FGTS 13º", "B", "0", "98.01.17"},
                   {5020, "Líquido", "O", "0", "09.09.99"},
                   {5021, "Proventos", "O", "0", "09.09.21"}});
    tx.InsertRows("TIPOCONTRATO", {"CODIGOTIPOCONTR", "DESCRTIPOCONTR", "TIPOCONTR"}, {{1, "CLT", "01"}});
    tx.InsertRows("SITUACAO", {"CODIGOSIT", "DESCRSIT", "TIPOSIT"},
                  {{5, "Férias", 5}, {27, "Outra", 27}, {99, "Fim", 99}});
    tx.InsertRows("OUTRAEMPRESA", {"CODIGOOUTEMP", "NOMEOUTEMP"}, {{7, "ALFA"}, {8, "BETA"}});
    tx.InsertRows("CENTROCUSTO", {"CODIGOEMPRESA", "CODIGOCENTROCUSTO", "DESCRCENTROCUSTO"},
                  {{1, 12, "ADM"}, {1, 13, "FIN"}});
  }
  // A contract with its period row.
  void Contrato(int codigo, const std::string& nome, int estab = 1, double salario = 1000) {
    const auto adm = EncodeDate(2020, 1, 1);
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", 100 + codigo}, {"NOMEFUNC", nome}});
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", codigo},
                               {"CODIGOFUNC", 100 + codigo},
                               {"NOMEFUNC", nome},
                               {"DATAADM", adm},
                               {"CODIGOTIPOCONTR", 1},
                               {"CHAPEIRA", codigo}});
    tx.Insert(
        "FUNCLOCAL",
        {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", codigo}, {"DATATRANSF", adm}, {"CODIGOESTAB", estab}});
    tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1},
                              {"CODIGOFUNCCONTR", codigo},
                              {"DATAINICIAL", adm},
                              {"SEQ", 1},
                              {"VALORSAL", salario}});
    tx.Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOFUNCCONTR", codigo},
                                 {"DATALOCAL", adm}});
  }
  void Evento(int contrato, int evento, double valor, double base = 0, double refer = 0) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOPERCALCULO", 202404},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento},
                                {"VALOREVENTO", valor},
                                {"BASEEVENTO", base},
                                {"REFEREVENTO", refer}});
  }
  void Parte(int contrato, int evento, int seq, Variant outEmp, Variant centro, double valor, double base = 0,
             double refer = 0) {
    tx.Insert("CALCULORATEIO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOPERCALCULO", 202404},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento},
                                {"SEQ", seq},
                                {"CODIGOOUTEMP", outEmp},
                                {"CODIGOCENTROCUSTO", centro},
                                {"VALOREVENTO", valor},
                                {"BASEEVENTO", base},
                                {"REFEREVENTO", refer}});
  }
  void Imposto(int contrato, int seq, Variant outEmp, Variant centro, double parteEmp, double parteSat = 0,
               double acresFap = 0) {
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOFUNCCONTR", contrato},
                                 {"SEQ", seq},
                                 {"CODIGOESTAB", 1},
                                 {"CODIGOOUTEMP", outEmp},
                                 {"CODIGOCENTROCUSTO", centro},
                                 {"COMPROCESSO", "1"},
                                 {"INSSPARTEEMP", parteEmp},
                                 {"INSSPARTESAT", parteSat},
                                 {"ACRESFAP", acresFap}});
  }
  void Provisao13(int contrato, int seq, Variant outEmp, Variant centro, double mes) {
    tx.Insert("PROVISAO13RAT", {{"CODIGOEMPRESA", 1},
                                {"CODIGOFUNCCONTR", contrato},
                                {"COMPET", EncodeDate(2024, 3, 1)},
                                {"SEQ", seq},
                                {"CODIGOOUTEMP", outEmp},
                                {"CODIGOCENTROCUSTO", centro},
                                {"MES", mes}});
  }
  // Long pages: every page end is one the run asked for.
  krwhost::RunResult Rodar(ParamValues p = {}, int linhas = 2000) {
    auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + kRelatorio + ".json");
    def.PageLines = linhas;
    return krwtest::RunReport(kRelatorio, def, p);
  }

  krwtest::TestTransaction tx;
};

// ---------------------------------------------------------------- data building

// Two shares of one event on one unit (sequences 1 and 2 of 7 / 12) are
// both the unit's: its net is their sum, as its bases are.
TEST_F(CalculoRateio001, TwoSharesOfOneEventOnOneUnitAdd) {
  Contrato(1, "Ana");
  Evento(1, 10, 1000);
  Evento(1, 5020, 1000);
  Parte(1, 10, 1, 7, 12, 400);
  Parte(1, 10, 2, 7, 12, 600);
  Parte(1, 5020, 1, 7, 12, 400);
  Parte(1, 5020, 2, 7, 12, 600);
  const auto r = Rodar({{"pQuebra", "3"}});
  const auto liquidos = Textos(r, 17, "s17_val_R22");
  ASSERT_FALSE(liquidos.empty());
  for (const auto& l : liquidos) EXPECT_EQ(l, "1.000,00");  // 400 + 600 on every level
}

// The vacation income tax base's own event and the tax's event carry one
// base: it counts once, not once per event. Two shares of one of them on a
// unit each carry their part of that base, which adds.
TEST_F(CalculoRateio001, AnIncomeTaxBaseCountsOncePerUnit) {
  tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
                {{920, "Base IRRF férias", "B", "0", "98.03.02"}, {921, "IRRF férias", "D", "0", "98.03.04"}});
  Contrato(1, "Ana");
  Evento(1, 920, 0, 4000);
  Evento(1, 921, 300, 4000);
  Contrato(2, "Bia");
  Evento(2, 920, 0, 2500);
  Evento(2, 921, 100, 2500);
  for (const int evento : {920, 921}) {
    Parte(2, evento, evento == 920 ? 1 : 3, 7, 12, evento == 920 ? 0 : 40, 1000);
    Parte(2, evento, evento == 920 ? 2 : 4, 7, 12, evento == 920 ? 0 : 60, 1500);
  }
  const auto r = Rodar({{"pQuebra", "3"}});
  // Unit and employee totals of Ana (no unit: 4.000, not 8.000) and of Bia
  // (unit 7 / 12: 1.000 + 1.500 once, not twice), then the establishment's.
  std::vector<std::string> bases;
  for (size_t n = 0; n < 5; ++n) bases.push_back(Total(r, 17, 2, n));
  EXPECT_EQ(bases, (std::vector<std::string>{"4.000,00", "4.000,00", "2.500,00", "2.500,00", "6.500,00"}));
  EXPECT_EQ(Total(r, 11, 2), "6.500,00");
}

// A row without unit takes the whole event, a row with a unit its share
// (value and reference); the dependants come from the whole net-pay event,
// whose share is the unit's net pay.
TEST_F(CalculoRateio001, UnitsTakeTheirSharesRowsWithoutUnitTheWholeEvent) {
  Contrato(1, "Ana");
  Evento(1, 10, 100, 0, 5);
  Contrato(2, "Bia");
  Evento(2, 10, 100, 0, 5);
  Evento(2, 5020, 900, 2, 1);
  Parte(2, 10, 1, 7, 12, 60, 0, 3);
  Parte(2, 10, 2, 8, kNulo, 40, 0, 2);
  Parte(2, 5020, 3, 7, 12, 540);
  Parte(2, 5020, 4, 8, kNulo, 360);
  const auto r = Rodar({{"pQuebra", "3"}});
  // Blocks and the unit, employee, branch and company listings.
  EXPECT_EQ(Celulas(r),
            (std::vector<std::string>{"10 5,00 100,00", "10 5,00 100,00", "10 5,00 100,00", "10 3,00 60,00",
                                      "10 3,00 60,00", "10 2,00 40,00", "10 2,00 40,00", "10 5,00 100,00",
                                      "10 10,00 200,00", "10 10,00 200,00"}));
  EXPECT_EQ(
      Textos(r, 14, "etqTitulo14"),
      (std::vector<std::string>{"Filial: 0001 - Matriz", "Rateio: Sem Rateio", "Resumo: Rateio",
                                "Resumo: Empregado", "Rateio: 0007-ALFA    0000000012-ADM", "Resumo: Rateio",
                                "Rateio: 0008-BETA", "Resumo: Rateio", "Resumo: Empregado", "Resumo: Filial",
                                "Resumo: Empresa - Zeta"}));
  // The caption keeps its trailing blanks (four after the other company,
  // three after the cost centre).
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 14, "etqTitulo14")[4].substr(0, 44),
            "      Rateio: 0007-ALFA    0000000012-ADM   ");
  EXPECT_EQ(Textos(r, 8, "etqDepIR"), (std::vector<std::string>{"Dep. IR:", "Dep. IR: 2"}));
  EXPECT_EQ(Textos(r, 8, "etqDepSF"), (std::vector<std::string>{"Dep. SF:", "Dep. SF: 1"}));
  // Net pay (R22) of the two unit totals of Bia.
  EXPECT_EQ(Total(r, 17, 22, 2), "540,00");
  EXPECT_EQ(Total(r, 17, 22, 3), "360,00");
}

// An event of value 0 adds its base but lists nothing.
TEST_F(CalculoRateio001, ZeroValueEventAddsItsBaseWithoutALine) {
  Contrato(1, "Ana");
  Evento(1, 10, 100);
  Evento(1, 900, 0, 500);
  const auto r = Rodar({{"pQuebra", "0"}});
  EXPECT_EQ(Celulas(r), (std::vector<std::string>{"10 100,00", "10 100,00"}));  // block, company summary
  EXPECT_EQ(Total(r, 11, 9), "500,00");
}

// With a currency every amount is divided by the quote, in cents as it
// prints: event lines, salary, bases, special totals, provisions and
// employer social security; the provents total is the sum of its lines
// (100 / 5 + 33,33 / 5 = 20,00 + 6,67).
TEST_F(CalculoRateio001, QuoteDividesEveryAmount) {
  Contrato(1, "Ana", 1, 1000);
  Evento(1, 10, 100);
  Evento(1, 11, 33.33);
  Evento(1, 900, 0, 400);
  Evento(1, 5021, 133.33);
  Imposto(1, 1, kNulo, kNulo, 300);
  Provisao13(1, 1, kNulo, kNulo, 100);
  tx.Insert("COTACAO", {{"CODIGOMOEDA", 2}, {"DATACOTACAO", EncodeDate(2024, 3, 31)}, {"VALORCOTACAO", 5.0}});
  const auto r = Rodar({{"pQuebra", "0"}, {"pMoeda", "2"}, {"pDiaConver", "1"}});
  EXPECT_EQ(Celulas(r), (std::vector<std::string>{"10 20,00", "11 6,67", "10 20,00", "11 6,67"}));
  EXPECT_EQ(Textos(r, 8, "etqSalario"), (std::vector<std::string>{"Salário:            200,00"}));
  EXPECT_EQ(Total(r, 11, 24), "200,00");  // salary
  EXPECT_EQ(Total(r, 11, 9), "80,00");    // FGTS base
  EXPECT_EQ(Total(r, 11, 19), "26,67");   // provents total
  EXPECT_EQ(Total(r, 11, 11), "20,00");   // 13th provision
  EXPECT_EQ(Total(r, 11, 30), "60,00");   // employer INSS
}

TEST_F(CalculoRateio001, MissingQuoteEndsTheRunWithTheDate) {
  Contrato(1, "Ana");
  try {
    Rodar({{"pMoeda", "2"}, {"pDiaConver", "2"}});
    FAIL() << "a run without a quote";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Não existe cotação para 05/04/2024");
  }
}

// A provision row without cost centre and other company counts for every
// unit; only calculation types 1, 3 and 6 read provisions.
TEST_F(CalculoRateio001, ProvisionWithoutUnitCountsForEveryUnitAndOnlyForItsTypes) {
  Contrato(2, "Bia");
  Evento(2, 10, 100);
  Parte(2, 10, 1, 7, 12, 60);
  Parte(2, 10, 2, 8, kNulo, 40);
  Provisao13(2, 1, kNulo, kNulo, 100);
  Provisao13(2, 2, 7, 12, 50);
  auto r = Rodar({{"pQuebra", "3"}});
  EXPECT_EQ(Total(r, 17, 11, 0), "150,00");  // unit 7/12
  EXPECT_EQ(Total(r, 17, 11, 1), "100,00");  // unit 8
  tx.Exec("UPDATE PERIODOCALCULO SET CODIGOTIPOCALC = 2");
  r = Rodar({{"pQuebra", "3"}});
  EXPECT_EQ(Total(r, 17, 11, 0), "0,00");
  EXPECT_EQ(Total(r, 11, 11), "0,00");
}

// The situation is the latest leave in force that is not of kind 27 or 99.
TEST_F(CalculoRateio001, SituationSkipsLeavesOfKinds27And99) {
  Contrato(1, "Ana");
  Contrato(2, "Bia");
  Contrato(3, "Caio");
  Evento(1, 10, 100);
  Evento(2, 10, 100);
  Evento(3, 10, 100);
  tx.InsertRows("AFASTAMENTO", {"CODIGOEMPRESA", "CODIGOFUNCCONTR", "DATAAFAST", "DATATERMINO", "CODIGOSIT"},
                {{1, 1, EncodeDate(2024, 3, 10), kNulo, 27},
                 {1, 2, EncodeDate(2024, 3, 1), kNulo, 5},
                 {1, 2, EncodeDate(2024, 3, 20), kNulo, 99},
                 {1, 3, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 15), 5}});
  const auto r = Rodar({{"pQuebra", "0"}});
  EXPECT_EQ(Textos(r, 8, "etqSituacao"),
            (std::vector<std::string>{"Situação: Trabalhando", "Situação: Férias", "Situação: Trabalhando"}));
}

// A host row repeating an earlier key edits that table row: its bases keep
// adding, its events join the same listing, and it prints one block.
TEST_F(CalculoRateio001, RepeatedHostKeyEditsOneRow) {
  Contrato(1, "Ana");
  Evento(1, 10, 100);
  Evento(1, 900, 0, 500);
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + kRelatorio + ".json");
  def.PageLines = 2000;
  std::string sql = def.Queries[0].Sql;
  sql = sql.substr(0, sql.rfind(" ORDER BY"));
  def.Queries[0].Sql = "SELECT * FROM (" + sql + ") UNION ALL SELECT * FROM (" + sql + ")";
  def.Queries[0].Filters.clear();
  const auto r = krwtest::RunReport(kRelatorio, def, {{"pQuebra", "0"}});
  EXPECT_EQ(Trilha(r, {8}), "8 ");
  EXPECT_EQ(Celulas(r).at(0), "10 200,00");
  EXPECT_EQ(Total(r, 11, 9), "1.000,00");
}

// ---------------------------------------------------------------- mends

// The 4.4% INSS base structures keep the largest base, never the sum.
TEST_F(CalculoRateio001, InssBaseStructuresKeepTheLargestBase) {
  Contrato(1, "Ana");
  Evento(1, 901, 50, 1000);
  Evento(1, 902, 40, 800);
  const auto r = Rodar({{"pQuebra", "0"}});
  EXPECT_EQ(Total(r, 11, 4), "1.000,00");
}

TEST_F(CalculoRateio001, Structure980117CountsInThe13thFgtsBase) {
  Contrato(1, "Ana");
  Evento(1, 10, 100);
  Evento(1, 903, 0, 300);
  const auto r = Rodar({{"pQuebra", "0"}});
  EXPECT_EQ(Total(r, 11, 10), "300,00");
}

// Two units of one employee that differ only in cost centre list their own
// events, not both units' events twice.
TEST_F(CalculoRateio001, UnitsDifferingOnlyInCostCentreListTheirOwnEvents) {
  Contrato(1, "Ana");
  Evento(1, 10, 100);
  Evento(1, 11, 30);
  Parte(1, 10, 1, 7, 12, 70);
  Parte(1, 11, 2, 7, 13, 30);
  Parte(1, 10, 3, 7, 13, 30);
  const auto r = Rodar({{"pQuebra", "3"}});
  // Unit 7/12 lists 70 of event 10, unit 7/13 30 of event 10 and 30 of 11.
  const auto c = Celulas(r);
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 3),
            (std::vector<std::string>{"10 70,00", "10 30,00", "11 30,00"}));
}

// Two employees without unit and one on two units of other company 7: each
// "Resumo: Rateio" lists the employee's own rows of the unit; above the unit
// line an employee counts once, with one salary; the summaries print no
// reference for a percentage (20 % + 20 % is no 40 %).
TEST_F(CalculoRateio001, UnitTotalsAreTheEmployeesOwnAndCountHimOnce) {
  Contrato(1, "Ana", 1, 1000);
  Evento(1, 10, 100);
  Evento(1, 30, 50, 0, 20);
  Contrato(2, "Bia", 1, 1500);
  Evento(2, 10, 300);
  Evento(2, 30, 50, 0, 20);
  Contrato(3, "Caio", 1, 2000);
  Evento(3, 10, 400);
  Parte(3, 10, 1, 7, 12, 250);
  Parte(3, 10, 2, 7, 13, 150);
  const auto r = Rodar({{"pQuebra", "3"}});
  // Per employee: its blocks, "Resumo: Rateio", "Resumo: Empregado"; then
  // the establishment's and the company's summaries.
  EXPECT_EQ(Celulas(r), (std::vector<std::string>{
                            "10 100,00", "30 20,00 % 50,00", "10 100,00", "30 20,00 % 50,00", "10 100,00",
                            "30 20,00 % 50,00",                                                          // Ana
                            "10 300,00", "30 20,00 % 50,00", "10 300,00", "30 20,00 % 50,00", "10 300,00",
                            "30 20,00 % 50,00",                                                          // Bia
                            "10 250,00", "10 150,00", "10 400,00", "10 400,00",                          // Caio
                            "10 800,00", "30 100,00", "10 800,00", "30 100,00"}));
  // Salary (total 24): unit and employee totals of Ana, Bia and Caio, then
  // the establishment's (1.000 + 1.500 + 2.000); the company's likewise.
  std::vector<std::string> salarios;
  for (size_t n = 0; n < 7; ++n) salarios.push_back(Total(r, 17, 24, n));
  EXPECT_EQ(salarios, (std::vector<std::string>{"1.000,00", "1.000,00", "1.500,00", "1.500,00", "2.000,00",
                                                "2.000,00", "4.500,00"}));
  EXPECT_EQ(Total(r, 11, 24), "4.500,00");
}

// ---------------------------------------------------------------- breaks and captions

TEST(CalculoRateio001Quebras, WalkingOrderAndPageBreakField) {
  using namespace krolORCalculoRateio001;
  struct Caso {
    int quebra, ordenar;
    const char* indice;
  };
  const Caso casos[] = {
      {0, 0, "CodigoEmpresa;CodigoOutEmp;CodigoFuncContr"},
      {0, 1, "CodigoEmpresa;NomeOutEmp;NomeFunc"},
      {0, 2, "CodigoEmpresa;NomeOutEmp;Chapeira"},
      {1, 0, "CodigoEmpresa;CodigoEstab;CodigoOutEmp;CodigoFuncContr"},
      {2, 1, "CodigoEmpresa;CodigoEstab;CodigoFuncContr;NomeOutEmp;NomeFunc"},
      {3, 0, "CodigoEmpresa;CodigoEstab;CodigoFuncContr;CodigoOutEmp;CodigoOutEmp;CodigoFuncContr"},
      {3, 2, "CodigoEmpresa;CodigoEstab;CodigoFuncContr;CodigoOutEmp;NomeOutEmp;Chapeira"},
      {3, 5, "CodigoEmpresa;CodigoEstab;CodigoFuncContr;CodigoOutEmp"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(IndiceDados(static_cast<TkQuebras>(c.quebra), static_cast<TkOrdenacao>(c.ordenar)), c.indice)
        << c.quebra << "/" << c.ordenar;
  const char* campos[] = {"CodigoEmpresa", "CodigoEstab", "CodigoFuncContr", "CodigoOutEmp"};
  for (int q = 0; q < 4; ++q) EXPECT_STREQ(CampoQuebraPagina(static_cast<TkQuebras>(q)), campos[q]);
  EXPECT_EQ(CampoQuebraPagina(static_cast<TkQuebras>(7)), nullptr);
}

// Company level only: every block prints its own employee header; the
// company total shows its title, the summary of its events (one line per
// code), the totals in 11 and the employer summary in 18.
TEST_F(CalculoRateio001, CompanyLevelPrintsEmployeeHeadersAndTheCompanySummary) {
  Contrato(1, "Ana");
  Contrato(2, "Bia");
  Evento(1, 10, 100);
  Evento(2, 10, 250);
  Evento(2, 20, 40);
  Imposto(1, 1, kNulo, kNulo, 0, 1050, -50);
  const auto r = Rodar({{"pQuebra", "0"}});
  EXPECT_EQ(Trilha(r), "16 16 8 9 9 10 16 16 8 9 9 10 10 16 14 9 9 10 10 16 16 11 16 18 12 ");
  // The company's summary names it, and so does every page's header.
  EXPECT_EQ(Textos(r, 14, "etqTitulo14"), (std::vector<std::string>{"Resumo: Empresa - Zeta"}));
  EXPECT_EQ(Textos(r, 1, "etqEmpresa"), (std::vector<std::string>{"Zeta"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 14, "etqTitulo14")[0].substr(0, 8), "Resumo: ");
  EXPECT_EQ(Celulas(r),
            (std::vector<std::string>{"10 100,00", "10 250,00", "20 40,00", "10 350,00", "20 40,00"}));
  EXPECT_EQ(Textos(r, 8, "etqEmpregado"),
            (std::vector<std::string>{"Empregado: 1 - Ana", "Empregado: 2 - Bia"}));
  // The work-accident insurance without the FAP adjustment, and the adjustment.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 18, "s18_val_R50"),
            (std::vector<std::string>{"(" + Fmt(1050) + " - " + Fmt(50) + ")"}));
}

// Unit level: each unit's caption prints once, whether the group header
// names it (the employee's first unit of an other company) or the block
// does (a second cost centre of the same other company).
TEST_F(CalculoRateio001, EachUnitCaptionPrintsOnce) {
  Contrato(1, "Ana");
  Evento(1, 10, 100);
  Contrato(2, "Bia");
  Evento(2, 10, 300);
  Parte(2, 10, 1, 7, 12, 200);
  Parte(2, 10, 2, 7, 13, 100);
  const auto r = Rodar({{"pQuebra", "3"}});
  std::vector<std::string> rateios;
  for (const auto& t : Textos(r, 14, "etqTitulo14"))
    if (t.rfind("Rateio: ", 0) == 0) rateios.push_back(t);
  EXPECT_EQ(rateios, (std::vector<std::string>{"Rateio: Sem Rateio", "Rateio: 0007-ALFA    0000000012-ADM",
                                               "Rateio: 0007-ALFA    0000000013-FIN"}));
}

// Branch level: the branch header at level 1// Branch level: the branch header at level 1, the employee data of a block
// without dismissal or dependants, and each branch's summary with its own
// events only.
TEST_F(CalculoRateio001, BranchHeadersAndBranchSummaries) {
  Contrato(1, "Ana", 1);
  Contrato(2, "Bia", 3);
  Evento(1, 10, 100);
  Evento(1, 11, 30);
  Evento(2, 10, 70);
  const auto r = Rodar({{"pQuebra", "1"}});
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 14, "etqTitulo14")[0].substr(0, 23),
            "  Filial: 0001 - Matriz");
  const auto titulos = Textos(r, 14, "etqTitulo14");
  EXPECT_EQ(titulos, (std::vector<std::string>{"Filial: 0001 - Matriz", "Resumo: Filial",
                                               "Filial: 0003 - Loja", "Resumo: Filial",
                                               "Resumo: Empresa - Zeta"}));
  EXPECT_EQ(Celulas(r), (std::vector<std::string>{"10 100,00", "11 30,00", "10 100,00", "11 30,00",
                                                  "10 70,00", "10 70,00", "10 170,00", "11 30,00"}));
  EXPECT_EQ(Textos(r, 8, "etqDemissao")[0], "Demissão:");
  EXPECT_EQ(Textos(r, 8, "etqDepIR")[0], "Dep. IR:");
  EXPECT_EQ(Textos(r, 8, "etqDepSF")[0], "Dep. SF:");
}

// A branch total at the page-break level ends the page; otherwise the
// separator follows it.
TEST_F(CalculoRateio001, PageEndsAfterTotalsAtThePageBreakLevelElseTheSeparator) {
  Contrato(1, "Ana", 1);
  Contrato(2, "Bia", 3);
  Evento(1, 10, 100);
  Evento(2, 10, 70);
  auto r = Rodar({{"pQuebra", "1"}, {"pQuebraPagina", "1"}});
  // The end of the data asks no page end: the separator follows there.
  EXPECT_EQ(Trilha(r, {12, 14, 17}), "14 14 17 | 14 14 17 12 14 12 ");
  r = Rodar({{"pQuebra", "1"}, {"pQuebraPagina", "0"}});
  EXPECT_EQ(Trilha(r, {12, 14, 17}), "14 14 17 12 14 14 17 12 14 12 ");
}

// ---------------------------------------------------------------- event lines

// Rows of one event merge: values add (a negative sum prints nothing);
// percentages show the last row's reference, other kinds the sum.
TEST_F(CalculoRateio001, RowsOfOneEventMergeIntoOneLine) {
  Contrato(1, "Ana");
  Evento(1, 10, 130);
  Evento(1, 11, -5);
  Evento(1, 30, 90);
  Evento(1, 20, 10);
  Parte(1, 10, 1, 7, kNulo, 100, 0, 1);
  Parte(1, 10, 2, 7, kNulo, 50, 0, 2);
  Parte(1, 10, 3, 7, kNulo, -20, 0, 3);
  Parte(1, 11, 4, 7, kNulo, -10);
  Parte(1, 11, 5, 7, kNulo, 5);
  Parte(1, 30, 6, 7, kNulo, 40, 0, 10);
  Parte(1, 30, 7, 7, kNulo, 50, 0, 20);
  Parte(1, 20, 8, 7, kNulo, 10, 0, 0);
  const auto r = Rodar({{"pQuebra", "3"}});
  const auto c = Celulas(r);
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c[0], "10 6,00 130,00");
  EXPECT_EQ(c[1].substr(0, 3), "20 ");
  EXPECT_EQ(c[2].substr(0, 6), "30 20,");
}

// Two columns: provents and discounts alternate (A left, X right, B left);
// a listing that starts with a discount fills the left cell first.
TEST_F(CalculoRateio001, TwoColumnsPutProventsLeftAndDiscountsRightOnOneLine) {
  Contrato(1, "Ana");
  Evento(1, 10, 100);
  Evento(1, 20, 30);
  Evento(1, 11, 50);
  Contrato(2, "Bia");
  Evento(2, 21, 15);
  const auto r = Rodar({{"pQuebra", "2"}, {"pProvDescColSepar", "1"}});
  EXPECT_TRUE(Textos(r, 10, "evCodigo").empty());
  // Each line of section 19: "left | right", an empty cell as "-".
  auto celula = [&](const char* lado, size_t i) {
    const auto cod = Textos(r, 19, std::string("evCodigo") + lado), val = Textos(r, 19, std::string("evValor") + lado);
    return cod[i].empty() ? std::string("-") : cod[i] + " " + val[i];
  };
  std::vector<std::string> linhas;
  for (size_t i = 0; i < Textos(r, 19, "evCodigoE").size(); ++i)
    linhas.push_back(celula("E", i) + " | " + celula("D", i));
  // Ana's block and employee total, Bia's block and employee total, the
  // establishment's and the company's summaries.
  ASSERT_GE(linhas.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(linhas.begin(), linhas.begin() + 2),
            (std::vector<std::string>{"10 100,00 | 20 30,00", "11 50,00 | -"}));
  EXPECT_EQ(linhas[4], "- | 21 15,00");
}

// Reference in days: mode 2 always (but never kind 4), mode 3 for a payroll
// in days unless the event is an absence, other modes never.
TEST_F(CalculoRateio001, ReferenceInDaysByModeStructureAndPayrollKind) {
  struct Caso {
    int modo, tipoRef;
    const char* estrut;
    int folhaHoraDia, tipoSalario;
    bool dias;
  };
  const Caso casos[] = {
      {2, 4, "01.01.01", 1, 1, false}, {2, 2, "01.01.01", 0, 0, true},  {3, 2, "02.01.01", 1, 1, false},
      {3, 2, "01.01.01", 1, 1, true},  {3, 2, "01.01.01", 1, 2, false}, {3, 2, "01.01.01", 0, 1, false},
      {1, 2, "01.01.01", 1, 1, false}, {0, 2, "01.01.01", 1, 1, false},
  };
  krw::ReportDefinition def;
  def.Name = "teste";
  for (const auto& c : casos) {
    Krwclass::TkrwReport rep(def);
    TkrolORCalculoRateio001 obj(&rep);
    obj.CriarTabelas();
    obj.FcdsDados->Append();
    obj.FMapDados->FolhaHoraDia->SetAsInteger(c.folhaHoraDia);
    obj.FMapDados->TipoSalario->SetAsInteger(c.tipoSalario);
    obj.FcdsDados->Post();
    obj.FExibirRefDias = static_cast<unsigned char>(c.modo);
    EXPECT_EQ(obj.ExibirReferenciaEmDias(c.tipoRef, c.estrut), c.dias)
        << "mode " << c.modo << " kind " << c.tipoRef << " " << c.estrut << " " << c.folhaHoraDia << "/"
        << c.tipoSalario;
  }
}

// "Referências em dias" 2, with centesimal hours: Bia's contract has no
// schedule, Ana's a 6-hour day. Ana's 10 hours print as days on her own
// lines (600 / 360); Bia's, and the establishment's and the company's
// summaries of both, print as without the option.
TEST_F(CalculoRateio001, DaysOnlyWhereTheContractsDayIsKnown) {
  tx.Insert("EMPRESAREFEREVENTO", {{"CODIGOEMPRESA", 1},
                                   {"HORACENT", "1"},
                                   {"ARRENDCENTHORA", "1"},
                                   {"MASCDIAS", "#0"},
                                   {"MASCPERCENTUAL", "#,##0.00 %"},
                                   {"MASCNUMERO", "#,##0.00"}});
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 12},
                       {"DESCREVENTO", "Horas extras"},
                       {"TIPOEVENTO", "P"},
                       {"REFEREVENTO", "2"},
                       {"CODIGOESTRUT", "01.02.01"}});
  tx.Insert("ESCALA", {{"CODIGOESCALA", 6}, {"DESCRESCALA", "Seis horas"}, {"CARGAHORDIARIA", 360}});
  tx.Insert("FUNCESCALA", {{"CODIGOEMPRESA", 1},
                           {"CODIGOFUNCCONTR", 2},
                           {"DATAINICIAL", EncodeDate(2020, 1, 1)},
                           {"CODIGOESCALA", 6}});
  Contrato(1, "Bia");
  Evento(1, 12, 100, 0, 600);
  Contrato(2, "Ana");
  Evento(2, 12, 100, 0, 600);
  const auto sem = Rodar({{"pQuebra", "2"}});
  const auto dias = Rodar({{"pQuebra", "2"}, {"pHoraDia", "2"}});
  // Bia's block and total, Ana's block and total, the establishment's and
  // the company's summaries.
  const auto horas = Celulas(sem);
  ASSERT_EQ(horas.size(), 6u);
  EXPECT_EQ(Celulas(dias),
            (std::vector<std::string>{horas[0], horas[1], "12 1,67 100,00", "12 1,67 100,00", horas[4], horas[5]}));
  EXPECT_EQ(horas[0], "12 10,00 100,00");
  EXPECT_EQ(horas[4], "12 20,00 200,00");
}

// A period without rows prints nothing of the report's own (section 0 is
// the host's notice that nothing was selected).
TEST_F(CalculoRateio001, EmptySelectionPrintsNoSection) {
  Contrato(1, "Ana");
  Evento(1, 10, 100);
  const auto r = Rodar({{"pCodigoPerCalculo", "202499"}});
  EXPECT_EQ(Trilha(r), "0 ");
}

}  // namespace
