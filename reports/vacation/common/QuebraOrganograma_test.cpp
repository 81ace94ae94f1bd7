// The group keys and breaks on a walked dataset of fixture rows, with the
// org-chart units of the sample.
#include "QuebraOrganograma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TestDatabase.h"
#include "db/Kutildb.h"

namespace {

using Ferias::TQuebraOrganograma;

// Rows of company, establishment, unit code and names.
Kutildb::TDataSetPtr Linhas() {
  return Kutildb::ExecutarSQL(
      "SELECT 1 AS CODIGOEMPRESA, CAST('Comercial' AS VARCHAR(20)) AS NOMEEMPRESA, 1 AS CODIGOESTAB, "
      "CAST('Matriz' AS VARCHAR(20)) AS NOMEESTAB, CAST('01.02.03' AS VARCHAR(20)) AS CLASSIFORGAN, "
      "CAST('Lida' AS VARCHAR(20)) AS DESCRORGAN FROM RDB$DATABASE "
      "UNION ALL SELECT 1, 'Comercial', 2, 'Filial', '01.02.03', 'Lida' FROM RDB$DATABASE "
      "UNION ALL SELECT 2, 'Colegio', 1, 'Unidade', '01.02.03', 'Lida' FROM RDB$DATABASE");
}

struct Estado : TQuebraOrganograma {
  explicit Estado(Db::TkClientDataSet* ds, int nivelOrg) {
    Preparar(ds);
    NivelOrganograma = nivelOrg;
    CamposChave = {{3, 0}, {4, 2}, {5, 4}, {6, 4}};
    CamposDescricao = {{3, 1}, {4, 3}, {5, 5}, {6, 5}};
    UltimoNivel = nivelOrg > 0 ? 4 + nivelOrg : 5;
  }
};

TEST(QuebraOrganograma, OrgLevelsAreCutAndLookedUpByCompanyAndEstablishment) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  auto ds = Linhas();
  Estado e(ds.get(), 2);
  std::string d;
  EXPECT_EQ(e.PegarChaveQuebra(5, d), "01");
  EXPECT_EQ(d, "Administração");
  d.clear();
  EXPECT_EQ(e.PegarChaveQuebra(6, d), "01.02");
  EXPECT_EQ(d, "Recursos Humanos");
  // A description already there is kept: no lookup.
  d = "aa";
  EXPECT_EQ(e.PegarChaveQuebra(6, d), "01.02");
  EXPECT_EQ(d, "aa");
  EXPECT_EQ(e.ConsultasOrganograma(), 2);

  // The same code under another establishment is looked up again: company
  // 1 has unit 01 under establishment 1 only.
  ds->Next();
  d.clear();
  EXPECT_EQ(e.PegarChaveQuebra(5, d), "01");
  EXPECT_EQ(d, "");
  EXPECT_EQ(e.ConsultasOrganograma(), 3);

  // Company and establishment levels overwrite the description.
  d = "8";
  EXPECT_EQ(e.PegarChaveQuebra(4, d), "2");
  EXPECT_EQ(d, "Filial");
  EXPECT_EQ(e.PegarChaveQuebra(3, d), "1");
  EXPECT_EQ(d, "Comercial");
}

TEST(QuebraOrganograma, WholeCodeWithoutOrgLevelsAndDescriptionByPosition) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  auto ds = Linhas();
  Estado e(ds.get(), 0);
  std::string d;
  EXPECT_EQ(e.PegarChaveQuebra(5, d), "01.02.03");
  EXPECT_EQ(d, "");  // no such unit in the sample
  // The accounting-place level reads its own fields, no lookup.
  e.QuebraLocalContabil = true;
  d.clear();
  EXPECT_EQ(e.PegarChaveQuebra(5, d), "01.02.03");
  EXPECT_EQ(d, "Lida");
  EXPECT_EQ(e.ConsultasOrganograma(), 1);

  TQuebraOrganograma p;
  p.Preparar(ds.get());
  p.DescricaoPrimeiraColuna = true;
  std::string dp;
  p.PegarDescricaoOrganograma("01.01", dp);
  EXPECT_EQ(dp, "Financeiro");
}

TEST(QuebraOrganograma, BreaksCompareOuterLevelsWithoutCaseAndRunNoStatement) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  auto ds = Linhas();
  Estado e(ds.get(), 1);
  for (int n = 3; n <= e.UltimoNivel; ++n) e.AbrirNivel(n);
  const int consultas = e.ConsultasOrganograma();
  EXPECT_EQ(e.ChavesQuebra[5], (std::pair<std::string, std::string>{"01", "Administração"}));
  EXPECT_FALSE(e.HouveQuebra(5));
  EXPECT_FALSE(e.HouveQuebra(2));

  // Keys compare without regard to case.
  e.ChavesQuebra[3].first = "1";
  e.CamposChave[5] = 1;  // a text key column: "Comercial"
  e.ChavesQuebra[5].first = "COMERCIAL";
  EXPECT_FALSE(e.HouveQuebra(5));
  e.CamposChave[5] = 4;
  e.ChavesQuebra[5].first = "01";

  // Only the company changes (row 3 keeps establishment 1 and the unit).
  ds->Last();
  EXPECT_FALSE(e.HouveQuebra(2));
  EXPECT_TRUE(e.HouveQuebra(4));
  EXPECT_TRUE(e.HouveQuebra(3));
  EXPECT_EQ(e.ConsultasOrganograma(), consultas);
}

