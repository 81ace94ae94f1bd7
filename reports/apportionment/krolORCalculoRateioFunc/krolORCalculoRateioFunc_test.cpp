// The per-employee apportioned register through the host path, on fixture
// period 202432 (January 2024 payroll dates) of both companies: in company 1
// contract 5 (dismissed in the month, no shares), contract 26 (dismissed in
// February, its events shared to other company 920 with cost centre 10) in
// establishment 1 and contract 1 in establishment 2; in company 2 contract 3.
#include "krolORCalculoRateioFunc.h"

#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "EventosRateio.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "report/HostServices.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using KrolORCalculoRateioFunc::TkrolORCalculoRateioFunc;
using KrolORCalculoRateioFunc::TSlots;
using Linhas = std::vector<std::string>;
using krwtest::ParamValues;
using rtl::EncodeDate;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORCalculoRateioFunc.json");
}

std::string Objeto(const krw::PrintedSection& s, const std::string& nome) {
  for (const auto& o : s.Objects)
    if (o.Name == nome) return rtl::Trim(o.Text);
  return {};
}

// The bands in print order: "8 <contract>", "15 <caption>", "12 <count>";
// page ends as "--".
Linhas Roteiro(const krw::Document& doc) {
  Linhas r;
  for (size_t p = 0; p < doc.Pages.size(); ++p) {
    if (p > 0) r.push_back("--");
    for (const auto& s : doc.Pages[p].Sections) {
      if (s.Number == 8) r.push_back("8 " + Objeto(s, "etqContrato"));
      if (s.Number == 15) r.push_back("15 " + Objeto(s, "etqR0"));
      if (s.Number == 12) r.push_back("12 " + Objeto(s, "totR19"));
    }
  }
  return r;
}

Linhas Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  Linhas t = krwtest::TextosDoObjeto(r.Document, secao, objeto);
  for (auto& s : t) s = rtl::Trim(s);
  return t;
}

