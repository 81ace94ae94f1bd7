// The employer's notice letter from a registered notice: the sample's notices
// of company 1 (partly worked, indemnified, partly worked from the day after
// the notice, indemnified with a calculated termination), a worked one of the
// fixture, and their payment and exam paragraphs in each fill mode, with a
// dismissal exam of the fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using Textos = std::vector<std::string>;
using krwtest::ParamValues;

bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

class AvisoPrevioCAviPrev : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  static krwhost::RunResult Rodar(ParamValues p = {}) {
    return krwtest::RunReport("krolORAvisoPrevioCAviPrev", std::string(), p);
  }
  static Textos T(const krwhost::RunResult& r, const char* objeto) {
    return krwtest::TextosDoObjeto(r.Document, 8, objeto);
  }
};

TEST_F(AvisoPrevioCAviPrev, ParagraphsByRegisteredKind) {
  const auto r = Rodar();
  const auto t1 = T(r, "Memorando1");
  const auto t2 = T(r, "Memorando2");
  ASSERT_EQ(t1.size(), 6u);  // contracts 1, 2, 3, 5, 13, 25
  ASSERT_EQ(t2.size(), 6u);
  // 30 days plus 3 per full year of service at the notice date, the first
  // 30 at most worked. 1/1 (01/01/2015, 01/06/2024): 9 years, 57 days, 30
  // worked and 27 indemnified: she works 01/06 to 30/06, her last day.
  EXPECT_TRUE(Contem(t1[0], "a 57 dias (Sendo 30 dias trabalhados e 27 dias indenizados)")) << t1[0];
  EXPECT_TRUE(Contem(t2[0], "iniciar-se-á  a partir de 01/06/2024, terminando em 30/06/2024.")) << t2[0];
  // 1/2 (01/02/2016, 03/06/2024): 8 years, 54 days indemnified.
  EXPECT_TRUE(Contem(t1[1], "a partir de 03/06/2024, por isso")) << t1[1];
  EXPECT_TRUE(Contem(t2[1], "aviso prévio de 54 dias, será (Indenizado).")) << t2[1];
  // 1/3 (01/03/2017, 01/06/2024): 7 years, 51 days, 10 worked, counted from
  // the day after: 02/06 to 11/06.
  EXPECT_TRUE(Contem(t1[2], "a 51 dias (Sendo 10 dias trabalhados e 41 dias indenizados)")) << t1[2];
  EXPECT_TRUE(Contem(t2[2], "a partir de 02/06/2024, terminando em 11/06/2024.")) << t2[2];
  // The calculated dismissals' notices (4 years of 1/5, 5 of 1/13, 2 of
  // 1/25).
  EXPECT_TRUE(Contem(t2[3], "aviso prévio de 42 dias, será (Indenizado).")) << t2[3];
  EXPECT_TRUE(Contem(t2[4], "aviso prévio de 45 dias, será (Indenizado).")) << t2[4];
  EXPECT_TRUE(Contem(t2[5], "aviso prévio de 36 dias, será (Indenizado).")) << t2[5];
  // The options caption on the worked kinds only; the option lines where the
  // notice is worked, with the last day worked (the definition lists both
  // options).
  EXPECT_EQ(T(r, "Memorando5").size(), 2u);
  EXPECT_EQ(T(r, "Etiqueta30"),
            (Textos{"(   ) 1 Opção:  Declaro-me ciente, optando pela redução de 2 (duas) horas diárias, último dia "
                    "trabalhado em 30/06/2024.",
                    "(   ) 1 Opção:  Declaro-me ciente, optando pela redução de 2 (duas) horas diárias, último dia "
                    "trabalhado em 11/06/2024."}));

  // A notice wholly worked: an employee of under a year (1/201, admitted
  // 01/02/2024) has 30 days.
  krwtest::TestTransaction tx;
  tx.Insert("FUNCAVISOPREVIO", {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", 201}, {"DATAAVPREVIO", "2024-06-01"},
                                {"AVISOPREVIO", 1}, {"DIASAVINDEN", 0}, {"DIASAVISOTRAB", 30}, {"INICIOCONTAGEM", 1},
                                {"CODIGOCAUSA", 2}});
  const auto w = Rodar({{"pCodigoFuncContr", "201"}});
  ASSERT_EQ(T(w, "Memorando1").size(), 1u);
  EXPECT_TRUE(Contem(T(w, "Memorando1")[0], "a 30 dias (Trabalhado)")) << T(w, "Memorando1")[0];
  EXPECT_TRUE(Contem(T(w, "Memorando2")[0], "iniciar-se-á  a partir de 01/06/2024, terminando em 30/06/2024."))
      << T(w, "Memorando2")[0];
  EXPECT_EQ(T(w, "Etiqueta30").size(), 1u);
}

