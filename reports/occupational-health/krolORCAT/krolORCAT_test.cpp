// The work-accident form over rows of its own: the derived boxes, the
// description's cut and message, the mother among the parents, the page per
// employee, and the sample's accidents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using Linhas = std::vector<std::string>;

// One row of the main query. The defaults describe an ordinary accident with a leave, no death and
// no retirement, so a test names just the fields it is about and the rest stay valid.
struct Acidente {
  int contrato = 2;
  int tipoCat = 1;
  // The two dates are SQL text pasted into a CAST, so they take NULL or a whole literal such as
  // DATE '2024-02-20', quotes included.
  const char* dataObito = "NULL";
  const char* dataAposent = "NULL";
  int tipoVinculo = 10;
  int tipoAcid = 1;
  int horaAfast = 615;
  int horaAteAcid = 135;
  int houveAfast = 1;
  // This code and the state below go together: the sample data resolves 4106902 in PR to Curitiba,
  // and the same code under SP finds no name.
  int codigoMunic = 4106902;
  std::string uf = "PR";
  std::string descricao = "Queda";
};

// Quotes a text for SQL by doubling its inner quotes, so PR' OR '1'='1 becomes 'PR'' OR ''1''=''1'
// and reaches the report as the very same characters.
std::string Literal(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
  return r + "'";
}

// Builds the main query from constants, one SELECT per accident from Firebird's one-row table
// RDB$DATABASE. UNION ALL keeps rows that are alike, which a plain UNION would merge. The aliases
// are the field names the report reads, so a field newly read by the report needs a column here
// too.
krw::ReportDefinition Definicao(const std::vector<Acidente>& linhas) {
  std::string sql;
  int n = 0;
  for (const Acidente& a : linhas) {
    if (!sql.empty()) sql += " UNION ALL ";
    // The company is fixed at 1, so the contract alone tells employees apart. The state and the
    // description are cast to wide types to leave room for texts longer than the real column or
    // the form's box.
    sql += "SELECT 1 AS CODIGOEMPRESA, 'Empresa' AS NOMEEMPRESA, " + std::to_string(a.contrato) +
           " AS CODIGOFUNCCONTR, 'Empregado' AS NOMEFUNC, '' AS PIS, DATE '1990-01-01' AS DATANASC, 'F' AS SEXO, '" +
           std::to_string(++n) + "' AS NUMEROCAT, DATE '2024-02-15' AS DATAAFAST, " + std::to_string(a.tipoCat) +
           " AS TIPOCAT, CAST(" + a.dataObito + " AS DATE) AS DATAOBITO, 'Vendedor de comércio' AS DESCRCBO,"
           " 'Vendedor' AS DESCRCARGO, '5211-10' AS CBO, CAST(" + a.dataAposent + " AS DATE) AS DATAAPOSENT, " +
           std::to_string(a.tipoVinculo) + " AS TIPOVINCULO, " + std::to_string(a.tipoAcid) + " AS TIPOACID, " +
           std::to_string(a.horaAfast) + " AS HORAAFAST, " + std::to_string(a.horaAteAcid) + " AS HORAATEACIDTRAB, " +
           std::to_string(a.houveAfast) + " AS HOUVEAFAST, DATE '2024-02-14' AS ULTIMODIATRAB, " +
           std::to_string(a.codigoMunic) + " AS CODIGOMUNIC, CAST(" + Literal(a.uf) +
           " AS VARCHAR(20)) AS SIGLAESTADO_1, CAST(" + Literal(a.descricao) +
           " AS VARCHAR(1000)) AS DESCRACID FROM RDB$DATABASE";
  }
  return cartasteste::ComConsulta(krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORCAT.json"),
                                  sql);
}

class CAT : public ::testing::Test {
 protected:
  // As a member of the fixture, this opens the sample database while the fixture is constructed,
  // before the body of the test runs.
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
};

