// The employee record card through the host path, on contracts of its own
// (company 2, contracts from 60) in the sample database.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "HistoricosFicha.h"
#include "db/DataSet.h"
#include "krolORFichaRegistro.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using krwtest::ParamValues;
using listagemteste::Secoes;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORFichaRegistro.json");
}

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

void Contrato(krwtest::TestTransaction& tx, int contrato, rtl::Variant admissao = Data(2024, 2, 1),
              rtl::Variant demissao = rtl::Variant::Null(), int formaCalculo = 1) {
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", 100},
                             {"NOMEFUNC", "Teste " + std::to_string(contrato)}, {"DATAADM", admissao},
                             {"DATADEM", demissao}, {"VALORSAL", "1000.00"}, {"CODIGOTIPOCONTR", 1},
                             {"FORMACALCULO", formaCalculo}, {"PROFESSOR", formaCalculo == 1 ? 0 : 1}});
  tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", contrato}, {"DATATRANSF", admissao},
                          {"CODIGOESTAB", 1}, {"CLASSIFORGAN", "01"}});
}

krwhost::RunResult Rodar(ParamValues p, const krw::ReportDefinition& def = Definicao()) {
  auto tem = [&p](const char* nome) {
    return std::any_of(p.begin(), p.end(), [nome](const auto& v) { return v.first == nome; });
  };
  if (!tem("pCodigoFuncContr")) p.push_back({"pCodigoFuncContr", "60..69"});
  if (!tem("pCodigoEmpresa")) p.push_back({"pCodigoEmpresa", "2"});
  auto r = krwtest::RunReport("krolORFichaRegistro", def, p);
  EXPECT_TRUE(r.Messages.empty()) << (r.Messages.empty() ? "" : r.Messages[0].Text);
  return r;
}

krw::ReportDefinition SemParametro(const std::string& nome) {
  auto def = Definicao();
  def.Params.erase(std::remove_if(def.Params.begin(), def.Params.end(), [&](const auto& p) { return p.Name == nome; }),
                   def.Params.end());
  return def;
}

class FichaRegistro : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

void Dependente(krwtest::TestTransaction& tx, int contrato, int codigo, const std::string& parentesco, int sexo) {
  tx.Insert("DEPENDENTE", {{"CODIGOFUNC", 300 + contrato}, {"CODIGODEPEND", codigo},
                           {"NOMEDEPEND", "Dep " + std::to_string(codigo)}, {"DATANASC", Data(2010, 1, codigo)},
                           {"PARENTESCO", parentesco}, {"SEXO", sexo}, {"CODIGOEMPRESA", 2},
                           {"CODIGOFUNCCONTR", contrato}});
}

// Twelve selected dependants show the first nine in code order; a parent is
// listed without birth date and fills father or mother by sex; kinship 23
// has no text.
TEST_F(FichaRegistro, DependantsParentsAndKinship) {
  krwtest::TestTransaction tx;
  // The cards show only the dependants below, not the sample's own.
  tx.Exec("DELETE FROM DEPENDENTE WHERE CODIGOFUNC IN (360, 361)");
  Contrato(tx, 60);
  Dependente(tx, 60, 1, "03", 1);
  Dependente(tx, 60, 2, "03", 2);
  Dependente(tx, 60, 3, "23", 1);
  for (int c = 4; c <= 12; ++c) Dependente(tx, 60, c, "01", 1);
  Contrato(tx, 61);
  Dependente(tx, 61, 1, "03", 0);
  auto r = Rodar({{"pTipoCons", " "}, {"pTipoParentesco", "01;03;23"}});
  EXPECT_EQ(Textos(r, 8, "etqPai"), (Linhas{"Pai: Dep 1", "Pai:  "}));
  EXPECT_EQ(Textos(r, 8, "etqMae"), (Linhas{"Mãe: Dep 2", "Mãe:  "}));
  EXPECT_EQ(Textos(r, 8, "etqCodDep9"), (Linhas{"9", ""}));
  EXPECT_EQ(Textos(r, 8, "etqNascDep1"), (Linhas{"", ""}));
  EXPECT_EQ(Textos(r, 8, "etqNascDep4"), (Linhas{"04/01/2010", ""}));
  EXPECT_EQ(Textos(r, 8, "etqParentDep1"), (Linhas{"Pai/Mãe", "Pai/Mãe"}));
  EXPECT_EQ(Textos(r, 8, "etqParentDep3"), (Linhas{"", ""}));
  EXPECT_EQ(Textos(r, 8, "etqParentDep4"), (Linhas{"Filho/Filha", ""}));
  // Without histories the cards follow one another on one page.
  EXPECT_EQ(r.Document.Pages.size(), 1u);
}