class CalculoRateioFunc : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  static void Evento(krwtest::TestTransaction& tx, int empresa, int contrato, int evento, double valor) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", empresa},
                                {"CODIGOPERCALCULO", 202432},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento},
                                {"VALOREVENTO", valor}});
  }
  // A share of company 1's period 202432 on the unit (other company, cost
  // centre; null for a code the unit lacks).
  static void Parte(krwtest::TestTransaction& tx, int contrato, int evento, int seq, const rtl::Variant& outEmp,
                    const rtl::Variant& centro, double valor) {
    tx.Insert("CALCULORATEIO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOPERCALCULO", 202432},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento},
                                {"SEQ", seq},
                                {"CODIGOOUTEMP", outEmp},
                                {"CODIGOCENTROCUSTO", centro},
                                {"VALOREVENTO", valor}});
  }
  static void Parcela(krwtest::TestTransaction& tx, int contrato, int evento, double total, double parcela) {
    Evento(tx, 1, contrato, evento, total);
    Parte(tx, contrato, evento, 1, 920, 10, parcela);
  }
  static void Imposto(krwtest::TestTransaction& tx, int contrato, int seq, const rtl::Variant& outEmp,
                      const rtl::Variant& centro, double fixo, double salFamilia, double deducao,
                      double inssEmp) {
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202432},
                                 {"CODIGOFUNCCONTR", contrato},
                                 {"SEQ", seq},
                                 {"CODIGOOUTEMP", outEmp},
                                 {"CODIGOCENTROCUSTO", centro},
                                 {"COMPROCESSO", "1"},
                                 {"SALINSSFIXO", fixo},
                                 {"SALFAMILIA", salFamilia},
                                 {"DEDUCAO", deducao},
                                 {"INSSPARTEEMP", inssEmp}});
  }
  static void Casos(krwtest::TestTransaction& tx) {
    for (int empresa : {1, 2})
      tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", empresa},
                                   {"CODIGOPERCALCULO", 202432},
                                   {"CODIGOTIPOCALC", 1},
                                   {"COMPET", EncodeDate(2024, 1, 1)},
                                   {"DATAINICIAL", EncodeDate(2024, 1, 1)},
                                   {"DATAFINAL", EncodeDate(2024, 1, 31)},
                                   {"DATAPGTO", EncodeDate(2024, 2, 5)}});
    tx.Exec(
        "INSERT INTO FUNCPERCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, DATALOCAL) "
        "SELECT FL.CODIGOEMPRESA, 202432, FL.CODIGOFUNCCONTR, MAX(FL.DATATRANSF) FROM FUNCLOCAL FL "
        "WHERE (FL.CODIGOEMPRESA = 1 AND FL.CODIGOFUNCCONTR IN (1, 5, 26)) OR (FL.CODIGOEMPRESA = 2 AND "
        "FL.CODIGOFUNCCONTR = 3) GROUP BY FL.CODIGOEMPRESA, FL.CODIGOFUNCCONTR");
    tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT", "CODIGOPROCED"},
                  {{1420, "Abono convertido", "P", "0", "03.02.01.01", 0}});
    // Contract 5, whole values: provents 3000 + 500, discounts 400, an
    // absence of 100 (02.07), an INSS base deduction of 80 and an IRRF one
    // of 50, a vacation bonus of 200 (03.02.01.01).
    for (auto [ev, v] : {std::pair{5021, 3000.0}, {5022, 500.0}, {5023, 400.0}, {5020, 2600.0}, {1065, 100.0},
                         {982, 80.0}, {1221, 50.0}, {1420, 200.0}})
      Evento(tx, 1, 5, ev, v);
    Imposto(tx, 5, 1, rtl::Variant(), rtl::Variant(), 300, 40, 10, 120);
    // Contract 26, shares of unit 920/10; its tax row without unit must not
    // reach the unit.
    for (auto [ev, v, p] : {std::tuple{5021, 2000.0, 1500.0}, {5023, 300.0, 200.0}, {5020, 1700.0, 1300.0},
                            {1065, 50.0, 40.0}})
      Parcela(tx, 26, ev, v, p);
    Imposto(tx, 26, 1, 920, 10, 1000, 0, 0, 200);
    Imposto(tx, 26, 2, rtl::Variant(), rtl::Variant(), 50, 0, 0, 7);
    Evento(tx, 1, 1, 5021, 1000);
    Evento(tx, 1, 1, 5020, 1000);
    Evento(tx, 2, 3, 5021, 500);
    Evento(tx, 2, 3, 5020, 500);
  }
  static krwhost::RunResult Rodar(ParamValues extra = {}, std::optional<krw::ReportDefinition> def = {}) {
    ParamValues p = {{"pCodigoPerCalculo", "202432"}};
    p.insert(p.end(), extra.begin(), extra.end());
    return krwtest::RunReport("krolORCalculoRateioFunc", def ? *def : Definicao(), p);
  }
};

TEST(ClassificarEvento, SlotsByEventStructureAndProcedure) {
  struct Caso {
    int evento;
    const char* estrut;
    int proced;
    std::vector<std::pair<int, double>> slots;  // slot, change for a value of 10
  } casos[] = {
      {1, "02.07.01.01", 0, {{63, 10}, {58, -10}}},
      {1, "02.08.01.01", 0, {{62, 10}, {58, -10}}},
      {1, "02.08.13.01", 0, {{62, 10}, {59, -10}}},
      {1, "02.08.07", 82, {{62, 10}, {59, -10}, {15, 10}}},
      {1, "98.02.07", 0, {}},
      {1, "05.12.07.01", 0, {}},
      {1, "98.02.06", 0, {{14, 10}}},
      {1, "98.03.05", 0, {{46, 10}}},
      {1, "04.03.02", 0, {{64, 10}}},
      {1, "03.02.01.01", 0, {{58, 10}}},
      {1, "03.02.07.05", 0, {{59, 10}}},
      {1, "03.02.51.01", 0, {{57, 10}}},
      {1, "05.21.01", 0, {{57, 10}}},
      {1, "01.01.01", 82, {{15, 10}}},
      {1, "01.01.01", 83, {{49, 10}}},
      {5021, "09.09.21", 82, {{0, 10}}},
      {5019, "98.02.01", 82, {}},
      {5024, "98.02.01", 83, {}},
  };
  for (const auto& c : casos) {
    TSlots s{}, esperado{};
    for (auto [i, v] : c.slots) esperado[static_cast<size_t>(i)] += v;
    KrolORCalculoRateioFunc::ClassificarEvento(s, c.evento, c.estrut, c.proced, 10);
    EXPECT_EQ(s, esperado) << c.evento << " " << c.estrut << " " << c.proced;
  }
  // Two rows of a total event on one line (two shares of one unit, or an
  // original and a complementary calculation) add, whatever their order.
  TSlots s{};
  KrolORCalculoRateioFunc::ClassificarEvento(s, 5023, "09.09.23", 0, 999);
  KrolORCalculoRateioFunc::ClassificarEvento(s, 5023, "09.09.23", 0, 400);
  EXPECT_EQ(s[2], 1399);
}

