// The summarised INSS statement through the host path on the sample
// database (competence 01/2024): the break tree by grouping choice, the
// relief block under the page header, the GPS block and its net, the
// self-employed recalculation, the period check and the event-5043 notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "PageLayout.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "krolORDemonstrativoINSSResumido.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"

namespace {

using krwtest::ParamValues;
using Textos = std::vector<std::string>;

Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& nome) {
  return krwtest::TextosDoObjeto(r.Document, secao, nome);
}
std::vector<int> Ordem(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) out.push_back(s.Number);
  return out;
}
bool Algum(const Textos& t, const std::string& inicio) {
  for (const auto& s : t)
    if (s.rfind(inicio, 0) == 0) return true;
  return false;
}

class DemonstrativoINSS : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  krwhost::RunResult Rodar(ParamValues p) {
    return krwtest::RunReport("krolORDemonstrativoINSSResumido", std::string(), p);
  }
};

TEST(GPSLiquido, BelowTheMinimumTheCompensationIsNotApplied) {
  struct Caso {
    double a, c, m;
    int imprimirDebito;
    double liquido;
  };
  for (const Caso& k : {Caso{20, 6, 0, 0, 14}, Caso{12, 6, 0, 1, 12}, Caso{16, 6, 0, 0, 10}, Caso{20, 6, 2, 0, 12},
                        // Formerly a + (a - c) - m = 18: the amount counted twice.
                        Caso{12, 6, 0, 0, 12}, Caso{12, 6, 0, 2, 12}}) {
    EXPECT_DOUBLE_EQ(TkrolORDemonstrativoINSSResumido::LiquidoGPS(k.a, k.c, k.m, k.imprimirDebito), k.liquido)
        << k.a << " " << k.c << " " << k.m << " " << k.imprimirDebito;
  }
}

TEST_F(DemonstrativoINSS, BreakTreeByGroupingChoice) {
  struct Caso {
    std::string quebra;
    bool filial, tipoContrato, organograma, categoria;
  };
  for (const Caso& k : {Caso{"0", false, true, false, false}, Caso{"1", true, true, false, false},
                        Caso{"2", true, true, false, false}, Caso{"4", true, true, true, false},
                        Caso{"5", false, true, false, false}, Caso{"6", false, false, false, true}}) {
    auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoPerCalculo", "202401"}, {"pQuebra", k.quebra}});
    const auto cab = Objeto(r, 11, "etq11R0");
    EXPECT_EQ(Algum(cab, "Filial: "), k.filial) << k.quebra;
    EXPECT_EQ(Algum(cab, "Tipo Contrato: "), k.tipoContrato) << k.quebra;
    EXPECT_EQ(Algum(cab, "Organograma: "), k.organograma) << k.quebra;
    EXPECT_EQ(Algum(cab, "  Categoria: Empregado"), k.categoria) << k.quebra;
    // The company level prints no total line of its own.
    for (const auto& t : Objeto(r, 13, "etq13R0")) EXPECT_NE(t.rfind("Total ", 0), 0u) << t;
    // One GPS block, after the company and calculation-type total.
    EXPECT_EQ(Objeto(r, 18, "etqGPS").size(), 1u) << k.quebra;
  }
}

// The rates printed are the largest reference among the contract's events of
// the INSS structures of its period (07.01.01 and the vacation's 07.01.03;
// the 13th salary's 98.02.04), whatever its other events hold.
TEST_F(DemonstrativoINSS, RatesAreTheReferencesOfTheINSSEvents) {
  krwtest::TestTransaction tx;
  const rtl::Variant compet(rtl::EncodeDate(2030, 1, 1));
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1083}, {"NOMEEMPRESA", "Empresa Alíquotas"}});
  tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1083}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Sede"}});
  tx.Insert("CFGEMPRESAROLOPCAO", {{"CODIGOEMPRESA", 1083}, {"DATAINICIAL", compet}, {"OPCAO", "PorteEmp"},
                                   {"VALOR", "1"}, {"DATAOPCAO", compet}, {"PORTEEMP", 1}, {"QUEBRAGPS", 0}});
  tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1083}, {"CODIGOPERCALCULO", 202450}, {"CODIGOTIPOCALC", 1},
                               {"DESCRPERCALCULO", "Mensal"}, {"COMPET", compet}, {"DATAINICIAL", compet},
                               {"DATAFINAL", rtl::Variant(rtl::EncodeDate(2030, 1, 31))}});
  for (int c = 1; c <= 2; ++c) {
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", 360 + c}, {"NOMEFUNC", "Empregado " + std::to_string(c)}});
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1083}, {"CODIGOFUNCCONTR", c}, {"CODIGOFUNC", 360 + c},
                               {"NOMEFUNC", "Empregado " + std::to_string(c)},
                               {"DATAADM", rtl::Variant(rtl::EncodeDate(2020, 1, 1))}});
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1083}, {"CODIGOPERCALCULO", 202450}, {"CODIGOFUNCCONTR", c},
                                 {"SEQ", 1}, {"CODIGOESTAB", 1}, {"BASEINSSFUNC", 1000.0}, {"VALORINSS", 90.0}});
  }
  auto evento = [&](int contrato, int codigo, double refer) {
    tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 1083}, {"CODIGOPERCALCULO", 202450}, {"CODIGOFUNCCONTR", contrato},
                                {"CODIGOEVENTO", codigo}, {"REFEREVENTO", refer}, {"VALOREVENTO", 10.0}});
  };
  evento(1, 1, 30);    // the salary's days: no INSS structure
  evento(1, 901, 9);   // 07.01.01
  evento(1, 905, 12);  // 07.01.03, the vacation's
  evento(1, 903, 7.5); // 98.02.04, the 13th salary's
  evento(2, 901, 7.5);
  auto r = Rodar({{"pCodigoEmpresa", "1083"}, {"pCompetencia", "01/01/2030"}});
  EXPECT_EQ(Objeto(r, 12, "etq12R4"), (Textos{"12,00", "7,50"}));
  EXPECT_EQ(Objeto(r, 12, "etq12R8"), (Textos{"7,50", "0,00"}));

  // With no event left in the 13th salary's structures its rate is 0,00 and
  // the other rate stands.
  tx.Exec("UPDATE EVENTO SET CODIGOESTRUT = '09.09.99' WHERE CODIGOESTRUT IN ('07.01.02', '98.02.04')");
  auto semEventos = Rodar({{"pCodigoEmpresa", "1083"}, {"pCompetencia", "01/01/2030"}});
  EXPECT_EQ(Objeto(semEventos, 12, "etq12R4"), (Textos{"12,00", "7,50"}));
  EXPECT_EQ(Objeto(semEventos, 12, "etq12R8"), (Textos{"0,00", "0,00"}));
}

