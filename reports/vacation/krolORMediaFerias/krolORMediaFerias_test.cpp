// The vacation averages statement through the host path: the sample vacation
// of contract 7 (averaged events 2100 by hours and 2101 by values), and
// vacations of other contracts added in a rolled-back transaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "ReportRun.h"
#include "RunReport.h"
#include "TestDatabase.h"

namespace {

using krwtest::ParamValues;

krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORMediaFerias.json");
}

// Unless a test selects its contracts: every contract but 6, whose two
// receipts of 2024 carry an overtime average of their own (their acquisition
// period's hours of January and March); the tests take the sample vacation of
// contract 7 and the vacations they add.
krwhost::RunResult Rodar(const ParamValues& p, const krw::ReportDefinition& d = Definicao()) {
  ParamValues params = p;
  bool contrato = false;
  for (const auto& [nome, valor] : p) contrato = contrato || nome == "pCodigoFuncContr";
  if (!contrato) params.emplace_back("pCodigoFuncContr", "1..5;7..99999");
  return krwtest::RunReport("krolORMediaFerias", d, params);
}

// A printed line: page (from 1, as printed in the document's order),
// section and the texts of its objects.
struct Linha {
  int Pagina = 0;
  int Secao = 0;
  std::vector<std::string> Textos;
  std::vector<bool> Italico;
};

std::vector<Linha> Linhas(const krwhost::RunResult& r) {
  std::vector<Linha> out;
  int pagina = 0;
  for (const auto& p : r.Document.Pages) {
    ++pagina;
    for (const auto& s : p.Sections) {
      Linha l{pagina, s.Number, {}, {}};
      for (const auto& o : s.Objects) {
        l.Textos.push_back(o.Text);
        l.Italico.push_back(o.Italic);
      }
      out.push_back(l);
    }
  }
  return out;
}

std::vector<Linha> Secao(const krwhost::RunResult& r, int n) {
  std::vector<Linha> out;
  for (auto& l : Linhas(r))
    if (l.Secao == n) out.push_back(l);
  return out;
}

std::string Texto(const krwhost::RunResult& r) {
  std::string t;
  for (const auto& l : Linhas(r)) {
    t += std::to_string(l.Pagina) + "/" + std::to_string(l.Secao) + ":";
    for (const auto& s : l.Textos)
      if (!s.empty()) t += " " + s;
    t += "\n";
  }
  return t;
}

// A vacation receipt of a company-1 contract with the given events, starting
// on `inicio` (ISO date) for 30 days.
void Ferias(krwtest::TestTransaction& tx, int empresa, int contrato, const std::string& inicio,
            const std::vector<int>& eventos, const std::string& aquisitivo = "2023-01-01") {
  tx.Exec(
      "INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, "
      "DATAINICIALFERIAS, "
      "DIASFERIAS, DATAPGTO, TIPORECIBO, DATAFINALFERIAS) VALUES (" +
      std::to_string(empresa) + ", " + std::to_string(contrato) + ", DATE '" + aquisitivo + "', 1, DATE '" +
      inicio + "', 30, DATE '" + inicio + "', 1, DATE '" + inicio + "' + 29)");
  for (int e : eventos)
    tx.Exec(
        "INSERT INTO FERIASEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQRECIBOFERIAS, "
        "CODIGOEVENTO, "
        "DATAINICIALFERIAS, REFEREVENTO, VALOREVENTO) VALUES (" +
        std::to_string(empresa) + ", " + std::to_string(contrato) + ", DATE '" + aquisitivo + "', 1, " +
        std::to_string(e) + ", DATE '" + inicio + "', 0, 100)");
}

