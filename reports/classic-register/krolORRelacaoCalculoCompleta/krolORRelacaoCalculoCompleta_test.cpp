// The complete register run the way the host runs it, on a small payroll
// inserted by each test (company 1 "Zeta", establishment 1, period 202404 of
// March 2024 with one GPS line); and the unit resolution and the situation
// lookup on their own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORRelacaoCalculoCompletaExecucao.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using krwtest::ParamValues;
using rtl::EncodeDate;
using rtl::Variant;

const char* kRelatorio = "krolORRelacaoCalculoCompleta";

std::vector<std::string> Textos(const krw::Document& doc, int secao, const std::string& objeto) {
  return krwtest::TextosDoObjeto(doc, secao, objeto);
}

// The amounts a totals object showed, headings left out.
std::vector<std::string> Valores(const krw::Document& doc, int secao, const std::string& objeto) {
  std::vector<std::string> v;
  for (const auto& t : Textos(doc, secao, objeto))
    if (!t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-')) v.push_back(t);
  return v;
}

// Each printed line of sections 25 (other-company payments) and 26 (notes)
// as its columns R1..R6.
std::vector<std::vector<std::string>> LinhasPagamentosNotas(const krw::Document& doc) {
  std::vector<std::vector<std::string>> linhas;
  for (const auto& p : doc.Pages)
    for (const auto& sec : p.Sections) {
      if (sec.Number != 25 && sec.Number != 26) continue;
      std::vector<std::string> l(6);
      const std::string prefixo = "etiS" + std::to_string(sec.Number) + "R";
      for (const auto& o : sec.Objects)
        for (size_t k = 0; k < 6; ++k)
          if (o.Name == prefixo + std::to_string(k + 1)) l[k] = o.Text;
      linhas.push_back(l);
    }
  return linhas;
}

size_t Contar(const std::vector<std::string>& textos, const std::string& t) {
  return static_cast<size_t>(std::count(textos.begin(), textos.end(), t));
}

class RelacaoCompletaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }

  // Period 202404 of kind `tipoCalc`, company 1 with establishment 1, event
  // catalogue, union 1, contract types 1 ('01'), 4 ('04') and 5 ('4').
  void Base(int tipoCalc = 1) {
    const auto mar1 = EncodeDate(2024, 3, 1);
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Zeta"}});
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1},
                        {"CODIGOESTAB", 1},
                        {"NOMEESTAB", "Matriz"},
                        {"INSCRFEDERAL", "11222333000181"}});
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOTIPOCALC", tipoCalc},
                                 {"COMPET", mar1},
                                 {"DATAINICIALFOLHA", mar1},
                                 {"DATAFINALFOLHA", EncodeDate(2024, 3, 31)},
                                 {"DATAPGTO", EncodeDate(2024, 4, 5)}});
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
  void Contrato(int codigo, int tipoContr = 1, double salario = 1000, int estab = 1) {
    const auto adm = EncodeDate(2020, 1, 1);
    tx.Insert("FUNCIONARIO",
              {{"CODIGOFUNC", 100 * emp + codigo}, {"NOMEFUNC", "Pessoa " + std::to_string(codigo)}});
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", emp},
                               {"CODIGOFUNCCONTR", codigo},
                               {"CODIGOFUNC", 100 * emp + codigo},
                               {"NOMEFUNC", "Pessoa"},
                               {"DATAADM", adm},
                               {"CODIGOTIPOCONTR", tipoContr}});
    tx.Insert(
        "FUNCLOCAL",
        {{"CODIGOEMPRESA", emp}, {"CODIGOFUNCCONTR", codigo}, {"DATATRANSF", adm}, {"CODIGOESTAB", estab}});
    tx.Insert(
        "FUNCCARGO",
        {{"CODIGOEMPRESA", emp}, {"CODIGOFUNCCONTR", codigo}, {"DATAINICIAL", adm}, {"CODIGOCARGO", 1}});
    tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", emp},
                              {"CODIGOFUNCCONTR", codigo},
                              {"DATAINICIAL", adm},
                              {"SEQ", 1},
                              {"VALORSAL", salario}});
    tx.Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", emp},
                                 {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOFUNCCONTR", codigo},
                                 {"DATALOCAL", adm},
                                 {"DATACARGO", adm},
                                 {"DATASALARIO", adm},
                                 {"SEQFUNCSALARIO", 1},
                                 {"CODIGOSIND", 1}});
    Evento(codigo, 1, salario);
  }
  void Evento(int contrato, int evento, double valor, double base = 0, double refer = 0) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", emp},
                                {"CODIGOPERCALCULO", 202404},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", evento},
                                {"VALOREVENTO", valor},
                                {"BASEEVENTO", base},
                                {"REFEREVENTO", refer}});
  }
  // The tax row that places a contract on the line of establishment 1.
  void NaLinha(int contrato, Variant outEmp = Variant::Null()) {
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", emp},
                                 {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOFUNCCONTR", contrato},
                                 {"CODIGOESTAB", 1},
                                 {"CODIGOOUTEMP", outEmp},
                                 {"COMPROCESSO", "1"}});
  }
  void LinhaGPS(int chave, int tipoGPS = 1, rtl::TDateTime data = EncodeDate(2024, 3, 1),
                int formaDebito = 1) {
    tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", emp},
                            {"CHAVEDEBITOGPS", chave},
                            {"CODIGOESTAB", 1},
                            {"TIPOGPS", tipoGPS},
                            {"DATALCTOCTR", data},
                            {"FORMADEBITO", formaDebito}});
  }
  // A second establishment of company 1, or any other.
  void Estab(int estab) {
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", emp},
                        {"CODIGOESTAB", estab},
                        {"NOMEESTAB", "Filial " + std::to_string(estab)},
                        {"INSCRFEDERAL", "1122233300" + std::to_string(estab)}});
  }
  // A contract of `estab` with its tax row and a salary event; the tax row
  // carries the given FGTS base (and 8 % of it as FGTS).
  void ContratoEm(int codigo, int estab, double salario, double baseFGTS = 0) {
    Contrato(codigo, 1, salario, estab);
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", emp},
                                 {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOFUNCCONTR", codigo},
                                 {"CODIGOESTAB", estab},
                                 {"COMPROCESSO", "1"},
                                 {"BASEFGTSNORM", baseFGTS},
                                 {"VALORFGTSNORM", baseFGTS * 0.08}});
  }
  // The GPS line of an establishment (no other company) with the company's
  // share `empresa`.
  void LinhaEstab(int chave, int estab, double empresa = 0, Variant outEmp = Variant::Null()) {
    tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", emp},
                            {"CHAVEDEBITOGPS", chave},
                            {"CODIGOESTAB", estab},
                            {"CODIGOOUTEMP", outEmp},
                            {"TIPOGPS", 1},
                            {"DATALCTOCTR", EncodeDate(2024, 3, 1)},
                            {"FORMADEBITO", 1},
                            {"VALOREMPRESA", empresa}});
  }
  // A payment of company 1 to self-employed worker `terc` (created on first
  // use) in `estab`, with its service lines (code, value).
  void Autonomo(int terc, int estab, int seq, int origem, const std::vector<std::pair<int, double>>& servicos,
                int outEmp = 0, const std::string& nome = {}) {
    if (terceiros.insert(terc).second) {
      tx.Insert("TERCEIRO", {{"CODIGOTERC", terc},
                             {"NOMETERC", nome.empty() ? "Terceiro " + std::to_string(terc) : nome}});
    }
    tx.Insert("TERCEIROPGTO", {{"CODIGOEMPRESA", emp},
                               {"CODIGOTERC", terc},
                               {"COMPET", EncodeDate(2024, 3, 1)},
                               {"SEQ", seq},
                               {"CODIGOESTAB", estab},
                               {"CODIGOOUTEMP", outEmp},
                               {"GPSORIGEM", origem},
                               {"DATAPGTO", EncodeDate(2024, 3, 5)}});
    for (const auto& [codigo, valor] : servicos) {
      tx.Insert("TERCEIROPGTOSERVICO", {{"CODIGOEMPRESA", emp},
                                        {"CODIGOTERC", terc},
                                        {"COMPET", EncodeDate(2024, 3, 1)},
                                        {"SEQ", seq},
                                        {"CODIGOSERVICO", codigo},
                                        {"VALOR", valor}});
    }
  }
  // Payment 1 of company 1 in March 2024 to other company 920 (its GPS
  // too), in establishment 1, with its services (code, GPS base, GPS value).
  void PagamentoOutraEmpresa(const std::string& documento, int origem,
                             const std::vector<std::array<double, 3>>& servicos) {
    const auto mar = EncodeDate(2024, 3, 1);
    tx.Insert("OUTRAEMPPGTO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOOUTEMP", 920},
                               {"COMPET", mar},
                               {"SEQ", 1},
                               {"CODIGOOUTEMPGPS", 920},
                               {"NUMERODCTO", documento},
                               {"GPSORIGEM", origem},
                               {"CODIGOESTAB", 1}});
    for (const auto& [codigo, base, gps] : servicos)
      tx.Insert("OUTRAEMPPGTOSERVICO", {{"CODIGOEMPRESA", 1},
                                        {"CODIGOOUTEMP", 920},
                                        {"COMPET", mar},
                                        {"SEQ", 1},
                                        {"CODIGOSERVICO", static_cast<int>(codigo)},
                                        {"BASEGPS", base},
                                        {"GPSVALOR", gps}});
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

  // A second company "Alfa" with establishment 1 and period 202404; the
  // helpers then insert for it.
  void Empresa2() {
    emp = 2;
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "Alfa"}});
    tx.Insert("ESTAB",
              {{"CODIGOEMPRESA", 2}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Sede"}, {"INSCRFEDERAL", "44"}});
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 2},
                                 {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOTIPOCALC", 1},
                                 {"COMPET", EncodeDate(2024, 3, 1)},
                                 {"DATAINICIALFOLHA", EncodeDate(2024, 3, 1)},
                                 {"DATAFINALFOLHA", EncodeDate(2024, 3, 31)},
                                 {"DATAPGTO", EncodeDate(2024, 4, 5)}});
  }
  // The GPS setting of the current company: employer share 20 %, financial
  // institutions 2,5 %.
  void GPS() {
    tx.Insert("GPS", {{"CODIGOEMPRESA", emp},
                      {"DATAINICIAL", EncodeDate(2023, 1, 1)},
                      {"PERCPARTEEMP", 20},
                      {"PERCENTFINANC", 2.5}});
  }

  krwtest::TestTransaction tx;
  std::set<int> terceiros;
  int emp = 1;  // the company the helpers insert for
};