TEST(ValoresDerivados, GroupTotalsAreTheSumOfTheirLines) {
  // Two lines with an absence (02.07) and a vacation bonus (03.02.01.01).
  TSlots a{}, b{}, t{};
  a[0] = 3000, a[1] = 500, a[2] = 400, a[50] = 300, a[55] = 50, a[56] = 120, a[58] = 100, a[63] = 100;
  b[0] = 1500, b[2] = 200, b[50] = 1000, b[56] = 200, b[58] = -40, b[63] = 40;
  for (bool salFam : {false, true}) {
    TSlots la = a, lb = b;
    const auto va = KrolORCalculoRateioFunc::ValoresLinha(la, salFam);
    const auto vb = KrolORCalculoRateioFunc::ValoresLinha(lb, salFam);
    for (size_t i = 0; i < t.size(); ++i) t[i] = la[i] + lb[i];
    const auto vt = KrolORCalculoRateioFunc::ValoresGrupo(t, salFam);
    EXPECT_DOUBLE_EQ(va.Base, 3150);
    EXPECT_DOUBLE_EQ(va.R59, salFam ? 3620 : 3670);
    EXPECT_DOUBLE_EQ(vt.Base, va.Base + vb.Base);
    EXPECT_DOUBLE_EQ(vt.R58, va.R58 + vb.R58);
    EXPECT_DOUBLE_EQ(vt.R59, va.R59 + vb.R59);
  }
}

TEST(Construtor, ClassTypeFlagFollowsTheHostSetting) {
  auto def = Definicao();
  for (auto [valor, mostrado] : {std::pair{"1", true}, {"0", false}, {"", false}, {"abc", false}}) {
    krw::ConfiguracoesHost().ExternalVars["gUTILCALCPROF"] = valor;
    Krwclass::TkrwReport rep(def);
    TkrolORCalculoRateioFunc obj(&rep);
    EXPECT_EQ(rep.Param("pCodigoProfTipoAula").FlagPainel1, mostrado) << valor;
    EXPECT_EQ(obj.Versao(), "[versao: 1.0.27.1]");
  }
  krw::ConfiguracoesHost().ExternalVars.erase("gUTILCALCPROF");
  krw::ReportDefinition vazia;
  vazia.Name = "vazia";
  Krwclass::TkrwReport rep(vazia);
  EXPECT_NO_THROW(TkrolORCalculoRateioFunc obj(&rep));
}

