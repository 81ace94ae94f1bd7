// The homologation term run through the host path on the test database. The
// sample's terminations: company 1 contracts 5, 25 and 26, company 2
// contract 2 (union 2 without an entity code, FGTS alimony 10%).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORTermoHomologacao.h"

namespace {

using krwtest::ParamValues;
using Objetos = std::map<std::string, std::string>;

// Flattens the printed pages into one map per term, in print order, from object name to text. Only
// section 8 counts, the one the report prints per copy. The tests read a missing name as a
// disabled label.
std::vector<Objetos> Termos(const krwhost::RunResult& r) {
  std::vector<Objetos> out;
  for (const auto& p : r.Document.Pages)
    for (const auto& s : p.Sections) {
      if (s.Number != 8) continue;
      Objetos o;
      for (const auto& x : s.Objects) o[x.Name] = x.Text;
      out.push_back(o);
    }
  return out;
}

// The definition is read from disk at each call, so a test can alter its copy without touching the
// others.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORTermoHomologacao.json");
}
krwhost::RunResult Rodar(ParamValues p, const krw::ReportDefinition& def = Definicao()) {
  return krwtest::RunReport("krolORTermoHomologacao", def, p);
}
// The teacher's termination (company 2, contract 2) alone.
Objetos Professora(ParamValues p = {}, const krw::ReportDefinition& def = Definicao()) {
  // The filter is added to the by-value copy of the parameters, leaving the caller's list as it
  // was.
  p.emplace_back("pCodigoEmpresa", "2");
  auto t = Termos(Rodar(p, def));
  // ASSERT_EQ needs a void function, so this check only records the failure and the next line
  // returns an empty map instead of indexing an empty vector.
  EXPECT_EQ(t.size(), 1u);
  return t.empty() ? Objetos{} : t[0];
}

class TermoHomologacao : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
};

TEST_F(TermoHomologacao, SampleTermsCarryTheRowsData) {
  auto t = Termos(Rodar({}));
  // Stops here on a wrong count, because the lines below index up to t[5].
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[0]["etqIdTrabalhador"], "Trabalhador: 5 - Eduarda Rocha   CPF: 11111111128   PIS/PASEP: 12000000052");
  // 1/5's net: 11.722,70 of provents (the remuneration 3.613,95 with her
  // averages) less 647,12 (INSS 162,90 and 45,17, IRRF 439,05).
  EXPECT_EQ(t[0]["etqLiquido"],
            "Foi paga a quantia líquida de R$ 11.075,58, com vencimento em 30/01/2024, dando-se plena quitação dos "
            "valores.");
  // Company code 1 is padded to four digits in front of the name.
  EXPECT_EQ(t[0]["etqIdEmpregador"], "Empregador: 11222333000181 - 0001-Comercial Araucária Ltda");
  // March's dismissal: 17.434,67 of provents less 619,56 of INSS and 260,90
  // of IRRF (22,5% less 662,77 on the balance less the simplified discount,
  // 4.105,20), paid ten days after 25/03/2024.
  EXPECT_EQ(t[1]["etqLiquido"],
            "Foi paga a quantia líquida de R$ 16.554,21, com vencimento em 04/04/2024, dando-se plena quitação dos "
            "valores.");
  // A dismissal without cause withdraws its FGTS under code 01.
  EXPECT_EQ(t[2]["etqContrato"],
            "Admissão: 01/09/2021   Afastamento: 26/01/2024   Causa: Dispensa sem justa causa   Código de "
            "saque/afastamento: 01");
  EXPECT_EQ(t[5]["etqEntidade"],
            "Código sindical: 013.579.246.80135-7   Entidade sindical: 98765432000110 - Sindicato dos Professores");
  // The 10% alimony is printed with two decimals, and the category stays empty after its caption.
  EXPECT_EQ(t[5]["etqPensao"], "Pensão alimentícia (saque do FGTS): 10,00 %   Categoria do trabalhador: ");
  EXPECT_EQ(t[5]["etqContrato"],
            "Admissão: 01/03/2021   Afastamento: 31/01/2024   Causa: Dispensa sem justa causa   Código de "
            "saque/afastamento: 01");
}

