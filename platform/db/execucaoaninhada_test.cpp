// A run nested in another never ends the caller's transaction: its commits
// reach only what it started, and what it leaves open is undone.
#include <gtest/gtest.h>

#include <string>

#include "TestDatabase.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"

namespace {

std::string Motivos() {
  auto ds = Kutildb::ExecutarSQL("SELECT CODIGOMOTIVO FROM MOTIVO WHERE CODIGOMOTIVO >= 90 ORDER BY 1");
  std::string out;
  for (ds->First(); !ds->Eof(); ds->Next()) out += ds->Fields(0).AsString() + ";";
  return out;
}

void Motivo(int codigo) {
  Kutildb::ExecutarComando("INSERT INTO MOTIVO (CODIGOMOTIVO, DESCRMOTIVO) VALUES (:C, 'x')",
                           Kutildb::TValoresNomeados{{"C", codigo}});
}

TEST(ExecucaoAninhada, CommitsReachOnlyWhatTheNestedRunStarted) {
  krwtest::OpenTestDatabase();
  auto& con = Kdmconexao_u::kDMConexao();
  krwtest::TestTransaction tx;  // the caller's open work
  Motivo(95);
  {
    Kdmconexao_u::TkExecucaoAninhada aninhada;
    con.CommitAll(1);
    EXPECT_TRUE(con.InTransaction());
    EXPECT_THROW(con.Commit(1), rtl::Exception);
    EXPECT_THROW(con.RollBack(1), rtl::Exception);
    con.StartTransaction(1, false, false);
    Motivo(96);
    con.Commit(1);
    con.StartTransaction(1, false, false);
    Motivo(97);  // left open: undone with the nested run
  }
  EXPECT_TRUE(con.InTransaction());
  EXPECT_EQ(Motivos(), "95;96;");
  con.RollBack(1);
  con.StartTransaction(1, false, false);  // for the fixture's own rollback
  EXPECT_EQ(Motivos(), "");
}

}  // namespace