TEST_F(DemonstrativoINSS, ATaxRowWithoutItsUnitTakesTheWorkplaceInForce) {
  krwtest::TestTransaction tx;
  const rtl::Variant compet(rtl::EncodeDate(2030, 1, 1));
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1084}, {"NOMEEMPRESA", "Empresa Lotações"}});
  tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1084}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Sede"}});
  tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1084}, {"CODIGOESTAB", 2}, {"NOMEESTAB", "Filial Sul"}});
  for (const auto& [classif, descr] : {std::pair{"01", "Própria"}, std::pair{"02", "Em vigor"}, std::pair{"03", "Futura"}})
    tx.Insert("ORGANOGRAMA", {{"CODIGOEMPRESA", 1084}, {"CLASSIFORGAN", classif}, {"DESCRORGAN", descr}});
  tx.Insert("CFGEMPRESAROLOPCAO", {{"CODIGOEMPRESA", 1084}, {"DATAINICIAL", compet}, {"OPCAO", "PorteEmp"},
                                   {"VALOR", "1"}, {"DATAOPCAO", compet}, {"PORTEEMP", 1}, {"QUEBRAGPS", 0}});
  tx.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 1084}, {"CODIGOPERCALCULO", 202451}, {"CODIGOTIPOCALC", 1},
                               {"DESCRPERCALCULO", "Mensal"}, {"COMPET", compet}, {"DATAINICIAL", compet},
                               {"DATAFINAL", rtl::Variant(rtl::EncodeDate(2030, 1, 31))}});
  // Contract 1 has its own unit and establishment, 2 lacks the unit, 3 the
  // establishment. Each moved to establishment 2, unit 02 in 2020 and to
  // unit 03 after the competence.
  struct Linha {
    int contrato;
    rtl::Variant estab, classif;
  };
  for (const Linha& l : {Linha{1, 1, "01"}, Linha{2, 1, rtl::Variant()}, Linha{3, rtl::Variant(), "01"}}) {
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", 370 + l.contrato}, {"NOMEFUNC", "Lotado " + std::to_string(l.contrato)}});
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1084}, {"CODIGOFUNCCONTR", l.contrato}, {"CODIGOFUNC", 370 + l.contrato},
                               {"NOMEFUNC", "Lotado " + std::to_string(l.contrato)},
                               {"DATAADM", rtl::Variant(rtl::EncodeDate(2020, 1, 1))}});
    tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1084}, {"CODIGOFUNCCONTR", l.contrato},
                            {"DATATRANSF", rtl::Variant(rtl::EncodeDate(2020, 1, 1))}, {"CODIGOESTAB", 2},
                            {"CLASSIFORGAN", "02"}});
    tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1084}, {"CODIGOFUNCCONTR", l.contrato},
                            {"DATATRANSF", rtl::Variant(rtl::EncodeDate(2030, 2, 1))}, {"CODIGOESTAB", 1},
                            {"CLASSIFORGAN", "03"}});
    tx.Insert("IMPOSTOCALCULO", {{"CODIGOEMPRESA", 1084}, {"CODIGOPERCALCULO", 202451}, {"CODIGOFUNCCONTR", l.contrato},
                                 {"SEQ", 1}, {"CODIGOESTAB", l.estab}, {"CLASSIFORGAN", l.classif},
                                 {"BASEINSSFUNC", 1000.0}, {"VALORINSS", 75.0}});
  }
  auto r = Rodar({{"pCodigoEmpresa", "1084"}, {"pCompetencia", "01/01/2030"}, {"pQuebra", "4"}});
  Textos niveis;
  for (const auto& t : Objeto(r, 11, "etq11R0"))
    if (t.rfind("Filial", 0) == 0 || t.rfind("Organograma", 0) == 0) niveis.push_back(t);
  EXPECT_EQ(niveis, (Textos{"Filial: 1 - Sede", "Organograma: 01 - Própria", "Organograma: 02 - Em vigor",
                            "Filial: 2 - Filial Sul", "Organograma: 01 - Própria"}));
}

TEST_F(DemonstrativoINSS, OneLinePerEmployeeAndReliefBlockUnderTheHeader) {
  auto r = Rodar({{"pCodigoEmpresa", "1;2"}, {"pCodigoPerCalculo", "202401"}});
  const auto ordem = Ordem(r);
  // Company 1 (no relief): section 9 alone after its header; company 2
  // (size 11): the relief figures, then section 9.
  ASSERT_GE(ordem.size(), 3u);
  EXPECT_EQ((std::vector<int>{ordem[0], ordem[1]}), (std::vector<int>{1, 9}));
  bool alivio = false;
  for (size_t i = 0; i + 2 < ordem.size(); ++i) alivio = alivio || (ordem[i] == 1 && ordem[i + 1] == 8 && ordem[i + 2] == 9);
  EXPECT_TRUE(alivio);
  EXPECT_EQ(Objeto(r, 8, "etqDeson").at(0),
            "Desoneração - Receita bruta não substituída: 78.400,00   Receita bruta total: 112.000,00   Fator: 0,7000   "
            "Alíquota aplicada: 0,14000   Opção: 01/01/2023");
}

