// The bank credit list: the panel rules, the agreement checks, the order
// text, the settings handed to the generator, the printing of generated
// records and a run on the sample.
#include "krolORRelacaoBancaria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DefinitionReader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "report/HostServices.h"
#include "report/Krwclass.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace {

using Rologerarsalario::TArqSal;
using Rologerarsalario::TArqSalRegE;
using T = TkrolORRelacaoBancaria;
using Textos = std::vector<std::string>;

// Loads the definition JSON from the plugins folder under the test binaries' directory, so the
// fixture works on the same panel parameters and sections the plugin is deployed with. The file
// has to be there before a test that uses the fixture starts.
krw::ReportDefinition Definicao() {
  return krwhost::ReadDefinitionFile(krwtest::BinaryDir() + "/plugins/krolORRelacaoBancaria.json");
}

// Answers every message box with a chosen button and keeps the texts.
struct TRespostas : krw::IMessageSink {
  // Index of the button to press, in the order the box lists them: 0 is "Sim", 1 is "Não".
  int resposta = 0;
  Textos vistos;
  // Stores the text first, then checks the buttons, so the question is on record even when that
  // check fails. The button check also guards the meaning of resposta: with other buttons, or the
  // same two swapped, index 1 would no longer be "Não". The message kind and the last int are not
  // looked at.
  int Mostrar(std::string_view text, krw::TTipoMensagem, const std::vector<std::string>& botoes,
              int) override {
    vistos.emplace_back(text);
    EXPECT_EQ(botoes, (Textos{"Sim", "Não"}));
    return resposta;
  }
};

// Base fixture: a report built from the definition, the class under test attached to it and
// shortcuts to the panel. Member order matters, because r keeps working with rep and params refers
// into it: rep must be built first and destroyed last. The members are constructed before SetUp
// opens the database, so the constructors run without one.
class RelacaoBancaria : public ::testing::Test {
 protected:
  void SetUp() override { krwtest::OpenTestDatabase(krwtest::TestData::SampleData); }
  // The message sink and the cloud flag live outside the fixture. Without this reset, a test's
  // canned answer or host kind would carry over into the next test in the same process.
  void TearDown() override {
    krw::SetMessageSink(nullptr);
    krw::ConfiguracoesHost().EhCloud = false;
  }
  Krwclass::TkrwReport rep{Definicao()};
  T r{&rep};
  Kpqclass::TkpqPowerParam& params = rep.GetParams();

  // Finds a panel control by its parameter name. The tests use the result directly, so the name
  // has to exist in the definition.
  Kfracontrole::TkFraControle* C(const std::string& nome) { return params.EdFindFieldControl(nome); }
  // Plays a user's edit: the value goes into the control first, then the change handler is called
  // with that control and its parameter. The order matters because the handler reads the panel as
  // it stands after the edit. Tests that only need a value in place call SetAsString on the
  // control instead.
  void Mudar(const std::string& nome, const std::string& valor) {
    C(nome)->SetAsString(valor);
    r.DoParamChange(C(nome), &params.Param(nome));
  }
};

// ---------------------------------------------------------------- panel

TEST_F(RelacaoBancaria, ValuesToGenerateSwitchEmployeeAndPayeeSelections) {
  struct Caso {
    const char* valores;
    bool func, terc;
  };
  // An empty choice counts as everything chosen, so both selections stay on. Value 4 needs the
  // payee selection and the other values tried need the employee one: "4" alone turns employees
  // off, "2" alone turns payees off, "1;4" keeps both.
  for (const Caso& c :
       {Caso{"", true, true}, Caso{"4", false, true}, Caso{"1;4", true, true}, Caso{"2", true, false}}) {
    SCOPED_TRACE(c.valores);
    // Both selections are refilled for each case, since an earlier case may have emptied one: "4"
    // clears the employee selection, and "1;4" right after it expects "5" to be kept.
    C("pCodigoFuncContr")->SetAsString("5");
    C("pCodigoTerc")->SetAsString("7");
    Mudar("pGerarValor", c.valores);
    // A selection that is switched off must also stop being required and lose its value; otherwise
    // a hidden leftover would still restrict the run or block it as a missing field.
    for (const auto& [nome, ligado, valor] :
         {std::tuple{"pCodigoFuncContr", c.func, "5"}, std::tuple{"pCodigoTerc", c.terc, "7"}}) {
      EXPECT_EQ(C(nome)->Enabled, ligado) << nome;
      EXPECT_EQ(C(nome)->Required, ligado) << nome;
      EXPECT_EQ(C(nome)->GetAsString(), ligado ? valor : "") << nome;
    }
  }
}

TEST_F(RelacaoBancaria, AccountLosesItsHyphenAndOtherCompanyIsCopied) {
  Mudar("pCodigoContaBanco", "1234-5");
  EXPECT_EQ(C("pCodigoContaBanco")->GetAsString(), "12345");

  // A zero typed as the other company empties the edited control, yet the selection CodigoOutEmp
  // still receives the "0". A real code such as 921 stays in the first control and is copied to
  // the second.
  Mudar("CodigoOutEmpEmp", "0");
  EXPECT_EQ(C("CodigoOutEmpEmp")->GetAsString(), "");
  EXPECT_EQ(C("CodigoOutEmp")->GetAsString(), "0");
  Mudar("CodigoOutEmpEmp", "921");
  EXPECT_EQ(C("CodigoOutEmp")->GetAsString(), "921");
  // A "0" left in the other company's selection is cleared on any change.
  C("CodigoOutEmp")->SetAsString(" 0 ");
  // pQuebra has nothing to do with companies, which shows the clearing is not tied to one
  // parameter. The blanks around the zero must not hide it.
  Mudar("pQuebra", "1");
  EXPECT_EQ(C("CodigoOutEmp")->GetAsString(), "");
}

