// The incapacity benefit form: its boxes (a value outside the form's table
// clears its group), the children under the family-allowance age at the
// issue date, and a page per employee.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using Linhas = std::vector<std::string>;

// Holds the columns that vary between test rows; Definicao fixes the others, such as the company
// and the birth date.
struct Empregado {
  int contrato = 2;
  int sexo = 1;
  int estadoCivil = 1;
};

// Turns the list into one query with a SELECT per employee, in list order. The tests match printed
// texts to employees by position, so that order matters.
krw::ReportDefinition Definicao(const std::vector<Empregado>& linhas) {
  std::string sql;
  for (const Empregado& e : linhas) {
    if (!sql.empty()) sql += " UNION ALL ";
    sql += "SELECT 1 AS CODIGOEMPRESA, 'Empresa' AS NOMEEMPRESA, " + std::to_string(e.contrato) +
           " AS CODIGOFUNCCONTR, 'Empregado' AS NOMEFUNC, '' AS INSCRFEDERAL, '' AS PIS, DATE '1990-01-01' AS DATANASC, " +
           std::to_string(e.sexo) + " AS SEXO, " + std::to_string(e.estadoCivil) + " AS ESTADOCIVIL FROM RDB$DATABASE";
  }
  // The definition is read from the plugins folder under the binary directory, so it must be there
  // before these tests run.
  return cartasteste::ComConsulta(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRequerBenefIncapac.json"), sql);
}

class RequerBenefIncapac : public ::testing::Test {
 protected:
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
};

TEST_F(RequerBenefIncapac, Boxes) {
  const std::string x = "Estado civil: (x) Solteiro  ( ) Casado  ( ) Separado  ( ) Outros";
  // Several codes share a box: 2, 5 and 9 tick Casado, 3 and 6 tick Outros. Code 4 ticks Separado,
  // and 0 ticks none.
  const struct {
    int estado;
    const char* esperado;  // the boxes R3..R6 in order
  } estados[] = {{1, "x..."}, {2, ".x.."}, {5, ".x.."}, {9, ".x.."}, {3, "...x"}, {6, "...x"}, {4, "..x."}, {0, "...."}};
  for (const auto& c : estados) {
    // The first row marks single: a value outside the table must not keep it.
    const auto r = krwtest::RunReport("krolORRequerBenefIncapac", Definicao({{.contrato = 2}, {.contrato = 3, .estadoCivil = c.estado}}));
    const auto t = cartasteste::Textos(r, 8, "etqEstadoCivil");
    // Stops the test unless both employees printed, since t[1] is read next.
    ASSERT_EQ(t.size(), 2u);
    std::string caixas;
    for (const char* rotulo : {"Solteiro", "Casado", "Separado", "Outros"}) {
      // The search lands on the closing parenthesis before the label, so pos - 1 is the character
      // inside the box. For "(x) Casado" that is "x"; for "( ) Casado" it is a blank, recorded as
      // a dot. A label that is not found makes substr throw.
      const size_t pos = t[1].find(std::string(") ") + rotulo);
      caixas += t[1].substr(pos - 1, 1) == "x" ? "x" : ".";
    }
    EXPECT_EQ(caixas, c.esperado) << "civil status " << c.estado;
  }
  // Each row sets both parameters at once. The two printed lines are joined with "|" so that one
  // comparison covers them: type "3" ticks the third reason, and "0" ticks Não.
  const struct {
    const char* afastamento;
    const char* outra;
    const char* esperado;
  } respostas[] = {
      {"1", "1", "Exerce outra atividade vinculada ao INSS: (x) Sim  () Não|Afastamento por: (x) Doença  () Acidente de trabalho  () Acidente de outra natureza"},
      {"3", "0", "Exerce outra atividade vinculada ao INSS: () Sim  (x) Não|Afastamento por: () Doença  () Acidente de trabalho  (x) Acidente de outra natureza"},
  };
  for (const auto& c : respostas) {
    const auto r = krwtest::RunReport("krolORRequerBenefIncapac", Definicao({{}}),
                                      {{"pTipoAfastamento", c.afastamento}, {"pOutraAtivINSS", c.outra}});
    EXPECT_EQ(cartasteste::Textos(r, 9, "etqOutraAtiv")[0] + "|" + cartasteste::Textos(r, 9, "etqAfastamento")[0],
              c.esperado);
  }
  EXPECT_EQ(cartasteste::Textos(krwtest::RunReport("krolORRequerBenefIncapac", Definicao({{.sexo = 2}})), 8, "etqSexo")[0],
            "Sexo: () Masculino  (x) Feminino");
}

TEST_F(RequerBenefIncapac, ChildrenUnderTheLimitAtTheIssueDate) {
  krwtest::TestTransaction tx;
  // Contract 2 of company 1 (person 101); issue date 31/03/2024, limit 14 years.
  auto filho = [&](int codigo, const char* nome, rtl::TDateTime nasc, const rtl::Variant& baixa) {
    // The children differ just in code, name, birth date and DATABAIXA. The limit of 14 years is
    // stored on each row.
    tx.Insert("DEPENDENTE", {{"CODIGOFUNC", 101},
                             {"CODIGODEPEND", codigo},
                             {"NOMEDEPEND", nome},
                             {"DATANASC", nasc},
                             {"PARENTESCO", "01"},
                             {"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", 2},
                             {"IDADELIMSALFAM", 14},
                             {"DATABAIXA", baixa}});
  };
  // The limit is inclusive: 14 years times 12 is 168 months, which is this child's exact age on
  // the issue date.
  filho(21, "No limite", rtl::EncodeDate(2010, 3, 31), rtl::Variant::Null());      // 168 months: stays
  filho(22, "Um mês a mais", rtl::EncodeDate(2010, 2, 28), rtl::Variant::Null());  // 169 months: removed
  // At nine years old this child is well under the limit, so the DATABAIXA one day before the
  // issue date is the sole reason for leaving it out.
  filho(23, "Baixa antes", rtl::EncodeDate(2015, 1, 1), rtl::EncodeDate(2024, 3, 30));
  // A DATABAIXA on the issue date itself still keeps the child.
  filho(24, "Baixa no dia", rtl::EncodeDate(2016, 1, 1), rtl::EncodeDate(2024, 3, 31));
  // Contract 3 follows a contract with children, so names carried over from the first page would
  // appear in its blank lines.
  const auto r = krwtest::RunReport("krolORRequerBenefIncapac", Definicao({{.contrato = 2}, {.contrato = 3}}),
                                    {{"pDataEmissao", "31/03/2024"}});
  EXPECT_EQ(cartasteste::Textos(r, 10, "etqNomeDepend"), (Linhas{"No limite", "Baixa no dia", "", ""}))
      << "contract 3 has no child under the limit: two blank lines";
  // Entries read page:section. Section 10 appears twice on page 1 for the two children kept, and
  // twice on page 2 for the blank lines, so both pages have the same layout.
  EXPECT_EQ(cartasteste::Secoes(r),
            (Linhas{"1:8", "1:9", "1:10", "1:10", "1:11", "2:8", "2:9", "2:10", "2:10", "2:11"}));
}

// February has no 31st day. The query has one ordinary row, so the bad date is the one unusual
// input.
TEST_F(RequerBenefIncapac, AnUnreadableIssueDateFailsBeforeAnything) {
  EXPECT_ANY_THROW(krwtest::RunReport("krolORRequerBenefIncapac", Definicao({{}}), {{"pDataEmissao", "31/02/2024"}}));
}

// Runs with no substituted query and no parameters, and expects a single child line.
TEST_F(RequerBenefIncapac, SampleListsTheChildUnderTheLimit) {
  const auto r = krwtest::RunReport("krolORRequerBenefIncapac");
  EXPECT_EQ(cartasteste::Textos(r, 10, "etqNomeDepend"), (Linhas{"Davi Pires"}));
}

}  // namespace