TEST_F(DemonstrativoINSS, SelfEmployedShareFromService9062ElseAsQueried) {
  // Company 2 uses the social-charges calculation: its self-employed
  // worker's employer share is his service-9062 line (20 % of 2.000,00
  // under January's relief factor 0,7: 280,00), not the query's 20 %
  // (400,00), whichever company the selection lists first.
  auto parte = [&](const std::string& empresas) {
    auto r = Rodar({{"pCodigoEmpresa", empresas}, {"pCodigoPerCalculo", "202401"}});
    const auto nomes = Objeto(r, 12, "etq12R1");
    const auto partes = Objeto(r, 12, "etq12R16");
    for (size_t i = 0; i < nomes.size(); ++i)
      if (nomes[i] == "Carlos Prestador Autônomo") return partes[i];
    return std::string("(none)");
  };
  for (const char* empresas : {"2", "1;2", "2;1"}) EXPECT_EQ(parte(empresas), "280,00") << empresas;
  krwtest::TestTransaction tx;
  tx.Exec("DELETE FROM TERCEIROPGTOSERVICO WHERE CODIGOSERVICO = 9062");
  EXPECT_EQ(parte("2"), "400,00");
}

TEST_F(DemonstrativoINSS, CompanyGPSIsTheSameAloneOrWithOthers) {
  // Company 2, January's monthly payroll, under payroll-tax relief (70 % of
  // its revenue not substituted): employees' base 24.575,37 and INSS
  // 2.296,62 (each by the 2024 bands; the teacher dismissed on 31/01 is in
  // the terminations' period); the employer's 20 % x 0,7 = 14 % (3.440,5518),
  // RAT 2 % x FAP 1 (491,5074) and third parties 5,8 % (1.425,37146) on that
  // base; the self-employed worker's 11 % of his 2.000,00 (service 9050,
  // 220,00) and the employer's 14 % of it, 280,00: 3.440,55 + 491,51 +
  // 1.425,37 + 280,00 + 2.296,62 + 220,00 = 8.154,05. Net: the same, company
  // 2 booked no compensation and paid no family allowance for January. Alone
  // or beside company 1, the same.
  for (const char* empresas : {"2", "1;2", "2;1"}) {
    auto r = Rodar({{"pCodigoEmpresa", empresas}, {"pCodigoPerCalculo", "202401"}});
    const auto inss = Objeto(r, 18, "etqGPSInss");
    const auto liquido = Objeto(r, 18, "etqGPSLiq");
    ASSERT_FALSE(inss.empty()) << empresas;
    // Company 2's block is its last one whichever order the selection gives.
    EXPECT_EQ(inss.back(), "INSS: 8.154,05") << empresas;
    EXPECT_EQ(liquido.back(), "Líquido a recolher: 8.154,05") << empresas;
  }
}

TEST_F(DemonstrativoINSS, SelfEmployedBaseAndINSSFromTheirServices) {
  // March 2024, company 1: the payments store no amount of their own; the
  // GPS base is service 9066 (Roberto Nascimento 1.000,00; Sandra Vieira
  // 800,00 and 450,00 in two payments), the worker's INSS services 9050 net
  // of what was withheld (110,00; 88,00), the employer's 20 % of the base:
  // 200,00 + 250,00 = 450,00.
  struct Linha {
    std::string nome, base, inss, parte;
  };
  auto linhas = [&](const ParamValues& p) {
    auto r = Rodar(p);
    std::vector<Linha> out;
    const auto nomes = Objeto(r, 12, "etq12R1"), bases = Objeto(r, 12, "etq12R2"), inss = Objeto(r, 12, "etq12R5"),
               partes = Objeto(r, 12, "etq12R16");
    for (size_t i = 0; i < nomes.size(); ++i) out.push_back({nomes[i], bases[i], inss[i], partes[i]});
    return out;
  };
  auto achar = [](const std::vector<Linha>& ls, const std::string& inicio) {
    for (const auto& l : ls)
      if (l.nome.rfind(inicio, 0) == 0) return l;
    return Linha{"(none)", "", "", ""};
  };
  const auto marco = linhas({{"pCodigoEmpresa", "1"}, {"pCompetencia", "01/03/2024"}, {"pListar", "2"}});
  ASSERT_EQ(marco.size(), 2u);
  const Linha roberto = achar(marco, "Roberto Nascimento"), sandra = achar(marco, "Sandra Vieira");
  EXPECT_EQ((std::vector<std::string>{roberto.base, roberto.inss, roberto.parte}),
            (std::vector<std::string>{"1.000,00", "110,00", "200,00"}));
  EXPECT_EQ((std::vector<std::string>{sandra.base, sandra.inss, sandra.parte}),
            (std::vector<std::string>{"1.250,00", "88,00", "250,00"}));
  // February: Roberto Nunes's 2.500,00 and his 275,00 INSS (11 %); Silvana
  // Prado's rural sale of 1.500,00 the 1,5 % the buyer withheld, 22,50, and
  // no employer share.
  const auto fevereiro = linhas({{"pCodigoEmpresa", "1"}, {"pCompetencia", "01/02/2024"}});
  const Linha nunes = achar(fevereiro, "Roberto Nunes"), silvana = achar(fevereiro, "Silvana Prado");
  EXPECT_EQ((std::vector<std::string>{nunes.base, nunes.inss}), (std::vector<std::string>{"2.500,00", "275,00"}));
  EXPECT_EQ((std::vector<std::string>{silvana.base, silvana.inss, silvana.parte}),
            (std::vector<std::string>{"1.500,00", "22,50", "0,00"}));
  // Company 2, January: Carlos's 2.000,00, INSS 220,00, share 280,00 (9062).
  const Linha carlos = achar(linhas({{"pCodigoEmpresa", "2"}, {"pCodigoPerCalculo", "202401"}}), "Carlos Prestador");
  EXPECT_EQ((std::vector<std::string>{carlos.base, carlos.inss, carlos.parte}),
            (std::vector<std::string>{"2.000,00", "220,00", "280,00"}));
}