// The employer's notice is the employer's: a notice the employee gave (a
// cause whose eSocial reason is his own initiative, 07, or a fixed-term
// contract's early end at his request, 04) is his resignation, not a letter
// of the employer; a notice without a cause still prints. Company 2's
// contract 1 resigns in the sample.
TEST_F(AvisoPrevioCAviPrev, NoEmployersLetterForTheEmployeesOwnNotice) {
  const auto nomes = [](const krwhost::RunResult& r) {
    Textos out;
    for (const auto& t : krwtest::TextosDoObjeto(r.Document, 8, "etqNome")) out.push_back(t);
    return out;
  };
  const auto empresa2 = Rodar({{"pCodigoEmpresa", "2"}});
  for (const auto& n : nomes(empresa2)) EXPECT_EQ(n.find("Nicolas"), std::string::npos) << n;
  EXPECT_FALSE(nomes(empresa2).empty());
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE FUNCAVISOPREVIO SET CODIGOCAUSA = NULL WHERE CODIGOEMPRESA = 2 AND CODIGOFUNCCONTR = 1");
  bool nicolas = false;
  for (const auto& n : nomes(Rodar({{"pCodigoEmpresa", "2"}}))) nicolas = nicolas || n.find("Nicolas") != std::string::npos;
  EXPECT_TRUE(nicolas);
}