TEST_F(RelacaoBancaria, FourthValueIsEnabledUnlessTheHostIsTheCloudOne) {
  // The item flags exist only on the check list type, so the cast has to succeed; the assertion
  // stops the test before a null pointer is used.
  auto* lista = dynamic_cast<Kfracontrole::TkFraCtrlNDCheckListBox*>(C("pGerarValor"));
  ASSERT_NE(lista, nullptr);
  for (bool nuvem : {true, false}) {
    krw::ConfiguracoesHost().EhCloud = nuvem;
    // Item 3 (the fourth, counted from zero) is disabled before each change, so finding it enabled
    // afterwards can only be the handler's doing. On the cloud host it must stay disabled. The
    // loop ends with the flag at false, the value TearDown restores.
    lista->SetItemEnabled(3, false);
    Mudar("pQuebra", "0");
    EXPECT_EQ(lista->Items(3).Enabled, !nuvem);
  }
}

TEST_F(RelacaoBancaria, AgreementLookupShowsTheCompanysAgreementsOnly) {
  struct Caso {
    const char* empresa;
    const char* filtro;
  };
  // Only a non-zero whole number becomes a condition. "1 OR 1=1" must not be cut down to its
  // leading 1 or pasted in as text, and "0" and an empty company leave the lookup unfiltered.
  for (const Caso& c : {Caso{"2", "CODIGOEMPRESA = 2"}, Caso{"1 OR 1=1", ""}, Caso{"", ""}, Caso{"0", ""}}) {
    // Cleared so that the filter of the previous company cannot pass for the result of this one.
    params.Param("pCodigoSindDissidio").FiltroParam.clear();
    C("pCodigoEmpresa")->SetAsString(c.empresa);
    Mudar("pCodigoSindDissidio", "1");
    EXPECT_EQ(params.Param("pCodigoSindDissidio").FiltroParam, c.filtro) << c.empresa;
  }
  // Configuring the panel sets it too.
  params.Param("pCodigoSindDissidio").FiltroParam.clear();
  C("pCodigoEmpresa")->SetAsString("1");
  Kfracontrole::TkPainel painel;
  // No edit takes place here: the filter must already be set when the panel opens, before the user
  // touches a control.
  r.DepoisConfigurar(&painel);
  EXPECT_EQ(params.Param("pCodigoSindDissidio").FiltroParam, "CODIGOEMPRESA = 1");
}

TEST_F(RelacaoBancaria, LinkEditFiltersTakeTheirSourceControls) {
  Kfracontrole::TkPainel painel;
  // Configuring the panel comes first, as the filter handlers of the link edits are exercised
  // below through CriarFiltro and need to be attached by then.
  r.DepoisConfigurar(&painel);
  // One lookup: the link edit, the filter it starts from, the source controls with their values,
  // and the filter expected after the handler has run.
  struct Caso {
    const char* controle;
    const char* base;
    std::vector<std::pair<const char*, const char*>> fontes;
    const char* filtro;
  };
  // Conditions are appended with " and " to a filter that has text; on an empty one the leading
  // blank remains, hence " CodigoBanco = 341". A blank source adds nothing. A condition already
  // present in the base is not added again: "CodigoBanco = 1" wins over the panel's 341. A base
  // naming AgenciaEmpresa or AgenciaOutraEmpresa likewise keeps NumeroAgencia out, although the
  // column is spelled differently.
  const std::vector<Caso> casos{
      {"pCodigoContaBanco",
       "",
       {{"pCodigoBanco", "341"}, {"pAgenciaEmpresa", "1234"}},
       " CodigoBanco = 341 and NumeroAgencia = 1234"},
      {"pCodigoContaBanco",
       "Ativa = 1",
       {{"pCodigoBanco", "341"}, {"pAgenciaEmpresa", " "}},
       "Ativa = 1 and CodigoBanco = 341"},
      {"pCodigoContaBanco",
       "CodigoBanco = 1",
       {{"pCodigoBanco", "341"}, {"pAgenciaEmpresa", "1234"}},
       "CodigoBanco = 1 and NumeroAgencia = 1234"},
      {"pCodigoContaBanco",
       "AgenciaEmpresa = 2",
       {{"pCodigoBanco", ""}, {"pAgenciaEmpresa", "1234"}},
       "AgenciaEmpresa = 2"},
      {"BancoOutraEmpresa", "", {{"CodigoOutEmpEmp", "921"}}, " CodigoOutEmp = 921"},
      {"BancoOutraEmpresa", "X = 1", {{"CodigoOutEmpEmp", ""}}, "X = 1"},
      {"AgenciaOutraEmpresa",
       "CodigoBanco = 1",
       {{"CodigoOutEmpEmp", "921"}},
       "CodigoBanco = 1 and CodigoOutEmp = 921"},
      {"NumeroContaOutraEmpresa",
       "",
       {{"BancoOutraEmpresa", "1"}, {"AgenciaOutraEmpresa", "1234"}},
       " CodigoBanco = 1 and NumeroAgencia = 1234"},
      {"NumeroContaOutraEmpresa",
       "AgenciaOutraEmpresa = 9",
       {{"BancoOutraEmpresa", "1"}, {"AgenciaOutraEmpresa", "1"}},
       "AgenciaOutraEmpresa = 9 and CodigoBanco = 1"},
  };
  for (const auto& c : casos) {
    for (const auto& [nome, valor] : c.fontes) C(nome)->SetAsString(valor);
    auto* link = dynamic_cast<Kfracontrole::TkFraCtrlNDLinkEdit*>(C(c.controle));
    ASSERT_NE(link, nullptr) << c.controle;
    // The link edits take digits only, which fits the filters above, where the values stand
    // without quotes.
    EXPECT_EQ(link->GetFieldValido(), "0123456789");
    EXPECT_EQ(link->CriarFiltro(c.base), c.filtro) << c.controle << " / " << c.base;
  }
}

// ---------------------------------------------------------------- checks