TEST_F(DemonstrativoINSS, GPSBlockSubtractsTheCompanysCompensationsOnce) {
  // The GPS debits carry the compensations the establishments booked for the
  // competence: company 1's head office 150,00 of its 2023 overpayment in
  // January 2024 (a monthly debit); company 2 none.
  auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pCodigoPerCalculo", "202401"}});
  EXPECT_EQ(Objeto(r, 18, "etqGPSComp"), Textos{"Compensação: 0,00"});
  EXPECT_EQ(Objeto(r, 18, "etqGPSMObra"), Textos{"Comp. mão de obra: 0,00"});
  auto r1 = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoPerCalculo", "202401"}});
  EXPECT_EQ(Objeto(r1, 18, "etqGPSComp"), Textos{"Compensação: 150,00"});
  // The whole competence: the monthly payroll's block and the terminations'
  // collect in the one monthly GPS, which subtracts the 150,00 once, in the
  // first block.
  auto todos = Rodar({{"pCodigoEmpresa", "1"}});
  EXPECT_EQ(Objeto(todos, 18, "etqGPSComp"), (Textos{"Compensação: 150,00", "Compensação: 0,00"}));
  const auto inss = Objeto(todos, 18, "etqGPSInss"), liquido = Objeto(todos, 18, "etqGPSLiq");
  ASSERT_EQ(inss.size(), 2u);
  EXPECT_EQ(krwtest::Centavos(liquido[0]), krwtest::Centavos(inss[0]) - 15000);
  EXPECT_EQ(krwtest::Centavos(liquido[1]), krwtest::Centavos(inss[1]));
}

TEST_F(DemonstrativoINSS, OwnRowsOpenNoOtherCompanyGPSBlock) {
  // Grouping 3, company 1 (own employees only): no total of an other
  // company, no grouped block; the company's GPS once, after its
  // calculation-type total (21.094,24, worked out below).
  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoPerCalculo", "202401"}, {"pQuebra", "3"}});
  EXPECT_EQ(Objeto(r, 18, "etqGPS"), Textos{"Resumo GPS"});
  EXPECT_EQ(Objeto(r, 18, "etqGPSInss"), Textos{"INSS: 21.094,24"});
  for (const auto& t : Objeto(r, 13, "etq13R0")) {
    EXPECT_EQ(t.find("Outra Empresa"), std::string::npos) << t;
    EXPECT_EQ(t.find("POSSUIGPS"), std::string::npos) << t;
  }
}

TEST_F(DemonstrativoINSS, OtherCompanyWithOwnGPSPrintsItsBlockApart) {
  // March 2024, company 1: contracts 11 (Karina Nogueira) and 12 (Lucas
  // Ribeiro, two tax rows) work for other company 920, which collects its own
  // GPS (debit 37): Karina 562,06 + 1.061,77 + 106,18 + 307,91 = 2.037,92,
  // Lucas (365,72 + 243,81) + 1.129,58 + 112,95 + 327,58 = 2.179,64; 4.217,56.
  const ParamValues base{{"pCodigoEmpresa", "1"}, {"pCompetencia", "01/03/2024"}, {"pCodigoPerCalculo", "202404"}};
  ParamValues porOutra = base;
  porOutra.push_back({"pQuebra", "3"});
  auto r = Rodar(porOutra);
  EXPECT_TRUE(Algum(Objeto(r, 11, "etq11R0"), "Outra Empresa: 920 - Construtora Parceira Ltda"));
  const auto inss = Objeto(r, 18, "etqGPSInss");
  ASSERT_EQ(inss.size(), 2u);
  EXPECT_EQ(inss[0], "INSS: 4.217,56");
  const auto totais = Objeto(r, 13, "etq13R0");
  EXPECT_EQ(std::count(totais.begin(), totais.end(), "        Total Outra Empresa"), 1);
  // The company's own GPS is the whole type's less 920's.
  auto filial = Rodar(base);
  const auto todo = Objeto(filial, 18, "etqGPSInss");
  ASSERT_EQ(todo.size(), 1u);
  EXPECT_EQ(krwtest::Centavos(inss[1]), krwtest::Centavos(todo[0]) - 421756);
  // A building work (an other company registered by its CEI) heads its rows
  // under grouping 6.
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE OUTRAEMPRESA SET TIPOINSCR = 2 WHERE CODIGOOUTEMP = 920");
  ParamValues porCategoria = base;
  porCategoria.push_back({"pQuebra", "6"});
  EXPECT_TRUE(Algum(Objeto(Rodar(porCategoria), 11, "etq11R0"),
                    "Obra :920 - Construtora Parceira Ltda Inscr. Federal 77666555000144"));
}

TEST_F(DemonstrativoINSS, OtherCompaniesWithoutOwnGPSShareAGroupedBlock) {
  // Company 2's self-employed worker paid through other company 910.
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE TERCEIROPGTO SET CODIGOOUTEMP = 910 WHERE CODIGOEMPRESA = 2 AND CODIGOTERC = 1");
  struct Caso {
    const char* possuiGPS;
    Textos blocos;
  };
  for (const Caso& k : {Caso{"0", {"Resumo GPS Agrupada", "Resumo GPS"}}, Caso{"1", {"Resumo GPS", "Resumo GPS"}}}) {
    tx.Exec(std::string("UPDATE OUTRAEMPEMP SET POSSUIGPS = '") + k.possuiGPS +
            "' WHERE CODIGOEMPRESA = 2 AND CODIGOOUTEMP = 910");
    auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pCodigoPerCalculo", "202401"}, {"pQuebra", "3"}});
    EXPECT_EQ(Objeto(r, 18, "etqGPS"), k.blocos) << k.possuiGPS;
    EXPECT_TRUE(Algum(Objeto(r, 11, "etq11R0"), "Outra Empresa: 910 - ")) << k.possuiGPS;
    for (const auto& t : Objeto(r, 13, "etq13R0")) EXPECT_EQ(t.find("POSSUIGPS"), std::string::npos) << t;
  }
}

