// The register's object and its run: company selection and cycle, the
// per-company provider, the heading variables, the break tree and the
// company totals, and the cleanup that runs whatever happens.
#include "krolORRelacaoCalculo.h"

#include <exception>
#include <string>
#include <vector>

#include "ImprimirSubTitulo.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutilinclusao.h"
#include "report/HostServices.h"
#include "rtl/Exception.h"
#include "rtl/SysUtils.h"

namespace {

constexpr const char* kProvedor = "TkrolDPListarRolTotal";

// Zero stands for "no date" here and becomes empty text, so a run that found no period shows
// blanks in the heading instead of a formatted day zero.
std::string DataTexto(rtl::TDateTime d) { return d.Val == 0 ? std::string() : rtl::DateToStr(d); }

// Text that is blank or not a whole number gives def instead of raising an error: " 12 " yields
// 12, while a list such as "1;3" yields def. ConfigurarProvedorTotais relies on the latter.
int ParamInt(const Krwbasedll::TkrwBaseDll& dll, std::string_view name, int def) {
  return rtl::StrToIntDef(rtl::Trim(dll.RepParam(name)), def);
}

}  // namespace

// Handlers are registered under this, the key the destructor later removes them by. OnAfterSection
// is installed here, but OnBeforeSection only when ImprimirInterno starts. The SQL separator
// handler is skipped for connection type 1.
TkrolORRelacaoCalculo::TkrolORRelacaoCalculo(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {
  Rep()->OnAfterSection.Set(this, [this](Krwclass::TkrwReport* s, int sec) { DoAfterSection(s, sec); });
  MascEvento = std::make_unique<Krolomascevento::TrolOMascEvento>();
  if (Kdmconexao_u::PegarTipoCon() != 1) {
    GetParams().OnSQLSeparador.Set(
        this, [this](Kpqclass::TkpqPowerParam* p, const std::string& campos, const std::string& tabela,
                     const std::string& filtro, int recNo, std::string& sql) {
          DoSQLSeparadorEvent(p, campos, tabela, filtro, recNo, sql);
        });
  }
}

TkrolORRelacaoCalculo::~TkrolORRelacaoCalculo() {
  // Every handler this object installed goes with it: the host keeps calling
  // its report and parameter set after this object is gone.
  Rep()->OnBeforeSection.Remover(this);
  Rep()->OnAfterSection.Remover(this);
  GetParams().OnSQLSeparador.Remover(this);
  // This also covers what the guard inside ImprimirInterno does not reach: the cursors loaded
  // before that guard exists, if one of those loads fails.
  LiberarRecursosExecucao();
  DestruirProvedores();
}

std::string TkrolORRelacaoCalculo::Versao() { return "[versao: 1.0.0.0]"; }

std::vector<int> TkrolORRelacaoCalculo::CriarListaSectionsParaZebrar() { return {13, 23}; }

// ---- handlers

void TkrolORRelacaoCalculo::DoBeforeSection(Krwclass::TkrwReport* /*Sender*/, int Section) {
  // With striping on, the colour is left alone; with it off, white is applied again before every
  // section.
  if (FZebrarLinha) return;
  FCorZebra = 0xFFFFFF;
  Krwutilapp::ZebrarSection(Rep(), Section, FCorZebra, false);
}

// At the top of every page (section 1 is the page header) the heading of the
// node being printed is repeated, once a heading of that node has printed.
void TkrolORRelacaoCalculo::DoAfterSection(Krwclass::TkrwReport* /*Sender*/, int Section) {
  // The sections printed below fire this same handler, but with numbers 8 and 10, so they leave at
  // this test and do not recurse. ADM is null while no provider is alive, and then there is no
  // tree row to read.
  if (Section != 1 || !FImprimiu || ADM == nullptr) return;
  // The value this call returns is put back into R1 at the end. Without that, a page turning while
  // a caller prints its own R1 text, such as the "Total Empresa: " line, would leave the node's
  // description in its place.
  const std::string guardado = RepParam("R1", ADM->CdsQuebra().FieldByName("Descr").AsString());
  RepPrintSection(8);
  ImprimirSecao10SeCouber();
  RepParam("R1", guardado);
  FImprimiu = true;
}

// ---- helpers of the run

void TkrolORRelacaoCalculo::ImprimirSecao11SeCouber() { RelacaoCalculoComum::ImprimirSecao11SeCouber(*Rep()); }

void TkrolORRelacaoCalculo::ImprimirSecao10SeCouber() {
  if (Rep()->CSLCanPrintSection(10)) RepPrintSection(10);
}

void TkrolORRelacaoCalculo::FinalizarPagina() { Rep()->SetCSLIsPageEnd(true); }

int TkrolORRelacaoCalculo::PegarIndApuracao() {
  const rtl::Variant v = Kutildb::kDMSQLDataSet().PegarValorCampo(
      "PERIODOCALCULO", "CODIGOTIPOCALC", "CODIGOEMPRESA = :e AND CODIGOPERCALCULO = :p",
      rtl::VarArrayOf({FCodigoEmpresa, FCodigoPerCalculo}));
  // A null or unset type counts as type 1 and so gives index 1; only type 21 gives 2. The lookup
  // uses FCodigoEmpresa, so the answer belongs to the company LerEstabelecimento read last.
  const int tipo = v.IsNull() || v.IsClear() ? 1 : static_cast<int>(v.AsInteger());
  return tipo == 21 ? 2 : 1;
}

void TkrolORRelacaoCalculo::LimparVariaveisR() {
  for (const char* r : {"R0", "R1", "R2", "R3", "R4"}) RepParam(r, std::string());
}

bool TkrolORRelacaoCalculo::VerificaTotalizar(std::string ATipo) const {
  // Anything from the first bracket on is a qualifier and is cut before the search:
  // "CodigoEstab[2]" is looked up as "CodigoEstab".
  const auto colchete = ATipo.find('[');
  if (colchete != std::string::npos) ATipo.erase(colchete);
  // An empty text is found in any string, so without this test a name consisting only of a
  // bracketed part would switch its total on.
  if (ATipo.empty()) return false;
  return FTotalizar.find(ATipo) != std::string::npos;
}

bool TkrolORRelacaoCalculo::TotalizarEmpresa() const { return VerificaTotalizar("CodigoEmpresa"); }

bool TkrolORRelacaoCalculo::DetalharPorTipoAula() { return FDetalharTipoAula && RepParam("pTipoRel") == "3"; }

// Fills the parameters of one provider for one company and has to run before that provider's
// Execute. Both the main provider and the class-type one pass through here, so a parameter added
// here reaches both.
void TkrolORRelacaoCalculo::ConfigurarProvedorTotais(TkrolDPListarRolTotal& provider, int codigoEmpresa) {
  auto& p = provider.GetParams();
  const int empresa = ParamInt(*this, "pCodigoEmpresa", 0);
  // A period code is looked up together with its company, so it is passed on only when the single
  // selected company is the active one. With selection 3 and active company 3 the code goes
  // through; with "1;3" the selection reads as 0 and the provider gets an empty period, leaving it
  // the month and calculation type set below.
  const bool periodoDaEmpresaAtiva = empresa != 0 && empresa == ParamInt(*this, "pEmpresaAtiva", 0);
  p.SetValues("pCodigoPerCalculo", periodoDaEmpresaAtiva ? RepParam("pCodigoPerCalculo") : std::string());
  provider.ImprimirDebitoGPS = FImprimirDebitoGPS;
  // This is the company at the cursor of the run, not the panel's selection, which may hold
  // several.
  p.Param("pCodigoEmpresa").SetAsInteger(codigoEmpresa);
  for (const char* nome : {"pCodigoEstab", "pCodigoFuncContr", "pCodigoTerc", "pCodigoOutEmp", "pClassifOrgan",
                           "pCodigoTipoContrato"}) {
    p.SetValues(nome, RepParam(nome));
  }
  p.Param("pCompet").SetAsDate(FCompet);
  p.Param("pCodigoTipoCalc").SetAsInteger(FCodigoTipoCalc);
  p.SetValues("pSepararProvDesc", RepParam("pSepararProvDesc"));
  // These two change name on the way: the provider's pQuebra and pNivel come from the report's
  // pQuebraImp and pNivelQuebra, so they cannot join the lists copied name by name.
  p.SetValues("pQuebra", RepParam("pQuebraImp"));
  p.SetValues("pNivel", RepParam("pNivelQuebra"));
  for (const char* nome :
       {"pOrdenarFunc", "pOrdenarEvento", "pExibir", "pCodigoProfTipoAula", "pDetalharTipoAula", "pTipoRel"}) {
    p.SetValues(nome, RepParam(nome));
  }
  // Taken from the member, not from the panel's parameter, because ImprimirInterno may have
  // replaced a zero with the code of the period itself.
  p.SetValues("pCodigoSindDissidio", rtl::IntToStr(FCodigoSindDissidio));
}

// The where argument is either empty or a complete clause including its keyword. Ordering value 1
// sorts by code, and every other value sorts by name.
std::string TkrolORRelacaoCalculo::MontarSQLEmpresas(const std::string& where) const {
  return "   SELECT E.CODIGOEMPRESA         , E.NOMEEMPRESA         , E.LOGOTIPOEMPRESA      FROM EMPRESA E " +
         where + " ORDER BY " + (FOrdenarEmpresa == 1 ? "E.CODIGOEMPRESA" : "E.NOMEEMPRESA");
}

// ---- company cycle

int TkrolORRelacaoCalculo::ControleRelatorio() const {
  // The position lives in the parameter set because that outlives this object, so the next run can
  // go on from it. A missing or null parameter means the first company of the list.
  const auto* item = GetParams().ParamUnCheck(kControleRelatorio);
  return item == nullptr || item->IsNull() ? 0 : item->GetAsInteger();
}

void TkrolORRelacaoCalculo::SetControleRelatorio(int valor) {
  auto* item = GetParams().ParamUnCheck(kControleRelatorio);
  if (item == nullptr) item = &GetParams().Add(kControleRelatorio, Kpqclass::TTipoParam::Inteiro, true);
  item->SetAsInteger(valor);
}

// ---- cleanup

void TkrolORRelacaoCalculo::DestruirProvedores() noexcept {
  // Each provider has its own try block, so a failure on the first does not keep the second alive.
  // Nothing may escape: the function is noexcept and is called from destructors, where an
  // exception would end the process.
  try {
    if (ADMDetTipoAula != nullptr) Kutilform::DestruirDM(kProvedor, "RelCalProf");
  } catch (...) {
  }
  try {
    if (ADM2 != nullptr) Kutilform::DestruirDM(kProvedor, "RelCal");
  } catch (...) {
  }
  // The pointers are cleared even when a destruction failed. ADM is only an alias of ADM2, and
  // DoAfterSection tests it for null, so leaving it set would let a page header read through a
  // destroyed provider.
  ADMDetTipoAula = nullptr;
  ADM2 = nullptr;
  ADM = nullptr;
  FEncargosPeriodo.reset();
}

void TkrolORRelacaoCalculo::LiberarRecursosExecucao() noexcept {
  FHorasParaDia.reset();
  FCategoriasESocial.clear();
  LiberarMultiplosVinculos();
  Kutildb::DestruirSQL(FCurFuncContratoProf);
  Kutildb::DestruirSQL(FCurOrganograma);
  Kutildb::DestruirSQL(FcurMemoriaCalc);
  Kutildb::DestruirSQL(FCurFuncionario);
  Kutildb::DestruirSQL(FCurEscala);
  Kutildb::DestruirSQL(FCurPeriodoCalculoEncargos);
  Kutildb::DestruirSQL(FCurDebitosApuradosDCTFWeb);
  Kutildb::DestruirSQL(FCurDebitosApuradosDCTFWebCopia);
  Kutildb::DestruirSQL(FCurRetornoValorDebitos);
  Kutildb::DestruirSQL(FCurValoresDebitos);
  Kutildb::DestruirSQL(FCurAuditoriasNativas);
  try {
    Kutilform::DestruirDM("krolRRResumoFGTSDigital", "");
  } catch (...) {
  }
}

// ---- the run

void TkrolORRelacaoCalculo::ImprimirInterno() {
  // 1-2
  Rep()->OnBeforeSection.Set(this, [this](Krwclass::TkrwReport* s, int sec) { DoBeforeSection(s, sec); });
  Rep()->MsgConfigurar("Mensagem");
  // Run state is reset here and not only at construction, so a second run on the same object
  // starts clean. FImprimiu in particular keeps the page handler from repeating a heading before
  // one has printed.
  FAfastamentoTotal = 0;
  FChaveFunc.clear();
  FImprimiu = false;
  FZebrarLinha = false;
  FTotalDias = 0;
  FCompetDissidio = 0;
  FCodigoSindDissidio = ParamInt(*this, "pCodigoSindDissidio", 0);

  // 3: optional parameters
  auto& params = GetParams();
  // These parameters may be missing from the definition, so they are probed before being read.
  // Unreadable text falls to a different default in each case: striping off, user label visible,
  // INSS bracket detail off.
  if (auto* p = params.ParamUnCheck("pZebrarLinha")) FZebrarLinha = rtl::StrToIntDef(p->GetAsString(), 0) == 1;
  if (auto* p = params.ParamUnCheck("pExibirUsuario")) {
    if (Rep()->FindObject("etiUsuarioLogado") != nullptr) {
      RepObjProperty("etiUsuarioLogado", "Visible", rtl::StrToIntDef(p->GetAsString(), 1) == 1);
    }
  }
  if (params.ParamExists("pDetalharMemoriaCalcINSS")) {
    FDetalharFaixaINSS = rtl::StrToIntDef(params.GetValues("pDetalharMemoriaCalcINSS"), 0) == 1;
  }

  // 4-5
  CarregarMultiplosVinculos();
  CarregarCurOrganograma();
  CarregarCurFuncContratoProf();
  CarregarCurMemoriaCalc();

  // From here on every cursor and provider of the run is released however
  // the run ends; a failure then reaches the host unchanged.
  struct TLimpeza {
    TkrolORRelacaoCalculo& self;
    ~TLimpeza() {
      // Providers go before the cursors. Both calls are noexcept, which matters because this
      // destructor also runs while an exception is passing through, including the one raised for
      // an invalid period.
      self.DestruirProvedores();
      self.LiberarRecursosExecucao();
    }
  } limpeza{*this};

  // 6: the period
  {
    auto& per = AbrirCurPeriodoCalculo();
    per.SetIndexFieldNames("CODIGOEMPRESA;CODIGOPERCALCULO");
    // The key values must follow the order of the index fields set above, company first. The
    // period is searched under the active company, and its dates, month and calculation type then
    // serve every company of the run.
    if (per.FindKey({ParamInt(*this, "pEmpresaAtiva", 0), ParamInt(*this, "pCodigoPerCalculo", 0)})) {
      FTipoApuracaoAnterior = per.FieldByName("TIPOAPURACAOANTERIOR").AsInteger();
      FCodigoTipoCalc = per.FieldByName("CODIGOTIPOCALC").AsInteger();
      FCodigoSindDissidioEmp = per.FieldByName("CODIGOSINDDISSIDIOEMP").AsInteger();
      FDataInicial = per.FieldByName("DATAINICIALFOLHA").AsDateTime();
      FDataFinal = per.FieldByName("DATAFINALFOLHA").AsDateTime();
      FCodigoPerCalculo = per.FieldByName("CODIGOPERCALCULO").AsInteger();
      FCompet = per.FieldByName("COMPET").AsDateTime();
    } else {
      // A period that is not found does not stop the run. The fields are zeroed so that nothing
      // from an earlier run remains, and the zero dates later print as empty text.
      FTipoApuracaoAnterior = FCodigoTipoCalc = FCodigoSindDissidioEmp = FCodigoPerCalculo = 0;
      FDataInicial = FDataFinal = FCompet = 0;
    }
  }

  // 7-8
  if (FCodigoTipoCalc == 9 && FCodigoSindDissidioEmp > 0) {
    // The message has to come before Abort, since nothing after that call runs.
    Rep()->MsgMensagem(4,
                       "O período de cálculo é inválido. Selecione o período de cálculo referente a Folha "
                       "Complementar vinculada ao Dissídio.");
    rtl::Abort();
  }
  // The panel's code wins; the period's own code fills in only for calculation type 7. With panel
  // 0 and period code 12 the run uses 12, with panel 5 it keeps 5.
  if (FCodigoSindDissidio == 0 && FCodigoTipoCalc == 7 && FCodigoSindDissidioEmp != 0) {
    FCodigoSindDissidio = FCodigoSindDissidioEmp;
  }

  // 9: hours into days, run-wide flags
  const int grupo = ParamInt(*this, "pCodigoGrupoProc", 0);
  // Depends on FDataFinal, so it has to stay after the period has been read.
  FHorasParaDia = std::make_unique<Khorasparadia::TkHorasParaDia>(
      Kutildb::EmpresasGrupoCalculo(grupo, RepParam("pCodigoEmpresa"), true), RepParam("pCodigoFuncContr"),
      FDataFinal);
  // Flags compared with 1 are on for exactly that value. Page adjustment is the one that defaults
  // to on when its parameter is blank or unreadable.
  FSepararProvDesc = ParamInt(*this, "pSepararProvDesc", 0) == 1;
  FAjustarPagina = ParamInt(*this, "pAjustarPagina", 1) == 1;
  FImprimirEventoFGTSPIS = ParamInt(*this, "pImprimirEventoFGTSPIS", 0) == 1;
  FAdicionais = RepParam("pAdicionais");
  FExibirFaixaIRRFeINSS = ParamInt(*this, "pExibirFaixaIRRFeINSS", 0) == 1;
  FOrdenarEmpresa =
      params.ParamExists("pOrdenarEmpresa") ? rtl::StrToIntDef(params.GetValues("pOrdenarEmpresa"), 1) : 1;
  // Only values 2 to 7 make ImprimirEmpresa open the extra cursors for references in days; the
  // default of 1 does not.
  FExibirRefDias = rtl::StrToIntDef(params.GetValues("pHoraDia"), 1);
  FDetalharSalarioPorAula = rtl::StrToIntDef(params.GetValues("pDetalharSalarioPorAula"), 1);

  // 10: company list and cycle
  std::string lista;
  // Without a group code the list stays empty, and the where text below falls back to the panel's
  // company selection.
  if (rtl::StrToIntDef(params.Param("pCodigoGrupoProc").GetAsString(), 0) != 0) {
    lista = Kutildb::EmpresasGrupoCalculo(grupo, "", true);
  }
  if (lista.empty()) {
    // No list means no cycle, so the stored position returns to the start instead of carrying over
    // into a later run.
    SetControleRelatorio(0);
  } else if (params.Param("pCodigoEmpresa").Separa()) {
    // In this mode each run prints one company and stores the position of the next. For the list
    // 1;3;7 the first run takes 1 and stores 1, the second takes 3 and stores 2, the third takes
    // 7, reaches 3 and stores 0, so the cycle begins again.
    std::vector<std::string> itens;
    for (auto& s : rtl::SplitString(LimpaCodigoEmpresa(lista), ";")) {
      if (!rtl::Trim(s).empty()) itens.push_back(rtl::Trim(s));
    }
    int posicao = ControleRelatorio();
    // The stored position may come from a run with a longer list; out of range, it restarts at the
    // first company.
    if (posicao < 0 || posicao >= static_cast<int>(itens.size())) posicao = 0;
    lista = itens.empty() ? std::string() : itens[static_cast<size_t>(posicao)];
    ++posicao;
    SetControleRelatorio(posicao >= static_cast<int>(itens.size()) ? 0 : posicao);
  } else {
    SetControleRelatorio(0);
  }

  // 11: where text
  std::string where;
  // The list, already cut to one company when cycling, takes precedence over the typed selection.
  // When both are empty there is no where clause and every company is read.
  if (!lista.empty()) {
    where = "where " + Kutilinclusao::FilterInterval("E.CODIGOEMPRESA", lista, 1, false, 0);
  } else if (const std::string sel = rtl::Trim(RepParam("pCodigoEmpresa")); !sel.empty()) {
    where = "where " + Kutilinclusao::FilterInterval("E.CODIGOEMPRESA", sel, 1, false, 0);
  }

  // 12-13: the companies
  TDataSetPtr empresas = Kutildb::ExecutarSQL(MontarSQLEmpresas(where), nullptr, true, false, -1, "", nullptr, true);
  // Opened once for the whole run and handed to each company as a plain pointer;
  // ImprimirTotaisEmpresa tests it for null before searching it.
  TDataSetPtr fgtsDigital = AbrirCurEmpresasLiberadasFGTSDigital();
  // The register selects its own rows (each company's provider): it counts
  // them, so that a run that found none at all prints the host's one line
  // instead of a heading and zero totals per company.
  Rep()->ContarRegistros(0);
  empresas->First();
  // The loop below has no Next of its own, because ImprimirEmpresa moves the cursor. An early
  // return added there before its Next would print the same company endlessly.
  if (empresas->Eof()) CabecalhoSemEmpresa();
  while (!empresas->Eof()) ImprimirEmpresa(*empresas, fgtsDigital.get());
}

// A selection without a company heads its one line with what the panel
// tells: the title and the period asked for, no company, address or
// calculation type left as bare labels and dashes.
void TkrolORRelacaoCalculo::CabecalhoSemEmpresa() {
  const auto* pTitulo = GetParams().ParamUnCheck("pTituloCab");
  const std::string titulo = pTitulo != nullptr ? rtl::Trim(pTitulo->GetAsString()) : std::string();
  RepParam("RTitulo", titulo.empty() ? std::string("Relação de Cálculo") : titulo);
  const int periodo = rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoPerCalculo")), 0);
  RepObjCaption("etiCompetencia", periodo > 0 ? "Período: " + rtl::IntToStr(periodo) : std::string());
  for (const char* objeto : {"etiEmpresa", "etiCNPJ", "etiEndereco", "etiFone"}) RepObjCaption(objeto, "");
}

// Step 13 for the company at the cursor; leaves the cursor on the next one.
void TkrolORRelacaoCalculo::ImprimirEmpresa(Kutildb::TkClientDataSet& empresas,
                                            Kutildb::TkClientDataSet* fgtsDigital) {
  // Kept in a local because it is compared with the following row after the cursor has moved on.
  const int codigoEmpresa = empresas.FieldByName("CODIGOEMPRESA").AsInteger();
  struct TProvedores {
    TkrolORRelacaoCalculo& self;
    ~TProvedores() { self.DestruirProvedores(); }
  } provedores{*this};

  // 13.1-13.3
  CarregarParametros();
  GetParams().SetValues("pControleCustoEmpresa", rtl::IntToStr(codigoEmpresa));
  CarregarLogo(empresas.FieldByName("LOGOTIPOEMPRESA"));

  // 13.4-13.5: the company's provider
  ADM2 = Kutilform::CriarDMComo<TkrolDPListarRolTotal>(kProvedor, "RelCal");
  if (ADM2 == nullptr) throw rtl::Exception("Provedor de totais indisponível: " + std::string(kProvedor));
  ConfigurarProvedorTotais(*ADM2, codigoEmpresa);
  ADM2->Execute();
  // Assigned only after Execute, since a non-null ADM tells the page handler that the tree can be
  // read.
  ADM = ADM2;
  // All three kinds of rows count, so a company that has only self-employed workers, for example,
  // is not taken for an empty one.
  Rep()->ContarRegistros(ADM2->CdsContratos().RecordCount() + ADM2->CdsAutonomos().RecordCount() +
                         ADM2->CdsOutrasEmpresas().RecordCount());

  // 13.6
  if (FExibirRefDias >= 2 && FExibirRefDias <= 7) AbrirCursoresReferenciaDias();

  // 13.7: the class-type provider
  if (DetalharPorTipoAula()) {
    // Derived from the main provider after its Execute: a contract level of 5 gives 4 here.
    FNivelTipoAula = ADM2->NivelContrato() - 1;
    ADMDetTipoAula = Kutilform::CriarDMComo<TkrolDPListarRolTotal>(kProvedor, "RelCalProf");
    if (ADMDetTipoAula == nullptr) throw rtl::Exception("Provedor de totais indisponível: " + std::string(kProvedor));
    ConfigurarProvedorTotais(*ADMDetTipoAula, codigoEmpresa);
    // Must follow ConfigurarProvedorTotais, which has just copied the panel's "3" into this
    // parameter and would overwrite the value if it ran later.
    ADMDetTipoAula->GetParams().SetValues("pTipoRel", "2");
    ADMDetTipoAula->Execute();
  }

  // 13.8: every company starts on a new page
  RepEndOfPage(true);

  // 13.9-13.11: title and period variables
  {
    auto& tipos = PegarCurTipoCalculo();
    FDescrTipoCalc = tipos.FindKey({FCodigoTipoCalc}) ? tipos.FieldByName("DESCRTIPOCALC").AsString() : "";
  }
  std::string titulo;
  const auto* pTitulo = GetParams().ParamUnCheck("pTituloCab");
  const std::string textoTitulo = pTitulo != nullptr ? rtl::Trim(pTitulo->GetAsString()) : std::string();
  if (!textoTitulo.empty()) {
    // Only the typed title is measured, not the period text appended further down. The title is
    // reported but not shortened.
    if (rtl::Length(textoTitulo) > 30) {
      Rep()->MsgMensagem(4,
                         "Título do cabeçalho informado com mais de 30 dígitos. O mesmo pode não estar sendo "
                         "listado em sua totalidade.");
    }
    titulo = FCodigoTipoCalc == 5 ? "SIMPLES CONFERÊNCIA - " + textoTitulo : textoTitulo;
  } else {
    titulo = FCodigoTipoCalc == 5 ? "SIMPLES CONFERÊNCIA - " + textoTitulo : std::string("Relação de Cálculo");
  }
  titulo += " - Período: " + DataTexto(FDataInicial) + " a " + DataTexto(FDataFinal) + " - " + FDescrTipoCalc;
  RepParam("RTitulo", titulo);
  RepParam("RCompetencia", FCompet.Val == 0 ? std::string() : rtl::FormatDateTime("mm/yyyy", FCompet));
  RepParam("RCodigoPerCalculo", FCodigoPerCalculo);
  RepParam("RCodigoTipoCalc", FCodigoTipoCalc);
  RepParam("RTipoCalc", FDescrTipoCalc);

  // 13.12-13.13: establishment 1 and the heading
  LerEstabelecimento(codigoEmpresa);
  // These values come from the members LerEstabelecimento has just filled, so that call must stay
  // ahead of them.
  RepParam("RCNPJ", FInscrFederal);
  RepParam("REndereco", FDescrTipoLograd + " " + FEnderecoEstab + " " + FNumEnderEstab);
  auto& arvore = ADM->CdsQuebra();
  arvore.First();
  RepParam("REmpresa", arvore.IsEmpty() ? std::string() : arvore.FieldByName("Descr").AsString());
  // A layout may lack these four variables, so each is set only where it exists; the ones above
  // are set without asking.
  if (Rep()->ParamExists("RBairro")) RepParam("RBairro", FBairroEnderEstab);
  if (Rep()->ParamExists("RFone")) RepParam("RFone", Krwutilapp::FormatarDddFone(FDDDFone, FNumeroFone, true));
  if (Rep()->ParamExists("RCompl")) RepParam("RCompl", FComplEnderEstab);
  if (Rep()->ParamExists("RMunic")) RepParam("RMunic", FNomeMunicipio + " - " + FSiglaEstado);

  // 13.14-13.15: the tree
  FCarregouProgresso = false;
  ImprimirRel(arvore.IsEmpty() ? 0 : arvore.FieldByName("IDQuebra").AsInteger(), false);
  // Printing the tree may leave the cursor on another node. Going back to key 1 makes the company
  // totals read their description from that row.
  ADM->CdsQuebra().FindKey({1});

  // 13.16
  if ((FTipoRel == 2 || FTipoRel == 3) && TotalizarEmpresa()) ImprimirTotaisEmpresa(codigoEmpresa, fgtsDigital);

  // 13.17-13.18
  ADM2->Aviso().Listar(Rep()->ListaMensagem());
  // Only after the provider's warnings have been listed, because they are read through ADM2. The
  // guard at the top repeats this call on the way out and then finds the pointers already null.
  DestruirProvedores();
  empresas.Next();
  // Page numbering starts over only when a different company follows; after the last one the count
  // is left as it is.
  if (!empresas.Eof() && empresas.FieldByName("CODIGOEMPRESA").AsInteger() != codigoEmpresa) Rep()->SetPageNo(0);
}

void TkrolORRelacaoCalculo::ImprimirTotaisEmpresa(int codigoEmpresa, Kutildb::TkClientDataSet* fgtsDigital) {
  auto& arvore = ADM->CdsQuebra();
  RepParam("R1", "Total Empresa: " + (arvore.IsEmpty() ? std::string() : arvore.FieldByName("Descr").AsString()));
  RepPrintSection(8);
  ImprimirSecao11SeCouber();
  ImprimirSubTitulo("Resumos Gerais da Folha", false);
  ImprimirSecao10SeCouber();
  ImprimirResumoContrato();
  ImprimirResumoAutonomos();
  ImprimirResumoOutrasEmpresas();
  // The three summaries above run before this mode is switched on, so their place in the order
  // matters. It is not switched off here, as the provider is destroyed once the company is
  // finished.
  ADM->ModoResumo = true;
  ImprimirResumoTipoContrato();
  ImprimirResumoSituacao();
  ImprimirResumoGPS(true);
  // Decided once, so that all the paired blocks below follow the same choice: contributions or
  // INSS, union discounts or the union summary, DCTFWeb with audits or PIS.
  const bool usar = UsarCalculoPatronaleSocialEmpresa();
  if (usar) {
    ImprimirResumoContribuicoes("CodigoEmpresa");
  } else {
    ImprimirResumoINSS(true);
  }
  ImprimirResumoIRRF();
  if (usar) {
    ImprimirResumoDescontosSindicais();
  } else {
    ImprimirResumoSindical(codigoEmpresa);
  }
  ImprimirResumoImpostosSindicais();
  ImprimirFaixasINSS();
  ImprimirFaixasIRRF(codigoEmpresa, FCodigoPerCalculo, FCodigoTipoCalc);
  // The digital summary needs all three: the eSocial calculation, an open cursor and a row for
  // this company. Otherwise the ordinary FGTS summary prints.
  if (usar && fgtsDigital != nullptr && fgtsDigital->FindKey({codigoEmpresa})) {
    ImprimirResumoFGTSDigital();
  } else {
    ImprimirResumoFGTS();
  }
  if (usar) {
    ImprimirDemonstrativoDCTFWeb();
    ImprimirAuditorias(0, 0);
  } else {
    ImprimirResumoPIS();
  }
  FCount = FCount + 1;
  // The company totals count as one step beyond those in FCountTotal, hence the added 1.
  Rep()->CSLShowProgress(FCount, FCountTotal + 1);
}

void TkrolORRelacaoCalculo::LerEstabelecimento(int codigoEmpresa) {
  auto& estab = PegarCurEstab();
  // The heading's address is that of establishment 1 of the company, whichever establishments were
  // selected.
  if (estab.FindKey({codigoEmpresa, 1})) {
    FCodigoEmpresa = estab.FieldByName("CODIGOEMPRESA").AsInteger();
    FSiglaEstado = estab.FieldByName("SIGLAESTADO").AsString();
    FCodigoMunic = estab.FieldByName("CODIGOMUNIC").AsInteger();
    FCodigoTipoLograd = estab.FieldByName("CODIGOTIPOLOGRAD").AsInteger();
    FInscrFederal = estab.FieldByName("INSCRFEDERAL").AsString();
    FEnderecoEstab = estab.FieldByName("ENDERECOESTAB").AsString();
    FNumEnderEstab = estab.FieldByName("NUMENDERESTAB").AsString();
    FBairroEnderEstab = estab.FieldByName("BAIRROENDERESTAB").AsString();
    FDDDFone = estab.FieldByName("DDDFONE").AsString();
    FNumeroFone = estab.FieldByName("NUMEROFONE").AsString();
    FComplEnderEstab = estab.FieldByName("COMPLENDERESTAB").AsString();
  } else {
    // Clearing every field keeps the previous company's address and registration out of this
    // company's heading. The zero company code also reaches PegarIndApuracao.
    FCodigoEmpresa = 0;
    FCodigoMunic = FCodigoTipoLograd = 0;
    FSiglaEstado.clear();
    FInscrFederal.clear();
    FEnderecoEstab.clear();
    FNumEnderEstab.clear();
    FBairroEnderEstab.clear();
    FDDDFone.clear();
    FNumeroFone.clear();
    FComplEnderEstab.clear();
  }
  // Both lookups use the keys set by either branch above, so they come last. A municipality is
  // found by state and code together, and a missing row gives an empty name.
  auto& municipios = PegarCurMunicipio();
  FNomeMunicipio = municipios.FindKey({FSiglaEstado, FCodigoMunic}) ? municipios.FieldByName("NOMEMUNIC").AsString()
                                                                      : std::string();
  auto& logradouros = PegarCurTipoLogradouro();
  FDescrTipoLograd = logradouros.FindKey({FCodigoTipoLograd})
                         ? logradouros.FieldByName("DESCRTIPOLOGRAD").AsString()
                         : std::string();
}
