// The work-booklet update through the host path, on contracts of its own
// (company 2, contracts from 60) in the sample database.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::ParamValues;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

void Contrato(krwtest::TestTransaction& tx, int contrato, rtl::Variant demissao = rtl::Variant::Null(),
              int formaCalculo = 1) {
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", 100},
                             {"NOMEFUNC", "Teste " + std::to_string(contrato)}, {"DATAADM", Data(2024, 2, 1)},
                             {"DATADEM", demissao}, {"FORMACALCULO", formaCalculo}});
  tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", Data(2024, 2, 1)},
                            {"SEQ", 1}, {"TIPOSALARIO", 1}, {"VALORSAL", "1000.00"}, {"PERCAUMENTO", "2.5"}});
}

krwhost::RunResult Rodar(ParamValues p) {
  p.push_back({"pCodigoFuncContr", "60..69"});
  p.push_back({"pCodigoEmpresa", "2"});
  auto r = krwtest::RunReport("krolORAtualizaCart", krwhost::ReadDefinitionFile(krwtest::BinaryDir() +
                                                                                "/plugins/krolORAtualizaCart.json"),
                              p);
  EXPECT_TRUE(r.Messages.empty()) << (r.Messages.empty() ? "" : r.Messages[0].Text);
  return r;
}

int Vezes(const std::vector<int>& secoes, int s) { return static_cast<int>(std::count(secoes.begin(), secoes.end(), s)); }

class AtualizaCart : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

// Nothing chosen prints items 1 to 10 and no termination; a non-teacher
// without schedules still gets the schedule header with its captions; the
// stored raise percentage is shown.
TEST_F(AtualizaCart, NothingChosenAndScheduleCaptions) {
  krwtest::TestTransaction tx;
  Contrato(tx, 60, Data(2024, 3, 10));
  tx.Insert("RESCISAO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 60}, {"COMPLEMENTAR", 0},
                         {"DATARESC", Data(2024, 3, 10)}, {"TIPORESCISAO", 1}, {"TIPOAVISO", 1}});
  auto r = Rodar({{"pTipoCons", " "}});
  const auto secoes = Secoes(r);
  EXPECT_EQ(Vezes(secoes, 9), 1);
  EXPECT_EQ(Vezes(secoes, 19), 1);
  EXPECT_EQ(Vezes(secoes, 20), 0);
  EXPECT_EQ(Vezes(secoes, 29), 0);
  EXPECT_EQ(Textos(r, 19, "s19Cab4"), Linhas{"Carga Hor. Semanal"});
  EXPECT_EQ(Textos(r, 10, "s10C3"), Linhas{"2,5000"});
  EXPECT_EQ(Textos(r, 8, "etqPeriodo"), Linhas{"Admissão: 01/02/2024   Demissão: 10/03/2024"});
}

// Notice kind 3 leaves the end empty; kind 2 without days shows the notice
// date itself.
TEST_F(AtualizaCart, TerminationNoticeEnd) {
  krwtest::TestTransaction tx;
  int contrato = 60;
  for (int aviso : {3, 2}) {
    Contrato(tx, contrato, Data(2024, 3, 10));
    tx.Insert("RESCISAO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", contrato}, {"COMPLEMENTAR", 0},
                           {"DATARESC", Data(2024, 3, 10)}, {"TIPORESCISAO", 1}, {"TIPOAVISO", aviso},
                           {"DATAAVISO", Data(2024, 3, 1)}, {"DIASAVINDEN", aviso == 3 ? 30 : 0}});
    ++contrato;
  }
  auto r = Rodar({{"pTipoCons", "11"}});
  EXPECT_EQ(Textos(r, 30, "s30C6"), (Linhas{"", "01/03/2024"}));
}

// A teacher: class values on sections 32 and 33, class hours on 34 and 35
// only with item 10, and no working hours.
TEST_F(AtualizaCart, TeacherSalaryAndClassHours) {
  krwtest::TestTransaction tx;
  Contrato(tx, 60, rtl::Variant::Null(), 2);
  tx.Insert("FUNCCONTRATOPROF", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 60}, {"DATAINICIAL", Data(2024, 2, 1)},
                                 {"CODIGOPROFTIPOAULA", 1}, {"QTDEHORADIURNA", 300}, {"QTDEHORANOTURNA", 120}});
  tx.Insert("FUNCSALARIOPROF", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 60}, {"CODIGOPROFTIPOAULA", 1},
                                {"DATAINICIAL", Data(2024, 2, 1)}, {"VALORAULA", "31.50"}, {"SEQFUNCSALARIO", 1}});
  auto r = Rodar({{"pTipoCons", "1;6"}});
  auto secoes = Secoes(r);
  EXPECT_EQ(Textos(r, 33, "s33C3"), Linhas{"R$ 31,50"});
  EXPECT_EQ(Textos(r, 33, "s33C2"), Linhas{"Aula regular"});
  EXPECT_EQ(Vezes(secoes, 9), 0);
  EXPECT_EQ(Vezes(secoes, 34) + Vezes(secoes, 19), 0);
  r = Rodar({{"pTipoCons", "6;10"}});
  secoes = Secoes(r);
  EXPECT_EQ(Textos(r, 35, "s35C3"), Linhas{"07:00 por Semana"});
  EXPECT_EQ(Vezes(secoes, 27), 0);
}

