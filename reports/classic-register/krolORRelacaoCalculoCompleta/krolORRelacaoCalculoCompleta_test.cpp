// The complete register run the way the host runs it, on a small payroll
// inserted by each test (company 1 "Zeta", establishment 1, period 202404 of
// March 2024 with one GPS line); and the unit resolution and the situation
// lookup on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORRelacaoCalculoCompletaExecucao.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::ParamValues;
using rtl::EncodeDate;
using rtl::Variant;

const char* kRelatorio = "krolORRelacaoCalculoCompleta";

std::vector<std::string> Textos(const krw::Document& doc, int secao, const std::string& objeto) {
  return krwtest::TextosDoObjeto(doc, secao, objeto);
}

class RelacaoCompletaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }

  // Period 202404 of kind `tipoCalc`, company 1 with establishment 1, event
  // catalogue, union 1, contract types 1 ('01'), 4 ('04') and 5 ('4').
  void Base(int tipoCalc = 1) {
    const auto mar1 = EncodeDate(2024, 3, 1);
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Zeta"}});
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Matriz"},
                        {"INSCRFEDERAL", "11222333000181"}});
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 202404}, {"CODIGOTIPOCALC", tipoCalc},
                                 {"COMPET", mar1}, {"DATAINICIALFOLHA", mar1},
                                 {"DATAFINALFOLHA", EncodeDate(2024, 3, 31)}, {"DATAPGTO", EncodeDate(2024, 4, 5)}});
    tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
                  {{1, "Salário", "P", "1", "01.01.01"},
                   {905, "INSS férias", "D", "3", "07.01.02"},
                   {906, "Outro desconto", "D", "0", "07.09.09"},
                   {4999, "Último evento", "P", "0", "01.09.99"},
                   {5000, "Especial", "O", "0", "09.09.00"},
                   {5020, "Líquido", "O", "0", "09.09.99"}});
    tx.Insert("SINDICATO", {{"CODIGOSIND", 1}, {"NOMESIND", "Sindicato"}});
    tx.Insert("SINDCONVENCAO", {{"CODIGOSIND", 1}, {"DATAINICIAL", EncodeDate(2020, 1, 1)}});
    tx.Insert("CARGO", {{"CODIGOEMPRESA", 1}, {"CODIGOCARGO", 1}, {"DESCRCARGO", "Analista"}});
    tx.InsertRows("TIPOCONTRATO", {"CODIGOTIPOCONTR", "DESCRTIPOCONTR", "TIPOCONTR"},
                  {{1, "CLT", "01"}, {4, "Diretor", "04"}, {5, "Diretor sem zero", "4"}});
  }
  // A contract of establishment 1 with its period rows and a salary event.
  void Contrato(int codigo, int tipoContr = 1, double salario = 1000) {
    const auto adm = EncodeDate(2020, 1, 1);
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", 100 + codigo}, {"NOMEFUNC", "Pessoa " + std::to_string(codigo)}});
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", codigo}, {"CODIGOFUNC", 100 + codigo},
                               {"NOMEFUNC", "Pessoa"}, {"DATAADM", adm}, {"CODIGOTIPOCONTR", tipoContr}});
    tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", codigo}, {"DATATRANSF", adm},
                            {"CODIGOESTAB", 1}});
    tx.Insert("FUNCCARGO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", codigo}, {"DATAINICIAL", adm},
                            {"CODIGOCARGO", 1}});
    tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", codigo}, {"DATAINICIAL", adm},
                              {"SEQ", 1}, {"VALORSAL", salario}});
    tx.Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 202404}, {"CODIGOFUNCCONTR", codigo},
                                 {"DATALOCAL", adm}, {"DATACARGO", adm}, {"DATASALARIO", adm},
                                 {"SEQFUNCSALARIO", 1}, {"CODIGOSIND", 1}});
    Evento(codigo, 1, salario);
  }
  void Evento(int contrato, int evento, double valor, double base = 0, double refer = 0) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 202404}, {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento}, {"VALOREVENTO", valor}, {"BASEEVENTO", base},
                                {"REFEREVENTO", refer}});
  }
  // The tax row that places a contract on the line of establishment 1.
  void NaLinha(int contrato, Variant outEmp = Variant::Null()) {
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 202404}, {"CODIGOFUNCCONTR", contrato},
                                 {"CODIGOESTAB", 1}, {"CODIGOOUTEMP", outEmp}, {"COMPROCESSO", "1"}});
  }
  void LinhaGPS(int chave, int tipoGPS = 1, rtl::TDateTime data = EncodeDate(2024, 3, 1), int formaDebito = 1) {
    tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 1}, {"CHAVEDEBITOGPS", chave}, {"CODIGOESTAB", 1},
                            {"TIPOGPS", tipoGPS}, {"DATALCTOCTR", data}, {"FORMADEBITO", formaDebito}});
  }
  krwhost::RunResult Rodar(ParamValues extra = {}) {
    ParamValues p{{"pCodigoPerCalculo", "202404"}, {"pCodigoGrupoProc", "0"}, {"pCodigoEmpresa", "1"}};
    for (const auto& [nome, valor] : extra) {
      auto it = std::find_if(p.begin(), p.end(), [&](const auto& x) { return x.first == nome; });
      if (it != p.end()) {
        it->second = valor;
      } else {
        p.emplace_back(nome, valor);
      }
    }
    return krwtest::RunReport(kRelatorio, std::string(), p);
  }

  krwtest::TestTransaction tx;
};