class MediaFerias : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(MediaFerias, SampleVacationPrintsEventsOptionsTotalsSummaryAndNote) {
  auto r = Rodar({});
  ASSERT_TRUE(r.Messages.empty()) << r.Messages.front().Text;
  const std::string t = Texto(r);
  // One employee block, the averaged events in ascending order.
  ASSERT_EQ(Secao(r, 8).size(), 1u) << t;
  auto cab = Secao(r, 13);
  ASSERT_EQ(cab.size(), 2u) << t;
  EXPECT_EQ(cab[0].Textos[0], "Evento de Média: 2100 - Média de horas extras");
  EXPECT_EQ(cab[1].Textos[0], "Evento de Média: 2101 - Média de comissões");
  // Union 1's rule names 2100 only.
  std::vector<std::string> excecoes;
  for (auto& l : Secao(r, 10)) excecoes.push_back(l.Textos[1]);
  EXPECT_EQ(excecoes, (std::vector<std::string>{"Exceção: Sim", "Exceção: Sim", "Exceção: Não"})) << t;
  // Hour averages total in hours, no factor line; value averages print one.
  EXPECT_NE(t.find("Original 10:00 08:00 12:00 05:00 09:00 11:00"), std::string::npos) << t;
  EXPECT_NE(t.find("Reajuste s 1,0500 1,0500 1,0500"), std::string::npos) << t;
  size_t fatores = 0;
  for (auto& l : Secao(r, 9)) fatores += l.Textos[0] == "Reajuste s";
  EXPECT_EQ(fatores, 1u);  // only the value table whose months have factors
  EXPECT_NE(t.find("9: Total Original 065:00"), std::string::npos) << t;
  EXPECT_NE(t.find("9: Total Original 2.980,00"), std::string::npos) << t;
  // The discarded 6-month option lists the 12 months of the acquisition
  // period: the six before it are in italics and marked out of its total.
  auto tabelas = Secao(r, 9);
  ASSERT_GE(tabelas.size(), 7u);
  const Linha& referencia = tabelas[0];  // heading of the discarded hour option
  ASSERT_EQ(referencia.Textos[1], "07/2023");
  EXPECT_TRUE(referencia.Italico[1]);
  EXPECT_FALSE(referencia.Italico[9]);  // 03/2024, the one month with hours
  EXPECT_TRUE(referencia.Italico[10]);  // a month without hours under the count divisor
  // Summary lines and the closing note, on the same page: no page end
  // follows the last row. Each summary shows the option the calculation
  // used, wherever it stands in the list of options:
  // - 2100 [6 months excluded by union 1 and discarded, 12 used]: 10:00 +
  //   8:00 + 12:00 + 5:00 + 9:00 + 11:00 + 10:00 = 65:00 over 12 = 5:25 at
  //   the mean hour value 25,24 = 136,72 (the 6-month option's 252,40 is
  //   larger, but the union excludes it);
  // - 2101 [12 months used, 6 discarded]: 3.047,50 corrected over 12 =
  //   253,96, never the discarded option's 0,00.
  ASSERT_EQ(Secao(r, 16).size(), 2u) << t;
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 16, "etqResumo1"),
            (std::vector<std::string>{"16,83", ""}));  // 3,702.00 over 220 hours; none for values
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 16, "etqValorMedia"), (std::vector<std::string>{"136,72", "253,96"}));
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 16, "etqResumo4"),
            (std::vector<std::string>{"Média de Horas (12 meses)", "Média de Valores (12 meses)"}));
  auto nota = Secao(r, 12);
  ASSERT_FALSE(nota.empty());
  EXPECT_EQ(nota.back().Textos[0], "Obs: Colunas de média em itálico são de competências não utilizadas.");
  EXPECT_EQ(r.Document.Pages.size(), 1u);
}

TEST_F(MediaFerias, HourValueBySalaryKindAndLoad) {
  struct Caso {
    int tipo;
    const char* valor;
    bool escala;  // schedule 1 (13200 minutes) in force, else no load at all
    const char* salario;
    const char* hora;
  };
  const std::vector<Caso> casos = {
      {1, "3000.00", true, "3.000,00", "13,64"},
      {2, "25.00", true, "5.500,00", "25,00"},
      {5, "10.00", true, "2.200,00", "10,00"},
      // No monthly load: the hour value is 0 and the run goes on.
      {1, "3000.00", false, "0,00", "0,00"},
  };
  for (const auto& c : casos) {
    krwtest::TestTransaction tx;
    tx.Exec(
        "INSERT INTO FUNCSALARIO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQ, TIPOSALARIO, VALORSAL) "
        "VALUES "
        "(1, 7, DATE '2024-06-01', 1, " +
        std::to_string(c.tipo) + ", " + c.valor + ")");
    if (c.escala)
      tx.Exec(
          "INSERT INTO FUNCESCALA (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOESCALA) VALUES (1, 7, "
          "DATE "
          "'2024-01-01', 1)");
    else {
      // The sample gives every contract a schedule from its admission.
      tx.Exec("DELETE FROM FUNCESCALA WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 7");
      tx.Exec("UPDATE FUNCCONTRATO SET HORASMES = 0 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 7");
    }
    auto r = Rodar({});
    EXPECT_TRUE(r.Messages.empty()) << c.tipo;
    auto bloco = Secao(r, 8);
    ASSERT_EQ(bloco.size(), 1u);
    EXPECT_EQ(bloco[0].Textos[3], std::string("Salário: ") + c.salario) << c.tipo << c.valor;
    EXPECT_EQ(bloco[0].Textos[4], std::string("Valor Hora: ") + c.hora) << c.tipo << c.valor;
    EXPECT_EQ(Secao(r, 13).size(), 2u);
  }
}