TEST_F(CalculoRateioFunc, LinesGroupsAndPageEnds) {
  krwtest::TestTransaction tx;
  Casos(tx);
  const auto r = Rodar();
  EXPECT_TRUE(r.Messages.empty());
  const std::string unidade = "0920-Construtora Parceira Ltda    0000000010-Administrativo";
  const Linhas esperado = {"15 Fil: 0001-Matriz Curitiba", "15 Rat: Sem Rateio", "8 5", "15 Tot Rat: Sem Rateio",
                           "12 1", "15 Rat: " + unidade, "8 26", "15 Tot Rat: " + unidade, "12 1",
                           "15 Tot Fil: 0001-Matriz Curitiba", "12 2", "15 Fil: 0002-Filial Ponta Grossa",
                           "15 Rat: Sem Rateio", "8 1", "15 Tot Rat: Sem Rateio", "12 1",
                           "15 Tot Fil: 0002-Filial Ponta Grossa", "12 1", "15 Tot Emp: Comercial Araucária Ltda",
                           "12 3",
                           // One page end at the company change; the last row ends no page.
                           "--", "15 Fil: 0001-Unidade Paulista", "15 Rat: Sem Rateio", "8 3",
                           "15 Tot Rat: Sem Rateio", "12 1", "15 Tot Fil: 0001-Unidade Paulista", "12 1",
                           "15 Tot Emp: Colégio Ipê S/A", "12 1"};
  EXPECT_EQ(Roteiro(r.Document), esperado);
  // Page numbers restart with the company, under its own name.
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  EXPECT_EQ(r.Document.Pages[1].Number, 1);
  EXPECT_EQ(Objeto(r.Document.Pages[1].Sections[0], "etqEmpresa"), "Colégio Ipê S/A");

  // Whole values without unit, shares with it; each unit reads its own tax
  // rows (contract 26 only the 920/10 row).
  EXPECT_EQ(Textos(r, 8, "etqR3"), (Linhas{"2.600,00", "1.300,00", "1.000,00", "500,00"}));
  EXPECT_EQ(Textos(r, 8, "etqR50"), (Linhas{"400,00", "960,00", "0,00", "0,00"}));
  EXPECT_EQ(Textos(r, 8, "etqR56"), (Linhas{"120,00", "200,00", "0,00", "0,00"}));
  EXPECT_EQ(Textos(r, 8, "etqR57"), (Linhas{"3.150,00", "500,00", "1.000,00", "500,00"}));
  EXPECT_EQ(Textos(r, 8, "etqR58"), (Linhas{"170,00", "160,00", "0,00", "0,00"}));
  EXPECT_EQ(Textos(r, 8, "etqR59"), (Linhas{"3.670,00", "1.660,00", "1.000,00", "500,00"}));
  // The cause of a dismissal in the payroll period only.
  EXPECT_EQ(Textos(r, 8, "etqCausa"), (Linhas{"02", "", "", ""}));
  // The establishment's total is the sum of its lines.
  const Linhas r59 = Textos(r, 12, "totR59");
  ASSERT_EQ(r59.size(), 9u);
  EXPECT_EQ(r59[2], "5.330,00");
  EXPECT_EQ(Textos(r, 12, "totR57")[2], "3.650,00");

  const auto salFam = Rodar({{"pDiminuiSalFam", "1"}});
  EXPECT_EQ(Textos(salFam, 8, "etqR59")[0], "3.620,00");
  EXPECT_EQ(Textos(salFam, 8, "etqR55")[0], "50,00");
}

// Contract 26 on two cost centres is one employee of his establishment and
// company: each unit counts him, the establishment and company once; the
// units' amounts still add up there.
TEST_F(CalculoRateioFunc, TwoUnitsOfOneEmployeeCountOnceAboveTheUnit) {
  krwtest::TestTransaction tx;
  Casos(tx);
  for (auto [ev, v] : {std::pair{5021, 500.0}, {5023, 100.0}, {5020, 400.0}}) Parte(tx, 26, ev, 2, 920, 20, v);
  const auto r = Rodar();
  const Linhas roteiro = Roteiro(r.Document);
  auto contagem = [&](const std::string& legenda) {
    const auto it = std::find(roteiro.begin(), roteiro.end(), "15 " + legenda);
    return it == roteiro.end() || it + 1 == roteiro.end() ? std::string("<ausente>") : *(it + 1);
  };
  EXPECT_EQ(std::count(roteiro.begin(), roteiro.end(), "8 26"), 2);
  EXPECT_EQ(contagem("Tot Fil: 0001-Matriz Curitiba"), "12 2");  // contracts 5 and 26
  EXPECT_EQ(contagem("Tot Emp: Comercial Araucária Ltda"), "12 3");
  // Net of the establishment: 2.600,00 + 1.300,00 + 400,00.
  EXPECT_EQ(Textos(r, 12, "totR3")[3], "4.300,00");
}

