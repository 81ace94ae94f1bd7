// The salary-change simulation through the host path: the listing printed
// from the simulated rows, and the salary tables as they were afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListagemTeste.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/DataSet.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/StrUtils.h"

namespace {

using krwtest::ParamValues;
using listagemteste::Textos;
using Linhas = std::vector<std::string>;

rtl::Variant Data(int ano, int mes, int dia) { return rtl::Variant(rtl::EncodeDate(ano, mes, dia)); }

// Inserts one contract of company 1 with its salary, position and location rows, all starting on
// 01/03/2023. A test that moves the admission has to update all four tables, each with its own
// date column.
void Contrato(krwtest::TestTransaction& tx, int contrato, const std::string& nome,
              const std::string& salario) {
  const rtl::Variant adm = Data(2023, 3, 1);
  tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", contrato},
                             {"CODIGOFUNC", 100},
                             {"NOMEFUNC", nome},
                             {"DATAADM", adm},
                             {"CODIGOTIPOCONTR", 1}});
  tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1},
                            {"CODIGOFUNCCONTR", contrato},
                            {"DATAINICIAL", adm},
                            {"SEQ", 1},
                            {"TIPOSALARIO", 1},
                            {"VALORSAL", salario}});
  tx.Insert("FUNCCARGO",
            {{"CODIGOEMPRESA", 1}, {"CODIGOFUNCCONTR", contrato}, {"DATAINICIAL", adm}, {"CODIGOCARGO", 1}});
  tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1},
                          {"CODIGOFUNCCONTR", contrato},
                          {"DATATRANSF", adm},
                          {"CODIGOESTAB", 1},
                          {"CLASSIFORGAN", "01.02"}});
}

// Every salary row, as text.
std::string Salarios() {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQ, VALORSAL, COMPLSAL, ANTECSAL FROM "
      "FUNCSALARIO "
      "ORDER BY 1, 2, 3, 4");
  // One line per row with the seven selected columns closed by "|", so two snapshots are equal
  // only if no row was added, lost or changed. The ORDER BY keeps the text stable between calls.
  std::string out;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    for (int c = 0; c < 7; ++c) out += ds->Fields(c).AsString() + "|";
    out += "\n";
  }
  return out;
}

// Limits each run to contracts 75 to 79, the range the tests insert into. The list is taken by
// value, so the caller's own parameters stay unchanged.
krwhost::RunResult Rodar(ParamValues p) {
  p.push_back({"pCodigoEmpresa", "1"});
  p.push_back({"pCodigoFuncContr", "75..79"});
  return krwtest::RunReport("krolORSimulaSalario", std::string(), p);
}

// Values are compared as text, so the blanks around a printed number have to go first.
Linhas Aparados(Linhas l) {
  for (auto& s : l) s = rtl::Trim(s);
  return l;
}

class SimulaSalario : public ::testing::Test {
 protected:
  // The log of refreshed data modules is cleared so that AtualizacoesDM() holds only what the
  // current test caused.
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    Kutildb::LimparAtualizacoesDM();
  }
};

