// The matrix walk on three levels of fixture rows (company, establishment,
// unit), with its own key routine and a report of three sections.
#include "ListagemMatriz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "report/Krwclass.h"
#include "report/TestDefinicao.h"
#include "rtl/StrUtils.h"

namespace {

using Linhas = std::vector<std::string>;

krw::ReportDefinition Definicao() {
  krw::ReportDefinition def;
  def.Name = "teste";
  def.PageLines = 200;
  def.Variables = {"R0"};
  for (int s : {8, 9, 10})
    def.Sections.push_back(krwteste::Secao(s, 1, {}, {krwteste::Objeto("t" + std::to_string(s), "[R0]")}));
  return def;
}

// Rows in an order the sort must change: company 1 establishments 1 and 2,
// company 2; BIGINT amounts that sort as 20-digit text.
Kutildb::TDataSetPtr Dados() {
  return Kutildb::ExecutarSQL(
      "SELECT 2 AS EMP, 1 AS ESTAB, CAST('01' AS VARCHAR(5)) AS UNID, CAST(5 AS BIGINT) AS VALOR FROM "
      "RDB$DATABASE "
      "UNION ALL SELECT 1, 2, '01', 7 FROM RDB$DATABASE "
      "UNION ALL SELECT 1, 1, '02', 3 FROM RDB$DATABASE "
      "UNION ALL SELECT 1, 1, '01', 100 FROM RDB$DATABASE "
      "UNION ALL SELECT 1, 1, '01', 20 FROM RDB$DATABASE");
}

struct Walk {
  Krwclass::TkrwReport rep{Definicao()};
  Kutildb::TDataSetPtr ds = Dados();
  Pagamentos::TListagemMatriz m;
  std::vector<std::pair<int, std::string>> impresso;  // section, text
  std::vector<int> paginas;                           // page number of each printed line

  explicit Walk(int primeiro) {
    m.Rep = &rep;
    m.DataSet = ds.get();
    m.PrimeiroNivel = primeiro;
    m.NumeroTotais = 1;
    for (const char* t : {"Total da Empresa: ", "Total da Filial: ", "Total do Organograma: "})
      m.AdicionarNivel(t);
    m.ColunasChave = [this] {
      return std::vector<rtl::Variant>{ds->Fields(0).AsVariant(), ds->Fields(1).AsVariant(),
                                       ds->Fields(2).AsVariant(), Pagamentos::CelulaChave(ds->Fields(3))};
    };
    m.PegarChaveQuebra = [this](int nivel, std::string& d) {
      const int c = nivel - m.PrimeiroNivel;
      d = "d" + ds->Fields(c).AsString();
      return ds->Fields(c).AsString();
    };
    m.HouveQuebra = [this](int nivel) {
      for (int l = nivel; l >= m.PrimeiroNivel; --l) {
        std::string d;
        if (m.Nivel(l).Chave != m.PegarChaveQuebra(l, d)) return true;
      }
      return false;
    };
    m.ImprimirDetalhe = [this] {
      m.Somar({ds->Fields(3).AsFloat()});
      Imprimir(8, ds->Fields(3).AsString());
    };
    m.ImprimirCabecalho = [this](int, const std::string& t) { Imprimir(9, t); };
    m.ImprimirTotal = [this](int nivel, const Pagamentos::TListagemMatriz::TNivel& n) {
      Imprimir(10, m.TextoNivel(nivel, n.Titulo) + " = " + std::to_string(static_cast<int>(n.Totais[0])));
    };
  }
  void Imprimir(int secao, const std::string& texto) {
    rep.SetValues("R0", texto);
    rep.RepPrintSection(secao);
    impresso.emplace_back(secao, texto);
  }
  Linhas Textos() const {
    Linhas out;
    for (const auto& [s, t] : impresso) out.push_back(std::to_string(s) + "|" + t);
    return out;
  }
  // Page numbers shown, page by page.
  std::vector<int> Paginas() {
    rep.FinalizarDocumento();
    std::vector<int> out;
    for (const auto& p : rep.Document().Pages) out.push_back(p.Number);
    return out;
  }
};

TEST(ListagemMatriz, ClosesInnermostFirstAndReopensWithShorterTitles) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  Walk w(3);
  w.m.NivelPagina = 3;  // a company change ends the page
  EXPECT_TRUE(w.m.Executar());
  EXPECT_EQ(w.Textos(), (Linhas{
                            "9|   Filial: 1 - d1",
                            "9|      Organograma: 01 - d01",
                            "8|20",
                            "8|100",
                            "10|      Total do Organograma: 01 - d01 = 120",
                            "9|       Organograma: 02 - d02",
                            "8|3",
                            "10|      Total do Organograma: 02 - d02 = 3",
                            "10|   Total da Filial: 1 - d1 = 123",
                            "9|    Filial: 2 - d2",
                            "9|       Organograma: 01 - d01",
                            "8|7",
                            "10|      Total do Organograma: 01 - d01 = 7",
                            "10|   Total da Filial: 2 - d2 = 7",
                            "10|Total da Empresa: 1 - d1 = 130",
                            "9|    Filial: 1 - d1",
                            "9|       Organograma: 01 - d01",
                            "8|5",
                            "10|      Total do Organograma: 01 - d01 = 5",
                            "10|   Total da Filial: 1 - d1 = 5",
                            "10|Total da Empresa: 2 - d2 = 5",
                        }));
  // The BIGINT column sorted as text of 20 digits: 20 before 100.
  EXPECT_EQ(w.m.Matriz()(1, 3).AsString(), "00000000000000000020");
  // One page end, at the company change, and the page number restarted.
  EXPECT_EQ(w.Paginas(), (std::vector<int>{1, 1}));
}

