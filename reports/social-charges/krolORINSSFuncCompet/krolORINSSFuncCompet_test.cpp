// INSS per employee and competence through the host path. Each test
// calculates May 2026 twice (periods 202448 and 202449) for company 1
// contracts of both establishments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "PageLayout.h"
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
  // By contract inside the establishment: the org chart (15 in unit 01, 12
  // in 01.02) does not group at this depth.
  EXPECT_EQ(Roteiro(r), (Linhas{"10|Filial: 1 - Matriz Curitiba", "11|12|05/2026|1.200,00|900,00|90,00",
                                "11|15|05/2026|500,00|0,00|0,00", "9|Total da Filial: 1 - Matriz Curitiba|1.700,00",
                                "10|Filial: 2 - Filial Ponta Grossa", "11|29|05/2026|300,00|0,00|0,00",
                                "9|Total da Filial: 2 - Filial Ponta Grossa|300,00",
                                "9|Total da Empresa: 1 - Comercial Araucária Ltda|2.000,00"}));
  // On the page the sums print whole in their 12-character columns.
  std::string pagina;
  for (const auto& pg : r.Document.Pages) {
    const auto grade = krwhost::LayoutPage(r.Document, pg);
    for (size_t i = 0; i < grade.UsedRows(); ++i) pagina += grade.RowText(i) + "\n";
  }
  EXPECT_NE(pagina.find(" 1.700,00 "), std::string::npos) << pagina;
  EXPECT_NE(pagina.find(" 2.000,00 "), std::string::npos) << pagina;
}

TEST_F(INSSFuncCompet, OrderByCodeOrNameInsideEachGroup) {
  // Establishment 1: 2 Bruno, 3 Carla, 5 Eduarda, 12 Lucas (unit 01.02),
  // 15 (unit 01, renamed Álvaro); establishment 2: 29 (renamed Beatriz).
  // The query orders by establishment and org chart whatever the options.
  tx.Exec("UPDATE FUNCCONTRATO SET NOMEFUNC = 'Álvaro Nunes' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 15");
  tx.Exec("UPDATE FUNCCONTRATO SET NOMEFUNC = 'Beatriz Fontes' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 29");
  for (int contrato : {2, 3, 5, 12, 15, 29}) Evento("202448", contrato, 1, "100.00");
  struct Caso {
    const char* quebra;
    const char* nome;
    Linhas contratos;
  };
  for (const Caso& k : {Caso{"1", "0", {"2", "3", "5", "12", "15", "29"}},
                        Caso{"1", "1", {"15", "29", "2", "3", "5", "12"}},
                        Caso{"2", "0", {"2", "3", "5", "12", "15", "|", "29"}},
                        Caso{"2", "1", {"15", "2", "3", "5", "12", "|", "29"}}}) {
    const auto r = krwhost::RunReport(Opcoes(
        {{"pCodigoFuncContr", "2;3;5;12;15;29"}, {"pQuebra", k.quebra}, {"poStep_1", k.nome}, {"pQuebraPagina", "1"}}));
    Linhas contratos;
    for (const auto& l : Roteiro(r)) {
      if (l.rfind("11|", 0) == 0) contratos.push_back(l.substr(3, l.find('|', 3) - 3));
      if (l.rfind("9|Total da Filial: 1", 0) == 0) contratos.push_back("|");
    }
    EXPECT_EQ(contratos, k.contratos) << "pQuebra " << k.quebra << " poStep_1 " << k.nome;
  }
}

TEST_F(INSSFuncCompet, PayPartsSubjectToINSSAllowanceAndThe13thSalary) {
  // The sample. Ana (1/1), January 2024: salary 1.800,00 and one child's
  // family allowance of 62,04 (the 2024 table), which is no pay. Eduarda
  // (1/5) dismissed on 20/01/2024: 20 days of her 3.068,00 (2.045,33) are
  // pay; the indemnified notice and vacation with its third are not; her
  // 13th salary 2/12 of her remuneration 3.613,95 (the salary with the
  // averages) = 602,33 at 7,5 %: 45,17; the remuneration column her
  // provents, 11.722,70. Vitor (1/25): 2/12 of 3.500,50 = 583,42 at 7,5 %:
  // 43,76; provents 9.635,36. Felipe (1/6), December's 13th salary 3.385,45:
  // 105,90 + 112,92 + 86,25 = 305,07 by the 2024 bands.
  struct Caso {
    std::string compet, contrato;
    Linhas valores;  // Sal.fixo, 1/3 fér., Remuner., Base 13º, INSS 13º, Sal.fam.
  };
  for (const Caso& k : {Caso{"01/01/2024", "1", {"1.800,00", "0,00", "1.800,00", "0,00", "0,00", "62,04"}},
                        Caso{"01/01/2024", "5", {"2.045,33", "0,00", "11.722,70", "602,33", "45,17", "0,00"}},
                        Caso{"01/01/2024", "25", {"2.478,67", "0,00", "9.635,36", "583,42", "43,76", "0,00"}},
                        Caso{"01/12/2024", "6", {"0,00", "0,00", "3.385,45", "3.385,45", "305,07", "0,00"}}}) {
    const auto r = krwtest::RunReport("krolORINSSFuncCompet", std::string(),
                                      {{"pCompetInicial", k.compet}, {"pCompetFinal", k.compet},
                                       {"pCodigoFuncContr", k.contrato}, {"pCodigoEmpresa", "1"}});
    Linhas valores;
    for (const char* y : {"etqY1", "etqY6", "etqY7", "etqY10", "etqY11", "etqY12"}) {
      const auto t = krwtest::TextosDoObjeto(r.Document, 11, y);
      valores.push_back(t.size() == 1 ? Aparado(t[0]) : "(" + std::to_string(t.size()) + " lines)");
    }
    EXPECT_EQ(valores, k.valores) << k.compet << " " << k.contrato;
  }
}

