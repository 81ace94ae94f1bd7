// The vacation receipt's class, parameters, cursors, the walk over the
// receipts with their copies, page continuation and release.
#include "krolORReciboFerias.h"

#include <cmath>

#include "db/Kutilinclusao.h"
#include "payroll/Kutil.h"
#include "report/Definition.h"
#include "rtl/DateUtils.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using rtl::Variant;

// Runs the vacation receipt from selection to release. Before the query opens, the date range and
// processing group are written into its SQL; ImprimirInterno then reads the parameters, opens the
// supporting cursors and hands over to one of two walks, by receipt or by class type. Reading
// comes first because the cursors depend on the teacher mode and the column indexes. A receipt
// ends when its group changes, and FinalizarRecibo then decides whether to rewind for another copy
// or move on. FCount holds the lines used on the page, and the release runs after success and
// failure alike.
TkrolORReciboFerias::TkrolORReciboFerias(Krwclass::TkrwReport* ARep)
    : TkrwBaseDll(ARep), MascEvento(std::make_unique<Krolomascevento::TrolOMascEvento>()) {
  auto& origem = GetParams().Param("pOrigemCalculo");
  origem.FlagPainel1 = false;
  origem.FlagPainel2 = false;
}

TkrolORReciboFerias::~TkrolORReciboFerias() {
  // The handler set in AntesConfigurar captures this object, so it has to go before the object
  // does, or the query would call into freed memory.
  if (Rep()->GetQueryCount() > 0) Rep()->GetQueries(0).BeforeOpen.Remover(this);
  MascEvento.reset();
}

// ---------------------------------------------------------------- selection

void TkrolORReciboFerias::AntesConfigurar(Kfracontrole::TkPainel* AParent) {
  TkrwBaseDll::AntesConfigurar(AParent);
  if (Rep()->GetQueryCount() == 0) return;
  Rep()->GetQueries(0).BeforeOpen.Set(this, [this](Kpqclass::TkpqQuery* q) { DoBeforeOpen(q); });
}

// The vacation-start range the user typed goes in front of the selections'
// marker as date literals the code writes from the parsed texts.
void TkrolORReciboFerias::DoBeforeOpen(Kpqclass::TkpqQuery* query) {
  std::string condicao;
  auto limite = [&](const char* parametro, const char* operador) {
    const std::string texto = rtl::Trim(GetParams().GetValues(parametro));
    // An empty limit adds no condition, which leaves that side of the range open.
    if (texto.empty()) return;
    rtl::TDateTime data;
    // Text that is not a date stops the opening with an error tied to its parameter, instead of
    // quietly widening the selection.
    if (!rtl::TryStrToDate(texto, data))
      throw Kpqclass::EkParam(GetParams().ParamUnCheck(parametro), "Data inválida em " + std::string(parametro) + ": \"" + texto + "\"");
    // Both limits are inclusive and lose their time of day. Start and end together give two
    // conditions joined by AND.
    condicao += std::string(" AND RF.DATAINICIALFERIAS ") + operador + " " +
                Kutil::ValorParaSQL(Variant(rtl::DateOf(data)), Db::ftDate);
  };
  limite("pDataInicialFerias", ">=");
  limite("pDataFinalFerias", "<=");
  // The processing group narrows the receipts to its companies, as it
  // narrows the report's own cursors; FilterInterval writes the codes.
  if (const int grupo = rtl::StrToIntDef(rtl::Trim(GetParams().GetValues("pCodigoGrupoProc")), 0); grupo != 0)
    condicao += " " + Kutilinclusao::FilterInterval("RF.CODIGOEMPRESA", Kutildb::EmpresasGrupoCalculo(grupo, "", true),
                                                    1, true);
  std::string sql = query->GetSQL();
  if (const auto marcador = sql.find(krw::kMarcadorFiltros); !condicao.empty() && marcador != std::string::npos) {
    // Inserted in front of the marker, which itself stays in the text; the added space keeps the
    // two apart. Without a marker or a condition the SQL is left untouched.
    sql.insert(marcador, condicao + " ");
    query->SetSQL(sql);
  }
}

// ---------------------------------------------------------------- run

