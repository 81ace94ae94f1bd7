// Accounting entries listing: the key tags, the recoding and its order, the
// provision block, the totals per level with their captions and indentation,
// the transfer warning and the grand total over the periods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "krolORContab.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"

namespace {

using Textos = std::vector<std::string>;
using krolORContab::PegarValorTag;

// The table pins the tag rules one key at a time. A tag matches as a whole word of capitals, so L
// in FL1E5 gives nothing although an L stands there, while L in F12L3FL1E5C2 gives 3. The prefix
// goes in front of a value that was found, and a missing value gives an empty string rather than
// the bare prefix.
TEST(ContabChaves, PegarValorTag) {
  const struct {
    std::string chave, tag, prefixo, esperado;
  } casos[] = {
      {"F12L3FL1E5C2", "F", "E", "E12"},  // prefix in front
      {"F12L3FL1E5C2", "L", "C", "C3"},
      {"F12L3FL1E5C2", "FL", "A", "A1"},
      {"F12L3FL1E5C2", "T", "F", ""},     // absent
      {"FL1E5", "L", "C", ""},            // only inside the longer tag FL
      {"T7FL1E5", "F", "E", ""},          // F of FL: an empty run
      {"A1B", "B", "x", ""},              // tag at the end, no value
      {"A10C3", "A", "", "10"},
  };
  // Key and tag are streamed after the comparison, so a failure tells which row of the table
  // broke.
  for (const auto& c : casos) EXPECT_EQ(PegarValorTag(c.chave, c.tag, c.prefixo), c.esperado) << c.chave << c.tag;
}

// The expected keys show the recoding: FL becomes A, O becomes B, L becomes C, E becomes D, F
// becomes E, T becomes F and C becomes G, with the parts put in letter order. F2FL1E5C1 thus turns
// into A1D5E2G1. The blanks around Continua are dropped and the word itself is kept.
TEST(ContabChaves, RecodingKeepsContinuaAndSortsIgnoringCase) {
  std::vector<Rolocontabilizacao::TLctCtb> lista(4);
  lista[0].Chave = "F2FL1E5C1";
  lista[1].Chave = " Continua ";
  lista[2].Chave = "F1L3FL1O9E5C1";
  lista[3].Chave = "T4FL1E5C2";
  krolORContab::RecodificarChaves(lista);
  Textos chaves;
  for (const auto& l : lista) chaves.push_back(l.Chave);
  // "A1B9..." < "A1D5E2G1" < "A1D5F4G2" < "Continua" (c after A without case).
  EXPECT_EQ(chaves, (Textos{"A1B9C3D5E1G1", "A1D5E2G1", "A1D5F4G2", "Continua"}));
}

// Shared scenario for the report tests. The helpers insert through the transaction of the calling
// test, so the test must create it first and keep it alive until the report has run.
class Contab : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SchemaOnly); }

  // Creates a company with its March 2030 period and the accounts the rules refer to. The period
  // code is 300001 for all companies, so a lookup by period alone would be ambiguous. With
  // comGrupo false the group stays null and no row of REGRACONTABIL, which is keyed by group 7,
  // fits the company.
  static void Empresa(krwtest::TestTransaction& t, int codigo, const std::string& nome, bool comGrupo) {
    t.Insert("EMPRESA", {{"CODIGOEMPRESA", codigo}, {"NOMEEMPRESA", nome},
                         {"CODIGOGRUPOTABELACONTABIL", comGrupo ? rtl::Variant(7) : rtl::Variant::Null()}});
    // DATAFINALFOLHA is the date PanelEvents expects in the issue date, and COMPET is the month in
    // which the transfer of contract 2 falls.
    t.Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", codigo}, {"CODIGOPERCALCULO", 300001}, {"CODIGOTIPOCALC", 1},
                                {"COMPET", rtl::EncodeDate(2030, 3, 1)},
                                {"DATAFINALFOLHA", rtl::EncodeDate(2030, 3, 31)}});
    // The pair type is spelled out because a bare braced list in a range-for gives the compiler no
    // type to deduce.
    for (const auto& [conta, descr] : std::vector<std::pair<int, std::string>>{
             {311001, "Salários"}, {211001, "Salários a pagar"}, {311002, "Descontos"}, {311010, "FGTS"},
             {211004, "FGTS a recolher"}}) {
      t.Insert("PLANOESPEC", {{"CODIGOEMPRESA", codigo}, {"CONTACTB", conta}, {"DESCRCONTA", descr}});
    }
  }
  // Person and contract codes differ on purpose of the data, such as person 501 for contract 1, so
  // a join on the wrong one finds no name. Contract 1 exists in companies 5, 6 and 8 and needs the
  // company to be unique.
  static void Contrato(krwtest::TestTransaction& t, int empresa, int contrato, int pessoa, const std::string& nome) {
    t.Insert("FUNCIONARIO", {{"CODIGOFUNC", pessoa}, {"NOMEFUNC", nome}});
    t.Insert("FUNCCONTRATO", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato}, {"CODIGOFUNC", pessoa},
                              {"NOMEFUNC", nome}, {"DATAADM", rtl::EncodeDate(2020, 1, 1)}});
    t.Insert("FUNCLOCAL", {{"CODIGOEMPRESA", empresa}, {"CODIGOFUNCCONTR", contrato},
                           {"DATATRANSF", rtl::EncodeDate(2020, 1, 1)}, {"CODIGOESTAB", 1}});
  }
  static void Evento(krwtest::TestTransaction& t, int empresa, int contrato, int evento, double valor) {
    t.Insert("CALCULOEVENTO", {{"CODIGOEMPRESA", empresa}, {"CODIGOPERCALCULO", 300001},
                               {"CODIGOFUNCCONTR", contrato}, {"CODIGOEVENTO", evento}, {"VALOREVENTO", valor}});
  }

  // Company 5: contract 1 (place 3) with an entry on both accounts, one on
  // the debit only and one on neither, contract 2 transferred out in the
  // month; both with a provision (code 1525). Company 6: one entry. Company
  // 8 has no accounting group.
  static void Cenario(krwtest::TestTransaction& t) {
    Empresa(t, 5, "Cinco", true);
    Empresa(t, 6, "Seis", true);
    Empresa(t, 8, "Oito", false);
    t.InsertRows("EVENTO", {"CODIGOEVENTO", "DESCREVENTO", "TIPOEVENTO"},
                 {{9001, "Salário", "P"}, {9002, "Provisão de férias", "O"}, {9004, "Desconto", "D"},
                  {9005, "Neutro", "O"}});
    // An account of 0 means the rule has none on that side. Event 9002 is the one with an entry
    // code, 1525, inside the provision range 1524 to 1528, so its entries go to the first block.
    t.InsertRows("REGRACONTABIL",
                 {"CODIGOGRUPOTABELACONTABIL", "ORIGEM", "CODIGOEVENTO", "CONTADEBITO", "CONTACREDITO",
                  "CODIGOHISTORICO", "CODIGOLCTO", "CODIGOTABCTB"},
                 {{7, 1, 9001, 311001, 211001, 101, 0, 1},
                  {7, 1, 9002, 311010, 211004, 120, 1525, 2},
                  {7, 1, 9004, 311002, 0, 102, 0, 1},
                  {7, 1, 9005, 0, 0, 103, 0, 1}});
    t.InsertRows("TABELACONTABIL", {"CODIGOGRUPOTABELACONTABIL", "CODIGOTABCTB", "DESCRTABCTB"},
                 {{7, 1, "Folha de pagamento mensal dos empregados"}, {7, 2, "Provisões"}});
    t.Insert("LOCALCTB", {{"CODIGOEMPRESA", 5}, {"CODIGOLOCALCTB", 3}, {"DESCRLOCALCTB", "Sede"}});
    Contrato(t, 5, 1, 501, "Ana");
    Contrato(t, 5, 2, 502, "Bia");
    Contrato(t, 6, 1, 601, "Caio");
    Contrato(t, 8, 1, 801, "Davi");
    // Contract 1 alone gets an accounting place. Contract 2 has none, so its employee group stands
    // directly under the company.
    t.Insert("FUNCLOCALCTB", {{"CODIGOEMPRESA", 5}, {"CODIGOFUNCCONTR", 1},
                              {"DATAOPCAO", rtl::EncodeDate(2029, 1, 1)}, {"CODIGOLOCALCTB", 3}});
    t.Insert("TRANSFFUNCSAIDA", {{"CODIGOEMPRESA", 5}, {"CODIGOFUNCCONTR", 2},
                                 {"DATATRANSF", rtl::EncodeDate(2030, 3, 10)}});
    Evento(t, 5, 1, 9001, 100);
    Evento(t, 5, 1, 9002, 10);
    Evento(t, 5, 1, 9004, 30);
    Evento(t, 5, 1, 9005, 5);
    Evento(t, 5, 2, 9001, 200);
    Evento(t, 5, 2, 9002, 20);
    Evento(t, 6, 1, 9001, 300);
    // The odd amount would show up in the totals if a company without an accounting group were
    // counted.
    Evento(t, 8, 1, 9001, 999);
  }
  static krwhost::RunResult Rodar(const std::string& empresas) {
    return krwtest::RunReport("krolORContab", std::string(),
                              {{"pEmpresaAtiva", "5"},
                               {"pCodigoPerCalculo", "300001"},
                               {"pEmpresas", empresas},
                               {"pDataEmissao", "31/03/2030"},
                               {"pListarTerceiros", "False"}});
  }
};