TEST_F(RelacaoCompletaTest, RefusesOtherCalculationTypesAndPeriodsWithoutGps) {
  struct Caso {
    int tipo;
    bool gps;
    const char* mensagem;
  } casos[] = {
      {20, true,
       "Este relatório só pode ser emitido para tipos\r\n  de cálculo Normal e 13º Salário Integral!"},
      {5, true,
       "Este relatório só pode ser emitido para tipos\r\n  de cálculo Normal e 13º Salário Integral!"},
      {2, true,
       "Este relatório só pode ser emitido para tipos\r\n  de cálculo Normal e 13º Salário Integral!"},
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
      {1, 1, EncodeDate(2024, 3, 1), 1, true},    {1, 1, EncodeDate(2024, 2, 1), 1, false},
      {1, 2, EncodeDate(2024, 3, 1), 1, false},   {1, 1, EncodeDate(2024, 3, 1), 2, false},
      {23, 2, EncodeDate(2024, 12, 20), 0, true}, {21, 2, EncodeDate(2023, 12, 20), 0, false},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction t;
    Base(c.tipoCalc);
    Contrato(1);
    NaLinha(1);
    LinhaGPS(1, c.tipoGPS, c.data, c.formaDebito);
    const auto r = Rodar();
    EXPECT_EQ(Textos(r.Document, 10, "etiNome").size(), c.imprime ? 1u : 0u)
        << c.tipoCalc << "/" << c.tipoGPS;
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

// Which GPS line a contract prints under, from its tax rows of a process:
// on a line without other company a row without one or of an other company
// without a GPS of its own (no OUTRAEMPEMP row is not that), on an other
// company's line a row of it; without a unit break only a row without unit,
// with one a row of the line's unit (trailing blanks do not count); a
// contract with no such row at all prints where the units agree.
TEST_F(RelacaoCompletaTest, TaxRowsOfAProcessPlaceTheContractOnItsLine) {
  Base();
  tx.InsertRows("OUTRAEMPRESA", {"CODIGOOUTEMP", "NOMEOUTEMP"}, {{920, "Com GPS"}, {921, "Sem GPS"}, {922, "Sem vínculo"}});
  tx.InsertRows("OUTRAEMPEMP", {"CODIGOEMPRESA", "CODIGOOUTEMP", "POSSUIGPS"}, {{1, 920, "1"}, {1, 921, "0"}});
  struct Linha {
    Variant outEmp, classif;
    const char* comProcesso;
  };
  const Variant nulo = Variant::Null();
  const std::vector<std::vector<Linha>> contratos = {
      /* 1 */ {{nulo, nulo, "1"}},
      /* 2 */ {{920, nulo, "1"}},
      /* 3 */ {{921, nulo, "1"}},
      /* 4 */ {{922, nulo, "1"}},
      /* 5 */ {{nulo, "01", "1"}},
      /* 6 */ {{nulo, nulo, "0"}},
      /* 7 */ {{nulo, nulo, "1"}, {920, nulo, "1"}},
      /* 8 */ {{nulo, "01  ", "1"}},
  };
  for (int c = 1; c <= static_cast<int>(contratos.size()); ++c) {
    Contrato(c);
    tx.Insert("CALCULORATEIO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOPERCALCULO", 202404},
                                {"CODIGOFUNCCONTR", c},
                                {"CODIGOEVENTO", 1},
                                {"SEQ", 1},
                                {"CODIGOOUTEMP", 920},
                                {"VALOREVENTO", 1000}});
    int seq = 0;
    for (const auto& l : contratos[static_cast<size_t>(c - 1)])
      tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                                   {"CODIGOPERCALCULO", 202404},
                                   {"CODIGOFUNCCONTR", c},
                                   {"SEQ", ++seq},
                                   {"CODIGOESTAB", 1},
                                   {"CODIGOOUTEMP", l.outEmp},
                                   {"CLASSIFORGAN", l.classif},
                                   {"COMPROCESSO", l.comProcesso}});
  }
  LinhaEstab(1, 1);
  LinhaEstab(2, 1, 0, 920);
  tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 1},
                          {"CHAVEDEBITOGPS", 3},
                          {"CODIGOESTAB", 1},
                          {"CLASSIFORGAN", "01"},
                          {"TIPOGPS", 1},
                          {"DATALCTOCTR", EncodeDate(2024, 3, 1)},
                          {"FORMADEBITO", 1}});
  const auto r = Rodar();
  // The lines in order: without other company and unit, unit 01, other company 920.
  EXPECT_EQ(Textos(r.Document, 10, "etiNome"),
            (std::vector<std::string>{"1 Pessoa 1", "3 Pessoa 3", "6 Pessoa 6", "7 Pessoa 7", "5 Pessoa 5",
                                      "8 Pessoa 8", "2 Pessoa 2", "6 Pessoa 6", "7 Pessoa 7"}));
}

// Event lines: 4999 prints, 5000 and above never; a zero amount prints only
// for the structures listed at 0; a code below 1 is silent; dependants come
// from the contract's 5020.
TEST_F(RelacaoCompletaTest, EventLinesPrintableCodesAndDependants) {
  Base();
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 0},
                       {"DESCREVENTO", "Sem código"},
                       {"TIPOEVENTO", "P"},
                       {"REFEREVENTO", "0"},
                       {"CODIGOESTRUT", "01.09.98"}});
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