TEST_F(RelacaoCompletaTest, RefusesOtherCalculationTypesAndPeriodsWithoutGps) {
  struct Caso {
    int tipo;
    bool gps;
    const char* mensagem;
  } casos[] = {
      {20, true, "Este relatório só pode ser emitido para tipos\r\n  de cálculo Normal e 13º Salário Integral!"},
      {5, true, "Este relatório só pode ser emitido para tipos\r\n  de cálculo Normal e 13º Salário Integral!"},
      {2, true, "Este relatório só pode ser emitido para tipos\r\n  de cálculo Normal e 13º Salário Integral!"},
      {1, true, nullptr},
      {21, true, nullptr},
      {23, true, nullptr},
      {1, false, "Este relatório só pode ser emitido após o cálculo da GPS!"},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction t;
    Base(c.tipo);
    Contrato(1);
    NaLinha(1);
    if (c.gps) LinhaGPS(1, c.tipo == 1 ? 1 : 2);
    const auto r = Rodar();
    if (c.mensagem != nullptr) {
      ASSERT_EQ(r.Messages.size(), 1u) << c.tipo;
      EXPECT_EQ(r.Messages[0].Title, "Mensagens");
      EXPECT_EQ(r.Messages[0].Kind, 0);
      EXPECT_EQ(r.Messages[0].Text, c.mensagem);
      EXPECT_TRUE(Textos(r.Document, 12, "etiEvento").empty()) << c.tipo;
    } else {
      EXPECT_TRUE(r.Messages.empty()) << c.tipo;
      EXPECT_EQ(Textos(r.Document, 10, "etiNome"), std::vector<std::string>{"1 Pessoa 1"}) << c.tipo;
    }
  }
}

TEST_F(RelacaoCompletaTest, GpsLinesOfTheCompetenceKindAndDebitForm) {
  struct Caso {
    int tipoCalc, tipoGPS;
    rtl::TDateTime data;
    int formaDebito;
    bool imprime;
  } casos[] = {
      {1, 1, EncodeDate(2024, 3, 1), 1, true},   {1, 1, EncodeDate(2024, 2, 1), 1, false},
      {1, 2, EncodeDate(2024, 3, 1), 1, false},  {1, 1, EncodeDate(2024, 3, 1), 2, false},
      {23, 2, EncodeDate(2024, 12, 20), 0, true}, {21, 2, EncodeDate(2023, 12, 20), 0, false},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction t;
    Base(c.tipoCalc);
    Contrato(1);
    NaLinha(1);
    LinhaGPS(1, c.tipoGPS, c.data, c.formaDebito);
    const auto r = Rodar();
    EXPECT_EQ(Textos(r.Document, 10, "etiNome").size(), c.imprime ? 1u : 0u) << c.tipoCalc << "/" << c.tipoGPS;
  }
}

