// The calculation register run the way the host runs it, on a small payroll
// inserted by each test: company selection, pages, titles, report kinds and
// totals, the page-top repeat, the company cycle; and the object's panel
// rules, separator query, rule labels and handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "Encoding.h"
#include "PluginLoader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "krolORRelacaoCalculo.h"
#include "report/Engine.h"
#include "rtl/DateUtils.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace {

using krwtest::ParamValues;
using rtl::Variant;

const char* kRelatorio = "krolORRelacaoCalculo";
// The CNPJ of establishment 1 of companies 1, 2 and 3 of the fixture.
const char* kCnpj1 = "11222333000181";
const char* kCnpj2 = "44555666000172";
const char* kCnpj3 = "77888999000155";

// KRW_TEST_SOURCE_DIR must come from the build as a string, since the path to the definition is
// built from it and not from the working directory.
std::string CaminhoDefinicao() {
  return std::string(KRW_TEST_SOURCE_DIR) + "/reports/calculation-register/krolORRelacaoCalculo/definition.json";
}

// Reads the file again on each call, so a test may alter the definition it gets without touching
// another test's. The page length is the one thing changed here: 24 lines force page breaks, while
// 400 leave only the breaks a report option asks for.
krw::ReportDefinition Definicao(int linhasPagina = 66) {
  auto def = krwhost::ReadDefinitionFile(CaminhoDefinicao());
  def.PageLines = linhasPagina;
  return def;
}

// Companies 1 "Zeta Comércio" (two branches, `contratos` contracts in branch
// 2 and one in branch 1), 2 "Alfa Serviços" (one contract), 3 "Meio
// Indústria" (no calculated event), all in processing group 7, period
// 202401 of kind `tipoCalc`.
void InserirFolha(krwtest::TestTransaction& t, int contratos = 2, int tipoCalc = 1, int sindDissidio = 0) {
  // The same month serves as the competence, the calculation dates and the payroll dates, which is
  // why the titles expected below read "01/01/2024 a 31/01/2024".
  const auto jan1 = rtl::EncodeDate(2024, 1, 1);
  const auto jan31 = rtl::EncodeDate(2024, 1, 31);
  // All three kinds are inserted whatever `tipoCalc` is, so a period can point to any of them. The
  // descriptions matter, as the title tests compare them letter by letter.
  t.InsertRows("TIPOCALCULO", {"CODIGOTIPOCALC", "DESCRTIPOCALC"},
               {{1, "Mensal"}, {5, "13º Salário"}, {9, "Complementar de dissídio"}});
  t.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO", "REFEREVENTO", "CODIGOESTRUT"},
               {{1, "Salário", "P", "1", "01.01.01"}, {901, "INSS", "D", "3", "07.01.01"}});
  t.InsertRows("EMPRESA", {"CODIGOEMPRESA", "NOMEEMPRESA"},
               {{1, "Zeta Comércio"}, {2, "Alfa Serviços"}, {3, "Meio Indústria"}});
  t.InsertRows("GRUPOEMPRESA", {"CODIGOGRUPOPROC", "CODIGOEMPRESAPROC"}, {{7, 1}, {7, 2}, {7, 3}});
  t.InsertRows("ESTAB", {"CODIGOEMPRESA", "CODIGOESTAB", "NOMEESTAB", "INSCRFEDERAL"},
               {{1, 1, "Matriz", "11222333000181"},
                {1, 2, "Filial Norte", "11222333000262"},
                {2, 1, "Sede Alfa", "44555666000172"},
                {3, 1, "Sede Meio", "77888999000155"}});
  // Every company gets the period, company 3 included: it has a period but no contract, which is
  // what makes it the company without calculation.
  for (int e = 1; e <= 3; ++e) {
    t.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", e},
                                {"CODIGOPERCALCULO", 202401},
                                {"CODIGOTIPOCALC", tipoCalc},
                                {"COMPET", jan1},
                                {"DATAINICIAL", jan1},
                                {"DATAFINAL", jan31},
                                {"DATAINICIALFOLHA", jan1},
                                {"DATAFINALFOLHA", jan31},
                                {"CODIGOSINDDISSIDIOEMP", sindDissidio}});
  }
  // Adds one employee with one contract, its branch and its two events. The employee code is
  // company * 1000 + contract code, so contract 10 of company 1 is employee 1010, "Pessoa 1010";
  // codes stay distinct while contract codes are below 1000.
  auto contrato = [&](int empresa, int codigo, int estab, double salario) {
    const int func = empresa * 1000 + codigo;
    const std::string nome = "Pessoa " + std::to_string(func);
    t.Insert("FUNCIONARIO", {{"CODIGOFUNC", func}, {"NOMEFUNC", nome}});
    t.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa},
                              {"CODIGOFUNCCONTR", codigo},
                              {"CODIGOFUNC", func},
                              {"NOMEFUNC", nome},
                              {"DATAADM", rtl::EncodeDate(2020, 1, 1)},
                              {"CODIGOTIPOCONTR", 1},
                              {"CODIGOSIT", 1},
                              {"VALORSAL", salario}});
    t.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", empresa},
                           {"CODIGOFUNCCONTR", codigo},
                           {"DATATRANSF", rtl::EncodeDate(2020, 1, 1)},
                           {"CODIGOESTAB", estab}});
    // One earning and one deduction of 9% of it: a salary of 1500 gives 1500 and 135. Tests that
    // need a value above zero rely on these rows.
    t.InsertRows("CALCULOEVENTO",
                 {"CODIGOEMPRESA", "CODIGOPERCALCULO", "CODIGOFUNCCONTR", "CODIGOEVENTO", "REFEREVENTO",
                  "VALOREVENTO", "COMPLEMENTAR"},
                 {{empresa, 202401, codigo, 1, 30.0, salario, 0}, {empresa, 202401, codigo, 901, 9.0, salario * 0.09, 0}});
  };
  // This contract is there even when `contratos` is 0, so company 1 always has one calculated
  // contract in branch 1.
  contrato(1, 1, 1, 1500);
  // The codes start at 10 to stay clear of contract 1. The default of 2 gives contracts 10 and 11,
  // with salaries 2000 and 2100.
  for (int i = 0; i < contratos; ++i) contrato(1, 10 + i, 2, 2000 + 100 * i);
  contrato(2, 1, 1, 3000);
}