TEST_F(MediaFerias, EmptySelectionAndResultsWithoutAveragedEventsPrintNothing) {
  {
    auto r = Rodar({{"pCodigoFuncContr", "999"}});
    EXPECT_TRUE(Secao(r, 8).empty());
    EXPECT_TRUE(r.Messages.empty());
  }
  // An averaged event without set-up gives the engine nothing to return.
  krwtest::TestTransaction tx;
  tx.Exec(
      "INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, TIPOEVENTO, REFEREVENTO, CODIGOESTRUT, CODIGOPROCED) "
      "VALUES (1200, 'Média sem configuração', 'P', '0', '01.03.11', 25)");
  Ferias(tx, 1, 8, "2024-05-06", {1200});
  auto r = Rodar({{"pCodigoFuncContr", "8"}});
  EXPECT_TRUE(r.Messages.empty());
  EXPECT_TRUE(Secao(r, 8).empty()) << Texto(r);
  EXPECT_TRUE(Secao(r, 12).empty()) << Texto(r);
}

TEST_F(MediaFerias, UnionRulesWithoutAveragedEventsCoverEveryEvent) {
  struct Caso {
    const char* regra;  // union 2's rule, or none
    const char* esperado;
  };
  for (const Caso& c :
       std::vector<Caso>{{"INSERT INTO SINDEXCECAOMEDIA (CODIGOSIND, CODIGOEVENTO, SEQEXCECAOMEDIA) "
                          "VALUES (2, 0, 1)",
                          "Exceção: Sim"},
                         {nullptr, "Exceção: Não"}}) {
    krwtest::TestTransaction tx;
    tx.Exec(
        "INSERT INTO FUNCSINDICATO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOSIND) VALUES (1, 7, "
        "DATE "
        "'2024-01-01', 2)");
    if (c.regra) {
      tx.Exec(c.regra);
      // An event of the rule outside the averages procedures counts as none.
      tx.Exec(
          "INSERT INTO SINDEXCECAOMEDIAEVENTO (CODIGOSIND, SEQEXCECAOMEDIA, CODIGOEVENTO) VALUES (2, 1, 60)");
    }
    auto r = Rodar({});
    auto linhas = Secao(r, 10);
    ASSERT_EQ(linhas.size(), 3u) << Texto(r);
    for (auto& l : linhas) EXPECT_EQ(l.Textos[1], c.esperado);
  }
}

TEST_F(MediaFerias, OneEngineRunPerVacationAndABlockPerVacationStart) {
  krwtest::TestTransaction tx;
  // A second vacation of contract 7 with 2100 only.
  Ferias(tx, 1, 7, "2024-09-02", {2100}, "2023-07-01");
  auto r = Rodar({{"pCodigoFuncContr", "7"}, {"pQuebraFunc", "0"}});
  ASSERT_TRUE(r.Messages.empty());
  auto blocos = Secao(r, 8);
  ASSERT_EQ(blocos.size(), 2u) << Texto(r);
  EXPECT_EQ(blocos[1].Textos[2], "Férias: 02/09/2024 a 01/10/2024");
  // The first vacation's two rows print each averaged event once.
  EXPECT_EQ(Secao(r, 13).size(), 3u) << Texto(r);
  EXPECT_EQ(Secao(r, 14).size(), 1u);
}

TEST_F(MediaFerias, EmployeesByPageOrSeparatorAndOrderByName) {
  krwtest::TestTransaction tx;
  Ferias(tx, 1, 1, "2024-05-06", {2100});
  Ferias(tx, 1, 8, "2024-05-06", {2100});
  {
    auto r = Rodar({{"pQuebraFunc", "1"}});
    auto blocos = Secao(r, 8);
    ASSERT_EQ(blocos.size(), 3u) << Texto(r);
    EXPECT_EQ(blocos[0].Pagina, 1);
    EXPECT_EQ(blocos[1].Pagina, 2);
    EXPECT_EQ(blocos[2].Pagina, 3);
    EXPECT_TRUE(Secao(r, 14).empty());
  }
  {
    auto r = Rodar({{"pQuebraFunc", "0"}});
    ASSERT_EQ(Secao(r, 8).size(), 3u);
    EXPECT_EQ(Secao(r, 14).size(), 2u);
  }
}

