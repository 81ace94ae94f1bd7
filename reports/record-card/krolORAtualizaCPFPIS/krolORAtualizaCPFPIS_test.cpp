// The CPF and PIS update list on the test database: company lines, the
// company column and page ends by order and page option.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using Textos = std::vector<std::string>;
using Sequencia = std::vector<std::pair<int, int>>;  // (page, section)

// Lists (page, section) pairs in document order, with pages counted from 0. Sections below 8 are
// left out, such as section 1 with the column captions.
Sequencia Bandas(const krw::Document& doc) {
  Sequencia s;
  for (size_t p = 0; p < doc.Pages.size(); ++p)
    for (const auto& sec : doc.Pages[p].Sections)
      if (sec.Number >= 8) s.emplace_back(static_cast<int>(p), sec.Number);
  return s;
}

class AtualizaCPFPIS : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  // Two contracts in company 1 and one in company 2; names sort across
  // companies (Ana 2, Bia 1, Caio 1).
  static void Dados(krwtest::TestTransaction& tx) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Um"}});
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "Dois"}});
    const struct {
      int empresa, contrato;
      const char* nome;
    } linhas[] = {{1, 1, "Caio"}, {1, 2, "Bia"}, {2, 1, "Ana"}};
    // The running number gives each contract its own person and a distinct INSCRFEDERAL:
    // 1234567890 followed by 1, 2 or 3, eleven digits in all. The PIS is the same for the three.
    int pessoa = 0;
    for (const auto& l : linhas) {
      ++pessoa;
      tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", pessoa},
                                {"NOMEFUNC", l.nome},
                                {"INSCRFEDERAL", "1234567890" + std::to_string(pessoa)},
                                {"PIS", "999"}});
      // Contract number 1 exists in both companies, so only company and contract together identify
      // a row.
      tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", l.empresa},
                                 {"CODIGOFUNCCONTR", l.contrato},
                                 {"CODIGOFUNC", pessoa},
                                 {"NOMEFUNC", l.nome},
                                 {"DATAADM", rtl::EncodeDate(2020, 1, 1)}});
    }
  }
  static krwhost::RunResult Rodar(const std::string& ordem, const std::string& quebrar) {
    return krwtest::RunReport("krolORAtualizaCPFPIS", std::string(),
                              {{"oStep_1", ordem}, {"pQuebrarPagina", quebrar}});
  }
};

// Order 0 is not a company order, so page option "1" has no effect, and no section 9 appears
// although the company changes between Ana (2) and Bia (1).
TEST_F(AtualizaCPFPIS, UngroupedOrderShowsTheCompanyColumnAndNeverBreaks) {
  krwtest::TestTransaction tx;
  Dados(tx);
  auto r = Rodar("0", "1");
  EXPECT_EQ(Bandas(r.Document), (Sequencia{{0, 8}, {0, 8}, {0, 8}}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqNome"), (Textos{"Ana", "Bia", "Caio"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqCodigoEmpresa"), (Textos{"2", "1", "1"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 1, "lbCodigoEmpresa"), (Textos{"Emp."}));
}

TEST_F(AtualizaCPFPIS, GroupedOrdersPrintCompanyLinesAndBreakOnRequest) {
  krwtest::TestTransaction tx;
  Dados(tx);
  // Orders 1 and 2 differ only inside company 1: by contract Caio (1) comes before Bia (2), by
  // name Bia comes first. The last two cases show that an empty page option and "0" both leave
  // company 2 on page 0.
  const struct {
    const char* ordem;
    const char* quebrar;
    Sequencia bandas;
    Textos nomes;
  } casos[] = {
      {"2", "1", {{0, 9}, {0, 8}, {0, 8}, {1, 9}, {1, 8}}, {"Bia", "Caio", "Ana"}},
      {"1", "1", {{0, 9}, {0, 8}, {0, 8}, {1, 9}, {1, 8}}, {"Caio", "Bia", "Ana"}},
      {"2", "", {{0, 9}, {0, 8}, {0, 8}, {0, 9}, {0, 8}}, {"Bia", "Caio", "Ana"}},
      {"2", "0", {{0, 9}, {0, 8}, {0, 8}, {0, 9}, {0, 8}}, {"Bia", "Caio", "Ana"}},
  };
  for (const auto& c : casos) {
    // Names the order and page option of a failing case, as all cases share one loop.
    SCOPED_TRACE(std::string(c.ordem) + "/" + c.quebrar);
    auto r = Rodar(c.ordem, c.quebrar);
    EXPECT_EQ(Bandas(r.Document), c.bandas);
    EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqNome"), c.nomes);
    EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etqEmpresa"),
              (Textos{"Empresa: 1 - Um", "Empresa: 2 - Dois"}));
    // The company column is off while grouped.
    EXPECT_TRUE(krwtest::TextosDoObjeto(r.Document, 8, "etqCodigoEmpresa").empty());
    // The caption in section 1 has to disappear together with the column of the rows.
    EXPECT_TRUE(krwtest::TextosDoObjeto(r.Document, 1, "lbCodigoEmpresa").empty());
  }
}

}  // namespace