// Agreement 1 of company 2 is paid with the payroll of 05/02/2024 (the
// sample's integrated period); the fixture adds agreement 2, paid
// separately, and agreement 3 with no period.
class Dissidio : public RelacaoBancaria {
 protected:
  void SetUp() override {
    // The base fixture opens the database, so it has to run before the transaction is created and
    // the row is inserted.
    RelacaoBancaria::SetUp();
    tx = std::make_unique<krwtest::TestTransaction>();
    // Period 202420 gives agreement 2 its own payment day, 20/03/2024, with INTEGRADOFOLHA 0,
    // which marks it as paid apart from the payroll. Agreement 3 gets no row at all, and that
    // absence is what its refusal is about.
    tx->Insert("PERIODOCALCULO", {{"CODIGOEMPRESA", 2},
                                  {"CODIGOPERCALCULO", 202420},
                                  {"CODIGOTIPOCALC", 7},
                                  {"COMPET", rtl::EncodeDate(2024, 1, 1)},
                                  {"DATAPGTO", rtl::EncodeDate(2024, 3, 20)},
                                  {"CODIGOSINDDISSIDIOEMP", 2},
                                  {"INTEGRADOFOLHA", 0}});
  }
  void TearDown() override {
    // The transaction is ended before the base teardown, the reverse of the order in SetUp.
    tx.reset();
    RelacaoBancaria::TearDown();
  }
  // The refusal's parameter and message ("" when the check passes).
  std::pair<std::string, std::string> Validar(const char* dissidio, const char* periodo, const char* data,
                                              const char* valores = "1;3") {
    // All five inputs of the check are written on each call, so no value from an earlier call can
    // decide the next one. The default "1;3" includes the payroll item, which is what makes an
    // integrated agreement ask for its period.
    C("pCodigoEmpresa")->SetAsString("2");
    C("pCodigoSindDissidio")->SetAsString(dissidio);
    C("pCodigoPerCalc")->SetAsString(periodo);
    C("pDataPgto")->SetAsString(data);
    C("pGerarValor")->SetAsString(valores);
    try {
      r.ValidarDissidio();
    } catch (const Kpqclass::EkParam& e) {
      // "?" keeps a refusal without a parameter distinct from a passing check, whose pair is
      // empty.
      return {e.Item() ? e.Item()->NomeParam() : "?", e.Message()};
    }
    return {};
  }
  std::unique_ptr<krwtest::TestTransaction> tx;
};

TEST_F(Dissidio, RefusalsNameTheirParameter) {
  using P = std::pair<std::string, std::string>;
  // Agreement 1 is integrated with the payroll and item 1 is among the values, so leaving the
  // period empty is refused on the period parameter.
  EXPECT_EQ(Validar("1", "", "05/02/2024"),
            (P{"pCodigoPerCalc",
               "Selecione o Período de Cálculo Mensal com a mesma data de pagamento do Dissídio!\r"
               "O Dissídio selecionado está programado para pagamento junto a Folha Mensal\r"
               "e os valores deverão ser somados."}));
  // For the separately paid agreement a period is refused even though 202401 is paid on the very
  // date chosen: the two are never to be added together.
  EXPECT_EQ(Validar("2", "202401", "05/02/2024"),
            (P{"pCodigoPerCalc",
               "O Período de Cálculo não deverá ser informado!\r"
               "O Dissídio selecionado foi calculado para pagamento separado da Folha Mensal.\r"
               "Serão gerados apenas os valores do dissídio. "}));
  // Here the agreement itself is at fault, not the period, so the refusal points to a different
  // parameter than the others.
  EXPECT_EQ(
      Validar("3", "", "05/02/2024"),
      (P{"pCodigoSindDissidio", "Não foi encontrado integração do cálculo para o dissídio informado!"}));
  // The reverse case: a period is chosen without an agreement. Period 202401 is paid on
  // 05/02/2024, the day of integrated agreement 1, so the run demands that agreement as well. With
  // 202403, paid on 05/03/2024, no agreement falls on the day and the check passes.
  EXPECT_EQ(Validar("", "202401", "05/02/2024"),
            (P{"pCodigoPerCalc",
               "Selecione o Código do Dissídio com a mesma data de pagamento do Período de Cálculo!\r"
               "O Perído de Cálculo selecionado está programado para pagamento junto a Folha Complementar\r"
               "e os valores deverão ser somados "}));
  // What passes: the integrated agreement with a period paid on its date;
  // without the payroll item its period is not asked for; the separate
  // agreement alone; a period paid on another day.
  EXPECT_EQ(Validar("1", "202401", "05/02/2024"), P{});
  EXPECT_EQ(Validar("1", "", "05/02/2024", "2"), P{});
  EXPECT_EQ(Validar("2", "", "05/02/2024"), P{});
  EXPECT_EQ(Validar("", "202403", "05/03/2024"), P{});
}

TEST_F(Dissidio, AnswerToTheDifferentPaymentDate) {
  // Shared ownership lets the test change the answer and read the texts while the host holds the
  // same sink.
  auto sink = std::make_shared<TRespostas>();
  krw::SetMessageSink(sink);
  sink->resposta = 0;  // "Sim"
  // Agreement 1 is paid on 05/02/2024 and the period on 05/03/2024, so the check has to ask; after
  // "Sim" it returns without a refusal.
  EXPECT_EQ(Validar("1", "202403", "05/03/2024"), (std::pair<std::string, std::string>{}));
  // The question must be put exactly once; a second box would make the user confirm the same thing
  // twice.
  ASSERT_EQ(sink->vistos.size(), 1u);
  EXPECT_EQ(sink->vistos[0],
            "A data de Pagamento do Dissídio não é a mesma do cálculo mensal selecionado.\r"
            "Deseja realmente utilizar este Período de cálculo?");

  // Through the host path: "Não" ends the run with nothing printed, "Sim"
  // goes on to print.
  const krwtest::ParamValues p{{"pCodigoEmpresa", "2"},
                               {"pCodigoSindDissidio", "1"},
                               {"pCodigoPerCalc", "202403"},
                               {"pDataPgto", "05/03/2024"},
                               {"pGerarValor", "1"}};
  // The two runs differ in nothing but the button, so whatever changes in the output comes from
  // the answer. With "Não" the run is marked aborted and section 9, where totals print, has no
  // text; a mere refusal would have surfaced as an error instead.
  sink->resposta = 1;
  auto nao = krwtest::RunReport("krolORRelacaoBancaria", std::string{}, p);
  EXPECT_TRUE(nao.Aborted);
  EXPECT_TRUE(krwtest::TextosDoObjeto(nao.Document, 9, "valDescrTotal").empty());
  sink->resposta = 0;
  auto sim = krwtest::RunReport("krolORRelacaoBancaria", std::string{}, p);
  EXPECT_FALSE(sim.Aborted);
  // The overall total is the last one printed, so finding it there shows the run went through to
  // its end.
  EXPECT_EQ(krwtest::TextosDoObjeto(sim.Document, 9, "valDescrTotal").back(), "Total Geral");
}