// Builds the full parameter list from defaults for all companies, no group, period 202401, details
// with totals (report kind 3) and both total levels. A test names just what it changes.
ParamValues Parametros(ParamValues extra) {
  ParamValues p = {{"pCodigoGrupoProc", "0"}, {"pEmpresaAtiva", "1"},     {"pCodigoPerCalculo", "202401"},
                   {"pQuebraImp", "2"},       {"pTipoRel", "3"},          {"pTotalizar", "CodigoEmpresa;CodigoEstab"},
                   {"pCodigoEmpresa", ""}};
  // An entry in `extra` replaces the default of the same name in place, so a name from the
  // defaults is not passed twice with two values. Matching is by exact name; a misspelt one would
  // be added as a new parameter.
  for (auto& [nome, valor] : extra) {
    bool trocou = false;
    for (auto& [n, v] : p) {
      if (n == nome) {
        v = valor;
        trocou = true;
      }
    }
    if (!trocou) p.emplace_back(nome, valor);
  }
  return p;
}

// Runs the plugin through the test host with the definition on disk. Tests in need of the live
// report or of the object itself use Hospedeiro or Objeto instead.
krwhost::RunResult Rodar(ParamValues extra, int linhasPagina = 66) {
  return krwtest::RunReport(kRelatorio, Definicao(linhasPagina), Parametros(std::move(extra)));
}

// Every text an object showed, in print order.
std::vector<std::string> Textos(const krw::Document& doc, int secao, const std::string& objeto) {
  // Section number and object name must both match, since the same object name may occur in more
  // than one section. Empty texts are kept, so the size of the result counts printed objects, not
  // visible ones.
  std::vector<std::string> r;
  for (const auto& pg : doc.Pages) {
    for (const auto& s : pg.Sections) {
      if (s.Number != secao) continue;
      for (const auto& o : s.Objects) {
        if (o.Name == objeto) r.push_back(o.Text);
      }
    }
  }
  return r;
}

// Section 8 carries the node headings ("Filial", "Empregado:", "Tipo Aula:") as well as the totals
// lines ("Total Empresa: "), so callers tell them apart by how the text starts.
std::vector<std::string> Linhas8(const krw::Document& doc) { return Textos(doc, 8, "etiR1"); }

bool Contem(const std::vector<std::string>& v, const std::string& prefixo) {
  for (const auto& s : v) {
    // rfind with position 0 can match only at the start of the string, so this is a prefix test
    // that does not search the rest of the text.
    if (s.rfind(prefixo, 0) == 0) return true;
  }
  return false;
}

// (CNPJ heading, page number) of the first page of each company: the CNPJ
// tells the companies apart even when a company's tree (and so its name
// heading) is empty.
std::vector<std::pair<std::string, int>> PrimeirasPaginas(const krw::Document& doc) {
  // An entry is added when the CNPJ differs from the one before, not when it is new. A company
  // whose pages were split by another's would appear twice, and the size check in the caller would
  // then fail.
  std::vector<std::pair<std::string, int>> r;
  std::string anterior;
  for (const auto& pg : doc.Pages) {
    for (const auto& s : pg.Sections) {
      if (s.Number != 1) continue;
      for (const auto& o : s.Objects) {
        if (o.Name == "etiCNPJ" && o.Text != anterior) {
          r.emplace_back(o.Text, pg.Number);
          anterior = o.Text;
        }
      }
    }
  }
  return r;
}

// Both the message kind and the start of the text must match, so a message with the same words but
// another kind is not counted.
int Contar(const std::vector<krw::Message>& msgs, int tipo, const std::string& inicio) {
  int n = 0;
  for (const auto& m : msgs) n += (m.Kind == tipo && m.Text.rfind(inicio, 0) == 0) ? 1 : 0;
  return n;
}

struct Conexao {
  Conexao() { krwtest::OpenTestDatabase(); }
};

class RelacaoCalculo : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so the database is open before the
  // transaction object exists, and the transaction is destroyed first. Swapping the two lines
  // would break that order.
  Conexao conexao;
  krwtest::TestTransaction t;
};

TEST_F(RelacaoCalculo, SelecionaEOrdenaEmpresasCadaUmaEmPaginaNovaComNumeracaoDesde1) {
  InserirFolha(t);
  struct Caso {
    ParamValues params;
    std::vector<std::string> empresas;  // order of the headings
  };
  // The second case tells order by name from order by code: codes 1, 2, 3 are Zeta, Alfa, Meio, so
  // sorting by name gives 2, 3, 1.
  const std::vector<Caso> casos = {
      {{{"pCodigoEmpresa", "1;3"}}, {kCnpj1, kCnpj3}},
      {{{"pCodigoEmpresa", "1..3"}, {"pOrdenarEmpresa", "2"}}, {kCnpj2, kCnpj3, kCnpj1}},  // by name: Alfa, Meio, Zeta
      {{}, {kCnpj1, kCnpj2, kCnpj3}},                                                    // no selection: all, by code
      {{{"pCodigoGrupoProc", "7"}, {"pCodigoEmpresa", ""}}, {kCnpj1, kCnpj2, kCnpj3}},    // the group, switch off
  };
  for (const auto& c : casos) {
    const auto r = Rodar(c.params);
    const auto primeiras = PrimeirasPaginas(r.Document);
    // Stops the test on a wrong count, because the loop below indexes both lists with the same
    // `i`.
    ASSERT_EQ(primeiras.size(), c.empresas.size());
    for (size_t i = 0; i < primeiras.size(); ++i) {
      // A search and not a comparison, as the heading holds the label "CNPJ: " before the number.
      EXPECT_NE(primeiras[i].first.find(c.empresas[i]), std::string::npos) << primeiras[i].first;
      // The page number must go back to 1 for each company, although all the companies share one
      // document.
      EXPECT_EQ(primeiras[i].second, 1) << primeiras[i].first;
    }
  }
}