void TkrolORReciboFerias::ImprimirInterno() {
  auto& ds = Ds();
  ds.SetFiltered(false);
  // Under the job executor only rows with ORIGEMCALCULO=1 are printed. The filter is switched off
  // first so that one from an earlier run does not carry over.
  if (Kutil::EhExecutorJobs()) {
    ds.SetFilter("ORIGEMCALCULO=1");
    ds.SetFiltered(true);
  }
  FTotalQuebra = {0, 0};
  FTotalImprimir = 0;
  FImprimeCabelhado = true;
  auto& params = GetParams();
  // The typed texts are kept here for LiberarRecursos to put back, and FDatasLidas tells it that
  // there is something to restore.
  FDataInicialX = params.GetValues("pDataInicial");
  FDataInicialFeriasX = params.GetValues("pDataInicialFerias");
  FDataFinalFeriasX = params.GetValues("pDataFinalFerias");
  FDatasLidas = true;
  try {
    LerParametros();
    AbrirCursores();
    ds.First();
    FNeof = !ds.Eof();
    // The expected steps for the progress display: 40 rows in 2 copies make 80, and in mode 2 with
    // 3 class type rows 240. The class types are counted over the whole selection, not per
    // contract, so this is an estimate.
    FTotalRec = ds.RecordCount() * FpQuantCopia;
    if (FControleProfessor == 2 && !FFuncContratoProf->IsEmpty()) FTotalRec *= FFuncContratoProf->RecordCount();
    // Joins contract and name without accents or spaces: contract 12 with the name "A B" gives
    // "12_AB".
    params.Param("pComplemento")
        .SetAsString(Col(ixCodigoFuncContr).AsString() + "_" +
                     rtl::StringReplace(Kutil::LimparAcentuacao(Col(ixNomeFunc).AsString()), " ", "",
                                        rtl::TReplaceFlags{rtl::rfReplaceAll, rtl::rfIgnoreCase}));
    try {
      auto* dados = params.ParamUnCheck("pDadosBancarios");
      // A missing parameter counts as bank details not requested, and so does a failure while
      // reading it or clearing R0.
      FDadosBancarios = dados != nullptr && dados->GetAsString() == "1";
      RepParam("R0", "");
    } catch (const std::exception&) {
      FDadosBancarios = false;
    }
    // Built from the first row's start date, so the cursor must be back at the top after
    // AbrirCursores has walked the data. With no rows, today's date stands in.
    FHorasParaDia = std::make_unique<Khorasparadia::TkHorasParaDia>(
        Kutildb::EmpresasGrupoCalculo(rtl::StrToIntDef(params.GetValues("pCodigoGrupoProc"), 0),
                                      params.GetValues("pCodigoEmpresa"), true),
        params.GetValues("pCodigoFuncContr"),
        ds.IsEmpty() ? rtl::Date() : Col(ixDataInicial).AsDateTime());
    if (FControleProfessor == 2)
      ImprimirRecibosPorTipoAula();
    else
      ImprimirRecibos();
  } catch (...) {
    // Releases before passing the error on, so a failed run also frees its cursors and restores
    // the typed texts.
    LiberarRecursos();
    throw;
  }
  LiberarRecursos();
}

// Errors during release are swallowed group by group, so they neither skip the later groups nor
// replace the exception that ended the run.
void TkrolORReciboFerias::LiberarRecursos() {
  // Each group is released even when an earlier one fails.
  auto protegido = [](auto&& liberar) {
    try {
      liberar();
    } catch (...) {
    }
  };
  protegido([this] {
    for (auto* c : {&FCurSalarioBase, &FCurFuncSalario, &FcurPlanoSaude, &FcurPensaoJudicial, &cConvencao,
                    &cDiasPagos, &cTipoContrato})
      Kutildb::DestruirSQL(*c);
  });
  protegido([this] { FHorasParaDia.reset(); });
  protegido([this] {
    Kutildb::DestruirSQL(FFuncContratoProf);
    Kutildb::DestruirSQL(FCalculoProf);
    Kutildb::DestruirSQL(FTipoContrato);
    FEventoEmp.reset();
  });
  // The typed texts go back whatever the end of the run.
  if (FDatasLidas) {
    RepParam("pDataInicial", FDataInicialX);
    RepParam("pDataInicialFerias", FDataInicialFeriasX);
    RepParam("pDataFinalFerias", FDataFinalFeriasX);
  }
}