TEST_F(SimulaSalario, ListsTheSimulatedRowsAndLeavesNothingBehind) {
  krwtest::TestTransaction tx;
  Contrato(tx, 75, "Ana", "2000.00");
  Contrato(tx, 76, "Bruno", "2000.00");
  // A change on the last day before the simulated one: the listing compares
  // with it.
  tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1},
                            {"CODIGOFUNCCONTR", 76},
                            {"DATAINICIAL", Data(2024, 1, 31)},
                            {"SEQ", 1},
                            {"TIPOSALARIO", 1},
                            {"VALORSAL", "3000.00"}});
  // Taken after the last insert, so the later comparison covers the fixture's uncommitted rows as
  // well: they must survive the simulation's rollback.
  const std::string antes = Salarios();
  auto r = Rodar({{"pDataAlteracao", "01/02/2024"}, {"pPercSalario", "5"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Textos(r, 8, "Step_1.CodigoFuncContr"), (Linhas{"75", "76"}));
  EXPECT_EQ(Textos(r, 8, "Step_1.DataInicial"), (Linhas{"01/02/2024", "01/02/2024"}));
  // 2.000,00 x 1,05 = 2.100,00 for Ana. Bruno's raise starts from the row of 31/01, so 3.000,00 x
  // 1,05 = 3.150,00 and not 2.100,00.
  EXPECT_EQ(Aparados(Textos(r, 8, "Step_1.ValorSal")), (Linhas{"2.100,00", "3.150,00"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "Etiqueta9")), (Linhas{"2.000,00", "3.000,00"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "Etiqueta10")), (Linhas{"5,00", "5,00"}));
  EXPECT_EQ(Textos(r, 1, "etqTitulo"), (Linhas{"Simulação de Alteração de Salários"}));
  // The fixture's own transaction is still open and holds its rows only.
  EXPECT_TRUE(Kdmconexao_u::kDMConexao().InTransaction());
  EXPECT_EQ(Salarios(), antes);
  // The vector comparison depends on order, so it follows the order of kClassesSalario in the
  // report; a change there has to be repeated here.
  EXPECT_EQ(Kutildb::AtualizacoesDM(),
            (std::vector<std::string>{"TkrolDMFuncSalario", "TkrolDCFuncSalario", "TkrolDMFuncSalarioProf",
                                      "TkrolDCFuncSalarioProf"}));
}

TEST_F(SimulaSalario, RaisesTheSalaryInForceAtTheChangeDate) {
  // Change date 01/02/2024, 10 %. 75: two rows of 10/01 (Seq 1 2.000,00, Seq
  // 2 2.200,00) and one of 15/02, after the date (9.999,00): Seq 2 is in
  // force, 2.420,00. 76: its only row starts on the change date itself
  // (1.000,00 from the admission moved to 01/02): in force, 1.100,00 (Seq 2).
  // 77: its only row starts after the date: no salary in force, no row.
  krwtest::TestTransaction tx;
  // Adds salary rows on top of the one Contrato already inserted for 01/03/2023, hence the free
  // choice of date and sequence.
  const auto salario = [&tx](int contrato, rtl::Variant data, int seq, const char* valor) {
    tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1},
                              {"CODIGOFUNCCONTR", contrato},
                              {"DATAINICIAL", data},
                              {"SEQ", seq},
                              {"TIPOSALARIO", 1},
                              {"VALORSAL", valor}});
  };
  // The 1.500,00 of the admission is superseded by the January rows; taken as the base it would
  // give 1.650,00.
  Contrato(tx, 75, "Ana", "1500.00");
  salario(75, Data(2024, 1, 10), 1, "2000.00");
  salario(75, Data(2024, 1, 10), 2, "2200.00");
  salario(75, Data(2024, 2, 15), 1, "9999.00");
  Contrato(tx, 76, "Bruno", "1000.00");
  tx.Exec("UPDATE FUNCSALARIO SET DATAINICIAL = DATE '2024-02-01' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 76");
  Contrato(tx, 77, "Carla", "3000.00");
  tx.Exec("UPDATE FUNCSALARIO SET DATAINICIAL = DATE '2024-02-02' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 77");
  auto r = Rodar({{"pDataAlteracao", "01/02/2024"}, {"pPercSalario", "10"}});
  ASSERT_TRUE(r.Messages.empty());
  // 76 lists its own row of the day and the simulated one.
  EXPECT_EQ(Textos(r, 8, "Step_1.CodigoFuncContr"), (Linhas{"75", "76"}));
  // 2.200,00 x 1,10 = 2.420,00, while Seq 1 would give 2.200,00 and the row of 15/02 would give
  // 10.998,90. There are three values for two codes because the code appears once per contract and
  // the salary once per row.
  EXPECT_EQ(Aparados(Textos(r, 8, "Step_1.ValorSal")), (Linhas{"2.420,00", "1.000,00", "1.100,00"}));
}