// A union whose entity code is the empty mask: the labour ministry assists.
TEST_F(TermoHomologacao, UnionWithoutEntityCodeNamesTheMinistry) {
  krwtest::TestTransaction tx;
  // The mask holds separators and blanks but no digit. Code and name must then both switch to the
  // ministry's, even though the union's own name is still in its row.
  tx.Exec("UPDATE SINDICATO SET CODIGOENTID = '   .   .     . ' WHERE CODIGOSIND = 2");
  auto t = Termos(Rodar({}));
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[5]["etqEntidade"],
            "Código sindical: 999.000.000.00000-3   Entidade sindical: 37.115.367/0035-00 - Ministério do Trabalho e "
            "Emprego - MTE");
}

TEST_F(TermoHomologacao, DateLineWithBlanksOrPlaceAndDate) {
  // With neither place nor date given, the place becomes 28 underscores and the date a line of
  // blanks.
  EXPECT_EQ(Professora()["etqData"], std::string(28, '_') + " , ___ de __________________ de ______");
  // The spaces around the place are trimmed before the comma is added.
  EXPECT_EQ(Professora({{"pLocal", " Curitiba "}, {"pData", "20/01/2024"}})["etqData"],
            "Curitiba , 20 de janeiro de 2024");
}

TEST_F(TermoHomologacao, PartiesOfTheTermByPTermo) {
  struct Caso {
    const char* termo;
    std::vector<std::string> rotulos;  // enabled among the five labels
    const char* parte;
  };
  const Caso casos[] = {
      {"1", {"EtqEmpregador", "EtqPreposto", "EtqTermoAmbas", "EtqTrabalhador"},
       "o empregador Unidade Paulista e o/a trabalhador (a) Olívia Cardoso, nos termos do artigo 477 da CLT."},
      {"2", {"EtqEmpregador", "EtqPreposto", "EtqTermoUmaParte"},
       "o empregador Unidade Paulista, nos termos do artigo 477 da CLT."},
      {"3", {"EtqTermoUmaParte", "EtqTrabalhador"},
       "o/a trabalhador (a) Olívia Cardoso, nos termos do artigo 477 da CLT."},
  };
  for (const auto& c : casos) {
    auto t = Professora({{"pTermo", c.termo}});
    // The labels are probed in alphabetical order, the order in which the expected lists are
    // written, so the vectors can be compared directly.
    std::vector<std::string> ligados;
    for (const char* o : {"EtqEmpregador", "EtqPreposto", "EtqTermoAmbas", "EtqTermoUmaParte", "EtqTrabalhador"})
      if (t.count(o)) ligados.emplace_back(o);
    EXPECT_EQ(ligados, c.rotulos) << c.termo;
    EXPECT_EQ(t["etqParte"], c.parte) << c.termo;
    // One party asked for the homologation: the caption introduces it.
    if (t.count("EtqTermoUmaParte")) {
      EXPECT_EQ(
          t["EtqTermoUmaParte"] + " " + t["etqParte"],
          std::string("Foi realizada a homologação da rescisão do contrato de trabalho, a pedido de: ") +
              c.parte)
          << c.termo;
    }
  }
}

TEST_F(TermoHomologacao, WithdrawalCodeOrCause) {
  krwtest::TestTransaction tx;
  // The label holds several captions with colons, so the text from the last colon on isolates the
  // code.
  EXPECT_EQ(Professora()["etqContrato"].substr(Professora()["etqContrato"].rfind(':')), ": 01");
  // The colon's position is taken from a default run. It fits this text too, because the two
  // differ only after that colon.
  EXPECT_EQ(Professora({{"pCampo27", "1"}})["etqContrato"].substr(Professora()["etqContrato"].rfind(':')), ": SJ2");
  // Both source columns are emptied, so either setting of pCampo27 meets a null and must print the
  // word instead of a code.
  tx.Exec("UPDATE RESCISAO SET CODIGOSAQUE = NULL WHERE CODIGOEMPRESA = 2");
  tx.Exec("UPDATE CAUSARESCISAO SET CODIGOHOMOLOGNET = NULL");
  for (const char* campo : {"1", "2"}) {
    const auto texto = Professora({{"pCampo27", campo}})["etqContrato"];
    EXPECT_EQ(texto.substr(texto.rfind(':')), ": NÃO") << campo;
  }
}

