// The termination statement's class, configuration hooks, run, cursors,
// currency quote and value helpers.
#include "DemonstRescisao.h"

#include <algorithm>
#include <exception>
#include <map>

#include "SelecaoLote.h"
#include "db/Kutilinclusao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "report/Definition.h"
#include "report/ListarFalha.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace Rescisao {

using rtl::Variant;

// Suffix of the termination tables to read. The two flags exclude each other: with both set, or
// neither, the plain tables are used. The result is one of three constants, which is why it may be
// joined into SQL as a table name.
const char* SufixoTabela(bool simulado, bool reintegracao) {
  if (simulado && !reintegracao) return "SIMUL";
  if (reintegracao && !simulado) return "REINT";
  return "";
}

// For a loop that stops on the first row of the next group: Prior returns to the last row of the
// group just read. When the loop stopped at the end there is no such next row, so the cursor is
// not moved.
void VoltarParaUltimaLinha(Db::TkClientDataSet& ds) {
  if (!ds.Eof()) ds.Prior();
}

// Hides the batch option from both panels, if the definition has it, and sets the simulation
// titles with today's date when pSimulacao is "1". The section handler is registered with this
// object as its owner, which is how the destructor finds it again.
TDemonstRescisaoBase::TDemonstRescisaoBase(Krwclass::TkrwReport* ARep, const TVarianteRescisao& variante)
    : TkrwBaseDll(ARep), FVariante(variante) {
  if (auto* lote = GetParams().ParamUnCheck("pComLote")) {
    lote->FlagPainel1 = false;
    lote->FlagPainel2 = false;
  }
  if (auto* sim = GetParams().ParamUnCheck("pSimulacao"); sim && rtl::Trim(sim->GetAsString()) == "1") {
    const std::string hoje = rtl::DateToStr(rtl::Date());
    RepObjCaption("etqTitulo", "Simulação de Rescisão em " + hoje);
    RepObjCaption("etqTitulo2", "Simulação do Resumo Analítico dos Eventos da Rescisão em " + hoje);
  }
  Rep()->OnAfterSection.Set(this, [this](Krwclass::TkrwReport* s, int section) { DoAfterSection(s, section); });
}

// The handlers capture this object, so they are taken off the report before the object goes; a
// later section or query opening would otherwise call into a destroyed object. The count is
// checked first because a report may have no query to ask for.
TDemonstRescisaoBase::~TDemonstRescisaoBase() {
  Rep()->OnAfterSection.Remover(this);
  if (Rep()->GetQueryCount() > 0) Rep()->GetQueries(0).BeforeOpen.Remover(this);
}

// ---------------------------------------------------------------- configuration

void TDemonstRescisaoBase::AntesConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::AntesConfigurar(AParent);
  auto& query = Rep()->GetQueries(0);
  // Keeps the handler that was there before, so DoBeforeOpen can call it first. It must be read
  // before Set: afterwards Get would return this class's own handler, and DoBeforeOpen would call
  // itself without end.
  FOnBeforeOpen = query.BeforeOpen.Get();
  query.BeforeOpen.Set(this, [this](Kpqclass::TkpqQuery* q) { DoBeforeOpen(q); });
}

// Runs just before the main query opens: the former handler, then the flags of the chosen batch,
// then the changes to the SQL text. The flags must come before the opening because the query binds
// them.
void TDemonstRescisaoBase::DoBeforeOpen(Kpqclass::TkpqQuery* DataSet) {
  if (FOnBeforeOpen) FOnBeforeOpen(DataSet);
  // The main query binds the simulation flags: a chosen batch sets them first.
  AplicarOrigemDoLote();
  auto& query = Rep()->GetQueries(0);
  // Every change below leaves a text it has already changed as it is: the
  // query keeps its text when the report runs again (the simulation prints
  // one statement per employee), so the text stays the same from run to run
  // and its statement is prepared once.
  const std::string juncao = "ON s0_Evento.CODIGOEVENTO = s0_Sindexcecaomedia.CODIGOEVENTO";
  const std::string comSindicato = juncao + " and s0_Funcsindicato.CODIGOSIND = s0_Sindexcecaomedia.Codigosind";
  const rtl::TReplaceFlags todas{rtl::rfReplaceAll};
  // Works in two steps. The inner replacement takes a join already extended back to its short
  // form, and the outer one extends it. With the outer step alone, a second run would find the
  // short form inside the extended one and add the union condition again.
  std::string sql =
      rtl::StringReplace(rtl::StringReplace(query.GetSQL(), comSindicato, juncao, todas), juncao, comSindicato, todas);
  // The processing group narrows the terminations to its companies, as it
  // narrows every cursor of the run (SelecaoEmpresas): the panel's selections
  // take one column each, and a group is no column of the query. The
  // condition goes in front of the selections' marker; its codes come from
  // the database and FilterInterval writes them.
  const auto* parametroGrupo = GetParams().ParamUnCheck("pCodigoGrupoProc");
  // A missing, empty or non-numeric group gives 0, which means that no group was chosen and
  // nothing is inserted.
  const int grupo = parametroGrupo ? rtl::StrToIntDef(rtl::Trim(parametroGrupo->GetAsString()), 0) : 0;
  if (const auto marcador = sql.find(krw::kMarcadorFiltros); grupo != 0 && marcador != std::string::npos) {
    const std::string filtro =
        Kutilinclusao::FilterInterval("R.CODIGOEMPRESA", Kutildb::EmpresasGrupoCalculo(grupo, "", true), 1, true) + " ";
    // Looks at the text right before the marker: if the same condition already stands there, as it
    // does when the report runs again with the same group, it is not inserted again. The first
    // comparison keeps the subtraction from going below zero when the marker is near the start.
    if (marcador < filtro.size() || sql.compare(marcador - filtro.size(), filtro.size(), filtro) != 0)
      sql.insert(marcador, filtro);
  }
  query.SetSQL(sql);
}