// On an other company's line the dependants come from the 5020 row of the
// normal calculation (a complementary one's is not theirs); a 5020 without
// base or reference counts none.
TEST_F(RelacaoCompletaTest, DependantsOnAnOtherCompanysLine) {
  Base();
  tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 920}, {"NOMEOUTEMP", "Outra"}});
  tx.Insert("OUTRAEMPEMP", {{"CODIGOEMPRESA", 1}, {"CODIGOOUTEMP", 920}, {"POSSUIGPS", "1"}});
  auto evento5020 = [&](int contrato, int complementar, Variant base, Variant refer) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOPERCALCULO", 202404},
                                {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", 5020},
                                {"COMPLEMENTAR", complementar},
                                {"VALOREVENTO", 900},
                                {"BASEEVENTO", base},
                                {"REFEREVENTO", refer}});
  };
  for (int c = 1; c <= 2; ++c) {
    Contrato(c);
    tx.Insert("CALCULORATEIO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOPERCALCULO", 202404},
                                {"CODIGOFUNCCONTR", c},
                                {"CODIGOEVENTO", 1},
                                {"SEQ", 1},
                                {"CODIGOOUTEMP", 920},
                                {"VALOREVENTO", 1000}});
    NaLinha(c, 920);
  }
  evento5020(1, 1, 7, 5);
  evento5020(1, 0, 2, 1);
  evento5020(2, 0, Variant::Null(), Variant::Null());
  LinhaEstab(1, 1, 0, 920);
  const auto r = Rodar();
  EXPECT_EQ(Textos(r.Document, 10, "etiNome"), (std::vector<std::string>{"1 Pessoa 1", "2 Pessoa 2"}));
  EXPECT_EQ(Textos(r.Document, 11, "etiDepIR"), (std::vector<std::string>{"Dep.IR: 2 (0,00)", "Dep.IR: 0 (0,00)"}));
  EXPECT_EQ(Textos(r.Document, 11, "etiDepSF"), (std::vector<std::string>{"Dep.SF: 1", "Dep.SF: 0"}));
}

// An apportioned event has one row per share: on the other company's line
// the shares print in their order, and the income tax base is the sum of the
// shares' bases (each share carries its part of the employee's base).
TEST_F(RelacaoCompletaTest, SharesOfAnEventInOrderAndTheirTaxBasesAdded) {
  Base();
  tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 920}, {"NOMEOUTEMP", "Outra"}});
  tx.Insert("OUTRAEMPEMP", {{"CODIGOEMPRESA", 1}, {"CODIGOOUTEMP", 920}, {"POSSUIGPS", "1"}});
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 902},
                       {"DESCREVENTO", "IRRF"},
                       {"TIPOEVENTO", "D"},
                       {"REFEREVENTO", "0"},
                       {"CODIGOESTRUT", "98.03.01"}});
  Contrato(1);
  auto parcela = [&](int evento, int seq, double valor, double base) {
    tx.Insert("CALCULORATEIO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOPERCALCULO", 202404},
                                {"CODIGOFUNCCONTR", 1},
                                {"CODIGOEVENTO", evento},
                                {"SEQ", seq},
                                {"CODIGOOUTEMP", 920},
                                {"VALOREVENTO", valor},
                                {"BASEEVENTO", base}});
  };
  // Share 2 (60 %) stored before share 1 (40 %).
  parcela(1, 2, 600, 0);
  parcela(1, 1, 400, 0);
  parcela(902, 2, 135, 1800);
  parcela(902, 1, 90, 1200);
  NaLinha(1, 920);
  LinhaEstab(1, 1, 0, 920);
  const auto r = Rodar();
  EXPECT_EQ(Valores(r.Document, 12, "etiProventos"), (std::vector<std::string>{"400,00", "600,00", "1.000,00"}));
  EXPECT_EQ(Valores(r.Document, 12, "etiDescontos"), (std::vector<std::string>{"90,00", "135,00", "225,00"}));
  // 1.200,00 + 1.800,00, no deductions.
  EXPECT_EQ(Textos(r.Document, 13, "etiS13R3"), std::vector<std::string>{"3.000,00"});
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
  tx.Insert("ESTAB",
            {{"CODIGOEMPRESA", 2}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Sede"}, {"INSCRFEDERAL", "44"}});
  tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 2},
                               {"CODIGOPERCALCULO", 202404},
                               {"CODIGOTIPOCALC", 1},
                               {"COMPET", EncodeDate(2024, 3, 1)},
                               {"DATAFINALFOLHA", EncodeDate(2024, 3, 31)}});
  tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 920}, {"NOMEOUTEMP", "Outra"}, {"INSCRFEDERAL", "77"}});
  tx.Insert("ORGANOGRAMA",
            {{"CODIGOEMPRESA", 1}, {"CLASSIFORGAN", "02"}, {"DESCRORGAN", "Vendas"}, {"CODIGOESTAB", 1}});
  Contrato(1);
  NaLinha(1);
  LinhaGPS(1);
  tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 1},
                          {"CHAVEDEBITOGPS", 2},
                          {"CODIGOESTAB", 1},
                          {"CLASSIFORGAN", "02"},
                          {"TIPOGPS", 1},
                          {"DATALCTOCTR", EncodeDate(2024, 3, 1)}});
  tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 1},
                          {"CHAVEDEBITOGPS", 3},
                          {"CODIGOESTAB", 1},
                          {"CODIGOOUTEMP", 920},
                          {"TIPOGPS", 1},
                          {"DATALCTOCTR", EncodeDate(2024, 3, 1)}});
  tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 2},
                          {"CHAVEDEBITOGPS", 1},
                          {"CODIGOESTAB", 1},
                          {"TIPOGPS", 1},
                          {"DATALCTOCTR", EncodeDate(2024, 3, 1)}});
  const auto r = Rodar({{"pCodigoEmpresa", ""}, {"pOrdenar", "2"}});
  const auto cabecalhos = Textos(r.Document, 8, "etiCabecalho");
  EXPECT_EQ(cabecalhos.front(), "Filial: 1 - Sede CNPJ/CPF: 44");
  auto tem = [&](const std::string& t) {
    return std::find(cabecalhos.begin(), cabecalhos.end(), t) != cabecalhos.end();
  };
  EXPECT_TRUE(tem("Total Geral da Empresa: 2 - Alfa"));
  EXPECT_TRUE(tem("   Total Geral da Outra Empresa: 920 - Outra"));
  EXPECT_TRUE(tem("   Outra Empresa: 920 - Outra CEI/CNPJ: 77"));
  // Company 1 starts a new page numbered 1 again.
  ASSERT_GE(r.Document.Pages.size(), 2u);
  EXPECT_EQ(r.Document.Pages[1].Number, 1);
}

// Each level's totals in print order: the caption of the block, then the
// total of its provents and its count by situation (contracts and directors
// alike).
std::vector<std::string> BlocosDeTotais(const krw::Document& doc) {
  std::vector<std::string> out;
  std::string seguinte;
  for (const auto& p : doc.Pages)
    for (const auto& sec : p.Sections)
      for (const auto& o : sec.Objects) {
        if (sec.Number == 8 && o.Name == "etiCabecalho") {
          if (o.Text.find("Total Geral") != std::string::npos || o.Text.find("Total sem") != std::string::npos)
            out.push_back(o.Text);
          seguinte = o.Text == "TOTAL DOS PROVENTOS" || o.Text == "POR SITUAÇÃO: " ? o.Text : std::string();
        }
        if (sec.Number == 16 && o.Name == "etiS16R7" && !seguinte.empty()) {
          out.push_back(seguinte + " " + o.Text);
          seguinte.clear();
        }
      }
  return out;
}

// A line without unit, then a line of unit 02.01: the unit's totals hold its
// own contract only, under its own caption, after its own heading; the
// company's hold both.
TEST_F(RelacaoCompletaTest, AUnitAfterLinesWithoutUnitTotalsItsOwnLines) {
  Base();
  tx.Insert("ORGANOGRAMA",
            {{"CODIGOEMPRESA", 1}, {"CLASSIFORGAN", "02.01"}, {"DESCRORGAN", "Loja"}, {"CODIGOESTAB", 1}});
  Contrato(1, 1, 1000);
  NaLinha(1);
  Contrato(2, 1, 3000);
  tx.Exec("UPDATE FUNCLOCAL SET CLASSIFORGAN = '02.01' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 2");
  tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOPERCALCULO", 202404},
                               {"CODIGOFUNCCONTR", 2},
                               {"CODIGOESTAB", 1},
                               {"CLASSIFORGAN", "02.01"},
                               {"COMPROCESSO", "1"}});
  LinhaGPS(1);
  tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 1},
                          {"CHAVEDEBITOGPS", 2},
                          {"CODIGOESTAB", 1},
                          {"CLASSIFORGAN", "02.01"},
                          {"TIPOGPS", 1},
                          {"DATALCTOCTR", EncodeDate(2024, 3, 1)},
                          {"FORMADEBITO", 1}});
  const auto r = Rodar();
  const auto cabecalhos = Textos(r.Document, 8, "etiCabecalho");
  EXPECT_EQ(Contar(cabecalhos, "Organograma: 02.01 - Loja"), 1u);
  EXPECT_EQ(BlocosDeTotais(r.Document),
            (std::vector<std::string>{"Total Geral do Organograma: 02.01 - Loja", "TOTAL DOS PROVENTOS 3.000,00",
                                      "POR SITUAÇÃO:  1", "Total Geral da Empresa: 1 - Zeta",
                                      "TOTAL DOS PROVENTOS 4.000,00", "POR SITUAÇÃO:  2"}));
}