TEST_F(Contab, ProvisionBlockWithoutAPlacePrintsItsCaptionsBare) {
  krwtest::TestTransaction t;
  Cenario(t);
  // With these rows gone no contract has an accounting place, which is the case where the key
  // carries code -1.
  t.Exec("DELETE FROM FUNCLOCALCTB");
  const auto textos = krwtest::TextosDoObjeto(Rodar("5").Document, 11, "etqR0");
  // Stops the test here when captions are missing, since the next line indexes the first two.
  ASSERT_GE(textos.size(), 2u);
  EXPECT_EQ((Textos{textos[0], textos[1]}), (Textos{"Filial Contábil:", "Local Contábil:"}));
  for (const auto& x : textos) EXPECT_EQ(x.find("-1"), std::string::npos) << x;
}

TEST_F(Contab, GroupsTotalsProvisionBlockTransfersAndGrandTotal) {
  krwtest::TestTransaction t;
  Cenario(t);
  const auto r = Rodar("5;6;8");
  const std::string quebra = "\r\n\r\n";
  // Ana is grouped under place 3 and Bia has no place, so the place total closes between them
  // while company 5 stays open. Company and employee captions are indented by three and six
  // blanks. Company 6 has no transfer and therefore no warning, and the grand total is printed
  // once after each of the two companies.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 11, "etqR0"),
            (Textos{"Filial Contábil: 3",
                    "Local Contábil: 3 Sede",
                    quebra,
                    quebra,
                    "Filial Contábil: 1 ",
                    "Local Contábil: 3 Sede",
                    "   Empresa: 5 Cinco",
                    "      Funcionário: 1 Ana",
                    "      Total do Funcionário: 1 Ana",
                    "Total do Local Contábil: 3 Sede",
                    "      Funcionário: 2 Bia",
                    "      Total do Funcionário: 2 Bia",
                    "   Total da Empresa: 5 Cinco",
                    "Total da Filial Contábil: 1 ",
                    "Funcionários transferidos de filial/empresa, deve-se transferir os valores das provisões entre "
                    "filiais manualmente na Contabilidade",
                    "   2 - Bia",
                    "",
                    "Total Geral",
                    "Filial Contábil: 1 ",
                    "   Empresa: 6 Seis",
                    "      Funcionário: 1 Caio",
                    "      Total do Funcionário: 1 Caio",
                    "   Total da Empresa: 6 Seis",
                    "Total da Filial Contábil: 1 ",
                    "Total Geral"}));
  // Provisions first, then the entries: both accounts, debit only, neither
  // (a credit line on account 0).
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etqDebito"),
            (Textos{"311010 FGTS", "311010 FGTS", "311001 Salários", "311002 Descontos", "", "311001 Salários",
                    "311001 Salários"}));
  // The same position in the debit, credit and complement lists is the same entry. Position 3 is
  // the discount with an empty credit, position 4 the neutral event with an empty debit.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etqCredito"),
            (Textos{"211004 FGTS a recolher", "211004 FGTS a recolher", "211001 Salários a pagar", "", "0 ",
                    "211001 Salários a pagar", "211001 Salários a pagar"}));
  // The event description is cut to seven characters, counted as letters and not bytes: Provisã
  // keeps its accented last letter.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etqCompl"),
            (Textos{"Provisã", "Provisã", "Salário", "Descont", "Neutro", "Salário", "Salário"}));
  // Position 2 is Ana's salary, the first entry of table 1. Its description is cut to 25
  // characters.
  EXPECT_EQ(krwtest::TextosDoObjeto(r.Document, 9, "etqDescrTabCon")[2], "Folha de pagamento mensal");
  // Totals: employee 1, place 3, employee 2, company 5, branch 1, grand
  // total (with the provisions), then company 6 and the grand total of both.
  const auto debito = krwtest::TextosDoObjeto(r.Document, 10, "etqTDebito");
  const auto credito = krwtest::TextosDoObjeto(r.Document, 10, "etqTCredito");
  // Strips the leading padding so that the comparison doesn't depend on column width. Each text
  // needs a non-blank character, as substr throws when given npos.
  const auto trim = [](Textos v) {
    for (auto& s : v) s = s.substr(s.find_first_not_of(' '));
    return v;
  };
  // Ana has 100 + 30 = 130 and Bia 200, which makes 330 for company and branch. The provisions, 10
  // + 20, join at the grand total: 360, then 660 with the 300 of company 6.
  EXPECT_EQ(trim(debito), (Textos{"Débito: 130,00", "Débito: 130,00", "Débito: 200,00", "Débito: 330,00",
                                  "Débito: 330,00", "Débito: 360,00", "Débito: 300,00", "Débito: 300,00",
                                  "Débito: 300,00", "Débito: 660,00"}));
  // The neutral event adds its 5 to the credit side alone, so Ana has 100 + 5 = 105. The grand
  // total is 305 + 30 = 335, then 635.
  EXPECT_EQ(trim(credito), (Textos{"Crédito: 105,00", "Crédito: 105,00", "Crédito: 200,00", "Crédito: 305,00",
                                   "Crédito: 305,00", "Crédito: 335,00", "Crédito: 300,00", "Crédito: 300,00",
                                   "Crédito: 300,00", "Crédito: 635,00"}));
  // A new company starts a new page; company 8 prints nothing.
  int paginaCaio = 0, paginaAna = 0;
  // Pages are numbered from 1 and 0 means not found. The total line contains the same caption, so
  // Ana's first page is kept, while for Caio the last match wins.
  for (size_t p = 0; p < r.Document.Pages.size(); ++p)
    for (const auto& s : r.Document.Pages[p].Sections)
      for (const auto& o : s.Objects) {
        if (o.Text.find("Funcionário: 1 Caio") != std::string::npos) paginaCaio = static_cast<int>(p) + 1;
        if (o.Text.find("Funcionário: 1 Ana") != std::string::npos && paginaAna == 0) paginaAna = static_cast<int>(p) + 1;
      }
  EXPECT_EQ(paginaAna, 1);
  EXPECT_EQ(paginaCaio, 2);
}

