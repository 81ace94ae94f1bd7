// Expiring experience contracts on fixture hires of February and March 2024:
// company 1 contracts 195 (admitted 19/02, 45 + 45 days, establishment 1,
// unit 01.02) and 196 (04/03, 45 days, no extension, establishment 2, unit
// 02.01); company 2 contract 109 (05/02, 45 + 45).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "db/Kutildb.h"
#include "krolORContratoExpVenc.h"
#include "report/Krwclass.h"
#include "rtl/ConversaoTexto.h"
#include "rtl/DateUtils.h"
#include "rtl/Variant.h"

namespace {

using Linhas = std::vector<std::string>;

// Hired with their experience and extension days, in two establishments and
// org units (FUNCLOCAL).
const char* const kContratados[] = {
    "INSERT INTO FUNCIONARIO (CODIGOFUNC, NOMEFUNC, NOMESOCIAL, INSCRFEDERAL, DATANASC, SEXO, PIS) "
    "VALUES (550, 'Otávio Mendes Rocha', NULL, '55000000001', DATE '1998-04-12', 'M', '13550000001')",
    "INSERT INTO FUNCIONARIO (CODIGOFUNC, NOMEFUNC, NOMESOCIAL, INSCRFEDERAL, DATANASC, SEXO, PIS) "
    "VALUES (551, 'Priscila Moura Lins', NULL, '55100000002', DATE '2001-09-30', 'F', '13551000002')",
    "INSERT INTO FUNCIONARIO (CODIGOFUNC, NOMEFUNC, NOMESOCIAL, INSCRFEDERAL, DATANASC, SEXO, PIS) "
    "VALUES (552, 'Renan Tavares Pinto', NULL, '55200000003', DATE '1995-01-22', 'M', '13552000003')",
    "INSERT INTO FUNCCONTRATO (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOFUNC, NOMEFUNC, DATAADM, DATADEM, CODIGOTIPOCONTR, CODIGOCARGO, CODIGOSIT, CATEGESOCIAL, VALORSAL, TIPOSAL, HORASMES, PROFESSOR, MATRICULA, DIASEXPERIENCIA, DIASPRORROGACAO) "
    "VALUES (1, 195, 550, 'Otávio Mendes Rocha', DATE '2024-02-19', NULL, 1, 3, 1, 101, '2100.00', 1, '220.00', 0, 'M10195', 45, 45)",
    "INSERT INTO FUNCCONTRATO (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOFUNC, NOMEFUNC, DATAADM, DATADEM, CODIGOTIPOCONTR, CODIGOCARGO, CODIGOSIT, CATEGESOCIAL, VALORSAL, TIPOSAL, HORASMES, PROFESSOR, MATRICULA, DIASEXPERIENCIA, DIASPRORROGACAO) "
    "VALUES (1, 196, 551, 'Priscila Moura Lins', DATE '2024-03-04', NULL, 1, 3, 1, 101, '1950.00', 1, '220.00', 0, 'M10196', 45, 0)",
    "INSERT INTO FUNCCONTRATO (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOFUNC, NOMEFUNC, DATAADM, DATADEM, CODIGOTIPOCONTR, CODIGOCARGO, CODIGOSIT, CATEGESOCIAL, VALORSAL, TIPOSAL, HORASMES, PROFESSOR, MATRICULA, DIASEXPERIENCIA, DIASPRORROGACAO) "
    "VALUES (2, 109, 552, 'Renan Tavares Pinto', DATE '2024-02-05', NULL, 1, 2, 1, 101, '3200.00', 1, '220.00', 0, 'M20109', 45, 45)",
    "INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, CLASSIFORGAN) "
    "VALUES (1, 195, DATE '2024-02-19', 1, '01.02')",
    "INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, CLASSIFORGAN) "
    "VALUES (1, 196, DATE '2024-03-04', 2, '02.01')",
    "INSERT INTO FUNCLOCAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF, CODIGOESTAB, CLASSIFORGAN) "
    "VALUES (2, 109, DATE '2024-02-05', 1, '02.01')",
};

class ContratoExpVenc : public ::testing::Test {
 protected:
  void SetUp() override {
    krwtest::OpenTestDatabase(krwtest::TestData::SampleData);
    transacao.emplace();
    for (const char* sql : kContratados) transacao->Exec(sql);
  }
  void TearDown() override { transacao.reset(); }
  static krwhost::RunResult Rodar(const krwtest::ParamValues& extra) {
    krwtest::ParamValues p{{"pCodigoFuncContr", "109;195;196"},
                           {"pDataInicial", "01/03/2024"},
                           {"pDataFinal", "31/05/2024"},
                           {"pDataEmissao", "31/05/2024"}};
    for (const auto& e : extra) {
      bool trocado = false;
      for (auto& q : p)
        if (q.first == e.first) q.second = e.second, trocado = true;
      if (!trocado) p.push_back(e);
    }
    return krwtest::RunReport("krolORContratoExpVenc", std::string(), p);
  }
  static Linhas Textos(const krwhost::RunResult& r, int secao, const char* objeto) {
    return krwtest::TextosDoObjeto(r.Document, secao, objeto);
  }
  std::optional<krwtest::TestTransaction> transacao;
};

TEST_F(ContratoExpVenc, WindowAndChosenExpiries) {
  struct Caso {
    const char *inicio, *fim, *datas;
    Linhas contratos, vcto1, vcto2;
  };
  const Caso casos[] = {
      // Both expiries count: the extensions of May.
      {"01/05/2024", "31/05/2024", "", {"195", "109"}, {"03/04/2024", "20/03/2024"}, {"18/05/2024", "04/05/2024"}},
      {"01/05/2024", "31/05/2024", "1", {}, {}, {}},
      // The experience expiries of April: no extension printed with "1".
      {"01/04/2024", "30/04/2024", "1", {"195", "196"}, {"03/04/2024", "17/04/2024"}, {"", ""}},
      {"01/04/2024", "30/04/2024", "1;2", {"195", "196"}, {"03/04/2024", "17/04/2024"}, {"18/05/2024", ""}},
      // 196 has no extension: its extension date is never judged.
      {"01/04/2024", "30/04/2024", "2", {}, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.inicio) + " " + c.datas);
    auto r = Rodar({{"pDataInicial", c.inicio}, {"pDataFinal", c.fim}, {"pDatas", c.datas}, {"pQuebra", "1"}});
    EXPECT_EQ(Textos(r, 8, "etqFunc"), c.contratos);
    EXPECT_EQ(Textos(r, 8, "etqVcto1"), c.vcto1);
    EXPECT_EQ(Textos(r, 8, "etqVcto2"), c.vcto2);
  }
}