void TDemonstRescisaoBase::DepoisConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::DepoisConfigurar(AParent);
  // Variants that do not set up the panel stop here, so neither of the two controls below needs to
  // exist for them.
  if (!FVariante.ConfiguraPainel) return;
  // The cast gives null for a control of another class and for a null pointer alike, so one test
  // covers both.
  auto* combo = dynamic_cast<Kfracontrole::TkFraCtrlNDComboBox*>(GetParams().EdFindFieldControl("oStep_1"));
  if (combo == nullptr) throw rtl::Exception("Conversão de classe inválida: oStep_1 não é uma lista de opções");
  // The chosen value is read before the list is cleared and selected again after it is refilled.
  // The values 0, 1 and 2 must stay as they are: DefinirOrdenacao uses them as an index and the
  // run chooses its printing mode by them.
  const std::string valor = combo->GetAsString();
  combo->ClearItems();
  combo->AddValorNomes("0", "Classificação Demonstrativo da Rescisão");
  combo->AddValorNomes("1", "Campo Rescisão");
  combo->AddValorNomes("2", "HomologNet");
  combo->SelecionarValor(valor);

  auto* lote = dynamic_cast<Kfracontrole::TkFraCtrlNDLinkEdit*>(GetParams().EdFindFieldControl("pLote"));
  if (lote == nullptr) throw rtl::Exception("Conversão de classe inválida: pLote não é um campo de consulta");
  // The callback reads FSimulado when the filter is built and not now, so the batch lookup follows
  // the last table choice made by DefinirTabela.
  lote->OnDepoisCriarFiltro.Set(
      this, [this](Kfracontrole::TkFraCtrlNDLinkEdit* s, std::string& filtro) { DoDepoisCriarFiltro(s, filtro); });
  DefinirTabela();
}

void TDemonstRescisaoBase::DoDepoisCriarFiltro(Kfracontrole::TkFraCtrlNDLinkEdit*, std::string& AFiltro) {
  FiltroOrigemLote(AFiltro, FSimulado);
}

// Works out which tables to read from the two flags. The batch origin is applied first because it
// can set those flags. It runs after the panel is configured and again at the start of each run,
// since the parameters may have changed in between.
void TDemonstRescisaoBase::DefinirTabela() {
  AplicarOrigemDoLote();
  // A parameter the definition does not have counts as not marked, so a report without the
  // simulation option still works.
  auto marcado = [this](const char* nome) {
    auto* p = GetParams().ParamUnCheck(nome);
    return p != nullptr && p->GetAsInteger() == 1;
  };
  FSimulado = marcado("pSimulado");
  FReintegracao = marcado("pReintegracao");
  FTabela = SufixoTabela(FSimulado, FReintegracao);
  // A simulation without an ordering is put in order of name. The null test matters: an ordering
  // that was chosen, even 0 for the code, is kept.
  if (FTabela == "SIMUL") {
    auto& ordem = GetParams().Param("pOrdenarFuncionario");
    if (ordem.IsNull()) ordem.SetAsInteger(1);
  }
}

// ---------------------------------------------------------------- run

