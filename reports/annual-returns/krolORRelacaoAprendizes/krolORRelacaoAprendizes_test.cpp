// The apprentice list on the test database: ages on a pinned day, the
// closing line of each company with its responsible person and the page end
// between companies.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"

namespace {

using Textos = std::vector<std::string>;
// (page, section) of every band the report printed.
using Sequencia = std::vector<std::pair<int, int>>;

Sequencia Bandas(const krw::Document& doc) {
  Sequencia s;
  for (size_t p = 0; p < doc.Pages.size(); ++p)
    for (const auto& sec : doc.Pages[p].Sections)
      if (sec.Number >= 8) s.emplace_back(static_cast<int>(p), sec.Number);
  return s;
}

class RelacaoAprendizes : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  static void Empresa(krwtest::TestTransaction& tx, int codigo, const char* preposto) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", codigo},
                          {"NOMEEMPRESA", "Empresa " + std::to_string(codigo)},
                          {"NOMEPREPOSTO", preposto}});
  }
  // An apprentice (eSocial category 103) admitted in 2024, unless another
  // category is given.
  static void Contrato(krwtest::TestTransaction& tx, int empresa, int contrato, rtl::TDateTime nascimento,
                       int categoria = 103) {
    const int pessoa = empresa * 100 + contrato;
    tx.Insert(
        "FUNCIONARIO",
        {{"CODIGOFUNC", pessoa}, {"NOMEFUNC", "Pessoa " + std::to_string(pessoa)}, {"DATANASC", nascimento}});
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa},
                               {"CODIGOFUNCCONTR", contrato},
                               {"CODIGOFUNC", pessoa},
                               {"NOMEFUNC", "Pessoa " + std::to_string(pessoa)},
                               {"DATAADM", rtl::EncodeDate(2024, 1, 2)},
                               {"CATEGESOCIAL", categoria}});
  }
  static krwhost::RunResult Rodar() {
    return krwtest::RunReport("krolORRelacaoAprendizes", std::string(), {{"pDataEmissao", "31/05/2024"}});
  }
};

TEST_F(RelacaoAprendizes, EachCompanyClosesWithItsResponsiblePersonAndAPageEnd) {
  krwtest::TestTransaction tx;
  Empresa(tx, 1, "Roberto");
  Empresa(tx, 2, "Sílvia");
  Contrato(tx, 1, 1, rtl::EncodeDate(2007, 6, 15));
  Contrato(tx, 1, 2, rtl::EncodeDate(2008, 6, 16));
  Contrato(tx, 1, 3, rtl::EncodeDate(1990, 1, 1), 101);  // not an apprentice
  Contrato(tx, 2, 1, rtl::EncodeDate(2006, 11, 2));
  rtl::TScopedClock hoje(rtl::EncodeDate(2024, 6, 15));
  auto r = Rodar();
  EXPECT_EQ(Bandas(r.Document), (Sequencia{{0, 8}, {0, 8}, {0, 9}, {1, 8}, {1, 9}}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etqResponsavel"),
            (Textos{"Responsável pelos aprendizes: Roberto", "Responsável pelos aprendizes: Sílvia"}));
  // Whole years on the pinned day: the 17th birthday is that very day, the
  // 16th is the day after.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "EtiqIdade"), (Textos{"17", "15", "17"}));
}

TEST_F(RelacaoAprendizes, CompanyZeroNeverCloses) {
  krwtest::TestTransaction tx;
  Empresa(tx, 0, "Ninguém");
  Empresa(tx, 3, "Três");
  Contrato(tx, 0, 1, rtl::EncodeDate(2007, 1, 1));
  Contrato(tx, 0, 2, rtl::EncodeDate(2007, 1, 1));
  Contrato(tx, 3, 1, rtl::EncodeDate(2007, 1, 1));
  auto r = Rodar();
  // No closing line (and so no page end) when company 0 gives way to 3.
  EXPECT_EQ(Bandas(r.Document), (Sequencia{{0, 8}, {0, 8}, {0, 8}, {0, 9}}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etqResponsavel"),
            (Textos{"Responsável pelos aprendizes: Três"}));
}

TEST_F(RelacaoAprendizes, NoApprenticePrintsNothing) {
  krwtest::TestTransaction tx;
  Empresa(tx, 1, "Roberto");
  Contrato(tx, 1, 1, rtl::EncodeDate(1990, 1, 1), 101);
  EXPECT_TRUE(Bandas(Rodar().Document).empty());
}

}  // namespace