// ---------------------------------------------------------------- run

TEST(RelacaoBancariaOrdem, OrderTextByOrderingAndBreaks) {
  // Per ordering, the text when either break choice is 0, 1, 2, 3, and when
  // neither is any of them.
  struct Caso {
    // The ordering and its five expected texts; position 4 is for a break value that matches no
    // row.
    int ordenar;
    std::vector<std::string> porEscolha;
  };
  // Ordering 5 gives the same text whatever the breaks are, and so does 7, whose text has no
  // leading comma. The others depend on a break choice and give an empty text without a match.
  // Ordering 9 has no row at all. The rows are not regular, for example ordering 2 drops the 4
  // under choice 3 but keeps it under choice 2, so they cannot be replaced by a common prefix.
  const std::vector<Caso> casos{
      {0, {", 8", ", 6, 8", ", 6, 4, 8", ", 11, 6, 4, 8", ""}},
      {1, {", 12", ", 6, 12", ", 6, 4, 12", ", 11, 6, 4, 12", ""}},
      {2, {", 3, 2", ", 6, 3, 2", ", 6, 4, 3, 2", ", 11, 6, 3, 2", ""}},
      {3, {", 14, 3, 2", ", 6, 14, 2", ", 6, 4, 14, 2", ", 11, 6, 4, 14, 2", ""}},
      {4, {", 4, 8", ", 6, 4, 8", ", 4, 8", ", 11, 6, 4, 8", ""}},
      {5, {", 6, 4, 8", ", 6, 4, 8", ", 6, 4, 8", ", 6, 4, 8", ", 6, 4, 8"}},
      {6, {", 4, 8", ", 6, 4, 8", ", 4, 8", ", 11, 6, 4, 8", ""}},
      {7, {"21", "21", "21", "21", "21"}},
      {9, {"", "", "", "", ""}},
  };
  for (const auto& c : casos)
    for (int v = 0; v <= 4; ++v) {
      // Position 4 of the table is tried with 8, a value that is none of the choices; the other
      // break argument is held at 8 too, so one choice is tested at a time.
      const int escolha = v == 4 ? 8 : v;
      // The same expected text is checked with the choice as line break and then as page break:
      // the two arguments have equal weight.
      EXPECT_EQ(T::MontarOrdem(c.ordenar, escolha, 8), c.porEscolha[v]) << c.ordenar << " quebra " << escolha;
      EXPECT_EQ(T::MontarOrdem(c.ordenar, 8, escolha), c.porEscolha[v]) << c.ordenar << " página " << escolha;
    }
  // A later match replaces an earlier one.
  EXPECT_EQ(T::MontarOrdem(2, 1, 3), ", 11, 6, 3, 2");
  // "Later" goes by the choice's value, not by which argument holds it. Page choice 0 matches
  // first and gives ", 8"; then choice 3, given as the line break, replaces it with ", 11, 6, 4,
  // 8".
  EXPECT_EQ(T::MontarOrdem(0, 3, 0), ", 11, 6, 4, 8");
}