void TDemonstRescisaoBase::ImprimirInterno() {
  // The run from start to end: it resets the state left by an earlier run, reads the options,
  // opens the cursors, prints, and then lists the notices, frees the cursors and reports a
  // failure. The resets are needed because one object may run more than once.
  Avisos = std::make_unique<Kaviso::TkAviso>();
  FEventoEmp = std::make_unique<Kroleventoemputil::TkrolEventoEmpUtil>();
  sPerAq.reset();
  cPerAq = nullptr;
  pPerAq.reset();
  FImpCabClassifica = false;
  FTotalMedia = std::make_unique<TTotalMedia>();

  auto& params = GetParams();
  FSepararEv64_66_67 = params.Param("pSepararEv64_66_67").GetAsBoolean();
  FImprimirMediasNaoUtilizadas = params.Param("pMediasNaoUtilizadas").GetAsInteger() & 0xFF;
  FDemostFaltas = params.Param("pDetalharFaltas").GetAsBoolean();
  FDemonstMedia = params.Param("pDemonstMed").GetAsBoolean();
  // The variant flag guards the reading: Param is asked for this name just where the variant says
  // that the report has the calculation details.
  if (FVariante.TemMemoriaCalculo) FPDetalharValorHora = params.Param("pDetalharValorHora").GetAsInteger() == 1;
  FControlePensaoJudicial = rtl::StrToIntDef(params.GetValues("pPensaoJudicial"), 0);
  FControlePlanoSaude = rtl::StrToIntDef(params.GetValues("pPlanoSaude"), 0);
  if (FVariante.TemMemoriaCalculo)
    FDetalharFaixaINSS = rtl::StrToIntDef(params.GetValues("pDetalharMemoriaCalcINSS"), 0) == 1;

  // Must come before the cursors are opened: the teacher queries put FTabela into their table
  // names.
  DefinirTabela();
  // Read before the teachers' cursor is opened, because this option selects that cursor's index.
  auto* prof = params.ParamUnCheck("pDetalharEventosProfessores");
  FDetalharEventosProfessores = prof != nullptr ? prof->GetAsInteger() : 0;

  FValEventoProf = 0;
  FRefEventoProf = 0;
  Rep()->Tag = 390;
  FImprimirCabecalhoInicial = true;
  FValorDescont = 0;
  FValorProvento = 0;
  FPrint = true;
  FRem = 0;
  FDiasTrab = 0;

  // A failure is stored here and reported at the very end, so the notices gathered so far are
  // still listed and the cursors are still freed.
  std::exception_ptr falha;
  std::string etapa = ": ";
  try {
    FMsg = "1";
    FCopiaCount = 1;
    FReImp = true;
    FPrintTotal = true;
    FMascFloat = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

    // Several of these cursors take their period from the termination date in the current row of
    // the main dataset, so that dataset must be open and on a row by now.
    AbrirCursorExcecoesMedia();
    AbrirCursorTipoAula();
    if (FVariante.TemRecibosFeriasAteMomento) AbrirCursorRecibosFeriasAteMomento();
    AbrirCursorCalculoProfessor();
    CarregarEventosEmpresa();
    DefinirOrdenacao();
    if (FVariante.TemMemoriaCalculo) AbrirCursorMemoriaCalculo();
    if (FVariante.TemDiferencasDissidio) AbrirCursorDiferencasDissidio();

    Ds().First();
    // True when the selection has at least one row, which is the reverse of what the name
    // suggests. An empty selection skips the printing and goes straight to the closing steps.
    AnEof = !Ds().Eof();
    if (AnEof) {
      // A missing or non-numeric count gives one copy, and zero or a negative number is raised to
      // one.
      FCopia = std::max(1, rtl::StrToIntDef(params.GetValues("pCopias"), 1));
      const std::string tipos = rtl::Trim(params.GetValues("pTipoEvento"));
      // Kinds 1, 2 and 3 are included in both cases and the parameter adds to them: "4" gives
      // "1;2;3;4", an empty text leaves "1;2;3".
      FTipo = tipos.empty() ? "1;2;3" : "1;2;3;" + params.GetValues("pTipoEvento");
      FTipoOrdenacao = rtl::StrToInt(params.GetValues("oStep_1"));
      if (FTipoOrdenacao == 1) RepObjCaption("EtqClassifica", "Campo: [Step_1.CampoRescisao]");
      if (FTipoOrdenacao == 0) RepObjCaption("EtqClassifica", "Classificação: [Step_1.ClassifRescisao]");

      // Must come before the first use of Col below, which reads the columns by the positions
      // stored here.
      CachearColunas();
      FSalBase = FTotalPro = FTotalDes = FTotalLiq = 0;
      FEventosMedia.clear();
      FCodigoEmpresa = Col(ixCodigoEmpresa).AsInteger();
      FCodigoFuncContr = Col(ixCodigoFunc).AsInteger();
      // An empty or non-numeric value is taken as 1.
      FComplementar = rtl::StrToIntDef(Col(ixComplementar).AsString(), 1);
      FClassifRescisao = Col(ixClassifRescisao).AsInteger();
      FCampoRescisao = Col(ixCampoRescisao).AsInteger();
      FCodigoEventoHomolognet = Col(ixCodigoEventoHomologNet).AsInteger();
      FCargaHorMensal = Col(ixCargaHorMensal).AsInteger();
      FHoraCent = Col(ixHoraCent).AsString();
      if (FVariante.LeArredondaCentHora) FArredondaCentHora = Col(ixArrendCentHora).AsString() == "1";
      FTemEventoMedias = false;

      sPerAq = Kutildb::GerarDBModelClientDataSet();
      // Taken while the dataset is still on its first row, before the printing moves it.
      FbookMark = Ds().GetBookmark();
      CarregarCotacao();
      // Modes 0 and 1 share one routine and differ in the heading caption set above; the remaining
      // mode groups by the HomologNet code.
      if (FTipoOrdenacao == 0 || FTipoOrdenacao == 1)
        ImprimirEventosPorClassificacao();
      else
        ImprimirEventosPorHomologNet();
    }
  } catch (const Krolsfuncoes_u::ECotacaoInexistente&) {
    // Names its cause whole: listed without the step's separator.
    falha = std::current_exception();
    etapa.clear();
  } catch (const std::exception&) {
    falha = std::current_exception();
  }
  Rep()->MsgConfigurar("Problemas");
  // The notices are listed before LiberarRecursos, which destroys them. The failure is reported
  // last, when the cursors are already freed, so nothing stays open whatever the reporting does.
  Avisos->Listar(Rep()->ListaMensagem());
  LiberarRecursos();
  Krwbasedll::ListarFalha(*Rep(), etapa, falha);
}

