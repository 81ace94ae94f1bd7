// The family-allowance card on the test database: cards of at most nine
// lines closed on their own page, the age-limit test, the kinships on the
// card and the closing of a card whose last rows are left out.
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
using krwtest::ParamValues;

// Reduces a document to its detail lines (8) and footers (9) with zero-based page numbers.
// Sections below 8, such as the page header, are dropped, so the tests compare only how the cards
// are split.
Sequencia Bandas(const krw::Document& doc) {
  Sequencia s;
  for (size_t p = 0; p < doc.Pages.size(); ++p)
    for (const auto& sec : doc.Pages[p].Sections)
      if (sec.Number >= 8) s.emplace_back(static_cast<int>(p), sec.Number);
  return s;
}

// n lines of section 8 then the footer, all on page p.
Sequencia Ficha(int p, int n) {
  // The parentheses matter: they build n copies of the pair (p, 8).
  Sequencia s(static_cast<size_t>(n), {p, 8});
  s.emplace_back(p, 9);
  return s;
}

// Joins the expected cards in page order, so that Ficha(0, 9) + Ficha(1, 3) reads as a whole
// document.
Sequencia operator+(Sequencia a, const Sequencia& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class FichaSalFam : public ::testing::Test {
 protected:
  // The database is opened with its schema only, so each test inserts the company, contracts and
  // dependants it needs.
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }
  // One number serves as both employee and contract code, always under company 1. It is also the
  // last digit of the CPF, so contract 1 gets 11122233341; a number of two digits would make the
  // CPF too long.
  static void Contrato(krwtest::TestTransaction& tx, int contrato, const char* nome) {
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", contrato},
                              {"NOMEFUNC", nome},
                              {"INSCRFEDERAL", "1112223334" + std::to_string(contrato)}});
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", contrato},
                               {"CODIGOFUNC", contrato},
                               {"NOMEFUNC", nome},
                               {"DATAADM", rtl::EncodeDate(2020, 1, 1)}});
  }
  // The age limit is 14 unless a test gives another, so a child born on 01/01/2015 stays on the
  // card until 01/01/2029.
  static void Dependente(krwtest::TestTransaction& tx, int contrato, int codigo, const std::string& nome,
                         const char* parentesco, rtl::TDateTime nascimento, int limite = 14) {
    tx.Insert("DEPENDENTE", {{"CODIGOFUNC", contrato},
                             {"CODIGODEPEND", codigo},
                             {"NOMEDEPEND", nome},
                             {"PARENTESCO", parentesco},
                             {"DATANASC", nascimento},
                             {"IDADELIMSALFAM", limite},
                             {"CODIGOEMPRESA", 1},
                             {"CODIGOFUNCCONTR", contrato}});
  }
  static void Empresa(krwtest::TestTransaction& tx) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Um"}});
  }
  // Runs the report with the age test on and a fixed emission date, 10/03/2024, so the results do
  // not depend on the day the tests run.
  static krwhost::RunResult Rodar(ParamValues extra = {}) {
    ParamValues p{
        {"pDataEmissao", "10/03/2024"}, {"pListarDep", "0"}, {"pListarSemDependentesInformados", "1"}};
    // An extra value replaces the default of the same name. One without a default, such as
    // "pBaixa", is appended.
    for (auto& e : extra) {
      bool trocou = false;
      for (auto& q : p)
        if (q.first == e.first) q.second = e.second, trocou = true;
      if (!trocou) p.push_back(e);
    }
    return krwtest::RunReport("krolORFichaSalFam", std::string(), p);
  }
};

// All twelve children are under the limit in 2024, so only the nine-line maximum can split the
// card. The second page must repeat the employee in its header as well as in its footer.
TEST_F(FichaSalFam, TwelveDependantsMakeTwoCards) {
  krwtest::TestTransaction tx;
  Empresa(tx);
  Contrato(tx, 1, "Ana");
  for (int i = 1; i <= 12; ++i)
    Dependente(tx, 1, i, "Filho " + std::string(i < 10 ? "0" : "") + std::to_string(i), "01",
               rtl::EncodeDate(2015, 1, i));
  auto r = Rodar();
  EXPECT_EQ(Bandas(r.Document), Ficha(0, 9) + Ficha(1, 3));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etqFuncionario"),
            (Textos{"Ana - CPF 11122233341", "Ana - CPF 11122233341"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 1, "etqEmpregado")[1],
            "Empregado: Ana   Contrato: 1   Matrícula: ");
}

TEST_F(FichaSalFam, RightEndsAtTheAgeLimitDayIncluded) {
  krwtest::TestTransaction tx;
  Empresa(tx);
  Contrato(tx, 1, "Ana");
  // Born on 10/03/2010 with a limit of 14 years, he reaches the limit on 10/03/2024, the emission
  // date of the first case.
  Dependente(tx, 1, 1, "Bento", "01", rtl::EncodeDate(2010, 3, 10));
  const struct {
    const char* emissao;
    const char* listarDep;
    // The line is there on the limit day and gone one day later. The third case takes that later
    // day again with the age test off, and the line is back.
    size_t linhas;
  } casos[] = {{"10/03/2024", "0", 1}, {"11/03/2024", "0", 0}, {"11/03/2024", "1", 1}};
  for (const auto& c : casos)
    EXPECT_EQ(
        krwtest::TextosDoObjeto(Rodar({{"pDataEmissao", c.emissao}, {"pListarDep", c.listarDep}}).Document, 8,
                                "etqDependente")
            .size(),
        c.linhas)
        << c.emissao << " " << c.listarDep;
}

