// Layout objects and the texts they print, progress and cancel, the message
// list, handler removal, data modules by class name and the panel controls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <memory>
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "report/ArquivosSaida.h"
#include "report/Engine.h"
#include "report/TestDefinicao.h"

namespace {

using krwteste::Objeto;
using krwteste::Parametro;
using krwteste::Secao;

// Exercises what the engine offers around printing: object texts, progress, messages, event
// handlers, data modules, panel controls, host services, striping and script functions. This
// definition, with one query, six objects in section 2 and parameters with panel controls, serves
// most of the tests. They typically attach the rows of Funcionarios, print a section and look the
// result up in the document with Impresso. Host settings, data modules, sinks and script functions
// are registered outside any report, so they can outlive the test that set them.
krw::ReportDefinition Definicao() {
  krw::ReportDefinition def;
  def.Name = "servicos";
  def.Queries = {{"Step_1", "SELECT NOME, SALARIO FROM FUNC"}};
  def.Params = {Parametro("pOrigem", "string", "Folha"), Parametro("pInicio", "date", "01/01/2024"),
                Parametro("pFim", "date", "31/01/2024"),
                Parametro("pOrdem", "string", "1", "combo"), Parametro("pEventos", "string", "", "checklist"),
                Parametro("pFunc", "string", "", "linkedit")};
  // Choices are attached by position, so a parameter inserted before pOrdem or pEventos shifts
  // these indexes. Each pair is the stored code, then the caption shown.
  def.Params[3].Choices = {{"1", "Nome"}, {"2", "Código"}, {"3", "Nenhum"}};
  def.Params[4].Choices = {{"10", "Salário"}, {"20", "Férias"}, {"30", "Décimo"}};
  def.Variables = {"R1"};
  // The object order matters: other tests expect six objects, with a label at index 0 and the memo
  // at index 4.
  def.Sections = {Secao(2, 1, "",
                        {Objeto("rolTitulo", "[pOrigem]: [pInicio] a [pFim]"), Objeto("Nome", "[Step_1.NOME]", "field"),
                         Objeto("Salario", "[SALARIO]", "field"), Objeto("Fixo", "[naoExiste] [fsBold,x]"),
                         Objeto("Memo1", "nota", "memo"), Objeto("Logo", "", "image")})};
  return def;
}

std::unique_ptr<Db::TkClientDataSet> Funcionarios() {
  auto ds = std::make_unique<Db::TkClientDataSet>();
  ds->FieldDefs().Add("NOME", Db::ftString, 40);
  ds->FieldDefs().Add("SALARIO", Db::ftFloat);
  // The fields must be defined before the data set is created, and records can be appended only
  // after that. Values follow the order of the field definitions.
  ds->CreateDataSet();
  ds->AppendRecord({"Ana", 1500.5});
  ds->AppendRecord({"Bruno", 2000.0});
  // Appending leaves the cursor on the last row; First puts it back on Ana, the row the first
  // print must show.
  ds->First();
  return ds;
}

// Returns null when the object was not printed, which is how tests detect hidden and disabled
// objects. The name must match exactly, case included. The pointer refers into the section, so
// take it after the last print.
const krw::PrintedObject* Impresso(const krw::PrintedSection& s, const std::string& name) {
  for (const auto& o : s.Objects)
    if (o.Name == name) return &o;
  return nullptr;
}

TEST(Objetos, TemplatesShowParametersAndColumnsAtPrintTime) {
  Krwclass::TkrwReport rep(Definicao());
  rep.AnexarDataSet(0, Funcionarios());
  rep.RepPrintSection(2);
  // Both the cursor and pOrigem change between the two prints, yet the first section keeps its old
  // texts, since a printed object stores the text resolved at that moment.
  rep.DataSetPrincipal()->Next();
  rep.SetValues("pOrigem", "Rescisão");
  rep.RepPrintSection(2);
  const auto& secs = rep.Document().Pages[0].Sections;
  ASSERT_EQ(secs.size(), 2u);
  EXPECT_EQ(Impresso(secs[0], "rolTitulo")->Text, "Folha: 01/01/2024 a 31/01/2024");
  EXPECT_EQ(Impresso(secs[0], "Nome")->Text, "Ana");
  EXPECT_EQ(Impresso(secs[0], "Salario")->Text, "1500,5");
  EXPECT_EQ(Impresso(secs[0], "Fixo")->Text, "[naoExiste] [fsBold,x]") << "unknown names stay as written";
  EXPECT_EQ(Impresso(secs[1], "rolTitulo")->Text, "Rescisão: 01/01/2024 a 31/01/2024");
  EXPECT_EQ(Impresso(secs[1], "Nome")->Text, "Bruno");
}

// A field's format applies to the numbers of its query columns only.
TEST(Objetos, FormatShowsNumbersOfColumnsWithThePattern) {
  krw::ReportDefinition def = Definicao();
  auto objeto = [](std::string nome, std::string texto) {
    krw::ObjectDef o = Objeto(std::move(nome), std::move(texto), "field");
    o.Format = "#,##0.00";
    return o;
  };
  def.Sections = {Secao(2, 1, "", {objeto("Salario", "R$ [SALARIO]"), objeto("Nome", "[NOME]"),
                                   objeto("Origem", "[pOrigem]")})};
  Krwclass::TkrwReport rep(def);
  auto ds = Funcionarios();
  ds->AppendRecord({"Carla", 1234567.891});
  // Last selects Carla, the row just appended, before ownership of the data set passes to the
  // report.
  ds->Last();
  rep.AnexarDataSet(0, std::move(ds));
  rep.RepPrintSection(2);
  const auto& sec = rep.Document().Pages[0].Sections[0];
  // The pattern is written with a comma for thousands and a point for decimals, but the output
  // uses the Brazilian marks. 1234567.891 is rounded to two decimals, and the "R$ " around the
  // column stays.
  EXPECT_EQ(Impresso(sec, "Salario")->Text, "R$ 1.234.567,89");
  EXPECT_EQ(Impresso(sec, "Nome")->Text, "Carla");
  EXPECT_EQ(Impresso(sec, "Origem")->Text, "Folha");
}

// "@IsData~value~" prints its value (a date and time as its date), never
// the markup; an expression left open prints as it stands.
TEST(Objetos, DateExpressionPrintsItsValue) {
  Krwclass::TkrwReport rep(Definicao());
  // The third case drops the time from a date and time. The fourth has two expressions in one
  // caption, one of them around fixed text. In the last, the closing "~" is absent, so the markup
  // stays although [R1] inside it is still replaced by "x".
  const struct {
    const char* valor;
    const char* legenda;
    const char* impresso;
  } casos[] = {{"Mensal", "@IsData~[R1]~", "Mensal"},
               {"", "@IsData~[R1]~", ""},
               {"01/06/2008 10:00:00", "Data: @IsData~[R1]~", "Data: 01/06/2008"},
               {"10/01/2010", "@IsData~[R1]~ e @IsData~fixo~.", "10/01/2010 e fixo."},
               {"x", "@IsData~[R1]", "@IsData~x"}};
  for (const auto& c : casos) {
    rep.SetValues("R1", c.valor);
    rep.RepObjCaption("ROLTITULO", c.legenda);
    rep.RepPrintSection(2);
    // Prints pile up in the same document, so the newest section of the newest page is the one
    // this case produced.
    EXPECT_EQ(Impresso(rep.Document().Pages.back().Sections.back(), "rolTitulo")->Text, c.impresso) << c.legenda;
  }
}

TEST(Objetos, CaptionsAndPropertiesSetByName) {
  Krwclass::TkrwReport rep(Definicao());
  rep.RepObjCaption("ROLTITULO", "R1 = [R1]");
  // Set after the caption on purpose: the template is resolved at print time, so the print shows
  // "R1 = 9".
  rep.SetValues("R1", "9");
  rep.RepObjProperty("rolTitulo", "Font.Style", "[fsBold,fsItalic]");
  rep.RepObjProperty("Memo1", "Enabled", "False");
  rep.RepObjProperty("Fixo", "Visible", false);
  rep.RepObjProperty("Nome", "Alignment", "taRightJustify");
  EXPECT_EQ(rep.RepObjProperty("rolTitulo", "Font.Style").AsString(), "[fsBold,fsItalic]");
  rep.RepPrintSection(2);
  // An empty style set clears bold and italic, and only later prints change. The first section
  // keeps its look, which the checks below compare with the second.
  rep.RepObjProperty("rolTitulo", "Font.Style", "");
  rep.RepObjProperty("Memo1", "Enabled", "true");
  rep.RepObjProperty("Nome", "Alignment", "kpqaCenter");
  rep.RepPrintSection(2);
  const auto& secs = rep.Document().Pages[0].Sections;
  const auto* t = Impresso(secs[0], "rolTitulo");
  EXPECT_EQ(t->Text, "R1 = 9");
  EXPECT_TRUE(t->Bold);
  EXPECT_TRUE(t->Italic);
  EXPECT_EQ(Impresso(secs[0], "Memo1"), nullptr);
  EXPECT_EQ(Impresso(secs[0], "Fixo"), nullptr);
  // Alignment accepts two families of names: taRightJustify is printed as "right" and kpqaCenter
  // as "center". An unknown name such as kpqaMeio raises.
  EXPECT_EQ(Impresso(secs[0], "Nome")->Alignment, "right");
  EXPECT_FALSE(Impresso(secs[1], "rolTitulo")->Bold);
  EXPECT_NE(Impresso(secs[1], "Memo1"), nullptr);
  EXPECT_EQ(Impresso(secs[1], "Nome")->Alignment, "center");
  EXPECT_THROW(rep.RepObjProperty("Nome", "Alignment", "kpqaMeio"), rtl::Exception);

  EXPECT_THROW(rep.RepObjCaption("Inexistente", "x"), rtl::Exception);
  EXPECT_THROW(rep.RepObjProperty("Memo1", "Enabled", "talvez"), rtl::Exception);
  EXPECT_THROW(rep.RepObjProperty("Memo1", "Font.Style", "fsNegrito"), rtl::Exception);
  // The name "Report" stands for the report itself here, and its Self property answers the
  // report's handle.
  EXPECT_EQ(rep.RepObjProperty("Report", "Self").AsInt64(), rep.Handle());
}

TEST(Objetos, ObjectsByNameAndClassAndTheLogo) {
  Krwclass::TkrwReport rep(Definicao());
  ASSERT_EQ(rep.GetObjectCount(), 6);
  EXPECT_STREQ(rep.GetObjects(0).ClassName(), "TkpqLabel");
  EXPECT_EQ(rep.GetObjects(0).Section(), 2);
  EXPECT_STREQ(rep.GetObjects(4).ClassName(), "TkpqMemo");
  EXPECT_NE(rep.LabelByName("rolTitulo"), nullptr);
  // The lookup filters by class: Memo1 exists, but it is a memo, so it is not found as a label.
  EXPECT_EQ(rep.LabelByName("Memo1"), nullptr);
  ASSERT_NE(rep.ImageByName("logo"), nullptr);
  EXPECT_TRUE(rep.ImageByName("Logo")->Empty());
  // The length is given because the bytes are binary: two escaped bytes and the four letters of
  // "jpeg" make the 6 checked below.
  Krwutilapp::CarregarLogoEmpresa(&rep, std::string("\xFF\xD8jpeg", 6));
  rep.RepPrintSection(2);
  EXPECT_EQ(Impresso(rep.Document().Pages[0].Sections[0], "Logo")->ImageData.size(), 6u);
}

TEST(Progresso, CancelAtAScriptedStepAndNeverDivideByTheTotal) {
  Krwclass::TkrwReport rep(Definicao());
  rep.RoteiroCancelarNoPasso(3);
  // A total of 0 is legal and must not lead to a division. The answer is false until step 3, the
  // scripted cancel.
  EXPECT_FALSE(rep.CSLShowProgress(1, 0));
  EXPECT_FALSE(rep.CSLShowProgress(2, 0));
  EXPECT_TRUE(rep.CSLShowProgress(3, 0));
  // Once cancelled, later calls keep answering true, even with a different total.
  EXPECT_TRUE(rep.CSLShowProgress(4, 10)) << "a cancel stays";
  EXPECT_TRUE(rep.Cancelado());

  Krwclass::TkrwReport rep2(Definicao());
  std::vector<std::pair<int, int>> vistos;
  rep2.SetProgresso([&](int done, int total) {
    vistos.emplace_back(done, total);
    // Returning true from the callback cancels, so step 4 goes on and step 5 stops.
    return done == 5;
  });
  struct T : Krwbasedll::TkrwBaseDll {
    using TkrwBaseDll::TkrwBaseDll;
    std::string Versao() override { return "[versao: 1.0.0.0]"; }
    void ImprimirInterno() override {}
  } obj(&rep2);
  EXPECT_FALSE(obj.RepShowProgress(4, 9));
  EXPECT_TRUE(obj.RepShowProgress(5, 9));
  EXPECT_EQ(vistos, (std::vector<std::pair<int, int>>{{4, 9}, {5, 9}}));
}

TEST(Mensagens, LinesCarryTheTitleAndKindOfTheirMoment) {
  Krwclass::TkrwReport rep(Definicao());
  rep.MsgMensagem("sem título");
  // The title applies to lines added from now on; "sem título" keeps its empty one.
  rep.MsgConfigurar("Problemas");
  // Lines added straight to the list are stamped like those from MsgMensagem, with the current
  // title and kind 0.
  rep.ListaMensagem().Add("inconsistência");
  rep.MsgConfigurar("Erro");
  rep.MsgMensagem(4, "recusado");
  const auto& m = rep.Mensagens();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].Title, "");
  EXPECT_EQ(m[1].Title, "Problemas");
  EXPECT_EQ(m[1].Kind, 0);
  EXPECT_EQ(m[2].Title, "Erro");
  EXPECT_EQ(m[2].Kind, 4);
  EXPECT_EQ(m[2].Text, "recusado");
  rep.MsgLimparListaMensagem();
  EXPECT_TRUE(rep.Mensagens().empty());
}