TEST_F(INSSFuncCompet, OnlyProventsOfThePaySubjectToINSSCount) {
  // A transport-voucher discount filed under 01.01 (kind D), an indemnified
  // notice and vacation and a productivity prize are no pay subject to INSS;
  // a gratification is.
  Evento("202448", 12, 1, "1000.00");
  Evento("202448", 12, 1930, "60.00");
  Evento("202448", 12, 1030, "1000.00");
  Evento("202448", 12, 1050, "333.33");
  Evento("202448", 12, 1066, "150.00");
  Evento("202448", 12, 1060, "100.00");
  const auto r = krwhost::RunReport(Opcoes({{"pCodigoFuncContr", "12"}, {"pQuebra", "1"}}));
  EXPECT_EQ(Aparado(krwtest::TextosDoObjeto(r.Document, 11, "etqY1").at(0)), "1.000,00");
  EXPECT_EQ(Aparado(krwtest::TextosDoObjeto(r.Document, 11, "etqY2").at(0)), "100,00");
  EXPECT_EQ(Aparado(krwtest::TextosDoObjeto(r.Document, 11, "etqY6").at(0)), "0,00");
}

TEST_F(INSSFuncCompet, EachLineUnderTheWorkplaceInForceAtTheCompetencesEnd) {
  // Contract 12 (establishment 1 since 2018) moves to establishment 2 on
  // May's last day, which counts, and back on 01/06, which does not;
  // contract 15's only workplace starts after May: it has none. Contract 2
  // (establishment 1) has only an event no amount takes: a line of zeros.
  // Contract 29's only event is not in the catalogue: no line.
  tx.Exec("INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, CLASSIFORGAN) "
          "VALUES (1, 12, DATE '2026-05-31', 2, '02.01')");
  tx.Exec("INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, CLASSIFORGAN) "
          "VALUES (1, 12, DATE '2026-06-01', 1, '01')");
  tx.Exec("UPDATE FUNCLOCAL SET DATATRANSF = DATE '2026-06-01' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 15");
  Evento("202448", 12, 1, "1000.00");
  Evento("202448", 15, 1, "500.00");
  Evento("202448", 2, 5020, "100.00");
  Evento("202448", 29, 99999, "300.00");
  struct Caso {
    const char* estabs;
    Linhas roteiro;  // group headers and lines: contract and fixed salary
  };
  for (const Caso& k :
       {Caso{"", {"10|Filial:  -", "11|15|500,00", "10|Filial: 1 - Matriz Curitiba", "11|2|0,00",
                  "10|Filial: 2 - Filial Ponta Grossa", "11|12|1.000,00"}},
        Caso{"2", {"10|Filial: 2 - Filial Ponta Grossa", "11|12|1.000,00"}},
        Caso{"1..9", {"10|Filial: 1 - Matriz Curitiba", "11|2|0,00", "10|Filial: 2 - Filial Ponta Grossa",
                      "11|12|1.000,00"}}}) {
    const auto r = krwhost::RunReport(
        Opcoes({{"pCodigoFuncContr", "2;12;15;29"}, {"pQuebra", "2"}, {"pCodigoEstab", k.estabs}}));
    Linhas roteiro;
    for (const auto& l : Roteiro(r)) {
      if (l.rfind("10|", 0) == 0) roteiro.push_back(l);
      // The section's contract and fixed salary (competence and INSS apart).
      if (l.rfind("11|", 0) == 0) {
        const auto a = l.find('|', 3), b = l.find('|', a + 1), c = l.find('|', b + 1);
        roteiro.push_back(l.substr(0, a) + l.substr(b, c - b));
      }
    }
    EXPECT_EQ(roteiro, k.roteiro) << "pCodigoEstab " << k.estabs;
  }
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
  // A main query without the events' bases.
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORINSSFuncCompet.json");
  auto& sql = def.Queries[0].Sql;
  const auto at = sql.find(", CE.BASEEVENTO FROM");
  ASSERT_NE(at, std::string::npos);
  sql.erase(at, 15);
  const auto r = krwtest::RunReport("krolORINSSFuncCompet", def,
                                    {{"pCompetInicial", "01/05/2026"}, {"pCompetFinal", "01/05/2026"},
                                     {"pCodigoFuncContr", "12"}});
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_NE(r.Messages[0].Text.find("BASEEVENTO"), std::string::npos) << r.Messages[0].Text;
  EXPECT_EQ(r.Messages[0].Text.find(":"), std::string::npos) << r.Messages[0].Text;  // no step mark before it
}

}  // namespace