// The active company is still 5 here, so the empty result also shows that the company list decides
// what is printed. Not even the grand total caption may appear.
TEST_F(Contab, PeriodWithoutEntriesPrintsNothing) {
  krwtest::TestTransaction t;
  Cenario(t);
  const auto r = Rodar("8");
  EXPECT_TRUE(krwtest::TextosDoObjeto(r.Document, 11, "etqR0").empty());
  EXPECT_TRUE(krwtest::TextosDoObjeto(r.Document, 9, "etqDebito").empty());
}

// Leaving the period fills the issue date with the period's last payroll
// day (company and period bound); the two listing switches enable their
// payment filters.
TEST_F(Contab, PanelEvents) {
  krwtest::TestTransaction t;
  Cenario(t);
  // The report object is declared before the class that holds a pointer to it, so it is destroyed
  // after it.
  Krwclass::TkrwReport rep(krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORContab.json"));
  krolORContab::TkrolORContab r(&rep);
  auto& params = rep.GetParams();
  params.EdFindFieldControl("pEmpresaAtiva")->SetAsString("5");
  params.EdFindFieldControl("pCodigoPerCalculo")->SetAsString("300001");
  // No panel is running, so the event is raised by hand. Company and period must be set before it,
  // because the date lookup binds both.
  r.DoParamExit(params.EdFindFieldControl("pCodigoPerCalculo"), &params.Param("pCodigoPerCalculo"));
  EXPECT_EQ(params.EdFindFieldControl("pDataEmissao")->GetAsString(), "31/03/2030");
  // The date from the previous step is still in the control, so an unknown period that cleared or
  // changed it would be noticed.
  params.EdFindFieldControl("pCodigoPerCalculo")->SetAsString("300999");  // no such period: left alone
  r.DoParamExit(params.EdFindFieldControl("pCodigoPerCalculo"), &params.Param("pCodigoPerCalculo"));
  EXPECT_EQ(params.EdFindFieldControl("pDataEmissao")->GetAsString(), "31/03/2030");
  // The two switches get opposite values, so a filter tied to the wrong switch fails. One change
  // event, sent for pListarOutrasEmp, has to refresh both filters.
  for (const bool ligado : {false, true}) {
    params.EdFindFieldControl("pListarOutrasEmp")->SetAsString(ligado ? "True" : "False");
    params.EdFindFieldControl("pListarTerceiros")->SetAsString(ligado ? "False" : "True");
    r.DoParamChange(params.EdFindFieldControl("pListarOutrasEmp"), &params.Param("pListarOutrasEmp"));
    EXPECT_EQ(params.EdFindFieldControl("pOutraEmpresaPgto")->Enabled, ligado);
    EXPECT_EQ(params.EdFindFieldControl("pCodigoTerceiroPgto")->Enabled, !ligado);
  }
}

}  // namespace