// A report object that installs handlers on the host's report and forgets
// to remove them.
struct TEsquecido : Krwbasedll::TkrwBaseDll {
  explicit TEsquecido(Krwclass::TkrwReport* rep, int* chamadas) : TkrwBaseDll(rep) {
    // The object itself is the owner key for the handlers, which is what lets its base class find
    // and remove them. The lambdas capture only the counter's address, so the counter must outlive
    // the object.
    rep->OnAfterSection.Set(this, [chamadas](Krwclass::TkrwReport*, int) { ++*chamadas; });
    rep->GetQueries(0).BeforeOpen.Set(this, [chamadas](Kpqclass::TkpqQuery*) { ++*chamadas; });
    // The cast relies on pFunc being declared with a "linkedit" control; another kind would give
    // null, which the next line dereferences.
    auto* link = dynamic_cast<Kfracontrole::TkFraCtrlNDLinkEdit*>(rep->GetParams().EdFindFieldControl("pFunc"));
    // The filter arrives by reference, so the handler extends the text that CriarFiltro returns.
    link->OnDepoisCriarFiltro.Set(this, [](Kfracontrole::TkFraCtrlNDLinkEdit*, std::string& f) { f += " AND X = 1"; });
  }
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override {}
};

TEST(Eventos, AReportObjectsHandlersGoWithItAndEarlierOnesComeBack) {
  Krwclass::TkrwReport rep(Definicao());
  int host = 0, esquecido = 0;
  // Installed before the report object exists, so it is the earlier handler that must come back
  // once that object is gone.
  rep.OnAfterSection.Set(&host, [&](Krwclass::TkrwReport*, int) { ++host; });
  auto* link = dynamic_cast<Kfracontrole::TkFraCtrlNDLinkEdit*>(rep.GetParams().EdFindFieldControl("pFunc"));
  {
    TEsquecido obj(&rep, &esquecido);
    rep.RepPrintSection(2);
    rep.GetQueries(0).DispararBeforeOpen();
    EXPECT_EQ(link->CriarFiltro("A = 2"), "A = 2 AND X = 1");
    // One call from the printed section and one from BeforeOpen. The host's handler was not run,
    // because the newer one takes its place while installed.
    EXPECT_EQ(esquecido, 2);
    EXPECT_EQ(host, 0);
  }
  rep.RepPrintSection(2);
  rep.GetQueries(0).DispararBeforeOpen();
  EXPECT_EQ(link->CriarFiltro("A = 2"), "A = 2");
  EXPECT_EQ(esquecido, 2);
  // Leaving the block removed the object's handlers: the host's counter moves, esquecido stays at
  // 2 and the filter is no longer extended.
  EXPECT_EQ(host, 1);
  // Installing null removes only that owner's handler.
  rep.OnAfterSection.Set(&host, nullptr);
  EXPECT_FALSE(rep.OnAfterSection.Assigned());
}

