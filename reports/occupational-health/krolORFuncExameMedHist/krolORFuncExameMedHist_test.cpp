// The medical exams listing through the host path, on contracts and exams
// of its own (company 1 contracts 111..113, company 2 contract 58).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORFuncExameMedHist.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::ParamValues;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFuncExameMedHist.json");
}

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }
rtl::Variant Nulo() { return rtl::Variant::Null(); }

// The contract and its location start on the same day, at org unit 01. CODIGOFUNC is 100 for each
// contract here, so the contract number is what tells the workers apart.
void Contrato(krwtest::TestTransaction& tx, int empresa, int contrato, const std::string& nome, int estab) {
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", 100},
                             {"NOMEFUNC", nome}, {"DATAADM", Data(2020, 1, 1)}});
  tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"DATATRANSF", Data(2020, 1, 1)},
                          {"CODIGOESTAB", estab}, {"CLASSIFORGAN", "01"}});
}

// Exams go to clinic 1090 unless told otherwise; pass Nulo() for one without a clinic.
void Exame(krwtest::TestTransaction& tx, int empresa, int contrato, int seq, rtl::Variant data, rtl::Variant realizado,
           rtl::Variant validade, rtl::Variant clinica = 1090) {
  tx.Insert("FUNCEXAMEMED", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"SEQ", seq},
                             {"CODIGOEXAMEMED", 2}, {"DATAEXAME", data}, {"DATAREALIZADO", realizado},
                             {"VALIDADE", validade}, {"CODIGOOUTEMPEMP", clinica}});
}

// The contract filter keeps other contracts of the sample data out, since the tests compare whole
// lists. No dates are passed; the expected texts rest on 31/03/2024 as issue date and 30/04/2024
// as next-exam date.
krwhost::RunResult Rodar(ParamValues p) {
  p.push_back({"pCodigoFuncContr", "58;111..113"});
  return krwtest::RunReport("krolORFuncExameMedHist", Definicao(), p);
}

class ExameMedHist : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// One contract with exams due before, on and after the issue date
// (31/03/2024), done or not, and one due on the next-exam date.
void ExamesDeUmContrato(krwtest::TestTransaction& tx) {
  Contrato(tx, 1, 113, "Ana", 1);
  Exame(tx, 1, 113, 1, Data(2024, 3, 30), Nulo(), Data(2024, 9, 30));           // overdue
  Exame(tx, 1, 113, 2, Data(2024, 3, 31), Nulo(), Data(2024, 9, 30));           // due on the issue date
  Exame(tx, 1, 113, 3, Data(2024, 4, 30), Nulo(), Data(2024, 10, 30));          // due on the next-exam date
  Exame(tx, 1, 113, 4, Data(2024, 5, 1), Nulo(), Data(2024, 11, 1));            // due later
  // Its date is before the issue date too, so it would count as overdue if the filter did not look
  // at DATAREALIZADO.
  Exame(tx, 1, 113, 5, Data(2024, 3, 1), Data(2024, 3, 2), Data(2025, 3, 2));   // done
}

// Runs the four listings over the same five exams. The three narrower ones keep 1, 1 and 2 of
// them: the exam of 01/05/2024 is past the next-exam date and shows up in the full listing alone.
TEST_F(ExameMedHist, WhatEachListingKeepsAndItsHeader) {
  krwtest::TestTransaction tx;
  ExamesDeUmContrato(tx);
  struct Caso {
    std::string listar;
    Linhas datas;
    std::string historico;
    std::string cabecalho;
  };
  const std::string frase = "Informamos abaixo os funcionários que estão com exame médico ";
  const std::string fim = ", os quais necessitam de nova realização.\r\n\r\n";
  for (const Caso& c : {
           Caso{"0", {"01/03/2024", "30/03/2024", "31/03/2024", "30/04/2024", "01/05/2024"}, "", ""},
           Caso{"1", {"01/03/2024"}, "- Realizados", ""},
           Caso{"2", {"30/03/2024"}, "- Não Realizados", frase + "vencido até 31/03/2024" + fim},
           Caso{"3", {"31/03/2024", "30/04/2024"}, "- A Realizar", frase + "a realizar até 30/04/2024" + fim},
       }) {
    // Order 0 sorts by contract and then exam date; with a single contract the dates come out
    // ascending, not in the order of insertion.
    auto r = Rodar({{"pListar", c.listar}, {"pOrdem", "0"}});
    ASSERT_TRUE(r.Messages.empty()) << c.listar;
    EXPECT_EQ(Textos(r, 8, "etqDataExame"), c.datas) << c.listar;
    // The title keeps its trailing space when the listing adds no text to it.
    EXPECT_EQ(Textos(r, 1, "etqTitulo").at(0), "Exames Médicos " + c.historico) << c.listar;
    EXPECT_EQ(Textos(r, 1, "memCabecalho").at(0), c.cabecalho) << c.listar;
  }
}

// The dataset has one undone exam, so the early return for an empty dataset is not taken; the
// filter then deletes that row and the walk finds nothing to print.
TEST_F(ExameMedHist, AFilterThatRemovesEveryRowPrintsNothing) {
  krwtest::TestTransaction tx;
  Contrato(tx, 1, 113, "Ana", 1);
  Exame(tx, 1, 113, 1, Data(2024, 3, 30), Nulo(), Nulo());
  auto r = Rodar({{"pListar", "1"}});
  // The header and the engine's line.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 0, "SemRegistros"),
            std::vector<std::string>{"Nenhum registro selecionado."});
  EXPECT_TRUE(r.Messages.empty());
}

