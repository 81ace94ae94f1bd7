// The yearly grid of self-employed payments through the host path, on fixture
// payments of companies of their own (98, 99).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DefinitionReader.h"
#include "PageLayout.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using krwtest::ParamValues;
using Textos = std::vector<std::string>;
using Ordem = std::vector<std::pair<int, int>>;

// Sections 8 to 10 in print order, with their page.
Ordem Secoes(const krwhost::RunResult& r) {
  Ordem out;
  for (size_t p = 0; p < r.Document.Pages.size(); ++p)
    for (const auto& s : r.Document.Pages[p].Sections)
      if (s.Number >= 8) out.emplace_back(static_cast<int>(p), s.Number);
  return out;
}
Textos Objeto(const krwhost::RunResult& r, const std::string& nome) {
  Textos out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      for (const auto& o : s.Objects)
        if (o.Name == nome) out.push_back(rtl::Trim(o.Text));
  return out;
}

struct Pgto {
  int empresa, estab, terc, mes, seq;
  double valor;
};

class PagamentoTerc : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  static void Fixture(krwtest::TestTransaction& tx, const std::vector<Pgto>& pgtos) {
    for (int e : {98, 99}) {
      tx.Insert("EMPRESA", {{"CODIGOEMPRESA", e}, {"NOMEEMPRESA", "Empresa " + std::to_string(e)}});
      for (int s = 1; s <= 4; ++s)
        tx.Insert("ESTAB", {{"CODIGOEMPRESA", e}, {"CODIGOESTAB", s}, {"NOMEESTAB", "Estab " + std::to_string(s)}});
    }
    for (int t : {50, 51}) tx.Insert("TERCEIRO", {{"CODIGOTERC", t}, {"NOMETERC", "Terc " + std::to_string(t)}});
    for (const auto& p : pgtos) {
      const auto compet = rtl::EncodeDate(2024, p.mes, 1);
      tx.Insert("TERCEIROPGTO", {{"CODIGOEMPRESA", p.empresa},
                                 {"CODIGOTERC", p.terc},
                                 {"COMPET", compet},
                                 {"SEQ", p.seq},
                                 {"CODIGOESTAB", p.estab}});
      // A gross line and an INSS line, which is not part of the gross.
      for (int servico : {9000, 9050})
        tx.Insert("TERCEIROPGTOSERVICO", {{"CODIGOEMPRESA", p.empresa},
                                          {"CODIGOTERC", p.terc},
                                          {"COMPET", compet},
                                          {"SEQ", p.seq},
                                          {"CODIGOSERVICO", servico},
                                          {"VALOR", servico == 9000 ? p.valor : 11.0},
                                          {"VALORRETIDO", 0}});
    }
  }
  static krwhost::RunResult Rodar(ParamValues p = {}) {
    p.emplace_back("pCodigoEmpresa", "98..99");
    return krwtest::RunReport("krolORRelacaoPagamentoTerc", std::string{}, p);
  }
};

// Two payments of one month both count: the month and the total show their sum.
TEST_F(PagamentoTerc, MonthsOfOneLineAndBothPaymentsOfAMonth) {
  krwtest::TestTransaction tx;
  Fixture(tx, {{99, 1, 50, 3, 1, 100}, {99, 1, 50, 7, 1, 200.5}, {99, 1, 51, 3, 1, 300}, {99, 1, 51, 3, 2, 400}});
  auto r = Rodar();
  ASSERT_TRUE(r.Messages.empty());
  EXPECT_EQ(Secoes(r), (Ordem{{0, 10}, {0, 9}, {0, 8}, {0, 8}}));
  EXPECT_EQ(Objeto(r, "valCodigoTerc"), (Textos{"50", "51"}));
  EXPECT_EQ(Objeto(r, "valNomeTerc"), (Textos{"Terc 50", "Terc 51"}));
  EXPECT_EQ(Objeto(r, "valValor3"), (Textos{"100,00", "700,00"}));
  EXPECT_EQ(Objeto(r, "valValor7"), (Textos{"200,50", ""}));
  for (int m : {1, 2, 4, 5, 6, 8, 9, 10, 11, 12})
    EXPECT_EQ(Objeto(r, "valValor" + std::to_string(m)), (Textos{"", ""})) << m;
  EXPECT_EQ(Objeto(r, "valTotal"), (Textos{"300,50", "700,00"}));

  EXPECT_TRUE(Secoes(Rodar({{"pAno", "2023"}})).empty());
}

// The grid fits a page of 132 columns, the months in two rows under their
// captions; an establishment heading keeps a blank before its code.
TEST_F(PagamentoTerc, ReadableOnAPageOf132Columns) {
  krwtest::TestTransaction tx;
  Fixture(tx, {{99, 1, 50, 3, 1, 1234567.89}, {99, 1, 50, 9, 1, 200}});
  auto r = Rodar();
  EXPECT_EQ(r.Document.PageColumns, 132);
  ASSERT_FALSE(r.Document.Pages.empty());
  const auto grade = krwhost::LayoutPage(r.Document, r.Document.Pages[0]);
  std::string texto;
  for (size_t i = 0; i < grade.UsedRows(); ++i) texto += grade.RowText(i) + "\n";
  EXPECT_NE(texto.find("Estabelecimento: 0001"), std::string::npos) << texto;
  // March on the first row with the total, September on the second.
  EXPECT_NE(texto.find("1.234.567,89") , std::string::npos) << texto;
  EXPECT_NE(texto.find("1.234.767,89"), std::string::npos) << texto;
  EXPECT_EQ(Objeto(r, "valValor9"), Textos{"200,00"});
}

