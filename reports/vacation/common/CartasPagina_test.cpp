// The vacation letters (notices, cash-bonus requests, collective-vacation
// communications) through the host path with the sample's rows: each letter
// is handed to one person, so each one, and each copy, takes a page of its
// own and opens it under its own company header where the letter has one.
// The collective-vacation letters name the company by its punctuated CNPJ
// and refuse a period that ends before it starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;

struct Carta {
  const char* entregavel;
  ParamValues parametros;
  int cartas;          // letters the selection gives
  bool temCopias;      // pCopias prints each letter again
};

const std::vector<Carta> kCartas{
    {"krolORAvisoFeriasSRec", {}, 2, false},                          // contracts 3 and 5
    {"krolORAvisoFeriasCRec", {}, 4, false},                          // four receipts of two companies
    {"krolORSolicAbonoSRec", {}, 2, false},                           // contracts 3 and 5
    {"krolORSolicAbonoCRec", {{"pCodigoEmpresa", ""}}, 2, false},     // one request of each company
    {"krolORFeriasColetMTE", {}, 2, true},                            // two establishments
    {"krolORFeriasColetSind", {}, 2, true},                           // two rows of company 1
};

// The text of an object of a section of one page ("" without it).
std::string Texto(const krw::Page& p, int secao, const std::string& objeto) {
  for (const auto& s : p.Sections)
    if (s.Number == secao)
      for (const auto& o : s.Objects)
        if (o.Name == objeto) return o.Text;
  return {};
}

class CartasFerias : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(CartasFerias, EachLetterAndCopyStartsItsOwnPage) {
  for (const Carta& c : kCartas) {
    for (int copias : {1, 2}) {
      if (copias == 2 && !c.temCopias) continue;
      ParamValues p = c.parametros;
      if (c.temCopias) p.emplace_back("pCopias", std::to_string(copias));
      const auto r = krwtest::RunReport(c.entregavel, std::string(), p);
      const std::string nome = std::string(c.entregavel) + " x" + std::to_string(copias);
      ASSERT_EQ(r.Document.Pages.size(), static_cast<size_t>(c.cartas * copias)) << nome;
      for (const auto& pagina : r.Document.Pages) {
        // The page header (when the letter has one), then the letter alone.
        std::vector<int> secoes;
        for (const auto& s : pagina.Sections)
          if (s.Number != 1) secoes.push_back(s.Number);
        EXPECT_EQ(secoes, std::vector<int>{8}) << nome << " page " << pagina.Number;
        const std::string empresa = Texto(pagina, 1, "etqCabEmpresa");
        const std::string destino = Texto(pagina, 8, "etqEmpresa");
        if (!pagina.Sections.empty() && pagina.Sections.front().Number == 1) {
          EXPECT_FALSE(empresa.empty()) << nome << " page " << pagina.Number;
          // A request is addressed to the employer whose header it carries.
          if (!destino.empty()) {
            EXPECT_NE(destino.find(empresa), std::string::npos) << nome << ": " << destino;
          }
        }
      }
    }
  }
}

TEST_F(CartasFerias, CollectiveLettersNameTheCNPJAndRefuseAnInvertedPeriod) {
  for (const char* carta : {"krolORFeriasColetMTE", "krolORFeriasColetSind"}) {
    const auto r = krwtest::RunReport(carta, std::string(), {});
    ASSERT_FALSE(r.Document.Pages.empty()) << carta;
    EXPECT_EQ(Texto(r.Document.Pages[0], 8, "etqTexto1").find("A Comercial Araucária Ltda, inscrita sob o número "
                                                                "11.222.333/0001-81, comunica"),
              0u)
        << carta << ": " << Texto(r.Document.Pages[0], 8, "etqTexto1");
    // One day is a period; a start after the end is refused, naming both.
    const auto umDia = krwtest::RunReport(carta, std::string(),
                                          {{"pDataInicialFerias", "01/04/2024"}, {"pDataFinalFerias", "01/04/2024"}});
    ASSERT_FALSE(umDia.Document.Pages.empty()) << carta;
    EXPECT_NE(Texto(umDia.Document.Pages[0], 8, "etqTexto2").find("no período de 01/04/2024 a 01/04/2024,"),
              std::string::npos)
        << carta;
    try {
      krwtest::RunReport(carta, std::string(), {{"pDataInicialFerias", "20/04/2024"}, {"pDataFinalFerias", "01/04/2024"}});
      ADD_FAILURE() << carta << " printed an inverted period";
    } catch (const krwhost::RunInputError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("pDataInicialFerias"), std::string::npos) << m;
      EXPECT_NE(m.find("pDataFinalFerias"), std::string::npos) << m;
    }
  }
}

}  // namespace