TEST_F(RelacaoBancaria, SettingsGoToTheGeneratorInOrder) {
  // Several values carry blanks on purpose, to show which settings are trimmed on their way to the
  // generator, and some are empty to show what stands in for a missing value.
  for (const auto& [nome, valor] :
       std::vector<std::pair<const char*, const char*>>{{"pCodigoEmpresa", "1"},
                                                        {"pCodigoEstab", "2"},
                                                        {"CodigoOutEmpEmp", ""},
                                                        {"pCodigoEstabN", " 1;2 "},
                                                        {"pTipoOperacao", "2"},
                                                        {"pQualBanco", "1"},
                                                        {"pIgnoraBanco", " 748 "},
                                                        {"pCodigoFuncContr", " 1..9 "},
                                                        {"pCodigoTerc", "2"},
                                                        {"pAgenciaFunc", "1234"},
                                                        {"pPensaoJud", "1"},
                                                        {"pGerarValor", ""},
                                                        {"pTipoContaExp", " 1 "},
                                                        {"pDataPgto", "05/03/2024"},
                                                        {"pDataInicial", "01/02/2024"},
                                                        {"pDataFinal", "31/03/2024"},
                                                        {"pCodigoPerCalc", "202403"},
                                                        {"pOrgans", "01"},
                                                        {"CodigoOutEmp", "921"},
                                                        {"pCodigoSind", "1"},
                                                        {"pCodigoTipoContr", "6"},
                                                        {"pValorLiqDe", ""},
                                                        {"pValorLiqAte", "5000,5"},
                                                        {"pRPAs", " 1 "},
                                                        {"pCodigoSindDissidio", "1"},
                                                        {"pCodigoPerCalcAgrupador", ""}})
    rep.DefinirParametro(nome, valor);
  // The generation date is taken from the clock, so it is pinned to 04/03/2024; otherwise setting
  // 16 would change with the day of the run.
  rtl::TScopedClock relogio(rtl::EncodeDate(2024, 3, 4));
  // Must come before ConfigurarGerador: the debit bank, agency and account (settings 9 to 11) are
  // handed over from the fields this call fills.
  r.CarregarContaEmpresa();
  Rologerarsalario::TrolOGerarSalario g;
  r.ConfigurarGerador(g, ", 6, 4, 8");
  Textos nomes, valores;
  for (const auto& [nome, valor] : g.Configuracoes()) {
    nomes.push_back(nome);
    // The text form is enough for most settings; dates, amounts and the flag are read from the
    // typed values further down.
    valores.push_back(valor.AsString());
  }
  // The sequence is compared as well as the names, so the indexes used in the checks below depend
  // on it: inserting a setting shifts those after it.
  EXPECT_EQ(nomes, (Textos{"CodigoEmpresa",
                           "CodigoEstab",
                           "CodigoOutEmpEmp",
                           "SelecaoEstab",
                           "TipoOperacao",
                           "QualBanco",
                           "BancosIgnorar",
                           "SelecaoFuncContr",
                           "SelecaoTerc",
                           "BancoDebito",
                           "AgenciaDebito",
                           "ContaDebito",
                           "AgenciaFunc",
                           "PensaoJud",
                           "GerarValor",
                           "TiposConta",
                           "DataGeracao",
                           "DataPgto",
                           "DataInicial",
                           "DataFinal",
                           "Ordem",
                           "CodigoPerCalc",
                           "SelecaoOrgans",
                           "SelecaoOutEmp",
                           "SelecaoSind",
                           "SelecaoTipoContr",
                           "ValorLiqDe",
                           "ValorLiqAte",
                           "SelecaoRPA",
                           "CodigoSindDissidio",
                           "CodigoPerCalcAgrupador",
                           "OperacaoPorNome"}));
  const auto& cfg = g.Configuracoes();
  EXPECT_EQ(valores[0], "1");
  // The establishment, employee and account type lists lose their outer blanks, while the ignored
  // banks (6) and the RPA selection (28) are handed over exactly as typed.
  EXPECT_EQ(valores[3], "1;2");
  EXPECT_EQ(valores[6], " 748 ");
  EXPECT_EQ(valores[7], "1..9");
  EXPECT_EQ(valores[9], "1");  // the company's own bank "001"
  EXPECT_EQ(valores[10], "1234");
  EXPECT_EQ(valores[11], "10001");
  // No value marked is passed on as all four, matching the panel, where an empty choice leaves
  // both selections on.
  EXPECT_EQ(valores[14], "1;2;3;4");
  EXPECT_EQ(valores[15], "1");
  EXPECT_EQ(cfg[16].second.AsDate(), rtl::EncodeDate(2024, 3, 4));
  EXPECT_EQ(cfg[17].second.AsDate(), rtl::EncodeDate(2024, 3, 5));
  EXPECT_EQ(valores[20], ", 6, 4, 8");
  // An empty lower bound travels as -1, which is how the generator is told there is none; "5000,5"
  // is read with the decimal comma.
  EXPECT_DOUBLE_EQ(cfg[26].second.AsFloat(), -1.0);
  EXPECT_DOUBLE_EQ(cfg[27].second.AsFloat(), 5000.5);
  EXPECT_EQ(valores[28], " 1 ");
  EXPECT_EQ(valores[29], "1");
  // An empty grouping period becomes 0 rather than an empty text.
  EXPECT_EQ(valores[30], "0");
  EXPECT_TRUE(cfg[31].second.AsBoolean());

  // An empty date fails with the conversion error.
  rep.DefinirParametro("pDataInicial", "");
  // A fresh generator is used because g already holds a full set of settings.
  Rologerarsalario::TrolOGerarSalario g2;
  EXPECT_THROW(r.ConfigurarGerador(g2, ""), rtl::EConvertError);
}

TEST_F(RelacaoBancaria, DebitAccountFromTheCompanyOrTheOtherCompany) {
  // Both accounts are filled at once, so only the other company's code decides which is taken.
  for (const auto& [nome, valor] :
       std::vector<std::pair<const char*, const char*>>{{"pCodigoBanco", "341"},
                                                        {"pAgenciaEmpresa", "1234"},
                                                        {"pCodigoContaBanco", ""},
                                                        {"BancoOutraEmpresa", "1"},
                                                        {"AgenciaOutraEmpresa", "4321"},
                                                        {"NumeroContaOutraEmpresa", "77001"}})
    C(nome)->SetAsString(valor);
  C("CodigoOutEmpEmp")->SetAsString("");
  r.CarregarContaEmpresa();
  // An empty account number is read as "0", while the bank and agency keep the panel's numbers.
  EXPECT_EQ(std::tuple(r.Banco(), r.Agencia(), r.Conta()), std::tuple(341, 1234, std::string("0")));
  C("CodigoOutEmpEmp")->SetAsString("921");
  r.CarregarContaEmpresa();
  EXPECT_EQ(std::tuple(r.Banco(), r.Agencia(), r.Conta()), std::tuple(1, 4321, std::string("77001")));
}

// ---------------------------------------------------------------- printing

TArqSalRegE Credito(const char* nome, int banco, int agencia, const char* digito, const char* conta,
                    double valor, const char* ident = "F", int dia = 5) {
  // The fixed parts keep expected lines short: each account ends in digit 1, so account "11001"
  // prints as "11001-1", and the credit day falls in March 2024, with only the day variable.
  TArqSalRegE r;
  r.Nome = nome;
  r.CodigoBanco = banco;
  r.NumeroAgencia = agencia;
  r.DigitoAgencia = digito;
  r.NumeroConta = conta;
  r.DigitoConta = "1";
  r.Valor = valor;
  r.Identificacao = ident;
  r.DataCredito = rtl::EncodeDate(2024, 3, dia);
  r.Codigo = 7;
  r.CPF = 11111111100;
  return r;
}

