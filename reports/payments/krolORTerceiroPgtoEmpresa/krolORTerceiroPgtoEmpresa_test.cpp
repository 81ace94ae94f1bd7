// Payments to third parties by company through the host path, on fixture
// payments of companies 990 and 991: the analytic and synthetic groupings,
// the ceiling by competence, the other-company texts, page breaks, and the
// caption rules of the panel.
#include "krolORTerceiroPgtoEmpresa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "Renderers.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"

namespace {

using Textos = std::vector<std::string>;

// Each test starts from the same four payments, three for worker 13 and one for worker 14, runs
// the whole report and compares the printed sections as short texts. The expected totals in the
// tests follow from these rows, so a change in SetUp moves nearly all of them.
class TerceiroPgtoEmpresa : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    tx = std::make_unique<krwtest::TestTransaction>();
    // TIPOINSCR 1 here and 3 in the next company let the tests see both the "CNPJ" and the "CPF"
    // label in the company heading.
    tx->Insert("EMPRESA", {{"CODIGOEMPRESA", 990},
                           {"NOMEEMPRESA", "Empresa A"},
                           {"TIPOINSCR", 1},
                           {"INSCRFEDERAL", "11222333000181"}});
    tx->Insert("EMPRESA", {{"CODIGOEMPRESA", 991},
                           {"NOMEEMPRESA", "Empresa B"},
                           {"TIPOINSCR", 3},
                           {"INSCRFEDERAL", "12345678909"}});
    // Shares the number 990 with a company on purpose of the data only: the two live in separate
    // tables, and the expected texts tell them apart by name.
    tx->Insert("OUTRAEMPRESA",
               {{"CODIGOOUTEMP", 990}, {"NOMEOUTEMP", "Obra Norte"}, {"INSCRFEDERAL", "99888777000166"}});
    // Type 996 has INSS bands from 2023 and from 2024; type 997 has none.
    tx->Insert("TIPOCONTRATO", {{"CODIGOTIPOCONTR", 996},
                                {"DESCRTIPOCONTR", "Autônomo"},
                                {"TIPOCONTR", "11"},
                                {"CODIGOTABINSS", 996}});
    tx->Insert("TIPOCONTRATO", {{"CODIGOTIPOCONTR", 997},
                                {"DESCRTIPOCONTR", "Autônomo sem tabela"},
                                {"TIPOCONTR", "11"},
                                {"CODIGOTABINSS", 997}});
    // Two bands start on the same date in 2023, so a ceiling of 7.507,49 proves that the highest
    // limit wins over 1302.
    for (const auto& [inicio, limite] :
         {std::pair{rtl::EncodeDate(2023, 1, 1), 1302.0}, std::pair{rtl::EncodeDate(2023, 1, 1), 7507.49},
          std::pair{rtl::EncodeDate(2024, 1, 1), 7786.02}})
      tx->Insert("FAIXAINSS",
                 {{"DATAINICIAL", inicio}, {"CODIGOTABINSS", 996}, {"TIPOFAIXA", 1}, {"LIMITEATE", limite}});
    tx->Insert("TERCEIRO", {{"CODIGOTERC", 13},
                            {"NOMETERC", "Ana"},
                            {"CODIGOTIPOCONTR", 996},
                            {"CPFTERC", "111"},
                            {"PISTERC", "222"}});
    // Has no CPF or PIS, so the heading shows the labels with nothing after them, as in kBruno.
    tx->Insert("TERCEIRO", {{"CODIGOTERC", 14}, {"NOMETERC", "Bruno"}, {"CODIGOTIPOCONTR", 997}});
    // Worker 13 gets 100 + 200 + 300 = 600 gross and 15 income tax over two months and two
    // companies; only the 300 payment names an other company. Worker 14 gets a single 50.
    Pgto(990, 13, 2023, 12, 0, 100, 15);
    Pgto(990, 13, 2024, 1, 0, 200, 0);
    Pgto(991, 13, 2024, 1, 990, 300, 0);
    Pgto(990, 14, 2024, 1, 0, 50, 0);
  }
  void TearDown() override { tx.reset(); }
  // Inserts one payment dated the 5th of the month and its two service lines. SEQ is fixed at 1,
  // so each call needs its own combination of company, worker and month to stay a separate
  // payment.
  void Pgto(int empresa, int terc, int ano, int mes, int outEmp, double bruto, double ir) {
    const auto compet = rtl::EncodeDate(ano, mes, 1);
    tx->Insert("TERCEIROPGTO", {{"CODIGOEMPRESA", empresa},
                                {"CODIGOTERC", terc},
                                {"COMPET", compet},
                                {"SEQ", 1},
                                {"CODIGOOUTEMP", outEmp},
                                {"DATAPGTO", rtl::EncodeDate(ano, mes, 5)},
                                {"BASEGPS", bruto},
                                {"CONTRIBTERC", 1.0}});
    // The tests expect the value of service 9000 in the gross column and that of 9051 in the
    // income tax column.
    for (const auto& [servico, valor] : {std::pair{9000, bruto}, std::pair{9051, ir}})
      tx->Insert("TERCEIROPGTOSERVICO", {{"CODIGOEMPRESA", empresa},
                                         {"CODIGOTERC", terc},
                                         {"COMPET", compet},
                                         {"SEQ", 1},
                                         {"CODIGOSERVICO", servico},
                                         {"VALOR", valor},
                                         {"VALORRETIDO", 0}});
  }
  // One text per printed section from 8 on ("#" before a new page).
  static Textos Transcricao(krwtest::ParamValues p) {
    // Every transcript covers both companies and both months; a test adds only what it varies,
    // such as pListar or pCodigoTerc.
    p.emplace_back("pCodigoEmpresa", "990..991");
    p.emplace_back("pCompetIni", "01/12/2023");
    p.emplace_back("pCompetFin", "31/01/2024");
    auto r = krwtest::RunReport("krolORTerceiroPgtoEmpresa", std::string{}, p);
    // A message from the run fails the test, yet the transcript is still built and compared.
    EXPECT_TRUE(r.Messages.empty());
    Textos out;
    for (size_t pg = 0; pg < r.Document.Pages.size(); ++pg) {
      // The mark goes between pages, so the number of "#" is the number of page breaks, not of
      // pages.
      if (pg > 0) out.push_back("#");
      for (const auto& s : r.Document.Pages[pg].Sections) {
        // Returns the trimmed text of the first object with that name. A missing object gives "?",
        // which a comparison can tell from an object that printed blank.
        auto obj = [&](const char* n) {
          for (const auto& o : s.Objects)
            if (o.Name == n) return rtl::Trim(o.Text);
          return std::string("?");
        };
        // Each section keeps just the columns the tests compare: the INSS base and the
        // contribution are left out, and section 13 shows the gross amount without the income tax.
        // Other sections, such as page headings, are skipped.
        switch (s.Number) {
          case 8:
            out.push_back(obj("cabR0"));
            break;
          case 9:
            out.push_back("--");
            break;
          case 10:
            out.push_back(obj("detR0") + " | " + obj("detR1") + " | " + obj("detR2") + " | " + obj("detR5"));
            break;
          case 11:
            out.push_back(obj("empR0") + " | " + obj("empR1"));
            break;
          case 12:
            out.push_back(obj("totR0") + " | " + obj("totR2") + " | " + obj("totR5"));
            break;
          case 13:
            out.push_back(obj("sinR0") + " | " + obj("sinR1") + " | " + obj("sinR2"));
            break;
          default:
            break;
        }
      }
    }
    return out;
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
};

