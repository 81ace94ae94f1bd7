// The letters of the per-row walk: copies of the communication of employment
// contract and the medical report's "code-name" box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using cartasteste::Secoes;
using cartasteste::Textos;
using Linhas = std::vector<std::string>;

class CartaPorLinha : public ::testing::Test {
 protected:
  static krw::ReportDefinition Definicao(const char* deliverable, const std::string& sql) {
    return cartasteste::ComConsulta(
        krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + deliverable + ".json"), sql);
  }
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
};

TEST_F(CartaPorLinha, CommunicationCopiesPerRow) {
  const std::string duas =
      "SELECT 1 AS CODIGOEMPRESA, 'E' AS NOMEEMPRESA, 1 AS CODIGOFUNCCONTR, 'Ana' AS NOMEFUNC, DATE '2024-01-02' AS "
      "DATAADM FROM RDB$DATABASE UNION ALL SELECT 1, 'E', 2, 'Bia', DATE '2024-01-03' FROM RDB$DATABASE";
  struct Caso {
    const char* copias;
    size_t cartas;
  };
  // Blank: one copy; not a number or below one: refused by the host.
  for (const Caso& c : {Caso{"2", 4}, Caso{"", 2}}) {
    const auto r = krwtest::RunReport("krolORComunicacaoContrTrab", Definicao("krolORComunicacaoContrTrab", duas),
                                      {{"pCopias", c.copias}});
    EXPECT_EQ(Textos(r, 8, "etqCiente").size(), c.cartas) << c.copias;
  }
  for (const char* copias : {"x", "0"}) {
    EXPECT_THROW(krwtest::RunReport("krolORComunicacaoContrTrab", Definicao("krolORComunicacaoContrTrab", duas),
                                    {{"pCopias", copias}}),
                 krwhost::RunInputError)
        << copias;
  }
  const auto r = krwtest::RunReport("krolORComunicacaoContrTrab",
                                    Definicao("krolORComunicacaoContrTrab", "SELECT * FROM (" + duas + ") WHERE 1 = 0"));
  EXPECT_TRUE(Secoes(r).empty());
}

TEST_F(CartaPorLinha, MedicalReportNamesEmployeeOrSelfEmployedIn34Characters) {
  const std::string nome40(40, 'N');
  const std::string sql =
      "SELECT 1 AS CODIGOEMPRESA, 'E' AS NOMEEMPRESA, CURRENT_TIMESTAMP AS DATAHORALAUDO, 1 AS RESPONSAVEL, 12345 AS "
      "CODIGOFUNCCONTR, '" + nome40 + "' AS NOMEFUNC, 7 AS CODIGOTERC, 'Terc' AS NOMETERC, 'A' AS DESCRAGENTERISCO, "
      "'' AS INTENSCONCENT, '' AS TECNICAUTIL FROM RDB$DATABASE UNION ALL SELECT 1, 'E', CURRENT_TIMESTAMP, 2, 3, "
      "'Func', 7, 'Terceiro Ávila', 'A', '', '' FROM RDB$DATABASE";
  const auto r = krwtest::RunReport("krolORLaudoMedico", Definicao("krolORLaudoMedico", sql));
  EXPECT_EQ(Textos(r, 8, "etqFuncTerc"), (Linhas{"12345-" + nome40.substr(0, 28), "7-Terceiro Ávila"}));
}

TEST_F(CartaPorLinha, SampleMedicalReportsOfEmployeeAndThirdParty) {
  const auto textos = Textos(krwtest::RunReport("krolORLaudoMedico"), 8, "etqFuncTerc");
  // Six assessments of 2008 to 2010 and the office's noise assessment of
  // 2015, in date order.
  ASSERT_EQ(textos.size(), 7u);
  EXPECT_EQ(textos.front(), "3-Carla Mendes");
  EXPECT_EQ(textos[5], "2-Roberto Nascimento Prestador de ");
  EXPECT_EQ(textos.back(), "3-Carla Mendes");
  // Dated by the day alone, a report stored with its time among them.
  const auto datas = Textos(krwtest::RunReport("krolORLaudoMedico"), 8, "etqData");
  EXPECT_NE(std::find(datas.begin(), datas.end(), "Data: 01/06/2008"), datas.end());
  for (const auto& d : datas) EXPECT_EQ(d.size(), std::string("Data: dd/mm/yyyy").size()) << d;
}

}  // namespace