// The address texts and the INSS inscription by contract kind.
TEST_F(FichaRegistro, MunicipalityPostalCodeAndInssLegend) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO TIPOCONTRATO (CODIGOTIPOCONTR, DESCRTIPOCONTR, TIPOCONTR) VALUES (60, 'CI', '06')");
  tx.Exec("INSERT INTO TIPOCONTRATO (CODIGOTIPOCONTR, DESCRTIPOCONTR, TIPOCONTR) VALUES (61, 'Est', '05')");
  Contrato(tx, 60);
  tx.Exec("UPDATE FUNCCONTRATO SET CODIGOTIPOCONTR = 60, NUMEROINSCRINSS = '123.45' WHERE CODIGOEMPRESA = 2 AND "
          "CODIGOFUNCCONTR = 60");
  struct Caso {
    const char* cep;
    const char* uf;
    const char* municipio;
    int tipo;
    const char* inscricao;
  } casos[] = {
      {" . -", "SP", "São Paulo - SP", 60, "Numero Inscrição INSS: 123.45"},
      {"01310-200", "", "São Paulo - 01310-200", 61, ""},
      {"", "SP", "São Paulo - SP - ", 60, "Numero Inscrição INSS: 123.45"},
  };
  for (const auto& c : casos) {
    tx.Exec(std::string("UPDATE ESTAB SET CEP = '") + c.cep + "', SIGLAESTADO = '" + c.uf +
            "' WHERE CODIGOEMPRESA = 2 AND CODIGOESTAB = 1");
    tx.Exec("UPDATE FUNCCONTRATO SET CODIGOTIPOCONTR = " + std::to_string(c.tipo) +
            " WHERE CODIGOEMPRESA = 2 AND CODIGOFUNCCONTR = 60");
    auto r = Rodar({{"pTipoCons", " "}});
    EXPECT_EQ(Textos(r, 8, "etqMunicipio"), Linhas{c.municipio}) << c.cep;
    EXPECT_EQ(Textos(r, 8, "etqInscr"), Linhas{c.inscricao}) << c.cep;
  }
}

// Salary increase from the previous row, and the last-two rule: two changes
// on the latest date (SEQ 1 and 2) hide the earlier date.
TEST_F(FichaRegistro, SalaryIncreaseAndLastTwo) {
  krwtest::TestTransaction tx;
  Contrato(tx, 60);
  auto salario = [&](int contrato, rtl::Variant data, int seq, const char* valor) {
    tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", data},
                              {"SEQ", seq}, {"TIPOSALARIO", 1}, {"VALORSAL", valor}});
  };
  salario(60, Data(2024, 2, 1), 1, "1000.00");
  salario(60, Data(2024, 5, 1), 1, "1100.00");
  salario(60, Data(2024, 5, 1), 2, "1210.00");
  auto r = Rodar({{"pTipoCons", "1"}});
  EXPECT_EQ(Textos(r, 10, "s10C1"), (Linhas{"01/02/2024", "01/05/2024", "01/05/2024"}));
  Linhas aumentos;
  for (const auto& t : Textos(r, 10, "s10C3")) aumentos.push_back(t.substr(t.find_first_not_of(' ')));
  EXPECT_EQ(aumentos, (Linhas{"0,00", "10,00", "10,00"}));
  EXPECT_EQ(Textos(r, 10, "s10C4")[0], "Mensal");
  r = Rodar({{"pTipoCons", "1"}, {"pListarHistorico", "1"}});
  EXPECT_EQ(Textos(r, 10, "s10C10"), (Linhas{"1", "2"}));
  EXPECT_EQ(Textos(r, 10, "s10C1"), (Linhas{"01/05/2024", "01/05/2024"}));
  // Without the last-two parameter the histories are complete.
  r = Rodar({{"pTipoCons", "1"}}, SemParametro("pListarHistorico"));
  EXPECT_EQ(Textos(r, 10, "s10C1").size(), 3u);
  // With histories every employee ends its page.
  Contrato(tx, 61);
  r = Rodar({{"pTipoCons", "1"}});
  EXPECT_EQ(r.Document.Pages.size(), 2u);
}

