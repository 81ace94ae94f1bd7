// The apportioned register run the way the host runs it, on a small payroll
// each test inserts (company 1 "Zeta" of group 1, establishments 1 and 2,
// period 202404 of March 2024); and the reference-in-days rule and the
// constructor on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORCalculoRateio.h"
#include "report/HostServices.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace {

using krwtest::ParamValues;
using rtl::EncodeDate;
using rtl::Variant;

const char* kRelatorio = "krolORCalculoRateio";
const Variant kNulo = Variant::Null();

// The texts an object showed, trimmed (amounts are right-aligned by padding).
std::vector<std::string> Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  auto t = krwtest::TextosDoObjeto(r.Document, secao, objeto);
  for (auto& s : t) s = rtl::Trim(s);
  return t;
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

std::vector<std::string> Mensagens(const krwhost::RunResult& r) {
  std::vector<std::string> m;
  for (const auto& x : r.Messages) m.push_back(x.Text);
  return m;
}

// The text of one item of the group totals (section 15) printed n-th.
std::string Total(const krwhost::RunResult& r, const std::string& variavel, size_t n = 0) {
  const auto t = Textos(r, 15, "s15_val_" + variavel);
  return n < t.size() ? t[n] : "<ausente>";
}
std::string Resumo(const krwhost::RunResult& r, const std::string& variavel, size_t n = 0) {
  const auto t = Textos(r, 11, "s11_val_" + variavel);
  return n < t.size() ? t[n] : "<ausente>";
}

class CalculoRateio : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }

  void SetUp() override {
    const auto mar1 = EncodeDate(2024, 3, 1);
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Zeta"}});
    tx.Insert("GRUPOEMPRESA", {{"CODIGOGRUPOPROC", 1}, {"CODIGOEMPRESAPROC", 1}});
    tx.InsertRows("ESTAB", {"CODIGOEMPRESA", "CODIGOESTAB", "NOMEESTAB", "INSCRFEDERAL"},
                  {{1, 1, "Matriz", "111"}, {1, 2, "Filial", "222"}});
    Periodo(1);
    tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
                  {{1, "Salário", "P", "2", "01.01.01"},
                   {2, "Adicional", "P", "0", "01.01.02"},
                   {3, "Prêmio", "P", "0", "01.01.03"},
                   {101, "INSS", "D", "3", "07.09.01"},
                   {102, "Vale", "D", "0", "07.09.02"},
                   {5020, "Líquido", "O", "0", "09.09.99"},
                   {5021, "Proventos", "O", "0", "09.09.21"},
                   {5023, "Descontos", "O", "0", "09.09.23"}});
    tx.InsertRows("TIPOCONTRATO", {"CODIGOTIPOCONTR", "DESCRTIPOCONTR", "TIPOCONTR"},
                  {{1, "CLT", "01"}, {8, "Diretor", "08"}});
    tx.InsertRows("SITUACAO", {"CODIGOSIT", "DESCRSIT", "TIPOSIT"}, {{5, "Férias", 5}});
    tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 3}, {"NOMEOUTEMP", "ABC"}, {"INSCRFEDERAL", "123"}});
    tx.InsertRows("CENTROCUSTO", {"CODIGOEMPRESA", "CODIGOCENTROCUSTO", "DESCRCENTROCUSTO"},
                  {{1, 42, "Adm"}, {1, 43, "Fin"}});
    tx.Insert("PROFTIPOAULA", {{"CODIGOEMPRESA", 1}, {"CODIGOPROFTIPOAULA", 7}, {"DESCRPROFTIPOAULA", "Noturno"}});
    (void)mar1;
  }
  void Periodo(int empresa, int tipoCalc = 1) {
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", empresa}, {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOTIPOCALC", tipoCalc}, {"COMPET", EncodeDate(2024, 3, 1)},
                                 {"DATAINICIALFOLHA", EncodeDate(2024, 3, 1)},
                                 {"DATAFINALFOLHA", EncodeDate(2024, 3, 31)}, {"DATAPGTO", EncodeDate(2024, 4, 5)}});
  }
  // A contract with its period row and a salary event of `salario`.
  void Contrato(int codigo, const std::string& nome, int estab = 1, double salario = 1000, int chapeira = 0,
                int empresa = 1, int tipoContr = 1) {
    const auto adm = EncodeDate(2020, 1, 1);
    const int pessoa = 100 * empresa + codigo;
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", pessoa}, {"NOMEFUNC", nome}});
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", codigo}, {"CODIGOFUNC", pessoa},
                               {"NOMEFUNC", nome}, {"DATAADM", adm}, {"CODIGOTIPOCONTR", tipoContr},
                               {"CHAPEIRA", chapeira == 0 ? codigo : chapeira}});
    tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", codigo}, {"DATATRANSF", adm},
                            {"CODIGOESTAB", estab}});
    tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", codigo}, {"DATAINICIAL", adm},
                              {"SEQ", 1}, {"VALORSAL", salario}});
    tx.Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", empresa}, {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOFUNCCONTR", codigo}, {"DATALOCAL", adm}});
    Evento(codigo, 1, salario, 0, 0, empresa);
  }
  void Evento(int contrato, int evento, double valor, double base = 0, double refer = 0, int empresa = 1) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", empresa}, {"CODIGOPERCALCULO", 202404},
                                {"CODIGOFUNCCONTR", contrato}, {"CODIGOEVENTO", evento}, {"VALOREVENTO", valor},
                                {"BASEEVENTO", base}, {"REFEREVENTO", refer}});
  }
  // A share of an event on a unit.
  void Parte(int contrato, int evento, int seq, Variant outEmp, Variant centro, Variant tipoAula, double valor,
             double base = 0, double refer = 0) {
    tx.Insert("CALCULORATEIO", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 202404}, {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento}, {"SEQ", seq}, {"CODIGOOUTEMP", outEmp},
                                {"CODIGOCENTROCUSTO", centro}, {"CODIGOPROFTIPOAULA", tipoAula},
                                {"VALOREVENTO", valor}, {"BASEEVENTO", base}, {"REFEREVENTO", refer}});
  }
  void Imposto(int contrato, int seq, Variant outEmp, Variant centro, double segurado, double parteEmp,
               double baseEmp, const char* comProcesso = "1") {
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 202404}, {"CODIGOFUNCCONTR", contrato},
                                 {"SEQ", seq}, {"CODIGOESTAB", 1}, {"CODIGOOUTEMP", outEmp},
                                 {"CODIGOCENTROCUSTO", centro}, {"COMPROCESSO", comProcesso},
                                 {"VALORINSS", segurado}, {"INSSPARTEEMP", parteEmp}, {"BASEINSSEMP", baseEmp}});
  }
  krwhost::RunResult Rodar(ParamValues p = {}) { return krwtest::RunReport(kRelatorio, "", p); }

  krwtest::TestTransaction tx;
};

