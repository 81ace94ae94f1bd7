// The event listing run through the host path on the test database: the
// February 2024 sample (period 202403) and fixture periods of company 1
// (code 202490) that hold only the rows a behaviour needs.
#include <gtest/gtest.h>
#include <set>

#include <algorithm>
#include <string>
#include <vector>

#include "BloquearFolhaDissidio.h"
#include "PageLayout.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORCalculoEvento.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Kpqclass.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

using krwtest::ParamValues;
using rtl::EncodeDate;
using rtl::Variant;
using Textos = std::vector<std::string>;
using krolORCalculoEvento::TkrolORCalculoEvento;

krwhost::RunResult Rodar(const ParamValues& p = {}) { return krwtest::RunReport("krolORCalculoEvento", std::string(), p); }

// The text of an object in each printed section of a number.
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  return krwtest::TextosDoObjeto(r.Document, secao, nome);
}
int Conta(const krwhost::RunResult& r, int secao) {
  int n = 0;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) n += s.Number == secao;
  return n;
}
bool Contem(const Textos& t, const std::string& s) {
  for (const auto& x : t)
    if (x.find(s) != std::string::npos) return true;
  return false;
}
std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}
Textos Trim(Textos t) {
  for (auto& x : t) x = Trim(x);
  return t;
}

class CalculoEvento : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }

  // Period 202490 of company 1 with contract 8 in it, of the kind and
  // agreement given.
  static void Periodo(krwtest::TestTransaction& tx, int tipo = 1, Variant dissidio = Variant()) {
    tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202490},
                                 {"CODIGOTIPOCALC", tipo},
                                 {"COMPET", EncodeDate(2024, 2, 1)},
                                 {"DATAINICIAL", EncodeDate(2024, 2, 1)},
                                 {"DATAFINAL", EncodeDate(2024, 2, 29)},
                                 {"DATAPGTO", EncodeDate(2024, 3, 5)},
                                 {"CODIGOSINDDISSIDIOEMP", dissidio}});
    tx.Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202490},
                                 {"CODIGOFUNCCONTR", 8},
                                 {"DATALOCAL", EncodeDate(2022, 8, 1)}});
  }
  static void Evento(krwtest::TestTransaction& tx, int codigo, double valor, double base = 0, double refer = 0) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOPERCALCULO", 202490},
                                {"CODIGOFUNCCONTR", 8},
                                {"CODIGOEVENTO", codigo},
                                {"REFEREVENTO", refer},
                                {"VALOREVENTO", valor},
                                {"BASEEVENTO", base}});
  }
  // Company 1's payments of February 2024 replaced by the fixture's own.
  static void SemPagamentos(krwtest::TestTransaction& tx) {
    for (const char* t : {"TERCEIROPGTOSERVICO", "TERCEIROPGTO", "OUTRAEMPPGTOSERVICO", "OUTRAEMPPGTO"})
      tx.Exec(std::string("DELETE FROM ") + t + " WHERE CODIGOEMPRESA = 1 AND COMPET = DATE '2024-02-01'");
  }
  // A self-employed payment: gross and GPS base both `base`.
  static void Autonomo(krwtest::TestTransaction& tx, int terceiro, int origem, double base, int estab = 1) {
    tx.Insert("TERCEIROPGTO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOTERC", terceiro},
                               {"COMPET", EncodeDate(2024, 2, 1)},
                               {"SEQ", 1},
                               {"CODIGOESTAB", estab},
                               {"VALORPGTO", base},
                               {"DATAPGTO", EncodeDate(2024, 2, 20)},
                               {"GPSORIGEM", origem},
                               {"PERCGPS", 11},
                               {"CODIGOIMPOSTOGPS", 1406}});
    for (int servico : {9000, 9066})
      tx.Insert("TERCEIROPGTOSERVICO", {{"CODIGOEMPRESA", 1},
                                        {"CODIGOTERC", terceiro},
                                        {"COMPET", EncodeDate(2024, 2, 1)},
                                        {"SEQ", 1},
                                        {"CODIGOSERVICO", servico},
                                        {"VALOR", base}});
  }
  // A payment to another company without a GPS of its own (930..932).
  static void OutraEmpresa(krwtest::TestTransaction& tx, int codigo, int origem, double base, double valor,
                           int estab = 1) {
    tx.Insert("OUTRAEMPPGTO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOOUTEMP", codigo},
                               {"COMPET", EncodeDate(2024, 2, 1)},
                               {"SEQ", 1},
                               {"NUMERODCTO", "D" + std::to_string(codigo)},
                               {"GPSORIGEM", origem},
                               {"CODIGOESTAB", estab}});
    tx.Insert("OUTRAEMPPGTOSERVICO", {{"CODIGOEMPRESA", 1},
                                      {"CODIGOOUTEMP", codigo},
                                      {"COMPET", EncodeDate(2024, 2, 1)},
                                      {"SEQ", 1},
                                      {"CODIGOSERVICO", 9000},
                                      {"BASEGPS", base},
                                      {"GPSVALOR", valor}});
  }
  static void Porte(krwtest::TestTransaction& tx, int porte) {
    tx.Exec("UPDATE CFGEMPRESAROLOPCAO SET PORTEEMP = " + std::to_string(porte) + " WHERE CODIGOEMPRESA = 1");
  }
  static ParamValues Fixture(ParamValues p = {}) {
    p.emplace_back("pCodigoPerCalculo", "202490");
    p.emplace_back("pCodigoEmpresa", "1");
    return p;
  }
};