// A teacher's class types are raised each against its own previous value:
// two class types raised 5 % on one date print 0,00 for each first value and
// 5,00 for both raises, whatever their order by date.
TEST_F(FichaRegistro, TeacherRaisePerClassType) {
  krwtest::TestTransaction tx;
  Contrato(tx, 60, Data(2023, 2, 1), rtl::Variant::Null(), 2);
  for (int tipo : {1, 2})
    tx.Insert("FUNCCONTRATOPROF", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 60}, {"DATAINICIAL", Data(2023, 2, 1)},
                                   {"CODIGOPROFTIPOAULA", tipo}, {"QTDEHORADIURNA", 600}, {"QTDEHORANOTURNA", 0}});
  for (auto [data, seq] : {std::pair{Data(2023, 2, 1), 1}, {Data(2024, 8, 1), 2}})
    tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 60}, {"DATAINICIAL", data}, {"SEQ", seq},
                              {"TIPOSALARIO", 3}, {"VALORSAL", "0"}});
  auto valor = [&](int tipo, rtl::Variant data, const char* v) {
    tx.Insert("FUNCSALARIOPROF", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 60}, {"CODIGOPROFTIPOAULA", tipo},
                                  {"DATAINICIAL", data}, {"VALORAULA", v}});
  };
  valor(1, Data(2023, 2, 1), "32.50");
  valor(2, Data(2023, 2, 1), "40.00");
  valor(1, Data(2024, 8, 1), "34.13");  // 32,50 + 5 %, rounded
  valor(2, Data(2024, 8, 1), "42.00");  // 40,00 + 5 %
  auto r = Rodar({{"pTipoCons", "1"}, {"pCodigoFuncContr", "60"}});
  auto aparados = [&r](const char* coluna) {
    Linhas l;
    for (const auto& t : Textos(r, 10, coluna)) l.push_back(t.substr(t.find_first_not_of(' ')));
    return l;
  };
  EXPECT_EQ(aparados("s10C2"), (Linhas{"32,50", "40,00", "34,13", "42,00"}));
  // 34,13 / 32,50 is 5,015 %.
  EXPECT_EQ(aparados("s10C3"), (Linhas{"0,00", "0,00", "5,02", "5,00"}));
}

// Flagged annotations only, also for the last two; the observation text
// follows pImprimeObserv.
TEST_F(FichaRegistro, AnnotationsFlaggedForTheCard) {
  krwtest::TestTransaction tx;
  Contrato(tx, 60);
  for (auto [data, codigo] : {std::pair{Data(2024, 3, 1), 1}, {Data(2024, 4, 1), 1}, {Data(2024, 5, 1), 2},
                              {Data(2024, 2, 1), 1}})
    tx.Insert("FUNCANOTACAO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 60}, {"DATAANOT", data},
                               {"CODIGOANOT", codigo}, {"OBSERV", "obs"}});
  auto r = Rodar({{"pTipoCons", "9"}, {"pListarHistorico", "1"}});
  EXPECT_EQ(Textos(r, 26, "s26C1"), (Linhas{"01/03/2024", "01/04/2024"}));
  EXPECT_EQ(Textos(r, 26, "s26Observ"), (Linhas{"obs", "obs"}));
  r = Rodar({{"pTipoCons", "9"}, {"pImprimeObserv", "0"}});
  EXPECT_EQ(Textos(r, 26, "s26C1").size(), 3u);
  EXPECT_EQ(Textos(r, 26, "s26Observ"), (Linhas{"", "", ""}));
  EXPECT_EQ(Textos(r, 25, "s25DescrObserv"), Linhas{" "});
}