namespace {

TEST_F(CartaPorLinha, EvaluationCopiesAndExperienceBoxes) {
  const std::string sql =
      "SELECT 1 AS CODIGOEMPRESA, 'E' AS NOMEEMPRESA, 1 AS CODIGOFUNCCONTR, 'Ana' AS NOMEFUNC, DATE '2024-01-02' AS "
      "DATAADM, 45 AS DIACONTREXP, 0 AS DIAPRORROGCONTREXP FROM RDB$DATABASE";
  const auto def = Definicao("krolORAvalTermContrExp", sql);
  struct Caso {
    const char* copias;
    size_t cartas;
  };
  // Blank prints nothing in the evaluations; 0 and a text are refused.
  for (const Caso& c : {Caso{"2", 2}, Caso{"  ", 0}, Caso{" 1", 1}}) {
    const auto r = krwtest::RunReport("krolORAvalTermContrExp", def, {{"pCopias", c.copias}});
    EXPECT_EQ(Textos(r, 14, "etqAvaliador").size(), c.cartas) << c.copias;
  }
  for (const char* copias : {"0", "x"})
    EXPECT_THROW(krwtest::RunReport("krolORAvalTermContrExp", def, {{"pCopias", copias}}), krwhost::RunInputError);
  // Experience days without extension days: the extension box is disabled.
  const auto r = krwtest::RunReport("krolORAvalTermContrExp", def, {{"pCopias", "1"}});
  EXPECT_EQ(Secoes(r), (Linhas{"1:8", "1:9", "1:10", "1:11", "1:12", "1:13", "1:14"}));
  EXPECT_EQ(Textos(r, 10, "Etiqueta8"), Linhas{"Contrato de experiência de 45 dias"});
  EXPECT_TRUE(Textos(r, 10, "Etiqueta9").empty());
}

}  // namespace

namespace {

// The evaluation at the end of the experience is printed only for a
// contract that has an experience or an extension: 1661 has 45 days of
// experience, 1662 only 30 of extension, 1663 neither.
TEST_F(CartaPorLinha, ExperienceEvaluationOnlyForContractsWithAnExperience) {
  krwtest::TestTransaction tx;
  const struct {
    int contrato, experiencia, prorrogacao;
  } contratos[] = {{1661, 45, 0}, {1662, 0, 30}, {1663, 0, 0}};
  for (const auto& c : contratos) {
    tx.Exec("INSERT INTO FUNCIONARIO (CODIGOFUNC, NOMEFUNC, INSCRFEDERAL, DATANASC, SEXO, PIS) VALUES (" +
            std::to_string(c.contrato) + ", 'Pessoa " + std::to_string(c.contrato) + "', '" +
            std::to_string(c.contrato) + "0000000', DATE '1990-01-01', 'F', '1" + std::to_string(c.contrato) +
            "000000')");
    tx.Exec("INSERT INTO FUNCCONTRATO (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOFUNC, NOMEFUNC, DATAADM, CODIGOTIPOCONTR, "
            "CODIGOCARGO, CODIGOSIT, CATEGESOCIAL, VALORSAL, TIPOSAL, HORASMES, PROFESSOR, MATRICULA, DIASEXPERIENCIA, "
            "DIASPRORROGACAO) VALUES (1, " +
            std::to_string(c.contrato) + ", " + std::to_string(c.contrato) + ", 'Pessoa " + std::to_string(c.contrato) +
            "', DATE '2024-01-02', 1, 3, 1, 101, '1800.00', 1, '220.00', 0, 'M" + std::to_string(c.contrato) + "', " +
            std::to_string(c.experiencia) + ", " + std::to_string(c.prorrogacao) + ")");
  }
  const auto r = krwtest::RunReport("krolORAvalTermContrExp", std::string(), {{"pCodigoFuncContr", "1661..1663"}});
  EXPECT_EQ(Textos(r, 9, "etqFuncionario"), (Linhas{"Empregado: 1661 - Pessoa 1661   Admissão: 02/01/2024",
                                                  "Empregado: 1662 - Pessoa 1662   Admissão: 02/01/2024"}));
  // Each shows only the period it has.
  EXPECT_EQ(Textos(r, 10, "Etiqueta8"), Linhas{"Contrato de experiência de 45 dias"});
  EXPECT_EQ(Textos(r, 10, "Etiqueta9"), Linhas{"Prorrogação de 30 dias"});
}

TEST_F(CartaPorLinha, NewPositionNamesThePreviousPositionOfTheContractsCompany) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO CARGO (CODIGOEMPRESA, CODIGOCARGO, DESCRCARGO) VALUES (1, 1660, 'Zelador')");
  tx.Exec("INSERT INTO CARGO (CODIGOEMPRESA, CODIGOCARGO, DESCRCARGO) VALUES (2, 1660, 'Antigo')");
  tx.Exec("INSERT INTO FUNCCARGO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOCARGO) VALUES (1, 146, "
          "DATE '2024-01-01', 1660)");
  // Contract 146 changed position on 01/05/2024; contract 147 has no earlier
  // position, so the re-run statement leaves its previous position empty.
  const std::string sql =
      "SELECT 1 AS CODIGOEMPRESA, 'E' AS NOMEEMPRESA, 146 AS CODIGOFUNCCONTR, 'Ana' AS NOMEFUNC, DATE '2024-05-01' AS "
      "DATAINICIAL, 'Novo' AS DESCRCARGO, DATE '2024-07-29' AS VCTOCONTR FROM RDB$DATABASE UNION ALL SELECT 1, 'E', "
      "147, 'Bia', DATE '2024-05-01', 'Novo', DATE '2024-07-29' FROM RDB$DATABASE";
  const auto def = Definicao("krolORAvalTermExpNovoCargo", sql);
  auto r = krwtest::RunReport("krolORAvalTermExpNovoCargo", def, {{"pCopias", "1"}});
  EXPECT_EQ(Textos(r, 8, "etqCargoAnt"), (Linhas{"Zelador", ""}));
  EXPECT_EQ(Textos(r, 8, "etqVcto"), (Linhas{"Término da experiência: 29/07/2024", "Término da experiência: 29/07/2024"}));
  r = krwtest::RunReport("krolORAvalTermExpNovoCargo", def, {{"pCopias", " "}});
  EXPECT_TRUE(Secoes(r).empty());
}

}  // namespace