TEST_F(TermoHomologacao, NetValueAddsTheAgreementDifferenceBySequence) {
  struct Caso {
    // seqTermo is the sequence of the printed termination, seqDiferenca that of the group the
    // statement returns first. The pair 0 and 0 agrees but is neither 1 nor 2, so the net stays
    // unchanged.
    int seqTermo, seqDiferenca;
    const char* liquido;
  };
  // The termination's net is 13.884,72 (15.029,54 less 1.144,82: the expired
  // vacation with its double and the third of it all); the agreement
  // difference's 250,50.
  const Caso casos[] = {{1, 1, "14.135,22"}, {2, 2, "250,50"}, {1, 0, "13.884,72"}, {0, 0, "13.884,72"}};
  for (const auto& c : casos) {
    // The transaction is opened inside the loop because each case inserts the same period, 202390.
    krwtest::TestTransaction tx;
    // The events and the termination get the same sequence, so that they still belong together.
    tx.Exec("UPDATE RESCISAOEVENTO SET COMPLEMENTAR = :s WHERE CODIGOEMPRESA = 2 AND CODIGOFUNCCONTR = 2", c.seqTermo);
    tx.Exec("UPDATE RESCISAO SET COMPLEMENTAR = :s WHERE CODIGOEMPRESA = 2 AND CODIGOFUNCCONTR = 2", c.seqTermo);
    if (c.seqDiferenca != c.seqTermo) {
      // Another termination of the contract, of a lower sequence, comes first
      // in the statement's grouping.
      tx.Exec("INSERT INTO RESCISAO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, DATARESC, CODIGOSINDDISSIDIOEMP) "
              "VALUES (2, 2, :s, DATE '2024-01-31', 1)",
              c.seqDiferenca);
    }
    // Calculation type 7 and agreement code 1 are what link this period to the termination.
    // Another type would leave the statement without a row.
    tx.Exec("INSERT INTO PERIODOCALCULO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOTIPOCALC, COMPET, "
            "CODIGOSINDDISSIDIOEMP) VALUES (2, 202390, 7, DATE '2024-01-01', 1)");
    // Event 5020 is the one the statement sums, so this single row makes the difference 250.50.
    tx.Exec("INSERT INTO CALCULOEVENTO (CODIGOEMPRESA, CODIGOPERCALCULO, CODIGOFUNCCONTR, CODIGOEVENTO, VALOREVENTO) "
            "VALUES (2, 202390, 2, 5020, 250.50)");
    auto termos = Termos(Rodar({{"pCodigoEmpresa", "2"}}));
    std::string esperado = std::string("Foi paga a quantia líquida de R$ ") + c.liquido;
    bool achou = false;
    // The case with a second termination may print more than one term, so any term that begins
    // with the expected sentence will do. rfind from position 0 is a starts-with test.
    for (auto& t : termos) achou = achou || t["etqLiquido"].rfind(esperado, 0) == 0;
    EXPECT_TRUE(achou) << c.seqTermo << "/" << c.seqDiferenca << ": " << termos.back()["etqLiquido"];
  }
}

TEST_F(TermoHomologacao, NetValueLeftBlankUnlessAsked) {
  // Any value but 1 leaves 15 underscores for the amount, while the due date is still filled in.
  EXPECT_EQ(Professora({{"pListarLiquido", "0"}})["etqLiquido"],
            "Foi paga a quantia líquida de R$ _______________, com vencimento em 09/02/2024, dando-se plena quitação "
            "dos valores.");
}