// Both ends of the window are in it, and an expiry past the database's
// dates lies in none: 195 expires on 03/04 and 18/05, 196 on 17/04, 109 on
// 20/03 and 04/05.
TEST_F(ContratoExpVenc, WindowEndsAndAnExpiryPastTheDates) {
  struct Caso {
    const char *inicio, *fim;
    Linhas contratos;
  };
  const Caso casos[] = {
      {"03/04/2024", "03/04/2024", {"195"}},
      {"04/04/2024", "17/04/2024", {"196"}},
      {"19/05/2024", "31/12/2999", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.inicio) + "-" + c.fim);
    auto r = Rodar({{"pDataInicial", c.inicio}, {"pDataFinal", c.fim}});
    EXPECT_EQ(Textos(r, 8, "etqFunc"), c.contratos);
  }
  // 3,000,000 days from 2024 pass 31/12/9999: 196 has no expiry to judge.
  transacao->Exec("UPDATE FUNCCONTRATO SET DIASEXPERIENCIA = 3000000 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 196");
  auto r = Rodar({{"pDataInicial", "01/01/1900"}, {"pDataFinal", "31/12/2999"}});
  EXPECT_EQ(Textos(r, 8, "etqFunc"), (Linhas{"195", "109"}));
}

TEST_F(ContratoExpVenc, NoExperienceDaysJudgedByTheExtensionOnly) {
  transacao->Exec("UPDATE FUNCCONTRATO SET DIASEXPERIENCIA = 0 WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 195");
  // Vcto1 is now 18/02/2024, outside any judgement; Vcto2 03/04/2024.
  auto feb = Rodar({{"pDataInicial", "01/02/2024"}, {"pDataFinal", "29/02/2024"}, {"pCodigoEmpresa", "1"}});
  EXPECT_TRUE(Textos(feb, 8, "etqFunc").empty());
  auto abr = Rodar({{"pDataInicial", "01/04/2024"}, {"pDataFinal", "05/04/2024"}, {"pCodigoEmpresa", "1"}});
  EXPECT_EQ(Textos(abr, 8, "etqFunc"), Linhas{"195"});
  EXPECT_EQ(Textos(abr, 8, "etqDiaExp"), Linhas{""});
  EXPECT_EQ(Textos(abr, 8, "etqVcto1"), Linhas{""});
  EXPECT_EQ(Textos(abr, 8, "etqVcto2"), Linhas{"03/04/2024"});
}