TEST_F(CalculoEvento, SampleRunListsTheFebruaryCalculation) {
  const auto r = Rodar();
  ASSERT_TRUE(r.Messages.empty());
  const auto nomes = Objeto(r, 8, "etqNome");
  // Every contract of both companies' February payroll, by establishment:
  // the Matriz's with the apprentice (Mateus) and the director (Helena) hired
  // in 2024, Ponta Grossa's with the intermittent worker paid for her two
  // February calls (Yara) and the hires of 01/02/2024 (Paula, Joaquim).
  EXPECT_EQ(nomes, (Textos{"Bruno Henrique Lima", "Carla Mendes", "Felipe Almeida", "Heitor Barbosa",
                           "Isabela D'Ávila", "Karina Nogueira", "Lucas Ribeiro", "Vitória Lopes",
                           "Xavier Antunes", "Mateus Kowalski", "Helena Duarte Sampaio", "Ana Paula Souza", "Diego Ferreira", "Gabriela Costa",
                           "João Pedro Martins", "Mariana Teixeira", "Yara Fontes", "Paula Regina Antunes",
                           "Joaquim Ribas", "Nicolas Araújo", "Paulo César Dias",
                           "Queila Moraes", "Rafael Pires", "Sofia Carvalho", "Tiago Monteiro", "Wagner Tavares",
                           "Ulisses Batista"}));
  // The leaves in force on 29/02 give contract 9 of company 1 and contract 4
  // of company 2 their situations.
  const auto situacoes = Objeto(r, 8, "etqSituacao");
  ASSERT_EQ(situacoes.size(), nomes.size());
  EXPECT_EQ(situacoes[4], "Auxílio-doença");            // Isabela D'Ávila, contract 9
  EXPECT_EQ(situacoes[21], "Licença sem remuneração");  // Queila Moraes, contract 4
  EXPECT_EQ(std::count(situacoes.begin(), situacoes.end(), "Trabalhando"), 24);
  // Each contract's employer share (5041): the director Helena 20 % of
  // 8.000,00; Yara 20 % of her calls' 960,00; Ulisses, under company 2's
  // relief, 20 % x 0,7 of 9.000,00.
  const auto encargos = Objeto(r, 11, "s11_val_R40");
  ASSERT_EQ(encargos.size(), nomes.size());
  EXPECT_EQ(rtl::Trim(encargos[10]), "1.600,00");
  EXPECT_EQ(rtl::Trim(encargos[16]), "192,00");
  EXPECT_EQ(rtl::Trim(encargos[26]), "1.260,00");
  const auto codigos = Objeto(r, 10, "etqEvento");
  for (const auto& c : codigos) EXPECT_LT(std::stoi(c), 5000);
  // Group totals, situations, GPS summary and payments.
  EXPECT_GT(Conta(r, 13), 0);
  EXPECT_TRUE(Contem(Objeto(r, 16, "etqSitDescr"), "Por situação:"));
  EXPECT_GT(Conta(r, 15), 0);
  const auto titulos = Objeto(r, 14, "etqQuebra");
  for (const char* t : {"Pagamentos a Autônomos", "Resumo Pagamento a Autônomos", "Pagamentos a Outras Empresas",
                        "Resumo Pagamento a Outras Empresas"})
    EXPECT_TRUE(Contem(titulos, t)) << t;
  // Other companies: the cooperative (origin 2), the rural producer's sale
  // (4) and the sports club (5) listed; the company with a GPS of its own
  // left out.
  const auto outras = Objeto(r, 17, "etqOE6");
  EXPECT_TRUE(Contem(outras, "930-Cooperativa de Trabalho Sul"));
  EXPECT_TRUE(Contem(outras, "931-Clube Atlético Curitibano"));
  EXPECT_TRUE(Contem(outras, "932-Sítio Campos Gerais"));
  EXPECT_FALSE(Contem(outras, "933-"));
  EXPECT_TRUE(Contem(Objeto(r, 17, "etqOE5"), "Entidade Desportiva"));
  EXPECT_TRUE(Contem(Objeto(r, 17, "etqOE5"), "Produtor Rural"));
  EXPECT_TRUE(Contem(Objeto(r, 19, "etqAu7"), "Produtor Rural"));
}

// A collective-agreement period prints nothing and leaves one message.
TEST_F(CalculoEvento, AgreementGuard) {
  struct Caso {
    int tipo;
    Variant dissidio;
    bool recusa;
  };
  for (const Caso& c : {Caso{5, Variant(), true}, Caso{5, 1, true}, Caso{7, 1, true}, Caso{9, 2, true},
                        Caso{7, 0, false}, Caso{9, Variant(), false}, Caso{1, 1, false}}) {
    krwtest::TestTransaction tx;
    Periodo(tx, c.tipo, c.dissidio);
    Evento(tx, 1, 1000);
    const auto r = Rodar(Fixture());
    if (c.recusa) {
      EXPECT_TRUE(r.Document.Pages.empty()) << c.tipo;
      ASSERT_EQ(r.Messages.size(), 1u) << c.tipo;
      EXPECT_EQ(r.Messages[0].Title, "Mensagem");
      EXPECT_EQ(r.Messages[0].Kind, 4);
      EXPECT_EQ(r.Messages[0].Text, EventosCalculo::kMensagemFolhaDissidio);
    } else {
      EXPECT_TRUE(r.Messages.empty()) << c.tipo;
      EXPECT_EQ(Objeto(r, 8, "etqNome"), Textos{"Heitor Barbosa"}) << c.tipo;
    }
  }
}