// A selection without a company prints the header with what the panel tells
// (the title, the period asked for) over its one line: no company, address
// or calculation type left as bare labels and dashes.
TEST_F(RelacaoCalculo, SelecaoSemEmpresaCabecalhoSoComOQueSeSabe) {
  InserirFolha(t);
  // The fixture has companies 1 to 3 only, so 99 is a well-formed selection that finds nothing.
  const auto r = Rodar({{"pCodigoEmpresa", "99"}});
  // Returns "<ausente>" when the object was not printed at all, so that a missing object cannot
  // pass for one printed with an empty text. The local `t` hides the fixture's transaction inside
  // the lambda.
  const auto texto = [&](const char* objeto) {
    const auto t = Textos(r.Document, 1, objeto);
    return t.empty() ? std::string("<ausente>") : rtl::Trim(t.front());
  };
  EXPECT_EQ(texto("etiTitulo"), "Relação de Cálculo");
  EXPECT_EQ(texto("etiCompetencia"), "Período: 202401");
  for (const char* objeto : {"etiEmpresa", "etiCNPJ", "etiEndereco", "etiFone"}) EXPECT_EQ(texto(objeto), "") << objeto;
  ASSERT_EQ(r.Document.Pages.size(), 1u);
}

TEST_F(RelacaoCalculo, TituloPorTipoDeCalculoETituloLongoAvisadoUmaVezPorEmpresa) {
  struct Caso {
    int tipoCalc;
    std::string titulo;
    std::string esperado;
  };
  // One character over the limit of 30, the shortest title that must bring the warning. It is
  // plain ASCII, so its size in bytes is also its length in characters.
  const std::string trintaEUm(31, 'T');
  // With an empty title, kind 1 falls back to "Relação de Cálculo". Kind 5 puts "SIMPLES
  // CONFERÊNCIA" in front of whatever was typed. The long title is still printed whole; it only
  // raises a warning.
  const std::vector<Caso> casos = {
      {1, "", "Relação de Cálculo - Período: 01/01/2024 a 31/01/2024 - Mensal"},
      {5, "Folha", "SIMPLES CONFERÊNCIA - Folha - Período: 01/01/2024 a 31/01/2024 - 13º Salário"},
      {5, "", "SIMPLES CONFERÊNCIA -  - Período: 01/01/2024 a 31/01/2024 - 13º Salário"},
      {1, trintaEUm, trintaEUm + " - Período: 01/01/2024 a 31/01/2024 - Mensal"},
  };
  for (const auto& c : casos) {
    // Each case inserts the same keys with another calculation kind, so it needs a transaction of
    // its own that ends with the case. The fixture's `t` is left without rows here.
    krwtest::TestTransaction tx;
    InserirFolha(tx, 1, c.tipoCalc);
    const auto r = Rodar({{"pCodigoEmpresa", "1;2"}, {"pTituloCab", c.titulo}});
    const auto titulos = Textos(r.Document, 1, "etiTitulo");
    ASSERT_FALSE(titulos.empty());
    EXPECT_EQ(titulos.front(), c.esperado);
    // Two companies are selected, so a warning raised once per company is counted twice; a title
    // within the limit must raise none.
    EXPECT_EQ(Contar(r.Messages, 4, "Título do cabeçalho informado com mais de 30 dígitos"),
              c.titulo.size() > 30 ? 2 : 0);
  }
}

TEST_F(RelacaoCalculo, DissidioNoPeriodoComplementarDaUmAvisoERelatorioVazio) {
  // Period of kind 9 with union 5 in its dissídio field, the combination that the report must
  // refuse.
  InserirFolha(t, 1, 9, 5);
  const auto r = Rodar({{"pCodigoEmpresa", "1;2"}});
  EXPECT_TRUE(r.Aborted);
  EXPECT_TRUE(r.Document.Pages.empty());
  // Both selected companies have the invalid period, yet one message is expected: the run stops at
  // the first. The ASSERT also protects the indexing that follows.
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Kind, 4);
  EXPECT_EQ(r.Messages[0].Text,
            "O período de cálculo é inválido. Selecione o período de cálculo referente a Folha Complementar vinculada "
            "ao Dissídio.");
}

TEST_F(RelacaoCalculo, TipoDeRelatorioETotaisSoNosNiveisEscolhidos) {
  InserirFolha(t);
  struct Caso {
    std::string tipoRel, totalizar;
    bool detalhes, totalFilial, totalEmpresa, cabecalhoFilial;
  };
  // Report kind 1 ignores the chosen totals, kind 2 prints totals without details, kind 3 prints
  // both. The branch heading goes only when neither the details nor the branch totals need it, as
  // in the second case.
  const std::vector<Caso> casos = {
      {"1", "CodigoEmpresa;CodigoEstab", true, false, false, true},
      {"2", "CodigoEmpresa", false, false, true, false},
      {"2", "CodigoEmpresa;CodigoEstab", false, true, true, true},
      {"3", "CodigoEmpresa", true, false, true, true},
      {"3", "CodigoEstab", true, true, false, true},
  };
  for (const auto& c : casos) {
    const auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pTipoRel", c.tipoRel}, {"pTotalizar", c.totalizar}});
    const auto linhas = Linhas8(r.Document);
    const std::string caso = c.tipoRel + " / " + c.totalizar;
    // Employee headings (section 12) belong to the details; event lines also
    // print in the totals' contract summary.
    EXPECT_EQ(!Textos(r.Document, 12, "etiAdmissao").empty(), c.detalhes) << caso;
    EXPECT_EQ(Contem(linhas, "Empregado:"), c.detalhes) << caso;
    EXPECT_EQ(Contem(linhas, "Total Empresa: "), c.totalEmpresa) << caso;
    // A totals line starts with "Total " and has "Filial" further on, while a branch heading
    // starts with "Filial". Testing the start of the line keeps one from being taken for the
    // other.
    bool totalFilial = false, cabecalhoFilial = false;
    for (const auto& l : linhas) {
      totalFilial = totalFilial || (l.rfind("Total ", 0) == 0 && l.find("Filial") != std::string::npos);
      cabecalhoFilial = cabecalhoFilial || (l.rfind("Filial", 0) == 0);
    }
    EXPECT_EQ(totalFilial, c.totalFilial) << caso;
    EXPECT_EQ(cabecalhoFilial, c.cabecalhoFilial) << caso;
    // The general summary comes with a total of either level, so it must be missing only in the
    // first case, where no total is printed.
    EXPECT_EQ(Contem(Textos(r.Document, 9, "etiSubTitulo"), "Resumos Gerais da Folha"),
              c.totalEmpresa || c.totalFilial)
        << caso;
  }
}

