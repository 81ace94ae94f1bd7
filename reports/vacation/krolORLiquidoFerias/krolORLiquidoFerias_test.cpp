// The net vacation list through the host path. Each test adds vacation
// receipts starting in 2026 (selected with pDataInicialFerias, which also
// bounds the teacher values) to company 1 contracts 12 and 15
// (establishment 1, units 01.02 and 01) and 29 (establishment 2), and company
// 2 contract 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ListagemFeriasTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using listagemferias::Secoes;
using listagemferias::Textos;
using Linhas = std::vector<std::string>;

// Strips leading blanks only, and a text of nothing but blanks becomes an empty string. Trailing
// blanks stay and would fail a comparison.
std::string SemBrancos(const std::string& t) {
  const auto i = t.find_first_not_of(' ');
  return i == std::string::npos ? std::string() : t.substr(i);
}

// Reads the definition from disk on every call and returns it by value, so a test can change
// sections, parameters or SQL in its copy without touching the runs that use the default.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORLiquidoFerias.json");
}

class LiquidoFerias : public ::testing::Test {
 protected:
  // A receipt with its net value (event 5020), vacation on `inicio`, paid on
  // `pgto`.
  void Recibo(int empresa, int contrato, const std::string& inicio, const std::string& pgto, double liquido) {
    // The five leading key values shared by both inserts, so the event row matches its receipt.
    // The acquisition start and the sequence are fixed, which leaves the vacation start as the
    // only thing telling two receipts of one contract apart.
    const std::string k = std::to_string(empresa) + ", " + std::to_string(contrato) +
                          ", DATE '2025-01-01', 1, DATE '" + inicio + "'";
    tx.Exec(
        "INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, "
        "DATAINICIALFERIAS, DIASFERIAS, DATAPGTO) VALUES (" +
        k + ", 30, DATE '" + pgto + "')");
    // std::to_string writes six decimals, so 50.01 enters the statement as 50.010000. It follows
    // the C locale: a decimal comma there would split the value list.
    tx.Exec(
        "INSERT INTO FERIASEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, "
        "DATAINICIALFERIAS, CODIGOEVENTO, VALOREVENTO) VALUES (" +
        k + ", 5020, " + std::to_string(liquido) + ")");
  }
  // The teacher's net value of a class type for the receipt starting on `inicio`.
  void Professor(int empresa, int contrato, const std::string& inicio, int tipoAula, double valor) {
    // The acquisition start must stay the same literal as in Recibo for the two to match. SEQ is
    // built from contract and class type, 12 and 2 giving 122, and stays distinct only while class
    // types are below 10: 12 with 11 would give 131, just like 13 with 1.
    tx.Exec(
        "INSERT INTO CALCULOPROF (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOPROFTIPOAULA, "
        "CODIGOEVENTO, VALOREVENTO, DATAINICIAL, DATAINICIALFERIAS, SEQ) VALUES (" +
        std::to_string(empresa) + ", 0, " + std::to_string(contrato) + ", " + std::to_string(tipoAula) +
        ", 5020, " + std::to_string(valor) + ", DATE '2025-01-01', DATE '" + inicio + "', " +
        std::to_string(contrato * 10 + tipoAula) + ")");
  }

  // Runs the report with three default parameters that the caller's values override by name. The
  // default definition is read afresh for each call that passes none.
  krwhost::RunResult Rodar(ParamValues p, const krw::ReportDefinition& def = Definicao()) {
    ParamValues base{{"pDataInicialFerias", "01/01/2026"}, {"pQuebra", "1"}, {"pCodigoEmpresa", "1;2"}};
    for (auto& [k, v] : p) {
      bool trocou = false;
      for (auto& [bk, bv] : base)
        if (bk == k) bv = v, trocou = true;
      // A name not among the defaults is added: pCodigoEmpresa "1" replaces "1;2", while
      // pProfessor "1" is appended. If the caller repeats a name, the last value wins.
      if (!trocou) base.emplace_back(k, v);
    }
    return krwtest::RunReport("krolORLiquidoFerias", def, base);
  }
  static Linhas Valores(const krwhost::RunResult& r, int secao, const std::string& objeto) {
    Linhas out;
    for (const auto& t : Textos(r, secao, objeto)) out.push_back(SemBrancos(t));
    return out;
  }

  // Members are constructed in declaration order, so wrapping the open call in a member makes it
  // run ahead of tx. Declaring tx first would begin the transaction before this test's database is
  // opened.
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;  // before the transaction
  krwtest::TestTransaction tx;
};