// The client filter of the period is built from a whole number only.
TEST(FiltroPeriodo, OnlyAWholeNumberBecomesTheFilter) {
  EXPECT_EQ(Krolsfuncoes_u::FiltroPeriodoCalculo("202403"), "CodigoPerCalculo = 202403");
  EXPECT_EQ(Krolsfuncoes_u::FiltroPeriodoCalculo(" 7 "), "CodigoPerCalculo = 7");
  for (const char* hostil : {"1 or 1=1", "", "  ", "202403;1", "-1", "12345678901"}) {
    try {
      Krolsfuncoes_u::FiltroPeriodoCalculo(hostil);
      ADD_FAILURE() << hostil;
    } catch (const Kpqclass::EkParam& e) {
      EXPECT_NE(e.Message().find("pCodigoPerCalculo"), std::string::npos);
    }
  }
}

TEST_F(CalculoEvento, HostilePeriodTextIsRefusedBeforeAnyQuery) {
  EXPECT_ANY_THROW(Rodar({{"pCodigoPerCalculo", "1 or 1=1"}, {"pCodigoEmpresa", "1"}}));
}

// Every money amount is divided by the quotation; a missing one stops the run.
TEST_F(CalculoEvento, Currency) {
  const auto r = Rodar({{"pMoeda", "1"}});
  const auto salarios = Objeto(r, 8, "etqSalario");
  ASSERT_FALSE(salarios.empty());
  EXPECT_NE(salarios[0].find("423,49"), std::string::npos) << salarios[0];  // 2.117,45 / 5
  // The payment lines too (gross 2.500,00 / 5).
  EXPECT_TRUE(Contem(Objeto(r, 19, "etqAu2"), "500,00"));
  EXPECT_TRUE(Contem(Objeto(r, 17, "etqOE3"), "800,00"));  // 4.000,00 / 5
  // Counts and rates are not divided.
  EXPECT_TRUE(Contem(Objeto(r, 19, "etqAu8"), "11,00"));

  krwtest::TestTransaction tx;
  tx.Exec("DELETE FROM COTACAO WHERE DATACOTACAO = DATE '2024-02-01'");
  try {
    Rodar({{"pMoeda", "1"}});
    ADD_FAILURE() << "run without a quotation";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Não existe cotação para 01/02/2024");
  }
}

// Origins outside the tables print no label (never the previous line's).
TEST(RotulosOrigem, UnknownOriginsAreBlank) {
  EXPECT_EQ(TkrolORCalculoEvento::RotuloOrigemAutonomo(1), "Nenhuma");
  EXPECT_EQ(TkrolORCalculoEvento::RotuloOrigemAutonomo(9), "Transp.Autônomo - Passageiros");
  EXPECT_EQ(TkrolORCalculoEvento::RotuloOrigemAutonomo(10), "");
  EXPECT_EQ(TkrolORCalculoEvento::RotuloOrigemAutonomo(0), "");
  EXPECT_EQ(TkrolORCalculoEvento::RotuloOrigemOutraEmpresa(6), "Contratante Avulso Não Portuario - Pelo Sindicato");
  EXPECT_EQ(TkrolORCalculoEvento::RotuloOrigemOutraEmpresa(3), "");
  EXPECT_EQ(TkrolORCalculoEvento::RotuloOrigemOutraEmpresa(7), "");
}

// The company totals read the closing group's own company, whatever order
// the employees are walked in.
TEST_F(CalculoEvento, CompanyTotalsDoNotDependOnTheEmployeeOrder) {
  const ParamValues base{{"pQuebra", "0"}, {"pTipo", "1"}};
  ParamValues porNome = base;
  porNome.emplace_back("poStep_1", "1");
  const auto a = Objeto(Rodar(base), 15, "s15_val_RLiquido");
  const auto b = Objeto(Rodar(porNome), 15, "s15_val_RLiquido");
  ASSERT_EQ(a.size(), 3u);  // companies 1 and 2 and the household employer
  EXPECT_EQ(a, b);
  EXPECT_NE(a[0], a[1]);
}

// Situation codes have no bound: listed in order and cleared at each close.
TEST_F(CalculoEvento, SituationCodesAboveTheTableAreListedAndCleared) {
  krwtest::TestTransaction tx;
  tx.Insert("SITUACAO", {{"CODIGOSIT", 6000}, {"DESCRSIT", "Cedido"}, {"TIPOSIT", 5}});
  tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1},
                            {"CODIGOFUNCCONTR", 8},
                            {"DATAAFAST", EncodeDate(2024, 2, 1)},
                            {"CODIGOSIT", 6000}});
  const auto r = Rodar({{"pQuebra", "0"}});
  const auto codigos = Objeto(r, 16, "etqSitCod");
  const auto qtdes = Objeto(r, 16, "etqSitQtde");
  // Company 1 lists its codes in ascending order up to 6000, once; company
  // 2's list starts again from its own lowest code (the counts were cleared).
  std::vector<std::pair<int, std::string>> listados;
  for (size_t i = 0; i < codigos.size(); ++i)
    if (!Trim(codigos[i]).empty()) listados.emplace_back(std::stoi(Trim(codigos[i])), Trim(qtdes[i]));
  const auto fim = std::find_if(listados.begin(), listados.end(), [](const auto& l) { return l.first == 6000; });
  ASSERT_NE(fim, listados.end());
  EXPECT_EQ(fim->second, "1");
  EXPECT_TRUE(std::is_sorted(listados.begin(), fim + 1));
  ASSERT_NE(fim + 1, listados.end());
  EXPECT_LT((fim + 1)->first, 6000);
  EXPECT_EQ(std::count_if(listados.begin(), listados.end(), [](const auto& l) { return l.first == 6000; }), 1);
}