std::string Texto(const krwhost::RunResult& r, int secao, const std::string& objeto, size_t i = 0) {
  const auto t = cartasteste::Textos(r, secao, objeto);
  return i < t.size() ? t[i] : "<none>";
}

// Prints a form of one row per case and compares one object, caption included, so an expected text
// that ends after the colon means the derived value was empty.
TEST_F(CAT, DerivedBoxes) {
  const struct {
    const char* caso;
    Acidente a;
    const char* objeto;
    int secao;
    const char* esperado;
  } casos[] = {
      {"death with its date", {.tipoCat = 3, .dataObito = "DATE '2024-02-20'"}, "etqObito", 13, "Houve óbito: 1-Sim"},
      {"kind 3 without a date", {.tipoCat = 3}, "etqObito", 13, "Houve óbito: 2-Não"},
      {"a date with another kind", {.tipoCat = 1, .dataObito = "DATE '2024-02-20'"}, "etqObito", 13,
       "Houve óbito: 2-Não"},
      {"retired", {.dataAposent = "DATE '2020-01-01'"}, "etqAposentado", 11, "Aposentado: 1-Sim"},
      {"not retired", {}, "etqAposentado", 11, "Aposentado: 2-Não"},
      {"link 21 urban", {.tipoVinculo = 21}, "etqVinculo", 11, "Filiação: 1-Urbana"},
      {"link 75 rural", {.tipoVinculo = 75}, "etqVinculo", 11, "Filiação: 2-Rural"},
      {"hours", {}, "etqHoraAcid", 12, "Hora: 010:15"},
      {"hours worked", {}, "etqHorasTrab", 12, "Após quantas horas de trabalho: 002:15"},
      {"on the way: no hours", {.tipoAcid = 2}, "etqHoraAcid", 12, "Hora: "},
      {"on the way: no hours worked", {.tipoAcid = 2}, "etqHorasTrab", 12, "Após quantas horas de trabalho: "},
      {"a zero hour empties its own box", {.horaAteAcid = 0}, "etqHorasTrab", 12, "Após quantas horas de trabalho: "},
      {"last day with a leave", {}, "etqUltimoDia", 12, "Último dia trabalhado: 14/02/2024"},
      {"no leave, no last day", {.houveAfast = 0}, "etqUltimoDia", 12, "Último dia trabalhado: "},
      {"municipality by state and code", {}, "etqMunicipio", 13, "Município do local do acidente: Curitiba"},
      {"another state's code matches nothing", {.uf = "SP"}, "etqMunicipio", 13, "Município do local do acidente: "},
      {"a hostile state text is one value", {.uf = "PR' OR '1'='1"}, "etqMunicipio", 13,
       "Município do local do acidente: "},
      {"no municipality", {.codigoMunic = 0}, "etqMunicipio", 13, "Município do local do acidente: "},
  };
  for (const auto& c : casos) {
    // The report runs afresh for each case, so no variable set for one case can reach the next.
    const auto r = krwtest::RunReport("krolORCAT", Definicao({c.a}));
    EXPECT_EQ(Texto(r, c.secao, c.objeto), c.esperado) << c.caso;
  }
}

// The three rows sit around the limit: 340 characters pass whole, 341 lose one, and "ção" with 340
// letters makes 343, of which 3 + 337 remain. A cut by bytes would keep fewer letters, since ç and
// ã take two bytes each in UTF-8.
TEST_F(CAT, DescriptionCutAtTheBoxWithAMessagePerRow) {
  const std::string de340(340, 'a');
  const auto r = krwtest::RunReport(
      "krolORCAT", Definicao({{.descricao = de340}, {.descricao = de340 + "b"}, {.descricao = "ção" + de340}}));
  const auto textos = cartasteste::Textos(r, 14, "memDescrAcid");
  ASSERT_EQ(textos.size(), 3u);
  EXPECT_EQ(textos[0], de340);
  EXPECT_EQ(textos[1], de340) << "341 characters print 340";
  EXPECT_EQ(textos[2], "ção" + std::string(337, 'a')) << "characters, not bytes";
  int avisos = 0;
  for (const auto& m : r.Messages)
    avisos += m.Text == "A descrição do acidente será truncada por possuir mais de 340 caracteres.";
  // Three rows but two messages: the text of exactly 340 characters gives none.
  EXPECT_EQ(avisos, 2);
}