// A report object that publishes a method and leaves it for its base to
// take off.
struct TPublicador : Krwbasedll::TkrwBaseDll {
  explicit TPublicador(Krwclass::TkrwReport* rep) : TkrwBaseDll(rep) {
    // The lambda captures this, so the method must be withdrawn no later than the object's
    // destruction. Each call adds one to Chamadas, which lets a test count calls made from
    // captions.
    rep->PublicarMetodo(this, "Contar", [this] { return rtl::Variant(++Chamadas); });
  }
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override {}
  int Chamadas = 0;
};

TEST(Eventos, PublishedMethodsAnswerCaptionsAndCallsUntilTheirObjectGoes) {
  krw::ReportDefinition def;
  def.Name = "metodos";
  def.Sections = {Secao(2, 1, "", {Objeto("a", "n=[@contar] [@Outro] [@]")})};
  Krwclass::TkrwReport rep(def);
  {
    TPublicador obj(&rep);
    EXPECT_TRUE(rep.MetodoPublicado("CONTAR"));
    EXPECT_EQ(rep.ChamarMetodo("Contar").AsInteger(), 1);
    rep.RepPrintSection(2);
    // The direct call gave 1 and resolving [@contar] calls the method again, giving 2. An
    // unpublished name and a bare [@] stay as written.
    EXPECT_EQ(Impresso(rep.Document().Pages.back().Sections.back(), "a")->Text, "n=2 [@Outro] [@]");
  }
  EXPECT_FALSE(rep.MetodoPublicado("Contar"));
  EXPECT_THROW(rep.ChamarMetodo("Contar"), rtl::Exception);
  rep.RepPrintSection(2);
  // With its object gone, the method's placeholder is treated like any unknown name and printed as
  // written.
  EXPECT_EQ(Impresso(rep.Document().Pages.back().Sections.back(), "a")->Text, "n=[@contar] [@Outro] [@]");
}