TEST_F(DemonstrativoINSS, RatesApplyToTheGroupsBaseNotToRoundedLines) {
  // Two employees of base 100,25 at RAT 2 % x FAP 1: 2,005 each. The payroll
  // stored 2,01 and 2,00 (each row the rounded running total less the one
  // before it); the lines print them and the total is 2 % of 200,50 = 4,01
  // (not 4,02).
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, COMPET) VALUES (1, 202495, 1, "
          "DATE '2026-06-01')");
  for (int contrato : {2, 3}) {
    tx.Exec("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, REFEREVENTO, "
            "VALOREVENTO, BASEEVENTO) VALUES (1, 202495, " + std::to_string(contrato) + ", 901, 7.5, 7.52, 100.25)");
    tx.Exec("INSERT INTO IMPOSTOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOESTAB, BASEINSSEMP, "
            "INSSPARTESAT) VALUES (1, 202495, " + std::to_string(contrato) + ", 1, 100.25, " +
            (contrato == 2 ? "2.01" : "2.00") + ")");
  }
  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pCompetencia", "01/06/2026"}, {"pCodigoPerCalculo", ""}});
  EXPECT_EQ(Objeto(r, 12, "etq12R12"), (Textos{"2,01", "2,00"}));
  ASSERT_FALSE(Objeto(r, 13, "EtiqRatFap").empty());
  EXPECT_EQ(Objeto(r, 13, "EtiqRatFap").back(), "4,01");
  // The sample's January, company 1, by establishment (each rounds its own
  // shares): the head office's INSS bases 39.186,09 (contract 3's 567,93 with
  // the 24 January days of her vacation receipt, 2.596,26: INSS 278,52 on
  // 3.164,19; the director 206's 8.000,00, INSS 856,46, 11 % of the ceiling),
  // the branch's 18.828,18. INSS 3.813,85 + 1.830,97 = 5.644,82; the
  // employer's 20 % on every base, 7.837,22 + 3.765,64 = 11.602,86; RAT 2 %
  // and third parties 5,8 % on the employees' alone (31.186,09 and
  // 18.828,18: no RAT nor third parties on a director's pro-labore), 623,72 +
  // 376,56 = 1.000,28 and 1.808,79 + 1.092,03 = 2.900,82: 21.148,78. The
  // family allowance paid (one child at the 2024 table's 62,04) deducts:
  // 21.086,74. Silvana Prado's rural sale of 500,00 adds the 1,5 % withheld,
  // 7,50, and no employer share: 21.094,24.
  auto s = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoPerCalculo", "202401"}});
  EXPECT_EQ(Objeto(s, 13, "EtiqRatFap").back(), "1.000,28");
  EXPECT_EQ(Objeto(s, 13, "EtiqSalFamilia").back(), "62,04");
  EXPECT_EQ(Objeto(s, 18, "etqGPSInss"), Textos{"INSS: 21.094,24"});
}

TEST_F(DemonstrativoINSS, GroupingPeriodPrintsItsSubPeriodsUnderACompetenceLevel) {
  // The grouping period 202330 (type 9, January 2024) has no rows of its
  // own; its differences of November and December 2023 carry the INSS. With
  // or without the period, its rows print under their competences, one line
  // per employee and competence; the other types' blocks get no competence
  // level.
  auto linhas = Kutildb::ExecutarSQL(
      "SELECT COUNT(*) FROM IMPOSTOCALCULO WHERE CODIGOEMPRESA = 2 AND CODIGOPERCALCULO IN (202331, 202332)");
  ASSERT_GT(linhas->Fields(0).AsInteger(), 2);
  for (const char* periodo : {"202330", ""}) {
    auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pCodigoPerCalculo", periodo}});
    const auto cab = Objeto(r, 11, "etq11R0");
    EXPECT_EQ(std::count_if(cab.begin(), cab.end(), [](const std::string& t) { return t.rfind("Competência: ", 0) == 0; }),
              2)
        << periodo;
    EXPECT_TRUE(Algum(cab, "Competência: 11/2023")) << periodo;
    EXPECT_TRUE(Algum(cab, "Competência: 12/2023")) << periodo;
    int agrupadas = 0;
    bool tipo9 = false;
    for (const auto& p : r.Document.Pages)
      for (const auto& sec : p.Sections) {
        if (sec.Number == 1)
          for (const auto& o : sec.Objects)
            if (o.Name == "etqTipoCalc") tipo9 = o.Text.rfind("Tipo Cálculo: 9", 0) == 0;
        if (sec.Number == 12 && tipo9) ++agrupadas;
      }
    EXPECT_EQ(agrupadas, linhas->Fields(0).AsInteger()) << periodo;
    const auto totais = Objeto(r, 13, "etq13R0");
    EXPECT_EQ(std::count(totais.begin(), totais.end(), "        Total Competência"), 2) << periodo;
  }
}

TEST_F(DemonstrativoINSS, EveryPeriodOfTheCompetencePrintsItsGPSBlock) {
  // Each calculation type of the competence prints its block and its GPS:
  // the INSS of its tax rows, the 13th salary's, the employer, RAT x FAP,
  // third-party and financial-entity shares, less the allowances. Company 2,
  // January: the complementary period 202333 (type 7, its own grouping
  // period) 120,21 + 137,62 + 19,66 + 57,02 = 334,51. Company 1, March: the
  // vacation period 202408. December: the 13th salary 202410 (type 21), Ana
  // 140,82 + 360,00 + 36,00 + 104,40 and Felipe 305,07 + 677,09 + 67,71 +
  // 196,36: 1.887,45 (13th-salary bases 3.385,45 + 1.800,00). January's
  // terminations 202402: the 13th salary's bases 602,33 + 583,42.
  struct Caso {
    std::string empresa, competencia;
    int periodo;
    std::string tipo;
  };
  for (const Caso& k : {Caso{"2", "01/01/2024", 202333, "Tipo Cálculo: 7 - Complementar"},
                        Caso{"1", "01/03/2024", 202408, "Tipo Cálculo: 3 - Férias"},
                        Caso{"1", "01/12/2024", 202410, "Tipo Cálculo: 21 - 13º Salário Integral"},
                        Caso{"1", "01/01/2024", 202402, "Tipo Cálculo: 4 - Rescisão"}}) {
    auto soma = Kutildb::ExecutarSQL(
        "SELECT CAST(SUM(VALORINSS + VALORINSS13 + INSSPARTEEMP + INSSPARTESAT + INSSPARTETERC + INSSENTFINANC - "
        "SALFAMILIA - DEDUCAO) * 100 AS BIGINT) FROM IMPOSTOCALCULO WHERE CODIGOEMPRESA = " + k.empresa +
        " AND CODIGOPERCALCULO = " + std::to_string(k.periodo));
    auto r = Rodar({{"pCodigoEmpresa", k.empresa}, {"pCompetencia", k.competencia}, {"pCodigoPerCalculo", std::to_string(k.periodo)}});
    EXPECT_EQ(Objeto(r, 1, "etqTipoCalc").at(0), k.tipo);
    const auto inss = Objeto(r, 18, "etqGPSInss");
    ASSERT_EQ(inss.size(), 1u) << k.periodo;
    EXPECT_EQ(krwtest::Centavos(inss[0]), soma->Fields(0).AsInteger()) << k.periodo;
    // The last total is the company's; its 13th-salary base is the rows'.
    auto base13 = Kutildb::ExecutarSQL("SELECT CAST(SUM(BASEINSS13EMP) * 100 AS BIGINT) FROM IMPOSTOCALCULO WHERE "
                                       "CODIGOEMPRESA = " + k.empresa + " AND CODIGOPERCALCULO = " +
                                       std::to_string(k.periodo));
    EXPECT_EQ(krwtest::Centavos(Objeto(r, 13, "etqT5").back()), base13->Fields(0).AsInteger()) << k.periodo;
    // And in the whole competence's run, beside the other types.
    auto todos = Rodar({{"pCodigoEmpresa", k.empresa}, {"pCompetencia", k.competencia}});
    const auto tipos = Objeto(todos, 1, "etqTipoCalc");
    EXPECT_NE(std::find(tipos.begin(), tipos.end(), k.tipo), tipos.end()) << k.periodo;
  }
  EXPECT_EQ(Objeto(Rodar({{"pCodigoEmpresa", "2"}, {"pCodigoPerCalculo", "202333"}}), 18, "etqGPSInss"),
            Textos{"INSS: 334,51"});
  EXPECT_EQ(Objeto(Rodar({{"pCodigoEmpresa", "1"}, {"pCompetencia", "01/12/2024"}}), 18, "etqGPSInss"),
            Textos{"INSS: 1.887,45"});
}