TEST_F(MediaFerias, OrderByNameWithEitherParameter) {
  krwtest::TestTransaction tx;
  // By code 7, 14 (Vitória), 15 (Renata); by name 7, 15, 14.
  Ferias(tx, 1, 14, "2024-05-06", {2100});
  Ferias(tx, 1, 15, "2024-05-06", {2100});
  auto contratos = [](const krwhost::RunResult& r) {
    std::vector<std::string> out;
    for (auto& l : Secao(r, 8)) out.push_back(l.Textos[1].substr(0, 13));
    return out;
  };
  EXPECT_EQ(contratos(Rodar({})),
            (std::vector<std::string>{"Empregado: 7 ", "Empregado: 14", "Empregado: 15"}));
  for (const ParamValues& p :
       std::vector<ParamValues>{{{"pOrdenar", "1"}, {"poStep_1", "0"}}, {{"poStep_1", "1"}}})
    EXPECT_EQ(contratos(Rodar(p)),
              (std::vector<std::string>{"Empregado: 7 ", "Empregado: 15", "Empregado: 14"}));
}

TEST_F(MediaFerias, GroupHeadersAndPageEndsByLevel) {
  krwtest::TestTransaction tx;
  Ferias(tx, 1, 8, "2024-05-06", {2100});  // establishment 1, unit 01.01
  Ferias(tx, 2, 4, "2024-05-06", {2100});  // company 2
  auto paginas = [](const krwhost::RunResult& r) {
    std::vector<int> out;
    for (auto& l : Secao(r, 8)) out.push_back(l.Pagina);
    return out;
  };
  auto quebras = [](const krwhost::RunResult& r) {
    return krwtest::TextosDoObjeto(r.Document, 1, "etqQuebra");
  };
  {
    // Company level only: no header text; the company break ends the page.
    auto r = Rodar({{"pQuebra", "1"}, {"pQuebraFunc", "0"}});
    EXPECT_EQ(paginas(r), (std::vector<int>{1, 1, 2})) << Texto(r);
    for (auto& q : quebras(r)) EXPECT_EQ(q, "");
  }
  {
    // Establishment level: 8 (establishment 1) and 7 (establishment 2)
    // share a page; the company break ends it.
    auto r = Rodar({{"pQuebra", "2"}, {"pQuebraPagina", "1"}, {"pQuebraFunc", "0"}});
    EXPECT_EQ(paginas(r), (std::vector<int>{1, 1, 2})) << Texto(r);
  }
  {
    auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrg", "0"}, {"pQuebraFunc", "0"}, {"pCodigoEmpresa", "1"}});
    auto q = quebras(r);
    ASSERT_FALSE(q.empty());
    EXPECT_EQ(q.front(), "    Filial: 1 - Matriz Curitiba\n       Organograma: 01.01 - Financeiro") << Texto(r);
  }
  {
    auto r = Rodar({{"pQuebra", "3"}, {"pNivelOrg", "2"}, {"pQuebraFunc", "0"}, {"pCodigoFuncContr", "8"}});
    auto q = quebras(r);
    ASSERT_FALSE(q.empty());
    // One line per level, indented 3, 6 and 9 blanks before its caption;
    // the page header grows to hold them.
    EXPECT_EQ(q.front(),
              "    Filial: 1 - Matriz Curitiba\n       Organograma[1]: 01 - Administração\n          "
              "Organograma[2]: 01.01 - Financeiro");
    ASSERT_FALSE(r.Document.Pages.empty());
    const auto& cabecalho = r.Document.Pages.front().Sections.front();
    EXPECT_EQ(cabecalho.Number, 1);
    EXPECT_EQ(cabecalho.Height, 4);
    EXPECT_EQ(r.Document.Pages.front().Sections.at(1).FirstLine, 4);
  }
}