TEST_F(SimulaSalario, TwoRowsOfOneDateEachPrintOnceAgainstTheRowBefore) {
  // Admitted on the simulated date: the admission row (Seq 1, 9.000,00) and
  // the simulated one (Seq 2, 9.450,00) share 01/02/2024. Each prints once;
  // the simulated row compares with the admission row, never with itself.
  krwtest::TestTransaction tx;
  Contrato(tx, 75, "Ana", "9000.00");
  // The admission date is DATAADM in the contract table and DATAINICIAL in the other two;
  // FUNCLOCAL calls it DATATRANSF and is updated separately.
  for (const char* tabela : {"FUNCCONTRATO", "FUNCSALARIO", "FUNCCARGO"})
    tx.Exec(std::string("UPDATE ") + tabela + " SET " + (std::string(tabela) == "FUNCCONTRATO" ? "DATAADM" : "DATAINICIAL") +
            " = DATE '2024-02-01' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 75");
  tx.Exec("UPDATE FUNCLOCAL SET DATATRANSF = DATE '2024-02-01' WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 75");
  auto r = Rodar({{"pDataAlteracao", "01/02/2024"}, {"pPercSalario", "5"}});
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Aparados(Textos(r, 8, "Step_1.ValorSal")), (Linhas{"9.000,00", "9.450,00"}));
  // The admission row has no earlier salary, so its previous value and its percentage both print
  // as 0,00. For the simulated row the increase is 450,00 on 9.000,00, which is 5 %.
  EXPECT_EQ(Aparados(Textos(r, 8, "Etiqueta9")), (Linhas{"0,00", "9.000,00"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "Etiqueta10")), (Linhas{"0,00", "5,00"}));
  // The new-salary total counts each row once: 9.000,00 + 9.450,00.
  EXPECT_EQ(Aparados(Textos(r, 10, "etqTotalNovo")).back(), "18.450,00");
}

TEST_F(SimulaSalario, EmptyPercentagesCountZero) {
  krwtest::TestTransaction tx;
  Contrato(tx, 75, "Ana", "2000.00");
  auto r = Rodar({{"pDataAlteracao", "01/02/2024"}, {"pPercSalario", ""}});
  ASSERT_TRUE(r.Messages.empty());
  // A zero percentage still writes and lists a row: 2.000,00 raised by 0 % stays 2.000,00.
  EXPECT_EQ(Aparados(Textos(r, 8, "Step_1.ValorSal")), (Linhas{"2.000,00"}));
  EXPECT_EQ(Aparados(Textos(r, 8, "Etiqueta10")), (Linhas{"0,00"}));
}

// Covers two ways to fail, a date that does not exist in the calendar and an establishment filter
// that is not a list of codes. After either one the salaries, the open transaction and the refresh
// log must be as before the run.
TEST_F(SimulaSalario, FailingRunsLeaveTheSalariesAsTheyWere) {
  krwtest::TestTransaction tx;
  Contrato(tx, 75, "Ana", "2000.00");
  const std::string antes = Salarios();
  struct Caso {
    ParamValues params;
    std::string mensagem;
  };
  for (const Caso& c : {Caso{{{"pDataAlteracao", "31/02/2024"}}, "Data de alteração inválida"},
                        Caso{{{"pDataAlteracao", "01/02/2024"}, {"pCodigoEstab", "1) OR (1=1"}}, ""}}) {
    // Declared inside the loop so that an error of the first case cannot satisfy the check of the
    // second.
    std::string erro;
    try {
      Rodar(c.params);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    // The last parameter of the case is printed on failure to tell which of the two runs raised
    // nothing.
    EXPECT_FALSE(erro.empty()) << c.params.back().second;
    EXPECT_NE(erro.find(c.mensagem), std::string::npos) << erro;
    EXPECT_EQ(Salarios(), antes);
    // The rollback of the failed run must end only the simulation's own level and leave the
    // fixture's transaction open.
    EXPECT_TRUE(Kdmconexao_u::kDMConexao().InTransaction());
  }
  // The refresh loop sits after the successful rollback, so a run that throws never reaches it.
  EXPECT_TRUE(Kutildb::AtualizacoesDM().empty());
}

}  // namespace