TEST_F(DemonstrativoINSS, WideFiguresKeepAGapToTheNextColumn) {
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE IMPOSTOCALCULO SET BASEINSSEMP = 123456.78 WHERE CODIGOEMPRESA = 2 AND CODIGOPERCALCULO = 202401 "
          "AND CODIGOFUNCCONTR = 1");
  auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pCodigoPerCalculo", "202401"}, {"pQuebra", "3"}});
  // A figure ending in its cents and followed at once by a digit or sign is
  // two columns run together.
  const std::regex juntos("[0-9]\\.[0-9]{3},[0-9]{2}[-0-9]");
  const std::regex largo("[0-9]{3}\\.[0-9]{3},[0-9]{2}");
  int totaisLargos = 0;
  for (const auto& pagina : r.Document.Pages) {
    const auto grade = krwhost::LayoutPage(r.Document, pagina);
    for (size_t i = 0; i < grade.UsedRows(); ++i) {
      const std::string linha = grade.RowText(i);
      EXPECT_FALSE(std::regex_search(linha, juntos)) << linha;
      if (linha.find("Total") != std::string::npos && std::regex_search(linha, largo)) ++totaisLargos;
    }
  }
  // The six-digit totals are printed whole, not cut at their column.
  EXPECT_GT(totaisLargos, 0);
}

TEST_F(DemonstrativoINSS, PeriodOfAnotherCompetenceIsRefused) {
  // Bad input (exit 2), naming the parameter.
  try {
    Rodar({{"pCodigoPerCalculo", "202401"}, {"pCompetencia", "01/03/2024"}, {"pCodigoEmpresa", "1"}});
    FAIL();
  } catch (const krwhost::RunInputError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Parâmetro pCodigoPerCalculo: Período de cálculo informado não é da competência informada.");
  }
}

TEST_F(DemonstrativoINSS, Event5043WithoutBaseIsListedUnderItsTitle) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT) SELECT 5043, "
          "'Parte empresa 13º', '7', '0', '09.09.43' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM EVENTO WHERE "
          "CODIGOEVENTO = 5043)");
  tx.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", 2}, {"CODIGOPERCALCULO", 202401}, {"CODIGOFUNCCONTR", 3},
                              {"CODIGOEVENTO", 5043}, {"VALOREVENTO", 10.0}, {"BASEEVENTO", 0.0}});
  auto r = Rodar({{"pCodigoEmpresa", "2"}});
  bool achou = false;
  for (const auto& m : r.Messages) achou = achou || (m.Title == "Mensagem" && m.Text.find("Contrato: 3") != std::string::npos);
  EXPECT_TRUE(achou);
  std::string titulos;
  for (const auto& m : r.Messages) titulos += m.Text + "|";
  EXPECT_NE(titulos.find("Falta informações no evento interno 5043"), std::string::npos) << titulos;
}

}  // namespace

