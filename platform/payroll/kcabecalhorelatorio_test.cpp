/*
 * Prints a report of two companies and checks the header text on each page. The fixture inserts
 * the companies and an establishment, and Imprimir then loads each company with Executar, prints
 * its row and ends the page. Printing a page header raises the after-section event, which hands
 * control back to ImpressaoCabecalho. Cabecalhos finally picks the header lines out of the
 * finished document.
 */
#include "payroll/Kcabecalhorelatorio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDatabase.h"

namespace {

using rtl::Variant;

// Section 1 is the two-line header, whose bracketed names are the report variables, and section 8
// is the row. Cabecalhos and the event handler look for 1, and Imprimir prints 8, so the numbers
// have to change together.
krw::ReportDefinition Definicao() {
  krw::ReportDefinition def;
  def.Name = "teste";
  def.Variables = {"pNomeEmpresa", "pInscricaoFederal", "pEnderecoEmpresa"};
  krw::SectionDef cab;
  cab.Number = 1;
  cab.Role = "header";
  cab.Height = 2;
  cab.Objects = {{"lNome", "label", 0, 0, 0, "[pNomeEmpresa] | [pInscricaoFederal]"},
                 {"lEnd", "label", 1, 0, 0, "[pEnderecoEmpresa]"}};
  krw::SectionDef linha;
  linha.Number = 8;
  linha.Objects = {{"lLinha", "label", 0, 0, 0, "linha"}};
  def.Sections = {cab, linha};
  return def;
}

// The header lines of each page, in order.
std::vector<std::string> Cabecalhos(const krw::Document& doc) {
  std::vector<std::string> r;
  for (const auto& p : doc.Pages)
    for (const auto& s : p.Sections)
      if (s.Number == 1)
        for (const auto& o : s.Objects) r.push_back(std::to_string(p.Number) + ": " + o.Text);
  return r;
}

class CabecalhoTest : public ::testing::Test {
 protected:
  // The tx member is constructed with the fixture object, before SetUp runs, so the database is
  // opened at suite level, ahead of it.
  static void SetUpTestSuite() { krwtest::OpenTestDatabase(); }
  void SetUp() override {
    // The company row holds just the municipality's code; the name Curitiba in its address line
    // comes from this row.
    tx.Insert("MUNICIPIO", {{"CODIGOMUNIC", 4106902}, {"NOMEMUNIC", "Curitiba"}, {"SIGLAESTADO", "PR"}});
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Comercial Araucária Ltda"}, {"TIPOINSCR", 1},
                          {"INSCRFEDERAL", "11222333000181"}, {"ENDERECO", "Rua XV de Novembro"},
                          {"NUMERO", "1000"}, {"BAIRRO", "Centro"}, {"CODIGOMUNIC", 4106902},
                          {"SIGLAESTADO", "PR"}, {"CEP", "80020-310"}});
    // Without address fields the second header line is expected empty. TIPOINSCR 3 shows the
    // number as a CPF, where 1 shows a CNPJ.
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 2}, {"NOMEEMPRESA", "João da Silva"}, {"TIPOINSCR", 3},
                          {"INSCRFEDERAL", "12345678909"}});
    // There is no district or municipality here, so the address line stops after "Avenida do
    // Batel, 50".
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 2}, {"NOMEESTAB", "Filial Batel"}, {"TIPOINSCR", 1},
                        {"INSCRFEDERAL", "11222333000262"}, {"ENDERECO", "Avenida do Batel"}, {"NUMERO", "50"}});
  }

  // One row per company, each on its own page; section 1's after-section
  // event calls ImpressaoCabecalho as the reports do.
  krw::Document Imprimir(std::string_view estab, int& impressoes) {
    Krwclass::TkrwReport rep(Definicao());
    Kcabecalhorelatorio::TkCabecalhoRelatorio cab(&rep, false, false, false, false, false,
                                                  rtl::VarArrayOf({Variant(8), Variant(8)}), -1, 1, 1, estab, "",
                                                  false);
    // The handler holds cab by reference, so the printing has to be finished before this method
    // returns.
    rep.OnAfterSection.Set(this, [&](Krwclass::TkrwReport*, int secao) {
      if (secao == 1) cab.ImpressaoCabecalho();
    });
    for (int empresa : {1, 2}) {
      // The company is loaded before its row prints, because that row opens the page and so brings
      // out the header.
      cab.Executar(empresa);
      rep.RepPrintSection(8);
      // Marks the page as ended, which puts the next company's row on a new page with its own
      // header.
      rep.SetCSLIsPageEnd(true);
    }
    rep.FinalizarDocumento();
    impressoes = cab.Impressoes();
    return rep.Document();
  }

  krwtest::TestTransaction tx;
};

TEST_F(CabecalhoTest, EachPageShowsItsCompanyOnce) {
  int impressoes = 0;
  const krw::Document doc = Imprimir("", impressoes);
  EXPECT_EQ(Cabecalhos(doc),
            (std::vector<std::string>{
                "1: Comercial Araucária Ltda | CNPJ: 11.222.333/0001-81",
                "1: Rua XV de Novembro, 1000 - Centro - Curitiba/PR - CEP 80020-310",
                "2: João da Silva | CPF: 123.456.789-09",
                "2: ",
            }));
  EXPECT_EQ(impressoes, 2);
}

TEST_F(CabecalhoTest, SingleEstablishmentGivesItsRegistrationAndAddress) {
  int impressoes = 0;
  // The blanks around the code do not keep it from being read as the single establishment 2.
  const krw::Document doc = Imprimir(" 2 ", impressoes);
  // Ends the test if lines are missing, as the indexing below would otherwise read past the end.
  ASSERT_GE(Cabecalhos(doc).size(), 2u);
  EXPECT_EQ(Cabecalhos(doc)[0], "1: Comercial Araucária Ltda | CNPJ: 11.222.333/0002-62");
  EXPECT_EQ(Cabecalhos(doc)[1], "1: Avenida do Batel, 50");
  // An establishment list keeps the company's own data.
  EXPECT_EQ(Cabecalhos(Imprimir("1;2", impressoes))[0], "1: Comercial Araucária Ltda | CNPJ: 11.222.333/0001-81");
}

}  // namespace