// Two units of one establishment, synthetic output: each group's totals
// print once, under its caption (the establishment's hold both units, as
// the company's do), none while a level stays open.
TEST_F(RelacaoCompletaTest, SyntheticOutputPrintsEachGroupOnceUnderItsCaption) {
  Base();
  const std::pair<const char*, const char*> unidades[] = {{"01", "Direção"}, {"02", "Vendas"}};
  int chave = 0;
  for (const auto& [classif, descr] : unidades) {
    ++chave;
    tx.Insert("ORGANOGRAMA",
              {{"CODIGOEMPRESA", 1}, {"CLASSIFORGAN", classif}, {"DESCRORGAN", descr}, {"CODIGOESTAB", 1}});
    Contrato(chave, 1, 1000.0 * chave);
    Evento(chave, 906, 10);
    tx.Exec("UPDATE FUNCLOCAL SET CLASSIFORGAN = :c WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = :f",
            rtl::VarArrayOf({classif, chave}));
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOFUNCCONTR", chave},
                                 {"CODIGOESTAB", 1},
                                 {"CLASSIFORGAN", classif},
                                 {"COMPROCESSO", "1"}});
    tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 1},
                            {"CHAVEDEBITOGPS", chave},
                            {"CODIGOESTAB", 1},
                            {"CLASSIFORGAN", classif},
                            {"TIPOGPS", 1},
                            {"DATALCTOCTR", EncodeDate(2024, 3, 1)},
                            {"FORMADEBITO", 1}});
  }
  const auto r = Rodar({{"pTipo", "2"}});
  EXPECT_EQ(BlocosDeTotais(r.Document),
            (std::vector<std::string>{"Total Geral do Organograma: 01 - Direção", "TOTAL DOS PROVENTOS 1.000,00",
                                      "POR SITUAÇÃO:  1", "Total Geral do Organograma: 02 - Vendas",
                                      "TOTAL DOS PROVENTOS 2.000,00", "POR SITUAÇÃO:  1",
                                      "Total Geral da Filial: 1 - Matriz CNPJ/CPF: 11222333000181",
                                      "TOTAL DOS PROVENTOS 3.000,00", "POR SITUAÇÃO:  2",
                                      "Total Geral da Empresa: 1 - Zeta", "TOTAL DOS PROVENTOS 3.000,00",
                                      "POR SITUAÇÃO:  2"}));
  EXPECT_EQ(Contar(Textos(r.Document, 23, "etiTituloBloco"), "Total dos Contratos"), 4u);
}

// The sample's company 1: establishment 1 without unit, its unit 01.01 (the
// GPS debit of contract 2, whose tax row carries its unit), then with other
// company 920, and establishment 2's unit 02.01. Each block is captioned with
// the group it closes; the unit's seven contracts add to 19.100,00: the
// four of 2023 14.199,15 (2.522,70, the domestic employee's month with the
// third of her vacation, 600,00, + 3.954,30 + 4.970,70, and contract 4's
// 2.751,45, calculated in March as every contract in service; contract 13,
// dismissed on 25/03/2024, is paid by its termination, and the unit's
// intermittent worker has no call in March) and the 2024 hires 201, 203 and
// 204 with their salary and ten hours of overtime (1.900,00 + 129,45,
// 1.750,00 + 119,25, 1.500,00 + 102,15).
// Unit 02.01's March provents: salaries 18.056,90 and overtime 1.043,10
// (contract 1 an ordinary employee, without the domestic worker's vacation
// third).
TEST_F(RelacaoCompletaTest, SampleCaptionsNameTheGroupThatCloses) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  const auto r = krwtest::RunReport(kRelatorio, std::string(), {{"pCodigoEmpresa", "1"}});
  std::vector<std::string> legendas;
  for (const auto& t : BlocosDeTotais(r.Document))
    if (t.find("Total") != std::string::npos || t.find("19.100,00") != std::string::npos ||
        (t == "POR SITUAÇÃO:  7" && !legendas.empty() && legendas.back().find("19.100,00") != std::string::npos))
      legendas.push_back(t);
  EXPECT_EQ(legendas, (std::vector<std::string>{"   Total sem Outra Empresa", "   Total sem Outra Empresa",
                                                "Total Geral do Organograma: 01.01 - Financeiro",
                                                "   Total Geral da Outra Empresa: 920 - Construtora Parceira Ltda",
                                                "   Total sem Outra Empresa", "TOTAL DOS PROVENTOS 19.100,00",
                                                "POR SITUAÇÃO:  7",
                                                "Total Geral do Organograma: 02.01 - Loja Ponta Grossa",
                                                "TOTAL DOS PROVENTOS 19.100,00", "POR SITUAÇÃO:  7",
                                                "Total Geral da Empresa: 1 - Comercial Araucária Ltda"}));
  const auto cabecalhos = Textos(r.Document, 8, "etiCabecalho");
  EXPECT_EQ(Contar(cabecalhos, "Organograma: 02.01 - Loja Ponta Grossa"), 1u);
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
}

// "Referências em dias" 2 on the sample: every contract works to a schedule,
// so its 10 hours of overtime print in days of that schedule (600 minutes
// over the 8-hour commercial day 1,25, the 6-hour part-time day 1,67, the
// trainee's 4-hour day 2,50; a unit's 6 and 4 hours 0,75 and 0,50), company
// 2's centesimal hours alike (its eight contracts, each once: unit 02
// collects the GPS of 02.01); the apprentice's
// 6-hour day too. Contract
// 202, signed without a schedule, prints its 10 hours as without the option
// (no fifteenth 1,25). Contract 9, on sick leave all March, has no
// overtime.
TEST_F(RelacaoCompletaTest, SampleDaysOnlyWhereTheContractsDayIsKnown) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  const auto horas = Textos(krwtest::RunReport(kRelatorio).Document, 12, "etiReferencia");
  const auto dias =
      Textos(krwtest::RunReport(kRelatorio, std::string(), {{"pHoraDia", "2"}}).Document, 12, "etiReferencia");
  EXPECT_EQ(horas.size(), dias.size());
  // "10,00": company 2's eight overtime lines, each contract once (its
  // central unit 02 collects the GPS of 02.01).
  EXPECT_EQ(krwtest::Mudancas(horas, dias), (std::map<std::string, int>{{"10:00 -> 1,25", 12},
                                                                        {"10:00 -> 1,67", 2},
                                                                        {"10:00 -> 2,50", 1},
                                                                        {"06:00 -> 0,75", 1},
                                                                        {"04:00 -> 0,50", 1},
                                                                        {"10,00 -> 1,25", 8}}));
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
}

// The page heading's column titles end where their amounts end.
TEST_F(RelacaoCompletaTest, ColumnTitlesAlignWithTheirAmounts) {
  Base();
  Contrato(1);
  NaLinha(1);
  LinhaGPS(1);
  const auto r = Rodar();
  ASSERT_FALSE(r.Document.Pages.empty());
  std::string titulos;
  std::map<std::string, int> fins;  // object -> column after its last
  for (const auto& s : r.Document.Pages[0].Sections)
    for (const auto& o : s.Objects) {
      if (o.Name == "etiColunas") titulos = o.Text;
      fins[o.Name] = o.Column + o.Width;
    }
  // Columns counted in characters (the titles hold accented letters).
  auto fim = [&](const std::string& titulo) {
    const auto bytes = titulos.find(titulo);
    if (bytes == std::string::npos) return -1;
    return rtl::Length(titulos.substr(0, bytes + titulo.size()));
  };
  EXPECT_EQ(fim("Referência"), fins["etiReferencia"]);
  EXPECT_EQ(fim("Proventos"), fins["etiProventos"]);
  EXPECT_EQ(fim("Descontos"), fins["etiDescontos"]);
  EXPECT_EQ(fim("Líquido"), fins["etiLiquido"]);
}

