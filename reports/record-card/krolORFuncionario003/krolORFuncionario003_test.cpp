// The teacher class types listing on the test database: the disability
// text, class types in force with hours and values, teachers without an
// active class type, and the group headers and page breaks.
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

// Flattens the document into page and section pairs, so one comparison checks print order and page
// together. Sections below 8 are dropped; the expected lists hold only the block sections and the
// group header 14.
Sequencia Bandas(const krw::Document& doc) {
  Sequencia s;
  for (size_t p = 0; p < doc.Pages.size(); ++p)
    for (const auto& sec : doc.Pages[p].Sections)
      if (sec.Number >= 8) s.emplace_back(static_cast<int>(p), sec.Number);
  return s;
}

class Funcionario003 : public ::testing::Test {
 protected:
  // The tables start without rows, so the expected lists depend on nothing but what Dados inserts.
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }

  // One employee with one contract. The entries of deficiencias are column names of FUNCIONARIO,
  // each set to 1.
  struct TContrato {
    int contrato;
    const char* nome;
    int estab;
    const char* organ;
    int formaCalculo;
    std::vector<const char*> deficiencias;
  };
  // Uses the contract number as the person's code as well. All rows start on 02/01/2024, before
  // the emission date of the runs, so they are in force.
  static void Contrato(krwtest::TestTransaction& tx, const TContrato& c) {
    tx.Insert("FUNCIONARIO", {{"CODIGOFUNC", c.contrato}, {"NOMEFUNC", c.nome}});
    // A column name cannot be bound as a parameter, so it is written into the statement, while the
    // person's code is bound.
    for (const char* d : c.deficiencias)
      tx.Exec(std::string("UPDATE FUNCIONARIO SET ") + d + " = 1 WHERE CODIGOFUNC = :C", c.contrato);
    tx.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", 1},
                               {"CODIGOFUNCCONTR", c.contrato},
                               {"CODIGOFUNC", c.contrato},
                               {"NOMEFUNC", c.nome},
                               {"DATAADM", rtl::EncodeDate(2024, 1, 2)},
                               {"FORMACALCULO", c.formaCalculo}});
    tx.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", 1},
                            {"CODIGOFUNCCONTR", c.contrato},
                            {"DATATRANSF", rtl::EncodeDate(2024, 1, 2)},
                            {"CODIGOESTAB", c.estab},
                            {"CLASSIFORGAN", c.organ}});
    // Date and SEQ 1 form the key that the class value row in Dados must repeat to be joined to
    // this salary.
    tx.Insert("FUNCSALARIO", {{"CODIGOEMPRESA", 1},
                              {"CODIGOFUNCCONTR", c.contrato},
                              {"DATAINICIAL", rtl::EncodeDate(2024, 1, 2)},
                              {"SEQ", 1},
                              {"TIPOSALARIO", 3}});
  }
  // Hours are given in minutes, day and night apart. A status other than 1 keeps the row out of
  // all the listing's class type lines.
  static void TipoAula(krwtest::TestTransaction& tx, int contrato, int tipo, int status, int diurna,
                       int noturna) {
    tx.Insert("FUNCCONTRATOPROF", {{"CODIGOEMPRESA", 1},
                                   {"CODIGOFUNCCONTR", contrato},
                                   {"DATAINICIAL", rtl::EncodeDate(2024, 1, 2)},
                                   {"CODIGOPROFTIPOAULA", tipo},
                                   {"QTDEHORADIURNA", diurna},
                                   {"QTDEHORANOTURNA", noturna},
                                   {"STATUS", status}});
  }
  // Establishment 1 holds Ana (no flag, not a teacher), Bia (a teacher with
  // two class types, one valued) and Caio (only rehabilitated; a teacher
  // whose class type is not active) in unit 01.02; establishment 2 holds
  // Duda (physical and hearing) in unit 02.
  static void Dados(krwtest::TestTransaction& tx) {
    tx.Insert("EMPRESA", {{"CODIGOEMPRESA", 1}, {"NOMEEMPRESA", "Escola"}});
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Centro"}});
    tx.Insert("ESTAB", {{"CODIGOEMPRESA", 1}, {"CODIGOESTAB", 2}, {"NOMEESTAB", "Bairro"}});
    tx.Insert(
        "ORGANOGRAMA",
        {{"CODIGOEMPRESA", 1}, {"CLASSIFORGAN", "01.02"}, {"DESCRORGAN", "Docência"}, {"CODIGOESTAB", 1}});
    tx.Insert("ORGANOGRAMA",
              {{"CODIGOEMPRESA", 1}, {"CLASSIFORGAN", "02"}, {"DESCRORGAN", "Apoio"}, {"CODIGOESTAB", 2}});
    tx.Insert("PROFTIPOAULA",
              {{"CODIGOEMPRESA", 1}, {"CODIGOPROFTIPOAULA", 1}, {"DESCRPROFTIPOAULA", "Regular"}});
    tx.Insert("PROFTIPOAULA",
              {{"CODIGOEMPRESA", 1}, {"CODIGOPROFTIPOAULA", 2}, {"DESCRPROFTIPOAULA", "Extra"}});
    // The fifth value is FORMACALCULO: the listing's statements take 2 and 3 as teachers, so Ana
    // and Duda, with 1, can have no class type line.
    Contrato(tx, {1, "Ana", 1, "01.02", 1, {}});
    Contrato(tx, {2, "Bia", 1, "01.02", 2, {}});
    Contrato(tx, {3, "Caio", 1, "01.02", 3, {"DEFREABILITADO"}});
    Contrato(tx, {4, "Duda", 2, "02", 1, {"DEFFISICA", "DEFAUDITIVA"}});
    // 1200 and 30 minutes add up to 1230, printed as 20:30; the 90 of the next row print as 01:30.
    TipoAula(tx, 2, 1, 1, 1200, 30);
    TipoAula(tx, 2, 2, 1, 90, 0);
    // Caio passes the FORMACALCULO condition with 3, but status 0 leaves him without a class type
    // in force.
    TipoAula(tx, 3, 1, 0, 600, 0);
    // Only class type 1 gets a value, so Bia's second line has to print with an empty one.
    tx.Insert("FUNCSALARIOPROF", {{"CODIGOEMPRESA", 1},
                                  {"CODIGOFUNCCONTR", 2},
                                  {"CODIGOPROFTIPOAULA", 1},
                                  {"DATAINICIAL", rtl::EncodeDate(2024, 1, 2)},
                                  {"VALORAULA", 1234.5},
                                  {"SEQFUNCSALARIO", 1}});
  }
  // The emission date is fixed at 31/05/2024, after every date inserted. The group and page break
  // parameters are passed as text, as the listing reads them.
  static krwhost::RunResult Rodar(const std::string& quebra, const std::string& quebraPagina) {
    return krwtest::RunReport(
        "krolORFuncionario003", std::string(),
        {{"pDataEmissao", "31/05/2024"}, {"pQuebra", quebra}, {"pQuebraPagina", quebraPagina}});
  }
};