// Provents (kinds 1, 2, 5) in the left column and discounts in the right,
// paired in order on one line each (section 22); once one side runs out the
// other keeps its own column beside an empty one. The employee's lines and
// the group totals alike.
TEST_F(CalculoEvento, TwoColumnsPairProventsAndDiscounts) {
  struct Caso {
    const char* nome;
    std::vector<int> eventos;
    const char* tipo;  // 0 employee lines only, 1 group totals only
    Textos esquerda, direita;
  };
  const std::vector<Caso> casos{
      {"3 provents, 1 discount", {1, 2, 60, 101}, "0", {"1", "2", "60"}, {"101", "", ""}},
      {"1 provent, 3 discounts", {1, 101, 901, 902}, "0", {"1", "", ""}, {"101", "901", "902"}},
      // The company's totals, then the listing's.
      {"group totals", {1, 2, 60, 101}, "1", {"1", "2", "60", "1", "2", "60"}, {"101", "", "", "101", "", ""}},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    Periodo(tx);
    for (int e : c.eventos) Evento(tx, e, e == 1 ? 1000 : 10.0 * e, 0, e == 1 ? 30 : 0);
    const auto r = Rodar(Fixture({{"pProvDescColSepar", "1"}, {"pTipo", c.tipo}}));
    EXPECT_EQ(Objeto(r, 22, "etqColEsqEvento"), c.esquerda) << c.nome;
    EXPECT_EQ(Objeto(r, 22, "etqColDirEvento"), c.direita) << c.nome;
    const Textos valores = Trim(Objeto(r, 22, "etqColDirValor"));
    ASSERT_FALSE(valores.empty()) << c.nome;
    EXPECT_EQ(valores.front(), "1.010,00") << c.nome;
    EXPECT_EQ(Conta(r, 13), 0) << c.nome;  // no full-width line
  }
}

TEST_F(CalculoEvento, EmployeeLinesOnlyPrintNoGroupBlocks) {
  // pTipo 0 prints no caption, totals, situations or summary.
  const auto r = Rodar({{"pTipo", "0"}});
  EXPECT_EQ(Conta(r, 13), 0);
  EXPECT_EQ(Conta(r, 15), 0);
  EXPECT_EQ(Conta(r, 16), 0);
  EXPECT_GT(Conta(r, 10), 0);
}

// The situation of an employee is the latest leave in force on the period's
// last day (29/02/2024); kinds 27 and 99 never give it.
TEST_F(CalculoEvento, SituationIsTheLatestLeaveInForce) {
  struct Afast {
    rtl::TDateTime inicio;
    int seq;
    Variant termino;
    int situacao;
  };
  struct Caso {
    const char* nome;
    std::vector<Afast> afastamentos;
    const char* esperado;
  };
  const auto d = [](int m, int dia) { return EncodeDate(2024, m, dia); };
  const std::vector<Caso> casos{
      {"no leave", {}, "Trabalhando"},
      {"later start wins", {{d(1, 10), 1, Variant(), 3}, {d(2, 5), 1, Variant(), 8}}, "Licença sem remuneração"},
      {"later start wins, whatever its code", {{d(1, 10), 1, Variant(), 8}, {d(2, 5), 1, Variant(), 3}},
       "Auxílio-doença"},
      {"equal dates: higher seq", {{d(2, 5), 2, Variant(), 3}, {d(2, 5), 1, Variant(), 8}}, "Auxílio-doença"},
      {"equal dates: higher seq (swapped)", {{d(2, 5), 1, Variant(), 3}, {d(2, 5), 2, Variant(), 8}},
       "Licença sem remuneração"},
      {"ends on the last day", {{d(2, 5), 1, Variant(d(2, 29)), 3}}, "Auxílio-doença"},
      {"ended the day before", {{d(2, 5), 1, Variant(d(2, 28)), 3}}, "Trabalhando"},
      {"starts on the last day", {{d(2, 29), 1, Variant(), 3}}, "Auxílio-doença"},
      {"starts the day after", {{d(3, 1), 1, Variant(), 3}}, "Trabalhando"},
      {"kind 27 ignored", {{d(2, 5), 1, Variant(), 10}}, "Trabalhando"},
      {"kind 99 ignored", {{d(2, 5), 1, Variant(), 98}}, "Trabalhando"},
      {"an ignored later leave leaves the earlier one", {{d(1, 10), 1, Variant(), 3}, {d(2, 5), 1, Variant(), 98}},
       "Auxílio-doença"},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    Periodo(tx);
    Evento(tx, 1, 1000);
    tx.Insert("SITUACAO", {{"CODIGOSIT", 98}, {"DESCRSIT", "Outra"}, {"TIPOSIT", 99}});
    for (const auto& a : c.afastamentos)
      tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1},
                                {"CODIGOFUNCCONTR", 8},
                                {"DATAAFAST", a.inicio},
                                {"SEQ", a.seq},
                                {"DATATERMINO", a.termino},
                                {"CODIGOSIT", a.situacao}});
    const auto r = Rodar(Fixture());
    EXPECT_EQ(Objeto(r, 8, "etqSituacao"), Textos{c.esperado}) << c.nome;
  }
}