namespace {

// A 13th salary paid with the payroll of `compet` to contract 3 of company 2:
// employer's 13th base 1.000,00 (event 5043) in `avos` twelfths whose months
// `base` encodes, beside the month's INSS base.
void Lancar13(krwtest::TestTransaction& tx, int periodo, const std::string& compet, int avos, const std::string& base) {
  tx.Exec("INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, COMPET) VALUES (2, " +
          std::to_string(periodo) + ", 1, DATE '" + compet + "')");
  tx.Exec("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO, BASEEVENTO) VALUES (2, " + std::to_string(periodo) + ", 3, 901, 8, 240, 3000)");
  tx.Exec("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, REFEREVENTO, "
          "VALOREVENTO, BASEEVENTO) VALUES (2, " + std::to_string(periodo) + ", 3, 5043, " + std::to_string(avos) +
          ", 1000, " + base + ")");
  tx.Exec("INSERT INTO IMPOSTOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOESTAB, BASEINSSEMP, "
          "BASEINSSFUNC, VALORINSS, BASEINSS13EMP) VALUES (2, " + std::to_string(periodo) + ", 3, 1, 3000, 3000, 240, 1000)");
}
void Opcao(krwtest::TestTransaction& tx, const std::string& data, int porte) {
  tx.Exec("INSERT INTO CFGEMPRESAROLOPCAO (CODIGOEMPRESA, DATAINICIAL, OPCAO, VALOR, DATAOPCAO, PORTEEMP, QUEBRAGPS) "
          "VALUES (2, DATE '" + data + "', 'PorteEmp', '" + std::to_string(porte) + "', DATE '" + data + "', " +
          std::to_string(porte) + ", 3)");
}
// The month's revenue of company 2, over the sample's when it has one.
void Receita(krwtest::TestTransaction& tx, const std::string& mes, int total, int substituida) {
  tx.Exec("UPDATE OR INSERT INTO RECEITAEMPRESA (CODIGOEMPRESA, COMPET, RECEITATOTAL, RECEITASUBSTITUIDA, RECEITAANEXOIV) "
          "VALUES (2, DATE '" + mes + "', " + std::to_string(total) + ", " + std::to_string(substituida) +
          ", 0) MATCHING (CODIGOEMPRESA, COMPET)");
}

TEST_F(DemonstrativoINSS, ThirteenthShareMonthByMonthUnderReliefAndCutOffAfter2024) {
  krwtest::TestTransaction tx;
  // Size 2 (no employer share) from January 2024, relief (11) from June;
  // every month of 2024 has 30% of its revenue substituted, as 2023.
  Opcao(tx, "2024-01-01", 2);
  Opcao(tx, "2024-06-01", 11);
  for (int m = 2; m <= 12; ++m) Receita(tx, "2024-" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "-01", 100000, 30000);
  // Eight normal twelfths, January to August.
  Lancar13(tx, 202490, "2024-08-01", 8, "111111110000");
  Lancar13(tx, 202491, "2025-08-01", 8, "111111110000");

  auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pCompetencia", "01/08/2024"}});
  EXPECT_EQ(Objeto(r, 19, "etqTit19"), Textos{"Parte empresa do 13º salário na rescisão - 13º Prop por mês"});
  const auto meses = Objeto(r, 20, "etq20R1");
  ASSERT_EQ(meses.size(), 8u);
  EXPECT_EQ(meses.front(), "08/2024 - 13° Normal");
  EXPECT_EQ(meses.back(), "01/2024 - 13° Normal");
  // Relieved months: the accumulated factor times the rate; the months of
  // size 2: factor 1 and rate 0.
  EXPECT_EQ(Objeto(r, 20, "etq20R3"),
            (Textos{"0,7000", "0,7000", "0,7000", "1,0000", "1,0000", "1,0000", "1,0000", "1,0000"}));
  EXPECT_EQ(Objeto(r, 20, "etq20R4"),
            (Textos{"0,2000", "0,2000", "0,2000", "0,0000", "0,0000", "0,0000", "0,0000", "0,0000"}));
  EXPECT_EQ(Objeto(r, 20, "etq20R6"), (Textos{"17,50", "17,50", "17,50", "0,00", "0,00", "0,00", "0,00", "0,00"}));
  EXPECT_EQ(Objeto(r, 21, "etq21R1"), Textos{"1.000,00"});
  EXPECT_EQ(Objeto(r, 21, "etq21R2"), Textos{"Parte empresa: 52,50"});
  const auto resumo = Objeto(r, 22, "etq22");
  ASSERT_EQ(resumo.size(), 1u);
  EXPECT_EQ(resumo[0].rfind("Meses desonerados: 06,07,08 ", 0), 0u) << resumo[0];
  EXPECT_NE(resumo[0].find("Fator: 0,7000   Alíq. aplic.: 0,1400   Valor desonerado: 375,00   Total: 52,50"),
            std::string::npos)
      << resumo[0];

  // The same 13th salary in 2025 prints no block.
  auto r25 = Rodar({{"pCodigoEmpresa", "2"}, {"pCompetencia", "01/08/2025"}});
  EXPECT_FALSE(Objeto(r25, 12, "etq12R0").empty());
  EXPECT_TRUE(Objeto(r25, 19, "etqTit19").empty());
  EXPECT_TRUE(Objeto(r25, 20, "etq20R1").empty());
}

TEST_F(DemonstrativoINSS, ThirteenthShareFollowsTheContractsFirst5043RowByTheKey) {
  // Beside the line's eight twelfths (period 202490), a second event-5043
  // row of the same competence and type with three twelfths (June to
  // August): in a period of a lower code it comes first, in a higher one or
  // as a complement of 202490 it does not.
  struct Caso {
    int periodo, complementar;
    size_t meses;
  };
  for (const Caso& k : {Caso{202489, 0, 3}, Caso{202492, 0, 8}, Caso{202490, 1, 8}}) {
    krwtest::TestTransaction tx;
    Opcao(tx, "2024-01-01", 11);
    Lancar13(tx, 202490, "2024-08-01", 8, "111111110000");
    if (k.periodo != 202490)
      tx.Exec("INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, COMPET) VALUES (2, " +
              std::to_string(k.periodo) + ", 1, DATE '2024-08-01')");
    tx.Exec("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, REFEREVENTO, "
            "VALOREVENTO, BASEEVENTO, COMPLEMENTAR) VALUES (2, " + std::to_string(k.periodo) +
            ", 3, 5043, 3, 1000, 000001110000, " + std::to_string(k.complementar) + ")");
    auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pCompetencia", "01/08/2024"}});
    const auto meses = Objeto(r, 20, "etq20R1");
    EXPECT_EQ(meses.size(), k.meses) << k.periodo << " " << k.complementar;
    if (meses.empty()) continue;
    EXPECT_EQ(meses.front(), "08/2024 - 13° Normal") << k.periodo;
    EXPECT_EQ(meses.back(), k.meses == 3 ? "06/2024 - 13° Normal" : "01/2024 - 13° Normal") << k.periodo;
  }
}

TEST_F(DemonstrativoINSS, ThirteenthShareTotalAgreesWithItsLinesForSizes8And9) {
  krwtest::TestTransaction tx;
  // Size 8 with annex IV revenue from January, size 9 from April, relief
  // (11) from June; each month of 2024 has 100.000 of revenue, 30% of it
  // substituted, and January to March 40.000 of annex IV revenue, so the
  // year's annex IV factor is 0,1.
  Opcao(tx, "2024-01-01", 8);
  Opcao(tx, "2024-04-01", 9);
  Opcao(tx, "2024-06-01", 11);
  tx.Exec("UPDATE RECEITAEMPRESA SET RECEITATOTAL = 100000, RECEITASUBSTITUIDA = 30000, RECEITAANEXOIV = 40000 WHERE "
          "CODIGOEMPRESA = 2 AND COMPET = DATE '2024-01-01'");
  for (int m = 2; m <= 12; ++m)
    tx.Exec("UPDATE OR INSERT INTO RECEITAEMPRESA (CODIGOEMPRESA, COMPET, RECEITATOTAL, RECEITASUBSTITUIDA, "
            "RECEITAANEXOIV) VALUES (2, DATE '2024-" + std::string(m < 10 ? "0" : "") + std::to_string(m) +
            "-01', 100000, 30000, " + (m <= 3 ? "40000" : "0") + ") MATCHING (CODIGOEMPRESA, COMPET)");
  Lancar13(tx, 202490, "2024-08-01", 8, "111111110000");

  auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pCompetencia", "01/08/2024"}});
  // August to June relieved; May and April of size 9 without a termination
  // pay nothing; March to January pay on the annex IV share.
  EXPECT_EQ(Objeto(r, 20, "etq20R3"),
            (Textos{"0,7000", "0,7000", "0,7000", "1,0000", "1,0000", "0,1000", "0,1000", "0,1000"}));
  EXPECT_EQ(Objeto(r, 20, "etq20R6"), (Textos{"17,50", "17,50", "17,50", "0,00", "0,00", "2,50", "2,50", "2,50"}));
  EXPECT_EQ(Objeto(r, 21, "etq21R2"), Textos{"Parte empresa: 60,00"});
}

TEST_F(DemonstrativoINSS, ThirteenthShareTwelfthByTwelfthBeforeTheLawDate) {
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE FUNCCONTRATO SET DATAADM = DATE '2010-03-01' WHERE CODIGOEMPRESA = 2 AND CODIGOFUNCCONTR = 3");
  Opcao(tx, "2011-01-01", 11);
  Receita(tx, "2012-01-01", 200000, 50000);
  // One twelfth, January's.
  Lancar13(tx, 202490, "2012-01-01", 1, "100000000000");
  struct Caso {
    std::string detalhar;
    bool porAvo, porMes;
  };
  for (const Caso& k : {Caso{"1", true, false}, Caso{"0", false, true}}) {
    auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pCompetencia", "01/01/2012"}, {"pDetalharCalculo", k.detalhar}});
    EXPECT_EQ(!Objeto(r, 10, "etqTit13").empty(), k.porAvo) << k.detalhar;
    EXPECT_EQ(!Objeto(r, 19, "etqTit19").empty(), k.porMes) << k.detalhar;
    if (!k.porAvo) continue;
    Textos linha;
    for (int i = 1; i <= 8; ++i) linha.push_back(Objeto(r, 14, "etq14R" + std::to_string(i)).at(0));
    // The month's factor (150.000 of 200.000 not substituted) times the 20% rate.
    EXPECT_EQ(linha, (Textos{"01/2012", "1.000,00", "150.000,00", "200.000,00", "0,7500", "0,2000", "0,1500", "150,00"}));
    EXPECT_EQ(Objeto(r, 15, "etq15R4"), Textos{"150,00"});
    EXPECT_EQ(Objeto(r, 10, "etqTit13"), Textos{"Parte empresa do 13º salário na rescisão - 13º Prop por avo"});
  }
  // A 13th-salary calculation (type 21) counts in twelfths.
  tx.Exec("UPDATE PERIODOCALCULO SET CODIGOTIPOCALC = 21 WHERE CODIGOEMPRESA = 2 AND CODIGOPERCALCULO = 202490");
  auto r21 = Rodar({{"pCodigoEmpresa", "2"}, {"pCompetencia", "01/01/2012"}});
  EXPECT_EQ(Objeto(r21, 10, "etqTit13"), Textos{"Parte empresa do 13º salário na rescisão - Avo 13º por avo"});
}

TEST_F(DemonstrativoINSS, ConcurrentActivitiesPrintTheAnnexIVShareUnderTheHeader) {
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE OR INSERT INTO RECEITAEMPRESA (CODIGOEMPRESA, COMPET, RECEITATOTAL, RECEITASUBSTITUIDA, RECEITAANEXOIV) "
          "VALUES (1, DATE '2024-01-01', 50000, 0, 20000) MATCHING (CODIGOEMPRESA, COMPET)");
  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pCodigoPerCalculo", "202401"}});
  const auto ordem = Ordem(r);
  ASSERT_GE(ordem.size(), 3u);
  EXPECT_EQ((std::vector<int>{ordem[0], ordem[1], ordem[2]}), (std::vector<int>{1, 8, 9}));
  EXPECT_EQ(Objeto(r, 8, "etqDeson").at(0),
            "Desoneração - Receita bruta não substituída: 20.000,00   Receita bruta total: 50.000,00   Fator: 0,4000   "
            "Alíquota aplicada: 0,0800   Opção: 01/01/2024");
}