TEST_F(LiquidoFerias, CurrencyLinesAndTotalsAddUp) {
  Recibo(1, 12, "2026-03-02", "2026-02-27", 100);
  Recibo(1, 15, "2026-03-02", "2026-02-27", 50.01);
  // Only the vacation start gets a quotation. At 5, the lines become 100 / 5 = 20,00 and 50.01 / 5
  // = 10.002, printed 10,00; the payment date is left without one for the failing run below.
  tx.Exec("INSERT INTO COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO) VALUES (1, DATE '2026-03-02', 5)");
  const auto sem = Rodar({});
  EXPECT_EQ(Valores(sem, 8, "etqValor"), (Linhas{"100,00", "50,01"}));
  EXPECT_EQ(Valores(sem, 9, "etqTValor"), (Linhas{"150,01"}));
  // The quotation of the vacation start: the total is the sum of the lines
  // as printed (20,00 + 10,00), not the converted sum (30,002).
  const auto moeda = Rodar({{"pCodigoMoeda", "1"}});
  EXPECT_EQ(Valores(moeda, 8, "etqValor"), (Linhas{"20,00", "10,00"}));
  EXPECT_EQ(Valores(moeda, 9, "etqTValor"), (Linhas{"30,00"}));
  // The payment date has no quotation: the run stops naming it.
  try {
    Rodar({{"pCodigoMoeda", "1"}, {"pDataCotacaoParam", "1"}});
    ADD_FAILURE() << "no failure";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Não existe cotação para 27/02/2026"), std::string::npos)
        << e.what();
  }
}

TEST_F(LiquidoFerias, EachLineShowsTheStartOfTheVacationItPays) {
  Recibo(1, 12, "2026-03-02", "2026-02-27", 100);
  // Same contract and acquisition period as the first receipt, so only the vacation start
  // separates the two lines. A line that took its date from the wrong row would show 02/03/2026
  // twice.
  Recibo(1, 12, "2026-07-06", "2026-07-03", 20);
  const auto r = Rodar({{"pCodigoFuncContr", "12"}});
  EXPECT_EQ(Textos(r, 8, "etqInicio"), (Linhas{"02/03/2026", "06/07/2026"}));
  EXPECT_EQ(Valores(r, 8, "etqValor"), (Linhas{"100,00", "20,00"}));
}

TEST_F(LiquidoFerias, GroupLevels) {
  Recibo(1, 12, "2026-03-02", "2026-02-27", 10);
  Recibo(1, 15, "2026-03-02", "2026-02-27", 20);
  Recibo(1, 29, "2026-03-02", "2026-02-27", 40);
  // The expected captions are in print order, inner levels closing before outer ones. For "3",
  // units 01 and 01.02 close, then establishment 1, then unit 02.01, establishment 2 and finally
  // the company.
  struct Caso {
    const char* quebra;
    Linhas totais;
  } casos[] = {
      {"1", {"Total da Empresa: "}},
      {"2", {"Total da Filial: ", "Total da Filial: ", "Total da Empresa: "}},
      {"3",
       {"   Total do Organograma: ", "   Total do Organograma: ", "Total da Filial: ",
        "   Total do Organograma: ", "Total da Filial: ", "Total da Empresa: "}},
  };
  for (const auto& c : casos) {
    const auto r = Rodar({{"pQuebra", c.quebra}, {"pQuebraPagina", "0"}});
    EXPECT_EQ(Textos(r, 9, "etqTotal"), c.totais) << c.quebra;
    // The last total is the company's at every grouping, 10 + 20 + 40 = 70, so adding levels must
    // not change it.
    EXPECT_EQ(Valores(r, 9, "etqTValor").back(), "70,00") << c.quebra;
  }
  // Contract 15 (unit 01) was added after contract 12 (unit 01.02) but its heading comes first:
  // units follow their classification, not the order of insertion.
  const auto org = Rodar({{"pQuebra", "3"}});
  EXPECT_EQ(Textos(org, 10, "Etiqueta13"),
            (Linhas{"Empresa: Comercial Araucária Ltda", "Filial: 1 - Matriz Curitiba",
                    "   Organograma: 01 - Administração", "   Organograma: 01.02 - Recursos Humanos",
                    "Filial: 2 - Filial Ponta Grossa", "   Organograma: 02.01 - Loja Ponta Grossa"}));
}