TEST(Eventos, ABaseObjectOutlivingItsReportDoesNotTouchIt) {
  int chamadas = 0;
  auto rep = std::make_unique<Krwclass::TkrwReport>(Definicao());
  auto obj = std::make_unique<TEsquecido>(rep.get(), &chamadas);
  // Reverses the usual order of destruction: the report goes first, and the object's base must
  // then find out that there is nothing left to remove handlers from.
  rep.reset();
  obj.reset();  // would touch freed memory without the registry check
  SUCCEED();
}

TEST(ModulosDeDados, MadeByClassNameReusedByInstanceAndFreedByName) {
  int vivos = 0;
  // The module counts its live instances through the pointer it is given, so the test can see when
  // modules are really freed.
  struct TProvedor : Kutilform::TkDMPowerParam {
    explicit TProvedor(int* v) : FVivos(v) {
      ++*FVivos;
      FParams.Add("pCodigoEmpresa", Kpqclass::TTipoParam::Inteiro);
    }
    ~TProvedor() override { --*FVivos; }
    int* FVivos;
  };
  // The factory is stored under a class name, and CriarDM calls it when no module with that class
  // and instance name is alive.
  Kutilform::RegistrarDM("TkProvedorTeste", [&] { return std::make_unique<TProvedor>(&vivos); });
  auto* a = Kutilform::CriarDM("TkProvedorTeste", nullptr, "RelCal");
  EXPECT_EQ(Kutilform::CriarDM("tkprovedorteste", nullptr, "RelCal"), a) << "one module per name";
  // Another instance name gives a separate module of the same class, so two are alive.
  auto* b = Kutilform::CriarDM("TkProvedorTeste", nullptr, "RelCalProf");
  EXPECT_NE(a, b);
  EXPECT_EQ(vivos, 2);
  EXPECT_EQ(a->ClassName(), "TkProvedorTeste");
  EXPECT_EQ(a->Name(), "RelCal");

  Krwclass::TkrwReport rep(Definicao());
  auto* prov = dynamic_cast<TProvedor*>(a);
  ASSERT_NE(prov, nullptr);
  Kpqclass::TkpqPowerParam origem;
  origem.Add("pCodigoEmpresa", Kpqclass::TTipoParam::Inteiro).SetAsInteger(7);
  // The target module has no pOutro; the extra name must not make the copy fail.
  origem.Add("pOutro").SetAsString("x");
  prov->SetParamControlValues(origem);
  EXPECT_EQ(prov->GetParams().Param("pCodigoEmpresa").GetAsInteger(), 7);

  Kutilform::DestruirDM("TkProvedorTeste", "RelCal");
  Kutilform::DestruirDM("TkProvedorTeste", "RelCal");  // already gone: nothing
  EXPECT_EQ(vivos, 1);
  // CriarDMNovo does not reuse: it frees the living RelCalProf and makes another, so the count
  // stays at 1. The pointer b is dangling from here on.
  auto* c = Kutilform::CriarDMNovo("TkProvedorTeste", nullptr, "RelCalProf");
  EXPECT_EQ(vivos, 1) << "the older module of that name is freed";
  EXPECT_NE(c, nullptr);
  Kutilform::DestruirTodosDM();
  EXPECT_EQ(vivos, 0);
  EXPECT_THROW(Kutilform::CriarDM("TkNaoRegistrado"), rtl::Exception);
  // The failed creation just above must leave no half-made module registered.
  EXPECT_EQ(Kutilform::QuantidadeDMVivos(), 0);
}

