// The employee history listing through the host path, on contracts of its
// own (company 1, contracts from 90) in the sample database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "krolORFuncHist.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using krwtest::ParamValues;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

// Returned by value, so a test can rewrite the SQL of its own copy without changing what the next
// call reads.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFuncHist.json");
}

// Wraps the encoded date in a Variant, the type the insert lists and the dismissal argument take.
rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

// A contract of company 1 with its salary, position, location and schedule
// from 15/01/2023.
void Contrato(krwtest::TestTransaction& tx, int contrato, const std::string& nome, int tipoSalario = 1,
              const std::string& classif = "01.02", rtl::Variant demissao = rtl::Variant::Null()) {
  // Every contract points to the same CODIGOFUNC, 100, and carries its own name in NOMEFUNC. With
  // the default null dismissal the contract counts as current.
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", 100},
                             {"NOMEFUNC", nome}, {"DATAADM", Data(2023, 1, 15)}, {"DATADEM", demissao}});
  // The amounts are given as text with a decimal point; the listing prints them in the local form,
  // 2200.00 as 2.200,00.
  tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", Data(2023, 1, 15)},
                            {"SEQ", 1}, {"TIPOSALARIO", tipoSalario}, {"VALORSAL", "2200.00"}, {"COMPLSAL", "150.00"}});
  tx.Insert("FUNCCARGO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", Data(2023, 1, 15)},
                          {"CODIGOCARGO", 3}});
  tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATATRANSF", Data(2023, 1, 15)},
                          {"CODIGOESTAB", 1}, {"CLASSIFORGAN", classif}});
  tx.Insert("FUNCESCALA", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", Data(2023, 1, 15)},
                           {"CODIGOESCALA", 1}});
}

// Runs the listing through the host. The parameter list is taken by value because a contract range
// may be added to it, and the caller's list stays as it was.
krwhost::RunResult Rodar(ParamValues p, const krw::ReportDefinition& def = Definicao()) {
  bool contratos = false;
  for (const auto& [nome, valor] : p) contratos = contratos || nome == "pCodigoFuncContr";
  // Without a range of its own a run is held to contracts 90 to 99, so the sample database's other
  // contracts cannot enter the expected lists. A test that names pCodigoFuncContr, such as "92",
  // keeps its own range.
  if (!contratos) p.push_back({"pCodigoFuncContr", "90..99"});
  return krwtest::RunReport("krolORFuncHist", def, p);
}

class FuncHist : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// Two contracts with all six kinds chosen. Contract 91 has salary type 7, outside 1 to 6, to show
// that its code prints empty and does not repeat the "Mensal" of contract 90.
TEST_F(FuncHist, HistoryLinesOfEveryKind) {
  krwtest::TestTransaction tx;
  Contrato(tx, 90, "Ana");
  Contrato(tx, 91, "Bia", 7);
  // Starts on 01/06/2023, so it is the one additional pay expected on section 12, with the agent's
  // text, the exposure flag and the percentage.
  tx.Insert("FUNCADICIONAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 90}, {"DATAINICIAL", Data(2023, 6, 1)},
                              {"AGENTENOCIVO", "25"}, {"PERCINSALUB", "20"}, {"JAEXPOSTO", 1}});
  // Not in force at the emission date: no additional-pay line for 91.
  tx.Insert("FUNCADICIONAL", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 91}, {"DATAINICIAL", Data(2024, 6, 1)},
                              {"AGENTENOCIVO", "15"}, {"PERCINSALUB", "20"}});
  auto r = Rodar({{"pHist", "1;2;3;4;5;6"}});
  ASSERT_TRUE(r.Messages.empty()) << r.Messages[0].Text;
  // Titles: every kind but the additional pay on section 10, then each
  // contract's lines (the schedule on section 13).
  EXPECT_EQ(Textos(r, 10, "etqDesc"), (Linhas{"Histórico", " ", " ", " ", " ", "Salário", "Cargo", "Local",
                                             "Tipo Aula", "Salário", "Cargo", "Local", "Tipo Aula"}));
  // Thirteen texts: five titles, then four lines per contract in the order salary, position,
  // location and class type. Contract 90 takes indexes 5 to 8 and contract 91 indexes 9 to 12, so
  // the empty text at index 9 is salary type 7. Neither contract has a class type, hence "0 ".
  EXPECT_EQ(Textos(r, 10, "etqCod"), (Linhas{"Tipo Salário", "Cargo", "Filial", "Escala", "Tipo Aula", "Mensal", "3",
                                            "1 Matriz Curitiba", "0 ", "", "3", "1 Matriz Curitiba", "0 "}));
  // The effective date and sequence stand on the salary's title and lines only.
  EXPECT_EQ(Textos(r, 10, "etqSeq"),
            (Linhas{"Seq", " ", " ", " ", " ", "1", " ", " ", " ", "1", " ", " ", " "}));
  EXPECT_EQ(Textos(r, 10, "etqData2")[0], "Data Efeito");
  // The indexes left out are 0, the salary title, and 5 and 9, the two salary lines.
  for (size_t i : {1u, 2u, 3u, 4u, 6u, 7u, 8u, 10u, 11u, 12u}) EXPECT_EQ(Textos(r, 10, "etqData2")[i], " ") << i;
  // Index 5 is the salary line of contract 90. Trim takes off the padding of the formatted number,
  // so its width is not part of the test.
  EXPECT_EQ(rtl::Trim(Textos(r, 10, "etqNum1")[5]), "2.200,00");
  EXPECT_EQ(rtl::Trim(Textos(r, 10, "etqNum2")[5]), "150,00");
  // On the location line, index 7, this column holds the organisational unit's code and
  // description where the salary line has an amount.
  EXPECT_EQ(Textos(r, 10, "etqNum2")[7], "01.02 Recursos Humanos");
  EXPECT_EQ(Textos(r, 13, "etqEsCod"), (Linhas{"1", "1"}));
  EXPECT_EQ(Textos(r, 12, "etqAdCod"),
            (Linhas{"Agente Nocivo", "Aposentadoria especial aos 25 anos de serviço"}));
  EXPECT_EQ(Textos(r, 12, "etqAdNum1"), (Linhas{"Já Exposto", "Sim"}));
  EXPECT_EQ(rtl::Trim(Textos(r, 12, "etqAdNum2")[1]), "20,00");
  EXPECT_EQ(Textos(r, 9, "etqR0"), (Linhas{"Total da Empresa: 1 - Comercial Araucária Ltda"}));
  EXPECT_EQ(Textos(r, 9, "etqR1"), (Linhas{"2"}));
}