TEST_F(LiquidoFerias, DueDateHoldsTheEarliestPaymentSinceThePageBreak) {
  Recibo(1, 12, "2026-03-02", "2026-02-27", 10);
  Recibo(1, 15, "2026-03-02", "2026-02-20", 20);
  Recibo(2, 3, "2026-03-02", "2026-02-25", 30);
  auto def = Definicao();
  for (auto& s : def.Sections)
    if (s.Number == 8) {
      // A copy, not a reference: renaming a reference would turn the section's own last object
      // into the new label. The copy keeps that object's remaining settings.
      auto o = s.Objects.back();
      o.Name = "etqVenc";
      o.Text = "[pDataVencimento]";
      o.Column = 100;
      s.Objects.push_back(o);
    }
  const auto r = Rodar({{"pQuebraPagina", "0"}}, def);
  EXPECT_EQ(r.Document.Pages.size(), 1u);
  // The second line moves back to 20/02 because that payment is earlier. The third shows 25/02,
  // not 20/02, so the date starts over with company 2 even though both companies share one page.
  EXPECT_EQ(Valores(r, 8, "etqVenc"), (Linhas{"27/02/2026", "20/02/2026", "25/02/2026"}));
  EXPECT_EQ(Rodar({{"pQuebraPagina", "1"}}, def).Document.Pages.size(), 2u);
}

TEST_F(LiquidoFerias, ValuesFromTheVacationEventsModeThreeAndEmpty) {
  Recibo(1, 12, "2026-03-02", "2026-02-27", 12.5);
  Recibo(1, 15, "2026-03-02", "2026-02-27", 7.5);
  auto def = Definicao();
  auto& sql = def.Queries[0].Sql;
  // Removes the value column, 16 characters including the comma and blank, so the amounts can't
  // come from the main query. If the SQL no longer holds this text, find returns npos and replace
  // throws.
  sql.replace(sql.find("FE.VALOREVENTO, "), 16, "");
  const auto r = Rodar({}, def);
  EXPECT_EQ(Valores(r, 8, "etqValor"), (Linhas{"12,50", "7,50"}));
  EXPECT_EQ(Valores(r, 9, "etqTValor"), (Linhas{"20,00"}));

  const auto tres = Rodar({{"pProfessor", "3"}});
  EXPECT_TRUE(Secoes(tres).empty());
  // No receipt starts in 2030 or later, so the main query is empty: the run must end without a
  // total line and without a message.
  const auto vazio = Rodar({{"pDataInicialFerias", "01/01/2030"}});
  EXPECT_TRUE(Textos(vazio, 9, "etqTotal").empty());
  EXPECT_TRUE(vazio.Messages.empty());
}

TEST_F(LiquidoFerias, VacationStartBoundIsBoundAndChecked) {
  Recibo(1, 12, "2026-03-02", "2026-02-27", 10);
  auto def = Definicao();
  // As a string parameter the text reaches the report as typed, without a date conversion on the
  // way.
  for (auto& p : def.Params)
    if (p.Name == "pDataInicialFerias") p.Type = "string";
  auto& sql = def.Queries[0].Sql;
  // Replaces the main query's use of the parameter, an expression of 62 characters, with a fixed
  // date. The bad text then can't fail there, which leaves the report's own handling of the
  // parameter to stop the run.
  sql.replace(sql.find("COALESCE(CAST(:pDataInicialFerias AS DATE), DATE '1900-01-01')"), 62,
              "DATE '2026-01-01'");
  try {
    Rodar({{"pDataInicialFerias", "01/01/2026' OR 1=1 --"}}, def);
    ADD_FAILURE() << "no failure";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("pDataInicialFerias"), std::string::npos) << e.what();
  }
}

// Company 1: contract 15 without teacher values, contract 12 a teacher of
// two class types; company 2: contract 3 a teacher. Both companies have a
// class type 1.
class Professores : public LiquidoFerias {
 protected:
  void SetUp() override {
    tx.Exec(
        "UPDATE OR INSERT INTO PROFTIPOAULA (CODIGOEMPRESA, CODIGOPROFTIPOAULA, DESCRPROFTIPOAULA) VALUES "
        "(1, 1, "
        "'Regular')");
    tx.Exec(
        "UPDATE OR INSERT INTO PROFTIPOAULA (CODIGOEMPRESA, CODIGOPROFTIPOAULA, DESCRPROFTIPOAULA) VALUES "
        "(1, 2, "
        "'Extra')");
    // Leaves company 1 with exactly class types 1 and 2, since mode 2 prints a heading for each
    // one it walks and further sample rows would lengthen the expected lists.
    tx.Exec("DELETE FROM PROFTIPOAULA WHERE CODIGOEMPRESA = 1 AND CODIGOPROFTIPOAULA > 2");
    Recibo(1, 15, "2026-03-02", "2026-02-27", 80);
    Recibo(1, 12, "2026-03-02", "2026-02-27", 100);
    // The class-type values add up to the receipt's net value, 60 + 40 = 100, so the block total
    // is 180 in both modes whichever source the lines use.
    Professor(1, 12, "2026-03-02", 1, 60);
    Professor(1, 12, "2026-03-02", 2, 40);
    Recibo(2, 3, "2026-03-02", "2026-02-27", 70);
    Professor(2, 3, "2026-03-02", 1, 70);
  }
};