TEST(ModulosDeDados, ADefinitionByNameRunsThroughTheHostsHook) {
  // The loader answers no value for names it doesn't know, which makes CriarDM raise instead of
  // returning an empty module.
  Kutilform::SetCarregadorDefinicao([](const std::string& name) -> std::optional<krw::ReportDefinition> {
    if (name != "krolRRResumoTeste") return std::nullopt;
    krw::ReportDefinition def;
    def.Name = name;
    def.Params = {Parametro("pCodigoEmpresa", "integer")};
    return def;
  });
  Krwclass::TkrwReport rep(Definicao());
  struct T : Krwbasedll::TkrwBaseDll {
    using TkrwBaseDll::TkrwBaseDll;
    std::string Versao() override { return "[versao: 1.0.0.0]"; }
    void ImprimirInterno() override {}
  } obj(&rep);
  auto* dm = Kutilform::CriarDMComo<Kutilform::TkDMReport>("krolRRResumoTeste");
  ASSERT_NE(dm, nullptr);
  dm->GetParams().SetValues("pCodigoEmpresa", "12");
  EXPECT_THROW(obj.RepInterno(dm), rtl::Exception) << "no hook installed";
  std::string rodou;
  // The hook receives the report to print into and the module holding the nested definition with
  // its parameter values. RepInterno runs nothing by itself, so before a hook is installed it
  // raises.
  rep.SetRepInternoHook([&](Krwclass::TkrwReport& destino, Kutilform::TkDMReport& m) {
    EXPECT_EQ(&destino, &rep);
    rodou = m.NomeDefinicao() + ":" + m.GetParams().GetValues("pCodigoEmpresa");
  });
  obj.RepInterno(dm);
  EXPECT_EQ(rodou, "krolRRResumoTeste:12");
  // The module is freed and the loader removed before the last call, so neither a living module
  // nor a definition can answer for the name.
  Kutilform::DestruirDM("krolRRResumoTeste");
  Kutilform::SetCarregadorDefinicao(nullptr);
  EXPECT_THROW(Kutilform::CriarDM("krolRRResumoTeste"), rtl::Exception);
}

TEST(Painel, ControlsShowTheirParameterAndCarryFlagsAndItems) {
  Krwclass::TkrwReport rep(Definicao());
  auto& params = rep.GetParams();
  auto* combo = dynamic_cast<Kfracontrole::TkFraCtrlNDComboBox*>(params.EdFindFieldControl("pOrdem"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetDisplayText(), "Nome");
  // Selecting by code writes the code to the parameter, and the display text follows: "2" shows
  // "Código". An unknown code is refused with false.
  EXPECT_TRUE(combo->SelecionarValor("2"));
  EXPECT_EQ(rep.GetValues("pOrdem"), "2");
  EXPECT_EQ(combo->GetDisplayText(), "Código");
  EXPECT_FALSE(combo->SelecionarValor("9"));
  // Items are removed by caption, not code, and without regard to case: "NENHUM" takes out the
  // item whose code is "3".
  EXPECT_TRUE(combo->RemoverItem("NENHUM"));
  EXPECT_EQ(combo->GetCount(), 2);
  combo->ClearItems();
  combo->AddValorNomes("A", "Alfa");
  EXPECT_TRUE(combo->SelecionarValor("A"));

  auto* lista = dynamic_cast<Kfracontrole::TkFraCtrlNDCheckListBox*>(params.EdFindFieldControl("pEventos"));
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->IndexOfCaption("férias"), 1);
  // Matching ignores case for accented letters too, so a comparison that folds only ASCII would
  // miss this one.
  EXPECT_EQ(lista->IndexOfCaption("FÉRIAS"), 1);
  lista->SetChecked(0, true);
  lista->SetChecked(2, true);
  // Ticked codes are joined with ";" in item order: items 0 and 2 give "10;30".
  EXPECT_EQ(rep.GetValues("pEventos"), "10;30");
  // A value written through the value path is what one tick changes.
  lista->SetAsString("20; 30");
  // The written list replaced the earlier ticks and its blank after ";" was ignored. Ticks are now
  // on 20 and 30, so clearing item 2 leaves "20".
  lista->SetChecked(2, false);
  EXPECT_EQ(rep.GetValues("pEventos"), "20");
  EXPECT_TRUE(lista->Items(1).Checked);
  EXPECT_FALSE(lista->Items(0).Checked);

  params.EdEnabledField("pOrigem", false);
  params.EdRequiredField("pOrigem", true);
  params.EdVisibleField("pOrigem", false);
  const auto* c = params.EdFindFieldControl("pOrigem");
  EXPECT_FALSE(c->Enabled);
  EXPECT_TRUE(c->Required);
  EXPECT_FALSE(c->Visible);
  EXPECT_EQ(params.EdFindFieldControl("R1"), nullptr) << "variables have no control";
  EXPECT_THROW(params.EdEnabledField("pNada", true), Kpqclass::EkParam);
}