const std::string kAna = "Terceiro: 13 - Ana     CPF: 111     NIT: 222";
const std::string kBruno = "Terceiro: 14 - Bruno     CPF:      NIT:";

// Without a competence or company level, each line carries the company and the payment date
// itself, and each worker closes with a total and the section 9 mark.
TEST_F(TerceiroPgtoEmpresa, AnalyticByWorker) {
  EXPECT_EQ(Transcricao({{"pListar", "0"}, {"pQuebra", "0"}}),
            (Textos{kAna, "0990 - Empresa A | 05/12/2023 | 100,00 | 15,00",
                    "0990 - Empresa A | 05/01/2024 | 200,00 | 0,00",
                    "0991 - Empresa B | 05/01/2024 | 300,00 | 0,00", "Total para Terceiro | 600,00 | 15,00",
                    "--", kBruno, "0990 - Empresa A | 05/01/2024 | 50,00 | 0,00",
                    "Total para Terceiro | 50,00 | 0,00", "--"}));
}

// The base of the GPS is the payment's INSS base service line, as the
// self-employed payments listing reads it; the payment row's own column, left
// 0 where the service lines hold the amounts, is only the fall-back.
// A worker's name too long for its column is cut with a blank before the
// CPF column, on the printed page.
TEST_F(TerceiroPgtoEmpresa, LongNameLeavesABlankBeforeTheCpf) {
  // The synthetic listing by worker is used because it is the one that prints name and CPF side by
  // side on one line.
  tx->Exec("UPDATE TERCEIRO SET NOMETERC = 'Roberto Nascimento Prestador de Serviços Autônomos', "
           "CPFTERC = '22233344405' WHERE CODIGOTERC = 13");
  auto r = krwtest::RunReport("krolORTerceiroPgtoEmpresa", std::string{},
                              {{"pCodigoEmpresa", "990..991"}, {"pCompetIni", "01/12/2023"},
                               {"pCompetFin", "31/01/2024"}, {"pListar", "1"}, {"pQuebra", "0"}});
  // Checks the rendered text rather than the section objects, since the cut of the name is seen
  // only once columns are laid out.
  const std::string texto = krwhost::RenderText(r.Document);
  const auto linha = texto.find("0013 - Roberto");
  // Must stop the test here: without the line, the substr below would start out of range.
  ASSERT_NE(linha, std::string::npos) << texto;
  const std::string l = texto.substr(linha, texto.find('\n', linha) - linha);
  // The leading blank is part of the searched text, so a name running into the CPF fails, and so
  // does a CPF cut short.
  EXPECT_NE(l.find(" 22233344405"), std::string::npos) << l;
}