// Termination contributions are looked up also without a dismissal date,
// under their union's heading; the calculated rows have theirs.
TEST_F(AtualizaCart, UnionLinesPerUnion) {
  krwtest::TestTransaction tx;
  Contrato(tx, 60);
  tx.Insert("FUNCSINDICATO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 60}, {"DATAINICIAL", Data(2024, 2, 1)},
                              {"CODIGOSIND", 2}});
  tx.Insert("GRCS", {{"CODIGOEMPRESA", 2}, {"CODIGOPERCALCULO", 202403}, {"CODIGOFUNCCONTR", 60}, {"TIPOGRCS", 1},
                     {"CODIGOSIND", 1}, {"VALORCONTRIB", "10.00"}});
  tx.Insert("RESCISAO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 60}, {"COMPLEMENTAR", 0},
                         {"DATARESC", Data(2024, 4, 10)}, {"TIPORESCISAO", 1}});
  tx.Insert("RESCISAOEVENTO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 60}, {"COMPLEMENTAR", 0},
                               {"CODIGOEVENTO", 1442}, {"VALOREVENTO", "35.00"}});  // confederative, 97.01.02
  auto r = Rodar({{"pTipoCons", "4"}});
  EXPECT_EQ(Textos(r, 15, "s15Sindicato"), (Linhas{"Sindicato: 1 - Sindicato dos Empregados no Comércio",
                                                   "Sindicato: 2 - Sindicato dos Professores"}));
  EXPECT_EQ(Textos(r, 16, "s16C1"), (Linhas{"02/2024", "04/2024"}));
  EXPECT_EQ(Textos(r, 16, "s16C4"), (Linhas{"", "35,00"}));
}

// The union block opens once with its title and kind captions (kind 3 the
// confederative fee, kind 4 the monthly fee) above the union's lines; the
// kind choices keep to the same kinds.
TEST_F(AtualizaCart, UnionBlockTitleAndKindCaptions) {
  krwtest::TestTransaction tx;
  Contrato(tx, 60);
  for (int k : {3, 4})
    tx.Insert("GRCS", {{"CODIGOEMPRESA", 2}, {"CODIGOPERCALCULO", 202403}, {"CODIGOFUNCCONTR", 60}, {"TIPOGRCS", k},
                       {"CODIGOSIND", 1}, {"VALORCONTRIB", k == 3 ? "3.00" : "4.00"}});
  auto r = Rodar({{"pTipoCons", "4"}});
  const auto secoes = Secoes(r);
  EXPECT_EQ(Vezes(secoes, 36), 1);
  EXPECT_LT(std::find(secoes.begin(), secoes.end(), 36) - secoes.begin(),
            std::find(secoes.begin(), secoes.end(), 15) - secoes.begin());
  EXPECT_EQ(Textos(r, 36, "s36Titulo"), Linhas{"Contribuições Sindicais"});
  EXPECT_EQ(Textos(r, 36, "s36Cab4"), Linhas{"Confeder."});
  EXPECT_EQ(Textos(r, 36, "s36Cab5"), Linhas{"Mensalid."});
  auto sem = [](Linhas v) {
    for (auto& x : v) x.erase(0, x.find_first_not_of(' ') == std::string::npos ? x.size() : x.find_first_not_of(' '));
    return v;
  };
  // One month's kinds on one line.
  EXPECT_EQ(sem(Textos(r, 16, "s16C4")), Linhas{"3,00"});
  EXPECT_EQ(sem(Textos(r, 16, "s16C5")), Linhas{"4,00"});
  r = Rodar({{"pTipoCons", "4"}, {"pTipoGRCSCHeck", "4"}});
  EXPECT_EQ(sem(Textos(r, 16, "s16C5")), Linhas{"4,00"});
}

}  // namespace