TEST(Painel, SeparatorQueriesTakeOnlyIdentifiersAndLetTheHandlerReplaceThem) {
  Krwclass::TkrwReport rep(Definicao());
  auto& params = rep.GetParams();
  auto& item = params.Param("pOrigem");
  // These three settings turn an ordinary parameter into a separator whose values come from a
  // query over the named column and table.
  item.SeparadorComporta = true;
  item.CampoConsulta = "CODIGOEMPRESA";
  item.TabelaConsulta = "EMPRESA";
  EXPECT_EQ(params.GetSeparadoresCount(), 1);
  EXPECT_EQ(params.GerarSQLSeparador(0), "select distinct T_T.CODIGOEMPRESA from EMPRESA T_T order by 1");
  int dono = 0;
  // The query is passed by reference after the default text is built, so the handler can replace
  // it whole.
  params.OnSQLSeparador.Set(&dono, [](Kpqclass::TkpqPowerParam*, const std::string& campo, const std::string&,
                                      const std::string&, int, std::string& sql) { sql = "select " + campo; });
  EXPECT_EQ(params.GerarSQLSeparador(0), "select CODIGOEMPRESA");
  item.TabelaConsulta = "EMPRESA; DELETE FROM EMPRESA";
  // Names are put into the query as text, so one that is not a plain identifier is refused. It
  // raises even though the installed handler would have replaced the query.
  EXPECT_THROW(params.GerarSQLSeparador(0), Kpqclass::EkParam);
}

TEST(ServicosDoHost, SettingsMessageBoxesAndFileOpenerAreInjected) {
  krw::ConfiguracoesHost().ExternalVars["gHoraCent"] = "True";
  // External variables are found without regard to case, and an unknown one reads as a null value
  // instead of raising.
  EXPECT_EQ(Kdmdbxdatamodel_u::kDMDBXDataModel().ExternalVar("GHORACENT").AsString(), "True");
  EXPECT_TRUE(Kdmdbxdatamodel_u::kDMDBXDataModel().ExternalVar("gNada").IsNull());

  struct TGravador : krw::IMessageSink, krw::IFileOpener {
    std::vector<std::string> vistos;
    int Mostrar(std::string_view text, krw::TTipoMensagem, const std::vector<std::string>& botoes, int) override {
      vistos.emplace_back(text);
      // Answers the index of the last button, so the two-button question below must return 1.
      return static_cast<int>(botoes.size()) - 1;
    }
    void Abrir(const std::string& path) override { vistos.push_back("abrir " + path); }
  };
  // One recorder serves as both message sink and file opener, so its single list also shows the
  // order of the calls.
  auto g = std::make_shared<TGravador>();
  krw::SetMessageSink(g);
  krw::SetFileOpener(g);
  EXPECT_EQ(Kutilmsg::kMessageDlg("Continuar?", krw::TTipoMensagem::mtConfirmation, {"Sim", "Não"}, 0), 1);
  krw::FileOpener().Abrir("TermoResilicaoTRCT_Log.txt");
  EXPECT_EQ(g->vistos, (std::vector<std::string>{"Continuar?", "abrir TermoResilicaoTRCT_Log.txt"}));
  // Both services are held outside the test; null takes the recorder off them again.
  krw::SetMessageSink(nullptr);
  krw::SetFileOpener(nullptr);
}

// The directory: the setting, else KRW_OUTPUT_DIR, else the document's, else
// here. A report's file is only held (the host writes it when the run
// succeeds): nothing is on disk yet, and a later file of the same path
// takes the earlier one's place.
TEST(ServicosDoHost, OutputDirectoryAndTheFilesHeldForTheHost) {
  // Starts without the variable, so a value from the shell cannot hide the fallback to the current
  // directory. Each step below then adds a source of higher rank: the document, the environment,
  // the setting.
  unsetenv("KRW_OUTPUT_DIR");
  EXPECT_EQ(krw::DiretorioSaida(), ".");
  krw::DefinirDiretorioDocumento("/documento");
  EXPECT_EQ(krw::DiretorioSaida(), "/documento");
  setenv("KRW_OUTPUT_DIR", "/ambiente", 1);
  EXPECT_EQ(krw::DiretorioSaida(), "/ambiente");
  krw::DefinirConfiguracaoHost("diretoriosaida", "/configuracao");
  EXPECT_EQ(krw::DiretorioSaida(), "/configuracao");
  unsetenv("KRW_OUTPUT_DIR");

  // Discards files an earlier test may have left held, so that the count below is exact.
  krw::RetirarArquivosSaida();
  EXPECT_EQ(krw::GravarArquivoSaida("SEFIP.RE", "primeiro"), "/configuracao/SEFIP.RE");
  EXPECT_EQ(krw::GravarArquivoSaida("Log.txt", "log"), "/configuracao/Log.txt");
  EXPECT_EQ(krw::GravarArquivoSaida("SEFIP.RE", "segundo"), "/configuracao/SEFIP.RE");
  // Only a plain file name is accepted: empty names, the dot entries and anything with a slash are
  // refused.
  for (const char* nome : {"", ".", "..", "sub/saida.txt"}) EXPECT_THROW(krw::GravarArquivoSaida(nome, "x"), rtl::Exception);
  const auto arquivos = krw::RetirarArquivosSaida();
  ASSERT_EQ(arquivos.size(), 2u);
  // The second SEFIP.RE replaced the content but kept the first one's position, ahead of Log.txt.
  EXPECT_EQ(arquivos[0].Caminho + "=" + arquivos[0].Conteudo, "/configuracao/SEFIP.RE=segundo");
  EXPECT_EQ(arquivos[1].Caminho + "=" + arquivos[1].Conteudo, "/configuracao/Log.txt=log");
  // Taking the files empties the store, so a second call finds nothing.
  EXPECT_TRUE(krw::RetirarArquivosSaida().empty());
  EXPECT_FALSE(std::filesystem::exists("/configuracao"));
  // Settings belong to the host and not to a report; without this reset, later tests would get
  // "/configuracao" as their directory.
  krw::ConfiguracoesHost().DiretorioSaida.clear();
  krw::DefinirDiretorioDocumento({});
}

