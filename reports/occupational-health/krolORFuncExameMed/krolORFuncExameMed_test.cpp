// The medical exam form: its published methods on rows of their own, and
// the printed form through the host path on contracts of its own (company
// 1 contracts 111..114, company 2 contract 58).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/DataSet.h"
#include "krolORFuncExameMed.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

using listagemteste::PorPagina;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFuncExameMed.json");
}

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }
rtl::Variant Nulo() { return rtl::Variant::Null(); }

// Exam rows as the main query gives them: contract, exam date, date done,
// kind.
struct TLinha {
  int Contrato;
  rtl::Variant DataExame, DataRealizado;
  int Tipo = 2;
};

std::unique_ptr<Db::TkClientDataSet> Exames(const std::vector<TLinha>& linhas) {
  auto ds = std::make_unique<Db::TkClientDataSet>();
  ds->FieldDefs().Add("CODIGOFUNCCONTR", Db::ftInteger);
  ds->FieldDefs().Add("DATAEXAME", Db::ftDate);
  ds->FieldDefs().Add("DATAREALIZADO", Db::ftDate);
  ds->FieldDefs().Add("TIPOEXAMEMED", Db::ftInteger);
  ds->CreateDataSet();
  for (const auto& l : linhas) ds->AppendRecord({l.Contrato, l.DataExame, l.DataRealizado, l.Tipo});
  ds->First();
  return ds;
}

TEST(ExameMedMetodos, BaseDateIsThePreviousExamsOfTheSameEmployee) {
  Krwclass::TkrwReport rep(Definicao());
  rep.AnexarDataSet(0, Exames({{113, Data(2022, 1, 10), Data(2022, 1, 12)},   // A: done, its own date
                               {113, Data(2023, 1, 10), Nulo()},               // B: not done, the date due
                               {113, Data(2024, 1, 10), Data(2024, 1, 11)},    // C
                               {111, Data(2023, 5, 5), Nulo()}}));
  TkrolORFuncExameMed r(&rep);
  Linhas respostas;
  auto* ds = rep.DataSetPrincipal();
  for (ds->First(); !ds->Eof(); ds->Next()) respostas.push_back(rep.ChamarMetodo("RetornaDataBaseExame").AsString());
  EXPECT_EQ(respostas, (Linhas{"12/01/2022", "12/01/2022", "10/01/2023", "05/05/2023"}));
}

TEST(ExameMedMetodos, ToxicologicalKindsAndTheDefaultDate) {
  Krwclass::TkrwReport rep(Definicao());
  rep.AnexarDataSet(0, Exames({{1, Nulo(), Nulo(), 5}, {1, Nulo(), Nulo(), 6}, {1, Nulo(), Nulo(), 7},
                               {1, Nulo(), Nulo(), 8}, {1, Nulo(), Nulo(), 256 + 6}}));
  TkrolORFuncExameMed r(&rep);
  std::vector<bool> toxicologico;
  auto* ds = rep.DataSetPrincipal();
  for (ds->First(); !ds->Eof(); ds->Next()) toxicologico.push_back(rep.ChamarMetodo("ExameMedicoEhToxicologico").AsBoolean());
  EXPECT_EQ(toxicologico, (std::vector<bool>{false, true, true, false, true}));  // the kind's low byte
  EXPECT_EQ(rtl::DateToStr(r.DataPadrao()), "01/01/1900");
  for (const char* m : {"IdadeEstaEntre18e45ANos", "RetornaQuantidadeMesesRenovacaoExame", "DoAfterSection"})
    EXPECT_TRUE(rep.MetodoPublicado(m)) << m;
}

class ExameMed : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

void Contrato(krwtest::TestTransaction& tx, int empresa, int contrato, const std::string& nome, int pessoa) {
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", pessoa},
                             {"NOMEFUNC", nome}, {"DATAADM", Data(2020, 1, 1)}});
}

// exame 2 counts for the profile (12 months, 6 outside 18..45), exame 4 not.
void Exame(krwtest::TestTransaction& tx, int empresa, int contrato, int seq, int exame, int responsavel,
           rtl::Variant funcResp, rtl::Variant terc) {
  tx.Insert("FUNCEXAMEMED", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"SEQ", seq},
                             {"CODIGOEXAMEMED", exame},
                             {"DATAEXAME", rtl::Variant(rtl::IncDay(rtl::EncodeDate(2023, 12, 31), seq))},
                             {"RESPONSAVEL", responsavel}, {"CODIGOFUNCCONTRRESP", funcResp}, {"CODIGOTERC", terc}});
}