// Only the dependants who can give the right are on the card: a parent, a
// grandparent and a spouse never, the children-like kinships under their
// age limit.
TEST_F(FichaSalFam, OnlyChildrenStepchildrenAndWards) {
  krwtest::TestTransaction tx;
  Empresa(tx);
  Contrato(tx, 1, "Ana");
  Dependente(tx, 1, 1, "Avó Rosa", "03", rtl::EncodeDate(1950, 1, 1));
  Dependente(tx, 1, 2, "Bento", "01", rtl::EncodeDate(2015, 1, 1));
  Dependente(tx, 1, 3, "Caio", "11", rtl::EncodeDate(2016, 1, 1));
  Dependente(tx, 1, 4, "Davi", "15", rtl::EncodeDate(2017, 1, 1));
  // A limit of 99 years puts the end of the right at 2089 here and 2039 for the next row. The age
  // test would keep both, so their absence shows that the kinship alone excludes them.
  Dependente(tx, 1, 5, "Edu", "02", rtl::EncodeDate(1990, 1, 1), 99);
  Dependente(tx, 1, 6, "Fábio", "04", rtl::EncodeDate(1940, 1, 1), 99);
  Dependente(tx, 1, 7, "Gil", "01", rtl::EncodeDate(2005, 1, 1));  // past the limit
  // Both values of the parameter must give the same three names, since it has no effect on the
  // rows.
  for (const char* listarPais : {"0", "1"})
    EXPECT_EQ(krwtest::TextosDoObjeto(Rodar({{"pListarSemDependentesInformados", listarPais}}).Document, 8,
                                      "etqDependente"),
              (Textos{"Bento", "Caio", "Davi"}))
        << listarPais;
}

// Left-out rows stand between A1 and the next contract, and after B1 at the very end. Each card
// must still close right after its one printed line, with no empty card added and none left open.
TEST_F(FichaSalFam, CardClosesAfterItsLastPrintedLine) {
  krwtest::TestTransaction tx;
  Empresa(tx);
  Contrato(tx, 1, "Ana");
  Contrato(tx, 2, "Beto");
  Dependente(tx, 1, 1, "A1", "01", rtl::EncodeDate(2015, 1, 1));
  Dependente(tx, 1, 2, "A2", "01", rtl::EncodeDate(2000, 1, 1));  // past the limit: left out
  Dependente(tx, 1, 3, "A3", "01", rtl::EncodeDate(2001, 1, 1));  // past the limit: left out
  Dependente(tx, 2, 1, "B1", "01", rtl::EncodeDate(2016, 1, 1));
  Dependente(tx, 2, 2, "B2", "01", rtl::EncodeDate(1999, 1, 1));  // the last row, left out
  // Beto's card carries his social name.
  tx.Exec("UPDATE FUNCIONARIO SET NOMESOCIAL = 'Bela' WHERE CODIGOFUNC = 2");
  auto r = Rodar();
  EXPECT_EQ(Bandas(r.Document), Ficha(0, 1) + Ficha(1, 1));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqDependente"), (Textos{"A1", "B1"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etqFuncionario"),
            (Textos{"Ana - CPF 11122233341", "Bela - CPF 11122233342"}));
  // Index 1 is the header of the second page, which must already show the second contract and not
  // the one whose card has just closed.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 1, "etqEmpregado")[1],
            "Empregado: Bela   Contrato: 2   Matrícula: ");
}

TEST_F(FichaSalFam, ReleaseDateAndOrder) {
  krwtest::TestTransaction tx;
  Empresa(tx);
  Contrato(tx, 1, "Ana");
  Dependente(tx, 1, 1, "Zeca", "01", rtl::EncodeDate(2014, 1, 1));
  Dependente(tx, 1, 2, "Bia", "01", rtl::EncodeDate(2016, 1, 1));
  // A single space stands for no release date and must come out as the blank date mask on both
  // lines.
  auto r = Rodar({{"pBaixa", " "}});
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqBaixa"), (Textos{"    /    /    ", "    /    /    "}));
  // Without "oStep_1" the names decide the order, so Bia comes before Zeca although she was born
  // later.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqDependente"), (Textos{"Bia", "Zeca"}));
  r = Rodar({{"pBaixa", "01/04/2024"}, {"oStep_1", "-1"}});
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqBaixa")[0], "01/04/2024");
  // With -1 the birth date decides, and Zeca (2014) comes before Bia (2016).
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqDependente"), (Textos{"Zeca", "Bia"}));
}

// Names order as a clerk reads them, accents ignored: an accented first
// letter sorts with its plain letter, for dependants and employees alike.
TEST_F(FichaSalFam, NamesOrderIgnoringAccents) {
  krwtest::TestTransaction tx;
  Empresa(tx);
  Contrato(tx, 1, "Bruno");
  Contrato(tx, 2, "Álvaro");
  int codigo = 0;
  // Equal birth dates and codes given out of name order leave the name as the only key that can
  // produce the expected list. A plain byte comparison would put Íris after Joel.
  for (const char* nome : {"Joel", "Íris", "Clara", "Hana"})
    Dependente(tx, 1, ++codigo, nome, "01", rtl::EncodeDate(2016, 1, 1));
  Dependente(tx, 2, 1, "Ulisses", "01", rtl::EncodeDate(2016, 1, 1));
  auto r = Rodar();
  // Ulisses comes first because his employee, Álvaro, sorts before Bruno despite the higher
  // contract number.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqDependente"),
            (Textos{"Ulisses", "Clara", "Hana", "Íris", "Joel"}));
}

}  // namespace