// Notice kinds and the notice's end: indemnified 30 days from 01/03/2024
// counting the first day ends on 30/03/2024.
TEST_F(FichaRegistro, TerminationNoticeTexts) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO CAUSARESCISAO (CODIGOCAUSA, DESCRCAUSA, TIPOAFASTCAGED) VALUES (60, 'Justa causa', '32')");
  struct Caso {
    int aviso;
    int inden;
    const char* inicio;
    const char* texto;
    const char* fim;
  } casos[] = {{0, 0, "0", "", ""},
               {1, 0, "0", "Trabalhado", ""},
               {2, 30, "1", "Indenizado", "30/03/2024"},
               {3, 30, "0", "Ausência/Dispensa", "31/03/2024"},
               {4, 0, "0", "Trabalhado Parcial", ""},
               {7, 0, "0", "Outros", ""}};
  int contrato = 60;
  Linhas textos, fins;
  for (const auto& c : casos) {
    Contrato(tx, contrato, Data(2024, 2, 1), Data(2024, 3, 1));
    tx.Insert("RESCISAO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", contrato}, {"COMPLEMENTAR", 0},
                           {"DATARESC", Data(2024, 3, 1)}, {"TIPORESCISAO", 1}, {"CAUSARESC", contrato == 60 ? 60 : 2},
                           {"DATAAVISO", Data(2024, 3, 1)}, {"TIPOAVISO", c.aviso}, {"DIASAVINDEN", c.inden},
                           {"INICIOCONTAGEM", c.inicio}});
    textos.push_back(c.texto);
    fins.push_back(c.fim);
    ++contrato;
  }
  auto r = Rodar({{"pTipoCons", "14"}});
  EXPECT_EQ(Textos(r, 30, "s30C2"), textos);
  EXPECT_EQ(Textos(r, 30, "s30C6"), fins);
  EXPECT_EQ(Textos(r, 30, "s30C1")[0], "60 - Dispensa");
  EXPECT_EQ(Textos(r, 30, "s30C1")[1], "2 - Dispensa sem justa causa");
}

// Working hours of the latest schedule: the weekday only when it changes,
// the timetable kinds' texts, and kind 6 keeping the previous columns; after
// the annotations.
TEST_F(FichaRegistro, WorkingHoursWeekdaysAndKinds) {
  krwtest::TestTransaction tx;
  Contrato(tx, 60);
  tx.Exec("INSERT INTO ESCALA (CODIGOESCALA, DESCRESCALA) VALUES (60, 'Teste')");
  tx.Insert("FUNCESCALA", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 60}, {"DATAINICIAL", Data(2024, 2, 1)},
                           {"CODIGOESCALA", 60}});
  for (auto [h, tipo] : {std::pair{60, 1}, {61, 2}, {62, 3}, {63, 4}, {64, 5}, {65, 6}})
    tx.Exec("INSERT INTO HORARIO (CODIGOHORARIO, TIPOHORARIO) VALUES (" + std::to_string(h) + ", " +
            std::to_string(tipo) + ")");
  tx.Exec("INSERT INTO HORARIODETALHE (CODIGOHORARIO, SEQ, HORAENTRADA, HORASAIDA, NUMEROHORAS) VALUES (60, 1, 480, "
          "720, 240)");
  tx.Exec("INSERT INTO HORARIODETALHE (CODIGOHORARIO, SEQ, HORAENTRADA, HORASAIDA, NUMEROHORAS) VALUES (60, 2, 780, "
          "1020, 240)");
  // Monday 01/01/2024 to Saturday 06/01/2024.
  int dia = 1;
  for (int h : {60, 61, 62, 63, 64, 65})
    tx.Insert("ESCALADETALHE", {{"CODIGOESCALA", 60}, {"DATA", Data(2024, 1, dia++)}, {"CODIGOHORARIO", h}});
  tx.Insert("FUNCANOTACAO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", 60}, {"DATAANOT", Data(2024, 3, 1)},
                             {"CODIGOANOT", 1}});
  auto r = Rodar({{"pTipoCons", "9;10"}});
  const auto secoes = Secoes(r);
  EXPECT_LT(std::find(secoes.begin(), secoes.end(), 26), std::find(secoes.begin(), secoes.end(), 27));
  EXPECT_EQ(Textos(r, 28, "ECarDia"),
            (Linhas{"Segunda-Feira", "", "Terça-Feira", "Quarta-Feira", "Quinta-Feira", "Sexta-Feira", "Sábado"}));
  Linhas entradas;
  for (const auto& t : Textos(r, 28, "ECarEntra")) entradas.push_back(t.substr(t.find_first_not_of(' ')));
  EXPECT_EQ(entradas, (Linhas{"008:00", "013:00", "Folga", "Feriado", "Compensado", "DSR", "DSR"}));
  EXPECT_EQ(Textos(r, 27, "Etiqueta45"), Linhas{"Dia"});
}