// Contract 91 has three class types, so the main query gives it three rows; each prints its block,
// but the group total must count the contract once. Contract 92 is dismissed and shows the effect
// of pConsideraDem.
TEST_F(FuncHist, NoKindsTeacherCountedOnceAndDismissals) {
  krwtest::TestTransaction tx;
  Contrato(tx, 90, "Ana");
  Contrato(tx, 91, "Professor");
  // Codes 91, 92 and 93 share one start date, so none of them replaces another and all three are
  // in force together.
  for (int t : {1, 2, 3}) {
    tx.Insert("PROFTIPOAULA", {{"CODIGOEMPRESA", 1}, {"CODIGOPROFTIPOAULA", 90 + t}, {"DESCRPROFTIPOAULA", "Tipo"}});
    tx.Insert("FUNCCONTRATOPROF", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 91}, {"DATAINICIAL", Data(2023, 1, 15)},
                                   {"CODIGOPROFTIPOAULA", 90 + t}});
  }
  Contrato(tx, 92, "Demitido", 1, "01.02", Data(2024, 1, 10));

  auto r = Rodar({{"pHist", ""}, {"pConsideraDem", "N"}});
  ASSERT_TRUE(r.Messages.empty()) << r.Messages[0].Text;
  EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"90", "91", "91", "91"}));
  // Section 8 prints once per row, four times, between two of section 11; the company total on
  // section 9 comes last.
  EXPECT_EQ(Secoes(r), (std::vector<int>{11, 8, 8, 8, 8, 11, 9}));
  // Four rows but two contracts: 90, and 91 counted once.
  EXPECT_EQ(Textos(r, 9, "etqR1"), (Linhas{"2"}));

  auto todos = Rodar({{"pHist", ""}, {"pConsideraDem", "S"}});
  EXPECT_EQ(Textos(todos, 8, "etqContrato"), (Linhas{"90", "91", "91", "91", "92"}));
  EXPECT_EQ(Textos(todos, 9, "etqR1"), (Linhas{"3"}));

  // Only the dismissed contract is in the range and it is filtered out, so the main query is
  // empty: no line, no total and no message, since an empty result is not a failure.
  auto vazio = Rodar({{"pCodigoFuncContr", "92"}, {"pConsideraDem", "N"}});
  EXPECT_TRUE(Textos(vazio, 8, "etqContrato").empty());
  EXPECT_TRUE(Textos(vazio, 9, "etqR0").empty());
  EXPECT_TRUE(vazio.Messages.empty());
}