// A unit's line reads the shares of exactly its codes: contract 26's share
// on other company 920 alone prints its own net, not the one of its unit
// 920 / cost centre 10 that follows it.
TEST_F(CalculoRateioFunc, EachUnitReadsTheSharesOfItsOwnCodes) {
  krwtest::TestTransaction tx;
  Casos(tx);
  for (auto [ev, v] : {std::pair{5021, 100.0}, {5020, 90.0}}) Parte(tx, 26, ev, 2, 920, rtl::Variant(), v);
  const auto r = Rodar();
  const Linhas contratos = Textos(r, 8, "etqContrato"), liquidos = Textos(r, 8, "etqR3");
  ASSERT_EQ(contratos.size(), liquidos.size());
  Linhas do26;
  for (size_t i = 0; i < contratos.size(); ++i)
    if (contratos[i] == "26") do26.push_back(liquidos[i]);
  // 920 alone (null cost centres first): 90,00; 920/10: 1.300,00.
  EXPECT_EQ(do26, (Linhas{"90,00", "1.300,00"}));
}

// The lines of the period put together from the contracts' statement and
// the shares: one per contract and distinct unit of its shares (contract 26
// on 920 alone and on 920 / 10, two shares of the latter), a contract
// without shares once, in the groups' order (establishment, then unit codes
// with a code absent first, then contract); each with its salary in force
// at the payroll's end (31/01/2024: of two salaries of that day the higher
// sequence, 222; the one of 01/02 not yet). A class-type selection keeps
// the contracts with shares only.
TEST_F(CalculoRateioFunc, LinesAreEachContractsUnitsWithTheSalaryInForce) {
  krwtest::TestTransaction tx;
  Casos(tx);
  Parte(tx, 26, 5020, 2, 920, rtl::Variant(), 90);
  Parte(tx, 26, 1065, 3, 920, 10, 10);
  for (auto [data, seq, valor] : {std::tuple{EncodeDate(2024, 1, 31), 1, 111.0}, {EncodeDate(2024, 1, 31), 2, 222.0},
                                  {EncodeDate(2024, 2, 1), 1, 999.0}})
    tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1},
                              {"CODIGOFUNCCONTR", 5},
                              {"DATAINICIAL", data},
                              {"SEQ", seq},
                              {"VALORSAL", valor}});
  const auto def = Definicao();
  const auto ler = [&](size_t q) {
    std::string sql = def.Queries[q].Sql;
    sql.erase(sql.find("/*FILTERS*/"), 11);
    return Kutildb::ExecutarSQL(sql, Kutildb::TValoresNomeados{{"pCodigoPerCalculo", 202432}, {"pCodigoGrupoProc", 0}});
  };
  const auto contratos = ler(0), eventos = ler(1);
  const auto linhas = [&](bool soComUnidade) {
    const auto ds = Rateio::LinhasDoPeriodo(*contratos, *eventos, 202432, soComUnidade);
    Linhas r;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      std::string l;
      for (const char* c : {"CodigoEmpresa", "CodigoEstab", "CodigoFuncContr", "CodigoOutEmp", "CodigoCentroCusto"})
        l += (ds->FieldByName(c).IsNull() ? std::string("-") : ds->FieldByName(c).AsString()) + " ";
      if (ds->FieldByName("CodigoFuncContr").AsInteger() == 5) l += ds->FieldByName("ValorSal").AsString();
      r.push_back(rtl::Trim(l));
    }
    return r;
  };
  EXPECT_EQ(linhas(false), (Linhas{"1 1 5 - - 222", "1 1 26 920 -", "1 1 26 920 10", "1 2 1 - -", "2 1 3 - -"}));
  EXPECT_EQ(linhas(true), (Linhas{"1 1 26 920 -", "1 1 26 920 10"}));
}