TEST_F(ContratoExpVenc, OrgLevelsWithoutPageBreaks) {
  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pQuebra", "3"}, {"pNivelOrg", "2"}, {"pQuebraPagina", "4"}});
  EXPECT_EQ(Textos(r, 9, "etqR0"), (Linhas{
                                        "Empresa: 1 - Comercial Araucária Ltda",
                                        "   Filial: 1 - Matriz Curitiba",
                                        "      Organograma[1]: 01 - Administração",
                                        "         Organograma[2]: 01.02 - Recursos Humanos",
                                        // the establishment changes: deeper totals, then new headers
                                        "         Organograma[2]: 01.02 - Recursos Humanos",
                                        "      Organograma[1]: 01 - Administração",
                                        "   Filial: 1 - Matriz Curitiba",
                                        "   Filial: 2 - Filial Ponta Grossa",
                                        "      Organograma[1]: 02 - Vendas",
                                        "         Organograma[2]: 02.01 - Loja Ponta Grossa",
                                        // the end: every level, deepest first
                                        "         Organograma[2]: 02.01 - Loja Ponta Grossa",
                                        "      Organograma[1]: 02 - Vendas",
                                        "   Filial: 2 - Filial Ponta Grossa",
                                        "Empresa: 1 - Comercial Araucária Ltda",
                                    }));
  const Linhas r1 = Textos(r, 9, "etqR1");
  ASSERT_EQ(r1.size(), 14u);
  EXPECT_EQ(r1[4], "Total de Funcionários: 1");
  EXPECT_EQ(r1[7], "");
  EXPECT_EQ(r1[13], "Total de Funcionários: 2");
  EXPECT_EQ(r.Document.Pages.size(), 1u);
  for (const auto& e : Textos(r, 1, "Etiqueta1")) EXPECT_EQ(e, "Folha de Pagamento");
}

TEST_F(ContratoExpVenc, EstablishmentChangeStartsAPageNumberedOne) {
  auto r = Rodar({{"pCodigoEmpresa", "1"}, {"pQuebra", "2"}, {"pQuebraPagina", "2"}});
  ASSERT_EQ(r.Document.Pages.size(), 2u);
  EXPECT_EQ(r.Document.Pages[1].Number, 1);
  // With page breaks the company heads the page, not a header line.
  EXPECT_EQ(Textos(r, 9, "etqR0").front(), "   Filial: 1 - Matriz Curitiba");
  EXPECT_EQ(Textos(r, 1, "Etiqueta1"), (Linhas{"0001 - Comercial Araucária Ltda", "0001 - Comercial Araucária Ltda"}));
}

// The page names the company of the rows it lists: company 1's contracts
// expire outside the window (195 on 03/04 and 18/05, 196 on 17/04), company
// 2's 109 inside it (its extension on 04/05). Nothing in the window: the
// empty selection's page names the selection's first company.
TEST_F(ContratoExpVenc, ThePageNamesTheCompanyItLists) {
  for (const char* quebra : {"1", "2", "3"}) {
    SCOPED_TRACE(quebra);
    auto r = Rodar({{"pDataInicial", "01/05/2024"}, {"pDataFinal", "10/05/2024"}, {"pQuebra", quebra}});
    EXPECT_EQ(Textos(r, 8, "etqFunc"), Linhas{"109"});
    for (const auto& e : Textos(r, 1, "Etiqueta1")) EXPECT_EQ(e, "0002 - Colégio Ipê S/A");
  }
  auto vazia = Rodar({{"pDataInicial", "01/01/2030"}, {"pDataFinal", "31/12/2030"}, {"pQuebra", "2"}});
  EXPECT_TRUE(Textos(vazia, 8, "etqFunc").empty());
  for (const auto& e : Textos(vazia, 1, "Etiqueta1")) EXPECT_EQ(e, "0001 - Comercial Araucária Ltda");
}