// Two contracts in sibling units, 01.01 and 01.02, show that the inner level closes and opens
// again while the level 01 above them stays open.
TEST_F(FuncHist, GroupLinesByLevel) {
  krwtest::TestTransaction tx;
  Contrato(tx, 90, "Ana", 1, "01.01");
  Contrato(tx, 91, "Bia", 1, "01.02");
  auto r = Rodar({{"pHist", "1"}, {"pQuebra", "3"}, {"pNivelOrg", "2"}});
  ASSERT_TRUE(r.Messages.empty()) << r.Messages[0].Text;
  EXPECT_EQ(Textos(r, 9, "etqR0"), (Linhas{"   Filial: 1 - Matriz Curitiba", "      Organograma[1]: 01 - Administração",
                                          "         Organograma[2]: 01.01 - Financeiro",
                                          "         Total do Organograma[2]: 01.01 - Financeiro",
                                          "          Organograma[2]: 01.02 - Recursos Humanos",
                                          "         Total do Organograma[2]: 01.02 - Recursos Humanos",
                                          "      Total do Organograma[1]: 01 - Administração",
                                          "   Total da Filial: 1 - Matriz Curitiba",
                                          "Total da Empresa: 1 - Comercial Araucária Ltda"}));
  // Headers carry no count. The totals read 1 for each unit, then 2 for level 01, the
  // establishment and the company, each summing the groups inside it.
  EXPECT_EQ(Textos(r, 9, "etqR1"), (Linhas{"", "", "", "1", "", "1", "2", "2", "2"}));

  // pQuebra 1: only company totals, no headers.
  auto empresa = Rodar({{"pHist", "1"}, {"pQuebra", "1"}});
  EXPECT_EQ(Textos(empresa, 9, "etqR0"), (Linhas{"Total da Empresa: 1 - Comercial Araucária Ltda"}));
}

// Drives the report class directly in its first part, because refusals have to be scripted on the
// report object; the second part goes back to the host path, which collects the messages.
TEST_F(FuncHist, SectionsAreAskedAgainAndFailuresGoToTheMessages) {
  krwtest::TestTransaction tx;
  Contrato(tx, 90, "Ana");
  Contrato(tx, 91, "Bia");
  auto def = Definicao();
  std::string sql = def.Queries[0].Sql;
  // The marker is 11 characters long and is replaced whole. No host fills it in on this path, so
  // the test writes the contract range itself, and only into a copy of the SQL.
  sql.replace(sql.find("/*FILTERS*/"), 11, "AND FC.CODIGOFUNCCONTR BETWEEN 90 AND 91");
  struct Caso {
    int recusas;
    Linhas contratos;
  };
  // Two refusals: the third call prints; three: the row's line is lost, the
  // next row's prints.
  for (const Caso& c : {Caso{2, {"90", "91"}}, Caso{3, {"91"}}}) {
    Krwclass::TkrwReport rep(def);
    rep.AnexarDataSet(0, Kutildb::ExecutarSQL(sql, Data(2024, 1, 31)));
    rep.DefinirParametro("pHist", "");
    rep.RoteiroNaoImprimir(8, c.recusas);
    TkrolORFuncHist h(&rep);
    h.ImprimirInterno();
    rep.FinalizarDocumento();
    Linhas contratos;
    // Collects the contract texts page by page in print order, from section 8 alone, so a refused
    // line shows as a missing contract.
    for (const auto& p : rep.Document().Pages)
      for (const auto& s : p.Sections)
        if (s.Number == 8)
          for (const auto& o : s.Objects)
            if (o.Name == "etqContrato") contratos.push_back(o.Text);
    EXPECT_EQ(contratos, c.contratos) << c.recusas;
  }

  auto falha = def;
  auto& s = falha.Queries[0].Sql;
  // Gives the 12-character column another alias: the statement still runs, but the listing no
  // longer finds the field NomeEstab, which makes it fail during the run.
  s.replace(s.find("ES.NOMEESTAB"), 12, "ES.NOMEESTAB AS OUTRO");
  auto r = Rodar({{"pHist", "1"}}, falha);
  ASSERT_EQ(r.Messages.size(), 1u);
  // The failure arrives as one message made of "1" and the error text, which must name the field
  // that was not found.
  EXPECT_EQ(r.Messages[0].Text.substr(0, 1), "1");
  EXPECT_NE(r.Messages[0].Text.find("NomeEstab"), std::string::npos) << r.Messages[0].Text;
}

// Covers codes with a text and one without: 7 must give an empty text rather than an error.
TEST(TextoAgenteNocivo, KnownCodes) {
  EXPECT_EQ(TkrolORFuncHist::TextoAgenteNocivo(0), "Não exposição a Agente Nocivo");
  EXPECT_EQ(TkrolORFuncHist::TextoAgenteNocivo(15), "Aposentadoria especial aos 15 anos de serviço");
  EXPECT_EQ(TkrolORFuncHist::TextoAgenteNocivo(7), "");
}

}  // namespace