// Teachers: item 6 without 10 prints no schedule; class values that do not
// start on the admission date print no class heading; a teacher admitted
// outside the admission range is not in the teacher list (sections 32, 33).
TEST_F(FichaRegistro, TeacherBlockAndHistories) {
  krwtest::TestTransaction tx;
  Contrato(tx, 60, Data(2024, 2, 1), rtl::Variant::Null(), 2);
  Contrato(tx, 61, Data(2024, 2, 1), rtl::Variant::Null(), 2);
  Contrato(tx, 62, Data(2023, 2, 1), rtl::Variant::Null(), 2);
  for (int c : {60, 61, 62}) {
    tx.Insert("FUNCCONTRATOPROF", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", c}, {"DATAINICIAL", Data(2024, 2, 1)},
                                   {"CODIGOPROFTIPOAULA", 1}, {"QTDEHORADIURNA", 600}, {"QTDEHORANOTURNA", 0}});
    tx.Insert("FUNCESCALA", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", c}, {"DATAINICIAL", Data(2024, 2, 1)},
                             {"CODIGOESCALA", 1}});
  }
  // 61's class value starts after its admission.
  for (auto [c, data] : {std::pair{60, Data(2024, 2, 1)}, {61, Data(2024, 2, 1)}, {62, Data(2024, 2, 1)}})
    tx.Insert("FUNCSALARIOPROF", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", c}, {"CODIGOPROFTIPOAULA", 1},
                                  {"DATAINICIAL", data}, {"VALORAULA", "30.00"}});
  tx.Exec("UPDATE FUNCCONTRATO SET DATAADM = DATE '2024-01-15' WHERE CODIGOEMPRESA = 2 AND CODIGOFUNCCONTR = 61");
  auto r = Rodar({{"pTipoCons", "6"}, {"pDataInicial", "01/01/2024"}});
  EXPECT_EQ(Textos(r, 34, "Etiqueta190"), (Linhas{"Remuneração por Atividade Tipo de Aula ", "Aula regular"}));
  EXPECT_EQ(Textos(r, 34, "Etiqueta193")[1], "R$ 30,00 por Hora Aula");
  EXPECT_EQ(Textos(r, 34, "Etiqueta185")[1], "10:00 - Diurnas por Semana");
  // 62 was admitted before pDataInicial: sections 32 and 33, and the schedule
  // history of a non-teacher.
  const auto secoes = Secoes(r);
  EXPECT_EQ(std::count(secoes.begin(), secoes.end(), 32), 1);
  EXPECT_EQ(std::count(secoes.begin(), secoes.end(), 33), 1);
  EXPECT_EQ(std::count(secoes.begin(), secoes.end(), 20), 1);
  r = Rodar({{"pTipoCons", "10"}, {"pDataInicial", "01/01/2024"}, {"pCodigoFuncContr", "60"}});
  EXPECT_EQ(Textos(r, 28, "ECarEntra"), Linhas{"Aula regular"});
  EXPECT_EQ(Textos(r, 28, "ECarSai"), Linhas{"10:00 por Semana"});
}