// The employee bases line, the level's bases and the first two rows of the
// tax totals caption every amount on the line above it.
TEST_F(RelacaoCompletaTest, BasesAndTaxRowsCaptionTheirAmounts) {
  Base();
  Contrato(1);
  Evento(1, 906, 10);  // a second row: the employee gets totals and bases
  NaLinha(1);
  LinhaGPS(1);
  tx.Exec("UPDATE DEBITOGPS SET VALORSEGURADO = 50");
  const auto r = Rodar();
  std::map<std::string, std::string> legendas;  // amount object -> its caption
  std::set<int> secoes;
  for (const auto& p : r.Document.Pages)
    for (const auto& sec : p.Sections) {
      if (sec.Number != 13 && sec.Number != 17 && sec.Number != 18) continue;
      secoes.insert(sec.Number);
      for (const auto& o : sec.Objects) {
        if (o.Name.rfind("etiS", 0) != 0 || o.Name.find("R50") != std::string::npos ||
            o.Name.find("DepIR") != std::string::npos)
          continue;
        std::string legenda;
        for (const auto& c : sec.Objects)
          if (c.Name == "cap" + o.Name.substr(3) && c.Line == o.Line - 1 && c.Column == o.Column &&
              c.Width == o.Width)
            legenda = c.Text;
        EXPECT_FALSE(legenda.empty()) << o.Name;
        legendas[o.Name] = legenda;
      }
    }
  EXPECT_EQ(secoes, (std::set<int>{13, 17, 18}));
  EXPECT_EQ(legendas["etiS13R1"], "Base FGTS");
  EXPECT_EQ(legendas["etiS17R26L2"], "Custo");
  EXPECT_EQ(legendas["etiS18R15L1"], "Líquido");
}

TEST_F(RelacaoCompletaTest, OrgUnitResolution) {
  Base();
  tx.InsertRows(
      "ORGANOGRAMA",
      {"CODIGOEMPRESA", "CLASSIFORGAN", "DESCRORGAN", "CODIGOESTAB", "CENTRAL", "CLASSIFORGANCENTR"},
      {{1, "01", "Comum", 1, 0, Variant::Null()},
       {1, "02", "Central", 1, 3, Variant::Null()},
       {1, "02.01", "Loja", 1, 0, "02"}});
  RelacaoCalculoCompleta::TOrganograma org;
  struct Caso {
    const char *linha, *evento, *esperado;
  } casos[] = {{"01", "01", "01"},
               {"09", "02.01", "09"},
               {"01", "02.01", ""},
               {"02", "02.01", "02.01"},
               {"02", "01", ""}};
  for (const auto& c : casos)
    EXPECT_EQ(org.Resolver(1, 1, c.linha, c.evento), c.esperado) << c.linha << c.evento;
}

TEST_F(RelacaoCompletaTest, SituationAtTheEndOfThePayroll) {
  tx.InsertRows("SITUACAO", {"CODIGOSIT", "DESCRSIT", "TIPOSIT"},
                {{0, "Zero", 5},
                 {1, "Licença remunerada", 5},
                 {2, "Férias", 1},
                 {7, "Dispensado", 7},
                 {8, "Doença", 2},
                 {27, "Acidente", 27},
                 {99, "Outro", 99},
                 {3, "Sem tipo", Variant::Null()}});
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
       4,
       "Doença"},
      {{{EncodeDate(2024, 3, 1), Variant::Null(), 3, 1}}, 1, "Trabalhando"},
      {{{EncodeDate(2024, 3, 1), Variant::Null(), 8, 1}, {EncodeDate(2024, 3, 1), Variant::Null(), 2, 2}},
       2,
       "Férias"},
      {{{EncodeDate(2024, 4, 1), Variant::Null(), 8, 1}}, 1, "Trabalhando"},
      {{{EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 30), 8, 1}}, 1, "Trabalhando"},
  };
  int n = 0;
  for (const auto& c : casos) {
    RelacaoCalculoCompleta::TSituacao situacao;  // a run's: it reads the company's leaves once
    krwtest::TestTransaction t;
    for (const auto& a : c.afastamentos) {
      t.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", 1},
                               {"DATAAFAST", a[0]},
                               {"DATATERMINO", a[1]},
                               {"CODIGOSIT", a[2]},
                               {"SEQ", a[3]}});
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
  // Every block of a line and of the level totals prints at least once.
  const auto titulos = Textos(r.Document, 23, "etiTituloBloco");
  for (const char* t :
       {"Analítico Autônomos", "Analítico Pagamento Outras Empresas", "Analítico Notas Emitidas/Recebimento",
        "Total dos Contratos", "Total dos Diretores", "Total das Bases de Cálculo", "Totais dos Autônomos",
        "Totais Notas Emitidas/Terceiros", "Totais Pagamento Outras Empresas", "Totais dos Impostos"})
    EXPECT_GT(Contar(titulos, t), 0u) << t;
  for (int secao : {17, 18, 19, 20, 21, 22, 24})
    EXPECT_FALSE(
        Textos(r.Document, secao, "etiS" + std::to_string(secao) + "R1" + (secao <= 18 ? "L0" : "")).empty())
        << secao;
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
}

// Employee totals and bases, the level totals and the tax block: kind 6 is
// left out of the employee's deductions but listed under "DESCONTOS" at the
// level; value 3 of the GPS amounts counts once per employee; R50 and R11.
TEST_F(RelacaoCompletaTest, EmployeeTotalsBasesAndLevelTotals) {
  Base();
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 907},
                       {"DESCREVENTO", "Desconto 6"},
                       {"TIPOEVENTO", "6"},
                       {"REFEREVENTO", "0"},
                       {"CODIGOESTRUT", "07.09.08"}});
  tx.Insert("GPS", {{"CODIGOEMPRESA", 1}, {"DATAINICIAL", EncodeDate(2023, 1, 1)}, {"PERCENTFINANC", 10}});
  Contrato(1);
  Contrato(2, 1, 500);
  Evento(1, 906, 100);
  Evento(1, 907, 50);
  Evento(2, 906, 20);
  for (int c = 1; c <= 2; ++c) {
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202404},
                                 {"CODIGOFUNCCONTR", c},
                                 {"CODIGOESTAB", 1},
                                 {"COMPROCESSO", "1"},
                                 {"BASEFGTSNORM", 1000.0 * c},
                                 {"INSSENTFINANC", 5},
                                 {"INSSPARTESAT", 40},
                                 {"ACRESFAP", 10}});
  }
  tx.Insert("DEBITOGPS", {{"CODIGOEMPRESA", 1},
                          {"CHAVEDEBITOGPS", 1},
                          {"CODIGOESTAB", 1},
                          {"TIPOGPS", 1},
                          {"DATALCTOCTR", EncodeDate(2024, 3, 1)},
                          {"FORMADEBITO", 1},
                          {"VALOREMPRESA", 1000},
                          {"VALORSALCONTRIBTERC", 200},
                          {"TERCEIROS", 7}});
  tx.Insert("PROVISAO13", {{"CODIGOEMPRESA", 1},
                           {"CODIGOFUNCCONTR", 1},
                           {"COMPET", EncodeDate(2024, 3, 1)},
                           {"AJUSTE", 10},
                           {"MES", 80}});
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