// A unit's line reads the tax rows of exactly its codes, a code it lacks
// null in the row as well; a line without unit reads all of them.
TEST_F(CalculoRateioFunc, EachUnitReadsTheTaxRowsOfItsOwnCodes) {
  krwtest::TestTransaction tx;
  Casos(tx);
  // Contract 26 also on other company 920 alone and on cost centre 10 alone.
  int seq = 2;
  for (auto [outEmp, centro] : {std::pair{rtl::Variant(920), rtl::Variant()}, {rtl::Variant(), rtl::Variant(10)}})
    Parte(tx, 26, 5021, seq++, outEmp, centro, 100);
  // Beside its rows 920/10 (INSS 200) and without unit (7): 920 alone 11 + 4,
  // centre 10 alone 22.
  Imposto(tx, 26, 3, 920, rtl::Variant(), 0, 0, 0, 11);
  Imposto(tx, 26, 4, 920, rtl::Variant(), 0, 0, 0, 4);
  Imposto(tx, 26, 5, rtl::Variant(), 10, 0, 0, 0, 22);
  // Contract 5 without shares: its one row and one more, 120 + 30; its
  // additionals 5 on 920 alone and none (null) on centre 10 alone: 5.
  Imposto(tx, 5, 2, 920, 10, 0, 0, 0, 30);
  for (auto [seq, outEmp, centro, adicional] : {std::tuple{3, rtl::Variant(920), rtl::Variant(), rtl::Variant(5)},
                                                {4, rtl::Variant(), rtl::Variant(10), rtl::Variant()}})
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202432},
                                 {"CODIGOFUNCCONTR", 5},
                                 {"SEQ", seq},
                                 {"CODIGOOUTEMP", outEmp},
                                 {"CODIGOCENTROCUSTO", centro},
                                 {"COMPROCESSO", "1"},
                                 {"SALINSSADIC", adicional}});
  const auto r = Rodar();
  Linhas inss = Textos(r, 8, "etqR56");
  std::sort(inss.begin(), inss.end());
  EXPECT_EQ(inss, (Linhas{"0,00", "0,00", "15,00", "150,00", "200,00", "22,00"}));
  const Linhas contratos = Textos(r, 8, "etqContrato"), adicionais = Textos(r, 8, "etqR51");
  ASSERT_EQ(contratos.size(), adicionais.size());
  for (size_t i = 0; i < contratos.size(); ++i)
    if (contratos[i] == "5") {
      EXPECT_EQ(adicionais[i], "5,00");
    }
}

TEST_F(CalculoRateioFunc, PageRulesAndSummaryMode) {
  krwtest::TestTransaction tx;
  Casos(tx);
  struct Caso {
    const char* valor;
    size_t paginas;
  } casos[] = {{"", 2}, {"1", 2}, {"2", 3}, {"3", 4}, {"0", 1}};
  for (const auto& c : casos)
    EXPECT_EQ(Rodar({{"pQuebraPagina", c.valor}}).Document.Pages.size(), c.paginas) << c.valor;

  // A cancel after the first line leaves every open group without totals.
  krwhost::RunOptions op;
  op.Deliverable = "krolORCalculoRateioFunc";
  op.Params = {{"pCodigoPerCalculo", "202432"}};
  op.Progress = [](int, int) { return true; };
  EXPECT_EQ(Roteiro(krwhost::RunReport(op).Document),
            (Linhas{"15 Fil: 0001-Matriz Curitiba", "15 Rat: Sem Rateio", "8 5"}));

  const auto sint = Rodar({{"pImprimeSint", "1"}});
  const Linhas linhas = Roteiro(sint.Document);
  EXPECT_TRUE(std::none_of(linhas.begin(), linhas.end(), [](const std::string& l) {
    return l.starts_with("8 ") || l.starts_with("15 Rat:");
  }));
  EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "15 Tot Rat: Sem Rateio"), 3);
  EXPECT_EQ(linhas.front(), "15 Fil: 0001-Matriz Curitiba");
}

TEST_F(CalculoRateioFunc, CurrencyDividesEveryMoneyValue) {
  krwtest::TestTransaction tx;
  Casos(tx);
  tx.Exec(
      "UPDATE OR INSERT INTO COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO) VALUES (1, DATE '2024-01-01', 2) "
      "MATCHING (CODIGOMOEDA, DATACOTACAO)");
  tx.Exec("DELETE FROM COTACAO WHERE DATACOTACAO = DATE '2024-02-05'");
  const auto r = Rodar({{"pMoeda", "1"}, {"pDiaConver", "0"}});
  EXPECT_EQ(Textos(r, 8, "etqR3")[0], "1.300,00");
  EXPECT_EQ(Textos(r, 8, "etqR59")[0], "1.835,00");
  EXPECT_EQ(Textos(r, 12, "totR3")[0], "1.300,00");
  EXPECT_EQ(Textos(r, 12, "totR59")[2], "2.665,00");
  EXPECT_EQ(Textos(r, 12, "totR19")[2], "2");

  try {
    Rodar({{"pMoeda", "1"}, {"pDiaConver", "2"}});
    ADD_FAILURE() << "no quote on 05/02/2024";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Não existe cotação para 05/02/2024");
  }
}