// Days worked by the issue date, both ends counted, for 195 admitted on
// 19/02/2024: none before the admission, and only to the dismissal when it
// comes first.
TEST_F(ContratoExpVenc, DaysWorkedToTheIssueDateOrTheDismissal) {
  struct Caso {
    const char *emissao, *demissao, *dias;
  };
  const Caso casos[] = {
      {"18/02/2024", nullptr, "0"},       // admitted the day after the issue date
      {"19/02/2024", nullptr, "1"},       // on the issue date
      {"20/02/2024", nullptr, "2"},
      {"31/05/2024", nullptr, "103"},     // 11 days of February, 31 + 30 + 31
      {"31/05/2024", "2024-03-01", "12"},  // dismissed on 01/03: 11 of February and 1
      {"31/05/2024", "2024-06-30", "103"}, // dismissed after the issue date
      {"18/02/2024", "2024-03-01", "0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.emissao) + " " + (c.demissao ? c.demissao : "-"));
    transacao->Exec("UPDATE FUNCCONTRATO SET DATADEM = " +
                    (c.demissao ? "DATE '" + std::string(c.demissao) + "'" : std::string("NULL")) +
                    " WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 195");
    auto r = Rodar({{"pCodigoFuncContr", "195"}, {"pDataEmissao", c.emissao}});
    EXPECT_EQ(Textos(r, 8, "etqDias"), Linhas{c.dias});
  }
}

// The choice of expiry deletes query rows; the run gives them back, also
// when it fails, and a failure is listed under "Erro" instead of passing for
// a listing.
TEST_F(ContratoExpVenc, QueryRowsComeBackAndFailuresAreListed) {
  // The dates as texts, so that one that is no date reaches the report (the
  // host refuses it by the parameter's type).
  auto def = krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORContratoExpVenc.json");
  for (auto& p : def.Params)
    if (p.Type == "date") p.Type = "string";
  Krwclass::TkrwReport rep(def);
  for (int i = 0; i < 2; ++i) {
    std::string sql = rep.GetQueries(i).GetSQL();
    sql.replace(sql.find(krw::kMarcadorFiltros), std::string(krw::kMarcadorFiltros).size(), "");
    rep.AnexarDataSet(i, Kutildb::ExecutarSQL(sql, Kutildb::TValoresNomeados{
                                                       {"pDataInicial", rtl::Variant(rtl::EncodeDate(2024, 5, 1))},
                                                       {"pDataFinal", rtl::Variant(rtl::EncodeDate(2024, 5, 31))}}));
  }
  auto* dados = rep.GetQueries(0).GetDataQuery();
  const int linhas = dados->RecordCount();
  ASSERT_GE(linhas, 3);  // 195 and 109 expire in May, by their extension
  rep.SetValues("pDataInicial", "01/05/2024");
  rep.SetValues("pDataFinal", "31/05/2024");
  rep.SetValues("pDatas", "1");  // no experience expiry in May: every row leaves
  {
    TkrolORContratoExpVenc relatorio(&rep);
    relatorio.ImprimirInterno();
  }
  EXPECT_EQ(dados->RecordCount(), linhas);
  EXPECT_EQ(rep.ListaMensagem().Count(), 0);

  // A parameter's text that is no date is not listed: it goes on to the
  // host, which names the parameter; the rows are restored all the same.
  rep.SetValues("pDataInicial", "não é data");
  {
    TkrolORContratoExpVenc relatorio(&rep);
    EXPECT_THROW(relatorio.ImprimirInterno(), rtl::EConversaoTexto);
  }
  EXPECT_EQ(dados->RecordCount(), linhas);
  EXPECT_EQ(rep.Mensagens().size(), 0u);
  // Through the host a date that is no date never reaches the report.
  try {
    Rodar({{"pDataFinal", "xx/yy"}});
    ADD_FAILURE() << "ran";
  } catch (const krwhost::RunInputError& e) {
    EXPECT_STREQ(e.what(), "Valor inválido para o parâmetro pDataFinal (data): \"xx/yy\"");
  }
}

TEST_F(ContratoExpVenc, EmptyQuerySetsNothing) {
  auto r = Rodar({{"pCodigoFuncContr", "99999"}});
  EXPECT_TRUE(Textos(r, 8, "etqFunc").empty());
  EXPECT_TRUE(Textos(r, 9, "etqR0").empty());
  EXPECT_TRUE(r.Messages.empty());
}

}  // namespace
