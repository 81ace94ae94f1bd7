// Companies and establishments kept by another office, on rows the test
// inserts.
#include <gtest/gtest.h>

#include <string>

#include "TestDatabase.h"
#include "payroll/Krolsfuncoes_u.h"

namespace {

// A pair counts as transferred when either the company or the establishment is flagged. Rows
// inserted without the flag count as kept.
TEST(EmpresaTransferidaEscritorio, CompanyOrEstablishmentFlagged) {
  krwtest::OpenTestDatabase();
  krwtest::TestTransaction tx;
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 41}, {"NOMEEMPRESA", "Mantida"}});
  tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 42}, {"NOMEEMPRESA", "Transferida"}, {"TRANSFERIDAESCRITORIO", 1}});
  tx.Insert("ESTAB", {{"CODIGOEMPRESA", 41}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Mantido"}});
  tx.Insert("ESTAB", {{"CODIGOEMPRESA", 41}, {"CODIGOESTAB", 2}, {"NOMEESTAB", "Transferido"}, {"TRANSFERIDAESCRITORIO", 1}});
  tx.Insert("ESTAB", {{"CODIGOEMPRESA", 42}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Mantido"}});
  struct Caso {
    std::string empresa, estab;
    bool transferida;
  };
  // Company 42 is flagged, so even an establishment with no row, 9, answers true, and blanks
  // around the code are ignored. "41; drop" must not be read as 41: with establishment 2 that
  // would answer true.
  const Caso casos[] = {
      {"41", "1", false}, {"41", "2", true},  {"42", "1", true},   {" 42 ", "9", true},
      {"43", "1", false}, {"", "2", false},   {"41", "x", false},  {"41; drop", "2", false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Krolsfuncoes_u::EhEmpresaTransferidaEscritorio(c.empresa, c.estab), c.transferida)
        << c.empresa << "/" << c.estab;
  // Kept for a run: each pair answered as read, the second time from memory.
  Krolsfuncoes_u::TEmpresasTransferidas transferidas;
  // The second round asks the same object again, so false answers and malformed codes must also
  // come back unchanged.
  for (int vez = 0; vez < 2; ++vez)
    for (const Caso& c : casos)
      EXPECT_EQ(transferidas.Transferida(c.empresa, c.estab), c.transferida) << c.empresa << "/" << c.estab;
}

}  // namespace