// Each contract's block opens under its employee's heading, with or without
// the class-type detail (which hangs the contracts under class-type nodes).
TEST_F(RelacaoCalculo, CadaContratoSobOCabecalhoDoEmpregado) {
  InserirFolha(t);
  for (const char* detalhar : {"0", "1"}) {
    // The page of 400 lines matters: a page break would repeat the employee's heading at the top
    // of the next page, and the exact list of headings compared below would gain entries.
    const auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pTipoRel", "1"}, {"pDetalharTipoAula", detalhar}}, 400);
    std::vector<std::string> empregados;
    // Keeps the latest section 8 text across pages, so that each contract block can be checked
    // against the heading last printed before it.
    std::string ultimo8;
    int blocos = 0;
    for (const auto& pg : r.Document.Pages)
      for (const auto& s : pg.Sections) {
        if (s.Number == 8) {
          ultimo8 = s.Objects.at(0).Text;
          if (ultimo8.rfind("Empregado:", 0) == 0) empregados.push_back(ultimo8);
        }
        // Section 12 serves other blocks too; only when its first object is "etiAdmissao" does it
        // open a contract.
        if (s.Number == 12 && !s.Objects.empty() && s.Objects.at(0).Name == "etiAdmissao") {
          ++blocos;
          EXPECT_EQ(ultimo8.rfind("Empregado:", 0), 0u) << detalhar << ": " << ultimo8;
        }
      }
    // Company 1 has three contracts by default: 1 in branch 1, then 10 and 11 in branch 2. The
    // code in the heading is padded to two digits, hence "01".
    EXPECT_EQ(blocos, 3) << detalhar;
    EXPECT_EQ(empregados, (std::vector<std::string>{"Empregado: 01 - Pessoa 1001", "Empregado: 10 - Pessoa 1010",
                                                    "Empregado: 11 - Pessoa 1011"}))
        << detalhar;
  }
}

// The sample with the defaults: an employee's heading stays with his
// contract, never alone at the foot of a page.
TEST(RelacaoCalculoAmostra, CabecalhoDoEmpregadoFicaComSeuContrato) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  const auto r = krwtest::RunReport(kRelatorio);
  ASSERT_GT(r.Document.Pages.size(), 2u);
  // The last page is left out, since a break between heading and contract can only happen where
  // another page follows.
  for (size_t p = 0; p + 1 < r.Document.Pages.size(); ++p) {
    const auto& secoes = r.Document.Pages[p].Sections;
    ASSERT_FALSE(secoes.empty());
    const auto& ultima = secoes.back();
    EXPECT_FALSE(ultima.Number == 8 && !ultima.Objects.empty() &&
                 ultima.Objects.at(0).Text.rfind("Empregado:", 0) == 0)
        << "page " << r.Document.Pages[p].Number << " ends with " << ultima.Objects.at(0).Text;
  }
  // Goes back to the database without sample rows, so that tests running later do not start on the
  // sample connection.
  krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly);
}

// A page break by class type puts every class-type node on a page of its
// own, though each next block would still fit: keeping a block together
// must not cancel the page end the break asked for.
TEST_F(RelacaoCalculo, QuebraDePaginaPorTipoAulaNaoSeCancelaQuandoOBlocoCabe) {
  InserirFolha(t);
  // Kind 1 prints no totals, and 400 lines hold the whole company, so pages 2 and 3 can only come
  // from the requested break.
  const auto r = Rodar({{"pCodigoEmpresa", "1"},
                        {"pTipoRel", "1"},
                        {"pDetalharTipoAula", "1"},
                        {"pQuebraImp", "1"},
                        {"pQuebraPagina", "6"}},
                       400);
  std::vector<int> paginas;  // page of each class-type heading
  for (const auto& pg : r.Document.Pages)
    for (const auto& s : pg.Sections)
      if (s.Number == 8 && s.Objects.at(0).Text.rfind("Tipo Aula:", 0) == 0) paginas.push_back(pg.Number);
  // Three contracts give three class-type headings. If keeping a block together cancelled the
  // break, two headings would share a page and a number would repeat.
  EXPECT_EQ(paginas, (std::vector<int>{1, 2, 3}));
}

// Among companies with rows, a company without calculation prints its
// heading and totals; a run whose companies all have none prints the header
// and the one no-rows line.
TEST_F(RelacaoCalculo, EmpresaSemCalculoImprimeOCabecalhoDosTotais) {
  InserirFolha(t);
  auto r = Rodar({{"pCodigoEmpresa", "1;3"}, {"pTotalizar", "CodigoEmpresa"}});
  const auto totais = Linhas8(r.Document);
  ASSERT_FALSE(totais.empty());
  // Company 3 is printed last, so the last line of section 8 is its totals heading and shows that
  // it was not skipped.
  EXPECT_EQ(totais.back(), "Total Empresa: ");
  const auto subtitulos = Textos(r.Document, 9, "etiSubTitulo");
  // One summary for company 1 and one for company 3, which has no events.
  EXPECT_EQ(std::count(subtitulos.begin(), subtitulos.end(), "Resumos Gerais da Folha"), 2);
  auto cnpj = Textos(r.Document, 1, "etiCNPJ");
  ASSERT_FALSE(cnpj.empty());
  EXPECT_EQ(cnpj.back(), "CNPJ: 77888999000155");

  // The same company alone takes the other path: no section 8 line at all, just the page header
  // and the line for an empty report.
  r = Rodar({{"pCodigoEmpresa", "3"}, {"pTotalizar", "CodigoEmpresa"}});
  ASSERT_EQ(r.Document.Pages.size(), 1u);
  EXPECT_TRUE(Linhas8(r.Document).empty());
  EXPECT_EQ(Textos(r.Document, 0, "SemRegistros"), std::vector<std::string>{krwhost::kSemRegistros});
  cnpj = Textos(r.Document, 1, "etiCNPJ");
  ASSERT_EQ(cnpj.size(), 1u);
  EXPECT_EQ(cnpj.front(), "CNPJ: 77888999000155");
}

