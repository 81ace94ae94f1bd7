// The DIRF audit of alimony beneficiaries through the host path, on fixture
// companies 1080 and 1081 paid in 2030.
#include "krolORBeneficiarioPensaoJudicialXDIRFGraf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/Kfracontrole.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using krolORBeneficiarioPensaoJudicialXDIRFGraf::TkrolORBeneficiarioPensaoJudicialXDIRFGraf;
using rtl::Variant;
using Textos = std::vector<std::string>;

// The report definition is read from the plugins folder of the build, so it must have been placed
// there before the tests run.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORBeneficiarioPensaoJudicialXDIRFGraf.json");
}

// Texts one object printed in one section over the whole document, in print order; the tests
// compare whole lists, so order and count matter too.
Textos Objeto(const krwhost::RunResult& r, int secao, const std::string& objeto) {
  return krwtest::TextosDoObjeto(r.Document, secao, objeto);
}

Variant Data(int a, int m, int d) { return Variant(rtl::EncodeDate(a, m, d)); }
const Variant Nulo = Variant::Null();

// Each test inserts its own contracts and beneficiaries through a transaction object that lives
// from SetUp to TearDown.
class BeneficiarioDIRF : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tx = std::make_unique<krwtest::TestTransaction>();
    for (int e : {1080, 1081}) {
      tx->Insert("EMPRESA", {{"CODIGOEMPRESA", e}, {"NOMEEMPRESA", "Empresa " + std::to_string(e)}});
      // No street type or municipality is given, so these tests also depend on the outer joins: an
      // inner join would drop every beneficiary.
      tx->Insert("ESTAB", {{"CODIGOEMPRESA", e}, {"CODIGOESTAB", 1}, {"NOMEESTAB", "Sede"},
                           {"INSCRFEDERAL", "11222333000181"}});
    }
  }
  void TearDown() override { tx.reset(); }
  // A contract (person 350 + contract) with one beneficiary paid in March
  // 2030 (pago) and the beneficiary's registration.
  void Benef(int empresa, int contrato, int benef, const std::string& nome, const Variant& nasc,
             const Variant& parentesco, const Variant& cpf, const Variant& fim = Nulo, bool pago = true) {
    const int pessoa = 350 + contrato;
    // Beneficiary 1 brings the contract with it, so a test must add it before the others of that
    // contract. The person number derives from the contract alone, so contract numbers should not
    // repeat across companies.
    if (benef == 1) {
      tx->Insert("FUNCIONARIO", {{"CODIGOFUNC", pessoa}, {"NOMEFUNC", "Empregado " + std::to_string(contrato)}});
      tx->Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", pessoa},
                                  {"NOMEFUNC", "Empregado " + std::to_string(contrato)},
                                  {"DATAADM", Data(2020, 1, 1)}});
      tx->Insert("FUNCLOCAL", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato},
                               {"DATATRANSF", Data(2020, 1, 1)}, {"CODIGOESTAB", 1}});
    }
    tx->Insert("PENSAOJUD", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOBENEF", benef},
                             {"NOMEBENEF", nome}, {"DATANASC", nasc}, {"PARENTESCO", parentesco},
                             {"CPFBENEF", cpf}, {"DATAFINAL", fim}});
    // Without this row the payment condition of the query fails and the beneficiary is never
    // audited.
    if (pago)
      tx->Insert("CALCULOPENSAO", {{"CODIGOEMPRESA", empresa}, {"CODIGOPERCALCULO", 0}, {"CODIGOFUNCCONTR", contrato},
                                   {"SEQ", benef}, {"CODIGOEVENTO", 120}, {"VALOR", 100.0},
                                   {"CODIGOBENEF", benef}, {"DATAPGTO", Data(2030, 3, 5)}});
  }
  // Runs the whole report as the host does. listar takes the item numbers of the check list,
  // separated by semicolons.
  krwhost::RunResult Rodar(const std::string& listar, const std::string& empresas = "1080;1081") {
    return krwtest::RunReport("krolORBeneficiarioPensaoJudicialXDIRFGraf", Definicao(),
                              {{"pAnoBase", "31/12/2030"}, {"pListar", listar}, {"pCodigoEmpresa", empresas}});
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
};