TEST(ListagemMatriz, PageLevelAndFirstLevelHeadingAfterABreak) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  // Levels from 1; the establishment level ends pages; the company heading
  // prints again after its break and restarts the page number there.
  Walk w(1);
  w.m.NivelPagina = 2;
  w.m.CabecalhoPrimeiroNivel = true;
  EXPECT_TRUE(w.m.Executar());
  const Linhas t = w.Textos();
  EXPECT_EQ(std::count(t.begin(), t.end(), "9| Empresa: 2 - d2"), 1);
  EXPECT_EQ(t.front(), "9|   Filial: 1 - d1");
  // Pages: company 1 establishment 1, establishment 2 (no restart), company 2.
  EXPECT_EQ(w.Paginas(), (std::vector<int>{1, 2, 1}));
}

TEST(ListagemMatriz, CancelLeavesWithoutTheOpenTotals) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  Walk w(3);
  w.rep.SetProgresso([](int feito, int) { return feito > 2; });
  EXPECT_FALSE(w.m.Executar());
  EXPECT_EQ(w.Textos(), (Linhas{"9|   Filial: 1 - d1", "9|      Organograma: 01 - d01", "8|20", "8|100"}));
}

TEST(ListagemMatriz, PositionsByBookmarkOnDuplicateKeys) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  // Two rows with equal keys: each is printed once, in the dataset's order.
  Walk w(3);
  w.ds = Kutildb::ExecutarSQL(
      "SELECT 1 AS EMP, 1 AS ESTAB, CAST('01' AS VARCHAR(5)) AS UNID, CAST(1 AS BIGINT) AS VALOR, 'a' AS X "
      "FROM "
      "RDB$DATABASE UNION ALL SELECT 1, 1, '01', 1, 'b' FROM RDB$DATABASE");
  w.m.DataSet = w.ds.get();
  std::string vistos;
  w.m.ImprimirDetalhe = [&] { vistos += w.ds->Fields(4).AsString(); };
  EXPECT_TRUE(w.m.Executar());
  EXPECT_EQ(vistos, "ab");
}

}  // namespace
