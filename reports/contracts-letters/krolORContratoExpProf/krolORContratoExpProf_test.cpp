// The teacher experience contract: the class table from the class records or
// from the hours per event with their rates, one contract per key printed on
// its first row, the admission and town of the contract in its opening, and
// the DPO check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartasTeste.h"
#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using cartasteste::Secoes;
using cartasteste::Textos;
using Linhas = std::vector<std::string>;

const char* const kRelatorio = "krolORContratoExpProf";

struct Linha {
  int contrato;
  const char* admissao;
  const char* municipio;
  int grau = 7;
  const char* email = "dpo@escola.com.br";
};

krw::ReportDefinition Definicao(const std::vector<Linha>& linhas) {
  std::string sql;
  int ordem = 0;
  for (const auto& l : linhas) {
    if (!sql.empty()) sql += " UNION ALL ";
    sql += "SELECT " + std::to_string(++ordem) + " AS ORDEM, 2 AS CODIGOEMPRESA, 'Escola' AS NOMEEMPRESA, CAST('" +
           std::string(l.email) + "' AS VARCHAR(100)) AS EMAILDPO, " + std::to_string(l.contrato) + " AS CODIGOFUNCCONTR, CAST('Prof " + std::to_string(l.contrato) +
           "' AS VARCHAR(60)) AS NOMEFUNC, " + std::to_string(l.grau) + " AS GRAUINSTR, DATE '" + l.admissao +
           "' AS DATAADM, CAST('" + l.municipio + "' AS VARCHAR(60)) AS NOMEMUNIC FROM RDB$DATABASE";
  }
  if (sql.empty())
    sql = "SELECT 1 AS ORDEM, 2 AS CODIGOEMPRESA, '' AS EMAILDPO, 1 AS CODIGOFUNCCONTR, 1 AS GRAUINSTR, DATE '2024-01-01' AS DATAADM, "
          "'X' AS NOMEMUNIC FROM RDB$DATABASE WHERE 1 = 0";
  return cartasteste::ComConsulta(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + std::string(kRelatorio) + ".json"),
      "SELECT * FROM (" + sql + ") ORDER BY ORDEM");
}

krwtest::ParamValues Params(const char* lgpd = "0") {
  return {{"pImprimeLGPD", lgpd}, {"pEmailDPO", ""}, {"pCPFTestemunha1", "12345678909"}, {"pCPFTestemunha2", ""}};
}

class ContratoProfessor : public ::testing::Test {
 protected:
  ContratoProfessor() {
    // Contract 991 has class records (one after its admission); contract 992
    // has none: hours per event, rates by education level (the latest start
    // not after admission) and an own rate of one class type.
    tx.Exec("INSERT INTO PROFTIPOAULA (CODIGOEMPRESA, CODIGOPROFTIPOAULA, DESCRPROFTIPOAULA) VALUES (2, 91, 'Aula "
            "teste')");
    tx.Exec("INSERT INTO FUNCCONTRATOPROF (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOPROFTIPOAULA, "
            "QTDEHORADIURNA, QTDEHORANOTURNA) VALUES (2, 991, DATE '2024-02-01', 91, 600, 150)");
    tx.Exec("INSERT INTO FUNCCONTRATOPROF (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOPROFTIPOAULA, "
            "QTDEHORADIURNA, QTDEHORANOTURNA) VALUES (2, 991, DATE '2024-06-01', 91, 60, 0)");
    tx.Exec("INSERT INTO FUNCSALARIOPROF (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOPROFTIPOAULA, DATAINICIAL, "
            "VALORAULA) VALUES (2, 991, 91, DATE '2024-02-01', 1234.5)");
    tx.Exec("INSERT INTO FUNCSALARIOPROF (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOPROFTIPOAULA, DATAINICIAL, "
            "VALORAULA) VALUES (2, 991, 91, DATE '2024-06-01', 99)");
    tx.Exec("INSERT INTO TIPOAULA (CODIGOTIPOAULA, CODIGOEVENTO, DESCRTIPOAULA) VALUES (91, 101, 'Regular')");
    tx.Exec("INSERT INTO TIPOAULA (CODIGOTIPOAULA, CODIGOEVENTO, DESCRTIPOAULA) VALUES (92, 102, 'Reforço')");
    tx.Exec("INSERT INTO HORAAULA (CODIGOTIPOAULA, GRAUINSTR, DATAINICIAL, VALORHORA) VALUES (91, 7, DATE "
            "'2023-01-01', 20)");
    tx.Exec("INSERT INTO HORAAULA (CODIGOTIPOAULA, GRAUINSTR, DATAINICIAL, VALORHORA) VALUES (91, 7, DATE "
            "'2024-01-01', 25)");
    tx.Exec("INSERT INTO HORAAULA (CODIGOTIPOAULA, GRAUINSTR, DATAINICIAL, VALORHORA) VALUES (91, 7, DATE "
            "'2024-09-01', 90)");
    tx.Exec("INSERT INTO HORAAULA (CODIGOTIPOAULA, GRAUINSTR, DATAINICIAL, VALORHORA) VALUES (92, 7, DATE "
            "'2024-01-01', 30)");
    tx.Exec("INSERT INTO HORAAULA (CODIGOTIPOAULA, GRAUINSTR, DATAINICIAL, VALORHORA) VALUES (92, 9, DATE "
            "'2024-01-01', 70)");
    tx.Exec("INSERT INTO FUNCAULA (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOTIPOAULA, VALORHORA) VALUES "
            "(2, 992, DATE '2024-03-01', 92, 33.3)");
    for (const char* ev : {"(2, 992, DATE '2024-03-01', 101, 600)", "(2, 992, DATE '2024-04-01', 101, 120)",
                           "(2, 992, DATE '2024-03-01', 102, 90)", "(2, 992, DATE '2024-03-01', 103, 45)",
                           "(2, 992, DATE '2024-01-01', 104, 45)"})
      tx.Exec(std::string("INSERT INTO FUNCHORPROF (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOEVENTO, "
                          "NUMEROHORAS) VALUES ") +
              ev);
  }
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
  krwtest::TestTransaction tx;
};