TEST(ServicosDoHost, EscapeCodesStartFromTheDefaultsAndAreFoundByName) {
  Krwscapes::TkrwPreview preview;
  Krwscapes::TkrwScapesList lista;
  preview.DoLoadScapes(lista);
  // Defaults are created and saved only when the store is empty; a stored list is used as it is.
  // The checks below therefore compare with what was loaded or saved, not with a fixed count.
  if (lista.GetGount() == 0) {
    lista.InitDefault();
    preview.DoSaveScapes(lista);
  }
  Krwscapes::TkrwScapesList de_novo;
  preview.DoLoadScapes(de_novo);
  EXPECT_EQ(de_novo.GetGount(), lista.GetGount());
  EXPECT_EQ(de_novo.Find("Arquivo"), 0);
  const int i = de_novo.Find("Comprimido");
  ASSERT_GE(i, 0);
  EXPECT_FALSE(de_novo.GetScapesItem(i).GetScapesData(7).empty());
  EXPECT_EQ(de_novo.Find("Nenhuma"), -1);
}

}  // namespace

namespace {

// Section 10 pairs a label with a memo, to show which objects count as captions. Sections 13 and
// 20 have no objects and serve for colour checks.
krw::ReportDefinition DefinicaoZebra() {
  krw::ReportDefinition def;
  def.Name = "zebra";
  def.Sections = {Secao(10, 1, "", {Objeto("a", "x"), Objeto("m", "y", "memo")}), Secao(13, 1), Secao(20, 1)};
  return def;
}

struct TZebrado : Krwbasedll::TkrwBaseDll {
  using TkrwBaseDll::TkrwBaseDll;
  bool FZebrarLinha = true;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  // Names the sections the base class stripes; 20 is left out on purpose.
  std::vector<int> CriarListaSectionsParaZebrar() override { return {10, 13}; }
  void ImprimirInterno() override {
    Rep()->OnBeforeSection.Set(this, [this](Krwclass::TkrwReport* r, int s) {
      // Paints white over whatever section is about to print, but only when the flag is off, so
      // the same class shows both the base's stripes and a handler overriding them.
      if (!FZebrarLinha) Krwutilapp::ZebrarSection(r, s, 0xFFFFFF, false);
    });
    for (int s : {10, 20, 10, 13}) RepPrintSection(s);
  }
};

std::vector<std::string> Cores(const krw::Document& doc) {
  // A page must exist already: at(0) raises on a document with nothing printed.
  std::vector<std::string> out;
  for (const auto& s : doc.Pages.at(0).Sections) out.push_back(std::to_string(s.Number) + "=" + s.Color);
  return out;
}

TEST(Zebra, TheBaseStripesItsSectionsAndAReportHandlerPaintsOverIt) {
  Krwclass::TkrwReport rep(DefinicaoZebra());
  TZebrado obj(&rep);
  obj.ImprimirInterno();
  // The alternation advances only on listed sections and is shared between them: 10 is white, 20
  // is skipped, the next 10 is grey and 13 is white again.
  EXPECT_EQ(Cores(rep.Document()), (std::vector<std::string>{"10=$FFFFFF", "20=", "10=$F0F0F0", "13=$FFFFFF"}));

  Krwclass::TkrwReport rep2(DefinicaoZebra());
  TZebrado branco(&rep2);
  branco.FZebrarLinha = false;
  branco.ImprimirInterno();
  // The handler's white wins on the second 10, so it must run after the base has painted. It also
  // colours 20, which the base leaves alone.
  EXPECT_EQ(Cores(rep2.Document()), (std::vector<std::string>{"10=$FFFFFF", "20=$FFFFFF", "10=$FFFFFF", "13=$FFFFFF"}));
}

TEST(Zebra, AColourIsItsLowSixHexDigitsInUpperCase) {
  Krwclass::TkrwReport rep(DefinicaoZebra());
  // Small values are padded with zeros to six digits, and higher bytes are dropped: 0x7F0000A0
  // gives "$0000A0". In -1 every bit is set, which gives "$FFFFFF".
  for (const auto& [cor, texto] : std::vector<std::pair<int, std::string>>{
           {0x1A2B3C, "$1A2B3C"}, {0x00000A, "$00000A"}, {0x7F0000A0, "$0000A0"}, {-1, "$FFFFFF"}}) {
    Krwutilapp::ZebrarSection(&rep, 13, cor, false);
    EXPECT_EQ(rep.GetSections(13)->Color, texto) << cor;
  }
  Krwutilapp::ZebrarSection(&rep, 99, 0x123456, false);  // no such section: nothing to paint
}

TEST(Zebra, CaptionFontsOfASectionAreReadAndSet) {
  Krwclass::TkrwReport rep(DefinicaoZebra());
  TZebrado obj(&rep);
  // With no size set in the definition, the default size is answered, whereas a section without
  // caption objects answers null.
  EXPECT_EQ(obj.PegarTamanhoFonteObjCaptionDaSection(10).AsInteger(), Krwclass::kTamanhoFontePadrao);
  EXPECT_TRUE(obj.PegarTamanhoFonteObjCaptionDaSection(13).IsNull()) << "no caption objects";
  obj.AjustaTamanhoFonteObjCaptionDaSection(10, 12);
  obj.AjustaFonteObjCaptionDaSection(10, true, false);
  EXPECT_EQ(obj.PegarTamanhoFonteObjCaptionDaSection(10).AsInteger(), 12);
  rep.RepPrintSection(10);
  const auto& objs = rep.Document().Pages[0].Sections[0].Objects;
  EXPECT_TRUE(objs[0].Bold);
  EXPECT_EQ(objs[0].FontSize, 12);
  EXPECT_FALSE(objs[1].Bold) << "memos are no caption objects";
}

TEST(ServicosDoHost, PhoneNumbersWithTheirAreaCode) {
  struct Caso {
    const char *ddd, *numero;
    bool parenteses;
    const char* esperado;
  };
  // The last four digits are split off, so 8 digits become 4-4 and 9 become 5-4. A hyphen already
  // present is not doubled, 4 digits stay whole, and an empty area code or number leaves out its
  // part along with the blank.
  const Caso casos[] = {{"11", "34567890", true, "(11) 3456-7890"}, {"11", "987654321", false, "11 98765-4321"},
                        {"", "34567890", true, "3456-7890"},        {"11", "3456-7890", true, "(11) 3456-7890"},
                        {"11", "", true, "(11)"},                   {"21", "1234", true, "(21) 1234"}};
  for (const auto& c : casos)
    EXPECT_EQ(Krwutilapp::FormatarDddFone(c.ddd, c.numero, c.parenteses), c.esperado) << c.ddd << " " << c.numero;
}

}  // namespace