// One beneficiary for each side of each limit, with base year 2030: 2030 - 2013 = 17 against 2030
// - 2012 = 18, and an end on 1 January against one on 2 January.
TEST_F(BeneficiarioDIRF, FullAuditRules) {
  const Variant cpf("123.456.789-09");
  Benef(1080, 1, 1, "Completo", Data(1990, 1, 1), "01", cpf);                       // nothing missing
  Benef(1080, 1, 2, "Sem nada", Nulo, "01", Nulo);                                  // birth date case
  Benef(1080, 1, 3, "Dezessete", Data(2013, 12, 31), "01", Nulo);                   // 17: no CPF needed
  Benef(1080, 1, 4, "Dezoito", Data(2012, 1, 1), "01", Variant("000.000.000-00"));  // 18: CPF blank
  Benef(1080, 1, 5, "Noventa e nove", Data(1990, 1, 1), "99", cpf);                 // relationship blank
  Benef(1080, 1, 6, "Acabou", Nulo, Nulo, Nulo, Data(2030, 1, 1));                  // ended on the first day
  Benef(1080, 1, 7, "Continua", Data(1990, 1, 1), "03", Nulo, Data(2030, 1, 2));    // still running on the 2nd
  Benef(1080, 1, 8, "Sem pagamento", Nulo, Nulo, Nulo, Nulo, false);

  auto r = Rodar("4");
  // Four of eight remain. "Completo" and "Dezessete" pass the audit; "Acabou" and "Sem pagamento"
  // never leave the query.
  EXPECT_EQ(Objeto(r, 11, "etiBeneficiario"), (Textos{"Sem nada", "Dezoito", "Noventa e nove", "Continua"}));
  // "Sem nada" was marked for its birth date, yet its missing CPF shows as well.
  EXPECT_EQ(Objeto(r, 11, "etiCPF"), (Textos{"Em Branco", "Em Branco", "123.456.789-09", "Em Branco"}));
  EXPECT_EQ(Objeto(r, 11, "etiDataNascimento"), (Textos{"Em Branco", "01/01/2012", "01/01/1990", "01/01/1990"}));
  EXPECT_EQ(Objeto(r, 11, "etiParentesco"), (Textos{"Filho/Filha", "Filho/Filha", "Em Branco", "Pai/Mãe"}));
  // Both totals print in section 13: first the employee's, then the company's.
  EXPECT_EQ(Objeto(r, 13, "etiTotal"), (Textos{"4", "4"}));
  EXPECT_EQ(Objeto(r, 1, "etiTitulo"), Textos{"Beneficiários de pensão judicial - Auditoria DIRF"});
}

// A kinship longer than its column wraps: its line takes the lines the text
// needs and the next beneficiary starts below them.
TEST_F(BeneficiarioDIRF, LongKinshipWrapsInItsColumn) {
  Benef(1080, 1, 1, "Ex-mulher", Nulo, "22", Nulo);  // "Ex-cônjuge que Receba Pensão de Alimentos"
  Benef(1080, 1, 2, "Filho", Nulo, "01", Nulo);
  auto r = Rodar("4");
  std::vector<std::pair<int, int>> linhas;  // (first line, height) of each beneficiary
  for (const auto& pg : r.Document.Pages)
    for (const auto& sec : pg.Sections)
      if (sec.Number == 11) linhas.emplace_back(sec.FirstLine, sec.Height);
  // Stops the test here if a line is missing, since the checks below index both entries.
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].second, 2);
  // The second line starts two below the first and is one line high again, so the height does not
  // carry over from the wrapped row.
  EXPECT_EQ(linhas[1], std::make_pair(linhas[0].first + 2, 1));
}

TEST_F(BeneficiarioDIRF, SingleChecksListOnceWithoutTheDataColumns) {
  // Fails both chosen checks but may appear only once.
  Benef(1080, 1, 1, "Sem parentesco nem CPF", Data(1990, 1, 1), Nulo, Nulo);
  // Ten years old in 2030: the full audit would let the missing CPF pass, the single check does
  // not.
  Benef(1080, 1, 2, "Sem CPF", Data(2020, 1, 1), "01", Nulo);
  auto r = Rodar("1;3");
  EXPECT_EQ(Objeto(r, 11, "etiBeneficiario"), (Textos{"Sem parentesco nem CPF", "Sem CPF"}));
  // The lines do print, with blank text in the data columns.
  EXPECT_EQ(Objeto(r, 11, "etiCPF"), (Textos{"", ""}));
  // No data columns, no captions over them; the DIRF check shows both.
  EXPECT_TRUE(Objeto(r, 10, "Etiqueta24").empty());
  EXPECT_TRUE(Objeto(r, 10, "Etiqueta26").empty());
  EXPECT_EQ(Objeto(Rodar("4"), 10, "Etiqueta24"), Textos{"CPF"});
  // Only the relationship check: the minor without CPF is not asked about.
  r = Rodar("3");
  EXPECT_EQ(Objeto(r, 11, "etiBeneficiario"), Textos{"Sem parentesco nem CPF"});
}