// Contracts 1 and 3 belong to the line; 2, between them, to another line
// (its tax row names an other company with a GPS of its own): the skip of 2
// must not lose 3. Contract 4 is a director ('04'); 5's type is written '4'.
TEST_F(RelacaoCompletaTest, SkipsContractsOfOtherLinesAndSeparatesDirectors) {
  Base();
  tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 920}, {"NOMEOUTEMP", "Outra"}});
  tx.Insert("OUTRAEMPEMP", {{"CODIGOEMPRESA", 1}, {"CODIGOOUTEMP", 920}, {"POSSUIGPS", "1"}});
  for (int c = 1; c <= 5; ++c) Contrato(c, c == 4 ? 4 : c == 5 ? 5 : 1);
  Evento(2, 905, 0);  // more rows for the skipped contract
  Evento(4, 905, 0);  // two director rows: the directors' title prints
  NaLinha(1);
  NaLinha(2, 920);
  NaLinha(3);
  NaLinha(4);
  // Contract 5 has no tax row at all: included by the unit texts (both empty).
  LinhaGPS(1);
  for (const char* ordenar : {"1", "2"}) {
    const auto r = Rodar({{"pOrdenar", ordenar}});
    EXPECT_EQ(Textos(r.Document, 10, "etiNome"),
              (std::vector<std::string>{"1 Pessoa 1", "3 Pessoa 3", "5 Pessoa 5", "4 Pessoa 4"}))
        << ordenar;
    std::vector<std::string> titulos;
    for (const auto& t : Textos(r.Document, 23, "etiTituloBloco"))
      if (t.rfind("Analítico", 0) == 0) titulos.push_back(t);
    EXPECT_EQ(titulos, (std::vector<std::string>{"Analítico Contratos", "Analítico Diretores"})) << ordenar;
  }
}

// Event lines: 4999 prints, 5000 and above never; a zero amount prints only
// for the structures listed at 0; a code below 1 is silent; dependants come
// from the contract's 5020.
TEST_F(RelacaoCompletaTest, EventLinesPrintableCodesAndDependants) {
  Base();
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 0}, {"DESCREVENTO", "Sem código"}, {"TIPOEVENTO", "P"},
                       {"REFEREVENTO", "0"}, {"CODIGOESTRUT", "01.09.98"}});
  Contrato(1);
  Evento(1, 905, 0);
  Evento(1, 906, 0);
  Evento(1, 4999, 10);
  Evento(1, 5000, 20);
  Evento(1, 0, 30);
  Evento(1, 5020, 990, 2, 1);
  NaLinha(1);
  LinhaGPS(1);
  const auto r = Rodar();
  std::vector<std::string> eventos;  // the employee's totals line has no code
  for (const auto& t : Textos(r.Document, 12, "etiEvento"))
    if (!t.empty()) eventos.push_back(t);
  EXPECT_EQ(eventos, (std::vector<std::string>{"1", "905", "4999"}));
  EXPECT_EQ(Textos(r.Document, 11, "etiDepIR"), std::vector<std::string>{"Dep.IR: 2 (0,00)"});
  EXPECT_EQ(Textos(r.Document, 11, "etiDepSF"), std::vector<std::string>{"Dep.SF: 1"});
}

// A one-row array prints the heading and the line but no title; an employee
// whose rows are all silent gets no heading.
TEST_F(RelacaoCompletaTest, SingleRowAndSilentEmployees) {
  Base();
  Contrato(1);
  Contrato(2, 1, 0);  // its salary is 0: silent
  Evento(2, 906, 0);
  NaLinha(1);
  NaLinha(2);
  LinhaGPS(1);
  tx.Exec("DELETE FROM CALCULOEVENTO WHERE CODIGOFUNCCONTR = 2 AND CODIGOEVENTO = 906");
  const auto r = Rodar();
  EXPECT_EQ(Textos(r.Document, 10, "etiNome"), std::vector<std::string>{"1 Pessoa 1"});
  // Two rows (contracts 1 and 2): the title prints. With contract 2 gone the
  // array has one row and no title.
  EXPECT_EQ(Textos(r.Document, 23, "etiTituloBloco").front(), "Analítico Contratos");
  tx.Exec("DELETE FROM CALCULOEVENTO WHERE CODIGOFUNCCONTR = 2");
  const auto s = Rodar();
  EXPECT_EQ(Textos(s.Document, 10, "etiNome"), std::vector<std::string>{"1 Pessoa 1"});
  for (const auto& t : Textos(s.Document, 23, "etiTituloBloco")) EXPECT_NE(t, "Analítico Contratos");
}