// A teacher block that reaches the page foot fills the page with empty class
// lines, closes it, and prints its closing again on the next page.
TEST_F(FichaRegistro, TeacherBlockAtThePageFoot) {
  krwtest::TestTransaction tx;
  Contrato(tx, 60);
  auto def = Definicao();
  def.PageLines = 27;  // header 2 + card 20 + sections 31 to 33 leave 2 lines, 36 takes 3
  auto r = Rodar({{"pTipoCons", " "}}, def);
  const auto secoes = Secoes(r);
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  EXPECT_EQ(std::count(secoes.begin(), secoes.end(), 34), 1);
  EXPECT_EQ(std::count(secoes.begin(), secoes.end(), 35), 2);
  EXPECT_EQ(secoes.back(), 36);
  std::vector<int> segunda;
  for (const auto& s : r.Document.Pages[1].Sections)
    if (s.Number != 1) segunda.push_back(s.Number);
  EXPECT_EQ(segunda, (std::vector<int>{35, 36}));
}

void Grcs(krwtest::TestTransaction& tx, int contrato, int periodo, int tipo, rtl::Variant sindicato,
          const char* valor) {
  tx.Insert("GRCS", {{"CODIGOEMPRESA", 2}, {"CODIGOPERCALCULO", periodo}, {"CODIGOFUNCCONTR", contrato},
                     {"TIPOGRCS", tipo}, {"CODIGOSIND", sindicato}, {"VALORCONTRIB", valor}});
}

struct LinhaSindical {
  Linhas mes, c2, c3, c4, c5, c7;
};
LinhaSindical LinhasSindicais(const krwhost::RunResult& r) {
  auto t = [&r](const char* o) {
    Linhas out;
    for (const auto& x : Textos(r, 16, o)) {
      const auto p = x.find_first_not_of(' ');
      out.push_back(p == std::string::npos ? x : x.substr(p));
    }
    return out;
  };
  return {t("s16S1"), t("s16S2"), t("s16S3"), t("s16S4"), t("s16S5"), t("s16S7")};
}

// Modes 0, 1 and 2 over 02/2024 (202403), 03/2024 (202404); one month's kinds
// on one line; a row without union.
TEST_F(FichaRegistro, UnionContributionModes) {
  krwtest::TestTransaction tx;
  Contrato(tx, 60);
  Grcs(tx, 60, 202403, 1, rtl::Variant::Null(), "10.00");
  Grcs(tx, 60, 202404, 1, 1, "25.00");
  Grcs(tx, 60, 202404, 4, 1, "12.50");
  struct Caso {
    const char* modo;
    Linhas meses;
    Linhas sindicatos;
  } casos[] = {
      {"0", {"03/2024"}, {"0001 - Sindicato dos Empregados no Comércio"}},
      {"1", {"03/2024"}, {"0001 - Sindicato dos Empregados no Comércio"}},
      {"2", {"02/2024", "03/2024"}, {"(Sindicato não informado)", "0001 - Sindicato dos Empregados no Comércio"}},
  };
  for (const auto& c : casos) {
    auto l = LinhasSindicais(Rodar({{"pTipoCons", "4"}, {"pListarHistoricoSindical", c.modo}}));
    EXPECT_EQ(l.mes, c.meses) << c.modo;
    EXPECT_EQ(l.c7, c.sindicatos) << c.modo;
  }
  // Both months in mode 1 once the first has a union; kinds 1 and 4 share
  // March's line.
  tx.Exec("UPDATE GRCS SET CODIGOSIND = 2 WHERE CODIGOEMPRESA = 2 AND CODIGOFUNCCONTR = 60 AND CODIGOPERCALCULO = "
          "202403");
  auto l = LinhasSindicais(Rodar({{"pTipoCons", "4"}, {"pListarHistoricoSindical", "1"}}));
  EXPECT_EQ(l.mes, (Linhas{"02/2024", "03/2024"}));
  EXPECT_EQ(l.c2, (Linhas{"10,00", "25,00"}));
  EXPECT_EQ(l.c5, (Linhas{"", "12,50"}));
  // Without the mode parameter every month is listed.
  l = LinhasSindicais(Rodar({{"pTipoCons", "4"}}, SemParametro("pListarHistoricoSindical")));
  EXPECT_EQ(l.mes.size(), 2u);
}