// A name too long for its column goes on in it on the second row and, when
// it needs more, on the rows after; nothing of it is cut.
TEST_F(PagamentoTerc, LongNameGoesOnInItsColumn) {
  krwtest::TestTransaction tx;
  Fixture(tx, {{99, 1, 50, 3, 1, 100}, {99, 1, 50, 9, 1, 200}, {99, 1, 51, 3, 1, 300}});
  tx.Exec("UPDATE TERCEIRO SET NOMETERC = 'Roberto Nascimento Prestador de Serviços Autônomos' WHERE CODIGOTERC = 50");
  auto r = Rodar();
  ASSERT_FALSE(r.Document.Pages.empty());
  const auto grade = krwhost::LayoutPage(r.Document, r.Document.Pages[0]);
  Textos linhas;
  for (size_t i = 0; i < grade.UsedRows(); ++i) linhas.push_back(rtl::TrimRight(grade.RowText(i)));
  auto linha = [&](const std::string& comeco) {
    for (size_t i = 0; i < linhas.size(); ++i)
      if (linhas[i].rfind(comeco, 0) == 0) return i;
    return linhas.size();
  };
  const size_t primeira = linha("   50 Roberto Nascimento");
  ASSERT_LT(primeira + 3, linhas.size());
  EXPECT_EQ(rtl::Trim(linhas[primeira + 1].substr(0, 31)), "Prestador de Serviços");
  EXPECT_NE(linhas[primeira + 1].find("200,00"), std::string::npos);  // September
  EXPECT_EQ(rtl::Trim(linhas[primeira + 2]), "Autônomos");
  EXPECT_EQ(linhas[primeira + 3].rfind("   51 Terc 51", 0), 0u);
}

// Which headings precede each group's lines, and where pages end.
TEST_F(PagamentoTerc, GroupHeadingsAndPageEnds) {
  struct Caso {
    const char* nome;
    std::vector<Pgto> pgtos;
    const char* quebraEstab;
    Ordem secoes;
    Textos empresas, estabs;
  };
  const std::vector<Pgto> quatroGrupos{
      {98, 1, 50, 3, 1, 10}, {98, 2, 50, 3, 2, 10}, {99, 3, 50, 3, 1, 10}, {99, 4, 50, 3, 2, 10}};
  const std::vector<Caso> casos{
      // The last group, a single row, takes its headings from its own row.
      {"new company, same establishment",
       {{98, 1, 50, 3, 1, 10}, {98, 1, 50, 4, 1, 10}, {99, 1, 51, 3, 1, 10}},
       "0",
       {{0, 10}, {0, 9}, {0, 8}, {1, 10}, {1, 9}, {1, 8}},
       {"0098", "0099"},
       {"0001", "0001"}},
      {"single row", {{99, 2, 51, 5, 1, 10}}, "0", {{0, 10}, {0, 9}, {0, 8}}, {"0099"}, {"0002"}},
      // Company 99's first group ends on a change of establishment: it still
      // gets its company heading; the last one (same company) does not.
      {"establishments, no page break",
       quatroGrupos,
       "0",
       {{0, 10}, {0, 9}, {0, 8}, {0, 9}, {0, 8}, {0, 10}, {0, 9}, {0, 8}, {0, 9}, {0, 8}},
       {"0098", "0099"},
       {"0001", "0002", "0003", "0004"}},
      {"establishments, page break",
       quatroGrupos,
       "1",
       {{0, 10}, {0, 9}, {0, 8}, {1, 10}, {1, 9}, {1, 8}, {2, 10}, {2, 9}, {2, 8}, {3, 10}, {3, 9}, {3, 8}},
       {"0098", "0098", "0099", "0099"},
       {"0001", "0002", "0003", "0004"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    krwtest::TestTransaction tx;
    Fixture(tx, c.pgtos);
    auto r = Rodar({{"pQuebraEstab", c.quebraEstab}});
    EXPECT_EQ(Secoes(r), c.secoes);
    EXPECT_EQ(Objeto(r, "valCodigoEmp"), c.empresas);
    EXPECT_EQ(Objeto(r, "valCodigoEst"), c.estabs);
  }
}

TEST_F(PagamentoTerc, WorkerWhoseRowsAreNotConsecutiveGetsASecondLine) {
  krwtest::TestTransaction tx;
  Fixture(tx, {{99, 1, 50, 3, 1, 100}, {99, 1, 51, 4, 1, 200}, {99, 1, 50, 5, 1, 300}});
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRelacaoPagamentoTerc.json");
  auto& sql = def.Queries[0].Sql;
  sql = sql.substr(0, sql.find("ORDER BY")) + "ORDER BY TP.CODIGOEMPRESA, 2, TP.COMPET";
  auto r = krwtest::RunReport("krolORRelacaoPagamentoTerc", def, {{"pCodigoEmpresa", "99"}});
  EXPECT_EQ(Objeto(r, "valCodigoTerc"), (Textos{"50", "51", "50"}));
  EXPECT_EQ(Objeto(r, "valTotal"), (Textos{"100,00", "200,00", "300,00"}));
}

}  // namespace