TEST_F(RelacaoCalculo, TopoDePaginaRepeteOCabecalhoDoNoEmImpressao) {
  InserirFolha(t, 12);
  // With 12 contracts in branch 2, 13 in all, and pages of 24 lines, the report must run over
  // several pages and break inside the branch.
  const auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pTipoRel", "1"}}, 24);
  ASSERT_GT(r.Document.Pages.size(), 1u);
  // Starts at the second page, because the first has no earlier page whose heading could be
  // repeated.
  for (size_t i = 1; i < r.Document.Pages.size(); ++i) {
    const auto& secoes = r.Document.Pages[i].Sections;
    ASSERT_GE(secoes.size(), 2u);
    EXPECT_EQ(secoes[0].Number, 1);
    // Right under the page header: the heading of the node being printed
    // (an employee, or the branch whose heading ended the previous page).
    ASSERT_EQ(secoes[1].Number, 8) << "page " << i + 1;
    const std::string& cabecalho = secoes[1].Objects[0].Text;
    EXPECT_TRUE(cabecalho.rfind("Empregado:", 0) == 0 || cabecalho.rfind("Filial:", 0) == 0) << cabecalho;
  }
}

TEST_F(RelacaoCalculo, RotulosDeRegraMostramOTextoDoProvedor) {
  InserirFolha(t, 0);
  const auto r = Rodar({{"pCodigoEmpresa", "2"}, {"pTipoRel", "1"}});
  // The one contract of company 2: its totals line is evaluated by the provider.
  auto* adm = Kutilform::CriarDMComo<Kroldplistarroltotal::TkrolDPListarRolTotal>("TkrolDPListarRolTotal", "Teste");
  ASSERT_NE(adm, nullptr);
  adm->GetParams().SetValues("pCodigoEmpresa", "2");
  adm->GetParams().SetValues("pCodigoPerCalculo", "202401");
  adm->Execute();
  adm->CdsQuebra().First();
  // Walks down the break tree to the first node of contract level. The Eof test ends the loop if
  // the tree has none.
  while (!adm->CdsQuebra().Eof() && adm->CdsQuebra().FieldByName("Nivel").AsInteger() != adm->NivelContrato()) {
    adm->CdsQuebra().Next();
  }
  // Limits the provider to that node before the rule is evaluated, so the rule sees the rows of
  // this contract and not those of the whole company.
  adm->RestringirNo(adm->CdsQuebra().FieldByName("IDQuebra").AsInteger());
  adm->CdsContratos().First();
  const std::string esperado = adm->ProcessarRegra("rol(100)").Texto;
  // Uses the same pair of names as the creation. The text was copied before, so the checks below
  // no longer need the provider.
  Kutilform::DestruirDM("TkrolDPListarRolTotal", "Teste");
  EXPECT_FALSE(esperado.empty());
  // Comparing whole lists also proves that the label was printed exactly once, for the single
  // contract of company 2.
  EXPECT_EQ(Textos(r.Document, 14, "rol(100)"), (std::vector<std::string>{esperado}));
}

// ---- the company cycle: runs on one host report

class Hospedeiro {
 public:
  // Loads the plugin library and finds its two entry points by name, as a host does. One report is
  // kept for the life of the object, so state left by one run is seen by the next.
  Hospedeiro() : lib_(krwhost::PluginDir(), kRelatorio), rep_(std::make_unique<Krwclass::TkrwReport>(Definicao())) {
    using TClassDll = const Krwbasedll::TkrwBaseDllClass* (*)();
    // Symbol lookup has no type check: the signatures written in these casts must match the
    // exported functions, or the calls have undefined behaviour.
    cls_ = reinterpret_cast<TClassDll>(lib_.Symbol("ClassDll"))();
    imprimir_ = reinterpret_cast<void (*)(intptr_t)>(lib_.Symbol("Imprimir"));
  }
  // The data modules and the configuration object go first, while the report and the library
  // holding their code are still there.
  ~Hospedeiro() {
    Kutilform::DestruirTodosDM();
    cfg_.reset();
  }
  Krwclass::TkrwReport& Rep() { return *rep_; }
  // Plays the opening of the parameter panel: a new configuration object, then the before and
  // after calls in that order. The object is kept in cfg_ for later runs, whereas the panel lives
  // only for this call.
  void Configurar() {
    cfg_ = cls_->Create(rep_.get());
    Kfracontrole::TkPainel painel;
    cfg_->AntesConfigurar(&painel);
    cfg_->DepoisConfigurar(&painel);
  }
  // Runs once; answers the company headings of the pages it added.
  std::vector<std::string> Imprimir() {
    // The document grows from run to run. Remembering the page count beforehand lets the loop
    // below read only the pages of this run.
    const size_t antes = rep_->Document().Pages.size();
    imprimir_(rep_->Handle());
    // Must come before the pages are read, since the plugin call alone does not close the
    // document.
    rep_->FinalizarDocumento();
    std::vector<std::string> r;
    const auto& pgs = rep_->Document().Pages;
    for (size_t i = antes; i < pgs.size(); ++i) {
      for (const auto& s : pgs[i].Sections) {
        for (const auto& o : s.Objects) {
          if (s.Number == 1 && o.Name == "etiCNPJ" && (r.empty() || r.back() != o.Text)) r.push_back(o.Text);
        }
      }
    }
    return r;
  }

 private:
  // The order of declaration is the order of lifetime: the library is destroyed last, after the
  // report and the configuration object that may still need its code.
  krwhost::PluginLibrary lib_;
  std::unique_ptr<Krwclass::TkrwReport> rep_;
  const Krwbasedll::TkrwBaseDllClass* cls_ = nullptr;
  void (*imprimir_)(intptr_t) = nullptr;
  std::unique_ptr<Krwbasedll::TkrwBaseDll> cfg_;
};

// When a run prints no company or several, the answer is a text such as "(3 empresas)". It matches
// no CNPJ, and it shows the count in the failure message.
std::string Empresa(const std::vector<std::string>& cabecalhos) {
  return cabecalhos.size() == 1 ? cabecalhos[0] : "(" + std::to_string(cabecalhos.size()) + " empresas)";
}