TEST_F(AvisoPrevioCAviPrev, FillModes) {
  const std::string linhaExame(49, '_');
  const std::string linhaPgto(42, '_');
  krwtest::TestTransaction tx;
  // Contract 1's dismissal exams (kind 5), in place of the sample's one at the
  // clinic: the latest one is read.
  tx.Exec("DELETE FROM FUNCEXAMEMED WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 1 AND CODIGOEXAMEMED IN "
          "(SELECT CODIGOEXAMEMED FROM EXAMEMEDICO WHERE TIPOEXAMEMED = 5)");
  tx.Exec("INSERT INTO FUNCEXAMEMED (CODIGOEMPRESA, CODIGOFUNCCONTR, SEQ, CODIGOEXAMEMED, DATAEXAME) "
          "SELECT 1, 1, 1601, CODIGOEXAMEMED, DATE '2024-06-20' FROM EXAMEMEDICO WHERE TIPOEXAMEMED = 5");
  tx.Exec("INSERT INTO FUNCEXAMEMED (CODIGOEMPRESA, CODIGOFUNCCONTR, SEQ, CODIGOEXAMEMED, DATAEXAME) "
          "SELECT 1, 1, 1602, CODIGOEXAMEMED, DATE '2024-06-28' FROM EXAMEMEDICO WHERE TIPOEXAMEMED = 5");
  // Mode 1: the registered homologation and the exam date first; contract 2
  // has neither and takes the blanks.
  {
    const auto r = Rodar({{"pCodigoFuncContr", "1..2"}, {"pPreencherAutomatico", "1"}});
    const auto pgto = T(r, "Memorando7");
    const auto exame = T(r, "Memorando3");
    ASSERT_EQ(pgto.size(), 2u);
    EXPECT_TRUE(Contem(pgto[0], "Foi programado para o dia 05/07/2024, às ____:____, no Local:Sindicato dos "
                                "Comerciários, sala 3, o pagamento")) << pgto[0];
    EXPECT_TRUE(Contem(exame[0], "no Local:" + linhaExame + ", no dia 28/06/2024, as ____:____,")) << exame[0];
    EXPECT_TRUE(Contem(pgto[1], "dia ____/____/_______, às ____:____, no Local:" + linhaPgto + ",")) << pgto[1];
  }
  // Mode 1 with a clinic of the company, with its address.
  {
    tx.Insert("OUTRAEMPRESA", {{"CODIGOOUTEMP", 1130}, {"NOMEOUTEMP", "Clínica Vida"}, {"CODIGOTIPOLOGRAD", 1},
                               {"ENDERECO", "das Flores"}, {"NUMERO", "12"}, {"BAIRRO", "Centro"},
                               {"CODIGOMUNIC", 4106902}});
    tx.Insert("OUTRAEMPEMP", {{"CODIGOEMPRESA", 1}, {"CODIGOOUTEMP", 1130}});
    tx.Exec("UPDATE FUNCEXAMEMED SET CODIGOOUTEMPEMP = 1130 WHERE CODIGOEMPRESA = 1 AND SEQ = 1602");
    const auto exame =
        T(Rodar({{"pCodigoFuncContr", "1"}, {"pPreencherAutomatico", "1"}, {"pLocalExame", "Outro"}}), "Memorando3");
    ASSERT_EQ(exame.size(), 1u);
    EXPECT_TRUE(Contem(exame[0], "Local:Clínica Vida Rua das Flores 12 - Centro - Curitiba/PR, no dia")) << exame[0];
  }
  // Mode 0: the typed values, hours through the descriptor.
  struct Hora {
    const char* minutos;
    std::string texto;
  };
  for (const auto& h : {Hora{"0", "____:____"}, Hora{"00:00", "____:____"}, Hora{"480", "08:00"}}) {
    const auto r = Rodar({{"pCodigoFuncContr", "1"}, {"pPreencherAutomatico", "0"}, {"pDataPgto", "10/07/2024"},
                          {"pHoraPgto", h.minutos}, {"pLocalExame", "Clínica"}});
    EXPECT_TRUE(Contem(T(r, "Memorando7").at(0), "dia 10/07/2024, às " + h.texto + ", no Local:" + linhaPgto))
        << h.minutos << ": " << T(r, "Memorando7").at(0);
    EXPECT_TRUE(Contem(T(r, "Memorando3").at(0), "Local:Clínica, no dia ____/____/_______,")) << T(r, "Memorando3").at(0);
  }
  // Mode 2: payment only; the typed date wins over the homologation.
  {
    const auto r = Rodar({{"pCodigoFuncContr", "1"}, {"pPreencherAutomatico", "2"}, {"pHoraPgto", "480"}});
    EXPECT_TRUE(Contem(T(r, "Memorando7").at(0), "dia 05/07/2024, às 08:00, no Local:Sindicato")) << T(r, "Memorando7").at(0);
    EXPECT_EQ(T(r, "Memorando3"), Textos{""});
  }
  // Mode 2 by default (no fill parameter): the exam caption stays the layout's.
  {
    auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORAvisoPrevioCAviPrev.json");
    std::erase_if(def.Params, [](const krw::ParamDef& p) { return p.Name == "pPreencherAutomatico"; });
    const auto r = krwtest::RunReport("krolORAvisoPrevioCAviPrev", def, {{"pCodigoFuncContr", "1"}});
    EXPECT_EQ(T(r, "Memorando3"), Textos{"Exame médico demissional: conforme combinado com o setor pessoal."});
  }
  // An unknown mode: captions as the layout has them, variables emptied.
  {
    const auto r = Rodar({{"pCodigoFuncContr", "1"}, {"pPreencherAutomatico", "7"}, {"pDataPgto", "10/07/2024"}});
    EXPECT_EQ(T(r, "Memorando7"), Textos{"Pagamento da rescisão: conforme combinado com o setor pessoal."});
  }
}

}  // namespace