// Sets the payment's own column to 0 everywhere and gives one payment a service line of 90, so the
// 90,00 can come from nowhere else. The other three payments have no such line and show 0,00.
TEST_F(TerceiroPgtoEmpresa, GpsBaseFromTheServiceLines) {
  tx->Exec("UPDATE TERCEIROPGTO SET BASEGPS = 0 WHERE CODIGOEMPRESA IN (990, 991)");
  tx->Insert("TERCEIROPGTOSERVICO", {{"CODIGOEMPRESA", 990}, {"CODIGOTERC", 13}, {"COMPET", rtl::EncodeDate(2023, 12, 1)},
                                     {"SEQ", 1}, {"CODIGOSERVICO", 9066}, {"VALOR", 90.0}, {"VALORRETIDO", 0}});
  auto r = krwtest::RunReport("krolORTerceiroPgtoEmpresa", std::string{},
                              {{"pListar", "0"}, {"pQuebra", "0"}, {"pCodigoEmpresa", "990..991"},
                               {"pCompetIni", "01/12/2023"}, {"pCompetFin", "31/01/2024"}});
  auto base = krwtest::TextosDoObjeto(r.Document, 10, "detR3");
  for (auto& b : base) b = rtl::Trim(b);
  EXPECT_EQ(base, (Textos{"90,00", "0,00", "0,00", "0,00"}));
  // The first section 12 is worker 13's total: 90 + 0 + 0.
  EXPECT_EQ(rtl::Trim(krwtest::TextosDoObjeto(r.Document, 12, "totR3").at(0)), "90,00");
}