// Must run before AbrirCursores and the walks. Numbers that cannot be read fall back to defaults,
// among them one copy, 23 lines per page and no teacher detail.
void TkrolORReciboFerias::LerParametros() {
  auto& params = GetParams();
  FpQuantCopia = rtl::StrToIntDef(params.GetValues("pQuantCopia"), 1);
  FImprimeAbono = Variant(RepParam("pImprimeAbono")).AsInteger() == 1;
  FNItens = rtl::StrToIntDef(params.GetValues("pNItens"), 23);
  // Only the value 2 turns on references in days; the default of 1 keeps them off.
  FExibirRefDias = rtl::StrToIntDef(params.GetValues("pHoraDia"), 1) == 2;
  FControleProfessor = rtl::StrToIntDef(params.GetValues("pProfessor"), 0);
  FControlePensaoJudicial = static_cast<int16_t>(rtl::StrToIntDef(params.GetValues("pPensaoJudicial"), 0));
  FControlePlanoSaude = static_cast<int16_t>(rtl::StrToIntDef(params.GetValues("pPlanoSaude"), 0));
  FPDetalharValorHora = params.Param("pDetalharValorHora").GetAsInteger() == 1;
  FOrdenar = static_cast<uint8_t>(params.Param("oStep_1").GetAsInteger());
  FMascFloat = "TR(11,2);AR;ED;FSM,JD;MP(99.999.999.99Z,ZZ)";

  FCurSalarioBase.reset();
  FCurFuncSalario.reset();
  // Counters and totals start again here, so that a second run of the same object does not inherit
  // figures from the first.
  FTemDesconto = false;
  FRecAtual = FCount = FRegistro = FCountCopia = 0;
  FTotProventos1 = FTotProventos2 = FTotDesconto = FTotLiquido = 0;
  FGrupo.clear();

  auto& ds = Ds();
  // Column positions are looked up once, as Col reads by index for each row.
  auto ix = [&ds](const char* nome) { return ds.FieldByName(nome).Index(); };
  ixGrupo = ix("Grupo");
  ixDiasFerias = ix("DiasFerias");
  ixDiasAbono = ix("DiasAbono");
  ixDataInicialFerias = ix("DataInicialFerias");
  ixDataFinalFerias = ix("DataFinalFerias");
  ixDataAbono = ix("DataAbono");
  ixDataInicial = ix("DataInicial");
  ixDataFinal = ix("DataFinal");
  ixValorEvento = ix("ValorEvento");
  ixReferEvento = ix("ReferEvento");
  ixReferEvento_1 = ix("ReferEvento_1");
  ixCodigoEvento = ix("CodigoEvento");
  ixCodigoEmpresa = ix("CodigoEmpresa");
  ixCodigoFuncContr = ix("CodigoFuncContr");
  ixCodigoProced = ix("CodigoProced");
  ixCodigoEstrut = ix("CodigoEstrut");
  ixTipoEvento = ix("TipoEvento");
  ixTipoQuebraCaixa = ix("TipoQuebraCaixa");
  ixCODIGOTIPOCONTR = ix("CodigoTipoContr");
  ixNomeFunc = ix("NomeFunc");
  ixHoraCent = ix("HoraCent");
  ixDiasFaltas = ix("DiasFaltas");
  ixCodigoSind = ix("CodigoSind");
  ixClassifOrgan = ix("ClassifOrgan");
  ixNome = ix("Nome");
  auto* folha = ds.FindField("FolhaHoraDia");
  auto* tipo = ds.FindField("TipoSalario");
  // These two columns are optional. The index -1 marks them as absent, and the flag below is then
  // cleared so that TextoReferencia does not read them.
  ixFolhaHoraDia = folha ? folha->Index() : -1;
  ixTipoSalario = tipo ? tipo->Index() : -1;
  if (!folha || !tipo) FExibirRefDias = false;

  FEventoEmp = std::make_unique<Kroleventoemputil::TkrolEventoEmpUtil>();
}

