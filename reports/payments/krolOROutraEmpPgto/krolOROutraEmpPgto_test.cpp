// The payments to other companies through the host path, on fixture
// payments that replace the sample's inside the test transaction: "Alfa"
// (code 1119) and "Beta" (code 1118).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;
using Linhas = std::vector<std::string>;

// Section 1, the page heading, is left out; the column headings that follow it stay in, as the
// tests check them too.
std::vector<int> Secoes(const krwhost::RunResult& r) {
  std::vector<int> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number != 1) out.push_back(s.Number);
  return out;
}

// Returns one text per matching object, over all pages in print order, so back() is the last total
// printed.
Linhas Textos(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  Linhas out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections)
      if (s.Number == secao)
        for (const auto& o : s.Objects)
          if (o.Name == objeto) out.push_back(o.Text);
  return out;
}

// Needs a text with at least one character other than a space: otherwise the search yields npos
// and substr throws. An empty cell is therefore compared directly.
std::string SemBrancos(const std::string& s) { return s.substr(s.find_first_not_of(' ')); }

class OutraEmpPgto : public ::testing::Test {
 protected:
  void SetUp() override {
    // With the sample's payments gone, the expected figures rest only on the five rows inserted
    // below.
    tx.Exec("DELETE FROM OUTRAEMPPGTOSERVICO");
    tx.Exec("DELETE FROM OUTRAEMPPGTO");
    tx.Exec("INSERT INTO OUTRAEMPRESA (CODIGOOUTEMP, NOMEOUTEMP) VALUES (1118, 'Beta')");
    tx.Exec("INSERT INTO OUTRAEMPRESA (CODIGOOUTEMP, NOMEOUTEMP) VALUES (1119, 'Alfa')");
    // Values run company, other company, competence, sequence, establishment, org unit and amount,
    // with a rate of 1.5 added to each. Company 1 totals 100 + 200 + 300 + 400 = 1000 and company
    // 2 has a single payment. Alfa's February row goes in before its January one, so insertion
    // order cannot pass for sorted order.
    for (const char* v :
         {"1, 1119, DATE '2030-02-01', 1, 1, '01.01', 100", "1, 1119, DATE '2030-01-01', 1, 1, '01.01', 200",
          "1, 1118, DATE '2030-01-01', 1, 1, '01.01', 300", "1, 1118, DATE '2030-01-01', 2, 2, '02.01', 400",
          "2, 1118, DATE '2030-01-01', 1, 1, '01', 500"})
      tx.Exec(std::string("INSERT INTO OUTRAEMPPGTO (CODIGOEMPRESA, CODIGOOUTEMP, COMPET, SEQ, CODIGOESTAB, "
                          "CLASSIFORGAN, VALORBRUTO, PERCIRRF) VALUES (") +
              v + ", 1.5)");
  }
  static krwhost::RunResult Rodar(ParamValues p) {
    return krwtest::RunReport("krolOROutraEmpPgto", std::string(), p);
  }
  // Has to precede tx, which needs an open database when it is built.
  struct Banco {
    Banco() { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  } banco;
  krwtest::TestTransaction tx;
};

TEST_F(OutraEmpPgto, ColumnBlocksByTipoEverywhere) {
  struct Caso {
    const char* tipo;
    std::vector<int> secoes;  // page headings, detail, totals
  };
  // Empty is the default 1: both blocks in the headings, lines and totals.
  for (const Caso& c : {Caso{"2", {14, 17, 8, 15, 9, 16}}, Caso{"", {11, 14, 17, 8, 12, 15, 9, 13, 16}},
                        Caso{"1", {11, 14, 17, 8, 12, 15, 9, 13, 16}}, Caso{"3", {11, 17, 8, 12, 9, 13}}}) {
    // Company 2 has one payment, so each section of the chosen blocks shows up exactly once.
    const auto r = Rodar({{"pQuebra", "1"}, {"pCodigoEmpresa", "2"}, {"pTipo", c.tipo}});
    EXPECT_EQ(Secoes(r), c.secoes) << "pTipo '" << c.tipo << "'";
  }
}

// Each total stands under its column: the same cells and alignment as the
// lines' figure, printed whole.
TEST_F(OutraEmpPgto, TotalsUnderTheirColumns) {
  // Seven integer digits with separators take twelve characters, which puts the width check below
  // to use.
  tx.Exec("UPDATE OUTRAEMPPGTO SET VALORBRUTO = 1234567.89 WHERE CODIGOEMPRESA = 2");
  const auto r = Rodar({{"pQuebra", "1"}, {"pCodigoEmpresa", "2"}, {"pTipo", "1"}});
  const std::pair<const char*, const char*> pares[] = {
      {"ValorBruto1", "etqC1"},      {"BaseGPS", "etqC12"},        {"GPSValor", "etqC2"},
      {"BaseIRRF", "etqC3"},         {"IRRetido", "etqC4"},        {"PercIRRF", "etqC11"},
      {"BaseSat15Anos", "etqC5"},    {"ValorSat15Anos", "etqC6"},  {"BaseSat20Anos", "etqC7"},
      {"ValorSat20Anos", "etqC8"},   {"BaseSat25Anos", "etqC9"},   {"ValorSat25Anos", "etqC10"}};
  // Gives the first object of that name on any page, or null. The pointer looks into r, so it is
  // valid only while r lives.
  auto achar = [&r](const char* nome) -> const krw::PrintedObject* {
    for (const auto& p : r.Document.Pages)
      for (const auto& s : p.Sections)
        for (const auto& o : s.Objects)
          if (o.Name == nome) return &o;
    return nullptr;
  };
  for (const auto& [linha, total] : pares) {
    const auto* l = achar(linha);
    const auto* t = achar(total);
    // Stops the test on a missing object before the pointers are used.
    ASSERT_TRUE(l && t) << linha;
    // Right edges are compared, not starting columns, because a total's cell may be wider than the
    // line's.
    EXPECT_EQ(t->Column + t->Width, l->Column + l->Width) << total;
    EXPECT_EQ(t->Alignment, "right") << total;
    EXPECT_LE(static_cast<int>(t->Text.size()), t->Width) << total << " '" << t->Text << "'";
  }
  EXPECT_EQ(achar("etqC1")->Text, "1.234.567,89");
}

TEST_F(OutraEmpPgto, ByNameAlfaBeforeBetaEachInCompetenceAndSequence) {
  struct Caso {
    const char* ordem;
    Linhas empresas, seqs;
  };
  for (const Caso& c : {Caso{"1", {"1119", "1119", "1118", "1118"}, {"1", "1", "1", "2"}},
                        Caso{"0", {"1118", "1118", "1119", "1119"}, {"1", "2", "1", "1"}}}) {
    const auto r = Rodar({{"pQuebra", "1"}, {"pCodigoEmpresa", "1"}, {"poStep_1", c.ordem}});
    EXPECT_EQ(Textos(r, 8, "CodigoOutEmp"), c.empresas) << c.ordem;
    EXPECT_EQ(Textos(r, 8, "Seq"), c.seqs) << c.ordem;
    // Both Alfa rows have sequence 1, so only the competence shows that January precedes February.
    if (c.ordem[0] == '1') {
      EXPECT_EQ(Textos(r, 8, "Compet")[0], "01/01/2030");
    }
    // The totals of the amounts; no rate without an income-tax base.
    EXPECT_EQ(SemBrancos(Textos(r, 13, "etqC1").back()), "1.000,00");
    EXPECT_EQ(Textos(r, 13, "etqC11").back(), "");
  }
}

// A group's rate is its withholding over its base, not the sum of the
// lines' rates: three payments at 1,5 % total 1,50 (a fourth at 3 % on a
// tenth of the base moves it to 1,64).
TEST_F(OutraEmpPgto, GroupRateIsItsWithholdingOverItsBase) {
  // With the base equal to the amount, company 1 has 15 withheld on 1000, which is 1.50, whereas
  // its four lines' rates would add up to 6.
  tx.Exec("UPDATE OUTRAEMPPGTO SET BASEIRRF = VALORBRUTO, IRRETIDO = VALORBRUTO * 0.015 WHERE CODIGOEMPRESA = 1");
  auto r = Rodar({{"pQuebra", "1"}, {"pCodigoEmpresa", "1"}});
  EXPECT_EQ(SemBrancos(Textos(r, 13, "etqC11").back()), "1,50");
  // 10.000,00 at 1,5 % and 1.000,00 at 3 %: 180,00 / 11.000,00 = 1,636 %.
  tx.Exec("DELETE FROM OUTRAEMPPGTO WHERE CODIGOEMPRESA = 1 AND SEQ = 2");
  // Clearing every row first keeps Alfa's February payment out of the group's base, so only the
  // two rows set next count.
  tx.Exec("UPDATE OUTRAEMPPGTO SET BASEIRRF = 0, IRRETIDO = 0 WHERE CODIGOEMPRESA = 1");
  tx.Exec("UPDATE OUTRAEMPPGTO SET BASEIRRF = 10000, IRRETIDO = 150 WHERE CODIGOEMPRESA = 1 AND CODIGOOUTEMP = 1118");
  tx.Exec("UPDATE OUTRAEMPPGTO SET BASEIRRF = 1000, IRRETIDO = 30, PERCIRRF = 3 WHERE CODIGOEMPRESA = 1 AND "
          "CODIGOOUTEMP = 1119 AND COMPET = DATE '2030-01-01'");
  r = Rodar({{"pQuebra", "1"}, {"pCodigoEmpresa", "1"}});
  EXPECT_EQ(SemBrancos(Textos(r, 13, "etqC11").back()), "1,64");
}

TEST_F(OutraEmpPgto, CompanyStartsAPageWithItsNumberRestartedEstablishmentDoesNot) {
  // Break level min(1, 2) + 2 = 3 is the company, so establishment 2 of company 1 stays on the
  // first page.
  const auto r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "1"}});
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  EXPECT_EQ(r.Document.Pages[1].Number, 1);
  // The opening company gets no heading of its own; a company heading appears only when company 2
  // follows.
  EXPECT_EQ(Textos(r, 10, "etqR1"),
            (Linhas{"   Filial: 1 - Matriz Curitiba", "    Filial: 2 - Filial Ponta Grossa",
                    " Empresa: 2 - Colégio Ipê S/A", "    Filial: 1 - Unidade Paulista"}));
  // Groups close from the inside out: the establishment's total comes before its company's.
  EXPECT_EQ(Textos(r, 9, "etqR0"),
            (Linhas{"   Total da Filial: 1 - Matriz Curitiba", "   Total da Filial: 2 - Filial Ponta Grossa",
                    "Total da Empresa: 1 - Comercial Araucária Ltda",
                    "   Total da Filial: 1 - Unidade Paulista", "Total da Empresa: 2 - Colégio Ipê S/A"}));
}

TEST_F(OutraEmpPgto, EmptyQueryInstallsNoHeadingHandler) {
  const auto r = Rodar({{"pCodigoEmpresa", "99"}});
  EXPECT_TRUE(r.Messages.empty());
  // Nothing but section 0 comes out: the run returned before the column headings could be
  // attached.
  EXPECT_EQ(Secoes(r), std::vector<int>{0});
}

}  // namespace