// Each month becomes one line, with the two payments of 01/2024 joined as 200 + 300 = 500.
TEST_F(TerceiroPgtoEmpresa, SyntheticByCompetenceWithTheCeiling) {
  // The ceiling follows the competence; a type without bands shows 0,00.
  EXPECT_EQ(Transcricao({{"pListar", "1"}, {"pQuebra", "1"}}),
            (Textos{kAna, "12/2023 | 7.507,49 | 100,00", "01/2024 | 7.786,02 | 500,00",
                    "Total para Terceiro | 600,00 | 15,00", "--", kBruno, "01/2024 | 0,00 | 50,00",
                    "Total para Terceiro | 50,00 | 0,00", "--"}));
}

// With all four levels, headings open from the worker inwards and totals close from the innermost
// outwards. Company 990 gets a new heading in 01/2024 although its code did not change, because
// the competence above it did. From 990 to 991 the competence stays open, and so its total is 200
// + 300 = 500.
TEST_F(TerceiroPgtoEmpresa, AnalyticByCompanyAndOtherCompany) {
  EXPECT_EQ(Transcricao({{"pListar", "0"}, {"pQuebra", "3"}, {"pCodigoTerc", "13"}}),
            (Textos{kAna,
                    "Competência: 12/2023     Teto previdenciário: 7.507,49",
                    "Empresa: 990 - Empresa A | CNPJ: 11222333000181",
                    "Outra Empresa: Sem outra empresa",
                    "05/12/2023 | 100,00 | 15,00",
                    "Total para Outra Empresa | 100,00 | 15,00",
                    "Total para Empresa | 100,00 | 15,00",
                    "Total para Competência | 100,00 | 15,00",
                    "Competência: 01/2024     Teto previdenciário: 7.786,02",
                    "Empresa: 990 - Empresa A | CNPJ: 11222333000181",
                    "Outra Empresa: Sem outra empresa",
                    "05/01/2024 | 200,00 | 0,00",
                    "Total para Outra Empresa | 200,00 | 0,00",
                    "Total para Empresa | 200,00 | 0,00",
                    "Empresa: 991 - Empresa B | CPF: 12345678909",
                    "Outra Empresa: 990 - Obra Norte",
                    "05/01/2024 | 300,00 | 0,00",
                    "Total para Outra Empresa | 300,00 | 0,00",
                    "Total para Empresa | 300,00 | 0,00",
                    "Total para Competência | 500,00 | 0,00",
                    "Total para Terceiro | 600,00 | 15,00",
                    "--"}));
  // By company there is no other-company heading or total, and worker 14's contract type has no
  // bands, so its ceiling is 0,00.
  const Textos porEmpresa = Transcricao({{"pListar", "0"}, {"pQuebra", "2"}, {"pCodigoTerc", "14"}});
  EXPECT_EQ(porEmpresa,
            (Textos{kBruno, "Competência: 01/2024     Teto previdenciário: 0,00",
                    "Empresa: 990 - Empresa A | CNPJ: 11222333000181", "05/01/2024 | 50,00 | 0,00",
                    "Total para Empresa | 50,00 | 0,00", "Total para Competência | 50,00 | 0,00",
                    "Total para Terceiro | 50,00 | 0,00", "--"}));
}

// Here the other company is the line itself, while the three levels above keep their headings and
// totals. A payment without one prints as "0000" with a blank registration number.
TEST_F(TerceiroPgtoEmpresa, SyntheticByOtherCompany) {
  EXPECT_EQ(
      Transcricao({{"pListar", "1"}, {"pQuebra", "3"}, {"pCodigoTerc", "13"}}),
      (Textos{
          kAna, "Competência: 12/2023     Teto previdenciário: 7.507,49",
          "Empresa: 990 - Empresa A | CNPJ: 11222333000181", "0000 - Sem outra empresa |  | 100,00 | 15,00",
          "Total para Empresa | 100,00 | 15,00", "Total para Competência | 100,00 | 15,00",
          "Competência: 01/2024     Teto previdenciário: 7.786,02",
          "Empresa: 990 - Empresa A | CNPJ: 11222333000181", "0000 - Sem outra empresa |  | 200,00 | 0,00",
          "Total para Empresa | 200,00 | 0,00", "Empresa: 991 - Empresa B | CPF: 12345678909",
          "0990 - Obra Norte | 99888777000166 | 300,00 | 0,00", "Total para Empresa | 300,00 | 0,00",
          "Total para Competência | 500,00 | 0,00", "Total para Terceiro | 600,00 | 15,00", "--"}));
}