// In another currency (the sample's quote 5,00 of March) every group total
// is the sum of its printed lines: the employer INSS and the cost of the
// first "Sem Rateio" group are its eight lines added by hand (117,73 +
// 144,56 + 201,06 + 141,88 + 40,18 + 0,00 + 512,72 + 163,33 = 1.321,46;
// 541,22 + 664,54 + 924,29 + 652,23 + 184,71 + 40,35 + 3.076,34 + 750,83 =
// 6.834,51: contract 8 paid the 17 days before his vacation, 2.277,69 and
// overtime 274,05, its employer's 27,8 % 709,38; contract 9 the 5 days the
// employer pays of his sick leave, 722,67 and 200,90; the intern the 3 days
// before her vacation, 120,00 and overtime 81,75; the director 15 owes the
// employer's 20 % alone, no RAT nor third parties: 12.818,10 / 5 =
// 2.563,62 x 20 % = 512,72), and the 2024 contracts 202, 205 and 206 of the
// Matriz (95,02 + 57,19 + 341,82, the director's 1.709,08 x 20 %, and
// 436,83 + 262,90 + 2.050,90): 1.815,49 and 9.585,14.
TEST_F(CalculoRateioFunc, TotalsInAnotherCurrencyAddUpTheirLines) {
  const auto r = krwtest::RunReport("krolORCalculoRateioFunc", Definicao(), {{"pMoeda", "1"}});
  // Per level (3 company, 4 establishment, 5 unit) the lines since its last
  // total; a total names its level in the caption before it.
  std::array<std::array<long long, 2>, 6> somas{};
  int nivel = 0;
  size_t comparados = 0;
  for (const auto& p : r.Document.Pages)
    for (const auto& sec : p.Sections) {
      if (sec.Number == 8)
        for (auto& n : somas) {
          n[0] += krwtest::Centavos(Objeto(sec, "etqR56"));
          n[1] += krwtest::Centavos(Objeto(sec, "etqR59"));
        }
      if (sec.Number == 15) {
        const std::string t = Objeto(sec, "etqR0");
        nivel = t.rfind("Tot Emp", 0) == 0 ? 3 : t.rfind("Tot Fil", 0) == 0 ? 4 : t.rfind("Tot Rat", 0) == 0 ? 5 : 0;
      }
      if (sec.Number == 12 && nivel > 0) {
        auto& n = somas[static_cast<size_t>(nivel)];
        EXPECT_EQ(krwtest::Centavos(Objeto(sec, "totR56")), n[0]) << nivel << " " << Objeto(sec, "totR56");
        EXPECT_EQ(krwtest::Centavos(Objeto(sec, "totR59")), n[1]) << nivel << " " << Objeto(sec, "totR59");
        n = {0, 0};
        ++comparados;
      }
    }
  EXPECT_GT(comparados, 5u);
  EXPECT_EQ(Textos(r, 12, "totR56").at(0), "1.815,49");
  EXPECT_EQ(Textos(r, 12, "totR59").at(0), "9.585,14");
}