// The company and contract selection of the report's own cursors, each part
// written by FilterInterval; filtroEmpresa gets the company part alone.
std::string TkrolORReciboFerias::FiltroEmpresaContrato(std::string& filtroEmpresa) const {
  const auto& params = GetParams();
  // The company list comes from the processing group and the typed companies together. The prefix
  // C matches the alias of the main table in both teacher queries.
  filtroEmpresa = Kutilinclusao::FilterInterval(
      "C.CodigoEmpresa",
      Kutildb::EmpresasGrupoCalculo(rtl::StrToIntDef(params.GetValues("pCodigoGrupoProc"), 0),
                                    rtl::Trim(params.GetValues("pCodigoEmpresa")), true),
      1, true, 0);
  return filtroEmpresa +
         Kutilinclusao::FilterInterval("C.CodigoFuncContr", rtl::Trim(params.GetValues("pCodigoFuncContr")), 1, true, 0);
}

// Reads the column indexes and the teacher mode, so LerParametros must have run. It also moves the
// main dataset, which ends on its first row.
void TkrolORReciboFerias::AbrirCursores() {
  std::string filtroEmpresa;
  const std::string filtro = FiltroEmpresaContrato(filtroEmpresa);
  // The company events are read by company only (their table has no contract).
  FEventoEmp->CarregaCursorEventoEmp(rtl::StringReplace(filtroEmpresa, "C.CodigoEmpresa", "CodigoEmpresa", {}));

  if (FControleProfessor > 0) {
    // Opened only when a teacher mode is on; otherwise the pointer stays null, which
    // TemCalculoProfessor checks. Rows without a positive amount are left out.
    FCalculoProf = Kutildb::ExecutarSQL(
        rtl::Format("select C.CODIGOEMPRESA, C.CodigoFuncContr, C.CODIGOEVENTO, C.CODIGOPROFTIPOAULA, C.BASEEVENTO, "
                    "C.REFEREVENTO, C.VALOREVENTO, C.DataInicial, C.DataInicialFerias, TA.DESCRPROFTIPOAULA from "
                    "CALCULOPROF C join PROFTIPOAULA TA on TA.CodigoEmpresa = C.CodigoEmpresa and "
                    "TA.CodigoProfTipoAula = C.CodigoProfTipoAula left join Periodocalculo PC on PC.CodigoEmpresa = "
                    "C.CodigoEmpresa and PC.CodigoPerCalculo = C.CodigoPerCalculo where C.VALOREVENTO > 0 and "
                    "C.SEQRECIBOFERIAS = 1 %s order by 1, 2, 3, 4",
                    {filtro}),
        {}, true, false, -1, {}, nullptr, true);
    // The first five fields match the key of FiltrarCalculoProfessor. In mode 1 the last one just
    // sorts the lines by description; in mode 2 it is the class type and part of the key.
    FCalculoProf->SetIndexFieldNames(
        FControleProfessor == 1
            ? "CodigoEmpresa;CodigoFuncContr;CodigoEvento;DataInicial;DataInicialFerias;DESCRPROFTIPOAULA"
            : "CodigoEmpresa;CodigoFuncContr;CodigoEvento;DataInicial;DataInicialFerias;CodigoProfTipoAula");
  }

  // The class types in force at any vacation start of the run (not only the
  // first row's), with the hour value in force at the latest start.
  auto& ds = Ds();
  rtl::TDateTime primeiro = rtl::Date(), ultimo = rtl::Date();
  bool algum = false;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const rtl::TDateTime d = rtl::DateOf(Col(ixDataInicialFerias).AsDateTime());
    // The flag makes the first row replace today's date on both sides. For starts on 10 January
    // and 5 March in a run made in June, the range becomes January to March; without it the latest
    // date would stay in June.
    if (!algum || d.Val < primeiro.Val) primeiro = d;
    if (!algum || d.Val > ultimo.Val) ultimo = d;
    algum = true;
  }
  ds.First();
  // Opened in each mode, since ImprimirSalarioBaseProfessor uses it without checking the mode. A
  // class type qualifies when its period overlaps the run's range, an open end included, and the
  // grouping merges repeated periods with the same hour value. With values starting on 1 January
  // and 1 March and a latest vacation start of 15 February, the January value is taken.
  FFuncContratoProf = Kutildb::ExecutarSQL(
      rtl::Format(
          "select C.CODIGOEMPRESA, C.CODIGOFUNCCONTR, C.CODIGOPROFTIPOAULA, TA.DESCRPROFTIPOAULA, FSP.ValorAula from "
          "FUNCCONTRATOPROF C join PROFTIPOAULA TA on TA.CodigoEmpresa = C.CodigoEmpresa and TA.CodigoProfTipoAula "
          "= C.CodigoProfTipoAula join FuncSalarioProf FSP on FSP.CodigoEmpresa = C.CodigoEmpresa and "
          "FSP.CodigoFuncContr = C.CodigoFuncContr and FSP.CodigoProfTipoAula = C.CodigoProfTipoAula and "
          "FSP.DataInicial = (select max(F2.DataInicial) from FuncSalarioProf F2 where F2.CodigoEmpresa = "
          "C.CodigoEmpresa and F2.CodigoFuncContr = C.CodigoFuncContr and F2.CodigoProfTipoAula = "
          "C.CodigoProfTipoAula and F2.DataInicial <= :DataFinal) where (C.DataFinal >= :DataInicial or "
          "C.DataFinal is null) and C.DataInicial <= :DataFinal %s group by C.CODIGOEMPRESA, C.CODIGOFUNCCONTR, "
          "C.CODIGOPROFTIPOAULA, TA.DESCRPROFTIPOAULA, FSP.ValorAula order by 1, 2, 3",
          {filtro}),
      Kutildb::TValoresNomeados{{"DataInicial", Variant(primeiro)}, {"DataFinal", Variant(ultimo)}}, true, false, -1, {},
      nullptr, true);
  // This order allows a range over a whole contract with two values, or over a single class type
  // with three.
  FFuncContratoProf->SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNCCONTR;CODIGOPROFTIPOAULA");

  FTipoContrato = Kutildb::ExecutarSQL(
      "Select CodigoTipoContr, Categoria, ProporcCalculoFeriasDia From TipoContrato", {}, true, false, -1, {},
      nullptr, true);
  FTipoContrato->SetIndexFieldNames("CodigoTipoContr");
}