TEST_F(ExameMed, RenewalMonthsFollowTheAgeIn365QuarterDaySpans) {
  // Now is noon, so 18 spans of 365.25 days back is a midnight.
  const rtl::TDateTime agora = rtl::EncodeDateTime(2024, 6, 1, 12, 0, 0, 0);
  rtl::TScopedClock pin(agora);
  krwtest::TestTransaction tx;
  struct Caso {
    double dias;
    std::string meses;
  };
  const std::vector<Caso> casos = {{18 * 365.25, "12"}, {18 * 365.25 - 1, "6"}, {45 * 365.25 + 0.25, "12"},
                                   {46 * 365.25 + 0.5, "6"}};
  for (size_t i = 0; i < casos.size(); ++i) {
    const int pessoa = 361 + static_cast<int>(i);
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", pessoa}, {"NOMEFUNC", "Pessoa"},
                              {"DATANASC", rtl::Variant(rtl::TDateTime(agora.Val - casos[i].dias))}});
    Contrato(tx, 1, 111 + static_cast<int>(i), "Pessoa", pessoa);
    Exame(tx, 1, 111 + static_cast<int>(i), 1, 2, 0, Nulo(), Nulo());
  }
  auto r = krwtest::RunReport("krolORFuncExameMed", Definicao(), {{"pCodigoFuncContr", "111..114"}});
  ASSERT_TRUE(r.Messages.empty());
  Linhas esperado;
  for (const auto& c : casos) esperado.push_back("Meses: " + c.meses);
  EXPECT_EQ(Textos(r, 8, "etqMeses"), esperado);
}

TEST_F(ExameMed, EmployeeOnItsFirstLineResponsibleBlockAndPagesPerCompany) {
  krwtest::TestTransaction tx;
  Contrato(tx, 1, 111, "Ana", 100);
  Contrato(tx, 1, 113, "Bruno", 101);
  Contrato(tx, 2, 58, "Carla", 102);
  Exame(tx, 1, 111, 1, 2, 1, 3, Nulo());    // profile exam by the company's doctor
  Exame(tx, 1, 111, 2, 2, 2, Nulo(), 2);    // profile exam by a self-employed doctor
  Exame(tx, 1, 111, 3, 2, 1, Nulo(), 2);    // employee responsible without a contract: none
  Exame(tx, 1, 113, 1, 4, 1, 3, Nulo());    // not a profile exam: no block
  // Company 2 takes two pages of its own.
  for (int seq = 1; seq <= 130; ++seq) Exame(tx, 2, 58, seq, 4, 0, Nulo(), Nulo());
  auto r = krwtest::RunReport("krolORFuncExameMed", Definicao(), {{"pCodigoFuncContr", "58;111;113"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 8, "Step_1.CodigoFuncContr"), (Linhas{"111", "113", "58"}));
  EXPECT_EQ(Textos(r, 8, "Step_1.NomeFunc"), (Linhas{"Ana", "Bruno", "Carla"}));
  EXPECT_EQ(Textos(r, 8, "etqDataExame").size(), 134u);
  EXPECT_EQ(Textos(r, 11, "etqResponsavel"), (Linhas{"Func:", "Terc:"}));
  EXPECT_EQ(Textos(r, 11, "etqCodigoTouF"), (Linhas{"3", "2"}));
  EXPECT_EQ(Textos(r, 11, "etqDescrTouF"), (Linhas{"Carla Mendes", "Roberto Nascimento Prestador de Serviços Autônomos"}));
  // Base dates follow the previous exam of the same employee.
  const Linhas bases = Textos(r, 8, "etqBase");
  EXPECT_EQ(Linhas(bases.begin(), bases.begin() + 6), (Linhas{"Base: 01/01/2024", "Base: 01/01/2024", "Base: 02/01/2024",
                                                             "Base: 01/01/2024", "Base: 01/01/2024", "Base: 01/01/2024"}));
  // A new company starts a page under its own heading, numbered from 1.
  std::vector<int> paginas;
  for (const auto& p : r.Document.Pages) paginas.push_back(p.Number);
  EXPECT_EQ(paginas, (std::vector<int>{1, 1, 2, 3}));
  const auto cabecalhos = Textos(r, 1, "etqEmpresa");
  ASSERT_EQ(cabecalhos.size(), 4u);
  EXPECT_EQ(cabecalhos[0].substr(0, 4), "1 - ");
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(cabecalhos[i].substr(0, 4), "2 - ") << i;
  for (const auto& s : r.Document.Pages[0].Sections)
    for (const auto& o : s.Objects) EXPECT_NE(o.Text, "Carla");
  // After each page header: the profile line when the row counts, then 12.
  ASSERT_GE(r.Document.Pages[0].Sections.size(), 3u);
  EXPECT_EQ(r.Document.Pages[0].Sections[1].Number, 9);
  EXPECT_EQ(r.Document.Pages[0].Sections[2].Number, 12);
}

}  // namespace