// Looks up the position of each column once, so the printing can read a row without searching by
// name. The positions hold for the dataset as it is opened now, which is why each run that has
// rows calls this again.
void TDemonstRescisaoBase::CachearColunas() {
  auto& ds = Ds();
  auto ix = [&ds](const char* nome) { return ds.FieldByName(nome).Index(); };
  ixSaldoFGTS = ix("SaldoFGTS");
  ixDiasAvInden = ix("DiasAvInden");
  ixFolhaHoraDia = ix("FolhaHoraDia");
  ixTipoSalario = ix("TipoSalario");
  ixValorSal = ix("ValorSal");
  ixFormaCalculo = ix("FormaCalculo");
  ixCodigoEmpresa = ix("CodigoEmpresa");
  ixCodigoFunc = ix("CodigoFuncContr");
  ixComplementar = ix("Complementar");
  ixClassifRescisao = ix("ClassifRescisao");
  ixCampoRescisao = ix("CampoRescisao");
  ixCodigoEventoHomologNet = ix("CodigoEventoHomolognet");
  ixDiasTrab = ix("DiasTrab");
  ixDiasSaldoSalario = ix("DiasSaldoSalario");
  ixCodigoEvento = ix("CodigoEvento");
  ixBaseEvento = ix("BaseEvento");
  ixReferEvento = ix("ReferEvento");
  ixValorCalculo = ix("ValorCalculo");
  ixValorEvento = ix("ValorEvento");
  ixTipoEvento = ix("TipoEvento");
  ixCodigoProced = ix("CodigoProced");
  ixTipoQuebraCaixa = ix("TipoQuebraCaixa");
  ixCodigoEstrut = ix("CodigoEstrut");
  ixReferEvento_1 = ix("ReferEvento_1");
  ixRemunRescisao = ix("RemunRescisao");
  ixHoraCent = ix("HoraCent");
  // This column is asked for just in the variants that read it, the same condition under which
  // ImprimirInterno uses the position.
  if (FVariante.LeArredondaCentHora) ixArrendCentHora = ix("ARRENDCENTHORA");
  ixDescrEvento = ix("DescrEvento");
  ixDataAdm = ix("DataAdm");
  ixDataResc = ix("DataResc");
  ixDataPgtoResc = ix("DataPgtoResc");
  ixAvosFeriasProp = ix("AvosFeriasProp");
  ixRemun = ix("RemunRescisaoValor");
  ixAvoDiasFerias = ix("AvoDiasFerias");
  ixTipoRescisao = ix("TipoRescisao");
  ixCargaHorMensal = ix("CargaHorMensal");
  ixSalFinal = ix("SalFinal");
}

// Sorts the main dataset for the chosen mode. Company, employee and complement come first in the
// three templates, and the mode decides the next field. Mode 1 with ordering by name gives
// CODIGOEMPRESA;NOMEFUNC;COMPLEMENTAR;CAMPORESCISAO;CODIGOEVENTO.
void TDemonstRescisaoBase::DefinirOrdenacao() {
  if (!GetParams().ParamExists("pOrdenarFuncionario")) return;
  static const char* const kModelos[] = {
      "CODIGOEMPRESA;%0:s;COMPLEMENTAR;CLASSIFRESCISAO;CODIGOEVENTO",
      "CODIGOEMPRESA;%0:s;COMPLEMENTAR;CAMPORESCISAO;CODIGOEVENTO",
      "CODIGOEMPRESA;%0:s;COMPLEMENTAR;CODIGOEVENTOHOMOLOGNET;CODIGOEVENTO",
  };
  const int k = rtl::StrToInt(GetParams().GetValues("oStep_1"));
  // A batch choice empties the other selections: no ordering text is the
  // ordering by code.
  const int porNome = rtl::StrToIntDef(GetParams().GetValues("pOrdenarFuncionario"), 0);
  // Guards the index into the three templates; a mode outside them leaves the dataset in the order
  // it already has.
  if (k < 0 || k > 2) return;
  std::string campos = kModelos[k];
  if (porNome == 0) campos = rtl::StringReplace(campos, "%0:s", "CODIGOFUNCCONTR", {});
  if (porNome == 1) campos = rtl::StringReplace(campos, "%0:s", "NOMEFUNC", {});
  Ds().SetIndexFieldNames(campos);
}

// Called at the end of a run, also after one that failed halfway, so it must accept cursors that
// were not opened. The averages are cleared before their container is destroyed.
void TDemonstRescisaoBase::LiberarRecursos() {
  sPerAq.reset();
  cPerAq = nullptr;
  pPerAq.reset();
  Avisos.reset();
  FEventoEmp.reset();
  for (auto* c : {&cDescrEvento, &curPeriodoAquis, &curFeriasEventoVenc, &curEventoHomolog, &CurCalculoProf,
                  &CurProf, &CurTipoAula, &FcurPlanoSaude, &FcurPensaoJudicial, &curExcecoes, &curEventosMedia,
                  &curEventosMediaProf, &curMemoriaCalc, &FCurRescEventoDissidio, &FCurRecibosFeriasAteMomento})
    Kutildb::DestruirSQL(*c);
  FMapEvVenc = nullptr;
  FMapPerAquis = nullptr;
  FMapRescEventoDissidio = nullptr;
  // Drops the pointer to the current average and empties the dictionary while it still exists; the
  // next line then destroys the dictionary itself.
  LimparTotaisMedia();
  FTotalMedia.reset();
  FConsultaMedia.reset();
  FListaMedias = nullptr;
  FMediaCalculo = nullptr;
  FEventoMediaCalculo.reset();
}

// ---------------------------------------------------------------- sections

