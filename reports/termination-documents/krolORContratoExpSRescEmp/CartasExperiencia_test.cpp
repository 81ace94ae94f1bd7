// The six experience-contract letters, run through the host path on a
// main query of literal rows, and their shared run in process (to script the
// sections the engine refuses).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CartaExperiencia.h"
#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "krolORContratoExpCRescEmp.h"
#include "report/Krwclass.h"

namespace {

using krwtest::ParamValues;

struct TCarta {
  const char* deliverable;
  const char* parametroData;  // null: the row's DataResc
  const char* copias;
  const char* branco;
  bool repete;
};
const TCarta kCartas[] = {
    {"krolORContratoExpSRescEmp", "pDataFimContr", "pCopias", "____/____/_______", true},
    {"krolORContratoExpSRescFunc", "pDataFimResc", "pCopias", "____/____/_______", true},
    {"krolORContratoExpCRescEmp", nullptr, "pCopias", "____/____/_______", true},
    {"krolORContratoExpCRescFunc", nullptr, "pCopia", "  /   /     ", true},
    {"krolORRescisaoContratoExpEmp", "pDataEmissao", "pCopias", "____/____/_______", false},
    {"krolORRescisaoContratoExpFunc", "pDataEmissao", "pCopia", "   /   /     ", false},
};

std::string Data(const char* iso) {
  return iso == nullptr ? "CAST(NULL AS DATE)" : std::string("DATE '") + iso + "'";
}

// A row: contract, experience end, extension end and (for the letters that
// read it) the termination date.
struct TLinha {
  int contrato;
  const char* exp;
  const char* prorrog;
  const char* resc;
};

krw::ReportDefinition Fixture(const TCarta& c, const std::vector<TLinha>& linhas) {
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/" + c.deliverable + ".json");
  std::string sql;
  for (const auto& l : linhas) {
    if (!sql.empty()) sql += " UNION ALL ";
    sql += "SELECT 1 AS CODIGOEMPRESA, " + std::to_string(l.contrato) +
           " AS CODIGOFUNCCONTR, CAST('Ana' AS VARCHAR(100)) AS NOMEFUNC, DATE '2023-09-01' AS DATAADM, "
           "CAST('Empresa' AS VARCHAR(100)) AS NOMEEMPRESA, " +
           Data(l.resc) + " AS DATARESC, " + Data(l.exp) + " AS DATACONTREXP, " + Data(l.prorrog) +
           " AS DATACONTPRORROG FROM RDB$DATABASE";
  }
  def.Queries[0].Sql = sql + " ORDER BY 2";
  def.Queries[0].Filters.clear();
  def.Sections[0].Objects.push_back({.Name = "vData", .Width = 40, .Text = "[pDataContr]"});
  def.Sections[0].Objects.push_back(
      {.Name = "vContrato", .Line = 1, .Width = 40, .Text = "[CODIGOFUNCCONTR]"});
  return def;
}

std::vector<std::string> Textos(const krwhost::RunResult& r, const char* objeto) {
  return krwtest::TextosDoObjeto(r.Document, 8, objeto);
}

krwhost::RunResult Rodar(const TCarta& c, const std::vector<TLinha>& linhas, const char* referencia,
                         const char* copias = "1") {
  ParamValues p{{c.copias, copias}};
  if (c.parametroData) p.emplace_back(c.parametroData, referencia);
  std::vector<TLinha> l = linhas;
  if (!c.parametroData) {
    static std::string iso;
    iso = std::string(referencia).substr(6, 4) + "-" + std::string(referencia).substr(3, 2) + "-" +
          std::string(referencia).substr(0, 2);
    for (auto& x : l) x.resc = iso.c_str();
  }
  return krwtest::RunReport(c.deliverable, Fixture(c, l), p);
}

class CartasExperiencia : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(CartasExperiencia, EndDateChosenAtTheBoundaries) {
  struct Caso {
    const char* referencia;
    const char* exp;
    const char* prorrog;
    const char* esperado;  // null: the variant's blank text
  };
  const Caso casos[] = {
      {"30/09/2023", "2023-09-30", "2023-10-30", "30/09/2023"},
      {"01/10/2023", "2023-09-30", "2023-10-01", "01/10/2023"},
      {"31/10/2023", "2023-09-30", "2023-10-30", nullptr},
      {"01/01/2000", nullptr, nullptr, nullptr},
  };
  for (const TCarta& c : kCartas)
    for (const Caso& k : casos) {
      auto r = Rodar(c, {{7, k.exp, k.prorrog, nullptr}}, k.referencia);
      EXPECT_EQ(Textos(r, "vData"), std::vector<std::string>{k.esperado ? k.esperado : c.branco})
          << c.deliverable << " " << k.referencia;
    }
}

TEST_F(CartasExperiencia, CopiesPerRow) {
  const std::vector<TLinha> linhas{{7, "2023-09-30", nullptr, nullptr}, {8, "2023-09-30", nullptr, nullptr}};
  struct Caso {
    const char* copias;
    std::vector<std::string> contratos;
  };
  const Caso casos[] = {{"1", {"7", "8"}}, {"3", {"7", "7", "7", "8", "8", "8"}}};
  for (const TCarta& c : kCartas) {
    for (const Caso& k : casos)
      EXPECT_EQ(Textos(Rodar(c, linhas, "30/09/2023", k.copias), "vContrato"), k.contratos)
          << c.deliverable << " " << k.copias;
    EXPECT_THROW(Rodar(c, linhas, "30/09/2023", "0"), krwhost::RunInputError) << c.deliverable;
  }
}

TEST_F(CartasExperiencia, EmptyCopiesTextRaisesWhereReadThroughAVariant) {
  for (const TCarta& c : kCartas) {
    if (c.repete) {  // the Variant readers are the retried variants
      EXPECT_ANY_THROW(Rodar(c, {{7, "2023-09-30", nullptr, nullptr}}, "30/09/2023", "")) << c.deliverable;
    } else {
      EXPECT_EQ(Textos(Rodar(c, {{7, "2023-09-30", nullptr, nullptr}}, "30/09/2023", ""), "vContrato").size(),
                1u)
          << c.deliverable;
    }
  }
}

// Two refusals: the retried letters print at the third call; the others ask
// once per row, so both rows' letters are lost.
TEST_F(CartasExperiencia, SectionRetriedOrPrintedOnce) {
  class TCartaTeste : public Krwbasedll::TkrwBaseDll {
   public:
    TCartaTeste(Krwclass::TkrwReport* rep, bool repete) : TkrwBaseDll(rep), FRepete(repete) {}
    std::string Versao() override { return ""; }
    void ImprimirInterno() override {
      const TermosRescisao::TVarianteCartaExperiencia v{nullptr, false, "pCopias", true, "-", FRepete};
      TermosRescisao::ImprimirCartaExperiencia(*this, v);
    }
    bool FRepete;
  };
  const std::vector<TLinha> linhas{{7, "2023-09-30", nullptr, "2023-09-01"},
                                   {8, "2023-09-30", nullptr, "2023-09-01"}};
  for (bool repete : {true, false}) {
    auto def = Fixture(kCartas[2], linhas);
    Krwclass::TkrwReport rep(def);
    rep.AnexarDataSet(0, Kutildb::ExecutarSQL(def.Queries[0].Sql));
    rep.DefinirParametro("pCopias", "1");
    rep.RoteiroNaoImprimir(8, 2);
    TCartaTeste t(&rep, repete);
    t.ImprimirInterno();
    rep.FinalizarDocumento();
    const std::vector<std::string> esperado =
        repete ? std::vector<std::string>{"7", "8"} : std::vector<std::string>();
    EXPECT_EQ(krwtest::TextosDoObjeto(rep.Document(), 8, "vContrato"), esperado);
  }
}

// The letters with a termination end experience contracts: a terminated
// contract without an experience period gets none.
TEST_F(CartasExperiencia, TerminationLettersOnlyForExperienceContracts) {
  krwtest::TestTransaction tx;
  tx.Exec("UPDATE FUNCCONTRATO SET DIASEXPERIENCIA = 30 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 5");
  tx.Exec("UPDATE FUNCCONTRATO SET DIASEXPERIENCIA = 0 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 25");
  for (const TCarta& c : kCartas) {
    if (c.parametroData != nullptr) continue;  // the letters with a termination
    const auto r =
        krwtest::RunReport(c.deliverable, std::string(),
                           {{"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "5;25"}, {c.copias, "1"}});
    const auto func = Textos(r, "etqFunc");
    ASSERT_EQ(func.size(), 1u) << c.deliverable;
    EXPECT_EQ(func[0].rfind("Empregado(a): 5 - ", 0), 0u) << c.deliverable << ": " << func[0];
  }
}

// The letter with a calculated termination is printed one per employee: it
// withdraws the batch option of its definition.
TEST_F(CartasExperiencia, TerminationLetterWithdrawsTheBatchOption) {
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORContratoExpCRescEmp.json");
  Krwclass::TkrwReport rep(def);
  TkrolORContratoExpCRescEmp carta(&rep);
  const auto& item = rep.GetParams().Param("pComLote");
  EXPECT_FALSE(item.FlagPainel1);
  EXPECT_FALSE(item.FlagPainel2);
  EXPECT_EQ(item.GetAsString(), "0");
}

}  // namespace

// On the sample, the letters with a termination cite the stored termination
// of the experience contract 1/100 (establishment 2 in Ponta Grossa): the
// place and termination date, the date its amounts are paid, one copy for
// each party.
TEST_F(CartasExperiencia, TerminationLettersCiteTheStoredTermination) {
  auto r = Kutildb::ExecutarSQL(
      "SELECT R.DATARESC, R.DATAPGTORESC FROM RESCISAO R WHERE R.CODIGOEMPRESA = 1 AND R.CODIGOFUNCCONTR = 100 "
      "AND R.COMPLEMENTAR = 0");
  ASSERT_FALSE(r->IsEmpty());
  const std::string resc = r->FieldByName("DATARESC").AsString(), pgto = r->FieldByName("DATAPGTORESC").AsString();
  for (const TCarta& c : kCartas) {
    if (c.parametroData != nullptr) continue;  // the letters with a termination
    const auto run = krwtest::RunReport(c.deliverable, std::string(), {});
    EXPECT_EQ(Textos(run, "etqLocalData"), std::vector<std::string>(2, "Ponta Grossa/PR, " + resc)) << c.deliverable;
    for (const auto& t : Textos(run, "memTexto")) {
      EXPECT_NE(t.find("com a data de " + resc), std::string::npos) << c.deliverable << ": " << t;
      EXPECT_NE(t.find(pgto), std::string::npos) << c.deliverable << ": " << t;
    }
  }
}