TEST_F(RelacaoCalculo, SeparadorImprimeUmaEmpresaDoGrupoPorExecucaoEVoltaAPrimeira) {
  InserirFolha(t);
  Hospedeiro h;
  for (const auto& [nome, valor] : Parametros({{"pCodigoGrupoProc", "7"}})) h.Rep().DefinirParametro(nome, valor);
  // Makes the company parameter a separator, and must be set before Configurar so that the
  // configuration already sees it.
  h.Rep().Param("pCodigoEmpresa").SeparadorComporta = true;
  h.Configurar();
  std::vector<std::string> impressas;
  // Three companies and four runs: the fourth shows that the cycle returns to the first company.
  for (int i = 0; i < 4; ++i) impressas.push_back(Empresa(h.Imprimir()));
  ASSERT_EQ(impressas.size(), 4u);
  EXPECT_NE(impressas[0].find(kCnpj1), std::string::npos) << impressas[0];
  EXPECT_NE(impressas[1].find(kCnpj2), std::string::npos) << impressas[1];
  EXPECT_NE(impressas[2].find(kCnpj3), std::string::npos) << impressas[2];
  EXPECT_EQ(impressas[3], impressas[0]);
  // Configuring again starts the cycle from the first company.
  h.Imprimir();
  // The run just before printed company 2, so without a restart the next would print company 3.
  // Getting company 1 proves the reset.
  h.Configurar();
  EXPECT_EQ(Empresa(h.Imprimir()), impressas[0]);
}

// ---- the object itself, on a report of the register's definition

// The register's definition plus two labels that look like rule labels and
// are not ("Rolagem" in section 14) or belong to another section.
krw::ReportDefinition DefinicaoComRotulosExtras() {
  auto def = Definicao();
  for (auto& s : def.Sections) {
    krw::ObjectDef o;
    if (s.Number == 14) {
      o.Name = "Rolagem";
      o.Text = "fixo";
      s.Objects.push_back(o);
    } else if (s.Number == 23) {
      o.Name = "rol(200)";
      o.Text = "outra";
      s.Objects.push_back(o);
    }
  }
  return def;
}

// Gives each test a report without the host, on which it builds a TkrolORRelacaoCalculo directly
// and calls its methods. The object is a local of the test, so it is destroyed before the report
// it points to.
class Objeto : public RelacaoCalculo {
 protected:
  Objeto() : rep(DefinicaoComRotulosExtras()) {}
  Krwclass::TkrwReport rep;
};

TEST_F(Objeto, DestruirTiraTodosOsHandlersInstalados) {
  InserirFolha(t);
  // No such company in the fixture: the handlers must be installed, and later removed, even when
  // there is nothing to print.
  rep.DefinirParametro("pCodigoEmpresa", "999");
  rep.DefinirParametro("pCodigoGrupoProc", "0");
  {
    // The inner block ends the object's life while the report lives on, which is the only way to
    // look at the handlers afterwards.
    TkrolORRelacaoCalculo r(&rep);
    r.ImprimirInterno();
    EXPECT_TRUE(rep.OnBeforeSection.Assigned());
    EXPECT_TRUE(rep.OnAfterSection.Assigned());
    EXPECT_TRUE(rep.GetParams().OnSQLSeparador.Assigned());
  }
  EXPECT_FALSE(rep.OnBeforeSection.Assigned());
  EXPECT_FALSE(rep.OnAfterSection.Assigned());
  EXPECT_FALSE(rep.GetParams().OnSQLSeparador.Assigned());
  rep.RepPrintSection(1);  // nothing left to call
}

TEST_F(Objeto, CursorDeHorasDeProfessorValidoSemSelecaoDeEmpresa) {
  TkrolORRelacaoCalculo r(&rep);
  rep.DefinirParametro("pCodigoEmpresa", "");
  rep.DefinirParametro("pCodigoFuncContr", "");
  // With both selections empty there must be no WHERE at all; the keyword followed by no condition
  // would be invalid SQL.
  EXPECT_EQ(r.SQLCurFuncContratoProf().find("WHERE"), std::string::npos);
  rep.DefinirParametro("pCodigoFuncContr", "3..5");
  EXPECT_NE(r.SQLCurFuncContratoProf().find(" WHERE (CODIGOFUNCCONTR BETWEEN 3 AND 5)"), std::string::npos)
      << r.SQLCurFuncContratoProf();
  // Runs the statement on the test database, since a text that looks right could still be rejected
  // there.
  EXPECT_NO_THROW(r.CarregarCurFuncContratoProf());
}

TEST_F(Objeto, ConsultaDoSeparadorDeEmpresas) {
  // A setting of the whole host, not of this report. It is set back to 0 before the last check,
  // which also leaves it off for later tests.
  krw::ConfiguracoesHost().OpcoesPersonalizacao = 4;
  auto& params = rep.GetParams();
  params.Param("pCodigoEmpresa").SeparadorComporta = true;
  params.Param("pCodigoEmpresa").CampoConsulta = "CODIGOEMPRESA";
  params.Param("pCodigoEmpresa").TabelaConsulta = "EMPRESA";
  TkrolORRelacaoCalculo r(&rep);
  // The statement is passed by reference and starts as "original", so getting that word back means
  // the handler left the query alone.
  auto sql = [&](const std::string& campo, const std::string& tabela) {
    std::string s = "original";
    r.DoSQLSeparadorEvent(&params, campo, tabela, "", params.GetSeparadoresCount() - 1, s);
    return s;
  };
  // With a group, the companies come from a subquery joined to the group table; without one, the
  // typed selection becomes the WHERE condition, "1..3" turning into BETWEEN 1 AND 3.
  rep.DefinirParametro("pCodigoGrupoProc", "7");
  EXPECT_EQ(sql("CODIGOEMPRESA", "EMPRESA"),
            "select distinct T_T.CODIGOEMPRESA from  (  SELECT CODIGOEMPRESA    FROM EMPRESA    JOIN GRUPOEMPRESA      "
            "ON EMPRESA.CODIGOEMPRESA = GRUPOEMPRESA.CODIGOEMPRESAPROC   WHERE GRUPOEMPRESA.CODIGOGRUPOPROC = 7) T_T  "
            "order by T_T.CODIGOEMPRESA");
  rep.DefinirParametro("pCodigoGrupoProc", "");
  rep.DefinirParametro("pCodigoEmpresa", "1..3");
  EXPECT_EQ(sql("CODIGOEMPRESA", "EMPRESA"),
            "select distinct T_T.CODIGOEMPRESA from EMPRESA T_T  where (CODIGOEMPRESA BETWEEN 1 AND 3) order by 1");
  // Engine-supplied names are pasted into the statement: only plain names pass.
  EXPECT_THROW(sql("CODIGOEMPRESA from EMPRESA; --", "EMPRESA"), Kpqclass::EkParam);
  EXPECT_THROW(sql("CODIGOEMPRESA", "EMPRESA T_T union select 1"), Kpqclass::EkParam);
  // A typed selection that is no selection never reaches the statement.
  rep.DefinirParametro("pCodigoEmpresa", "1) or (1=1");
  EXPECT_THROW(sql("CODIGOEMPRESA", "EMPRESA"), rtl::Exception);
  // Without the customisation option the engine's own query stands.
  krw::ConfiguracoesHost().OpcoesPersonalizacao = 0;
  EXPECT_EQ(sql("CODIGOEMPRESA", "EMPRESA"), "original");
}