TEST_F(ContratoProfessor, ClassTablesOfBothSourcesOncePerContract) {
  // Contract 992 comes first and twice, so its second row and the next
  // contract's lines show the values are the row's own.
  const auto r = krwtest::RunReport(
      kRelatorio, Definicao({{992, "2024-03-01", "Curitiba"}, {992, "2024-03-01", "Curitiba"},
                            {991, "2024-03-15", "Londrina"}}),
      Params());
  EXPECT_EQ(Secoes(r), (Linhas{"1:8", "1:9", "1:10", "1:11", "1:13", "1:14", "1:15", "1:15", "1:15", "1:16",
                               "1:17", "1:18", "1:19", "1:20", "1:21", "2:8", "2:9", "2:10", "2:11", "2:13", "2:14",
                               "2:15", "2:16", "2:17", "2:18", "2:19", "2:20", "2:21"}));
  // Events 101 (hours from admission on, the rate of 2024-01-01), 102 (its
  // own rate replaces the table's) and 103 (no rate row: zero, no
  // description); 104 is dated before the admission.
  EXPECT_EQ(Textos(r, 15, "etqR3"), (Linhas{"012:00", "001:30", "000:45", "012:30"}));
  EXPECT_EQ(Textos(r, 15, "etqR2"), (Linhas{"Regular", "Reforço", "", "Aula teste"}));
  EXPECT_EQ(Textos(r, 15, "etqR0"), (Linhas{"25,00", "33,30", "0,00", "1.234,50"}));
  // The opening shows each contract's own admission and town.
  const auto local = Textos(r, 11, "memClausula2");
  ASSERT_EQ(local.size(), 2u);
  EXPECT_NE(local[0].find("Curitiba"), std::string::npos);
  EXPECT_NE(local[1].find("Londrina"), std::string::npos);
  const auto prazo = Textos(r, 10, "memClausula1");
  EXPECT_NE(prazo[1].find("15/03/2024"), std::string::npos) << prazo[1];
  EXPECT_NE(Textos(r, 21, "etqTestemunha1")[0].find("123.456.789-09"), std::string::npos);
}

TEST_F(ContratoProfessor, DataProtectionAndDpoCheck) {
  const auto r = krwtest::RunReport(kRelatorio, Definicao({{991, "2024-03-15", "Londrina"}}), Params("1"));
  const auto secoes = Secoes(r);
  ASSERT_EQ(secoes.size(), 6u + 1 + 5 + 16 + 1);
  EXPECT_EQ(secoes[12], "1:22");
  EXPECT_EQ(secoes[27], "1:37");
  EXPECT_EQ(secoes.back(), "1:21");
  // The clause shows the contract's own company's e-mail, not the panel's.
  EXPECT_NE(Textos(r, 23, "memLGPD23").at(0).find("dpo@escola.com.br"), std::string::npos);
  // One contract without an e-mail refuses the whole run.
  krwhost::RunResult recusa;
  EXPECT_EQ(cartasteste::Desfecho(kRelatorio, Params("1"), recusa,
                                  Definicao({{991, "2024-03-15", "Londrina"}, {992, "2024-03-01", "Curitiba", 7, " "}})),
            krwhost::TFimExecucao::Recusa);
  EXPECT_TRUE(Secoes(recusa).empty());
  EXPECT_TRUE(Secoes(krwtest::RunReport(kRelatorio, Definicao({}), Params("1"))).empty());
}

TEST(ContratoProfessorAmostra, SampleTeachersClassTables) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  struct Caso {
    const char* empresa;
    const char* contrato;
    Linhas horas, descricoes, valores;
  } casos[] = {
      // The default teacher's class records of her admission: 1.200 and 60
      // minutes at the class values of that date.
      {"2", "8", {"020:00", "001:00"}, {"Aula regular", "Aula extra"}, {"32,50", "40,00"}},
      // The dismissed teacher's record and value both date from her admission.
      {"2", "2", {"080:00"}, {"Aula regular"}, {"32,50"}},
      // No class value of her own: 960 minutes of event 3 at the table rate of
      // her education level in force at her admission (27,50 from 2025, not
      // the 25,00 of 2024).
      {"1", "186", {"016:00"}, {"Aula regular"}, {"27,50"}},
  };
  for (const auto& c : casos) {
    auto p = Params();
    p.push_back({"pCodigoEmpresa", c.empresa});
    p.push_back({"pCodigoFuncContr", c.contrato});
    const auto r = krwtest::RunReport(kRelatorio, std::string(), p);
    EXPECT_EQ(Textos(r, 15, "etqR3"), c.horas) << c.contrato;
    EXPECT_EQ(Textos(r, 15, "etqR2"), c.descricoes) << c.contrato;
    EXPECT_EQ(Textos(r, 15, "etqR0"), c.valores) << c.contrato;
  }
}

}  // namespace