TEST(PeriodoApuracao, SixCasesAroundDecember2021) {
  using rtl::EncodeDate;
  const rtl::TDateTime nada(0), d21 = EncodeDate(2021, 12, 1), cc = EncodeDate(2021, 6, 1), c = EncodeDate(2022, 3, 1),
                       antes = EncodeDate(2021, 3, 1), dem = EncodeDate(2022, 3, 10);
  struct Caso {
    rtl::TDateTime hm, c, dem;
    int tipo;
    bool anoTodo;
    rtl::TDateTime inicio, fim;
  } casos[] = {
      {d21, c, dem, 21, true, d21, d21},                                                // homologation month
      {nada, c, dem, 1, false, c, c},                                                   // terminated, from 12/2021
      {nada, c, nada, 21, false, EncodeDate(2021, 3, 1), EncodeDate(2022, 2, 1)},       // 13th, the twelve before
      {nada, antes, dem, 1, false, EncodeDate(2021, 1, 1), cc},                         // the year up to cc
      {nada, antes, nada, 1, true, EncodeDate(2021, 1, 1), rtl::EndOfTheYear(cc)},      // the whole year
      {nada, antes, nada, 1, false, cc, cc},
  };
  for (const auto& k : casos) {
    const auto p = TkrolORDemonstrativoINSSResumido::PeriodoApuracao(k.hm, cc, k.c, k.dem, k.tipo, k.anoTodo);
    EXPECT_EQ(p.Inicio.Val, k.inicio.Val) << &k - casos;
    EXPECT_EQ(p.Fim.Val, k.fim.Val) << &k - casos;
  }
}

}  // namespace