// With breaks by establishment the groups outrank the contract order: contract 113 at
// establishment 1 prints before 111 at establishment 2.
TEST_F(ExameMedHist, LineTextsGroupsAndEachCompanysPageFilledToTheFooter) {
  krwtest::TestTransaction tx;
  Contrato(tx, 1, 113, "Ana", 1);
  Contrato(tx, 1, 111, "Bruno", 2);
  Contrato(tx, 2, 58, "Carla", 1);
  Exame(tx, 1, 113, 1, Data(2024, 3, 30), Nulo(), Data(2024, 9, 30), Nulo());
  Exame(tx, 1, 111, 1, Data(2024, 2, 1), Data(2024, 2, 5), Data(2025, 2, 5));
  // Done on the very day it was due, without a validity: the date prints and the validity stays
  // blank.
  Exame(tx, 2, 58, 1, Data(2024, 1, 10), Data(2024, 1, 10), Nulo());
  auto r = Rodar({{"pQuebra", "1"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 8, "etqLocal"), (Linhas{"Não cadastrado", "Clínica Vida Ocupacional", "Clínica Vida Ocupacional"}));
  EXPECT_EQ(Textos(r, 8, "etqDataRealizado"), (Linhas{"", "05/02/2024", "10/01/2024"}));
  EXPECT_EQ(Textos(r, 8, "etqValidade"), (Linhas{"30/09/2024", "05/02/2025", ""}));
  // The company level has no header; establishments print code and name.
  EXPECT_EQ(Textos(r, 11, "etqGrupo"),
            (Linhas{"Filial: 1 - Matriz Curitiba", "Filial: 2 - Filial Ponta Grossa", "Filial: 1 - Unidade Paulista"}));
  // Inner totals print before the company's: company 1 closes two establishments of one exam each
  // and then itself with 2, company 2 one establishment and itself with 1.
  EXPECT_EQ(Textos(r, 12, "etqTotalTitulo"),
            (Linhas{"Registros para Filial", "Registros para Filial", "Registros para Empresa", "Registros para Filial",
                    "Registros para Empresa"}));
  EXPECT_EQ(Textos(r, 12, "etqTotal"), (Linhas{"1", "1", "2", "1", "1"}));
  // Each company ends with blank lines down to the footer band, which
  // closes its page; nothing follows the footer on that page.
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  for (const auto& pagina : r.Document.Pages) {
    ASSERT_FALSE(pagina.Sections.empty());
    EXPECT_EQ(pagina.Sections.back().Number, 10);
    EXPECT_EQ(pagina.Sections[pagina.Sections.size() - 2].Number, 9);
    // Section 1 takes six lines of the page and the other bands one each; a page filled down to
    // the footer uses 66.
    int usadas = 0;
    for (const auto& s : pagina.Sections) usadas += s.Number == 1 ? 6 : 1;
    EXPECT_EQ(usadas, 66);
  }
}

// Exam dates 01/01, 01/02 and 01/03 carry validities 01/12, 01/06 and 01/08, so validity order
// differs from exam-date, contract and insertion order.
TEST_F(ExameMedHist, OrderByValidityInsideTheGroup) {
  krwtest::TestTransaction tx;
  Contrato(tx, 1, 113, "Ana", 1);
  Contrato(tx, 1, 111, "Bruno", 1);
  Exame(tx, 1, 113, 1, Data(2024, 1, 1), Nulo(), Data(2024, 12, 1));
  Exame(tx, 1, 111, 1, Data(2024, 2, 1), Nulo(), Data(2024, 6, 1));
  Exame(tx, 1, 113, 2, Data(2024, 3, 1), Nulo(), Data(2024, 8, 1));
  auto r = Rodar({{"pOrdem", "3"}});
  EXPECT_EQ(Textos(r, 8, "etqValidade"), (Linhas{"01/06/2024", "01/08/2024", "01/12/2024"}));
  EXPECT_EQ(Textos(r, 8, "etqContrato"), (Linhas{"111", "113", "113"}));
}

// Calls the handler on a report built directly, without a run. The control is set first because
// the handler reads the value from it.
TEST_F(ExameMedHist, NextExamDateOnlyForTheDueListing) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORFuncExameMedHist r(&rep);
  auto& params = rep.GetParams();
  // Starting with 3 makes the following 2 show that the date is switched off again, not merely
  // left off.
  for (const auto& [valor, ligado] : std::vector<std::pair<std::string, bool>>{{"3", true}, {"2", false}, {"0", false}}) {
    params.EdFindFieldControl("pListar")->SetAsString(valor);
    r.DoParamChange(params.EdFindFieldControl("pListar"), &params.Param("pListar"));
    EXPECT_EQ(params.EdFindFieldControl("pDataProxExame")->Enabled, ligado) << valor;
    EXPECT_EQ(params.EdFindFieldControl("pDataProxExame")->Required, ligado) << valor;
  }
}

}  // namespace