// Three establishments, synthetic output: each establishment prints its own
// bases, FGTS, GPS, self-employed and situation totals, the company their
// sum (Terceiros excepted: the first positive). Establishment 2 has no
// self-employed payment: its balance carries no INSS of establishment 1's.
// Establishment 3's balance adds up to less than 0 and is left out.
TEST_F(RelacaoCompletaTest, EachEstablishmentItsOwnTotalsAndTheCompanyTheirSum) {
  Base();
  GPS();
  Estab(2);
  Estab(3);
  const double salarios[] = {1000, 3000, 2000};
  for (int c = 1; c <= 3; ++c) {
    ContratoEm(c, c, salarios[c - 1], salarios[c - 1]);
    Evento(c, 906, 10);  // a second row: the employee gets totals and bases
  }
  LinhaEstab(1, 1, 100);
  LinhaEstab(2, 2, 300);
  LinhaEstab(3, 3, -10);
  tx.Exec("UPDATE DEBITOGPS SET VALORSEGURADO = 50, TERCEIROS = 9 WHERE CHAVEDEBITOGPS = 3");
  tx.Exec("UPDATE DEBITOGPS SET TERCEIROS = 7 WHERE CHAVEDEBITOGPS = 2");
  Autonomo(7, 1, 1, 1, {{9000, 500}, {9066, 1000}});  // employer INSS 1000 x 22,5 %
  Autonomo(8, 3, 1, 2, {{9000, 700}});
  const auto r = Rodar({{"pTipo", "2"}});
  const std::vector<std::string> fgts{"1.000,00", "3.000,00", "2.000,00", "6.000,00"};
  EXPECT_EQ(Valores(r.Document, 19, "etiS19R1"), fgts);
  EXPECT_EQ(Valores(r.Document, 17, "etiS17R3L0"), fgts);
  // Per level: salary line and PROVENTOS total, deduction line and total, net,
  // count.
  struct Nivel {
    const char *proventos, *descontos, *liquido, *contagem;
  } niveis[] = {{"1.000,00", "10,00", "990,00", "1"},
                {"3.000,00", "10,00", "2.990,00", "1"},
                {"2.000,00", "10,00", "1.990,00", "1"},
                {"6.000,00", "30,00", "5.970,00", "3"}};
  std::vector<std::string> esperado;
  for (const auto& n : niveis)
    esperado.insert(esperado.end(), {"Totais", n.proventos, n.proventos, "Totais", n.descontos, n.descontos,
                                     n.liquido, n.contagem});
  EXPECT_EQ(Textos(r.Document, 16, "etiS16R7"), esperado);
  // R26: proventos + FGTS + company share (1000 + 80 + 100 ...).
  EXPECT_EQ(Textos(r.Document, 17, "etiS17R26L2"),
            (std::vector<std::string>{"1.180,00", "3.540,00", "2.150,00", "6.870,00"}));
  EXPECT_EQ(Textos(r.Document, 17, "etiS17ValorDepIR"), std::vector<std::string>(4, "Dep.IR: 0,00"));
  // Synthetic output lists no payment, yet the payments reach the totals.
  EXPECT_TRUE(Textos(r.Document, 14, "etiS14Nome").empty());
  EXPECT_EQ(Valores(r.Document, 15, "etiS15R2"), (std::vector<std::string>{"500,00", "700,00", "1.200,00"}));
  EXPECT_EQ(Valores(r.Document, 15, "etiS15R10"), (std::vector<std::string>{"225,00", "0,00", "225,00"}));
  EXPECT_EQ(Textos(r.Document, 18, "etiS18R2L0"),
            (std::vector<std::string>{"100,00", "300,00", "-10,00", "390,00"}));
  // Terceiros: the company keeps the first positive value of its lines.
  EXPECT_EQ(Textos(r.Document, 18, "etiS18R11L1"), (std::vector<std::string>{"0", "7", "9", "7"}));
  // Balances: 100 - 225; 300 without establishment 1's INSS; none for
  // establishment 3 (-10); the company's 390 - 225.
  EXPECT_EQ(Textos(r.Document, 24, "etiS24R1"), (std::vector<std::string>{"-125,00", "300,00", "165,00"}));
  EXPECT_EQ(Textos(r.Document, 24, "etiS24R4"), (std::vector<std::string>{"225,00", "0,00", "225,00"}));
}

// A company change empties every accumulator: the second company's totals
// hold only its own amounts (no notes, self-employed, FAP or provision of the
// first).
TEST_F(RelacaoCompletaTest, ACompanyChangeEmptiesEveryAccumulator) {
  Base();
  Contrato(1, 1, 1000);
  Evento(1, 906, 10);
  tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOPERCALCULO", 202404},
                               {"CODIGOFUNCCONTR", 1},
                               {"CODIGOESTAB", 1},
                               {"COMPROCESSO", "1"},
                               {"BASEFGTSNORM", 1000},
                               {"INSSPARTESAT", 40},
                               {"ACRESFAP", 10}});
  LinhaEstab(1, 1, 100);
  Autonomo(7, 1, 1, 2, {{9000, 500}});
  tx.Insert("RECEBIMENTO", {{"CODIGOEMPRESA", 1},
                            {"CODIGOESTAB", 1},
                            {"COMPET", EncodeDate(2024, 3, 1)},
                            {"SEQ", 1},
                            {"NOTAFISCAL", "N1"}});
  tx.Insert("RECEBIMENTOSERVICO", {{"CODIGOEMPRESA", 1},
                                   {"CODIGOESTAB", 1},
                                   {"COMPET", EncodeDate(2024, 3, 1)},
                                   {"SEQ", 1},
                                   {"CODIGOSERVICO", 9000},
                                   {"VALORRCTO", 300},
                                   {"RETENCGPS", 33}});
  tx.Insert("PROVISAO13",
            {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 1}, {"COMPET", EncodeDate(2024, 3, 1)}, {"MES", 80}});
  tx.Insert("PROVISAOFERIAS", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", 1},
                               {"DATAINICIAL", EncodeDate(2023, 3, 1)},
                               {"COMPET", EncodeDate(2024, 3, 1)},
                               {"AJUSTE", 5},
                               {"AJUSTE1TERC", 1},
                               {"MES", 60},
                               {"MES1TERC", 20}});
  Empresa2();
  ContratoEm(1, 1, 2000, 2000);
  Evento(1, 906, 20);
  LinhaEstab(1, 1, 200);
  const auto r = Rodar({{"pTipo", "2"}, {"pCodigoEmpresa", ""}});
  // Establishment and company of each company.
  EXPECT_EQ(Valores(r.Document, 17, "etiS17R3L0"),
            (std::vector<std::string>{"1.000,00", "1.000,00", "2.000,00", "2.000,00"}));
  EXPECT_EQ(Valores(r.Document, 17, "etiS17R9L0"),
            (std::vector<std::string>{"80,00", "80,00", "0,00", "0,00"}));
  // The vacation provision: adjustment and month with their thirds.
  EXPECT_EQ(Valores(r.Document, 17, "etiS17R13L1"),
            (std::vector<std::string>{"86,00", "86,00", "0,00", "0,00"}));
  EXPECT_EQ(
      Textos(r.Document, 18, "etiS18R50"),
      (std::vector<std::string>{"(40,00 + 10,00)", "(40,00 + 10,00)", "(0,00 + 0,00)", "(0,00 + 0,00)"}));
  EXPECT_EQ(Textos(r.Document, 18, "etiS18R2L0"),
            (std::vector<std::string>{"50,00", "50,00", "200,00", "200,00"}));
  const auto titulos = Textos(r.Document, 23, "etiTituloBloco");
  EXPECT_EQ(Contar(titulos, "Totais dos Autônomos"), 2u);
  EXPECT_EQ(Contar(titulos, "Totais Notas Emitidas/Terceiros"), 2u);
  EXPECT_EQ(Contar(titulos, "Total dos Contratos"), 4u);
}

// Employer INSS of a payment by its GPS origin: BaseGPS x (20 + 2,5) % for
// origins 1, 3, 5 and 9, nothing for the others. The payments have no gross
// service line: it counts 0.
TEST_F(RelacaoCompletaTest, SelfEmployedEmployerShareByGpsOrigin) {
  Base();
  GPS();
  Contrato(1);
  NaLinha(1);
  LinhaGPS(1);
  for (int origem = 1; origem <= 10; ++origem) Autonomo(7, 1, origem, origem, {{9066, 100}});
  const auto r = Rodar({{"pTipo", "1"}});
  std::vector<std::string> esperado;
  for (int origem = 1; origem <= 10; ++origem) {
    const bool parte = origem == 1 || origem == 3 || origem == 5 || origem == 9;
    esperado.push_back(parte ? "22,50" : "0,00");
  }
  esperado.push_back("90,00");  // the line total
  EXPECT_EQ(Valores(r.Document, 15, "etiS15R10"), esperado);
  EXPECT_EQ(Valores(r.Document, 15, "etiS15R2"), std::vector<std::string>(11, "0,00"));
}