// ---------------------------------------------------------------- walk

void TkrolORReciboFerias::ImprimirRecibos() {
  auto& ds = Ds();
  ds.First();
  if (ds.IsEmpty()) return;
  // Read only after the empty check, since there is no current row to take it from otherwise.
  FCodigoFuncContr = Col(ixCodigoFuncContr).AsInteger();
  while (FNeof) {
    ImprimirCabecalho();
    FCodigoEvento = Col(ixCodigoEvento).AsInteger();
    // Codes below 5000 are printed as lines; the rest only feed the totals.
    if (FCodigoEvento < 5000) {
      PrepararEvento();
      // PermiteRateio takes no arguments, so company, event and structure code are set on the
      // object before it is asked. An event that may not be divided prints as an ordinary line
      // even for a teacher.
      FEventoEmp->CodigoEmpresa = Col(ixCodigoEmpresa).AsInteger();
      FEventoEmp->CodigoEvento = FCodigoEvento;
      FEventoEmp->CodigoEstrut = Col(ixCodigoEstrut).AsString();
      if (TemCalculoProfessor() && FEventoEmp->PermiteRateio())
        ImprimirEventoProfessor();
      else
        ImprimirEvento();
      ImprimirPlanoSaude();
      ImprimirPensaoJudicial();
    } else if (FControleProfessor == 0 || !TemCalculoProfessor()) {
      // Without teacher amounts the totals come straight from the row.
      CarregarTotais();
    } else if ((FCodigoEvento >= 5020 && FCodigoEvento <= 5023) && FTotalImprimir < 4) {
      // At most four total rows are added per receipt, as many as there are codes from 5020 to
      // 5023. Because SomarTotaisProfessor adds, further rows would inflate the totals;
      // FinalizarRecibo restarts the count.
      ++FTotalImprimir;
      SomarTotaisProfessor();
    }
    // Before the move to the next row, because the footer reads name, company and payment date
    // from the current one.
    AtualizarRodape();
    ds.Next();
    FNeof = !ds.Eof();
    if (RepShowProgress(FRecAtual, FTotalRec)) return;
    RepParam("pAssFunc", FNomeFunc);
    // The end of the data or a new group closes the receipt. The base salary lines go first
    // because the closing fills up the page and prints the footer.
    if (!FNeof || Col(ixGrupo).AsString() != FGrupo) {
      ImprimirSalarioBaseProfessor();
      FinalizarRecibo();
    }
  }
}

