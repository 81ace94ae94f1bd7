// ApplyUpdates against the schema database: the logged inserts, edits and
// deletes of a loaded dataset reach the table, and a failing row is counted
// with its error while the others are written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDatabase.h"
#include "db/AplicarAtualizacoes.h"
#include "db/Kutildb.h"

namespace {

std::string Motivos() {
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOMOTIVO, DESCRMOTIVO FROM MOTIVO WHERE CODIGOMOTIVO >= 90 ORDER BY CODIGOMOTIVO");
  std::string out;
  for (ds->First(); !ds->Eof(); ds->Next())
    out += ds->Fields(0).AsString() + "=" + ds->Fields(1).AsString() + ";";
  return out;
}

class AplicarAtualizacoes : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(); }
};

TEST_F(AplicarAtualizacoes, InsertsEditsAndDeletesWithFailuresCounted) {
  krwtest::TestTransaction tx;
  tx.Insert("MOTIVO", {{"CODIGOMOTIVO", 90}, {"DESCRMOTIVO", "Antigo"}});
  tx.Insert("MOTIVO", {{"CODIGOMOTIVO", 91}, {"DESCRMOTIVO", "Apagar"}});
  auto ds = Kutildb::ExecutarSQL(
      "SELECT CODIGOMOTIVO, DESCRMOTIVO FROM MOTIVO WHERE CODIGOMOTIVO >= 90 ORDER BY CODIGOMOTIVO");
  const Kutildb::TVinculoTabela motivo{"MOTIVO", {"CODIGOMOTIVO"}};
  ds->First();
  ds->Edit();
  ds->FieldByName("DESCRMOTIVO").SetAsString("Novo");
  ds->Post();
  ds->Next();
  ds->Delete();
  ds->Append();
  ds->FieldByName("CODIGOMOTIVO").SetAsInteger(92);
  ds->FieldByName("DESCRMOTIVO").SetAsString("Incluído");
  ds->Post();
  ds->Append();  // DESCRMOTIVO is required: this row fails
  ds->FieldByName("CODIGOMOTIVO").SetAsInteger(93);
  ds->Post();
  std::vector<std::string> erros;
  EXPECT_EQ(Kutildb::ApplyUpdates(*ds, motivo, 0, erros), 1);
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_NE(erros[0].find("DESCRMOTIVO"), std::string::npos) << erros[0];
  EXPECT_EQ(Motivos(), "90=Novo;92=Incluído;");
  EXPECT_GT(ds->ChangeCount(), 0) << "the log stays after a failure";

  // Without failures the log is accepted: a second call writes nothing.
  auto limpo = Kutildb::ExecutarSQL("SELECT CODIGOMOTIVO, DESCRMOTIVO FROM MOTIVO WHERE CODIGOMOTIVO = 92");
  limpo->Edit();
  limpo->FieldByName("DESCRMOTIVO").SetAsString("Outro");
  limpo->Post();
  EXPECT_EQ(Kutildb::ApplyUpdates(*limpo, motivo, 0, erros), 0);
  EXPECT_EQ(limpo->ChangeCount(), 0);
  EXPECT_EQ(Motivos(), "90=Novo;92=Outro;");

  EXPECT_THROW(Kutildb::ApplyUpdates(*limpo, {"MOTIVO; DROP", {"CODIGOMOTIVO"}}, 0, erros), rtl::Exception);
}

}  // namespace
