// The event listings: the walk in the three orderings with groups, subtotals
// and copies, the event rows of the classification and HomologNet listings,
// the current event row and the event classifiers.
#include "DemonstRescisao.h"

#include <algorithm>

#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"

namespace Rescisao {

using rtl::Variant;

namespace {
// Structures that get no line in either listing when the variant sets OmiteEstruturas98. The match
// is on the full eight-character code.
const std::initializer_list<std::string_view> kEstruturasOmitidas = {"98.06.01", "98.06.02", "98.06.03",
                                                                     "98.07.01", "98.07.02", "98.07.03"};
// Provents go to column C2 and deductions to C3. A type outside both tests, such as 0 or 7, leaves
// both columns blank and enters no sum.
bool EhProvento(int tipo) { return tipo == 1 || tipo == 2 || tipo == 4 || tipo == 5; }
bool EhDesconto(int tipo) { return tipo == 3 || tipo == 6; }
}  // namespace

// ---------------------------------------------------------------- walk

bool TDemonstRescisaoBase::FimRescisao() {
  // AnEof holds the opposite of Eof: it is true while a row is left. It is tested first so that
  // the key columns are not compared once the dataset has run out.
  if (!AnEof) return true;
  return Col(ixCodigoEmpresa).AsInteger() != FCodigoEmpresa || Col(ixCodigoFunc).AsInteger() != FCodigoFuncContr ||
         Col(ixComplementar).AsInteger() != FComplementar;
}

// Tells whether the row just reached opens a new group. In the walk FimRescisao has already ruled
// out a change of termination, so there the class or the form field decides.
bool TDemonstRescisaoBase::NovoGrupoRescisao() {
  if (Col(ixCodigoEmpresa).AsInteger() != FCodigoEmpresa || Col(ixCodigoFunc).AsInteger() != FCodigoFuncContr ||
      Col(ixComplementar).AsInteger() != FComplementar)
    return true;
  if (FTipoOrdenacao == 0) {
    const int c = Col(ixClassifRescisao).AsInteger();
    // A zero does not break the group. With classes 3, 0, 5 in a row, the 0 row stays in the group
    // of 3 and the 5 opens the next one; zeros have a group of their own when the pass starts with
    // them.
    return c != FClassifRescisao && c != 0;
  }
  if (FTipoOrdenacao == 1) {
    const int c = Col(ixCampoRescisao).AsInteger();
    return c != FCampoRescisao && c != 0;
  }
  // Any other ordering has no groups, so the termination gets one subtotal, at its end.
  return false;
}

// Closes a group. Nothing prints when both sums are zero, and a side that is zero shows blank
// instead of 0.00.
void TDemonstRescisaoBase::ImprimirSubtotalGrupo() {
  if (FValorProvento + FValorDescont > 0) {
    RepParam("C2", FValorProvento > 0 ? rtl::FormatFloat("#,##0.00", FValorProvento) : "");
    RepParam("C3", FValorDescont > 0 ? rtl::FormatFloat("#,##0.00", FValorDescont) : "");
    if (FVariante.ImprimeSubtotal) ImprimirSecao(18);
  }
  // The sums are cleared even when nothing was printed or the variant has no subtotal line;
  // otherwise this group's amounts would flow into the next one.
  FValorProvento = 0;
  FValorDescont = 0;
  FPrintTotal = false;
}

void TDemonstRescisaoBase::LimparColunasValor() {
  RepParam("C2", "");
  RepParam("C3", "");
}

void TDemonstRescisaoBase::ImprimirCabecalhoPrincipal() {
  RepPrintSection(FVariante.SecaoCabecalhoFuncionario);
  FImprimiuCabecalhoPrincipal = true;
}

// The resets of a termination's opening (and of a class-type pass).
void TDemonstRescisaoBase::AbrirRescisao(bool comTotaisGerais) {
  // Read from the current row, so the dataset must already stand on a row of the termination being
  // opened.
  FDiasTrab = Col(ixDiasTrab).AsInteger();
  FSalBase = FRem = FTotalPro = FTotalDes = FTotalLiq = 0;
  FProventosListados = FDescontosListados = 0;
  // Passing false keeps the general totals gathered so far while the other sums start again.
  if (comTotaisGerais) FTotalGeralProvento = FTotalGeralDescont = 0;
  FEventosMedia.clear();
}

// Limits the class types to one company by the first field of the index and stands on the first of
// them.
void TDemonstRescisaoBase::RangeTipoAula(int empresa) {
  CurTipoAula->SetRange({empresa}, {empresa});
  CurTipoAula->First();
}

// Drives the whole run. The caller must have set AnEof to true if there are rows. Only
// ImprimirRescisao moves the dataset forward here, so FCopia has to be at least 1 for the walk to
// advance.
void TDemonstRescisaoBase::ImprimirEventos(bool homolognet) {
  auto& ds = Ds();
  if (homolognet) {
    curEventoHomolog = Kutildb::ExecutarSQL(
        "SELECT CODIGOEVENTOHOMOLOGNET , DESCREVENTOHOMOLOGNET FROM EVENTOHOMOLOGNET ORDER BY 1", {}, true, false,
        -1, {}, nullptr, true);
    // The field positions are looked up once, because the cursor of form codes stays open for all
    // the terminations of the run.
    ixEventoHomologCODIGOEVENTOHOMOLOGNET = curEventoHomolog->FieldByName("CODIGOEVENTOHOMOLOGNET").Index();
    ixEventoHomologDESCREVENTOHOMOLOGNET = curEventoHomolog->FieldByName("DESCREVENTOHOMOLOGNET").Index();
  }
  // One termination at a time, each copy from its first row again.
  while (AnEof) {
    CarregarRescisaoAtual();
    for (FCopiaCount = 1; FCopiaCount <= FCopia; ++FCopiaCount) {
      // The previous copy left the dataset after the termination's last row, so each copy goes
      // back to the bookmark taken by CarregarRescisaoAtual.
      ds.GotoBookmark(FbookMark);
      ImprimirRescisao(homolognet);
    }
    // The loop ends with the counter one past the last copy (3 for two copies), so it is put back
    // to 1 for whatever reads it between terminations.
    FCopiaCount = 1;
    // Read again from the dataset, since the closing blocks move it after the walk last set the
    // flag.
    AnEof = !ds.Eof();
  }
}

// The termination of the current row becomes the one being printed; its
// hour format and workload are read before any of its lines or form items
// print.
void TDemonstRescisaoBase::CarregarRescisaoAtual() {
  // These three fields are the termination's key. FimRescisao compares each row with them, so they
  // must not change while its rows are being walked.
  FCodigoEmpresa = Col(ixCodigoEmpresa).AsInteger();
  FCodigoFuncContr = Col(ixCodigoFunc).AsInteger();
  FComplementar = Col(ixComplementar).AsInteger();
  FClassifRescisao = Col(ixClassifRescisao).AsInteger();
  FCampoRescisao = Col(ixCampoRescisao).AsInteger();
  FCodigoEventoHomolognet = Col(ixCodigoEventoHomologNet).AsInteger();
  FCargaHorMensal = Col(ixCargaHorMensal).AsInteger();
  FHoraCent = Col(ixHoraCent).AsString();
  if (FVariante.LeArredondaCentHora) FArredondaCentHora = Col(ixArrendCentHora).AsString() == "1";
  // Marks the termination's first row, to which each copy and each class-type pass returns.
  FbookMark = Ds().GetBookmark();
}

// The class-type passes of the termination: a teacher detailed by class type
// is walked once for the events without class-type rows (0), then once per
// class type it has rows of, in code order; every other termination once
// (-1). The events with class-type rows are kept for the teacher modes.
std::vector<int> TDemonstRescisaoBase::PassagensTipoAula() {
  // The set describes one termination. Events left from the previous one would make
  // EventoTemTipoAula answer for the wrong employee.
  FEventosComTipoAula.clear();
  const bool porEvento = ProfessorDetalhadoPorEvento();
  const bool porTipoAula = ProfessorDetalhadoPorTipoAula();
  if (!porEvento && !porTipoAula) return {-1};
  auto& cp = *CurCalculoProf;
  cp.CancelRange();
  // The index starts with company and contract, followed by class type and event. Two values
  // therefore range all the employee's teacher rows, while LinhaNaPassagem gives all four.
  cp.SetRange({FCodigoEmpresa, FCodigoFuncContr}, {FCodigoEmpresa, FCodigoFuncContr});
  // The first entry is the pass that needs no class type: 0 when detailing by class type, -1 when
  // detailing by event, where the loop below just collects the events.
  std::vector<int> passagens = {porTipoAula ? 0 : -1};
  for (cp.First(); !cp.Eof(); cp.Next()) {
    FEventosComTipoAula.insert(cp.FieldByName("CODIGOEVENTO").AsInteger());
    const int tipo = cp.FieldByName("CODIGOPROFTIPOAULA").AsInteger();
    // Each class type enters once, however many events it has. A row of type 0 adds nothing, as 0
    // is already in the list.
    if (porTipoAula && std::find(passagens.begin(), passagens.end(), tipo) == passagens.end())
      passagens.push_back(tipo);
  }
  cp.CancelRange();
  // The first entry is kept out of the sort so that it stays in front. Rows of types 5, 2, 5 give
  // 0, 5, 2 and then 0, 2, 5. With a single entry the range is empty and nothing moves.
  std::sort(passagens.begin() + 1, passagens.end());
  return passagens;
}

// Relies on the set that PassagensTipoAula filled for the current termination, so that method has
// to run first.
bool TDemonstRescisaoBase::EventoTemTipoAula() {
  return FEventosComTipoAula.count(Col(ixCodigoEvento).AsInteger()) > 0;
}

// Whether the current row belongs to the pass; in a class-type pass the
// teacher rows of the row's event and class type are left ranged for the
// row routines.
bool TDemonstRescisaoBase::LinhaNaPassagem() {
  if (FTipoAulaPassagem < 0) return true;
  // Pass 0 takes the events left out of the class-type passes. That includes special totals such
  // as 5020 when they have no teacher rows, so they are summed once.
  if (FTipoAulaPassagem == 0) return !EventoTemTipoAula();
  const Variant emp = Col(ixCodigoEmpresa).AsInteger(), contr = Col(ixCodigoFunc).AsInteger(),
                ev = Col(ixCodigoEvento).AsInteger(), tipo = FTipoAulaPassagem;
  // An event with teacher rows of types 2 and 5 is accepted in both of those passes, each time
  // with the range on its own row, and it is refused in pass 0.
  CurCalculoProf->SetRange({emp, contr, tipo, ev}, {emp, contr, tipo, ev});
  return !CurCalculoProf->IsEmpty();
}

// One termination, whole: the employee header and the resets, the event rows
// (a teacher detailed by class type once per class type, each under its
// title, after its events without class type), then the closing blocks. The
// dataset stands on the termination's first row and is left on the row after
// its last one.
void TDemonstRescisaoBase::ImprimirRescisao(bool homolognet) {
  auto& ds = Ds();
  CalcularValorHora();
  // CarregarEventoAtual sets this flag again when an event qualifies for the listing.
  if (!homolognet) FTemEvento = false;
  if (FVariante.ImprimeCabecalhoFuncionario) ImprimirCabecalhoPrincipal();
  // Done once, before the passes, so the sums run through all the class types of the termination
  // instead of starting again with each.
  AbrirRescisao(true);
  FDiferencasProvento = FDiferencasDesconto = 0;
  // Must come after the key has been loaded and before any row is tested, because it also fills
  // the set of events with class types.
  const std::vector<int> passagens = PassagensTipoAula();
  for (const int passagem : passagens) {
    FTipoAulaPassagem = passagem;
    // Each pass walks the same rows from the start; the one before it ended past the last row.
    ds.GotoBookmark(FbookMark);
    FImpCabClassifica = false;
    FPrintTotal = true;
    // The previous pass left the class and field of its last group here. They are taken from the
    // first row again so that the new pass does not start with a false group change.
    FClassifRescisao = Col(ixClassifRescisao).AsInteger();
    FCampoRescisao = Col(ixCampoRescisao).AsInteger();
    if (passagem > 0) {
      const Variant emp = FCodigoEmpresa, contr = FCodigoFuncContr, tipo = passagem;
      // Ranged by class type without an event, just so that the title can read the description
      // from the first row. LinhaNaPassagem replaces this range at the first row tested.
      CurCalculoProf->SetRange({emp, contr, tipo}, {emp, contr, tipo});
      RepParam("C0", PegarDescricaoTipoAula());
      ImprimirSecao(29);
    }
    if (homolognet) AbrirRescisaoHomologNet();
    FPrint = false;
    // The test is at the bottom because the bookmark stands on a row of this termination, so at
    // least one row is examined.
    for (;;) {
      if (LinhaNaPassagem()) {
        if (homolognet)
          ImprimirEventoHomologNet();
        else
          ImprimirEventoClassificacao();
      }
      ds.Next();
      // Must follow each Next at once, as FimRescisao relies on it to detect the end of the data.
      AnEof = !ds.Eof();
      if (FimRescisao()) {
        // The last group has no following row to trigger its subtotal, so it is closed here. This
        // happens before the next pass, which keeps subtotals separate by class type.
        ImprimirSubtotalGrupo();
        break;
      }
      if (NovoGrupoRescisao()) {
        // A group that was already closed is not closed a second time: ImprimirSubtotalGrupo
        // clears FPrintTotal.
        if (FPrintTotal) ImprimirSubtotalGrupo();
        FImpCabClassifica = false;
        FPrintTotal = true;
        FClassifRescisao = Col(ixClassifRescisao).AsInteger();
        FCampoRescisao = Col(ixCampoRescisao).AsInteger();
      }
    }
  }
  // Ends the class-type mode, so that the closing blocks and any later test of the pass see the
  // termination as a whole.
  FTipoAulaPassagem = -1;
  FPrint = true;

  // Closing sequence of a termination.
  ImprimirSalarioBaseProfessor();
  if (homolognet)
    ImprimirTotalRescisaoHomolognet();
  else
    FinalizarTotalRescisao();
  FPrintTotal = true;
  FImpCabClassifica = false;
  // The walk stopped on the following termination's first row or at the end of the data. The
  // averages and vacation blocks below read this termination's columns, so the dataset steps back
  // first.
  VoltarParaUltimaLinha(ds);
  if (FDemonstMedia || FDemostFaltas) {
    // The averages need their own option and are left out of the HomologNet listing of a
    // reinstatement; the vacation periods print with either option.
    if (FDemonstMedia && !(homolognet && FReintegracao)) ImprimirMedias();
    ImprimirPeriodosFerias();
  }
  if (FVariante.TemDiferencasDissidio) ImprimirDiferencasDissidio();
  if (FPrintInfFunc) Rep()->SetCSLIsPageEnd(true);
  // Undoes the step back. ImprimirEventos then finds the dataset on the next termination's first
  // row, or at the end.
  ds.Next();
  FImprimiuCabecalhoPrincipal = false;
}

// Chooses how the current row prints: 0 is the ordinary line, 1 the teacher detail by event, 2 the
// line of a class type. With -1 no event line prints, though the sums are still made.
int TDemonstRescisaoBase::ModoProfessorDaRescisao() {
  switch (FDetalharEventosProfessores) {
    case 0:
      return 0;
    case 1:
      // A teacher's event without class-type rows falls back to the ordinary line.
      return ProfessorDetalhadoPorEvento() && EventoTemTipoAula() ? 1 : 0;
    case 2:
      // In pass 0 the events have no class type, so they too use the ordinary line.
      return FTipoAulaPassagem > 0 ? 2 : 0;
    default:
      return -1;
  }
}

// The special totals of a termination: the stored totals in the report
// currency, not rounded to cents (the net-pay check cuts them itself).
void TDemonstRescisaoBase::SomarEventoEspecial(int evento, double armazenado) {
  // FValorCotacao is a divisor and must not be zero. With a rate of 2, stored totals of 1000 in
  // event 5021 and 250 in event 5022 add 500 and 125, so FTotalPro ends at 625.
  const double valor = armazenado / FValorCotacao;
  switch (evento) {
    case 5002:
      FSalBase += valor;
      break;
    case 5020:
      FTotalLiq += valor;
      break;
    case 5021:
    case 5022:
      FTotalPro += valor;
      break;
    case 5023:
      FTotalDes += valor;
      break;
    default:
      break;
  }
}

// Runs at the end of a row, after FValorEvento has been set for it. FRem grows from row to row,
// while the other three are overwritten, so the last row processed decides them.
void TDemonstRescisaoBase::AcumularFimLinha() {
  // The column works as a multiplier: 0 leaves the event out of the sum and 1 adds it in full.
  FRem += Col(ixRemunRescisao).AsInteger() * FValorEvento;
  FRemun = ConverterMoeda(Col(ixRemun).AsFloat());
  FAvos = Col(ixAvosFeriasProp).AsInteger();
  FSaldoFGTS = ConverterMoeda(Col(ixSaldoFGTS).AsFloat());
}

// Builds the reference text from the fields loaded by CarregarEventoAtual, which must have run for
// this row; otherwise the procedure, structure and hour format would be those of an earlier event.
std::string TDemonstRescisaoBase::TextoReferencia() {
  return Krolsfuncoes_u::GetReferEvent(FCodigoProced, Col(ixTipoQuebraCaixa).AsInteger(), FReferEvento,
                                       FCodigoEstrut, rtl::IntToStr(FRefEvento_1), "1", FHoraCent,
                                       FArredondaCentHora, Krolsfuncoes_u::Mask, false, true, "0", "0");
}

// ---------------------------------------------------------------- classification listing

void TDemonstRescisaoBase::ImprimirEventoClassificacao() {
  // The division by 60 takes the monthly load as minutes: 10.00 an hour with a load of 13200 gives
  // 10 x 13200 / 60 = 2200.00.
  FValorSal = FValorHoraFunc * FCargaHorMensal / 60;
  // A row refused here leaves no trace: it enters neither the special totals nor the end-of-row
  // sums.
  if (!EventoEntraNaListagem()) return;
  const bool porTipoAula = FTipoAulaPassagem > 0;
  FCodigoEvento = Col(ixCodigoEvento).AsInteger();
  // In a class-type pass the amount is that of the teacher row ranged by LinhaNaPassagem, so the
  // event is split among its class types instead of repeating its full amount in each.
  const double armazenado =
      porTipoAula ? CurCalculoProf->FieldByName("VALOREVENTO").AsFloat() : Col(ixValorEvento).AsFloat();
  FValorEvento = ConverterMoeda(armazenado);
  FReferEvento = porTipoAula ? CurCalculoProf->FieldByName("REFEREVENTO").AsFloat() : Col(ixReferEvento).AsFloat();
  // Comes before the test below because the special totals have codes from 5000 up and would not
  // pass it.
  SomarEventoEspecial(FCodigoEvento, armazenado);

  // An event is listed when its code is below 5000, its converted amount is positive and the bit
  // of its type is on in FTipo.
  if (FCodigoEvento < 5000 && FValorEvento > 0 && Krolsfuncoes_u::BitLigado(FTipo, Col(ixTipoEvento).AsInteger())) {
    CarregarEventoAtual();
    const int classif = Col(ixClassifRescisao).AsInteger();
    // The calculation base shows for classes 13 to 16; elsewhere the column is cleared, so it does
    // not keep the base of an earlier line.
    RepParam("C0", classif >= 13 && classif <= 16 ? rtl::FormatFloat("#,##0.00", FBaseEvento) : "");
    const std::string estrut = Col(ixCodigoEstrut).AsString();
    // Alimony and health-plan events leave reference and amount blank on their own line, as the
    // routines called after it print their detail. Their amounts are still added to the sums
    // below.
    const bool detalhe = EventoEhPensaoJudicial(estrut) || EventoEhPlanoSaude(estrut);
    RepParam("C1", FReferEvento != 0 && !detalhe ? TextoReferencia() : "");
    RepParam("C2", "");
    RepParam("C3", "");
    const std::string valor = rtl::FormatFloat("#,##0.00", FValorEvento);
    if (EhProvento(FTipEvent)) {
      if (!detalhe) RepParam("C2", valor);
      // The same amount feeds two sums: this one is cleared at the end of each group, the next one
      // runs until another termination opens.
      FValorProvento += FValorEvento;
      FProventosListados += FValorEvento;
    } else if (EhDesconto(FTipEvent)) {
      if (!detalhe) RepParam("C3", valor);
      FValorDescont += FValorEvento;
      FDescontosListados += FValorEvento;
    }
    // The events without a classification (INSS, IRRF) make a group of
    // their own: it is titled as such, not by a bare "Classificação:".
    if (FTipoOrdenacao == 0 && !FImpCabClassifica)
      RepObjCaption("EtqClassifica", Col(ixClassifRescisao).IsNull() || classif == 0
                                         ? "Sem classificação"
                                         : "Classificação: [Step_1.ClassifRescisao]");
    ImprimirCabecalhoClassificacao();
    // Tested after the sums, so an omitted structure still counts in the group's subtotal and in
    // the listed totals.
    if (FVariante.OmiteEstruturas98 && Kutil::InStrArray(estrut, kEstruturasOmitidas)) return;
    const int modo = ModoProfessorDaRescisao();
    RepParam("C4", modo == 1 ? "" : rtl::IntToStr(Col(ixCodigoEvento).AsInteger()));
    RepParam("C5", Col(ixDescrEvento).AsString());
    switch (modo) {
      case 0:
        if (FVariante.ImprimeLinhaEventoClassificacao) ImprimirSecao(10);
        // The detail routines follow the event's line, so that the detail appears under it. They
        // are called for each ordinary row; the INSS one returns at once for structures that have
        // no memory.
        ImprimirPlanoSaude();
        ImprimirPensaoJudicial();
        if (FVariante.TemMemoriaCalculo) ImprimirMemoriaCalculoINSS();
        break;
      case 1:
        ImprimirProfessorPorEvento();
        break;
      case 2:
        ImprimirLinhaProfessorTipoAula();
        break;
      default:
        break;
    }
  }
  AcumularFimLinha();
}

// ---------------------------------------------------------------- HomologNet listing

// The opening of a termination (of each class-type pass of a teacher
// detailed by class type) in the HomologNet listing: the expired-vacation
// cursors and the form items over the termination's rows.
void TDemonstRescisaoBase::AbrirRescisaoHomologNet() {
  {
    auto& ds = Ds();
    std::string eventos, periodos;
    Variant valores;
    // A simulation reads its own tables, where the rows also carry the termination and payment
    // dates. Both dates must be in the joins and filters, or rows of other simulations of the same
    // employee would come in.
    if (FSimulado) {
      eventos =
          "SELECT A.CODIGOEMPRESA , A.CodigoFuncContr , RF.DATAINICIAL , A.CODIGOEVENTO , A.REFEREVENTO , "
          "A.VALOREVENTO , A.BASEEVENTO , E.DESCREVENTO , E.TIPOEVENTO , E.CODIGOESTRUT , E.CODIGOPROCED , "
          "E.CLASSIFRESCISAO , E.REFEREVENTO AS EVENTOREFEREVENTO FROM FERIASEVENTOSIMUL A JOIN RECIBOFERIASSIMUL "
          "RF ON RF.CODIGOEMPRESA = A.CODIGOEMPRESA AND RF.CodigoFuncContr = A.CodigoFuncContr AND RF.DATAINICIAL "
          "= A.DATAINICIAL AND RF.DATARESC = A.DATARESC AND RF.DATAPGTORESC = A.DATAPGTORESC AND "
          "RF.DATAINICIALFERIAS = A.DATAINICIALFERIAS";
      // Without the sequence, an event would join each receipt that shares its dates and appear
      // once per receipt.
      if (FVariante.FeriasVencPorSequenciaRecibo) eventos += " AND RF.SEQRECIBOFERIAS = A.SEQRECIBOFERIAS";
      eventos +=
          " JOIN EVENTO E on A.CODIGOEVENTO = E.CODIGOEVENTO WHERE E.CODIGOEVENTOHOMOLOGNET = 30066 AND "
          "A.CODIGOEMPRESA = :pCodigoEmpresa AND A.CodigoFuncContr = :pCodigoFuncContr AND A.DATARESC = "
          ":pDataResc AND A.DATAPGTORESC = :pDataPgtoResc AND RF.TIPORECIBO = 3 ORDER BY A.CODIGOEMPRESA, "
          "A.CodigoFuncContr, A.DATAINICIAL, A.DATARESC, A.DATAPGTORESC, A.CODIGOEVENTO";
      // Takes the acquisition periods that had already ended when the vacation started, with the
      // absences and military service days of each.
      periodos =
          "SELECT A.CODIGOEMPRESA , A.CodigoFuncContr , P.DATAINICIAL , P.DATAFINAL , A.DATAINICIALFERIAS , "
          "A.DIASFERIAS , P.DIASFALTAS , P.DIASSERVMILIT FROM RECIBOFERIASSIMUL A JOIN PERIODOAQUISSIMUL P ON "
          "A.CODIGOEMPRESA = P.CODIGOEMPRESA AND A.CodigoFuncContr = P.CodigoFuncContr AND A.DATAINICIAL = "
          "P.DATAINICIAL AND A.DATARESC = P.DATARESC AND A.DATAPGTORESC = P.DATAPGTORESC WHERE A.TIPORECIBO = 3 "
          "AND A.CODIGOEMPRESA = :pCodigoEmpresa AND A.CodigoFuncContr = :pCodigoFuncContr AND A.DATARESC = "
          ":pDataResc AND A.DATAPGTORESC = :pDataPgtoResc AND P.DATAFINAL < A.DATAINICIALFERIAS ORDER BY "
          "A.CODIGOEMPRESA, A.CodigoFuncContr, P.DATAINICIAL, A.DATARESC, A.DATAPGTORESC";
      // The order follows the parameters in the SQL: company, contract, termination date, payment
      // date. Both queries use the same four, so one array serves them.
      valores = rtl::VarArrayOf({FCodigoEmpresa, FCodigoFuncContr, Variant(Col(ixDataResc).AsDateTime()),
                                 Variant(Col(ixDataPgtoResc).AsDateTime())});
    } else {
      eventos =
          "SELECT A.CODIGOEMPRESA , A.CodigoFuncContr , RF.DATAINICIAL , A.CODIGOEVENTO , A.REFEREVENTO , "
          "A.VALOREVENTO , A.BASEEVENTO , E.DESCREVENTO , E.TIPOEVENTO , E.CODIGOESTRUT , E.CODIGOPROCED , "
          "E.CLASSIFRESCISAO , E.REFEREVENTO AS EVENTOREFEREVENTO FROM FERIASEVENTO A JOIN RECIBOFERIAS RF ON "
          "RF.CODIGOEMPRESA = A.CODIGOEMPRESA AND RF.CodigoFuncContr = A.CodigoFuncContr AND RF.DATAINICIAL = "
          "A.DATAINICIAL AND RF.DATAINICIALFERIAS = A.DATAINICIALFERIAS";
      if (FVariante.FeriasVencPorSequenciaRecibo) eventos += " AND RF.SEQRECIBOFERIAS = A.SEQRECIBOFERIAS";
      eventos +=
          " JOIN EVENTO E on A.CODIGOEVENTO = E.CODIGOEVENTO WHERE E.CODIGOEVENTOHOMOLOGNET = 30066 AND "
          "A.CODIGOEMPRESA = :pCodigoEmpresa AND A.CodigoFuncContr = :pCodigoFuncContr AND RF.TIPORECIBO = 3 "
          "ORDER BY A.CODIGOEMPRESA, A.CodigoFuncContr, A.DATAINICIAL, A.CODIGOEVENTO";
      periodos =
          "SELECT A.CODIGOEMPRESA , A.CodigoFuncContr , P.DATAINICIAL , P.DATAFINAL , A.DATAINICIALFERIAS , "
          "A.DIASFERIAS , P.DIASFALTAS , P.DIASSERVMILIT FROM RECIBOFERIAS A JOIN PERIODOAQUIS P ON "
          "A.CODIGOEMPRESA = P.CODIGOEMPRESA AND A.CodigoFuncContr = P.CodigoFuncContr AND A.DATAINICIAL = "
          "P.DATAINICIAL WHERE A.TIPORECIBO = 3 AND A.CODIGOEMPRESA = :pCodigoEmpresa AND A.CodigoFuncContr = "
          ":pCodigoFuncContr AND P.DATAFINAL < A.DATAINICIALFERIAS ORDER BY A.CODIGOEMPRESA, A.CodigoFuncContr, "
          "P.DATAINICIAL";
      // The queries on the real tables have no date parameters, so two values are enough.
      valores = rtl::VarArrayOf({FCodigoEmpresa, FCodigoFuncContr});
    }
    // The cursors are opened for the first termination and afterwards just refreshed with new
    // values. The refresh keeps the first SQL text, so FSimulado and the variant must stay the
    // same for the whole run.
    if (!curFeriasEventoVenc) {
      curFeriasEventoVenc = Kutildb::ExecutarSQL(eventos, valores, true, false, -1, {}, nullptr, true);
      curPeriodoAquis = Kutildb::ExecutarSQL(periodos, valores, true, false, -1, {}, nullptr, true);
    } else {
      Kutildb::RefreshSQL(curFeriasEventoVenc, valores, true);
      Kutildb::RefreshSQL(curPeriodoAquis, valores, true);
    }
    FMapEvVenc = &curFeriasEventoVenc->PegarMapeamento<TMapFerVenc>();
    FMapPerAquis = &curPeriodoAquis->PegarMapeamento<TMapPerAquis>();

    // The form items walk exactly the termination's rows; the listing then
    // goes on from the row it stood on.
    const Db::TBookmark linhaAtual = ds.GetBookmark();
    // The filter is switched off while its text changes, so the dataset is not filtered by the
    // previous termination's key in between.
    ds.SetFiltered(false);
    ds.SetFilter(" CODIGOEMPRESA = " + rtl::IntToStr(FCodigoEmpresa) + " and CODIGOFUNCCONTR = " +
                 rtl::IntToStr(FCodigoFuncContr) + " and COMPLEMENTAR = " + rtl::IntToStr(FComplementar));
    ds.SetFiltered(true);
    struct Reposicionar {
      TDemonstRescisaoBase& self;
      Db::TkClientDataSet& ds;
      Db::TBookmark linha;
      // Runs on leaving the block, also through an exception. The filter goes first so that the
      // bookmark is sought among all the rows. The group sums and title mark are cleared because
      // the form items may have used them, and the listing's first group must start from zero.
      ~Reposicionar() {
        ds.SetFiltered(false);
        ds.GotoBookmark(linha);
        self.FImpCabClassifica = false;
        self.FValorDescont = 0;
        self.FValorProvento = 0;
      }
    } reposicionar{*this, ds, linhaAtual};
    CarregarFaltasRescisao();
    MontarRubricasProventos();
    MontarRubricasDeducoes();
  }
}

void TDemonstRescisaoBase::ImprimirEventoHomologNet() {
  // Every row passes through here for the special totals, but a line prints just for events
  // without a form code; the others belong to the form items built when the termination opened.
  FCodigoEvento = Col(ixCodigoEvento).AsInteger();
  if (FTipoAulaPassagem > 0) {
    FValorEvento = ConverterMoeda(CurCalculoProf->FieldByName("VALOREVENTO").AsFloat());
    FReferEvento = CurCalculoProf->FieldByName("REFEREVENTO").AsFloat();
    SomarEventoEspecial(FCodigoEvento, Col(ixValorEvento).AsFloat());
  } else {
    FValorEvento = ConverterMoeda(Col(ixValorEvento).AsFloat());
    FReferEvento = Col(ixReferEvento).AsFloat();
    SomarEventoEspecial(FCodigoEvento, Col(ixValorEvento).AsFloat());
  }

  if (FCodigoEvento < 5000 && FValorEvento > 0 && Krolsfuncoes_u::BitLigado(FTipo, Col(ixTipoEvento).AsInteger())) {
    CarregarEventoAtual();
    if (Col(ixCodigoEventoHomologNet).IsNull()) {
      RepObjCaption("EtqClassifica", "Eventos Não Listados na Rescisão");
      ImprimirCabecalhoClassificacao();
      // Here the test comes before the sums, so an omitted structure enters neither the group's
      // subtotal nor the general totals.
      if (FVariante.OmiteEstruturas98 && Kutil::InStrArray(FCodigoEstrut, kEstruturasOmitidas)) return;
      const int classif = Col(ixClassifRescisao).AsInteger();
      RepParam("C0", classif >= 13 && classif <= 16 ? rtl::FormatFloat("#,##0.00", FBaseEvento) : "");
      RepParam("C1", FReferEvento != 0 ? TextoReferencia() : "");
      RepParam("C2", "");
      RepParam("C3", "");
      const std::string valor = rtl::FormatFloat("#,##0.00", FValorEvento);
      // The events without a form code are printed provents and deductions
      // of the listing too: the totals block adds them to the items'.
      if (EhProvento(FTipEvent)) {
        RepParam("C2", valor);
        FValorProvento += FValorEvento;
        // The general totals were zeroed once at the termination's opening, so these amounts add
        // to what is already there and go on through all the class-type passes.
        FTotalGeralProvento += FValorEvento;
      } else if (EhDesconto(FTipEvent)) {
        RepParam("C3", valor);
        FValorDescont += FValorEvento;
        FTotalGeralDescont += FValorEvento;
      }
      const int modo = ModoProfessorDaRescisao();
      RepParam("C4", modo == 1 ? "" : rtl::IntToStr(FCodigoEvento));
      RepParam("C5", Col(ixDescrEvento).AsString());
      switch (modo) {
        case 0:
          ImprimirSecao(10);
          break;
        case 1:
          ImprimirProfessorPorEventoHomologNet();
          break;
        case 2:
          ImprimirLinhaProfessorTipoAula();
          break;
        default:
          break;
      }
      FPrintTotal = true;
    }
  }
  AcumularFimLinha();
}

// ---------------------------------------------------------------- current event and classifiers

void TDemonstRescisaoBase::CarregarEventoAtual() {
  const std::string estrut = Col(ixCodigoEstrut).AsString();
  // The amounts and references of these two structures add up over the rows; this method does not
  // clear them.
  if (estrut == "01.01.04.01" || estrut == "01.01.05.01") {
    FValEventoProf += ConverterMoeda(Col(ixValorEvento).AsFloat());
    FRefEventoProf += Col(ixReferEvento).AsFloat();
  }
  FCodigoProced = Col(ixCodigoProced).AsInteger();
  FCodigoEstrut = estrut;
  FBaseEvento = ConverterMoeda(Col(ixBaseEvento).AsFloat());
  FReferEvento = Col(ixReferEvento).AsFloat();
  FTipEvent = Col(ixTipoEvento).AsInteger();
  FRefEvento_1 = Col(ixReferEvento_1).AsInteger();
  FHoraCent = Col(ixHoraCent).AsString();
  if (FVariante.LeArredondaCentHora) FArredondaCentHora = Col(ixArrendCentHora).AsString() == "1";
  CalcularValorHora();
  FTemEvento = true;
  // Events of these procedures are noted for the averages block. FCodigoEvento is what gets
  // recorded, so the row routines set it before calling this method.
  switch (FCodigoProced) {
    case 23:
    case 24:
    case 25:
    case 26:
    case 48:
    case 49:
    case 89:
    case 92:
      AdicionarEventoMedia(FCodigoEvento);
      FTemEventoMedias = true;
      break;
    default:
      break;
  }
}

// True when the detail by bracket was asked for and the structure is one of the two listed.
// ImprimirMemoriaCalculoINSS uses it as its entry test.
bool TDemonstRescisaoBase::EventoTemMemoriaINSS(const std::string& codigoEstrut) const {
  return FDetalharFaixaINSS && Kutil::InStrArray(codigoEstrut, {"98.02.01", "98.02.04"});
}

bool TDemonstRescisaoBase::EventoEhPensaoJudicial(const std::string& codigoEstrut) const {
  // With any other control value these structures are treated as ordinary events, with reference
  // and amount on their own line.
  return FControlePensaoJudicial == 1 &&
         Kutil::InStrArray(codigoEstrut, {"97.02.01", "97.02.03", "97.02.04", "97.02.05"});
}

bool TDemonstRescisaoBase::EventoEhPlanoSaude(const std::string& codigoEstrut) const {
  // Below level 2 the health plan has no detail, so its events keep their amount on the ordinary
  // line.
  if (FControlePlanoSaude < 2) return false;
  // "97.09.01" .. "97.09.14"
  if (codigoEstrut.size() != 8 || codigoEstrut.compare(0, 6, "97.09.") != 0) return false;
  // Text that is not a number becomes 0 and is refused. 97.09.07 gives 7 and passes, while
  // 97.09.00 and 97.09.15 fall outside 1 to 14. The digit test below also refuses a sign or a
  // space, which the conversion might accept.
  const int n = rtl::StrToIntDef(codigoEstrut.substr(6), 0);
  return codigoEstrut[6] >= '0' && codigoEstrut[6] <= '1' && n >= 1 && n <= 14;
}

// Each ordering leaves out one value of its own grouping column: class 17 by classification, field
// 1 by form field. The other orderings list everything.
bool TDemonstRescisaoBase::EventoEntraNaListagem() {
  if (FTipoOrdenacao == 0) return Col(ixClassifRescisao).AsInteger() != 17;
  if (FTipoOrdenacao == 1) return Col(ixCampoRescisao).AsInteger() != 1;
  return true;
}

std::string TDemonstRescisaoBase::PegarDescricaoEvento(int codigoEvento) {
  // The cursor is opened at the first request and refreshed for later codes. A code that is not in
  // the register gives an empty text.
  if (!cDescrEvento)
    cDescrEvento = Kutildb::ExecutarSQL(
        "select DescrEvento,       ReferEvento  from Evento where CodigoEvento = :pCodigoEvento order by 1",
        Variant(codigoEvento), true, false, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(cDescrEvento, Variant(codigoEvento), true);
  return cDescrEvento->IsEmpty() ? std::string() : cDescrEvento->Fields(0).AsString();
}

void TDemonstRescisaoBase::ImprimirMemoriaCalculoINSS() {
  if (!EventoTemMemoriaINSS(Col(ixCodigoEstrut).AsString())) return;
  // The caption objects of the line print two points larger while the memory
  // lines print.
  std::vector<std::pair<Krwclass::TkpqObjeto*, int>> fontes;
  // If the report has no section 10, there is nothing to enlarge and the memory lines still print.
  if (auto* secao = Rep()->GetSections(10)) {
    for (auto* obj : secao->Objects()) {
      if (obj->FontSize > 0) {
        fontes.emplace_back(obj, obj->FontSize);
        obj->FontSize += 2;
      }
    }
  }
  // Puts the sizes back on any exit. Without it each event would enlarge the same objects again,
  // 10 to 12 and then 14, and the ordinary lines sharing section 10 would grow with them.
  struct Restaurar {
    std::vector<std::pair<Krwclass::TkpqObjeto*, int>>& fontes;
    Db::TkClientDataSet& cur;
    ~Restaurar() {
      for (auto& [obj, tamanho] : fontes) obj->FontSize = tamanho;
      cur.CancelRange();
    }
  } restaurar{fontes, *curMemoriaCalc};
  const Variant emp = Col(ixCodigoEmpresa).AsInteger(), contr = Col(ixCodigoFunc).AsInteger(),
                ev = Col(ixCodigoEvento).AsInteger();
  // Leaves just this event's memory rows in view. With none, the loop prints nothing and the range
  // is still cancelled on the way out.
  curMemoriaCalc->SetRange({emp, contr, ev}, {emp, contr, ev});
  for (curMemoriaCalc->First(); !curMemoriaCalc->Eof(); curMemoriaCalc->Next()) {
    // The section is the one used by the event lines, so the columns still hold the event just
    // printed and are blanked before the formula goes into C5.
    for (const char* c : {"C0", "C1", "C2", "C3", "C4", "C5"}) RepParam(c, "");
    RepParam("C5", rtl::IntToStr(curMemoriaCalc->RecNo()) + " - " +
                       rtl::StringReplace(curMemoriaCalc->FieldByName("DESCFORMULA").AsString(), "|", "",
                                          {rtl::rfReplaceAll}));
    RepPrintSection(10);
  }
}

// ---------------------------------------------------------------- teacher tests

bool TDemonstRescisaoBase::ProfessorDetalhadoPorEvento() {
  // The checks go from cheap to costly, and the test for an open cursor must precede the search.
  // This mode needs option 1 and the class-type mode option 2, so the two cannot both be true.
  if (!FVariante.DetalhaProfessorPorTipoAula || FDetalharEventosProfessores != 1 || !CurProf) return false;
  return CurProf->FindKey({Col(ixCodigoEmpresa).AsInteger(), Col(ixCodigoFunc).AsInteger()});
}

bool TDemonstRescisaoBase::ProfessorDetalhadoPorTipoAula() {
  if (!FVariante.DetalhaProfessorPorTipoAula || FDetalharEventosProfessores != 2 || !CurProf) return false;
  // The search goes by the current row's key, so the dataset must stand on the termination in
  // question. It also moves CurProf to the teacher found.
  return CurProf->FindKey({Col(ixCodigoEmpresa).AsInteger(), Col(ixCodigoFunc).AsInteger()});
}

// Describes the class type of the row CurCalculoProf stands on, so the range of the pass must be
// set before the call.
std::string TDemonstRescisaoBase::PegarDescricaoTipoAula() {
  std::string texto = CurCalculoProf->FieldByName("DESCRPROFTIPOAULA").AsString();
  // The hourly value is rounded to two places before it is formatted: 18.756 shows as 18.76.
  if (FPDetalharValorHora)
    texto += "  (Valor Hora : " +
             rtl::FormatFloat("#,##0.00", Kutil::RoundValor(CurCalculoProf->FieldByName("VALORAULA").AsFloat(), 2)) +
             ")";
  return texto;
}

}  // namespace Rescisao