// Group headers are indented by level (3, 4, 5: 0, 3, 6 blanks); the
// company level has none.
TEST_F(CalculoEvento, GroupHeadersAreIndentedByLevel) {
  krwtest::TestTransaction tx;
  Periodo(tx, 2);  // an advance: no payment titles among the headers
  Evento(tx, 1, 1000);
  struct Caso {
    const char* quebra;
    Textos inicios;
  };
  for (const Caso& c : {Caso{"1", {"Filial: "}}, Caso{"2", {"Filial: ", "   Local Contábil: "}},
                        Caso{"3", {"Filial: ", "      Organograma: "}}}) {
    const auto r = Rodar(Fixture({{"pQuebra", c.quebra}, {"pTipo", "1"}}));
    Textos cabecalhos;
    for (const auto& t : Objeto(r, 14, "etqQuebra"))
      if (t.find("Total") == std::string::npos) cabecalhos.push_back(t);
    ASSERT_EQ(cabecalhos.size(), c.inicios.size()) << c.quebra;
    for (size_t i = 0; i < cabecalhos.size(); ++i)
      EXPECT_EQ(cabecalhos[i].substr(0, c.inicios[i].size()), c.inicios[i]) << c.quebra << ": " << cabecalhos[i];
  }
}

// The GPS summary of a group: the third-party part net of the process rate
// is a floor for the net GPS; the SAT line shows its additional separately.
TEST_F(CalculoEvento, GpsSummaryValues) {
  struct Caso {
    double terceiros, deducao, sat, fap, perc;
    const char* liquido;
    const char* r50;
  };
  for (const Caso& c : {Caso{100, 0, 0, 0, 0, "100,00", "(0,00 + 0,00)"}, Caso{100, 60, 0, 0, 0, "100,00", nullptr},
                        Caso{100, 60, 0, 0, 20, "80,00", nullptr}, Caso{100, 10, 0, 0, 20, "90,00", nullptr},
                        Caso{0, 0, 13, -3, 0, "10,00", "(13,00 - 3,00)"},
                        Caso{0, 0, 7, 3, 0, "10,00", "(7,00 + 3,00)"}}) {
    krwtest::TestTransaction tx;
    Periodo(tx, 2);  // an advance: no payments, no provisions
    Evento(tx, 1, 1000);
    tx.Exec("UPDATE GPS SET PERCTERCOMPROC = " + std::to_string(c.perc) + " WHERE CODIGOEMPRESA = 1");
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1},
                                 {"CODIGOPERCALCULO", 202490},
                                 {"CODIGOFUNCCONTR", 8},
                                 {"COMPROCESSO", "1"},
                                 {"INSSPARTETERC", c.terceiros},
                                 {"DEDUCAO", c.deducao},
                                 {"INSSPARTESAT", c.sat},
                                 {"ACRESFAP", c.fap}});
    const auto r = Rodar(Fixture({{"pQuebra", "0"}, {"pTipo", "1"}}));
    const auto liquido = Objeto(r, 15, "s15_val_RLiquido");
    ASSERT_EQ(liquido.size(), 1u);
    EXPECT_EQ(Trim(liquido[0]), c.liquido) << c.terceiros << " " << c.deducao << " " << c.perc;
    if (c.r50) {
      EXPECT_EQ(Objeto(r, 15, "s15_val_R50"), Textos{c.r50});
    }
  }
}

// The employer INSS on a self-employed payment: only origins 1, 3, 5 and 9
// of a company whose size pays it; the financial-entity part (2,5% of the
// bases of those origins) is kept whatever the size.
TEST_F(CalculoEvento, SelfEmployedEmployerInssBySizeAndOrigin) {
  struct Caso {
    int porte, origem;
    bool inssEmpresa;
    const char* entidade;  // item 24
  };
  for (const Caso& c : {Caso{1, 1, true, "25,00"}, Caso{1, 9, true, "25,00"}, Caso{1, 2, false, "0,00"},
                        Caso{1, 4, false, "0,00"}, Caso{1, 6, false, "0,00"}, Caso{1, 7, false, "0,00"},
                        Caso{1, 8, false, "0,00"}, Caso{2, 1, false, "25,00"}, Caso{9, 5, false, "25,00"},
                        Caso{9, 3, false, "25,00"}}) {
    krwtest::TestTransaction tx;
    Periodo(tx);
    Evento(tx, 1, 1000);
    SemPagamentos(tx);
    Porte(tx, c.porte);
    // The sample's companies are no financial entities: this one is, at 2,5%.
    tx.Exec("UPDATE GPS SET PERCENTFINANC = 2.5 WHERE CODIGOEMPRESA = 1");
    Autonomo(tx, 5, c.origem, 1000);
    const auto r = Rodar(Fixture({{"pQuebra", "0"}, {"pTipo", "2"}}));
    const auto inss = Objeto(r, 19, "etqAu10");
    // head, line, summary head, summary total
    ASSERT_EQ(inss.size(), 4u) << c.porte << "/" << c.origem;
    EXPECT_EQ(inss[0], "INSS Emp.");
    EXPECT_EQ(Trim(inss[1]) != "0,00", c.inssEmpresa) << c.porte << "/" << c.origem << ": " << inss[1];
    EXPECT_EQ(Trim(inss[3]), Trim(inss[1]));
    EXPECT_EQ(Trim(Objeto(r, 15, "s15_val_R24")), Textos{c.entidade}) << c.porte << "/" << c.origem;
    const auto item53 = Objeto(r, 20, "etqBr4");
    ASSERT_EQ(item53.size(), c.entidade == std::string("0,00") ? 0u : 1u) << c.porte << "/" << c.origem;
    if (!item53.empty()) {
      EXPECT_EQ(Trim(item53[0]), Trim(inss[1]));
    }
  }
}