void TDemonstRescisaoBase::ImprimirSecao(int n) {
  // Asks whether one line of section n and one of section 21 still fit. If they do not, the page
  // is marked as finished before the section is printed, so section 21 keeps its place at the
  // foot.
  if (!Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{n, 1}, {21, 1}})) Rep()->SetCSLIsPageEnd(true);
  // A refused section is tried again, at most three times, so a section that does not get printed
  // cannot hold the run in an endless loop.
  for (int tentativa = 0; tentativa < 3; ++tentativa)
    if (RepPrintSection(n)) break;
}

// Prints the heading once until the flag is lowered again. The flag is raised even in variants
// that print no heading, so the calls that follow return at once there too.
void TDemonstRescisaoBase::ImprimirCabecalhoClassificacao() {
  if (FImpCabClassifica) return;
  if (FVariante.ImprimeCabecalhoClassificacao) ImprimirSecao(9);
  FImpCabClassifica = true;
}

// Section 1 is followed by the salary line. That line is section 12, printed from inside this
// handler; its own event arrives here with 12 and is ignored, so the calls do not nest further.
void TDemonstRescisaoBase::DoAfterSection(Krwclass::TkrwReport*, int Section) {
  if (Section == 1) ImprimirDadosSalarioCabecalho();
}

// Puts the monthly salary, the hourly rate and the monthly hours into C1, C2 and C3. The first two
// are the amounts CalcularValorHora works out, so they show the employee for whom it last ran.
void TDemonstRescisaoBase::PreencherDadosSalario() {
  RepParam("C1", rtl::FormatFloat("#,##0.00", FValorSal));
  RepParam("C2", rtl::FormatFloat("#,##0.00", FValorHoraFunc));
  RepParam("C3", Krolsfuncoes_u::FormatTime(FCargaHorMensal, FHoraCent, "0") + " hs");
}

void TDemonstRescisaoBase::ImprimirDadosSalarioCabecalho() {
  // Variants with this flag wait until the employee's header has been printed, because before that
  // there is no employee to whom the salary line would belong.
  if (FVariante.SalarioSoAposCabecalhoFuncionario && !FImprimiuCabecalhoPrincipal) return;
  // A selection without terminations has no one's salary to show under its
  // header.
  if (DataSetPrincipal() == nullptr || DataSetPrincipal()->IsEmpty()) return;
  // C1 to C3 are shared with other sections, and a page header can come up while a line is being
  // filled. The texts are saved, replaced for section 12 and put back, or the interrupted line
  // would go on with salary figures in its columns.
  const std::string c1 = RepParam("C1"), c2 = RepParam("C2"), c3 = RepParam("C3");
  PreencherDadosSalario();
  RepPrintSection(12);
  RepParam("C1", c1);
  RepParam("C2", c2);
  RepParam("C3", c3);
}

// ---------------------------------------------------------------- cursors

std::string TDemonstRescisaoBase::SelecaoEmpresas() const {
  // Joins the processing group and the company selection into one list of companies, with 0
  // standing for no group. The cursors that filter by company take it from here, so they agree on
  // the selection.
  return Kutildb::EmpresasGrupoCalculo(rtl::StrToIntDef(GetParams().GetValues("pCodigoGrupoProc"), 0),
                                       rtl::Trim(GetParams().GetValues("pCodigoEmpresa")), true);
}

std::string TDemonstRescisaoBase::Filtro(const std::string& coluna, const char* parametro) const {
  return Kutilinclusao::FilterInterval(coluna, rtl::Trim(GetParams().GetValues(parametro)), 1, true, 0);
}

// Like Filtro, but the codes go into valores as bound values and the returned text refers to them
// by name. The parameter's own name is passed along for those names, which keeps the filters of
// one query apart.
std::string TDemonstRescisaoBase::FiltroLigado(const std::string& coluna, const char* parametro,
                                               Kutildb::TValoresNomeados& valores) const {
  return Kutilinclusao::FilterIntervalBound(coluna, rtl::Trim(GetParams().GetValues(parametro)), 1, true, parametro,
                                            valores);
}

std::string TDemonstRescisaoBase::EmpresasLigadas(const std::string& coluna, Kutildb::TValoresNomeados& valores) const {
  return Kutilinclusao::FilterIntervalBound(coluna, SelecaoEmpresas(), 1, true, "pEmpresas", valores);
}

// First and last day of the month of the current row's termination: 16/02/2024 gives 01/02/2024 to
// 29/02/2024. EndOfTheMonth is the last instant of the month, so DateOf cuts the time off. An
// empty dataset gives two zero dates, so callers need no check of their own.
std::pair<rtl::TDateTime, rtl::TDateTime> TDemonstRescisaoBase::PeriodoDoMes() {
  auto& ds = Ds();
  if (ds.IsEmpty()) return {rtl::TDateTime(0), rtl::TDateTime(0)};
  const rtl::TDateTime resc = rtl::DateOf(ds.FieldByName("DataResc").AsDateTime());
  return {rtl::StartOfTheMonth(resc), rtl::DateOf(rtl::EndOfTheMonth(resc))};
}