TEST_F(Objeto, RegrasDoPainel) {
  TkrolORRelacaoCalculo r(&rep);
  auto& params = rep.GetParams();
  // Setting a control's value here does not stand in for the user's change, so the handler is
  // called by hand with the control and its parameter.
  auto mudar = [&](const std::string& nome, const std::string& valor) {
    params.EdFindFieldControl(nome)->SetAsString(valor);
    r.DoParamChange(params.EdFindFieldControl(nome), &params.Param(nome));
  };
  auto* totais = dynamic_cast<Kfracontrole::TkFraCtrlNDCheckListBox*>(params.EdFindFieldControl("pTotalizar"));
  ASSERT_NE(totais, nullptr);

  mudar("pQuebraImp", "3");
  // Ticks every enabled total first, so that the next change has something to clear.
  for (int i = 0; i < totais->GetCount(); ++i) totais->SetChecked(i, totais->Items(i).Enabled);
  EXPECT_TRUE(params.EdFindFieldControl("pNivelQuebra")->Enabled);
  mudar("pQuebraImp", "1");
  for (int i = 0; i < totais->GetCount(); ++i) {
    const bool empresa = totais->Items(i).Caption == "Empresa";
    EXPECT_EQ(totais->Items(i).Enabled, empresa) << totais->Items(i).Caption;
    EXPECT_EQ(totais->Items(i).Checked, empresa) << totais->Items(i).Caption;
  }
  // The parameter's value must follow the ticks, so that no total of a disabled level reaches the
  // report.
  EXPECT_EQ(params.GetValues("pTotalizar"), "CodigoEmpresa");
  EXPECT_FALSE(params.EdFindFieldControl("pNivelQuebra")->Enabled);
  EXPECT_FALSE(params.EdFindFieldControl("pCodigoOutEmp")->Enabled);

  // Class-type filter: on with the class-type detail even for grouping 4.
  mudar("pDetalharTipoAula", "1");
  mudar("pQuebraImp", "4");
  EXPECT_TRUE(params.EdFindFieldControl("pCodigoProfTipoAula")->Enabled);
  EXPECT_TRUE(params.EdFindFieldControl("pCodigoOutEmp")->Enabled);
  // Filled in so that switching the detail off has a value to erase; a disabled filter must not go
  // on filtering.
  params.EdFindFieldControl("pCodigoProfTipoAula")->SetAsString("2");
  mudar("pDetalharTipoAula", "0");
  EXPECT_FALSE(params.EdFindFieldControl("pCodigoProfTipoAula")->Enabled);
  EXPECT_EQ(params.GetValues("pCodigoProfTipoAula"), "");

  // The GPS debit only with totals.
  mudar("pTipoRel", "1");
  EXPECT_FALSE(params.EdFindFieldControl("pImprimirDebitoGPS")->Enabled);
  mudar("pTipoRel", "2");
  EXPECT_TRUE(params.EdFindFieldControl("pImprimirDebitoGPS")->Enabled);
}

TEST_F(Objeto, ParametrosPorEmpresa) {
  TkrolORRelacaoCalculo r(&rep);
  struct Caso {
    std::string exibir, detalhar, quebra, tipoRel, debito;
    int tipoCalc;
    bool func, terc, outEmp, detalharTipoAula;
    int debitoGPS;
  };
  // An empty pExibir means all three groups in the first case, but only employees in the second,
  // of calculation kind 5. The last two ask for the class-type detail, which holds with grouping 3
  // and is dropped with grouping 4.
  const std::vector<Caso> casos = {
      {"", "0", "2", "3", "1", 1, true, true, true, false, 1},
      {"", "0", "2", "1", "1", 5, true, false, false, false, 0},
      {"TERC", "1", "4", "2", "0", 1, false, true, false, false, 0},
      {"FUNC;OUTEMP", "1", "3", "3", "0", 1, true, false, true, true, 0},
  };
  for (const auto& c : casos) {
    rep.DefinirParametro("pExibir", c.exibir);
    rep.DefinirParametro("pDetalharTipoAula", c.detalhar);
    rep.DefinirParametro("pQuebraImp", c.quebra);
    rep.DefinirParametro("pTipoRel", c.tipoRel);
    rep.DefinirParametro("pImprimirDebitoGPS", c.debito);
    // Set by hand because no run has loaded the period, and before the call because
    // CarregarParametros takes it into account.
    r.FCodigoTipoCalc = c.tipoCalc;
    r.CarregarParametros();
    const std::string caso = c.exibir + "/" + c.quebra + "/" + std::to_string(c.tipoCalc);
    EXPECT_EQ(r.FExibirFunc, c.func) << caso;
    EXPECT_EQ(r.FExibirTerc, c.terc) << caso;
    EXPECT_EQ(r.FExibirOutEmp, c.outEmp) << caso;
    EXPECT_EQ(r.FDetalharTipoAula, c.detalharTipoAula) << caso;
    EXPECT_EQ(r.FImprimirDebitoGPS, c.debitoGPS) << caso;
  }
}

