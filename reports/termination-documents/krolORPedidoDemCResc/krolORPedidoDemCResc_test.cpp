// The resignation request from a termination record, on literal rows given
// by the test's main query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "krolORPedidoDemCResc.h"
#include "report/Krwclass.h"

namespace {

using Textos = std::vector<std::string>;

// One row of the substitute main query. The notice date goes into the SQL as it stands, so it
// carries its own quotes or is NULL; Definicao quotes the termination date and the waiver flag
// itself.
struct TLinha {
  int contrato;
  const char* aviso;  // SQL literal
  const char* resc;
  int inicio;
  int reav;
  const char* dispensa;
};

// Takes the installed definition and replaces its first query with one literal SELECT per row.
// RDB$DATABASE is Firebird's one-row table, so each SELECT yields exactly one record. The list
// needs at least one row, or the SQL would be a bare ORDER BY.
krw::ReportDefinition Definicao(const std::vector<TLinha>& linhas) {
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORPedidoDemCResc.json");
  std::string sql;
  for (const auto& l : linhas) {
    if (!sql.empty()) sql += " UNION ALL ";
    // The casts give each branch of the union the same column types, also where the notice date is
    // NULL.
    sql += "SELECT 1 AS CODIGOEMPRESA, " + std::to_string(l.contrato) +
           " AS CODIGOFUNCCONTR, 'Ana' AS NOMEFUNC, 'Empresa' AS NOMEEMPRESA, DATE '" + l.resc +
           "' AS DATARESC, CAST(" + l.aviso + " AS DATE) AS DATAAVPREVIO, " + std::to_string(l.inicio) +
           " AS INICIOCONTAGEM, " + std::to_string(l.reav) + " AS DIASAVREAV, CAST('" + l.dispensa +
           "' AS CHAR(1)) AS DISPENSAAVPREVIO FROM RDB$DATABASE";
  }
  // Column 2 is the contract, so the letters come out in contract order and can be checked by
  // index; a union alone guarantees no order.
  def.Queries[0].Sql = sql + " ORDER BY 2";
  def.Queries[0].Filters.clear();
  return def;
}

class PedidoDemCResc : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(PedidoDemCResc, TextsByNoticeData) {
  const auto r = krwtest::RunReport(
      "krolORPedidoDemCResc",
      Definicao({{1, "'2024-06-01'", "2024-06-30", 1, 0, "0"},
                 {2, "'2024-06-01'", "2024-06-30", 2, 0, "0"},
                 {3, "'2024-06-01'", "2024-06-01", 1, 1, "0"},
                 {4, "NULL", "2024-06-30", 1, 30, "1"},
                 {5, "NULL", "2024-06-30", 2, 30, "0"}}),
      {});
  const auto t = krwtest::TextosDoObjeto(r.Document, 2, "memTexto");
  ASSERT_EQ(t.size(), 5u);
  // Counted from the notice date with both ends included, 1 to 30 June is 30 days.
  EXPECT_EQ(t[0],
            "De acordo  com inciso XXI do art. 7º da Constituição da República, a partir de 30 Dias da  data de entrega "
            "deste aviso,  deixarei  os  serviços  desta  Empresa  por  livre  e espontânea vontade.  Notifico ainda "
            "que a contagem dos dias do presente aviso prévio iniciar-se-á a partir de 01/06/2024 terminando em "
            "30/06/2024.");
  // A start code of 2 moves the first day to 02/06, which leaves 29 days up to 30/06.
  EXPECT_NE(t[1].find("a partir de 29 Dias da  data"), std::string::npos) << t[1];
  EXPECT_NE(t[1].find("a partir de 02/06/2024 terminando"), std::string::npos) << t[1];
  // Termination on the notice date means an unserved notice, and a DIASAVREAV of 1 takes the
  // singular "dia".
  EXPECT_EQ(t[2],
            "Deixo claro que não cumprirei o aviso prévio de 1 dia, estando ciente que a empresa poderá descontá-lo "
            "das minhas verbas rescisórias, assumindo na íntegra art. 487, § 2º da CLT");
  // With no notice date and the waiver flag at "1" the day count is dropped, so the row's 30 days
  // must not show.
  EXPECT_EQ(t[3],
            "Deixo claro que não cumprirei o aviso prévio, estando ciente que a empresa poderá descontá-lo das minhas "
            "verbas rescisórias, assumindo na íntegra art. 487, § 2º da CLT");
  // The start code of 2 must not shift an empty notice date, or it would pass for a served notice.
  // Without the waiver, the 30 days of DIASAVREAV are printed.
  EXPECT_NE(t[4].find("aviso prévio de 30 dias, estando"), std::string::npos) << t[4];
}

// A resignation request is printed only for a termination the employee
// asked for: of the sample's six terminations only 1/26's cause (4, eSocial
// reason 07) is a resignation; 1/5, 1/13, 1/25 and 2/2 are dismissals
// without cause (02) and 1/100 the end of an experience contract (06).
TEST_F(PedidoDemCResc, OnlyTerminationsAtTheEmployeesRequest) {
  // No substitute definition here: the installed main query selects among the sample's
  // terminations.
  const auto r = krwtest::RunReport("krolORPedidoDemCResc", std::string(), {});
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 2, "etqNome"),
            (Textos{"Eu, Xavier Nogueira, venho pedir demissão do emprego que ocupo nesta empresa."}));
}

// The payment date and hour blanks, and the one-blank date a normal run
// leaves for the next one.
TEST_F(PedidoDemCResc, PaymentBlanksAndDateReset) {
  const auto def = Definicao({{1, "'2024-06-01'", "2024-06-30", 1, 0, "0"}});
  // The report object is built by hand so that one instance can print three times and carry its
  // parameters from one run to the next.
  Krwclass::TkrwReport rep(def);
  rep.AnexarDataSet(0, Kutildb::ExecutarSQL(def.Queries[0].Sql));
  krolORPedidoDemCResc::TkrolORPedidoDemCResc r(&rep);
  struct Caso {
    const char* data;  // nullptr: as the previous run left it
    const char* hora;
    std::string esperado;
  };
  // The order matters, because the second case uses the single blank left by the first. An empty
  // date prints as nothing, while one blank prints the underscores. The hour "480" is in minutes,
  // 480 / 60 = 08:00, and both "0" and "00:00" give the blank hour.
  for (const auto& c : {Caso{"", "480", "Pagamento da rescisão: , às 08:00."},
                        Caso{nullptr, "0", "Pagamento da rescisão: ____/____/_______, às ____:____."},
                        Caso{"05/07/2024", "00:00", "Pagamento da rescisão: 05/07/2024, às ____:____."}}) {
    if (c.data != nullptr) rep.DefinirParametro("pDataPgto", c.data);
    rep.DefinirParametro("pHoraPgto", c.hora);
    r.ImprimirInterno();
    EXPECT_EQ(rep.GetParams().GetValues("pDataPgto"), " ");
  }
  // The three runs add to the same document, which is closed once before its texts are read.
  rep.FinalizarDocumento();
  EXPECT_EQ(krwtest::TextosDoObjeto(rep.Document(), 2, "etqPgto"),
            (Textos{"Pagamento da rescisão: , às 08:00.", "Pagamento da rescisão: ____/____/_______, às ____:____.",
                    "Pagamento da rescisão: 05/07/2024, às ____:____."}));
}

}  // namespace