TEST_F(CalculoRateioFunc, AgreementPayrollIsRefusedOnTheFirstRow) {
  krwtest::TestTransaction tx;
  Casos(tx);
  // A second period of company 1 after the fixture's, with contract 1.
  tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOPERCALCULO", 202433},
                               {"CODIGOTIPOCALC", 1},
                               {"COMPET", EncodeDate(2024, 1, 1)},
                               {"DATAINICIAL", EncodeDate(2024, 1, 1)},
                               {"DATAFINAL", EncodeDate(2024, 1, 31)}});
  tx.Exec(
      "INSERT INTO FUNCPERCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, DATALOCAL) "
      "SELECT CODIGOEMPRESA, 202433, CODIGOFUNCCONTR, DATALOCAL FROM FUNCPERCALCULO WHERE CODIGOEMPRESA = 1 "
      "AND CODIGOPERCALCULO = 202432 AND CODIGOFUNCCONTR = 1");
  auto def = Definicao();
  auto& sql = def.Queries[0].Sql;
  sql.replace(sql.find("FPC.CODIGOPERCALCULO = :pCodigoPerCalculo"), 41,
              "FPC.CODIGOPERCALCULO IN (202432, 202433) AND :pCodigoPerCalculo > 0");
  struct Caso {
    int tipo, dissidio;
    bool recusa;
  } casos[] = {{5, 0, true}, {7, 0, false}, {7, 1, true}, {9, 1, true}, {9, 0, false}, {1, 1, false}};
  for (const auto& c : casos) {
    tx.Exec("UPDATE PERIODOCALCULO SET CODIGOTIPOCALC = :t, CODIGOSINDDISSIDIOEMP = :d WHERE CODIGOPERCALCULO = 202432",
            rtl::VarArrayOf({c.tipo, c.dissidio}));
    const auto r = Rodar({}, def);
    EXPECT_EQ(r.Document.Pages.empty() || Roteiro(r.Document).empty(), c.recusa) << c.tipo << " " << c.dissidio;
    ASSERT_EQ(r.Messages.size(), c.recusa ? 1u : 0u) << c.tipo << " " << c.dissidio;
    if (c.recusa) {
      EXPECT_EQ(r.Messages[0].Title, "Mensagem");
    }
  }
  // Only the first row decides: the later period's type 5 refuses nothing.
  tx.Exec("UPDATE PERIODOCALCULO SET CODIGOTIPOCALC = 1 WHERE CODIGOPERCALCULO = 202432");
  tx.Exec("UPDATE PERIODOCALCULO SET CODIGOTIPOCALC = 5 WHERE CODIGOPERCALCULO = 202433");
  const auto r = Rodar({}, def);
  EXPECT_TRUE(r.Messages.empty());
  EXPECT_FALSE(Roteiro(r.Document).empty());
}

TEST_F(CalculoRateioFunc, SampleMarchPrintsEveryLevel) {
  const auto r = krwtest::RunReport("krolORCalculoRateioFunc");
  EXPECT_TRUE(r.Messages.empty());
  const Linhas linhas = Roteiro(r.Document);
  for (const char* t : {"15 Tot Rat: 0920-Construtora Parceira Ltda    0000000020-Comercial",
                        "15 Tot Fil: 0002-Filial Ponta Grossa", "15 Tot Emp: Colégio Ipê S/A"})
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), t), linhas.end()) << t;
  // Every contract of the March payroll (contracts 2 and 4 of company 1
  // included, the intermittent worker without a March call not; contract 13,
  // dismissed on 25/03/2024, is paid by its termination) and the six
  // contracts of 2024 (201 to 206) has its line.
  EXPECT_EQ(std::count_if(linhas.begin(), linhas.end(), [](const std::string& l) { return l.starts_with("8 "); }),
            37);
  // Each company's totals print under its own name, caption and totals on
  // one page.
  for (const auto& p : r.Document.Pages) {
    std::string empresa, caption;
    for (const auto& s : p.Sections) {
      if (s.Number == 1) empresa = Objeto(s, "etqEmpresa");
      if (s.Number == 15) caption = Objeto(s, "etqR0");
      if (s.Number == 12 && caption.starts_with("Tot Emp: ")) {
        EXPECT_EQ(caption, "Tot Emp: " + empresa);
      }
      if (s.Number == 12) caption.clear();
    }
    EXPECT_TRUE(caption.empty() || !caption.starts_with("Tot ")) << "a caption without its totals: " << caption;
  }
}

// March's dismissal is paid by the terminations' period of March (202405),
// where its one line carries the cause.
TEST_F(CalculoRateioFunc, SampleMarchTerminationsCarryTheirCause) {
  const auto r = krwtest::RunReport("krolORCalculoRateioFunc", std::string(), {{"pCodigoPerCalculo", "202405"}});
  EXPECT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 8, "etqCausa"), (Linhas{"02"}));
}

}  // namespace