// The receipts are only ever looked up by a printed termination's company and
// contract, so the statement reads each company's receipts within the range
// of its printed contracts (an index range), not every receipt of every
// company; a contract inside the range that does not print is read and never
// looked up.
void TDemonstRescisaoBase::AbrirCursorRecibosFeriasAteMomento() {
  // For each company, the lowest and the highest contract among the rows to be printed.
  std::map<int, std::pair<int, int>> faixas;
  auto& ds = Ds();
  // The loop below walks through the whole dataset; the save point brings it back to the row the
  // caller was on.
  ds.SetSavePoint();
  Db::TField& empresa = ds.FieldByName("CodigoEmpresa");
  Db::TField& contrato = ds.FieldByName("CodigoFuncContr");
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const int c = contrato.AsInteger();
    // The first contract of a company opens its range as (c, c), and later ones widen it: 26, 5
    // and 25 end as 5 to 26.
    const auto [f, nova] = faixas.try_emplace(empresa.AsInteger(), c, c);
    if (!nova) f->second = {std::min(f->second.first, c), std::max(f->second.second, c)};
  }
  ds.RestoreSavePoint();
  // Without rows there is no condition to write, and the statement would end in an empty pair of
  // brackets. The cursor is left unopened in that case.
  if (faixas.empty()) return;

  std::string contratos;
  Kutildb::TValoresNomeados valores;
  int n = 0;
  // One bracketed condition per company, joined by OR. The number at the end of the names, as in
  // pEmpresa1 and pEmpresa2, keeps the bound values of the companies apart.
  for (const auto& [e, faixa] : faixas) {
    const std::string i = std::to_string(++n);
    contratos += (n > 1 ? " OR " : "") + std::string("(R.CODIGOEMPRESA = :pEmpresa") + i +
                 " AND R.CODIGOFUNCCONTR BETWEEN :pPrimeiro" + i + " AND :pUltimo" + i + ")";
    valores.insert(valores.end(), {{"pEmpresa" + i, Variant(e)},
                                   {"pPrimeiro" + i, Variant(faixa.first)},
                                   {"pUltimo" + i, Variant(faixa.second)}});
  }
  // Adds up event 5020 of the receipts that are paid after today, giving one row per company and
  // contract, in that order.
  FCurRecibosFeriasAteMomento = Kutildb::ExecutarSQL(
      "SELECT R.CODIGOEMPRESA, R.CODIGOFUNCCONTR, CAST(SUM(FE.VALOREVENTO) AS NUMERIC(14,2)) VALOREVENTO FROM "
      "RECIBOFERIAS R JOIN FERIASEVENTO FE ON FE.CODIGOEMPRESA = R.CODIGOEMPRESA AND FE.CODIGOFUNCCONTR = "
      "R.CODIGOFUNCCONTR AND FE.DATAINICIAL = R.DATAINICIAL AND FE.DATAINICIALFERIAS = R.DATAINICIALFERIAS AND "
      "FE.SEQRECIBOFERIAS = R.SEQRECIBOFERIAS AND FE.CODIGOEVENTO = 5020 WHERE R.DATAPGTO > CURRENT_DATE AND (" +
          contratos + ") GROUP BY R.CODIGOEMPRESA, R.CODIGOFUNCCONTR ORDER BY 1, 2",
      valores);
}