TEST(QuebraOrganograma, LevelsNumberedFromOne) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  auto ds = Linhas();
  TQuebraOrganograma e;
  e.Preparar(ds.get());
  e.PrimeiroNivel = 1;
  e.NivelOrganograma = 2;
  e.UltimoNivel = 4;
  e.CamposChave = {{1, 0}, {2, 2}, {3, 4}, {4, 4}};
  e.CamposDescricao = {{1, 1}, {2, 3}, {3, 5}, {4, 5}};
  for (int n = 1; n <= 4; ++n) e.AbrirNivel(n);
  EXPECT_EQ(e.ChavesQuebra[3], (std::pair<std::string, std::string>{"01", "Administração"}));
  EXPECT_EQ(e.ChavesQuebra[4].first, "01.02");
  EXPECT_EQ(e.ChavesQuebra[1], (std::pair<std::string, std::string>{"1", "Comercial"}));
  ds->Last();  // only the company changes
  EXPECT_FALSE(e.HouveQuebra(0));
  EXPECT_TRUE(e.HouveQuebra(1));
  EXPECT_TRUE(e.HouveQuebra(4));
}

TEST(QuebraOrganograma, StandardLevelsFillTheMapsAndCaptionEachLevel) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  auto ds = Linhas();
  using Titulos = std::map<int, std::string>;
  struct Caso {
    const Ferias::TTitulosNiveis& titulos;
    int primeiro, ultimo, nivelOrg;
    Titulos esperados;
  };
  const Caso casos[] = {
      {Ferias::kTitulosTotal, 3, 3, 0, {{3, "Total da Empresa: "}}},
      {Ferias::kTitulosTotal, 3, 5, 0,
       {{3, "Total da Empresa: "}, {4, "Total da Filial: "}, {5, "Total do Organograma: "}}},
      {Ferias::kTitulosCabecalho, 3, 6, 2,
       {{3, "Empresa: "}, {4, "Filial: "}, {5, "Organograma[1]: "}, {6, "Organograma[2]: "}}},
      {Ferias::kTitulosTotal, 1, 4, 2,
       {{1, "Total da Empresa: "}, {2, "Total da Filial: "}, {3, "Total do Organograma[1]: "},
        {4, "Total do Organograma[2]: "}}},
      {Ferias::kTitulosTotal, 3, 2, 0, {}},  // no level at all
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.primeiro << ".." << c.ultimo << " org " << c.nivelOrg);
    TQuebraOrganograma e;
    e.Preparar(ds.get());
    e.CamposChave = {{9, 0}};  // a previous run's level goes
    e.PrimeiroNivel = c.primeiro;
    e.UltimoNivel = c.ultimo;
    e.NivelOrganograma = c.nivelOrg;
    EXPECT_EQ(e.PrepararNiveis(c.titulos), c.esperados);
    // Fixture columns: company 0 / 1, establishment 2 / 3, unit 4 / 5.
    std::map<int, int> chaves, descricoes;
    for (const auto& [l, titulo] : c.esperados) {
      const int k = std::min(l - c.primeiro, 2);
      chaves[l] = 2 * k;
      descricoes[l] = 2 * k + 1;
    }
    EXPECT_EQ(e.CamposChave, chaves);
    EXPECT_EQ(e.CamposDescricao, descricoes);
  }

  // The filled levels serve the keys: the second org level of 01.02.03.
  TQuebraOrganograma e;
  e.Preparar(ds.get());
  e.UltimoNivel = 6;
  e.NivelOrganograma = 2;
  e.PrepararNiveis(Ferias::kTitulosTotal);
  for (int n = 3; n <= 6; ++n) e.AbrirNivel(n);
  EXPECT_EQ(e.ChavesQuebra[6], (std::pair<std::string, std::string>{"01.02", "Recursos Humanos"}));
  EXPECT_EQ(e.ChavesQuebra[4], (std::pair<std::string, std::string>{"1", "Matriz"}));

  // Fields are looked up only for the levels there are.
  auto semOrganograma = Kutildb::ExecutarSQL(
      "SELECT 1 AS CODIGOEMPRESA, CAST('Comercial' AS VARCHAR(20)) AS NOMEEMPRESA, 1 AS CODIGOESTAB, "
      "CAST('Matriz' AS VARCHAR(20)) AS NOMEESTAB FROM RDB$DATABASE");
  TQuebraOrganograma f;
  f.Preparar(semOrganograma.get());
  f.UltimoNivel = 4;
  EXPECT_EQ(f.PrepararNiveis(Ferias::kTitulosTotal).size(), 2u);
  f.UltimoNivel = 5;
  EXPECT_ANY_THROW(f.PrepararNiveis(Ferias::kTitulosTotal));
}

}  // namespace