// Tests printing on its own: records made by hand go straight to the second half of the run
// without the generator. The database is still open, as the headings need the bank and agency
// names.
class Impressao : public RelacaoBancaria {
 protected:
  // One text per printed section from 8 on, "#" before each new page: the
  // detail line's columns, the total's caption and value, the separator and
  // the heading.
  Textos Transcricao(const std::vector<TArqSalRegE>& regs, const char* quebra, const char* pagina,
                     const char* bancoPainel = "001") {
    TArqSal arq;
    // The header has two different agency digits, 2 and X, so a test can tell which one was taken.
    // Its bank stays 748 whatever bank the panel holds.
    arq.Header.CodigoBanco = 748;
    arq.Header.NumeroAgencia = 815;
    arq.Header.DigitoAgencia = "2";
    arq.Header.DigitoAgenciaAlt = "X";
    for (const auto& reg : regs) arq.AddRegE(reg);
    // The break choices are set before LerEscolhas, which copies them into the fields the printing
    // works from; set later, they would have no effect on this call.
    rep.DefinirParametro("pQuebra", quebra);
    rep.DefinirParametro("pQuebraPagina", pagina);
    rep.DefinirParametro("pCodigoBanco", bancoPainel);
    r.LerEscolhas();
    r.ImprimirRegistros(arq);
    // The document is closed before its pages are read, so the transcript covers the finished
    // output.
    rep.FinalizarDocumento();
    Textos out;
    const auto& doc = rep.Document();
    for (size_t p = 0; p < doc.Pages.size(); ++p) {
      if (p > 0) out.push_back("#");
      for (const auto& s : doc.Pages[p].Sections) {
        auto obj = [&](const char* n) {
          for (const auto& o : s.Objects)
            if (o.Name == n) return rtl::Trim(o.Text);
          // An object missing from the section shows as "?", which cannot be mistaken for a column
          // printed blank, the very thing the repeated account test looks for.
          return std::string("?");
        };
        if (s.Number == 8)
          out.push_back(obj("valIdCliEmp") + "|" + obj("valNomeFunc") + "|" + obj("valAgenciaFuncImp") + "-" +
                        obj("valDigitoAgencia1") + "|" + obj("valNumeroConta1") + "|" +
                        obj("valDataCredito") + "|" + obj("valBancoFunc") + "|" + obj("valVlrCredito"));
        if (s.Number == 9) out.push_back(obj("valDescrTotal") + " = " + obj("valValorTot"));
        if (s.Number == 10) out.push_back("--");
        if (s.Number == 11) out.push_back(obj("valBancoAgencia"));
      }
    }
    return out;
  }
  // Reads a report variable after printing, when it still holds what the run wrote there.
  std::string Variavel(const char* nome) { return params.GetValues(nome); }
};

TEST_F(Impressao, NoRecordPrintsNothing) { EXPECT_TRUE(Transcricao({}, "2", "0").empty()); }

// The second line is the same account, so name, agency and account go blank, but its kind and date
// differ and are printed. The third repeats those too and keeps only the bank and the amount.
// Blanked lines still count: 100 + 50 + 25 = 175.
TEST_F(Impressao, RepeatedAccountKeepsOnlyWhatChanges) {
  EXPECT_EQ(Transcricao({Credito("Ana", 1, 1234, "5", "11001", 100),
                         Credito("Ana", 1, 1234, "5", "11001", 50, "R", 26),
                         Credito("Ana", 1, 1234, "5", "11001", 25, "R", 26)},
                        "0", "0"),
            (Textos{"F|Ana|1234-5|11001-1|05/03/2024|001|100,00", "R||-||26/03/2024|001|50,00",
                    "||-|||001|25,00", "Total Geral = 175,00"}));
}

TEST_F(Impressao, AlternativeAgencyDigitOfBank748) {
  Transcricao({Credito("Ana", 748, 815, "2", "1", 1)}, "0", "0", "748");
  // The header bank is 748 in both calls; the panel's bank decides. With 748 there the alternative
  // digit X is used, with 001 the ordinary 2.
  EXPECT_EQ(Variavel("pDigitoAgencia"), "X");
  EXPECT_EQ(Variavel("pCodigoBanco"), "748");  // the header's bank is the panel's
  // The report object is reused, so the pages of the first call are dropped before the next
  // transcript.
  rep.Document().Pages.clear();
  Transcricao({Credito("Ana", 748, 815, "2", "1", 1)}, "0", "0", "001");
  EXPECT_EQ(Variavel("pDigitoAgencia"), "2");
}

TEST_F(Impressao, BreakChoices) {
  // Agency 1234 recurs under banks 001 and 341: each bank closes its own
  // agency total.
  const std::vector<TArqSalRegE> regs{
      Credito("Ana", 1, 1234, "5", "1", 10), Credito("Bia", 1, 1234, "5", "2", 20),
      Credito("Caio", 1, 4321, "", "3", 40), Credito("Davi", 341, 1234, "0", "4", 80)};
  struct Caso {
    const char *quebra, *pagina;
    Textos linhas;
  };
  // Choice 1 breaks by bank (70 and 80), choice 2 also by agency (30, 40, 80). As a page choice
  // the same break starts a page, "#", instead of printing the separator, and nothing follows the
  // last group but the overall total. Agency 4321 gives a heading with both names blank, and its
  // total's caption has no hyphen because its digit is empty. A date equal to the line before
  // stays blank even across a break.
  const std::vector<Caso> casos{
      {"0",
       "0",
       {"F|Ana|1234-5|1-1|05/03/2024|001|10,00", "F|Bia|1234-5|2-1||001|20,00", "F|Caio|4321-|3-1||001|40,00",
        "F|Davi|1234-0|4-1||341|80,00", "Total Geral = 150,00"}},
      {"1",
       "0",
       {"Banco: Banco do Povo   Agência: Centro Curitiba", "F|Ana|1234-5|1-1|05/03/2024|001|10,00",
        "F|Bia|1234-5|2-1||001|20,00", "F|Caio|4321-|3-1||001|40,00", "Total do Banco: 001 = 70,00", "--",
        "Banco: Banco Paulistano   Agência: Paulista", "F|Davi|1234-0|4-1||341|80,00",
        "Total do Banco: 341 = 80,00", "Total Geral = 150,00"}},
      {"2",
       "0",
       {"Banco: Banco do Povo   Agência: Centro Curitiba", "F|Ana|1234-5|1-1|05/03/2024|001|10,00",
        "F|Bia|1234-5|2-1||001|20,00", "Total da Agência: 1234-5 = 30,00", "--", "Banco:    Agência:",
        "F|Caio|4321-|3-1||001|40,00", "Total da Agência: 4321 = 40,00", "Total do Banco: 001 = 70,00", "--",
        "Banco: Banco Paulistano   Agência: Paulista", "F|Davi|1234-0|4-1||341|80,00",
        "Total da Agência: 1234-0 = 80,00", "Total do Banco: 341 = 80,00", "Total Geral = 150,00"}},
      {"0",
       "1",
       {"Banco: Banco do Povo   Agência: Centro Curitiba", "F|Ana|1234-5|1-1|05/03/2024|001|10,00",
        "F|Bia|1234-5|2-1||001|20,00", "F|Caio|4321-|3-1||001|40,00", "Total do Banco: 001 = 70,00", "#",
        "Banco: Banco Paulistano   Agência: Paulista", "F|Davi|1234-0|4-1||341|80,00",
        "Total do Banco: 341 = 80,00", "Total Geral = 150,00"}},
      {"0",
       "2",
       {"Banco: Banco do Povo   Agência: Centro Curitiba", "F|Ana|1234-5|1-1|05/03/2024|001|10,00",
        "F|Bia|1234-5|2-1||001|20,00", "Total da Agência: 1234-5 = 30,00", "#", "Banco:    Agência:",
        "F|Caio|4321-|3-1||001|40,00", "Total da Agência: 4321 = 40,00", "Total do Banco: 001 = 70,00", "#",
        "Banco: Banco Paulistano   Agência: Paulista", "F|Davi|1234-0|4-1||341|80,00",
        "Total da Agência: 1234-0 = 80,00", "Total do Banco: 341 = 80,00", "Total Geral = 150,00"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.quebra) + "/" + c.pagina);
    // Each case prints into the same report, so the previous case's pages have to go first.
    rep.Document().Pages.clear();
    EXPECT_EQ(Transcricao(regs, c.quebra, c.pagina), c.linhas);
  }
}

