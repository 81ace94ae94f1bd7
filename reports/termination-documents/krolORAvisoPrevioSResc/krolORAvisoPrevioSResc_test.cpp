// The employer's notice letter from parameters: the paragraphs of the typed
// kind and the panel's proposals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "krolORAvisoPrevioSResc.h"
#include "report/Kfracontrole.h"
#include "report/Krwclass.h"
#include "rtl/SysUtils.h"

namespace {

using Textos = std::vector<std::string>;

Textos T(const krwhost::RunResult& r, const char* objeto) { return krwtest::TextosDoObjeto(r.Document, 8, objeto); }
bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORAvisoPrevioSResc.json");
}

class AvisoPrevioSResc : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(AvisoPrevioSResc, ParagraphsByTypedKind) {
  struct Caso {
    const char* tipo;
    std::string r1, r2;
    size_t opcoes;  // letters showing the option lines
    size_t memorando2;
  };
  // Changing the kind makes the panel propose the termination date: 01/06 +
  // 10 worked days + 1 - 1. The kind the panel shows (4) changes nothing: the
  // definition's date stays.
  const std::string contagem = "iniciar-se-á  a partir de 02/06/2024, terminando em 11/06/2024.";
  for (const auto& c :
       {Caso{"1", "a partir de 01/06/2024, por isso", "aviso prévio de 20 dias, será (Indenizado).", 0, 0},
        Caso{"4", "a 30 dias (Sendo 10 dias trabalhados e 20 dias indenizados)",
             "iniciar-se-á  a partir de 02/06/2024, terminando em 30/06/2024.", 3, 3},
        Caso{"2", "a 10 dias (Trabalhado)", contagem, 3, 3},
        // No paragraphs and no options: not their heading either.
        Caso{"3", "", "", 0, 0}}) {
    const auto r = krwtest::RunReport("krolORAvisoPrevioSResc", std::string(), {{"pTipoAviso", c.tipo}});
    const auto r1 = T(r, "Memorando1");
    const auto r2 = T(r, "Memorando6");
    ASSERT_EQ(r1.size(), 3u) << c.tipo;
    EXPECT_TRUE(Contem(r1[2], c.r1)) << c.tipo << ": " << r1[2];
    EXPECT_TRUE(Contem(r2[2], c.r2)) << c.tipo << ": " << r2[2];
    EXPECT_EQ(T(r, "Etiqueta30").size(), c.opcoes) << c.tipo;
    EXPECT_EQ(T(r, "Memorando2").size(), c.memorando2) << c.tipo;
  }
}

// A kind without paragraphs prints empty ones, not those an earlier letter
// left in the parameter set; its option lines stay off.
TEST_F(AvisoPrevioSResc, UnknownKindClearsParagraphs) {
  // A main query without NOMESOCIAL: the registered name prints.
  auto def = Definicao();
  def.Queries[0].Sql = "SELECT 1 AS CODIGOEMPRESA, 1 AS CODIGOFUNCCONTR, 'Ana' AS NOMEFUNC FROM RDB$DATABASE";
  def.Queries[0].Filters.clear();
  Krwclass::TkrwReport rep(def);
  rep.AnexarDataSet(0, Kutildb::ExecutarSQL(def.Queries[0].Sql));
  TkrolORAvisoPrevioSResc r(&rep);
  rep.DefinirParametro("pTipoAviso", "2");
  r.ImprimirInterno();
  rep.DefinirParametro("pTipoAviso", "3");
  r.ImprimirInterno();
  rep.FinalizarDocumento();
  const auto r1 = krwtest::TextosDoObjeto(rep.Document(), 8, "Memorando1");
  ASSERT_EQ(r1.size(), 2u);
  EXPECT_FALSE(r1[0].empty());
  EXPECT_EQ(r1[1], "");
  EXPECT_EQ(krwtest::TextosDoObjeto(rep.Document(), 8, "Etiqueta30").size(), 1u);
  EXPECT_EQ(krwtest::TextosDoObjeto(rep.Document(), 8, "etqNome"), Textos(2, "Ao(À) Sr(a). Ana"));
}

TEST_F(AvisoPrevioSResc, PanelProposesTheTerminationDate) {
  Krwclass::TkrwReport rep(Definicao());
  TkrolORAvisoPrevioSResc r(&rep);
  auto& params = rep.GetParams();
  auto* tipo = params.EdFindFieldControl("pTipoAviso");
  auto* inicio = params.EdFindFieldControl("pInicioContagem");
  auto* trab = params.EdFindFieldControl("pDiasTrab");
  auto* resc = params.EdFindFieldControl("pDataResc");
  ASSERT_TRUE(tipo && inicio && trab && resc);
  params.EdFindFieldControl("pDataAviso")->SetAsDate(rtl::StrToDate("01/06/2024"));
  trab->SetAsString("30");
  struct Caso {
    const char* tipo;
    const char* inicio;
    const char* esperado;
  };
  for (const auto& c : {Caso{"2", "1", "01/07/2024"}, Caso{"4", "0", "30/06/2024"}, Caso{"1", "1", "01/06/2024"}}) {
    tipo->SetAsString(c.tipo);
    inicio->SetAsString(c.inicio);
    r.DoParamExit(trab, &params.Param("pDiasTrab"));
    EXPECT_EQ(rtl::DateToStr(resc->GetAsDate()), c.esperado) << c.tipo << "/" << c.inicio;
  }
  // The kind's change proposes too; another parameter does not.
  tipo->SetAsString("2");
  r.DoParamChange(tipo, &params.Param("pTipoAviso"));
  EXPECT_EQ(rtl::DateToStr(resc->GetAsDate()), "01/07/2024");
  resc->SetAsDate(rtl::StrToDate("05/05/2024"));
  r.DoParamChange(trab, &params.Param("pDiasTrab"));
  EXPECT_EQ(rtl::DateToStr(resc->GetAsDate()), "05/05/2024");

  auto* local = params.EdFindFieldControl("pLocalComparec");
  auto& item = params.Param("pLocalComparec");
  local->SetAsString("  Sala 2  ");
  r.DoParamEnter(local, &item);
  EXPECT_EQ(local->GetAsString(), "Sala 2");
  local->SetAsString("  Sala 2  ");
  r.DoParamExit(local, &item);
  EXPECT_EQ(local->GetAsString(), "Sala 2 ");
  local->SetAsString("   ");
  r.DoParamExit(local, &item);
  EXPECT_EQ(local->GetAsString(), "");
}

}  // namespace