// Opens two cursors over the month of the termination: the calculated lesson events, and the
// contracts that have a teacher record. Both use the same filter text and therefore the same list
// of bound values.
void TDemonstRescisaoBase::AbrirCursorCalculoProfessor() {
  const auto [inicio, fim] = PeriodoDoMes();
  Kutildb::TValoresNomeados valores{{"pDataInicial", Variant(inicio)}, {"pDataFinal", Variant(fim)}};
  // The four filters after the companies append their values to the list as they build their text.
  // The values are found by name, so it does not matter in which order the calls are evaluated.
  const std::string filtro = EmpresasLigadas("FC.CodigoEmpresa", valores) +
                             FiltroLigado("FL.CodigoEstab", "pCodigoEstab", valores) +
                             FiltroLigado("FC.CodigoFuncContr", "pCodigoFuncContr", valores) +
                             FiltroLigado("FS.CodigoSind", "pCodigoSind", valores) +
                             FiltroLigado("TC.CodigoTipoContr", "pCodigoTipoContr", valores);
  // FTabela is one of SufixoTabela's three constants; the filter's codes are
  // bound.
  const std::string calculo = rtl::Format(
      "Select CP.CODIGOEMPRESA, CP.CODIGOFUNCCONTR, CP.SEQ, CP.CODIGOPERCALCULO, CP.DATAINICIAL, "
      "CP.DATAINICIALFERIAS, CP.COMPLEMENTAR, CP.RESILICAOSEQ, CP.CODIGOEVENTO, EV.DESCREVENTO, "
      "CP.CODIGOPROFTIPOAULA, CP.BASEEVENTO, CP.REFEREVENTO, CP.VALOREVENTO, CP.ORIGEMDADO, PTA.DESCRPROFTIPOAULA, "
      "EV.CODIGOESTRUT, RE.REFEREVENTO as REFEREVENTO_1, FSP.VALORAULA From Rescisao%0:s R Join FuncContrato FC on "
      "FC.CodigoEmpresa = R.CodigoEmpresa And FC.CodigoFuncContr = R.CodigoFuncContr Join FuncLocal FL on "
      "FL.CodigoEmpresa = FC.CodigoEmpresa And FL.CodigoFuncContr = FC.CodigoFuncContr And FL.DataTransf = "
      "(Select Max(FLS.DATATRANSF) From FuncLocal FLS Where FLS.CODIGOEMPRESA = FL.CodigoEmpresa And "
      "FLS.CODIGOFUNCCONTR = FL.CodigoFuncContr And FLS.DATATRANSF <= R.DataResc) Join CalculoProf%0:s CP on "
      "CP.CodigoEmpresa = FC.CodigoEmpresa And CP.CodigoFuncContr = FC.CodigoFuncContr And CP.Complementar = "
      "R.Complementar Join Evento EV On EV.CodigoEvento = CP.CodigoEvento Join RescisaoEvento%0:s RE on "
      "RE.CodigoEmpresa = R.CodigoEmpresa And RE.CodigoFuncContr = R.CodigoFuncContr And RE.Complementar = "
      "R.Complementar And RE.CodigoEvento = EV.CodigoEvento Join ProfTipoAula PTA on PTA.CodigoEmpresa = "
      "FC.CodigoEmpresa And PTA.CodigoProfTipoAula = CP.CodigoProfTipoAula Join ESTAB E on E.CodigoEmpresa = "
      "FC.CodigoEmpresa And E.CodigoEstab = FL.CodigoEstab Join TipoContrato TC on TC.CodigoTipoContr = "
      "FC.CodigoTipoContr Join FuncSindicato FS on FS.CodigoEmpresa = FC.CodigoEmpresa And FS.CodigoFuncContr = "
      "FC.CodigoFuncContr And FS.DataInicial = (Select Max(FSS.DATAINICIAL) From FUNCSINDICATO FSS Where "
      "FSS.CODIGOEMPRESA = FC.CodigoEmpresa And FSS.CODIGOFUNCCONTR = FC.CodigoFuncContr And FSS.DATAINICIAL <= "
      "R.DataResc) JOIN FUNCSALARIOPROF FSP ON FSP.CODIGOEMPRESA = FC.CODIGOEMPRESA AND FSP.CODIGOFUNCCONTR = "
      "FC.CODIGOFUNCCONTR AND FSP.CODIGOPROFTIPOAULA = CP.CODIGOPROFTIPOAULA Where R.DataResc Between "
      ":pDataInicial and :pDataFinal AND FSP.DATAINICIAL = (SELECT MAX(FSPS.DATAINICIAL) FROM FUNCSALARIOPROF "
      "FSPS WHERE FSPS.CODIGOEMPRESA = FSP.CODIGOEMPRESA AND FSPS.CODIGOFUNCCONTR = FSP.CODIGOFUNCCONTR AND "
      "FSPS.CODIGOPROFTIPOAULA = FSP.CODIGOPROFTIPOAULA AND FSPS.DATAINICIAL <= R.DATAPGTORESC ) %1:s",
      {FTabela, filtro});
  // For each lesson type the query takes the salary record with the latest start not after the
  // payment date, while workplace and union are the ones in force on the termination date.
  CurCalculoProf = Kutildb::ExecutarSQL(calculo, valores, true, false, -1, {}, nullptr, true);
  // Mode 1 sorts by event and then by lesson type; otherwise the lesson type comes first and the
  // event within it. Variants without the flag get an index in modes 1 and 2 and keep the query's
  // own order in the others.
  if (FVariante.IndexaCalculoProfEmTodosModos || FDetalharEventosProfessores == 1 ||
      FDetalharEventosProfessores == 2)
    CurCalculoProf->SetIndexFieldNames(FDetalharEventosProfessores == 1
                                           ? "CODIGOEMPRESA;CODIGOFUNCCONTR;CODIGOEVENTO;CODIGOPROFTIPOAULA"
                                           : "CODIGOEMPRESA;CODIGOFUNCCONTR;CODIGOPROFTIPOAULA;CODIGOEVENTO");

  // A teacher record counts while it is open or ends on or after the termination date; one that
  // ended the day before leaves the contract out.
  const std::string professores = rtl::Format(
      "select R.CodigoEmpresa, R.CodigoFuncContr from Rescisao%0:s R join FuncContrato FC on FC.CodigoEmpresa = "
      "R.CodigoEmpresa  and FC.CodigoFuncContr = R.CodigoFuncContr join FuncContratoProf FCP on FCP.CodigoEmpresa "
      "= R.CodigoEmpresa  and FCP.CodigoFuncContr = R.CodigoFuncContr Join FuncLocal FL  on FL.CodigoEmpresa = "
      "FC.CodigoEmpresa And FL.CodigoFuncContr = FC.CodigoFuncContr And FL.DataTransf = (Select "
      "Max(FLS.DATATRANSF) From FuncLocal FLS Where FLS.CODIGOEMPRESA = FL.CodigoEmpresa And FLS.CODIGOFUNCCONTR "
      "= FL.CodigoFuncContr And FLS.DATATRANSF <= R.DataResc) Join TipoContrato TC on TC.CodigoTipoContr = "
      "FC.CodigoTipoContr Join FuncSindicato FS on FS.CodigoEmpresa = FC.CodigoEmpresa And FS.CodigoFuncContr = "
      "FC.CodigoFuncContr And FS.DataInicial = (Select Max(FSS.DATAINICIAL) From FUNCSINDICATO FSS Where "
      "FSS.CODIGOEMPRESA = FC.CodigoEmpresa And FSS.CODIGOFUNCCONTR = FC.CodigoFuncContr And FSS.DATAINICIAL <= "
      "R.DataResc) Where R.DataResc Between :pDataInicial and :pDataFinal  and (FCP.DataFinal >= R.DataResc or "
      "FCP.DataFinal is null )  %1:s  order by 1, 2 ",
      {FTabela, filtro});
  CurProf = Kutildb::ExecutarSQL(professores, valores, true, false, -1, {}, nullptr, true);
}