TEST_F(Professores, ModeOneListsEveryBlocksTeachers) {
  const auto r = Rodar({{"pProfessor", "1"}, {"pQuebraPagina", "0"}});
  // Company 1 runs 10 (heading), 8 and 12 (contract 15 and its total), 11 (teacher 12), 8, 8 and
  // 12 (two class types and their total), 9 (company total). Company 2 has only a teacher, so 11
  // follows its heading directly.
  EXPECT_EQ(Secoes(r), (std::vector<int>{10, 8, 12, 11, 8, 8, 12, 9, 10, 11, 8, 12, 9}));
  // On a teacher's lines this field carries the class type's code instead of the contract: 15 is
  // an employee, while 1, 2 and 1 are class types.
  EXPECT_EQ(Textos(r, 8, "Step_1.CodigoFuncContr"), (Linhas{"15", "1", "2", "1"}));
  EXPECT_EQ(Textos(r, 8, "Step_1.NomeFunc"),
            (Linhas{"Renata Vasconcelos", "Regular", "Extra", "Aula regular"}));
  EXPECT_EQ(Textos(r, 11, "etqProfCodigo"), (Linhas{"12", "3"}));
  EXPECT_EQ(Valores(r, 12, "etqTotFuncValor"), (Linhas{"80,00", "100,00", "70,00"}));
  EXPECT_EQ(Valores(r, 9, "etqTValor"), (Linhas{"180,00", "70,00"}));
  // The employee line without teacher values is bold, the class-type lines not.
  std::vector<bool> negrito;
  for (const auto& s : r.Document.Pages[0].Sections)
    for (const auto& o : s.Objects)
      if (s.Number == 8 && o.Name == "Step_1.NomeFunc") negrito.push_back(o.Bold);
  EXPECT_EQ(negrito, (std::vector<bool>{true, false, false, false}));

  // A value of 0 prints no employee total.
  tx.Exec(
      "UPDATE FERIASEVENTO SET VALOREVENTO = 0 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 15 AND "
      "DATAINICIALFERIAS = DATE '2026-03-02'");
  const auto zero = Rodar({{"pProfessor", "1"}, {"pCodigoEmpresa", "1"}});
  EXPECT_EQ(Valores(zero, 12, "etqTotFuncValor"), (Linhas{"100,00"}));
}

TEST_F(Professores, ModeTwoWalksTheBlocksCompanyClassTypesOnce) {
  const auto r = Rodar({{"pProfessor", "2"}, {"pQuebraPagina", "0"}});
  EXPECT_EQ(Textos(r, 10, "Etiqueta13"), (Linhas{"Empresa: Comercial Araucária Ltda", "Sem Tipo Aula",
                                                 "Total sem Tipo Aula: ", "Tipo Aula: 1 Regular",
                                                 "Total do Tipo Aula: ", "Tipo Aula: 2 Extra",
                                                 "Total do Tipo Aula: ", "Empresa: Colégio Ipê S/A",
                                                 "Tipo Aula: 1 Aula regular", "Total do Tipo Aula: "}));
  // Contract 12 appears twice, once under each class type. Company 1's total is therefore 80 + 60
  // + 40 = 180.
  EXPECT_EQ(Textos(r, 8, "Step_1.CodigoFuncContr"), (Linhas{"15", "12", "12", "3"}));
  EXPECT_EQ(Valores(r, 9, "etqTValor"), (Linhas{"180,00", "70,00"}));
  // The class-type totals print without bold.
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      for (const auto& o : s.Objects)
        if (o.Name == "Etiqueta13") {
          // rfind with position 0 matches only at the start of the text, so this expects bold for
          // the headings and no bold for captions beginning with "Total".
          EXPECT_EQ(o.Bold, o.Text.rfind("Total", 0) != 0) << o.Text;
        }

  // A block without teachers: "Sem Tipo Aula", its line and total, no
  // class-type walk.
  const auto sem = Rodar({{"pProfessor", "2"}, {"pCodigoFuncContr", "15"}, {"pCodigoEmpresa", "1"}});
  EXPECT_EQ(Textos(sem, 10, "Etiqueta13"),
            (Linhas{"Empresa: Comercial Araucária Ltda", "Sem Tipo Aula", "Total sem Tipo Aula: "}));
}

}  // namespace
