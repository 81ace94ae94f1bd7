// INSS per employee and competence through the host path. Each test
// calculates May 2026 twice (periods 202448 and 202449) for company 1
// contracts of both establishments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

std::string Aparado(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

class INSSFuncCompet : public ::testing::Test {
 protected:
  INSSFuncCompet() {
    for (const char* periodo : {"202448", "202449"})
      tx.Exec(std::string("INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, COMPET) "
                          "VALUES (1, ") +
              periodo + ", 1, DATE '2026-05-01')");
  }
  void Evento(const char* periodo, int contrato, int evento, const char* valor) {
    tx.Exec(std::string("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, "
                        "CODIGOEVENTO, VALOREVENTO, BASEEVENTO) VALUES (1, ") +
            periodo + ", " + std::to_string(contrato) + ", " + std::to_string(evento) + ", " + valor + ", " +
            valor + " * 10)");
  }
  static krwhost::RunOptions Opcoes(ParamValues p) {
    krwhost::RunOptions op;
    op.Deliverable = "krolORINSSFuncCompet";
    op.Params = {{"pCompetInicial", "01/05/2026"}, {"pCompetFinal", "01/05/2026"}};
    for (auto& kv : p) op.Params.push_back(kv);
    return op;
  }
  // Per printed section (page headers left out): its number, then the
  // trimmed texts of the contract, the competence, the fixed salary, the
  // INSS base and the INSS, or of the caption and the total fixed salary.
  static Linhas Roteiro(const krwhost::RunResult& r) {
    Linhas out;
    for (const auto& pg : r.Document.Pages)
      for (const auto& s : pg.Sections) {
        if (s.Number == 1) continue;
        std::string linha = std::to_string(s.Number);
        for (const auto& o : s.Objects)
          if (o.Name == "etqFunc" || o.Name == "etqCompet" || o.Name == "etqY1" || o.Name == "etqY8" ||
              o.Name == "etqY9" || o.Name == "etqCabecalho" || o.Name == "etqTotal" || o.Name == "etqT1")
            linha += "|" + Aparado(o.Text);
        out.push_back(linha);
      }
    return out;
  }

  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;  // before the transaction
  krwtest::TestTransaction tx;
};

TEST_F(INSSFuncCompet, OneLinePerEmployeeAndCompetenceWithGroupSums) {
  // Contract 12 in both calculations of May: one line with their sums.
  Evento("202448", 12, 1, "1000.00");
  Evento("202448", 12, 901, "90.00");
  Evento("202449", 12, 1, "200.00");
  Evento("202448", 15, 1, "500.00");
  Evento("202448", 29, 1, "300.00");
  const auto r = krwhost::RunReport(Opcoes({{"pCodigoFuncContr", "12;15;29"}, {"pQuebra", "2"}}));
  EXPECT_TRUE(r.Messages.empty());
  // The query's order: 15 (unit 01) before 12 (unit 01.02); the first row
  // by contract code would be 12, and starting there would lose 15.
  EXPECT_EQ(Roteiro(r), (Linhas{"10|Filial: 1 - Matriz Curitiba", "11|15|05/2026|500,00|0,00|0,00",
                                "11|12|05/2026|1.200,00|900,00|90,00", "9|Total da Filial: 1 - Matriz Curitiba|1.700,00",
                                "10|Filial: 2 - Filial Ponta Grossa", "11|29|05/2026|300,00|0,00|0,00",
                                "9|Total da Filial: 2 - Filial Ponta Grossa|300,00",
                                "9|Total da Empresa: 1 - Comercial Araucária Ltda|2.000,00"}));
}

TEST_F(INSSFuncCompet, CancelPrintsNoPendingLine) {
  Evento("202448", 12, 1, "1000.00");
  Evento("202449", 12, 1, "200.00");
  auto op = Opcoes({{"pCodigoFuncContr", "12"}, {"pQuebra", "2"}});
  op.Progress = [](int, int) { return true; };
  EXPECT_EQ(Roteiro(krwhost::RunReport(op)), (Linhas{"10|Filial: 1 - Matriz Curitiba"}));
}

TEST_F(INSSFuncCompet, AFailureIsListedWithItsMessageAlone) {
  Evento("202448", 12, 1, "1000.00");
  // A main query without the accident-insurance increase.
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORINSSFuncCompet.json");
  auto& sql = def.Queries[0].Sql;
  const auto at = sql.find(", CAST(SUM(CASE WHEN EV.CODIGOESTRUT STARTING WITH '08.03.'");
  ASSERT_NE(at, std::string::npos);
  sql.erase(at, sql.find(" AS ACRESSAT", at) + 12 - at);
  const auto r = krwtest::RunReport("krolORINSSFuncCompet", def,
                                    {{"pCompetInicial", "01/05/2026"}, {"pCompetFinal", "01/05/2026"},
                                     {"pCodigoFuncContr", "12"}});
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_NE(r.Messages[0].Text.find("AcresSat"), std::string::npos) << r.Messages[0].Text;
  EXPECT_EQ(r.Messages[0].Text.find(":"), std::string::npos) << r.Messages[0].Text;  // no step mark before it
}

}  // namespace