// Two companies (2 "Alfa" ordered first by name), company 1 with an
// establishment line, an org-unit line without employees and an
// other-company line: headings and captions with their indents, a new
// company restarts the page numbers.
TEST_F(RelacaoCompletaTest, HeadingsCaptionsAndPageNumbersOfATwoCompanyTrace) {
  Base();
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "Alfa"}});
  tx.Insert("ESTAB", {{"CODIGOEMPRESA", 2}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Sede"}, {"INSCRFEDERAL", "44"}});
  tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 2}, {"CODIGOPERCALCULO", 202404}, {"CODIGOTIPOCALC", 1},
                               {"COMPET", EncodeDate(2024, 3, 1)}, {"DATAFINALFOLHA", EncodeDate(2024, 3, 31)}});
  tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 920}, {"NOMEOUTEMP", "Outra"}, {"INSCRFEDERAL", "77"}});
  tx.Insert("ORGANOGRAMA", {{"CODIGOEMPRESA", 1}, {"CLASSIFORGAN", "02"}, {"DESCRORGAN", "Vendas"},
                            {"CODIGOESTAB", 1}});
  Contrato(1);
  NaLinha(1);
  LinhaGPS(1);
  tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 1}, {"CHAVEDEBITOGPS", 2}, {"CODIGOESTAB", 1}, {"CLASSIFORGAN", "02"},
                          {"TIPOGPS", 1}, {"DATALCTOCTR", EncodeDate(2024, 3, 1)}});
  tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 1}, {"CHAVEDEBITOGPS", 3}, {"CODIGOESTAB", 1}, {"CODIGOOUTEMP", 920},
                          {"TIPOGPS", 1}, {"DATALCTOCTR", EncodeDate(2024, 3, 1)}});
  tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 2}, {"CHAVEDEBITOGPS", 1}, {"CODIGOESTAB", 1}, {"TIPOGPS", 1},
                          {"DATALCTOCTR", EncodeDate(2024, 3, 1)}});
  const auto r = Rodar({{"pCodigoEmpresa", ""}, {"pOrdenar", "2"}});
  const auto cabecalhos = Textos(r.Document, 8, "etiCabecalho");
  EXPECT_EQ(cabecalhos.front(), "Filial: 1 - Sede CNPJ/CPF: 44");
  auto tem = [&](const std::string& t) { return std::find(cabecalhos.begin(), cabecalhos.end(), t) != cabecalhos.end(); };
  EXPECT_TRUE(tem("Total Geral da Empresa: 2 - Alfa"));
  EXPECT_TRUE(tem("   Total Geral da Outra Empresa: 920 - Outra"));
  EXPECT_TRUE(tem("   Outra Empresa: 920 - Outra CEI/CNPJ: 77"));
  // Company 1 starts a new page numbered 1 again.
  ASSERT_GE(r.Document.Pages.size(), 2u);
  EXPECT_EQ(r.Document.Pages[1].Number, 1);
  // Synthetic output prints no caption line.
  const auto s = Rodar({{"pCodigoEmpresa", ""}, {"pOrdenar", "2"}, {"pTipo", "2"}});
  for (const auto& t : Textos(s.Document, 8, "etiCabecalho")) EXPECT_EQ(t.find("Total Geral"), std::string::npos);
}

TEST_F(RelacaoCompletaTest, OrgUnitResolution) {
  Base();
  tx.InsertRows("ORGANOGRAMA", {"CODIGOEMPRESA", "CLASSIFORGAN", "DESCRORGAN", "CODIGOESTAB", "CENTRAL",
                                "CLASSIFORGANCENTR"},
                {{1, "01", "Comum", 1, 0, Variant::Null()},
                 {1, "02", "Central", 1, 3, Variant::Null()},
                 {1, "02.01", "Loja", 1, 0, "02"}});
  RelacaoCalculoCompleta::TOrganograma org;
  struct Caso {
    const char *linha, *evento, *esperado;
  } casos[] = {{"01", "01", "01"}, {"09", "02.01", "09"}, {"01", "02.01", ""}, {"02", "02.01", "02.01"},
               {"02", "01", ""}};
  for (const auto& c : casos) EXPECT_EQ(org.Resolver(1, 1, c.linha, c.evento), c.esperado) << c.linha << c.evento;
}