TEST_F(MediaFerias, PagesRestartOncePerCompany) {
  krwtest::TestTransaction tx;
  Ferias(tx, 2, 4, "2024-05-06", {2100});
  krw::ReportDefinition d = Definicao();
  d.PageLines = 14;  // the sample employee spans three pages
  auto r = Rodar({}, d);
  std::vector<int> numeros;
  for (const auto& p : r.Document.Pages) numeros.push_back(p.Number);
  ASSERT_GE(numeros.size(), 4u) << Texto(r);
  // Company 1's employee over pages 1, 2, 3 ..., then company 2 from 1.
  EXPECT_EQ(numeros[0], 1);
  EXPECT_EQ(numeros[1], 2);
  EXPECT_EQ(numeros[2], 3);
  auto blocos = Secao(r, 8);
  ASSERT_EQ(blocos.size(), 2u);
  EXPECT_EQ(r.Document.Pages.at(static_cast<size_t>(blocos[1].Pagina - 1)).Number, 1) << Texto(r);
}

TEST_F(MediaFerias, FailureKeepsWhatPrintedAndListsTheStep) {
  krwtest::TestTransaction tx;
  Ferias(tx, 1, 1, "2024-05-06", {2100});
  Ferias(tx, 1, 8, "2024-05-06", {2100});
  // The third employee's union code cannot be read as a number.
  krw::ReportDefinition d = Definicao();
  std::string& sql = d.Queries.at(0).Sql;
  const std::string campo = "FSI.CODIGOSIND,";
  ASSERT_NE(sql.find(campo), std::string::npos);
  sql.replace(sql.find(campo), campo.size(),
              "CASE WHEN RF.CODIGOFUNCCONTR = 8 THEN 'x' ELSE CAST(FSI.CODIGOSIND AS VARCHAR(10)) END AS "
              "CODIGOSIND,");
  auto r = Rodar({{"pQuebraFunc", "0"}}, d);
  EXPECT_EQ(Secao(r, 8).size(), 2u) << Texto(r);
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Title, "Erro");  // a failure: krw keeps no output
  EXPECT_EQ(r.Messages[0].Text.rfind("2.3: ", 0), 0u) << r.Messages[0].Text;
}

TEST_F(MediaFerias, CancelStillPrintsTheNoteWhenItFits) {
  krwtest::TestTransaction tx;
  Ferias(tx, 1, 8, "2024-05-06", {2100});
  krwhost::RunOptions o;
  o.Deliverable = "krolORMediaFerias";
  o.Definition = Definicao();
  o.Params = {{"pQuebraFunc", "0"}};
  o.Progress = [](int, int) { return true; };
  auto r = krwhost::RunReport(o);
  EXPECT_EQ(Secao(r, 8).size(), 1u);
  auto nota = Secao(r, 12);
  ASSERT_FALSE(nota.empty());
  EXPECT_EQ(nota.back().Textos[0], "Obs: Colunas de média em itálico são de competências não utilizadas.");

  // A page size where the summary line takes the last line: the note
  // does not fit and is left out.
  bool achou = false;
  for (int linhas = 16; linhas <= 40 && !achou; ++linhas) {
    krw::ReportDefinition d = Definicao();
    d.PageLines = linhas;
    auto r = Rodar({{"pCodigoFuncContr", "7"}}, d);
    const auto& secoes = r.Document.Pages.back().Sections;
    if (secoes.empty() || secoes.back().Number != 16 || secoes.back().FirstLine + 1 != linhas) continue;
    achou = true;
    for (auto& l : Secao(r, 12))
      EXPECT_NE(l.Textos[0], "Obs: Colunas de média em itálico são de competências não utilizadas.")
          << linhas;
  }
  EXPECT_TRUE(achou);
}

TEST_F(MediaFerias, SummaryLinePerDivisorGroup) {
  krwtest::TestTransaction tx;
  // Commissions also averaged over the overtime values: two used options
  // (one per source event) with divisors 12 and 1.
  tx.Exec(
      "INSERT INTO EVENTOMEDIA (CODIGOEVENTO, CODIGOEVENTOBASE, TIPOMEDIA, PERCENTUAL) VALUES (2101, 2, 'V', "
      "0)");
  auto r = Rodar({});
  ASSERT_TRUE(r.Messages.empty());
  std::vector<Linha> resumo;
  for (auto& l : Secao(r, 16)) resumo.push_back(l);
  ASSERT_EQ(resumo.size(), 3u) << Texto(r);  // 2100's line, then 2101's two
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 16, "etqValorMedia").at(1), "");
  EXPECT_NE(krwtest::TextosDoObjeto(r.Document, 16, "etqValorMedia").at(2), "");
  // The first of 2101's lines shows no labels.
  auto rotulos = [](const Linha& l) { return l.Textos.size(); };
  EXPECT_LT(rotulos(resumo[1]), rotulos(resumo[2])) << Texto(r);
}

}  // namespace