// ---------------------------------------------------------------- head office

TEST_F(CalculoRateio, HeadOfficeCheckListsEveryCompanyWithoutEstablishmentOneAndPrintsNothing) {
  Contrato(1, "Ana");
  tx.InsertRows("EMPRESA", {"CODIGOEMPRESA", "NOMEEMPRESA"}, {{2, "Beta"}, {3, "Gama"}, {4, "Fora"}});
  tx.InsertRows("GRUPOEMPRESA", {"CODIGOGRUPOPROC", "CODIGOEMPRESAPROC"}, {{1, 2}, {1, 3}});
  tx.Insert("ESTAB", {{"CODIGOEMPRESA", 2}, {"CODIGOESTAB", 2}, {"NOMEESTAB", "Só filial"}});
  const auto r = Rodar();
  EXPECT_EQ(Mensagens(r), (std::vector<std::string>{
                              "Não foi possível encontrar o estabelecimento Matriz da empresa : Beta.",
                              "Não foi possível encontrar o estabelecimento Matriz da empresa : Gama."}));
  EXPECT_EQ(Trilha(r, {8, 10, 14, 15}), "");
}

TEST_F(CalculoRateio, CompanyWithHeadOfficeRunsWithoutMessages) {
  Contrato(1, "Ana");
  const auto r = Rodar();
  EXPECT_TRUE(Mensagens(r).empty()) << ::testing::PrintToString(Mensagens(r));
  EXPECT_EQ(Textos(r, 8, "etqNome"), std::vector<std::string>{"Ana"});
}

// ---------------------------------------------------------------- currency

TEST_F(CalculoRateio, MissingQuotationEndsTheRunWithTheStepText) {
  Contrato(1, "Ana");
  try {
    Rodar({{"pMoeda", "2"}, {"pDiaConver", "0"}});
    FAIL() << "a run without a quotation";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "1.4Não existe cotação para 01/03/2024");
  }
}

TEST_F(CalculoRateio, QuotationHalvesEveryAmountButTheDependantsDeduction) {
  Contrato(1, "Ana", 1, 1000);
  Evento(1, 5020, 1000, 2, 1);
  Evento(1, 5021, 1000);
  tx.Insert("COTACAO", {{"CODIGOMOEDA", 2}, {"DATACOTACAO", EncodeDate(2024, 3, 1)}, {"VALORCOTACAO", 2.0}});
  Imposto(1, 1, kNulo, kNulo, 80, 200, 1000);
  tx.Insert("FAIXAIRRF", {{"DATAINICIAL", EncodeDate(2024, 1, 1)}, {"TIPOTABELA", 1}, {"LIMITEATE", 99999.0},
                          {"DEDUCAODEPEND", 189.59}});
  const auto normal = Rodar();
  const auto r = Rodar({{"pMoeda", "2"}});
  EXPECT_EQ(Textos(normal, 10, "ev10Valor"), std::vector<std::string>{"1.000,00"});
  EXPECT_EQ(Textos(r, 10, "ev10Valor"), std::vector<std::string>{"500,00"});
  EXPECT_NE(Textos(r, 8, "etqSalario")[0].find("500,00"), std::string::npos);
  EXPECT_EQ(Resumo(r, "R0"), "500,00");
  EXPECT_EQ(Total(r, "R22"), "40,00");
  EXPECT_EQ(Total(r, "RLiquido"), "140,00");
  EXPECT_EQ(Textos(r, 13, "etqValor")[0], "500,00");
  // The dependants' deduction is not divided, in the heading nor in the totals.
  EXPECT_EQ(Textos(r, 8, "etqDeducaoIR"), Textos(normal, 8, "etqDeducaoIR"));
  EXPECT_EQ(Total(r, "pValorDeducaoIR"), Total(normal, "pValorDeducaoIR"));
  EXPECT_EQ(Total(r, "R18"), "2");
}

}  // namespace