// Agency 0 with an empty digit counts as no open agency: moving on to 1234-5 closes nothing and
// prints no second heading. The first credit is therefore carried into the next agency total, 10 +
// 20 = 30.
TEST_F(Impressao, AgencyZeroWithoutDigitOpensNoAgencyTotal) {
  EXPECT_EQ(
      Transcricao({Credito("Ana", 1, 0, "", "1", 10), Credito("Bia", 1, 1234, "5", "2", 20)}, "2", "0"),
      (Textos{"Banco:    Agência:", "F|Ana|0-|1-1|05/03/2024|001|10,00", "F|Bia|1234-5|2-1||001|20,00",
              "Total da Agência: 1234-5 = 30,00", "Total do Banco: 001 = 30,00", "Total Geral = 30,00"}));
}

// ---------------------------------------------------------------- sample

TEST_F(RelacaoBancaria, SampleRunPrintsTheFebruaryCredits) {
  // Run with the definition's own values, no parameter given. No message may appear, as each net
  // of the sample is above zero.
  auto res = krwtest::RunReport("krolORRelacaoBancaria");
  EXPECT_TRUE(res.Messages.empty());
  Textos nomes = krwtest::TextosDoObjeto(res.Document, 8, "valNomeFunc");
  for (auto& n : nomes) n = rtl::Trim(n);
  EXPECT_EQ(nomes, (Textos{"Ana Paula Souza", "Carla Mendes", "João Pedro Martins", "Heitor Barbosa",
                           "Karina Nogueira", "Gabriela Costa", "Isabela D'Ávila", "Lucas Ribeiro",
                           "Xavier Nogueira", "Vitor Guimarães",
                           "Roberto Nascimento Prestador de Serviços Autônomos", "Helena Almeida"}));
  Textos totais = krwtest::TextosDoObjeto(res.Document, 9, "valValorTot");
  ASSERT_FALSE(totais.empty());
  // The February nets of company 1 by the 2024 tables (942,84 + 1.783,40 +
  // 3.925,97 + 3.454,55 + 4.126,98 + 3.269,80 + 3.484,39 + 4.325,66 =
  // 25.313,59, each by hand, contract 1's less the 720,00 advanced on 20/02
  // (40% of 1.800,00); the IRRF of February's table, on the salary
  // less the simplified discount 564,80 where it beats the legal
  // deductions; Carla Mendes paid the 24 days after her vacation, 2.434,00
  // x 24 / 30 = 1.947,20, less the INSS of February on it with the 6 days
  // of her vacation in February (649,07 of her receipt): 2.596,27 at 9 %
  // - 21,18 = 212,48, less the 48,68 the receipt withheld, 163,80), the self-employed credit's
  // 890,00 (1.000,00 less INSS 110,00; the rest is exempt of income tax),
  // the two terminations' nets, 5.096,50 (1/26: 5.536,67 less 440,17) and
  // 9.386,19 (1/25: 9.635,36 less 249,17),
  // and the alimony contract 6 pays its beneficiary by deposit, 30% of the
  // 25 days' pay besides the vacation (3.385,45 x 25 / 30 = 2.821,21):
  // 846,36.
  EXPECT_EQ(rtl::Trim(totais.back()), "41.532,64");
}