// Heads and labels of the payment blocks, in the detail and in the summary;
// a self-employed worker's code and long name whole on their own line above
// the figures.
TEST_F(CalculoEvento, PaymentHeads) {
  krwtest::TestTransaction tx;
  Periodo(tx);
  Evento(tx, 1, 1000);
  SemPagamentos(tx);
  Autonomo(tx, 5, 1, 1000);
  tx.Exec("UPDATE TERCEIRO SET NOMETERC = 'Roberto Nascimento Prestador de Serviços Autônomos' WHERE CODIGOTERC = 5");
  OutraEmpresa(tx, 930, 2, 1000, 150);
  const auto r = Rodar(Fixture({{"pQuebra", "0"}, {"pTipo", "2"}}));
  Textos autonomo, resumo;
  for (int k = 0; k <= 11; ++k) {
    const auto t = Objeto(r, 19, "etqAu" + std::to_string(k));
    ASSERT_EQ(t.size(), 4u);
    autonomo.push_back(t[0]);
    resumo.push_back(t[2]);
  }
  EXPECT_EQ(autonomo, (Textos{"Terceiro", "Seq", "Valor Bruto", "Base GPS", "Data", "Valor IRRF", "Contrib. Terc",
                              "Origem GPS", "Perc. GPS", "Valor INSS", "INSS Emp.", "Cód. GPS"}));
  EXPECT_EQ(resumo, (Textos{"", "", "Valor Bruto", "Base GPS", "", "Valor IRRF", "Contrib. Terc", "", "", "Valor INSS",
                            "INSS Emp.", ""}));
  // On the page every head stands whole and apart from its neighbours.
  std::string pagina;
  for (const auto& p : r.Document.Pages) {
    const auto grade = krwhost::LayoutPage(r.Document, p);
    for (size_t i = 0; i < grade.UsedRows(); ++i) pagina += grade.RowText(i) + "\n";
  }
  for (const char* par : {"Base GPS Data", "Valor IRRF Contrib. Terc", "Origem GPS", "Perc. GPS Valor INSS",
                          "INSS Emp. Cód. GPS", "\n5 - Roberto Nascimento Prestador de Serviços Autônomos\n        "})
    EXPECT_NE(pagina.find(par), std::string::npos) << par << "\n" << pagina;
  Textos outra, outraResumo;
  for (int k = 1; k <= 6; ++k) {
    const auto t = Objeto(r, 17, "etqOE" + std::to_string(k));
    ASSERT_EQ(t.size(), 4u);
    outra.push_back(t[0]);
    outraResumo.push_back(t[2]);
  }
  EXPECT_EQ(outra, (Textos{"Seq", "N° Docto", "Base Cálculo INSS", "Valor GPS", "Origem GPS", "Outra Empresa"}));
  EXPECT_EQ(outraResumo, (Textos{"", "", "Base Cálculo INSS", "Valor GPS", "", ""}));
  EXPECT_EQ(Objeto(r, 17, "etqOE6")[3], "Total");
  EXPECT_EQ(Objeto(r, 14, "etqQuebra"),
            (Textos{"Pagamentos a Autônomos", "Pagamentos a Outras Empresas", " Total Empresa: 1 - Comercial Araucária Ltda",
                    "Resumo Pagamento a Autônomos", "Resumo Pagamento a Outras Empresas"}));
}

// Other companies: origins 1 and 3 are skipped (title, heads and a zero
// total still print); origin 2 counts its whole GPS value, the others by the
// company's size.
TEST_F(CalculoEvento, OtherCompanyPayments) {
  struct Pgto {
    int codigo, origem;
    double base, valor;
  };
  struct Caso {
    int porte;
    std::vector<Pgto> pagamentos;
    Textos linhas;  // etqOE6 of the detail lines
    const char* total;
    const char* item52;
  };
  const std::vector<Caso> casos{
      {1, {{930, 2, 1000, 150}, {931, 5, 2000, 100}}, {"930-Cooperativa de Trabalho Sul", "931-Clube Atlético Curitibano"},
       "250,00", "250,00"},
      {9, {{930, 2, 1000, 150}, {931, 5, 2000, 100}}, {"930-Cooperativa de Trabalho Sul", "931-Clube Atlético Curitibano"},
       "250,00", "150,00"},
      {1, {{930, 1, 1000, 150}, {932, 3, 2000, 100}}, {}, "0,00", "0,00"},
      {1, {{930, 1, 1000, 150}, {931, 5, 2000, 100}}, {"931-Clube Atlético Curitibano"}, "100,00", "100,00"},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    Periodo(tx);
    Evento(tx, 1, 1000);
    SemPagamentos(tx);
    Porte(tx, c.porte);
    for (const auto& p : c.pagamentos) OutraEmpresa(tx, p.codigo, p.origem, p.base, p.valor);
    const auto r = Rodar(Fixture({{"pQuebra", "0"}, {"pTipo", "2"}}));
    const auto nomes = Objeto(r, 17, "etqOE6");
    const auto valores = Objeto(r, 17, "etqOE4");
    // head, lines, summary head, summary total
    ASSERT_EQ(nomes.size(), c.linhas.size() + 3) << c.total;
    EXPECT_EQ(Textos(nomes.begin() + 1, nomes.end() - 2), c.linhas);
    EXPECT_EQ(nomes.back(), "Total");
    EXPECT_EQ(Trim(valores.back()), c.total);
    EXPECT_EQ(Trim(Objeto(r, 15, "s15_val_R52")), Textos{c.item52}) << c.porte;
  }
}