TEST_F(RelacaoCompletaTest, SituationAtTheEndOfThePayroll) {
  tx.InsertRows("SITUACAO", {"CODIGOSIT", "DESCRSIT", "TIPOSIT"},
                {{0, "Zero", 5}, {1, "Licença remunerada", 5}, {2, "Férias", 1}, {7, "Dispensado", 7},
                 {8, "Doença", 2}, {27, "Acidente", 27}, {99, "Outro", 99}, {3, "Sem tipo", Variant::Null()}});
  const auto fim = EncodeDate(2024, 3, 31);
  struct Caso {
    std::vector<std::vector<Variant>> afastamentos;  // DATAAFAST, DATATERMINO, CODIGOSIT, SEQ
    int coluna;
    const char* texto;
  } casos[] = {
      {{}, 1, "Trabalhando"},
      {{{EncodeDate(2024, 3, 1), Variant::Null(), 0, 1}}, 1, "Trabalhando"},
      {{{EncodeDate(2024, 3, 1), Variant::Null(), 1, 1}}, 1, "Licença remunerada"},
      {{{EncodeDate(2024, 3, 1), fim, 2, 1}}, 2, "Férias"},
      {{{EncodeDate(2024, 3, 1), Variant::Null(), 7, 1}}, 3, "Dispensado"},
      {{{EncodeDate(2024, 3, 1), Variant::Null(), 8, 1}}, 4, "Doença"},
      {{{EncodeDate(2024, 3, 1), Variant::Null(), 27, 1}}, 1, "Trabalhando"},
      {{{EncodeDate(2024, 3, 1), Variant::Null(), 8, 1}, {EncodeDate(2024, 3, 5), Variant::Null(), 99, 1}},
       4, "Doença"},
      {{{EncodeDate(2024, 3, 1), Variant::Null(), 3, 1}}, 1, "Trabalhando"},
      {{{EncodeDate(2024, 3, 1), Variant::Null(), 8, 1}, {EncodeDate(2024, 3, 1), Variant::Null(), 2, 2}},
       2, "Férias"},
      {{{EncodeDate(2024, 4, 1), Variant::Null(), 8, 1}}, 1, "Trabalhando"},
      {{{EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 30), 8, 1}}, 1, "Trabalhando"},
  };
  RelacaoCalculoCompleta::TSituacao situacao;
  int n = 0;
  for (const auto& c : casos) {
    krwtest::TestTransaction t;
    for (const auto& a : c.afastamentos) {
      t.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 1}, {"DATAAFAST", a[0]},
                               {"DATATERMINO", a[1]}, {"CODIGOSIT", a[2]}, {"SEQ", a[3]}});
    }
    std::string texto, tipo;
    EXPECT_EQ(situacao.NaData(1, 1, fim, texto, tipo), c.coluna) << n;
    EXPECT_EQ(texto, c.texto) << n;
    ++n;
  }
}

TEST_F(RelacaoCompletaTest, SocialNameWhenFilled) {
  Base();
  Contrato(1);
  Contrato(2);
  tx.Exec("UPDATE FUNCIONARIO SET NOMESOCIAL = 'Sol' WHERE CODIGOFUNC = 101");
  tx.Exec("UPDATE FUNCIONARIO SET NOMESOCIAL = '' WHERE CODIGOFUNC = 102");
  NaLinha(1);
  NaLinha(2);
  LinhaGPS(1);
  EXPECT_EQ(Textos(Rodar().Document, 10, "etiNome"), (std::vector<std::string>{"1 Sol", "2 Pessoa 2"}));
}

TEST_F(RelacaoCompletaTest, SampleMarchPrintsBothCompanies) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  const auto r = krwtest::RunReport(kRelatorio);
  const auto empresas = Textos(r.Document, 1, "etiEmpresa");
  ASSERT_FALSE(empresas.empty());
  EXPECT_EQ(empresas.front(), "0001 Comercial Araucária Ltda");
  EXPECT_EQ(empresas.back(), "0002 Colégio Ipê S/A");
  EXPECT_GT(Textos(r.Document, 12, "etiEvento").size(), 50u);
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
}