// No contract is flagged, so neither a company heading nor a beneficiary line may appear.
TEST_F(BeneficiarioDIRF, NothingFlaggedPrintsNothing) {
  Benef(1080, 1, 1, "Completo", Data(1990, 1, 1), "01", Variant("123.456.789-09"));
  auto r = Rodar("4");
  EXPECT_TRUE(Objeto(r, 12, "etiQuebra").empty());
  EXPECT_TRUE(Objeto(r, 11, "etiBeneficiario").empty());
}

// Two contracts in the first company and one in the second show the difference between the
// employee count and the company count.
TEST_F(BeneficiarioDIRF, EachCompanyEndsItsPageAndRestartsItsCount) {
  Benef(1080, 1, 1, "A", Nulo, "01", Nulo);
  Benef(1080, 1, 2, "B", Nulo, "01", Nulo);
  Benef(1080, 2, 1, "C", Nulo, "01", Nulo);
  // Contract 3, not 1, because the helper derives the person from the contract number.
  Benef(1081, 3, 1, "D", Nulo, "01", Nulo);
  auto r = Rodar("4");
  EXPECT_EQ(Objeto(r, 12, "etiQuebra"), (Textos{"Empresa: Empresa 1080", "Empresa: Empresa 1081"}));
  EXPECT_EQ(Objeto(r, 9, "etiEmpregado"), (Textos{"Empregado 1", "Empregado 2", "Empregado 3"}));
  EXPECT_EQ(Objeto(r, 13, "etiTotalTitulo"),
            (Textos{"Total de Beneficiários: ", "Total de Beneficiários: ", "Total da Empresa: ",
                    "Total de Beneficiários: ", "Total da Empresa: "}));
  // Contract counts 2 and 1 add up to 3 for company 1080; company 1081 starts again and totals 1.
  EXPECT_EQ(Objeto(r, 13, "etiTotal"), (Textos{"2", "1", "3", "1", "1"}));
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  // Page two closes with the company total, and no empty page follows it.
  EXPECT_EQ(r.Document.Pages[1].Sections.back().Number, 13);
  // The page header changes with the company: ImprimirEmpresa sets it again before the second
  // company's lines.
  EXPECT_EQ(Objeto(r, 1, "etiEmpresa"), (Textos{"1080 - Empresa 1080", "1081 - Empresa 1081"}));
}

// Needs no beneficiaries: the title is a static function, and the check rules are exercised on the
// control directly.
TEST(BeneficiarioDIRFTitulo, TitlesAndCheckListRules) {
  struct Caso {
    const char* listar;
    const char* titulo;
  } casos[] = {{"4", "Auditoria DIRF"},        {"1;4", "Auditoria DIRF"},       {"1;2;3", "CPF, Nascimento e Parentesco"},
               {"1;2", "CPF e Nascimento"},    {"2;3", "Nascimento e Parentesco"}, {"1;3", "CPF e Parentesco"},
               {"1", "CPF"},                   {"2", "Nascimento"},             {"3", "Parentesco"},
               {"", ""}};
  for (const auto& c : casos) EXPECT_EQ(TkrolORBeneficiarioPensaoJudicialXDIRFGraf::TextoTitulo(c.listar), c.titulo);

  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  // Declared before the report object, which holds a pointer to it, so it is destroyed after it.
  Krwclass::TkrwReport rep(Definicao());
  TkrolORBeneficiarioPensaoJudicialXDIRFGraf r(&rep);
  auto& params = rep.GetParams();
  auto* lista = dynamic_cast<Kfracontrole::TkFraCtrlNDCheckListBox*>(params.EdFindFieldControl("pListar"));
  ASSERT_NE(lista, nullptr);
  // Sets the list, reports the change as the parameter panel would, and returns what the rules
  // left ticked.
  auto marcar = [&](const char* valor) {
    lista->SetAsString(valor);
    r.DoParamChange(lista, &params.Param("pListar"));
    return lista->GetAsString();
  };
  EXPECT_EQ(marcar("1;2"), "1;2");  // single checks stay
  EXPECT_EQ(marcar("4"), "4");
  EXPECT_EQ(marcar("1;4"), "");  // item 4 with item 1: all four unticked
  EXPECT_EQ(marcar("3;4"), "");
}

}  // namespace