// A net of zero or less is no credit: left out of the lines and totals and
// named in a warning; a period of none but such nets prints the empty
// selection's page with its warnings.
TEST_F(RelacaoBancaria, NoCreditOfZeroOrLess) {
  krwtest::TestTransaction tx;
  // Overwrites the net of one contract in period 202403 of company 1, the payroll the default run
  // pays.
  auto liquido = [&](int contrato, const char* valor) {
    tx.Exec(std::string("UPDATE CALCULOEVENTO SET VALOREVENTO = ") + valor +
            " WHERE CODIGOEMPRESA = 1 AND CODIGOPERCALCULO = 202403 AND CODIGOEVENTO = 5020 AND CODIGOFUNCCONTR = " +
            std::to_string(contrato));
  };
  // The three sides of the limit: below zero, exactly zero, and the smallest amount that still is
  // a credit.
  liquido(1, "-108.00");
  liquido(3, "0");
  liquido(10, "0.01");
  // Only the payroll value is generated and alimony is off, so the total below is made of payroll
  // nets alone.
  auto res = krwtest::RunReport("krolORRelacaoBancaria", "", {{"pGerarValor", "1"}, {"pPensaoJud", "0"}});
  Textos nomes = krwtest::TextosDoObjeto(res.Document, 8, "valNomeFunc");
  for (auto& n : nomes) n = rtl::Trim(n);
  EXPECT_EQ(std::count(nomes.begin(), nomes.end(), "Ana Paula Souza"), 0);
  EXPECT_EQ(std::count(nomes.begin(), nomes.end(), "Carla Mendes"), 0);
  EXPECT_EQ(std::count(nomes.begin(), nomes.end(), "João Pedro Martins"), 1);  // 0,01 is a credit
  Textos avisos;
  for (const auto& m : res.Messages) {
    EXPECT_EQ(m.Title, "Créditos não gerados");
    avisos.push_back(m.Text);
  }
  // Both left-out contracts are named, each with its own amount, in contract order; contract 10
  // with 0,01 must not appear.
  EXPECT_EQ(avisos, (Textos{"Contrato 1 - Ana Paula Souza: líquido -108,00 não gera crédito (valor zero ou negativo).",
                            "Contrato 3 - Carla Mendes: líquido 0,00 não gera crédito (valor zero ou negativo)."}));
  // The nets of the February payroll by hand (the sample run above) without
  // Ana's 1.662,84 and Carla's 1.783,40, João Pedro's 3.925,97 now 0,01.
  Textos totais = krwtest::TextosDoObjeto(res.Document, 9, "valValorTot");
  ASSERT_FALSE(totais.empty());
  // From the sample's payroll sum: 25.313,59 - 942,84 - 1.783,40 - 3.925,97 + 0,01 = 18.661,39.
  // Ana's share there is the 942,84 left after her advance.
  EXPECT_EQ(rtl::Trim(totais.back()), "18.661,39");
}

// The net range reads the amount as the list prints it; empty is no bound,
// any other text is refused naming the parameter. The February nets of the
// eight credited contracts set to 500,00 times the contract's number.
TEST_F(RelacaoBancaria, NetRangeAsTheListPrintsAmounts) {
  krwtest::TestTransaction tx;
  // The nets become 500, 1.500, 3.500, 4.000, 4.500, 5.000, 5.500 and 6.000, so a bound's effect
  // can be counted in lines.
  tx.Exec("UPDATE CALCULOEVENTO SET VALOREVENTO = CODIGOFUNCCONTR * 500 WHERE CODIGOEMPRESA = 1 AND "
          "CODIGOPERCALCULO = 202403 AND CODIGOEVENTO = 5020");
  // Runs the list with a single bound set and counts the credit lines printed.
  auto creditos = [](const char* nome, const char* valor) {
    auto res =
        krwtest::RunReport("krolORRelacaoBancaria", "", {{"pGerarValor", "1"}, {"pPensaoJud", "0"}, {nome, valor}});
    return krwtest::TextosDoObjeto(res.Document, 8, "valVlrCredito").size();
  };
  EXPECT_EQ(creditos("pValorLiqAte", ""), 8u);  // contracts 1, 3, 7 to 12
  // Three spellings of one amount must split the eight credits alike: one up to 1.000,00 and seven
  // from it on.
  for (const char* texto : {"1000", "1.000,00", "1000,00"}) {
    EXPECT_EQ(creditos("pValorLiqAte", texto), 1u) << texto;  // contract 1's 500,00
    EXPECT_EQ(creditos("pValorLiqDe", texto), 7u) << texto;
  }
  EXPECT_EQ(creditos("pValorLiqDe", "4.200,00"), 4u);  // 4.500,00 to 6.000,00
  // A point as decimal mark is refused rather than guessed at: "1000.00" could otherwise be taken
  // for a hundred thousand, silently widening the range.
  for (const char* texto : {"abc", "1000.00", "1,000.00"}) {
    try {
      creditos("pValorLiqAte", texto);
      // Reached only when the run accepted the text, as a refusal leaves through the exception.
      ADD_FAILURE() << texto << " accepted";
    } catch (const krwhost::RunInputError& e) {
      // The message has to name the parameter, so the user knows which of the two bounds to
      // correct.
      EXPECT_NE(std::string(e.what()).find("pValorLiqAte"), std::string::npos) << e.what();
    }
  }
}

// The 13th salary of 2024 (period 202410): the domestic employee's net and
// the alimony contract 6's 13th salary discounts for its beneficiary paid by
// deposit, 30% of 3.385,45 = 1.015,64, credited on the 13th salary's day.
TEST_F(RelacaoBancaria, ThirteenthSalaryCreditsItsAlimony) {
  // The payment day and the date range move to December with the period. The alimony switch is not
  // given, so the definition's value applies and the beneficiary's credit is included.
  auto res = krwtest::RunReport("krolORRelacaoBancaria", "",
                                {{"pCodigoPerCalc", "202410"}, {"pGerarValor", "1"}, {"pDataPgto", "20/12/2024"},
                                 {"pDataInicial", "01/12/2024"}, {"pDataFinal", "31/12/2024"}});
  EXPECT_TRUE(res.Messages.empty());
  Textos nomes = krwtest::TextosDoObjeto(res.Document, 8, "valNomeFunc");
  for (auto& n : nomes) n = rtl::Trim(n);
  EXPECT_EQ(nomes, (Textos{"Ana Paula Souza", "Helena Almeida"}));
  Textos valores = krwtest::TextosDoObjeto(res.Document, 8, "valVlrCredito");
  for (auto& v : valores) v = rtl::Trim(v);
  // Amounts in the order of the names above: the employee's net, then the beneficiary's 1.015,64,
  // which is 1.015,635 rounded up.
  EXPECT_EQ(valores, (Textos{"1.659,18", "1.015,64"}));
}

}  // namespace