namespace {

// A definition's script functions: found by name when declared, run the
// implementation registered under the name, and their slots feed captions
// (escaped inside a rich-text document).
TEST(FuncoesScript, DeclaredFunctionsRunTheirImplementationAndSlotsFeedCaptions) {
  auto def = Definicao();
  // The second name is declared without any implementation, to show that such a function is found
  // but raises when called.
  def.Scripts = {"EnchaSlots", "SemImplementacao"};
  def.Sections.push_back(Secao(3, 1, "", {Objeto("Texto", "[Funcionario.NOME] / [Empresa.NOME]", "memo"),
                                          Objeto("Rico", "{\\rtf1 [Funcionario.NOME]}", "richtext")}));
  std::vector<std::string> recebidos;
  // Registered in another case than declared, so this also checks that the two names are matched
  // without regard to case.
  Krwclass::RegistrarFuncaoScript("enchaSlots", [&](Krwclass::TkRepVar& r, const std::vector<std::string>& args) {
    recebidos = args;
    r.Funcionario = Funcionarios();
    r.Funcionario->Edit();
    r.Funcionario->FieldByName("NOME").SetAsString("A{n}a\\");
    r.Funcionario->Post();
    r.Empresa = Funcionarios();
    // Moving to the last row makes the Empresa slot show Bruno, which proves that slots read their
    // data set's current record.
    r.Empresa->Last();
  });
  Krwclass::RegistrarFuncaoScript("NaoDeclarada", [](Krwclass::TkRepVar&, const std::vector<std::string>&) {});
  Krwclass::TkrwReport rep(def);
  auto& rv = rep.Schema.RepVar;
  EXPECT_EQ(rv.Find("NaoDeclarada"), nullptr) << "registered but not in the definition";
  ASSERT_NE(rv.Find("ENCHASLOTS"), nullptr);
  EXPECT_THROW(rv.Find("SemImplementacao")->Call({}), rtl::Exception);
  EXPECT_EQ(rep.ResolverTexto("[Funcionario.NOME]"), "[Funcionario.NOME]") << "an empty slot shows nothing";
  rv.Find("EnchaSlots")->Call({"1", "dois"});
  EXPECT_EQ(recebidos, (std::vector<std::string>{"1", "dois"}));
  rep.RepPrintSection(3);
  const auto& sec = rep.Document().Pages[0].Sections.back();
  EXPECT_EQ(Impresso(sec, "Texto")->Text, "A{n}a\\ / Bruno");
  // Inside rich text each brace and backslash of the value gets a backslash before it, or it would
  // be read as markup. The template's own braces are left alone, and the memo above shows the
  // value unescaped.
  EXPECT_EQ(Impresso(sec, "Rico")->Text, "{\\rtf1 A\\{n\\}a\\\\}");
}

}  // namespace