// Employee totals and bases, the level totals and the tax block: kind 6 is
// left out of the employee's deductions but listed under "DESCONTOS" at the
// level; value 3 of the GPS amounts counts once per employee; R50 and R11.
TEST_F(RelacaoCompletaTest, EmployeeTotalsBasesAndLevelTotals) {
  Base();
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 907}, {"DESCREVENTO", "Desconto 6"}, {"TIPOEVENTO", "6"},
                       {"REFEREVENTO", "0"}, {"CODIGOESTRUT", "07.09.08"}});
  tx.Insert("GPS", {{"CODIGOEMPRESA", 1}, {"DATAINICIAL", EncodeDate(2023, 1, 1)}, {"PERCENTFINANC", 10}});
  Contrato(1);
  Contrato(2, 1, 500);
  Evento(1, 906, 100);
  Evento(1, 907, 50);
  Evento(2, 906, 20);
  for (int c = 1; c <= 2; ++c) {
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1}, {"CODIGOPERCALCULO", 202404}, {"CODIGOFUNCCONTR", c},
                                 {"CODIGOESTAB", 1}, {"COMPROCESSO", "1"}, {"BASEFGTSNORM", 1000.0 * c},
                                 {"INSSENTFINANC", 5}, {"INSSPARTESAT", 40}, {"ACRESFAP", 10}});
  }
  tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 1}, {"CHAVEDEBITOGPS", 1}, {"CODIGOESTAB", 1}, {"TIPOGPS", 1},
                          {"DATALCTOCTR", EncodeDate(2024, 3, 1)}, {"FORMADEBITO", 1}, {"VALOREMPRESA", 1000},
                          {"VALORSALCONTRIBTERC", 200}, {"TERCEIROS", 7}});
  tx.Insert("PROVISAO13", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 1}, {"COMPET", EncodeDate(2024, 3, 1)},
                           {"AJUSTE", 10}, {"MES", 80}});
  const auto r = Rodar({{"pTipo", "3"}, {"pTotalizacao", "1"}});
  std::vector<std::string> totais, liquidos;
  const auto ref = Textos(r.Document, 12, "etiReferencia");
  const auto desc = Textos(r.Document, 12, "etiDescontos");
  for (size_t i = 0; i < ref.size(); ++i)
    if (ref[i] == "Totais: ") totais.push_back(desc[i]);
  EXPECT_EQ(totais, (std::vector<std::string>{"100,00", "20,00"}));  // 907 (kind 6) left out
  EXPECT_EQ(Textos(r.Document, 13, "etiS13R1"), (std::vector<std::string>{"1.000,00", "2.000,00"}));
  EXPECT_EQ(Textos(r.Document, 13, "etiS13R12"), (std::vector<std::string>{"0,00", "0,00"}));
  // Kind 6 under DESCONTOS reduces the net: 1500 - 170.
  const auto cab = Textos(r.Document, 8, "etiCabecalho");
  EXPECT_NE(std::find(cab.begin(), cab.end(), "DESCONTOS"), cab.end());
  const auto r7 = Textos(r.Document, 16, "etiS16R7");
  EXPECT_NE(std::find(r7.begin(), r7.end(), "1.330,00"), r7.end());
  // Value 3: each employee's 5 plus the line's 200 / 100 x 10 once per
  // employee: 2 x 25 = 50; value 4 (40 + FAP 10 each) = 100, FAP 20.
  const auto r3 = Textos(r.Document, 18, "etiS18R3L0");
  ASSERT_FALSE(r3.empty());
  EXPECT_EQ(r3.back(), "50,00");
  EXPECT_EQ(Textos(r.Document, 18, "etiS18R50").back(), "(80,00 + 20,00)");
  EXPECT_EQ(Textos(r.Document, 18, "etiS18R11L1").back(), "7");
  // The 13th provision of contract 1 reaches slot 9 of the bases block.
  EXPECT_EQ(Textos(r.Document, 17, "etiS17R9L0").back(), "90,00");
}

}  // namespace