// "pOrdenar" 2 orders a line's workers by name, but on a line with an other
// company by code, then name, then Seq.
TEST_F(RelacaoCompletaTest, SelfEmployedOrder) {
  Base();
  tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 920}, {"NOMEOUTEMP", "Outra"}});
  tx.Insert("OUTRAEMPEMP", {{"CODIGOEMPRESA", 1}, {"CODIGOOUTEMP", 920}, {"POSSUIGPS", "1"}});
  Contrato(1);
  Evento(1, 906, 10);
  NaLinha(1);
  LinhaGPS(1);
  LinhaEstab(2, 1, 0, 920);
  Autonomo(7, 1, 2, 1, {{9000, 10}}, 0, "Zeca");
  Autonomo(7, 1, 1, 1, {{9000, 11}}, 0);
  Autonomo(9, 1, 1, 1, {{9000, 20}}, 0, "Ana");
  Autonomo(7, 1, 3, 1, {{9000, 30}}, 920);
  Autonomo(9, 1, 2, 1, {{9000, 40}}, 920);
  struct Caso {
    const char* ordenar;
    std::vector<std::string> nomes;
  } casos[] = {{"1", {"7 Zeca", "9 Ana", "7 Zeca", "9 Ana"}}, {"2", {"9 Ana", "7 Zeca", "7 Zeca", "9 Ana"}}};
  for (const auto& c : casos) {
    const auto r = Rodar({{"pTipo", "1"}, {"pOrdenar", c.ordenar}});
    EXPECT_EQ(Textos(r.Document, 14, "etiS14Nome"), c.nomes) << c.ordenar;
  }
  // Seq orders a worker's payments.
  const auto r = Rodar({{"pTipo", "1"}});
  EXPECT_EQ(Valores(r.Document, 15, "etiS15R2"),
            (std::vector<std::string>{"11,00", "10,00", "20,00", "41,00", "30,00", "40,00", "70,00"}));
}

// Other-company payments and issued notes of an establishment line and of
// the line of other company 920: one line per service on the other
// company's line, the payments total under "Valor GPS", an origin outside
// the list printed empty, note lines without the heading "Data" and their
// amounts in the money format, and each line's own notes total.
TEST_F(RelacaoCompletaTest, OtherCompanyPaymentsAndNotes) {
  Base();
  tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 920}, {"NOMEOUTEMP", "Outra"}});
  tx.Insert("OUTRAEMPEMP", {{"CODIGOEMPRESA", 1}, {"CODIGOOUTEMP", 920}, {"POSSUIGPS", "1"}});
  Contrato(1);
  Evento(1, 906, 10);
  NaLinha(1);
  LinhaGPS(1);
  LinhaEstab(2, 1, 0, 920);
  const auto mar = EncodeDate(2024, 3, 1);
  PagamentoOutraEmpresa("D1", 7, {{9000, 1000, 110}, {9001, 500, 55}});
  tx.InsertRows(
      "RECEBIMENTO",
      {"CODIGOEMPRESA", "CODIGOESTAB", "COMPET", "SEQ", "CODIGOOUTEMP", "NOTAFISCAL", "GPSORIGEM"},
      {{1, 1, mar, 1, 920, "N1", 3}, {1, 1, mar, 2, 920, "N2", 3}, {1, 1, mar, 3, Variant::Null(), "N3", 1}});
  tx.InsertRows(
      "RECEBIMENTOSERVICO",
      {"CODIGOEMPRESA", "CODIGOESTAB", "COMPET", "SEQ", "CODIGOSERVICO", "VALORRCTO", "RETENCGPS"},
      {{1, 1, mar, 1, 9000, 1000, 110}, {1, 1, mar, 2, 9000, 2000, 220}, {1, 1, mar, 3, 9000, 300, 33}});
  const auto r = Rodar({{"pTipo", "1"}});
  using L = std::vector<std::string>;
  const std::vector<L> esperado{
      // the establishment line: its note only
      {"Seq", "Valor NF", "Retenção 11% GPS", "Data", "Nº Nota", "Origem GPS"},
      {"3", "300,00", "33,00", "", "N3", "1"},
      {"Total", "300,00", "33,00", "", "", ""},
      // the line of 920: the payment's two services, then its notes
      {"Seq", "Nº Dcto", "Valor Bruto", "Valor GPS", "Origem GPS", ""},
      {"1", "D1", "1.000,00", "110,00", "", ""},
      {"1", "D1", "500,00", "55,00", "", ""},
      {"Total", "", "", "165,00", "", ""},
      {"Seq", "Valor NF", "Retenção 11% GPS", "Data", "Nº Nota", "Origem GPS"},
      {"1", "1.000,00", "110,00", "", "N1", "3"},
      {"2", "2.000,00", "220,00", "", "N2", "3"},
      {"Total", "3.000,00", "330,00", "", "", ""},
  };
  EXPECT_EQ(LinhasPagamentosNotas(r.Document), esperado);
  const auto cab = Textos(r.Document, 8, "etiCabecalho");
  EXPECT_EQ(Contar(cab, "Outra Empresa: 0920 Outra"), 2u);  // payments and notes of 920
}

// The "OUTROS PROVENTOS" total has a slot of its own: R22 of the bases block
// still prints the family-allowance dependants.
TEST_F(RelacaoCompletaTest, DependantsCountSurvivesOtherEarningsBlock) {
  Base();
  tx.Insert("EVENTO", {{"CODIGOEVENTO", 950},
                       {"DESCREVENTO", "Outro provento"},
                       {"TIPOEVENTO", "5"},
                       {"REFEREVENTO", "0"},
                       {"CODIGOESTRUT", "01.09.50"}});
  Contrato(1);
  Evento(1, 950, 40);
  Evento(1, 5020, 960, 0, 2);
  NaLinha(1);
  LinhaGPS(1);
  const auto r = Rodar({{"pTipo", "2"}});
  const auto cab = Textos(r.Document, 8, "etiCabecalho");
  EXPECT_EQ(Contar(cab, "OUTROS PROVENTOS"), 2u);
  EXPECT_EQ(Textos(r.Document, 17, "etiS17R22L2"), (std::vector<std::string>{"2", "2"}));
}

// The employee's totals line: only kind 3 is a discount. The kind-6 line
// and the base and informative events (kind 7) print in the discounts
// column, yet the net is the provents less the kind-3 discounts, with
// analytic output alone or with the totals.
TEST_F(RelacaoCompletaTest, EmployeeNetIsProventsLessKindThreeDiscounts) {
  Base();
  tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
                {{907, "Desconto 6", "6", "0", "07.09.08"},
                 {950, "Base FGTS", "B", "0", "08.01.01"},
                 {982, "Base do INSS", "B", "0", "98.02.01"}});
  Contrato(1, 1, 2000);
  Evento(1, 906, 150);
  Evento(1, 907, 40);
  Evento(1, 950, 2000);
  Evento(1, 982, 160);
  NaLinha(1);
  LinhaGPS(1);
  for (const char* tipo : {"1", "3"}) {
    const auto r = Rodar({{"pTipo", tipo}});
    const auto ref = Textos(r.Document, 12, "etiReferencia");
    const auto prov = Textos(r.Document, 12, "etiProventos");
    const auto desc = Textos(r.Document, 12, "etiDescontos");
    const auto liq = Textos(r.Document, 12, "etiLiquido");
    std::vector<std::string> totais;
    for (size_t i = 0; i < ref.size(); ++i)
      if (ref[i] == "Totais: ") totais = {prov[i], desc[i], liq[i]};
    // 2.000,00 - 150,00 = 1.850,00
    EXPECT_EQ(totais, (std::vector<std::string>{"2.000,00", "150,00", "1.850,00"})) << "pTipo " << tipo;
    EXPECT_EQ(Contar(desc, "2.000,00"), 1u) << "the base line still prints, pTipo " << tipo;
  }
}