// The %s is the place for the caller's filter, and the two dates are bound values. The filter
// therefore has to begin with its own AND, as it follows a complete condition.
std::string TDemonstRescisaoBase::PegarSQLMemoriaCalculo() const {
  return "select C.CODIGOEMPRESA , C.CodigoFuncContr , C.CODIGOEVENTO , C.SEQ , C.DESCFORMULA from MEMORIACALCULO "
         "C join rescisao r on r.codigoempresa = C.codigoempresa and r.CodigoFuncContr = C.CodigoFuncContr and "
         "r.complementar = C.Complementar where R.DataResc between :pDataInicial and :pDataFinal  %s order by 1, "
         "2, 3, 4";
}

void TDemonstRescisaoBase::AbrirCursorMemoriaCalculo() {
  // Same month as the teachers' cursors, again taken from the current row of the main dataset.
  const auto [inicio, fim] = PeriodoDoMes();
  Kutildb::TValoresNomeados valores{{"pDataInicial", Variant(inicio)}, {"pDataFinal", Variant(fim)}};
  const std::string filtro =
      EmpresasLigadas("C.CodigoEmpresa", valores) + FiltroLigado("C.CodigoFuncContr", "pCodigoFuncContr", valores);
  curMemoriaCalc = Kutildb::ExecutarSQL(rtl::Format(PegarSQLMemoriaCalculo(), {filtro}), valores, true, false, -1,
                                        {}, nullptr, true);
}

void TDemonstRescisaoBase::AbrirCursorTipoAula() {
  // Here the condition opens the WHERE clause and does not continue one, hence the false where the
  // appended filters pass true.
  std::string cond = Kutilinclusao::FilterInterval("CodigoEmpresa", SelecaoEmpresas(), 1, false, 0);
  // An empty selection leaves the clause out altogether, and the lesson types of the whole table
  // are then read.
  if (!rtl::Trim(cond).empty()) cond = " Where " + cond;
  CurTipoAula = Kutildb::ExecutarSQL(
      rtl::Format("Select CODIGOEMPRESA, CODIGOPROFTIPOAULA, DescrProfTipoAula From PROFTIPOAULA %s order by 1, 2 ",
                  {cond}));
}

void TDemonstRescisaoBase::CarregarEventosEmpresa() {
  FEventoEmp->CarregaCursorEventoEmp(Kutilinclusao::FilterInterval("CodigoEmpresa", SelecaoEmpresas(), 1, true, 0));
}

// The day whose quote is used: the payment date when pDiaConversao is 1, otherwise the termination
// date, also when the parameter is missing or is not a number. It reads the current row, so the
// dataset must be on one.
rtl::TDateTime TDemonstRescisaoBase::PegarDataConversao() {
  const bool pagamento = rtl::StrToIntDef(GetParams().GetValues("pDiaConversao"), 0) == 1;
  return Ds().FieldByName(pagamento ? "DataPgtoResc" : "DataResc").AsDateTime();
}

// The quote is a divisor: 2.600,00 at a quote of 5 gives 520,00. A quote of exactly 1 stands for
// no conversion and returns the value untouched, without rounding to cents.
double TDemonstRescisaoBase::ConverterMoeda(double valor) const {
  return FValorCotacao == 1 ? valor : Kutil::RoundValor(valor / FValorCotacao, 2);
}

void TDemonstRescisaoBase::CarregarCotacao() {
  // Set before the early return, so a run without a currency does not keep the quote of an earlier
  // run and ConverterMoeda leaves the amounts as they are.
  FValorCotacao = 1;
  const int moeda = rtl::StrToIntDef(GetParams().GetValues("pMoeda"), 0);
  if (moeda == 0) return;
  FValorCotacao = Krolsfuncoes_u::PegarCotacao(moeda, PegarDataConversao());
}

// ---------------------------------------------------------------- values

void TDemonstRescisaoBase::CalcularValorHora() {
  const double salario = ConverterMoeda(Col(ixSalFinal).AsFloat());
  FSalarioRescisao = salario;
  // The monthly load is in minutes, so salary divided by load and multiplied by 60 gives the rate
  // per hour: 2.600,00 over 13200 minutes (220 hours) is about 11,82. FCargaHorMensal must already
  // hold the value of the current employee.
  FValorHoraFunc = Kutil::Dividir(salario, FCargaHorMensal) * 60;
  const int tipo = Col(ixTipoSalario).AsInteger();
  // For salary types 2 to 6 the monthly amount is built up again from the hourly rate and the
  // load; the other types show the converted salary directly.
  FValorSal = (tipo >= 2 && tipo <= 6) ? FValorHoraFunc * FCargaHorMensal / 60 : salario;
  FFormaCalculo = Col(ixFormaCalculo).AsInteger();
}

void TDemonstRescisaoBase::LimparDicionarioMedias() {
  // The pointer to the current average is dropped before the entries are cleared, so it cannot be
  // left pointing at one that is gone. The dictionary may already be destroyed, hence the test.
  FMediaAtual = nullptr;
  if (FTotalMedia) FTotalMedia->clear();
}

// Also sets the two grand totals back to zero, which LimparDicionarioMedias leaves alone; a caller
// that wants to keep the totals while changing the averages uses that one.
void TDemonstRescisaoBase::LimparTotaisMedia() {
  LimparDicionarioMedias();
  FTotalGeralOriginal = 0;
  FTotalGeralCorrigido = 0;
}

}  // namespace Rescisao