// Counts page marks only, so it does not depend on what the lines say.
TEST_F(TerceiroPgtoEmpresa, PageBreaksAndEmptySelection) {
  auto paginas = [](const Textos& t) { return std::count(t.begin(), t.end(), "#"); };
  EXPECT_EQ(paginas(Transcricao({{"pQuebraPagina", "4"}})), 0);
  // Two workers give one break: none follows the last group.
  EXPECT_EQ(paginas(Transcricao({{"pQuebraPagina", "0"}})), 1);                    // a new worker
  // In print order the companies are 990, 990, 991 for worker 13 and 990 for worker 14, so the
  // code changes twice. The new month within 990 does not break the page.
  EXPECT_EQ(paginas(Transcricao({{"pQuebraPagina", "2"}, {"pQuebra", "2"}})), 2);  // company changes twice
  // Worker 20 has no payments, and the run then prints none of the transcribed sections.
  EXPECT_TRUE(Transcricao({{"pCodigoTerc", "20"}}).empty());
}

// Calls the handler directly on a report built from its definition file, with no run and no
// database.
TEST(TerceiroPgtoEmpresaPainel, CaptionsFollowListingAndGrouping) {
  Krwclass::TkrwReport rep(
      krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORTerceiroPgtoEmpresa.json"));
  krolORTerceiroPgtoEmpresa::TkrolORTerceiroPgtoEmpresa r(&rep);
  auto& p = rep.GetParams();
  struct Caso {
    const char *listar, *quebra, *cab1, *cab2, *cab3;
  };
  // The cases share one report, so each blank expected caption also proves that the text of an
  // earlier case was cleared, such as "Empresa" before the third case.
  for (const Caso& c :
       {Caso{"0", "0", "Empresa", "", "Pagamento"}, Caso{"0", "1", "Empresa", "", "Pagamento"},
        Caso{"0", "2", "", "Pagamento", ""}, Caso{"0", "3", "", "Pagamento", ""},
        Caso{"1", "3", "Outra Empresa", "", "Inscrição Federal"},
        Caso{"1", "2", "Empresa", "", "Inscrição Federal"},
        Caso{"1", "1", "Competência", "Teto Previdenciário", ""}, Caso{"1", "0", "Terceiro", "", "CPF"}}) {
    // Both controls are set before the call, because the handler reads the choices from the
    // controls and uses the item only for its name.
    p.EdFindFieldControl("pListar")->SetAsString(c.listar);
    p.EdFindFieldControl("pQuebra")->SetAsString(c.quebra);
    // Announces the change now as pListar, now as pQuebra, so that both names are seen to trigger
    // the handler.
    const char* nome = (c.quebra[0] == '1') ? "pListar" : "pQuebra";
    r.DoParamChange(p.EdFindFieldControl(nome), &p.Param(nome));
    EXPECT_EQ((Textos{p.GetValues("pCab1"), p.GetValues("pCab2"), p.GetValues("pCab3")}),
              (Textos{c.cab1, c.cab2, c.cab3}))
        << c.listar << "/" << c.quebra;
  }
  // Another parameter changes no caption.
  p.Param("pCab1").SetAsString("x");
  // The marker "x" would be replaced by a caption if the handler acted on pOrdenar.
  r.DoParamChange(p.EdFindFieldControl("pOrdenar"), &p.Param("pOrdenar"));
  EXPECT_EQ(p.GetValues("pCab1"), "x");
}

}  // namespace
