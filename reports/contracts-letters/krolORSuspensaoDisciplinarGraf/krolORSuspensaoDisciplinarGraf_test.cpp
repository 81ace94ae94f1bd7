// Both disciplinary letters (one walk) over fixed annotation rows.
#include <gtest/gtest.h>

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

// One annotation row: company, establishment, contract, code, date, SEQ and
// its observation.
std::string Linha(int empresa, int estab, int contrato, int anot, const char* data, int seq, const char* obs) {
  return "SELECT " + std::to_string(empresa) + " AS CODIGOEMPRESA, " + std::to_string(estab) + " AS CODIGOESTAB, " +
         std::to_string(contrato) + " AS CODIGOFUNCCONTR, 'Carla' AS NOMEFUNC, 'Empresa' AS NOMEEMPRESA, " +
         std::to_string(anot) + " AS CODIGOANOT, DATE '" + data + "' AS DATAANOT, " + std::to_string(seq) +
         " AS SEQ, 'Anotação " + std::to_string(anot) + "' AS DESCRANOT, '" + obs + "' AS OBSERV FROM RDB$DATABASE";
}

krw::ReportDefinition Definicao(const char* deliverable, const std::vector<std::string>& linhas) {
  std::string sql;
  for (const auto& l : linhas) sql += (sql.empty() ? "" : " UNION ALL ") + l;
  if (sql.empty()) sql = Linha(1, 1, 3, 3, "2024-05-06", 1, "x") + " WHERE 1 = 0";
  return cartasteste::ComConsulta(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + deliverable + ".json"), sql);
}

class CartaDisciplinar : public ::testing::Test {
 protected:
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
};

TEST_F(CartaDisciplinar, OneLetterPerKeyListingTheDaysAnnotations) {
  // Two codes on one date, then a second date; the fourth row repeats the
  // first code and date of another contract.
  const std::vector<std::string> linhas{
      Linha(1, 1, 3, 3, "2024-05-06", 1, "a"), Linha(1, 1, 3, 4, "2024-05-06", 2, "b"),
      Linha(1, 1, 3, 4, "2024-05-07", 1, "c"), Linha(1, 1, 4, 4, "2024-05-07", 1, "d")};
  struct Caso {
    const char* quebraSeq;
    Linhas secoes, observ;
  };
  for (const char* deliverable : {"krolORSuspensaoDisciplinarGraf", "krolORAdvertDisciplGraf"}) {
    for (const Caso& c : {
             Caso{"0",
                  {"1:8", "1:9", "1:9", "1:10", "2:8", "2:9", "2:9", "2:10", "3:8", "3:9", "3:10", "4:8", "4:9",
                   "4:10"},
                  {"a", "b", "a", "b", "c", "d"}},
             Caso{"1",
                  {"1:8", "1:9", "1:10", "2:8", "2:9", "2:10", "3:8", "3:9", "3:10", "4:8", "4:9", "4:10"},
                  {"a", "b", "c", "d"}},
         }) {
      const auto r = krwtest::RunReport(deliverable, Definicao(deliverable, linhas), {{"pQuebraSeq", c.quebraSeq}});
      EXPECT_EQ(Secoes(r), c.secoes) << deliverable << " " << c.quebraSeq;
      EXPECT_EQ(Textos(r, 9, "etqObserv"), c.observ) << deliverable << " " << c.quebraSeq;
    }
  }
}

TEST_F(CartaDisciplinar, RowsWithoutANewKeyPrintNoLetter) {
  struct Caso {
    std::vector<std::string> linhas;
    Linhas secoes;
  };
  for (const Caso& c : {
           // The same code twice on one date: one letter listing both.
           Caso{{Linha(1, 1, 3, 3, "2024-05-06", 1, "a"), Linha(1, 1, 3, 3, "2024-05-06", 2, "b")},
                {"1:8", "1:9", "1:9", "1:10"}},
           // A first key of zeros equals the initial key: no letter for it.
           Caso{{Linha(0, 0, 0, 0, "1899-12-30", 1, "z"), Linha(1, 1, 3, 3, "2024-05-06", 1, "a")},
                {"1:8", "1:9", "1:10"}},
           Caso{{}, {}},
       }) {
    const auto r = krwtest::RunReport("krolORSuspensaoDisciplinarGraf",
                                      Definicao("krolORSuspensaoDisciplinarGraf", c.linhas), {{"pQuebraSeq", "0"}});
    EXPECT_EQ(Secoes(r), c.secoes) << c.linhas.size();
  }
}

TEST_F(CartaDisciplinar, SampleLettersOfTheirOwnAnnotationCodes) {
  // Each letter chooses its own code by default: one letter each for
  // contract 3's day with a suspension and a written warning.
  EXPECT_EQ(Textos(krwtest::RunReport("krolORAdvertDisciplGraf"), 9, "etqDescricao"),
            Linhas{"Advertência por escrito"});
  EXPECT_EQ(Textos(krwtest::RunReport("krolORSuspensaoDisciplinarGraf"), 9, "etqDescricao"),
            Linhas{"Suspensão disciplinar"});
}

// Without chosen annotations the run is refused, naming the parameter (the
// medical exam of June 2024 would otherwise become a letter); both
// signatures have their caption.
TEST_F(CartaDisciplinar, RefusedWithoutAnnotationCodesAndBothSignaturesCaptioned) {
  for (const char* relatorio : {"krolORAdvertDisciplGraf", "krolORSuspensaoDisciplinarGraf"}) {
    for (const char* codigos : {"", "  "}) {
      try {
        krwtest::RunReport(relatorio, std::string(),
                           {{"pCodigoAnot", codigos}, {"pDataInicial", "01/06/2024"}, {"pDataFinal", "31/07/2024"}});
        ADD_FAILURE() << relatorio << " printed without annotation codes";
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("pCodigoAnot"), std::string::npos) << e.what();
      }
    }
    const auto r = krwtest::RunReport(relatorio, std::string(), {{"pCodigoAnot", "2"}, {"pDataInicial", "01/06/2024"},
                                                                 {"pDataFinal", "31/07/2024"}});
    EXPECT_EQ(Textos(r, 9, "etqDescricao"), Linhas{"Advertência verbal"}) << relatorio;
    EXPECT_EQ(Textos(r, 10, "etqAssinEmpresaLegenda"), Linhas{"Empregador"}) << relatorio;
    EXPECT_EQ(Textos(r, 10, "etqCiente"), Linhas{"Ciente do empregado"}) << relatorio;
  }
}

}  // namespace