// Summing only (pTipo 1) prints no payment but keeps the items; no payment
// prints no block; a level-3 group takes only its own establishment.
TEST_F(CalculoEvento, PaymentModes) {
  {
    krwtest::TestTransaction tx;
    Periodo(tx);
    Evento(tx, 1, 1000);
    SemPagamentos(tx);
    OutraEmpresa(tx, 930, 2, 1000, 150);
    const auto r = Rodar(Fixture({{"pQuebra", "0"}, {"pTipo", "1"}}));
    // Only the summary after the GPS lines: its head and total.
    EXPECT_EQ(Objeto(r, 17, "etqOE6"), (Textos{"", "Total"}));
    EXPECT_FALSE(Contem(Objeto(r, 14, "etqQuebra"), "Pagamentos a Outras Empresas"));
    EXPECT_EQ(Trim(Objeto(r, 15, "s15_val_R52")), Textos{"150,00"});
  }
  {
    krwtest::TestTransaction tx;
    Periodo(tx);
    Evento(tx, 1, 1000);
    SemPagamentos(tx);
    const auto r = Rodar(Fixture({{"pQuebra", "0"}, {"pTipo", "2"}}));
    EXPECT_EQ(Conta(r, 17), 0);
    EXPECT_EQ(Conta(r, 19), 0);
    for (const auto& t : Objeto(r, 14, "etqQuebra")) EXPECT_EQ(t.find("Pagamento"), std::string::npos) << t;
  }
  {
    krwtest::TestTransaction tx;
    Periodo(tx);
    Evento(tx, 1, 1000);
    SemPagamentos(tx);
    Autonomo(tx, 5, 1, 1000, 1);
    Autonomo(tx, 6, 1, 2000, 2);
    OutraEmpresa(tx, 930, 2, 1000, 150, 1);
    OutraEmpresa(tx, 931, 5, 2000, 100, 2);
    const auto r = Rodar(Fixture({{"pQuebra", "1"}, {"pTipo", "2"}}));
    // The establishment's detail and summary, then the company's summary.
    EXPECT_EQ(Objeto(r, 19, "etqAu0"), (Textos{"Terceiro", "", "", "Total", "", "Total"}));
    EXPECT_EQ(Objeto(r, 23, "etqAuNome"), Textos{"5 - Roberto Nunes"});
    EXPECT_EQ(Trim(Objeto(r, 19, "etqAu2")),
              (Textos{"Valor Bruto", "1.000,00", "Valor Bruto", "1.000,00", "Valor Bruto", "3.000,00"}));
    EXPECT_EQ(Objeto(r, 17, "etqOE6"),
              (Textos{"Outra Empresa", "930-Cooperativa de Trabalho Sul", "", "Total", "", "Total"}));
    EXPECT_EQ(Trim(Objeto(r, 17, "etqOE4")),
              (Textos{"Valor GPS", "150,00", "Valor GPS", "150,00", "Valor GPS", "250,00"}));
  }
}

// The order of the walk: the dataset's own index when no key is needed,
// otherwise the sorted keys (company, establishment, situation, registration
// number, contract).
TEST_F(CalculoEvento, SortKeys) {
  struct Caso {
    ParamValues parametros;
    Textos nomes;
  };
  const std::vector<Caso> casos{
      {{{"pQuebra", "0"}}, {"Ana Paula Souza", "Carla Mendes", "Felipe Almeida", "Heitor Barbosa", "Karina Nogueira"}},
      {{{"pQuebra", "0"}, {"poStep_1", "2"}},
       {"Felipe Almeida", "Karina Nogueira", "Ana Paula Souza", "Heitor Barbosa", "Carla Mendes"}},
      {{{"pQuebra", "1"}, {"poStep_1", "2"}},
       {"Felipe Almeida", "Karina Nogueira", "Heitor Barbosa", "Carla Mendes", "Ana Paula Souza"}},
      {{{"pQuebra", "1"}, {"poStep_1", "2"}, {"pQuebraSituacao", "1"}},
       {"Karina Nogueira", "Heitor Barbosa", "Carla Mendes", "Felipe Almeida", "Ana Paula Souza"}},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    Periodo(tx);
    // contract: registration number (1 is of establishment 2, the others of 1)
    struct Contrato {
      int codigo;
      const char* chapeira;
      rtl::TDateTime local;
    };
    for (const Contrato& k : {Contrato{1, "C1", EncodeDate(2015, 1, 1)}, Contrato{3, "Z3", EncodeDate(2017, 3, 1)},
                              Contrato{6, "A6", EncodeDate(2020, 6, 1)}, Contrato{8, "M8", EncodeDate(2022, 8, 1)},
                              Contrato{11, "B11", EncodeDate(2017, 11, 1)}}) {
      if (k.codigo != 8)
        tx.Insert("FUNCPERCALCULO", {{"CODIGOEMPRESA", 1},
                                     {"CODIGOPERCALCULO", 202490},
                                     {"CODIGOFUNCCONTR", k.codigo},
                                     {"DATALOCAL", k.local}});
      tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1},
                                  {"CODIGOPERCALCULO", 202490},
                                  {"CODIGOFUNCCONTR", k.codigo},
                                  {"CODIGOEVENTO", 1},
                                  {"REFEREVENTO", 30},
                                  {"VALOREVENTO", 1000},
                                  {"BASEEVENTO", 0}});
      tx.Exec("UPDATE FUNCCONTRATO SET MATRICULA = '" + std::string(k.chapeira) +
              "' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = " + std::to_string(k.codigo));
    }
    tx.Insert("AFASTAMENTO", {{"CODIGOEMPRESA", 1},
                              {"CODIGOFUNCCONTR", 6},
                              {"DATAAFAST", EncodeDate(2024, 2, 5)},
                              {"CODIGOSIT", 3}});
    const auto r = Rodar(Fixture(c.parametros));
    EXPECT_EQ(Objeto(r, 8, "etqNome"), c.nomes) << c.parametros.size();
  }
}