// A dismissed employee's termination contributions: a month without
// calculated rows gets its line (97.01.02 shown as kind 3), a month with them
// does not; pTipoGRCSCHeck "1" hides the other kinds without losing a
// selected amount on the same line.
TEST_F(FichaRegistro, TerminationContributions) {
  krwtest::TestTransaction tx;
  for (int c : {60, 61}) {
    Contrato(tx, c, Data(2024, 2, 1), Data(2024, 4, 10));
    tx.Insert("FUNCSINDICATO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", c}, {"DATAINICIAL", Data(2024, 2, 1)},
                                {"CODIGOSIND", 2}});
    tx.Insert("RESCISAO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", c}, {"COMPLEMENTAR", 0},
                           {"DATARESC", Data(2024, c == 60 ? 4 : 3, 10)}, {"TIPORESCISAO", 1}});
    tx.Insert("RESCISAOEVENTO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", c}, {"COMPLEMENTAR", 0},
                                 {"CODIGOEVENTO", 130}, {"VALOREVENTO", "20.00"}});
    tx.Insert("RESCISAOEVENTO", {{"CODIGOEMPRESA", 2}, {"CODIGOFUNCCONTR", c}, {"COMPLEMENTAR", 0},
                                 {"CODIGOEVENTO", 1442}, {"VALOREVENTO", "35.00"}});  // confederative, 97.01.02
  }
  Grcs(tx, 60, 202403, 1, 2, "10.00");
  Grcs(tx, 61, 202404, 2, 2, "15.00");
  auto l = LinhasSindicais(Rodar({{"pTipoCons", "4"}}));
  // 60: February calculated, April from the termination (97.01.02 in C4);
  // 61: March calculated, the termination's March rows dropped.
  EXPECT_EQ(l.mes, (Linhas{"02/2024", "04/2024", "03/2024"}));
  EXPECT_EQ(l.c2, (Linhas{"10,00", "20,00", ""}));
  EXPECT_EQ(l.c4, (Linhas{"", "35,00", ""}));
  EXPECT_EQ(l.c3, (Linhas{"", "", "15,00"}));
  EXPECT_EQ(l.c7[1], "0002 - Sindicato dos Professores");
  // Kind 1 only: April's kind 1 is printed although the line ends with the
  // unselected kind 3.
  l = LinhasSindicais(Rodar({{"pTipoCons", "4"}, {"pTipoGRCSCHeck", "1"}, {"pCodigoFuncContr", "60"}}));
  EXPECT_EQ(l.mes, (Linhas{"02/2024", "04/2024"}));
  EXPECT_EQ(l.c2, (Linhas{"10,00", "20,00"}));
  EXPECT_EQ(l.c4, (Linhas{"", ""}));
}