TEST_F(Objeto, RotulosDeRegraDaSecaoSomenteComNomeRol) {
  InserirFolha(t, 0);
  TkrolORRelacaoCalculo r(&rep);
  auto* adm = Kutilform::CriarDMComo<Kroldplistarroltotal::TkrolDPListarRolTotal>("TkrolDPListarRolTotal", "RelCal");
  adm->GetParams().SetValues("pCodigoEmpresa", "2");
  adm->GetParams().SetValues("pCodigoPerCalculo", "202401");
  adm->Execute();
  // Hands the object a provider prepared here, so the label methods can be tried without printing
  // a report.
  r.ADM = adm;
  adm->CdsQuebra().FindKey({1});
  adm->ModoResumo = true;
  // A value of zero would make the sums below pass even if nothing were added.
  ASSERT_GT(adm->ProcessarRegra("rol(100)").Valor, 0);

  auto caption = [&](const char* nome) { return rep.FindObject(nome)->GetCaption(); };
  rep.RepObjCaption("Rolagem", "fixo");
  rep.RepObjCaption("rol(200)", "outra");
  // Rule labels of the section go to "0,00", ready to add up. The two extra labels were given
  // known texts just before, to show at the end that none of the calls touched them.
  r.LimparValorDetalhe(14, true);
  EXPECT_EQ(caption("rol(100)"), "0,00");
  EXPECT_EQ(caption("rol(103)"), "0,00");

  // A running total is kept in the caption itself, in Brazilian format: "1.234,56" must be read
  // back as 1234.56 before the rule's value is added. An empty caption counts as zero.
  rep.RepObjCaption("rol(100)", "1.234,56");
  rep.RepObjCaption("rol(101)", "");
  r.ProcessarRegraDetalhe(14, true);
  EXPECT_EQ(caption("rol(100)"), rtl::FormatFloat("#,##0.00", 1234.56 + adm->ProcessarRegra("rol(100)").Valor));
  EXPECT_EQ(caption("rol(101)"), rtl::FormatFloat("#,##0.00", adm->ProcessarRegra("rol(101)").Valor));
  // With false the caption is replaced by the rule's own text, so the total left by the call above
  // must disappear.
  r.ProcessarRegraDetalhe(14, false);
  EXPECT_EQ(caption("rol(100)"), adm->ProcessarRegra("rol(100)").Texto);
  EXPECT_EQ(caption("Rolagem"), "fixo");
  EXPECT_EQ(caption("rol(200)"), "outra");
  // Cleared before the provider is destroyed, so that `r`, which lives until the end of the test,
  // keeps no pointer to a deleted object.
  r.ADM = nullptr;
  Kutilform::DestruirDM("TkrolDPListarRolTotal", "RelCal");
}


// The printed register on the sample payroll: every text fits its object
// (no caption or value is cut), and on every printed line the texts of
// neighbouring objects keep at least one blank between them (a caption
// never runs into a value), whatever blocks the options add.
TEST(LeiauteRegistro, TextosCabemEDeUmaLinhaNaoSeEncostam) {
  krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
  // The first run uses the defaults; each of the others changes one option that adds blocks or
  // regroups the report.
  const std::vector<ParamValues> execucoes = {
      {}, {{"pAdicionais", "FER;AFA;PSA;PJU;PRO"}}, {{"pExibirFaixaIRRFeINSS", "1"}}, {{"pQuebraImp", "1"}}};
  for (const auto& extra : execucoes) {
    ParamValues p = {{"pCodigoGrupoProc", "0"}, {"pCodigoEmpresa", ""}};
    for (const auto& e : extra) p.push_back(e);
    const auto r = krwtest::RunReport(kRelatorio, Definicao(), p);
    ASSERT_FALSE(r.Document.Pages.empty());
    for (const auto& pg : r.Document.Pages) {
      for (const auto& s : pg.Sections) {
        // [first, last] cells of each object's visible text, by line
        struct Trecho {
          int linha, ini, fim;
          std::string nome, texto;
        };
        std::vector<Trecho> trechos;
        for (const auto& o : s.Objects) {
          // Pictures and rules have no text to measure, and a text with line breaks does not fit
          // the single-line reckoning below.
          if (o.Kind == "image" || o.Kind == "line" || o.Text.find('\n') != std::string::npos) continue;
          // Decoded to one element per code point, because in UTF-8 a letter such as "ç" takes two
          // bytes and would be measured as two columns.
          const std::u32string t = krwhost::DecodeUtf8(o.Text);
          // An object without a width reaches to the edge of the page, and a declared width is cut
          // there too.
          const int largura = o.Width > 0 ? std::min(o.Width, r.Document.PageColumns - o.Column)
                                          : r.Document.PageColumns - o.Column;
          // Blanks at the end do not count as cut text, since losing them changes nothing on
          // paper.
          size_t usado = t.size();
          while (usado > 0 && t[usado - 1] == U' ') --usado;
          EXPECT_LE(static_cast<int>(usado), largura)
              << "section " << s.Number << ": " << o.Name << " \"" << o.Text << "\" is cut at " << largura;
          const int n = std::min(static_cast<int>(t.size()), largura);
          // First cell of the text after alignment. At column 10 with width 12, a text of 5 starts
          // at 10 + 12 - 5 = 17 on the right, at 10 + 7 / 2 = 13 in the centre and at 10 on the
          // left.
          int ini = o.Alignment == "right" ? o.Column + largura - n
                    : o.Alignment == "center" ? o.Column + (largura - n) / 2
                                              : o.Column;
          // Narrows the range to the visible characters, so that padding inside one object is not
          // taken for contact with its neighbour. A text of blanks alone ends with a > b and is
          // dropped.
          int a = 0, b = n - 1;
          while (a <= b && t[static_cast<size_t>(a)] == U' ') ++a;
          while (b >= a && t[static_cast<size_t>(b)] == U' ') --b;
          if (a > b) continue;
          trechos.push_back({o.Line, ini + a, ini + b, o.Name, o.Text});
        }
        for (size_t i = 0; i < trechos.size(); ++i)
          for (size_t j = i + 1; j < trechos.size(); ++j) {
            const auto& x = trechos[i];
            const auto& y = trechos[j];
            if (x.linha != y.linha) continue;
            // Both ends are inclusive cells: a text ending at 9 passes with a neighbour starting
            // at 11, as cell 10 stays blank, and fails with one starting at 10. Both orders are
            // tried because the objects are not sorted by column.
            EXPECT_TRUE(x.fim + 1 < y.ini || y.fim + 1 < x.ini)
                << "section " << s.Number << ": " << x.nome << " \"" << x.texto << "\" / " << y.nome << " \""
                << y.texto << "\"";
          }
      }
    }
  }
}

}  // namespace