void TkrolORReciboFerias::FinalizarRecibo() {
  auto& ds = Ds();
  // The walk already stands on the next receipt's first row, so it steps back and the footer
  // prints with this receipt's data. At the end of the data the cursor is still on the last row.
  if (!ds.Eof()) ds.Prior();
  // Fills the page to its fixed length: with 5 lines used out of 23, 18 blank ones follow. A full
  // page gets none.
  for (int i = FCount + 1; i <= FNItens; ++i) RepPrintSection(12);
  // R0 may still hold a subtotal title from ImprimirTotalQuebra, which would show up in the
  // closing section.
  if (!FDadosBancarios) RepParam("R0", "");
  RepPrintSection(11);
  FTotalImprimir = 0;
  FTotProventos1 = FTotProventos2 = FTotDesconto = FTotLiquido = 0;
  RepEndOfPage(true);
  ++FCountCopia;
  // With two copies, the first closing counts 1 and rewinds to the start of the receipt; the
  // second counts 2 and moves on. A quantity of 0 or less still prints one copy in this walk.
  if (FCountCopia < FpQuantCopia) {
    if (FRegistro == 0)
      ds.First();
    else
      ds.SetRecNo(FRegistro);
    FNeof = !ds.Eof();
    // Emptied just as LerParametros does before the first receipt, because the same group is about
    // to start again.
    FGrupo.clear();
  } else {
    // Makes up for the step back above, and FRegistro then remembers where the next receipt starts
    // so that its copies can return there. Zero stands for the first row.
    ds.Next();
    FCountCopia = 0;
    FRegistro = ds.Eof() ? 0 : ds.RecNo();
  }
  FImprimeCabelhado = true;
}

// Adds the lines a routine is about to print; past the page's lines the
// receipt continues on a new page and the count restarts at 1.
void TkrolORReciboFerias::ContarLinhas(int n) {
  FCount += n;
  // The last line still fits: with 23 lines per page a count of 23 prints here, while 24 opens a
  // new page and the line becomes its first.
  if (FCount > FNItens) {
    ContinuarProximaPagina();
    FCount = 1;
  }
}

// Closes the full page in the middle of a receipt and opens the next one. The totals are not final
// yet, so asterisks take their place; the fields that hold the sums are untouched, and
// AtualizarRodape brings the real figures back.
void TkrolORReciboFerias::ContinuarProximaPagina() {
  const bool simulacao = RepParam("pSimulacao") == "1";
  RepObjProperty("etqSimulacao", "Enabled", std::string(simulacao ? "true" : "False"));
  // The declaration is held back for the last page, and Etiqueta38 is shown in the meantime.
  RepObjProperty("Memorando1", "Enabled", std::string("False"));
  RepObjProperty("Etiqueta38", "Enabled", std::string("True"));
  for (const char* c : {"TotProventos", "TotDesconto", "TotLiquido"}) RepObjCaption(c, "********");
  for (const char* v : {"pTotLiquido", "pTotProventos", "pTotDesconto"}) RepParam(v, "********");
  if (simulacao) {
    // A simulation closes its page with section 14, a normal receipt with section 11.
    RepPrintSection(14);
  } else {
    if (!FDadosBancarios) RepParam("R0", "");
    RepPrintSection(11);
  }
  RepEndOfPage(true);
  // Sections 8 and 9 open the new page before the pending line is printed. ContarLinhas sets the
  // count afterwards, so they take up none of the page's lines.
  RepPrintSection(8);
  RepPrintSection(9);
}