// The same row is printed twice. Without the parameter the form shows DESCRCBO; with pCBOCargo at
// "2" it shows DESCRCARGO.
TEST_F(CAT, OccupationFromThePositionOnRequest) {
  EXPECT_EQ(Texto(krwtest::RunReport("krolORCAT", Definicao({{}})), 11, "etqOcupacao"),
            "Ocupação: Vendedor de comércio");
  EXPECT_EQ(Texto(krwtest::RunReport("krolORCAT", Definicao({{}}), {{"pCBOCargo", "2"}}), 11, "etqOcupacao"),
            "Ocupação: Vendedor");
}

// By name the parents come as Alice, Beatriz, Zeca. Beatriz is the last woman, and Zeca, though
// later, is a man and does not replace her. The empty name for contract 2 shows that the reused
// cursor carries no mother over to the next employee.
TEST_F(CAT, MotherIsTheLastFemaleParentByNameAndAPagePerEmployee) {
  krwtest::TestTransaction tx;
  // Contract 3 of company 1 (person 102): two mothers and a father; contract 2: none.
  tx.Exec("DELETE FROM DEPENDENTE WHERE CODIGOFUNC IN (101, 102) AND PARENTESCO = '03'");
  // Beatriz is inserted first and has the lower code, so walking by code or by insertion would end
  // on Alice and fail the test.
  for (auto [dep, nome, sexo] : {std::tuple{11, "Beatriz Mendes", 2}, std::tuple{12, "Alice Mendes", 2},
                                 std::tuple{13, "Zeca Mendes", 1}})
    tx.Insert("DEPENDENTE", {{"CODIGOFUNC", 102},
                             {"CODIGODEPEND", dep},
                             {"NOMEDEPEND", nome},
                             {"PARENTESCO", "03"},
                             {"SEXO", sexo},
                             {"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", 3}});
  const auto r = krwtest::RunReport("krolORCAT", Definicao({{.contrato = 3}, {.contrato = 3}, {.contrato = 2}}));
  EXPECT_EQ(cartasteste::Textos(r, 10, "etqMae"),
            (Linhas{"Nome da mãe: Beatriz Mendes", "Nome da mãe: Beatriz Mendes", "Nome da mãe: "}));
  // Both accidents of contract 3 on one page, contract 2 on the next.
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  // Section 8 opens a form, so counting it on the first page counts the forms there.
  int formularios = 0;
  for (const auto& s : r.Document.Pages[0].Sections) formularios += s.Number == 8;
  EXPECT_EQ(formularios, 2);
}

// Without a definition of its own the report reads the sample's accidents, which covers the real
// main query that the other tests replace.
TEST_F(CAT, SampleAccidents) {
  const auto r = krwtest::RunReport("krolORCAT");
  EXPECT_EQ(cartasteste::Textos(r, 8, "etqNumero"), (Linhas{"Nº 2024/0003", "Nº 2024/0004"}));
  EXPECT_EQ(Texto(r, 10, "etqMae"), "Nome da mãe: Maria das Graças Pires");
  EXPECT_EQ(Texto(r, 13, "etqMunicipio"), "Município do local do acidente: Curitiba");
  EXPECT_EQ(Texto(r, 13, "etqMunicipio", 1), "Município do local do acidente: São Paulo");
  EXPECT_EQ(Texto(r, 12, "etqHoraAcid", 1), "Hora: ") << "on the way to work";
  EXPECT_EQ(r.Document.Pages.size(), 2u);
  EXPECT_EQ(r.Messages.size(), 1u);
}

}  // namespace