TEST_F(TermoHomologacao, SignatureNamesFollowPPreencherNomeFunc) {
  // Turning the name off swaps the signature labels: the worker's plain one appears, and those
  // tied to the printed name vanish.
  auto t = Professora({{"pPreencherNomeFunc", "False"}});
  EXPECT_EQ(t.count("EtiqNomeFunc"), 0u);
  EXPECT_EQ(t.count("EtiqNotAssTrabalhador"), 1u);
  EXPECT_EQ(t.count("EtiqAssTrabalhador"), 0u);
  // A definition without the parameter fills the name.
  auto def = Definicao();
  // Once the parameter is gone, reading it fails and the report falls back to printing the name.
  def.Params.erase(std::remove_if(def.Params.begin(), def.Params.end(),
                                  [](const krw::ParamDef& p) { return p.Name == "pPreencherNomeFunc"; }),
                   def.Params.end());
  t = Professora({}, def);
  EXPECT_EQ(t["EtiqNomeFunc"], "Olívia Cardoso - 11111111198");
  EXPECT_EQ(t.count("EtiqAssTrabalhadorResponsavel"), 1u);
  EXPECT_EQ(t.count("EtiqNotAssResponsavel"), 0u);
}

TEST_F(TermoHomologacao, ConfigurationEmptiesThePanelFieldsTheUserLeftAlone) {
  auto def = Definicao();
  // Defaults in the definition are not user input, so configuration has to clear them, unlike
  // values passed to the run.
  for (auto& p : def.Params) {
    if (p.Name == "pLocal") p.Default = "Londrina";
    if (p.Name == "pOrgaoHomolog") p.Default = "Sindicato";
    if (p.Name == "pData") p.Default = "01/02/2024";
  }
  auto t = Professora({}, def);
  EXPECT_EQ(t["etqData"], std::string(28, '_') + " , ___ de __________________ de ______");
  // Three captions in a row with nothing after them show that the default for the homologating
  // body was cleared.
  EXPECT_EQ(t["etqOrgao"], "Órgão homologador:    Informações à Caixa:    Código de segurança: ");
  // What the user gave stays.
  t = Professora({{"pLocal", "Curitiba"}}, def);
  // The rule works per field: the given place stays, while the date's default is still cleared.
  EXPECT_EQ(t["etqData"], "Curitiba , ___ de __________________ de ______");
}

TEST(ConfiguracaoTermo, BeforeConfigurationFlagsTheHomologationFields) {
  // Needs no database, since only parameter flags are examined on a report built straight from the
  // definition.
  Krwclass::TkrwReport rep(Definicao());
  TkrolORTermoHomologacao obj(&rep);
  // These flags are checked before configuration, so they come from the definition and not from
  // AntesConfigurar.
  EXPECT_FALSE(rep.Param("pComLote").FlagPainel1);
  // The due date is the recorded payment date: an output, not offered.
  EXPECT_FALSE(rep.Param("pDataVcto").FlagPainel1);
  EXPECT_FALSE(rep.Param("pDescrLiquido").FlagPainel1);
  obj.AntesConfigurar(nullptr);
  EXPECT_TRUE(rep.Param("pOrgaoHomolog").FlagPainel3);
  EXPECT_TRUE(rep.Param("pInfoCaixa").FlagPainel3);
  // The place is emptied later with the other fields, but it is not one of the two flagged for the
  // third panel.
  EXPECT_FALSE(rep.Param("pLocal").FlagPainel3);
}

TEST_F(TermoHomologacao, CopiesPrintEachTermInARow) {
  // The semicolon list picks contracts 5 and 26 and skips 25. Both copies of a term must come
  // before the next contract starts.
  auto r = Rodar({{"pCopias", "2"}, {"pCodigoEmpresa", "1"}, {"pCodigoFuncContr", "5;26"}});
  std::vector<std::string> nomes;
  for (auto& t : Termos(r)) nomes.push_back(t["etqIdTrabalhador"].substr(0, 25));
  EXPECT_EQ(nomes, (std::vector<std::string>{"Trabalhador: 5 - Eduarda ", "Trabalhador: 5 - Eduarda ",
                                             "Trabalhador: 26 - Xavier ", "Trabalhador: 26 - Xavier "}));
  // Two terms in two copies make four pages, one for each printed term.
  EXPECT_EQ(r.Document.Pages.size(), 4u);
  // A copy count that is not a number is refused as an input error, so the report's own fallback
  // to one copy does not come into play.
  EXPECT_THROW(Rodar({{"pCopias", "x"}, {"pCodigoEmpresa", "2"}}), krwhost::RunInputError);
}

}  // namespace