// Checks the blocks with the company as the only level, so there is one header, 14, at the start
// and everything stands on page 0.
TEST_F(Funcionario003, EmployeeBlocks) {
  krwtest::TestTransaction tx;
  Dados(tx);
  auto r = Rodar("0", "0");
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 8, "etqNome"), (Textos{"Ana", "Bia", "Caio", "Duda"}));
  // The label prints even without a flag. Duda's two flags are joined by a slash, in the listing's
  // own order.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etqDeficiencia"),
            (Textos{"Deficiência: ", "Deficiência: ", "Deficiência: Reab", "Deficiência: Fis/Aud"}));
  // Ana, Caio (class type not active) and Duda print the alternative line;
  // Bia her two class types, the second without a value row.
  EXPECT_EQ(Bandas(r.Document), (Sequencia{{0, 14},
                                           {0, 8},
                                           {0, 9},
                                           {0, 10},
                                           {0, 13},
                                           {0, 8},
                                           {0, 9},
                                           {0, 11},
                                           {0, 12},
                                           {0, 12},
                                           {0, 13},
                                           {0, 8},
                                           {0, 9},
                                           {0, 10},
                                           {0, 13},
                                           {0, 8},
                                           {0, 9},
                                           {0, 10},
                                           {0, 13}}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 12, "etqTipoAula"), (Textos{"Regular", "Extra"}));
  // Both lines have hours, the second from day minutes alone.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 12, "etqHoras"),
            (Textos{"20:30 por Semana", "01:30 por Semana"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 12, "etqValor"), (Textos{"R$ 1.234,50", ""}));
}

// Each case pairs a grouping with a page break level and gives the headers in print order and the
// number of pages. A deeper level is indented by two more spaces.
TEST_F(Funcionario003, GroupHeadersAndPageBreaks) {
  krwtest::TestTransaction tx;
  Dados(tx);
  const struct {
    const char* quebra;
    const char* pagina;
    Textos cabecalhos;
    size_t paginas;
  } casos[] = {
      // Company level only: an establishment page break has no level.
      {"0", "1", {"Empresa: 1 - Escola"}, 1},
      {"1", "1", {"Empresa: 1 - Escola", "  Filial: 1 - Centro", "  Filial: 2 - Bairro"}, 2},
      {"1", "0", {"Empresa: 1 - Escola", "  Filial: 1 - Centro", "  Filial: 2 - Bairro"}, 1},
      {"2",
       "2",
       {"Empresa: 1 - Escola", "  Filial: 1 - Centro", "    Organograma: 01.02 - Docência",
        "  Filial: 2 - Bairro", "    Organograma: 02 - Apoio"},
       2},
  };
  for (const auto& c : casos) {
    // Puts the pair, such as "1/0", into a failure's text, since all the cases share the same two
    // checks.
    SCOPED_TRACE(std::string(c.quebra) + "/" + c.pagina);
    auto r = Rodar(c.quebra, c.pagina);
    EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 14, "etqGrupo"), c.cabecalhos);
    // In the last case the unit changes only where the establishment does, from 01.02 to 02, so
    // breaking by unit gives two pages as well.
    EXPECT_EQ(r.Document.Pages.size(), c.paginas);
  }
}

}  // namespace