// Companies follow their code unless asked to follow their name.
TEST_F(CalculoEvento, CompanyOrder) {
  const auto empresa2 = [](const Textos& nomes) {
    Textos s;
    const std::set<std::string> daEmpresa2{"Nicolas Araújo", "Paulo César Dias", "Queila Moraes", "Rafael Pires",
                                           "Sofia Carvalho", "Tiago Monteiro", "Ulisses Batista", "Wagner Tavares"};
    for (const auto& n : nomes) s.push_back(daEmpresa2.count(n) ? "2" : "1");
    return s;
  };
  // Company 1 (19 contracts) before company 2 (8) by code; company 2 ("Colégio
  // Ipê") first by name.
  Textos porCodigo(19, "1"), porNome(8, "2");
  porCodigo.insert(porCodigo.end(), 8, "2");
  porNome.insert(porNome.end(), 19, "1");
  EXPECT_EQ(empresa2(Objeto(Rodar({{"pQuebra", "0"}}), 8, "etqNome")), porCodigo);
  EXPECT_EQ(empresa2(Objeto(Rodar({{"pQuebra", "0"}, {"pOrdenarEmpresa", "1"}}), 8, "etqNome")), porCodigo);
  EXPECT_EQ(empresa2(Objeto(Rodar({{"pQuebra", "0"}, {"pOrdenarEmpresa", "2"}}), 8, "etqNome")), porNome);
}

// A company break ends the page and numbers the next company's pages from 1.
TEST_F(CalculoEvento, CompanyBreakStartsANewPageNumberedFromOne) {
  const auto r = Rodar({{"pQuebra", "0"}, {"pTipo", "2"}});
  int primeira = -1;
  for (size_t i = 0; i < r.Document.Pages.size() && primeira < 0; ++i)
    for (const auto& sec : r.Document.Pages[i].Sections)
      for (const auto& o : sec.Objects)
        if (sec.Number == 8 && o.Name == "etqNome" && o.Text == "Queila Moraes") primeira = static_cast<int>(i);
  ASSERT_GT(primeira, 0);
  const auto& pagina = r.Document.Pages[static_cast<size_t>(primeira)];
  EXPECT_EQ(pagina.Number, 1);
  // Nothing of company 1 on company 2's first page.
  for (const auto& sec : pagina.Sections)
    for (const auto& o : sec.Objects) EXPECT_EQ(o.Text.find("Total Empresa: 1"), std::string::npos);
  EXPECT_GT(r.Document.Pages[static_cast<size_t>(primeira - 1)].Number, 0);
}

// pSepAnSi puts the totals of every level above the innermost on a page of
// their own in the detailed listing.
TEST_F(CalculoEvento, SeparateDetailFromSummary) {
  for (const bool separar : {false, true}) {
    krwtest::TestTransaction tx;
    Periodo(tx, 2);
    Evento(tx, 1, 1000);
    const auto r = Rodar(Fixture({{"pQuebra", "1"}, {"pTipo", "2"}, {"pSepAnSi", separar ? "1" : "0"}}));
    std::vector<int> paginasTotal;  // establishment, then company
    for (size_t i = 0; i < r.Document.Pages.size(); ++i)
      for (const auto& sec : r.Document.Pages[i].Sections)
        if (sec.Number == 15) paginasTotal.push_back(static_cast<int>(i));
    ASSERT_EQ(paginasTotal.size(), 2u);
    EXPECT_EQ(paginasTotal[1], paginasTotal[0] + (separar ? 1 : 0)) << separar;
  }
}

// Striping off ("1" means the lines keep their own colours): the report
// paints nothing; otherwise every section it prints is painted white.
TEST_F(CalculoEvento, Striping) {
  krwtest::TestTransaction tx;
  Periodo(tx, 2);
  Evento(tx, 1, 1000);
  Evento(tx, 2, 100);
  Evento(tx, 101, 50);
  for (const char* zebrar : {"0", "1"}) {
    const auto r = Rodar(Fixture({{"pZebrarLinha", zebrar}, {"pTipo", "2"}}));
    std::vector<std::string> cores10, outras;
    for (const auto& p : r.Document.Pages)
      for (const auto& sec : p.Sections) (sec.Number == 10 || sec.Number == 13 ? cores10 : outras).push_back(sec.Color);
    ASSERT_FALSE(cores10.empty());
    if (std::string(zebrar) == "1") {
      for (const auto& c : outras) EXPECT_NE(c, "$FFFFFF") << zebrar;
    } else {
      for (const auto& c : cores10) EXPECT_EQ(c, "$FFFFFF") << zebrar;
      for (const auto& c : outras) EXPECT_EQ(c, "$FFFFFF") << zebrar;
    }
  }
}

// A cancel ends the walk: no group totals follow, and a later run of the
// same plug-in prints in full.
TEST_F(CalculoEvento, CancelPrintsNoFurtherTotals) {
  krwhost::RunOptions o;
  o.Deliverable = "krolORCalculoEvento";
  o.Params = {{"pQuebra", "0"}, {"pTipo", "2"}};
  o.Progress = [](int, int) { return true; };
  const auto r = krwhost::RunReport(o);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(Objeto(r, 8, "etqNome").size(), 1u);
  EXPECT_EQ(Conta(r, 15), 0);
  EXPECT_EQ(Conta(r, 16), 0);
  const auto inteiro = Rodar({{"pQuebra", "0"}, {"pTipo", "2"}});
  EXPECT_EQ(Objeto(inteiro, 8, "etqNome").size(), 27u);
  EXPECT_EQ(Conta(inteiro, 15), 3);  // one total per company
}

}  // namespace
