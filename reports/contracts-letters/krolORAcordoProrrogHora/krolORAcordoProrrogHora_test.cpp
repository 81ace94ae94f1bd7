// The agreement to extend working hours: the hourly rate, the three printing
// forms, the teachers' class-type table with the panel's grid, and the grid's
// refusal of broken texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORAcordoProrrogHora.h"
#include "report/HostServices.h"
#include "rtl/Exception.h"

namespace {

using cartasteste::Secoes;
using cartasteste::Textos;
using Linhas = std::vector<std::string>;

// Class type 1 carries a real overtime value and class type 2 carries 0, so one grid covers both
// the printed amount and the blank that ImprimirTabelaTiposAula gives when the value is not above
// zero.
const char* const kGradeXml =
    "<dados><campos><campo nome=\"CodigoProfTipoAula\" tipo=\"integer\"/><campo nome=\"Valor\" tipo=\"float\"/>"
    "</campos><linhas><linha CodigoProfTipoAula=\"1\" Valor=\"45.5\"/><linha CodigoProfTipoAula=\"2\" Valor=\"0\"/>"
    "</linhas></dados>";
// The same two rows as the XML grid, in the form CarregarGrade reads when EhCloud is set; keep
// both in step, since their printed tables are compared.
const char* const kGradeJson = R"([{"CodigoProfTipoAula": 1, "Valor": 45.5}, {"CodigoProfTipoAula": 2, "Valor": 0}])";

// One main row: company, contract, civil and social name (NULL: none),
// salary type and value, monthly and daily loads.
struct Linha {
  int empresa, contrato;
  // In `social` the text "NULL" is a marker that Consulta turns into an SQL NULL; any other text,
  // blanks included, is stored as a string.
  std::string nome, social;
  int tipo;
  // Text because it is pasted into the SQL as a numeric literal, so it takes a decimal point, not
  // a comma.
  const char* salario;
  int cargaMensal, cargaDiaria;
};

// Builds a main query that needs no table data: each row is a SELECT of constants from
// RDB$DATABASE, Firebird's one-row table, joined by UNION ALL. ORDEM numbers the rows in vector
// order and the final sort keeps that order, on which the expected page sequences depend.
std::string Consulta(std::vector<Linha> linhas) {
  // No rows: the same columns, none selected.
  const bool vazia = linhas.empty();
  // The placeholder row only gives the statement its columns; WHERE 1 = 0 then drops it. The
  // vector is taken by value so that this row never reaches the caller.
  if (vazia) linhas.push_back({1, 1, "x", "NULL", 1, "0", 0, 0});
  std::string sql;
  int ordem = 0;
  for (const auto& l : linhas) {
    if (!sql.empty()) sql += " UNION ALL ";
    sql += "SELECT " + std::to_string(++ordem) + " AS ORDEM, " + std::to_string(l.empresa) + " AS CODIGOEMPRESA, " +
           std::to_string(l.contrato) + " AS CODIGOFUNCCONTR, CAST('" + l.nome + "' AS VARCHAR(100)) AS NOMEFUNC, " +
           (l.social == "NULL" ? std::string("CAST(NULL AS VARCHAR(100))") : "CAST('" + l.social + "' AS VARCHAR(100))") +
           " AS NOMESOCIAL, 'Empresa' AS NOMEEMPRESA, " + std::to_string(l.tipo) + " AS TIPOSALARIO, CAST(" + l.salario +
           " AS NUMERIC(18,2)) AS VALORSAL, DATE '2024-01-01' AS DATAINICIALFS, " + std::to_string(l.cargaMensal) +
           " AS CARGAHORMENSAL, " + std::to_string(l.cargaDiaria) + " AS CARGAHORDIARIA FROM RDB$DATABASE";
  }
  return "SELECT * FROM (" + sql + ")" + (vazia ? " WHERE 1 = 0" : "") + " ORDER BY ORDEM";
}

krw::ReportDefinition Definicao(const std::vector<Linha>& linhas, bool comTipoAula = true) {
  auto def = cartasteste::ComConsulta(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORAcordoProrrogHora.json"), Consulta(linhas));
  // Removing the parameter from the definition is what makes ParamUnCheck return null and selects
  // the plain form; an empty value would select the teacher form for everyone instead.
  if (!comTipoAula)
    std::erase_if(def.Params, [](const krw::ParamDef& p) { return p.Name == "pCodigoProfTipoAula"; });
  return def;
}

// Company 2's teacher (contract 8, class types 1 and 2 dated at admission)
// and a clerk of the same company.
const Linha kProfessor{2, 8, "Wagner Tavares", "NULL", 3, "3100.00", 6000, 0};
// Salary type 1 with 13200 minutes gives 2200 / 220 h = 10,00, while the teacher's type 3 has no
// hourly rate and prints 0,00.
const Linha kAuxiliar{2, 1, "Nicolas Araújo", "NULL", 1, "2200.00", 13200, 480};

class AcordoProrrogHora : public ::testing::Test {
 protected:
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
  // EhCloud is shared by the tests in this process; left true, it would send the XML grid of a
  // later test to the JSON loader.
  void TearDown() override { krw::ConfiguracoesHost().EhCloud = false; }

  // The 90 minutes print as 01:30, and "31,00" is the overtime value expected on the section 11
  // line of non-teachers.
  static krwtest::ParamValues Params(const std::string& tipoAula, const std::string& grade = kGradeXml) {
    return {{"pCodigoEmpresa", "2"}, {"pCodigoFuncContr", ""}, {"pCodigoProfTipoAula", tipoAula},
            {"pGrid", grade},        {"pHoras", "90"},         {"pValorHoraExtra", "31,00"}};
  }
};

// Calls the static method directly, so it needs neither a report nor the database. Loads are in
// minutes, as in the main query.
TEST(AcordoProrrogHoraValor, HourlyRateBySalaryType) {
  const struct {
    int tipo;
    double salario, mensal, diaria;
    const char* texto;
  } casos[] = {
      {1, 2200.0, 13200, 480, "10,00"},  // 2200 / 220 h
      {4, 120.0, 13200, 480, "15,00"},   // 120 / 8 h
      {5, 12.345, 0, 0, "12,35"},        // the hourly salary itself
      {2, 2200.0, 13200, 480, "0,00"},   {3, 2200.0, 13200, 480, "0,00"},
      {1, 2200.0, 0, 480, "0,00"},       // zero loads give no rate instead of failing
      {4, 120.0, 13200, 0, "0,00"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TkrolORAcordoProrrogHora::ValorHoraNormal(c.tipo, c.salario, c.mensal, c.diaria), c.texto) << c.tipo;
}

TEST_F(AcordoProrrogHora, WithoutClassTypeParameterOnlyTheOpening) {
  const auto r = krwtest::RunReport("krolORAcordoProrrogHora", Definicao({kProfessor, kAuxiliar}, false),
                                    {{"pCodigoEmpresa", "2"}, {"pHoras", "90"}});
  // This form never calls ImprimirFechamento, so no page ends between contracts and both openings
  // stay on page 1.
  EXPECT_EQ(Secoes(r), (Linhas{"1:8", "1:8"}));
  EXPECT_EQ(Textos(r, 8, "etqValorHora"), (Linhas{"Valor da hora normal: R$ 0,00", "Valor da hora normal: R$ 10,00"}));
  ASSERT_EQ(Textos(r, 8, "memAcordo").size(), 2u);
  EXPECT_NE(Textos(r, 8, "memAcordo")[1].find("Nicolas Araújo, contrato 1, ajustam a prorrogação da jornada normal "
                                              "de trabalho em até 01:30 horas"),
            std::string::npos);
}

TEST_F(AcordoProrrogHora, ClassTypeCodeSkipsNonTeachers) {
  const auto r = krwtest::RunReport("krolORAcordoProrrogHora", Definicao({kAuxiliar, kProfessor}), Params("1"));
  // The clerk comes first but has no class-type row, so nothing prints and the teacher still
  // starts on page 1. The first section 12 is the column heading and the second is class type 1;
  // the filter leaves class type 2 out.
  EXPECT_EQ(Secoes(r), (Linhas{"1:8", "1:9", "1:10", "1:12", "1:12", "1:13"}));
  EXPECT_EQ(Textos(r, 12, "etqTipoAula"), (Linhas{"Tipo de Aula", "1 Aula regular"}));
  EXPECT_EQ(Textos(r, 12, "etqValorAula"), (Linhas{"Valor Hora Normal", "R$ 32,50"}));
  EXPECT_EQ(Textos(r, 12, "etqValorAulaExtra"), (Linhas{"Valor Hora Extra", "R$ 45,50"}));
}

// The clerk sits between two teachers because the table and the panel line share pValorHoraExtra.
// The teacher's last row, class type 2, leaves it empty, so the clerk would print a blank if the
// value were not set again.
TEST_F(AcordoProrrogHora, EmptyClassTypeGivesTeachersTheTableAndOthersThePanelValue) {
  const auto r =
      krwtest::RunReport("krolORAcordoProrrogHora", Definicao({kProfessor, kAuxiliar, kProfessor}), Params(""));
  EXPECT_EQ(Secoes(r), (Linhas{"1:8", "1:9", "1:10", "1:12", "1:12", "1:12", "1:13",  // teacher
                               "2:8", "2:9", "2:10", "2:11", "2:13",                  // clerk
                               "3:8", "3:9", "3:10", "3:12", "3:12", "3:12", "3:13"}));
  // The clerk after a teacher's table still gets the panel's overtime value.
  EXPECT_EQ(Textos(r, 11, "etqValorHoraExtra"), Linhas{"Valor da hora extra: R$ 31,00"});
  // A grid value of 0 prints empty, as does a class type the grid lacks.
  EXPECT_EQ(Textos(r, 12, "etqValorAulaExtra"),
            (Linhas{"Valor Hora Extra", "R$ 45,50", "", "Valor Hora Extra", "R$ 45,50", ""}));
  // Here the grid has only class type 2. The range for class type 1 is empty, its value stays 0
  // and its row still prints, with a blank overtime value.
  const auto semGrade = krwtest::RunReport(
      "krolORAcordoProrrogHora", Definicao({kProfessor}),
      Params("", "<dados><campos><campo nome=\"CodigoProfTipoAula\" tipo=\"integer\"/><campo nome=\"Valor\" "
                 "tipo=\"float\"/></campos><linhas><linha CodigoProfTipoAula=\"2\" Valor=\"9\"/></linhas></dados>"));
  EXPECT_EQ(Textos(semGrade, 12, "etqValorAulaExtra"), (Linhas{"Valor Hora Extra", "", "R$ 9,00"}));
}

TEST_F(AcordoProrrogHora, JsonAndXmlGridsGiveTheSameTable) {
  const auto xml = krwtest::RunReport("krolORAcordoProrrogHora", Definicao({kProfessor}), Params("", kGradeXml));
  // The flag is read at each grid load, so it is switched between the two runs. It stays on
  // afterwards, so the empty grid below also goes through the JSON loader.
  krw::ConfiguracoesHost().EhCloud = true;
  const auto json = krwtest::RunReport("krolORAcordoProrrogHora", Definicao({kProfessor}), Params("", kGradeJson));
  EXPECT_EQ(Textos(json, 12, "etqValorAulaExtra"), Textos(xml, 12, "etqValorAulaExtra"));
  EXPECT_EQ(Textos(json, 12, "etqTipoAula"), Textos(xml, 12, "etqTipoAula"));
  // An empty grid is a grid without values.
  const auto vazia = krwtest::RunReport("krolORAcordoProrrogHora", Definicao({kProfessor}), Params("", ""));
  // Both class types are still listed, because the rows come from the class-type query and the
  // grid only supplies values.
  EXPECT_EQ(Textos(vazia, 12, "etqValorAulaExtra"), (Linhas{"Valor Hora Extra", "", ""}));
}

// The cases cover cut-off texts, an object in place of the row list, a nested value, a document
// type with an external entity, and JSON given to the XML loader. Each must end as a RunInputError
// whose message starts with the parameter's name.
TEST_F(AcordoProrrogHora, BrokenGridsRaiseNamingTheParameter) {
  const struct {
    bool nuvem;
    const char* texto;
  } casos[] = {
      {true, "[{\"CodigoProfTipoAula\": 1, \"Valor\": "},
      {true, "{\"CodigoProfTipoAula\": 1}"},
      {true, "[{\"CodigoProfTipoAula\": 1, \"Valor\": {\"x\": 1}}]"},
      {false, "<dados><campos>"},
      {false, "<!DOCTYPE d [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><dados>&e;</dados>"},
      {false, "[{\"CodigoProfTipoAula\": 1}]"},
  };
  for (const auto& c : casos) {
    krw::ConfiguracoesHost().EhCloud = c.nuvem;
    try {
      krwtest::RunReport("krolORAcordoProrrogHora", Definicao({kProfessor}), Params("", c.texto));
      // A non-fatal failure, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.texto;
    } catch (const krwhost::RunInputError& e) {
      // Bad input, named by its parameter.
      EXPECT_EQ(std::string(e.what()).rfind("Parâmetro pGrid: ", 0), 0u) << c.texto << ": " << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "a failed run, not bad input: " << c.texto << ": " << e.what();
    }
  }
}

TEST_F(AcordoProrrogHora, SocialNameAndEmptyQuery) {
  // The surrounding blanks are deliberate: the social name must print as stored, not trimmed.
  const Linha social{2, 1, "Ana Civil", "  Ana Social ", 1, "2200.00", 13200, 480};
  // A social name of blanks only counts as missing, so the civil name prints.
  const Linha branco{2, 3, "Bruno Civil", "   ", 1, "2200.00", 13200, 480};
  const auto r =
      krwtest::RunReport("krolORAcordoProrrogHora", Definicao({social, branco}), Params(""));
  EXPECT_EQ(Textos(r, 13, "etqNomeFunc"), (Linhas{"  Ana Social ", "Bruno Civil"}));
  // With no main row the loop body never runs, so not even a closing section appears.
  const auto vazio = krwtest::RunReport("krolORAcordoProrrogHora", Definicao({}), Params(""));
  EXPECT_TRUE(Secoes(vazio).empty());
}

// Runs the definition's own query and parameters on the sample data. Sections 11 and 12 can both
// appear only when the class-type parameter is present and empty, so this also checks that
// default.
TEST_F(AcordoProrrogHora, SamplePrintsAgreementsWithTheTeacherTable) {
  const auto r = krwtest::RunReport("krolORAcordoProrrogHora");
  const auto nomes = Textos(r, 13, "etqNomeFunc");
  EXPECT_GE(nomes.size(), 3u);
  EXPECT_NE(std::find(nomes.begin(), nomes.end(), "Renato Brandão"), nomes.end());
  EXPECT_FALSE(Textos(r, 12, "etqTipoAula").empty());
  EXPECT_FALSE(Textos(r, 11, "etqValorHoraExtra").empty());
}

}  // namespace