// Employee totals and bases lines: kinds 4 and 5 stay out of the earnings;
// an employee whose printed total is 0 gets neither line; a negative income
// tax base less deductions prints 0,00; a contract without tax rows prints a
// bases line of zeros and adds its union contributions, not its provision.
TEST_F(RelacaoCompletaTest, EmployeeTotalsAndBasesLines) {
  Base();
  tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
                {{960, "Outros", "4", "0", "01.09.60"},
                 {961, "Outros proventos", "5", "0", "01.09.61"},
                 {130, "Contribuição sindical", "D", "0", "97.01.01"},
                 {5030, "Dedução", "O", "0", "98.06.01"},
                 {5031, "Base IRRF", "O", "0", "98.03.01"}});
  Contrato(1);
  Evento(1, 960, 200);
  Evento(1, 961, 300);
  Evento(1, 906, 100);
  Evento(1, 5031, 0, 500);
  Evento(1, 5030, 800);
  tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOPERCALCULO", 202404},
                               {"CODIGOFUNCCONTR", 1},
                               {"CODIGOESTAB", 1},
                               {"COMPROCESSO", "1"},
                               {"BASEFGTSNORM", 1000}});
  Contrato(2, 1, 0);  // only a zero line prints
  Evento(2, 905, 0);
  NaLinha(2);
  Contrato(3, 1, 500);  // no tax row
  Evento(3, 130, 30, 1000);
  tx.Insert("PROVISAO13",
            {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 3}, {"COMPET", EncodeDate(2024, 3, 1)}, {"MES", 70}});
  LinhaGPS(1);
  const auto r = Rodar({{"pTipo", "3"}});
  EXPECT_EQ(Textos(r.Document, 10, "etiNome"),
            (std::vector<std::string>{"1 Pessoa 1", "2 Pessoa 2", "3 Pessoa 3"}));
  std::vector<std::string> proventos, descontos;
  const auto ref = Textos(r.Document, 12, "etiReferencia");
  const auto prov = Textos(r.Document, 12, "etiProventos");
  const auto desc = Textos(r.Document, 12, "etiDescontos");
  for (size_t i = 0; i < ref.size(); ++i) {
    if (ref[i] != "Totais: ") continue;
    proventos.push_back(prov[i]);
    descontos.push_back(desc[i]);
  }
  EXPECT_EQ(proventos, (std::vector<std::string>{"1.000,00", "500,00"}));
  EXPECT_EQ(descontos, (std::vector<std::string>{"100,00", "30,00"}));
  EXPECT_EQ(Textos(r.Document, 13, "etiS13R1"), (std::vector<std::string>{"1.000,00", "0,00"}));
  EXPECT_EQ(Textos(r.Document, 13, "etiS13R3"), (std::vector<std::string>{"0,00", "0,00"}));
  EXPECT_EQ(Textos(r.Document, 19, "etiS19R1"), std::vector<std::string>{"1.000,00"});
  EXPECT_EQ(Textos(r.Document, 22, "etiS22R1"), std::vector<std::string>{"1.000,00"});
  EXPECT_EQ(Textos(r.Document, 22, "etiS22R5"), std::vector<std::string>{"30,00"});
  EXPECT_EQ(Textos(r.Document, 17, "etiS17R9L0"), std::vector<std::string>{"0,00"});
}

// Event blocks by kind: a kind whose values add up to less than 0 prints no
// block although one of its cells is positive (971's structure lists its
// negative amount); a negative cell is never listed; kind 6 is listed under "DESCONTOS" with the formatted 0
// in its empty columns. R50 with a negative FAP part.
TEST_F(RelacaoCompletaTest, KindBlocksAndNegativeFapPart) {
  Base();
  tx.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
                {{970, "Vantagem", "2", "0", "01.09.70"},
                 {971, "Vantagem negativa", "2", "0", "07.01.01"},
                 {907, "Desconto 6", "6", "0", "07.09.08"}});
  Contrato(1);
  Evento(1, 970, 50);
  Evento(1, 971, -80);
  Evento(1, 905, -20);  // its structure lists amounts of 0 or less
  Evento(1, 907, 40);
  tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOPERCALCULO", 202404},
                               {"CODIGOFUNCCONTR", 1},
                               {"CODIGOESTAB", 1},
                               {"COMPROCESSO", "1"},
                               {"INSSPARTESAT", 1000},
                               {"ACRESFAP", -50}});
  LinhaGPS(1);
  const auto r = Rodar({{"pTipo", "2"}});
  const auto cab = Textos(r.Document, 8, "etiCabecalho");
  EXPECT_EQ(Contar(cab, "VANTAGENS"), 0u);
  EXPECT_EQ(Contar(cab, "DESCONTOS"), 2u);  // establishment and company
  const auto eventos = Textos(r.Document, 16, "etiS16R1");
  EXPECT_EQ(Contar(eventos, "905"), 0u);
  EXPECT_EQ(Contar(eventos, "970"), 0u);
  bool achou = false;
  for (const auto& p : r.Document.Pages)
    for (const auto& sec : p.Sections) {
      if (sec.Number != 16) continue;
      std::vector<std::string> l(8);
      for (const auto& o : sec.Objects)
        for (size_t k = 1; k <= 7; ++k)
          if (o.Name == "etiS16R" + std::to_string(k)) l[k] = o.Text;
      if (l[1] != "907") continue;
      achou = true;
      EXPECT_EQ(
          l, (std::vector<std::string>{"", "907", "Desconto 6", "40,00", "0,00", "0,00", "0,00", "40,00"}));
    }
  EXPECT_TRUE(achou);
  // The net: 1000 of salary less the 40 of kind 6.
  const auto r7 = Textos(r.Document, 16, "etiS16R7");
  EXPECT_EQ(Contar(r7, "960,00"), 2u);
  EXPECT_EQ(Textos(r.Document, 18, "etiS18R50"),
            (std::vector<std::string>{"(1.000,00 - 50,00)", "(1.000,00 - 50,00)"}));
}

// A payroll of eleven million: the level totals, the self-employed, the
// other-company payments and the notes print every amount and every heading
// whole (the layout check on), the longest GPS origin text included; only
// the employee's own lines keep their narrower columns.
TEST_F(RelacaoCompletaTest, ElevenMillionPrintWholeInEveryBlock) {
  Base();
  GPS();
  tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 920}, {"NOMEOUTEMP", "Outra"}});
  tx.Insert("OUTRAEMPEMP", {{"CODIGOEMPRESA", 1}, {"CODIGOOUTEMP", 920}, {"POSSUIGPS", "1"}});
  for (int f = 1; f <= 12; ++f) {
    Contrato(f, 1, 999999.99);
    NaLinha(f);
  }
  tx.Exec("UPDATE EVENTO SET DESCREVENTO = 'Salário dos contratos por prazo indeterminado' WHERE CODIGOEVENTO = 1");
  LinhaGPS(1);
  LinhaEstab(2, 1, 0, 920);
  Autonomo(7, 1, 1, 1, {{9000, 12345678.9}, {9066, 12345678.9}, {9051, 2345678.9}, {9057, 1234567.89}});
  const auto mar = EncodeDate(2024, 3, 1);
  PagamentoOutraEmpresa("NF 3150", 6, {{9000, 12345678.9, 1358024.68}});
  tx.InsertRows("RECEBIMENTO",
                {"CODIGOEMPRESA", "CODIGOESTAB", "COMPET", "SEQ", "CODIGOOUTEMP", "NOTAFISCAL", "GPSORIGEM"},
                {{1, 1, mar, 1, Variant::Null(), "N1", 1}});
  tx.InsertRows("RECEBIMENTOSERVICO",
                {"CODIGOEMPRESA", "CODIGOESTAB", "COMPET", "SEQ", "CODIGOSERVICO", "VALORRCTO", "RETENCGPS"},
                {{1, 1, mar, 1, 9000, 12345678.9, 1358024.68}});
  setenv("KRW_VERIFICAR_LAYOUT", "1", 1);
  const auto r = Rodar({{"pTipo", "3"}});
  unsetenv("KRW_VERIFICAR_LAYOUT");
  for (const auto& f : r.Document.Faltas)
    ADD_FAILURE() << "seção " << f.Section << " " << f.Object << ": " << f.Kind << ": \"" << f.Text << "\"";
  // Headings and origin texts are the report's own texts, which the check
  // takes for data: each must fit its object.
  std::set<std::string> vistos;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      if (s.Number < 15) continue;  // the employee's own lines
      for (const auto& o : s.Objects) {
        if (o.Width <= 0) continue;
        std::string t = o.Text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        EXPECT_LE(rtl::Length(t), o.Width) << "seção " << s.Number << " " << o.Name << ": \"" << t << "\"";
        vistos.insert(t);
      }
    }
  for (const char* t : {"Valor Bruto", "Contrib.Terc", "Contr.Terc", "Retenção 11% GPS", "Trabalhando",
                        "Contratante Avulso Não Portuario - Pelo Sindicato", "12.345.678,90",
                        "Salário dos contratos por prazo indeterminado"})
    EXPECT_TRUE(vistos.count(t)) << "never printed \"" << t << "\"";
}

}  // namespace