namespace {

TEST_F(CartaPorLinha, ContributionDeclarationLatestLeaveAndObservation) {
  krwtest::TestTransaction tx;
  tx.Exec("INSERT INTO AFASTAMENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAFAST, CODIGOSIT) VALUES (1, 146, "
          "DATE '2024-01-10', 8)");
  tx.Exec("INSERT INTO AFASTAMENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAFAST, CODIGOSIT) VALUES (1, 146, "
          "DATE '2024-02-10', 3)");
  const auto def = Definicao("krolORDeclTempoContrib",
                             "SELECT 1 AS CODIGOEMPRESA, 'E' AS NOMEEMPRESA, 146 AS CODIGOFUNCCONTR, 'Ana' AS NOMEFUNC, "
                             "DATE '2020-01-01' AS DATAADM, CAST(NULL AS DATE) AS DATADEM FROM RDB$DATABASE");
  struct Caso {
    const char* emissao;
    std::string afastamento;
  };
  // The latest leave up to the issue date counts only when it is of an
  // interrupting kind (situation 8, the unpaid leave, is of kind 4; situation 3
  // of kind 2).
  for (const Caso& c : {Caso{"01/02/2024", "Último afastamento: 10/01/2024"}, Caso{"31/03/2024", "Último afastamento: "},
                        Caso{"09/01/2024", "Último afastamento: "}}) {
    const auto r = krwtest::RunReport("krolORDeclTempoContrib", def, {{"pDataEmissao", c.emissao}});
    EXPECT_EQ(Textos(r, 8, "etqDataAfast"), Linhas{c.afastamento}) << c.emissao;
  }
  const auto r = krwtest::RunReport("krolORDeclTempoContrib", def,
                                    {{"pDataEmissao", "31/03/2024"}, {"pObserv", std::string(3500, 'o')}});
  EXPECT_EQ(Textos(r, 9, "etqObserv"), Linhas(30, std::string(100, 'o')));
  EXPECT_ANY_THROW(krwtest::RunReport("krolORDeclTempoContrib", def, {{"pDataEmissao", "32/01/2024"}}));
}

// The sample's contracts: a contract dismissed by the issue date (Eduarda
// Rocha, contract 5, 01/05/2019 to 20/01/2024) is declared for the period
// worked; a long observation goes on below the text, line by line, and the
// signature follows it, declaration after declaration.
TEST_F(CartaPorLinha, ContributionDeclarationPeriodAndLongObservation) {
  const struct {
    const char* emissao;
    const char* texto;
  } casos[] = {
      {"31/03/2024", "Declaramos que Eduarda Rocha, contrato 5, trabalhou nesta empresa de 01/05/2019 a 20/01/2024."},
      {"20/01/2024", "Declaramos que Eduarda Rocha, contrato 5, trabalhou nesta empresa de 01/05/2019 a 20/01/2024."},
      {"19/01/2024", "Declaramos que Eduarda Rocha, contrato 5, trabalha nesta empresa desde 01/05/2019."},
  };
  for (const auto& c : casos) {
    const auto r = krwtest::RunReport("krolORDeclTempoContrib", std::string(),
                                      {{"pCodigoFuncContr", "5"}, {"pDataEmissao", c.emissao}});
    EXPECT_EQ(Textos(r, 8, "memTexto"), Linhas{c.texto}) << c.emissao;
  }
  // 100 words "palavra NNN " (12 characters): 8 words to a 100-character
  // line, so 13 lines, the last of 4 words.
  std::string observacao;
  for (int i = 1; i <= 100; ++i) observacao += "palavra " + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i) + " ";
  const auto r = krwtest::RunReport("krolORDeclTempoContrib", std::string(),
                                    {{"pCodigoFuncContr", "1;2"}, {"pObserv", observacao}});
  Linhas esperado;
  for (int d = 0; d < 2; ++d) {
    esperado.push_back("8");
    for (int l = 0; l < 13; ++l) esperado.push_back("9");
    esperado.push_back("10");
  }
  Linhas secoes;
  for (const auto& s : Secoes(r)) secoes.push_back(s.substr(s.find(':') + 1));
  EXPECT_EQ(secoes, esperado);
  const auto linhas = Textos(r, 9, "etqObserv");
  ASSERT_EQ(linhas.size(), 26u);
  EXPECT_EQ(linhas[0], "palavra 001 palavra 002 palavra 003 palavra 004 palavra 005 palavra 006 palavra 007 palavra 008");
  EXPECT_EQ(linhas[12], "palavra 097 palavra 098 palavra 099 palavra 100 ");
}

}  // namespace