// Each contribution kind prints under its own caption (kind k in column k + 1:
// 3 the confederative fee, 4 the monthly union fee), and the kind choices of
// the panel tick the same kinds.
TEST_F(FichaRegistro, ContributionKindsUnderTheirCaptions) {
  krwtest::TestTransaction tx;
  Contrato(tx, 60);
  for (int k = 1; k <= 5; ++k) Grcs(tx, 60, 202403, k, 1, (std::to_string(k) + ".00").c_str());
  const char* legendas[] = {"Sindical", "Assistenc.", "Confeder.", "Mensalid.", "Outras"};
  const char* escolhas[] = {"Sindical", "Assistencial", "Confederativa", "Mensalidade", "Outras"};
  auto r = Rodar({{"pTipoCons", "4"}});
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    const std::string coluna = std::to_string(k + 1);
    EXPECT_EQ(Textos(r, 15, "s15Cab" + coluna), Linhas{legendas[k - 1]});
    auto valor = Textos(r, 16, "s16S" + coluna);
    ASSERT_EQ(valor.size(), 1u);
    EXPECT_EQ(valor[0].substr(valor[0].find_first_not_of(' ')), std::to_string(k) + ",00");
  }
  for (const auto& p : Definicao().Params) {
    if (p.Name != "pTipoGRCSCHeck") continue;
    for (int k = 1; k <= 5; ++k)
      EXPECT_EQ(p.Choices.at(k - 1), (std::pair<std::string, std::string>{std::to_string(k), escolhas[k - 1]}));
  }
  // Ticking the monthly fee shows the monthly fee alone, the confederative fee likewise.
  auto l = LinhasSindicais(Rodar({{"pTipoCons", "4"}, {"pTipoGRCSCHeck", "4"}}));
  EXPECT_EQ(l.c5, Linhas{"4,00"});
  EXPECT_EQ(l.c4, Linhas{""});
  l = LinhasSindicais(Rodar({{"pTipoCons", "4"}, {"pTipoGRCSCHeck", "3"}}));
  EXPECT_EQ(l.c4, Linhas{"3,00"});
  EXPECT_EQ(l.c5, Linhas{""});
}

// Ticking the annotations history (item 9) enables the observation switch;
// other parameters leave it alone.
TEST_F(FichaRegistro, ObservationSwitchFollowsTheAnnotationsItem) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORFichaRegistro r(&rep);
  auto& params = rep.GetParams();
  for (auto [valor, habilitado] : {std::pair{"1;9;14", true}, {"1;19", false}, {"9", true}, {" ", false}}) {
    params.EdFindFieldControl("pTipoCons")->SetAsString(valor);
    r.DoParamChange(params.EdFindFieldControl("pTipoCons"), &params.Param("pTipoCons"));
    EXPECT_EQ(params.EdFindFieldControl("pImprimeObserv")->Enabled, habilitado) << valor;
  }
  params.EdEnabledField("pImprimeObserv", true);
  r.DoParamChange(params.EdFindFieldControl("pTipoGRCSCHeck"), &params.Param("pTipoGRCSCHeck"));
  EXPECT_TRUE(params.EdFindFieldControl("pImprimeObserv")->Enabled);
}

// The line printer on rows no table of one contract can hold: kind 1 of two
// unions in one month gives two lines, the second with a blank month; a row
// without union names none.
TEST_F(FichaRegistro, ContributionPrinterLinesPerUnion) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORFichaRegistro r(&rep);
  Db::TkClientDataSet ds;
  ds.FieldDefs().Add("pcCompet", Db::ftDate);
  ds.FieldDefs().Add("sCodigoSind", Db::ftInteger);
  ds.FieldDefs().Add("sNomeSind", Db::ftString, 60);
  ds.FieldDefs().Add("gcTipoGRCS", Db::ftInteger);
  ds.FieldDefs().Add("sumValorContrib", Db::ftFloat);
  ds.CreateDataSet();
  ds.AppendRecord({Data(2024, 3, 1), 1, "Um", 1, 10.0});
  ds.AppendRecord({Data(2024, 3, 1), 2, "Dois", 1, 20.0});
  ds.AppendRecord({Data(2024, 4, 1), rtl::Variant::Null(), rtl::Variant::Null(), 2, 5.0});
  ::FichaRegistro::TOpcoesContribuicao op;
  op.Tipos = "1;2;3;4;5";
  ::FichaRegistro::ImprimirContribuicoes(r, ds, op);
  rep.FinalizarDocumento();
  EXPECT_EQ(krwtest::TextosDoObjeto(rep.Document(), 16, "s16S1"), (Linhas{"03/2024", " ", "04/2024"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(rep.Document(), 16, "s16S7"),
            (Linhas{"0001 - Um", "0002 - Dois", "(Sindicato não informado)"}));
}

}  // namespace
