// The averages block of a termination: the engine run, the walk over its
// options by averaged event, class type and union exception, and the table
// printers.
//
// Decisions on points the callers leave open:
// - The listings call the block with the main dataset already on the
//   termination's own last row, so the block reads that row and does not
//   step back and forth: a step back would read the previous termination's
//   values for a termination of one row, and at the dataset's first row the
//   step forward would skip a row.
// - Switching a termination with class-type values to the class-type mode
//   holds for its averages only; the listings keep the run's teacher mode.
// - The discarded options of an event are taken source event by source
//   event in the order the engine lists them.
// - The table has 13 columns: when an option uses more than 13 months, the
//   oldest ones get no column (the last 13 end with the termination's own
//   month) but are still summed into its totals.
// - The hour value of an employee without a monthly load is 0.
#include <algorithm>
#include <cmath>

#include "DemonstRescisao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace Rescisao {

using Krolconsultamedia::TkMediaCalculo;
using Krolconsultamedia::TkMediaCompetenciaValor;
using rtl::Variant;

namespace {
// Guards the calls to front() on the month list; an option without months gets headings and period
// lines at most, no table.
bool ComCompetencias(const TkMediaCalculo& m) { return !m.Competencias.empty(); }
// The kind of average is read off the runtime type of the first month. An option without months
// answers false, which callers must not take to mean hours, so they test ComCompetencias first or
// keep the previous FMediaValor.
bool EhMediaValor(const TkMediaCalculo& m) {
  return ComCompetencias(m) && dynamic_cast<const TkMediaCompetenciaValor*>(m.Competencias.front().get());
}
// A class type below 1 means no filter: mode 0 passes 0 and so accepts the options of all class
// types.
bool DoTipoAula(const TkMediaCalculo& m, int codigoProfTipoAula) {
  return codigoProfTipoAula < 1 || m.CodigoProfTipoAula == codigoProfTipoAula;
}
// Characters of a UTF-8 text.
size_t Caracteres(const std::string& texto) {
  size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so "é", stored as C3
  // A9, counts as one character. Using size() instead would break accented captions too early.
  for (unsigned char c : texto) n += (c & 0xC0) != 0x80;
  return n;
}
// The words of a text on lines of at most `largura` characters (a longer
// word keeps a line of its own); one line when the width is unknown.
std::vector<std::string> QuebrarTexto(const std::string& texto, int largura) {
  std::vector<std::string> linhas;
  if (largura <= 0 || Caracteres(texto) <= static_cast<size_t>(largura)) return {texto};
  std::string linha;
  size_t inicio = 0;
  // The bound includes size() so that the last word, which has no space after it, goes through the
  // same path; fim + 1 then passes size() and ends the loop.
  while (inicio <= texto.size()) {
    size_t fim = texto.find(' ', inicio);
    if (fim == std::string::npos) fim = texto.size();
    const std::string palavra = texto.substr(inicio, fim - inicio);
    // Runs of spaces produce empty words; skipping them leaves one space between words on the
    // wrapped lines.
    if (!palavra.empty()) {
      // The 1 is the joining space. With a width of 10, "Fator de" (8) plus "correção" (8) would
      // need 17, so "correção" starts a new line. The test on linha lets a word longer than the
      // width stand alone without an empty line before it.
      if (!linha.empty() && Caracteres(linha) + 1 + Caracteres(palavra) > static_cast<size_t>(largura)) {
        linhas.push_back(linha);
        linha.clear();
      }
      linha += (linha.empty() ? "" : " ") + palavra;
    }
    inicio = fim + 1;
  }
  // A text made of spaces alone still yields one empty line, so the result has at least one
  // element and ImprimirTabelaMedia can call front() without a check.
  if (!linha.empty() || linhas.empty()) linhas.push_back(linha);
  return linhas;
}
}  // namespace

// Returns 0 for a label the layout does not have; QuebrarTexto reads 0 as unknown width and leaves
// the caption on one line.
int TDemonstRescisaoBase::LarguraObjeto(const std::string& nome) const {
  auto* objeto = Rep()->LabelByName(nome);
  return objeto != nullptr ? objeto->Def().Width : 0;
}

// Each pair is a section number and how many of its lines must fit. Callers list a heading
// together with what follows it, so that the two are not split by a page break.
bool TDemonstRescisaoBase::Cabe(std::initializer_list<Krwclass::TSecaoLinhas> secoes) {
  return Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>(secoes));
}

// ---------------------------------------------------------------- cursors

void TDemonstRescisaoBase::AbrirCursorExcecoesMedia() {
  // An empty main dataset binds union 0 instead of reading a field of a missing row. The query is
  // created on the first call and rebound to the current union afterwards.
  const Variant sindicato = Ds().IsEmpty() ? 0 : Ds().FieldByName("CodigoSind").AsInteger();
  if (!curExcecoes)
    curExcecoes = Kutildb::ExecutarSQL(
        "select distinct MESESMEDIA from SINDEXCECAOMEDIADET where CODIGOSIND = :CODIGOSIND ", sindicato, true,
        true, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(curExcecoes, sindicato, true);
}

// Keeps two cursors on the current termination: event totals, and values by class type. Their sort
// columns are the keys PrepararValoresMedia hands to FindKey, and both repeat the same
// CodigoProced list, so a change to one list belongs in the other as well.
void TDemonstRescisaoBase::AbrirCursorEventosMedia() {
  const Variant valores = rtl::VarArrayOf({FCodigoEmpresa, FCodigoFuncContr, FComplementar});
  if (!curEventosMedia)
    curEventosMedia = Kutildb::ExecutarSQL(
        "select RE.CODIGOEVENTO , RE.VALOREVENTO from RESCISAOEVENTO RE join EVENTO E on E.CodigoEvento = "
        "RE.CodigoEvento and E.CodigoProced in (23,24,25,26,48,49,89,92) where RE.CODIGOEMPRESA = :CodigoEmpresa "
        "and RE.CODIGOFUNCCONTR = :CODIGOFUNCCONTR and RE.COMPLEMENTAR = :Complementar order by 1",
        valores, true, false, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(curEventosMedia, valores, true);
  // Whether this cursor has rows also decides the mode: ImprimirMedias moves from mode 0 to mode 2
  // when it is not empty.
  if (!curEventosMediaProf)
    curEventosMediaProf = Kutildb::ExecutarSQL(
        "select CP.CODIGOEVENTO , CP.CODIGOPROFTIPOAULA , CP.VALOREVENTO from RESCISAOEVENTO RE join EVENTO E on "
        "E.CodigoEvento = RE.CodigoEvento and E.CodigoProced in (23,24,25,26,48,49,89,92) join CALCULOPROF CP on "
        "CP.CodigoEmpresa = RE.CodigoEmpresa and CP.CodigoFuncContr = RE.CodigoFuncContr and CP.Complementar = "
        "RE.Complementar where RE.CODIGOEMPRESA = :CodigoEmpresa and RE.CODIGOFUNCCONTR = :CODIGOFUNCCONTR and "
        "RE.COMPLEMENTAR = :Complementar order by 1, 2",
        valores, true, false, -1, {}, nullptr, true);
  else
    Kutildb::RefreshSQL(curEventosMediaProf, valores, true);
}

// ---------------------------------------------------------------- the block

Krolconsultamedia::TkListaMediaCalculo* TDemonstRescisaoBase::PegarListaMedias(int codigoEvento) const {
  // No engine result has been stored yet, so there is nothing to look up; callers treat null as an
  // event without averages.
  if (!FEventoMediaCalculo) return nullptr;
  int chave = codigoEvento;
  // The map has two key schemes. Either the event code is the key itself, or the key is the hash
  // that the comparer derives from company, contract and event. Setting the variant flag against
  // the scheme the engine used makes lookups miss.
  if (!FVariante.MediasPorCodigoEvento) {
    Krolconsultamedia::TKeyMediaComparer comparador;
    comparador.SetCodigoEmpresa(FCodigoEmpresa);
    comparador.SetCodigoFuncContr(FCodigoFuncContr);
    comparador.SetCodigoEvento(codigoEvento);
    chave = comparador.GetHashCode(comparador.RetornaRecordChave());
  }
  // find leaves the map unchanged for an unknown event, where operator[] would insert an empty
  // list. The returned pointer belongs to FEventoMediaCalculo and is valid until that map is
  // replaced by the next run.
  auto it = FEventoMediaCalculo->find(chave);
  return it == FEventoMediaCalculo->end() ? nullptr : &it->second;
}

void TDemonstRescisaoBase::ImprimirMedias() {
  // One-shot flag: it is cleared at the end of this method, so a further call prints nothing until
  // the flag is set again.
  if (!FTemEventoMedias) return;
  AbrirCursorPeriodoAquisitivo();
  auto& ds = Ds();
  const Db::TBookmark linha = ds.GetBookmark();
  const int modoDaExecucao = FDetalharEventosProfessores;
  // Restores the shared state in a destructor, so that it also happens when the engine or a query
  // throws. The callers go on reading the main dataset and the run's own mode afterwards, hence
  // the bookmark and the saved mode.
  struct Restaurar {
    TDemonstRescisaoBase& self;
    Db::TBookmark linha;
    int modo;
    ~Restaurar() {
      self.FConsultaMedia.reset();
      self.FDetalharEventosProfessores = modo;
      self.Ds().GotoBookmark(linha);
    }
  } restaurar{*this, linha, modoDaExecucao};

  FConsultaMedia = Krolconsultamedia::TrolOConsultaMedia::Create(Avisos.get());
  // Both pointers refer into the map of the previous termination, so they are cleared along with
  // it.
  FListaMedias = nullptr;
  FMediaCalculo = nullptr;
  FEventoMediaCalculo.reset();
  const rtl::TDateTime dataResc = rtl::DateOf(Col(ixDataResc).AsDateTime());
  // The acquisition period running at the termination: the period line of an
  // option the engine gives no period of its own shows its start.
  {
    auto periodo = Kutildb::ExecutarSQL(
        "select max(DataInicial) from PeriodoAquis where CodigoEmpresa = :pCodigoEmpresa and CodigoFuncContr = "
        ":pCodigoFuncContr and DataInicial <= :pDataResc and DataFinal >= :pDataResc",
        rtl::VarArrayOf({FCodigoEmpresa, FCodigoFuncContr, Variant(dataResc)}), true, false, -1, {}, nullptr, true);
    // max() without grouping returns a row even when no period matches, so the null test is what
    // catches that case. A start of 0 makes ImprimirPeriodoMedia print a blank date.
    FInicioPeriodoAquisRescisao =
        periodo->IsEmpty() || periodo->Fields(0).IsNull() ? rtl::TDateTime(0) : periodo->Fields(0).AsDateTime();
  }
  // Handed to the call below and read after it for DivisorProporcional, so the start date has to
  // be computed before the engine is configured.
  bool proporcional = false;
  const rtl::TDateTime inicio = Krolconsultamedia::CalcularDataInicialRescisao(
      FCodigoEmpresa, FCodigoFuncContr, dataResc, Col(ixDataAdm).AsDateTime(), proporcional);
  auto& motor = *FConsultaMedia;
  motor.TipoCalculo = FComplementar == 1 ? 60 : 61;
  // The reference month is its first day while DataFinal keeps the exact day: a termination on
  // 17/05 runs with 01/05 here and 17/05 there.
  motor.Competencia = rtl::StartOfTheMonth(dataResc);
  motor.DataInicial = inicio;
  motor.DataFinal = dataResc;
  motor.DataPgto = Col(ixDataPgtoResc).AsDateTime();
  motor.DataPgto2 = Col(ixDataPgtoResc).AsDateTime();
  motor.DivisorProporcional = proporcional;
  motor.CodigoEmpresa = rtl::IntToStr(FCodigoEmpresa);
  motor.CodigoFuncContr = rtl::IntToStr(FCodigoFuncContr);
  motor.TipoRescisao = Col(ixTipoRescisao).AsInteger();
  motor.Complementar = static_cast<int16_t>(FComplementar);
  // One of the three conditions is enough to run on simulated data: the variant's fixed setting, a
  // simulation or a reinstatement.
  motor.DadosSimulados = FVariante.MediasSempreSimuladas || FSimulado || FReintegracao;
  motor.CodigoPerCalculo = 0;
  motor.CodigoProfTipoAula = 0;
  motor.ValorHoraInformado = 0;
  // Requested whatever the print mode is. ImprimirListaMedias picks the entries with Utilizada
  // false out of the same lists, so modes 1 to 4 depend on this.
  motor.GerarDescartadas = true;
  motor.Executar();
  FEventoMediaCalculo = motor.RetirarEventoMediaCalculo();

  auto* prof = GetParams().ParamUnCheck("pDetalharEventosProfessores");
  // Read from the parameter again for this termination; an absent parameter counts as mode 0.
  FDetalharEventosProfessores = prof != nullptr ? prof->GetAsInteger() : 0;
  RangeTipoAula(Col(ixCodigoEmpresa).AsInteger());
  // An explicitly chosen mode 1 or 2 is kept. The cursors must be refreshed before the emptiness
  // test, or it would look at the previous termination's rows.
  if (FDetalharEventosProfessores == 0) {
    AbrirCursorEventosMedia();
    if (!curEventosMediaProf->IsEmpty()) FDetalharEventosProfessores = 2;
  }
  FImprimiuMedias = false;
  // Mode 2 goes through the class types outside and the events inside. Modes 0 and 1 make one pass
  // with class type 0; mode 1 then walks the class types within each event in
  // ImprimirEventosMedia.
  if (FDetalharEventosProfessores == 2) {
    for (CurTipoAula->First(); !CurTipoAula->Eof(); CurTipoAula->Next()) {
      // Reset per class type, so its title appears once, ahead of the first event printed under
      // it.
      FImprimiuTituloProf = false;
      ImprimirOpcoesMedia(CurTipoAula->FieldByName("CodigoProfTipoAula").AsInteger());
    }
  } else {
    ImprimirOpcoesMedia(0);
  }
  // The note on italics makes sense only after some event had options, and it is dropped when its
  // line does not fit on the page.
  if (FImprimiuMedias) {
    RepParam("C0", "Obs: Colunas de média em itálico são de competências não utilizadas.");
    if (Cabe({{24, 1}})) RepPrintSection(24);
  }
  FTemEventoMedias = false;
}

void TDemonstRescisaoBase::ImprimirOpcoesMedia(int codigoProfTipoAula) {
  Rep()->SetCSLIsPageEnd(true);
  // Runs one pass over all events for each month count of the union's exceptions. With exceptions
  // of 6 and 12 months, the discarded options come as a 6-month group and then a 12-month group.
  auto porExcecao = [&](bool detalhar) {
    AbrirCursorExcecoesMedia();
    for (curExcecoes->First(); !curExcecoes->Eof(); curExcecoes->Next())
      ImprimirEventosMedia(codigoProfTipoAula, false, true, detalhar,
                           curExcecoes->FieldByName("MesesMedia").AsInteger());
  };
  // Mode 0 prints the used options alone. Modes 1 and 3 print discarded and used options together,
  // event by event; modes 2 and 4 print the used options of all events first and the discarded
  // ones in groups after them. Modes 3 and 4 add the month tables of the discarded options.
  // Another value prints nothing.
  switch (FImprimirMediasNaoUtilizadas) {
    case 0:
      ImprimirEventosMedia(codigoProfTipoAula, true, false, false, 0);
      break;
    case 1:
      ImprimirEventosMedia(codigoProfTipoAula, true, true, false, 0);
      break;
    case 2:
      ImprimirEventosMedia(codigoProfTipoAula, true, false, false, 0);
      porExcecao(false);
      break;
    case 3:
      ImprimirEventosMedia(codigoProfTipoAula, true, true, true, 0);
      break;
    case 4:
      ImprimirEventosMedia(codigoProfTipoAula, true, false, false, 0);
      porExcecao(true);
      break;
    default:
      break;
  }
}

void TDemonstRescisaoBase::ImprimirEventosMedia(int codigoProfTipoAula, bool usadas, bool descartadas,
                                                bool detalharDescartadas, int meses) {
  FPrintInfFunc = true;
  // Reset per pass, so in modes 2 and 4 each month-count group gets a heading of its own.
  FImprimiuCabNaoUtilizadas = false;
  if (usadas) {
    RepParam("C0", "Eventos de Médias");
    ImprimirSecao(22);
  }
  for (const int e : FEventosMedia) {
    FListaMedias = PegarListaMedias(e);
    if (FListaMedias == nullptr || FListaMedias->empty()) continue;
    // ImprimirCabecalhoEventoMedia reads FMediaCalculo before the loop over the used options has
    // chosen one, so it must already point at some option of this event.
    FMediaCalculo = FListaMedias->front().get();
    // In mode 1 ImprimirMediasEvento runs once per class type and resets FImprimiuCabEvento each
    // time; this second flag, reset per event, keeps the event heading from being repeated for
    // every class type.
    FImprimiuTituloEvento = false;
    if (FDetalharEventosProfessores == 1) {
      for (CurTipoAula->First(); !CurTipoAula->Eof(); CurTipoAula->Next()) {
        FImprimiuTituloProf = false;
        const int tipoAula = CurTipoAula->FieldByName("CodigoProfTipoAula").AsInteger();
        // Class types for which the event has no option are left out before any heading is
        // printed.
        if (LocalizarMediaEventoTipoAula(tipoAula, e))
          ImprimirMediasEvento(e, tipoAula, usadas, descartadas, detalharDescartadas, meses);
      }
    } else {
      ImprimirMediasEvento(e, codigoProfTipoAula, usadas, descartadas, detalharDescartadas, meses);
    }
    FImprimiuMedias = true;
  }
}

// In mode 0 the summary describes the option FMediaCalculo already points to. In the other modes
// it moves FMediaCalculo to the first used option of the class type, and prints nothing when there
// is none.
void TDemonstRescisaoBase::ImprimirResumoPrimeiraUtilizada(int codigoProfTipoAula) {
  if (FDetalharEventosProfessores == 0) {
    ImprimirResumoMedia();
    return;
  }
  for (auto& m : *FListaMedias) {
    if (m->Utilizada && m->CodigoProfTipoAula == codigoProfTipoAula) {
      FMediaCalculo = m.get();
      ImprimirResumoMedia();
      return;
    }
  }
}

// Prints one event for one class type: the discarded options first, then the used ones. Both parts
// share the grand totals and the heading flag.
void TDemonstRescisaoBase::ImprimirMediasEvento(int codigoEvento, int codigoProfTipoAula, bool usadas,
                                                bool descartadas, bool detalharDescartadas, int meses) {
  FListaMedias = PegarListaMedias(codigoEvento);
  if (FListaMedias == nullptr) return;
  // Also moves FMediaCalculo to an option of this class type, from which the heading takes its
  // texts and value.
  if (codigoProfTipoAula > 0 && !LocalizarMediaTipoAula(codigoProfTipoAula)) return;
  FImprimiuCabEvento = false;
  // In modes 1 and 3 the exception month counts are walked here, inside the event. In modes 2 and
  // 4 ImprimirOpcoesMedia walks them and passes the current one in meses.
  const bool porExcecao = FImprimirMediasNaoUtilizadas == 1 || FImprimirMediasNaoUtilizadas == 3;
  if (descartadas) {
    LimparTotaisMedia();
    // Reset before the exception loop, not inside ImprimirListaMedias, so the subtitle appears
    // once per event and class type however many month counts follow.
    AImprimiuSubTituloNaoUtilizada = false;
    if (porExcecao) {
      AbrirCursorExcecoesMedia();
      for (curExcecoes->First(); !curExcecoes->Eof(); curExcecoes->Next())
        ImprimirListaMedias(codigoProfTipoAula, detalharDescartadas,
                            curExcecoes->FieldByName("MesesMedia").AsInteger());
    } else {
      ImprimirListaMedias(codigoProfTipoAula, detalharDescartadas, meses);
    }
  }
  // Clears the totals again so that the sums of the discarded options do not enter the total of
  // the used ones.
  LimparTotaisMedia();
  int dataAnterior = 0, divisorAnterior = 0;
  bool imprimiu = false;
  if (!usadas) return;
  if (porExcecao) {
    RepParam("C0", "Opções de Média Utilizadas para Cálculo");
    ImprimirSecao(13);
  }
  // Mode 1 prints the event heading once with the class types below it; mode 2 prints the class
  // type title once with the events below it.
  if (FDetalharEventosProfessores == 1 && codigoProfTipoAula > 0) {
    if (!FImprimiuTituloEvento) {
      ImprimirCabecalhoEventoMedia();
      FImprimiuTituloEvento = true;
    }
    ImprimirTituloTipoAula();
  } else if (FDetalharEventosProfessores == 2) {
    if (!FImprimiuTituloProf) ImprimirTituloTipoAula();
    ImprimirCabecalhoEventoMedia();
    FImprimiuTituloEvento = true;
  } else {
    ImprimirCabecalhoEventoMedia();
  }
  for (auto& opcao : *FListaMedias) {
    if (!opcao->Utilizada) continue;
    FMediaCalculo = opcao.get();
    if (!DoTipoAula(*opcao, codigoProfTipoAula)) continue;
    PrepararValoresMedia();
    PegarMediaAtual();
    // Options without months neither print nor count as printed, so an event that has just these
    // gets its heading but no total or summary.
    if (!ComCompetencias(*opcao)) continue;
    imprimiu = true;
    FMediaValor = EhMediaValor(*opcao);
    const int data = static_cast<int>(opcao->DataPerAquis.Val);
    // The period line is printed when the period start or the divisor differs from the previous
    // option's. Three options with one start and divisors 12, 12 and 6 give two lines, before the
    // first and the third.
    if (data != dataAnterior || opcao->Divisor != divisorAnterior) ImprimirPeriodoMedia();
    ImprimirCompetenciasMedia();
    dataAnterior = data;
    divisorAnterior = opcao->Divisor;
  }
  if (imprimiu) {
    ImprimirTotalGeralMedias();
    ImprimirResumoPrimeiraUtilizada(codigoProfTipoAula);
  }
}

void TDemonstRescisaoBase::ImprimirListaMedias(int codigoProfTipoAula, bool detalhar, int meses) {
  // A month count of 0 accepts every discarded option; otherwise its Meses must match.
  auto descartada = [&](const TkMediaCalculo& m) { return !m.Utilizada && (meses == 0 || m.Meses == meses); };
  std::vector<int> fontes;
  // Collects the source events without duplicates, in order of first appearance: options from
  // events 10, 20, 10 give 10, 20, and both options of event 10 are then printed before that of
  // 20.
  for (auto& m : *FListaMedias)
    if (descartada(*m) && std::find(fontes.begin(), fontes.end(), m->Evento) == fontes.end())
      fontes.push_back(m->Evento);
  int divisorAnterior = 0, dataAnterior = 0;
  for (const int fonte : fontes) {
    for (auto& opcao : *FListaMedias) {
      if (opcao->Evento != fonte || !descartada(*opcao) || !DoTipoAula(*opcao, codigoProfTipoAula)) continue;
      FMediaCalculo = opcao.get();
      // Both headings return at once after their first print. They come before PegarMediaAtual
      // because the event heading calls LimparTotaisMedia, and the accumulator has to be picked
      // after that.
      ImprimirCabecalhoMediasDescartadas(meses);
      ImprimirCabecalhoEventoMedia();
      PegarMediaAtual();
      // Without months the kind cannot be told, so the previous FMediaValor stays.
      if (ComCompetencias(*opcao)) FMediaValor = EhMediaValor(*opcao);
      if (!AImprimiuSubTituloNaoUtilizada &&
          (FImprimirMediasNaoUtilizadas == 1 || FImprimirMediasNaoUtilizadas == 3)) {
        RepParam("C0", "Opções de Média Descartadas do cálculo");
        RepPrintSection(13);
        AImprimiuSubTituloNaoUtilizada = true;
      }
      const int data = static_cast<int>(opcao->DataPerAquis.Val);
      if (opcao->Divisor != divisorAnterior || data != dataAnterior) ImprimirPeriodoMedia();
      if (detalhar && ComCompetencias(*opcao)) {
        FMediaValor = EhMediaValor(*opcao);
        ImprimirCompetenciasMedia();
        // Mode 1 closes each option with the total; the other modes print it once after the loop.
        if (FDetalharEventosProfessores == 1) ImprimirTotalGeralMedias();
      }
      divisorAnterior = opcao->Divisor;
      dataAnterior = data;
    }
  }
  // divisorAnterior still holds 0 when no option was listed, and also when the last one had
  // divisor 0; neither case prints a total.
  if (detalhar && divisorAnterior != 0) {
    if (FDetalharEventosProfessores != 1) ImprimirTotalGeralMedias();
    ImprimirResumoPrimeiraUtilizada(codigoProfTipoAula);
  }
}

// Besides answering, it leaves FMediaCalculo on the first match. A class type of 0 or less
// succeeds without moving it. FListaMedias must be set.
bool TDemonstRescisaoBase::LocalizarMediaTipoAula(int codigoProfTipoAula) {
  if (codigoProfTipoAula <= 0) return true;
  for (auto& m : *FListaMedias) {
    if (m->CodigoProfTipoAula == codigoProfTipoAula) {
      FMediaCalculo = m.get();
      return true;
    }
  }
  return false;
}

// Looks up the event's list itself and leaves FListaMedias alone. Unlike LocalizarMediaTipoAula,
// it gives class type 0 no special treatment.
bool TDemonstRescisaoBase::LocalizarMediaEventoTipoAula(int codigoProfTipoAula, int codigoEvento) {
  auto* lista = PegarListaMedias(codigoEvento);
  if (lista == nullptr) return false;
  for (auto& m : *lista) {
    if (m->CodigoProfTipoAula == codigoProfTipoAula) {
      FMediaCalculo = m.get();
      return true;
    }
  }
  return false;
}

void TDemonstRescisaoBase::PrepararValoresMedia() {
  AbrirCursorEventosMedia();
  const auto& m = *FMediaCalculo;
  // The value stored with the termination takes precedence; the engine's own figure is used when
  // the cursor has no row for the key.
  if (FDetalharEventosProfessores == 2)
    FValorEvento = curEventosMediaProf->FindKey({m.CodigoEvento, m.CodigoProfTipoAula})
                       ? curEventosMediaProf->FieldByName("ValorEvento").AsFloat()
                       : m.ValorEventoTipoAula;
  else
    FValorEvento = curEventosMedia->FindKey({m.CodigoEvento}) ? curEventosMedia->FieldByName("ValorEvento").AsFloat()
                                                              : m.ValorEventoTotal;
  FCargaHorMensal = Col(ixCargaHorMensal).AsInteger();
  const int tipo = Col(ixTipoSalario).AsInteger();
  const double salario = ConverterMoeda(Col(ixValorSal).AsFloat());
  // Salary types 2 and 5 already hold an hourly value. For the others the monthly load is in
  // minutes: 2200.00 over 13200 minutes, times 60, is 10.00 an hour.
  FValorHoraFunc = (tipo == 2 || tipo == 5) ? salario : Kutil::Dividir(salario, FCargaHorMensal) * 60;
  FValorSal = FValorHoraFunc * FCargaHorMensal / 60;
  if (m.CodigoProfTipoAula > 0) FValorHoraFunc = FValorSal = m.ValorHoraMedia;
  // Rounded after FValorSal is derived, so the salary does not absorb the rounding: 1000.00 over
  // 13200 minutes is 4.5454... an hour, which gives back 1000.00, while 4.55 times 220 hours would
  // give 1001.00.
  FValorHoraFunc = Kutil::RoundValor(FValorHoraFunc, 2);
}

void TDemonstRescisaoBase::PegarMediaAtual() {
  const auto& m = *FMediaCalculo;
  // Options with the same period start, divisor, source event and class type share one
  // accumulator, created on first use. FMediaAtual merely borrows it from FTotalMedia.
  const TRecMedia chave = TRecMedia::Create(static_cast<int>(m.DataPerAquis.Val), m.Divisor, m.Evento,
                                            m.CodigoProfTipoAula);
  auto& acumulador = (*FTotalMedia)[chave];
  if (!acumulador) acumulador = std::make_unique<TkMedia>();
  FMediaAtual = acumulador.get();
}

void TDemonstRescisaoBase::ImprimirTituloTipoAula() {
  // Takes its text from the current row of CurTipoAula, so it must be called from inside a loop
  // over that cursor, as modes 1 and 2 do.
  if (!Cabe({{22, 2}, {23, 1}})) Rep()->SetCSLIsPageEnd(true);
  RepPrintSection(23);
  RepParam("C0", "Detalhamento Tipo Aula : " + CurTipoAula->FieldByName("CodigoProfTipoAula").AsString() + "-" +
                     CurTipoAula->FieldByName("DescrProfTipoAula").AsString());
  RepPrintSection(22);
  FImprimiuTituloProf = true;
}

// ---------------------------------------------------------------- table printers

void TDemonstRescisaoBase::DefinirEstiloFonte(const std::string& objeto, bool negrito, bool italico) {
  // Builds the set text of the Font.Style property, such as [fsBold,fsItalic]. It replaces the
  // whole style, so passing false twice writes [] and returns the label to plain.
  std::string estilo = negrito ? "fsBold" : "";
  if (italico) estilo += estilo.empty() ? "fsItalic" : ",fsItalic";
  RepObjProperty(objeto, "Font.Style", Variant("[" + estilo + "]"));
}

void TDemonstRescisaoBase::LimparColunas() {
  // Resets styles as well as texts; otherwise the italic given to an unused month would stay on
  // that column for the next row.
  for (int i = 0; i <= 14; ++i) {
    DefinirEstiloFonte("Etq" + rtl::IntToStr(i), false, false);
    RepParam("C" + rtl::IntToStr(i), "");
  }
}

void TDemonstRescisaoBase::ImprimirCabecalhoEventoMedia() {
  if (FImprimiuCabEvento) return;
  // Must run before C8 is filled, because it computes FValorEvento for the current option.
  PrepararValoresMedia();
  FImprimiuCabEvento = true;
  RepParam("C0", rtl::IntToStr(FMediaCalculo->CodigoEvento));
  RepParam("C1", FMediaCalculo->DescrEvento);
  RepParam("C2", Krolconsultamedia::GetTipoMediaHoraExtFMT(*FMediaCalculo));
  RepParam("C8", rtl::FormatFloat("#,##0.00", FValorEvento));
  LimparTotaisMedia();
  ImprimirSecao(20);
  ImprimirSecao(27);
}

void TDemonstRescisaoBase::ImprimirCabecalhoMediasDescartadas(int meses) {
  if (FImprimiuCabNaoUtilizadas) return;
  // Modes 1 and 3 just set the flag here; their subtitle is printed by ImprimirListaMedias.
  if (FImprimirMediasNaoUtilizadas == 2 || FImprimirMediasNaoUtilizadas == 4) {
    Rep()->SetCSLIsPageEnd(true);
    RepParam("C0", "Opções de Média Descartadas do cálculo - " + rtl::IntToStr(meses));
    ImprimirSecao(22);
  }
  FImprimiuCabNaoUtilizadas = true;
}

void TDemonstRescisaoBase::PreencherCodigoDescricaoEvento(int codigoEvento) {
  RepParam("C0", rtl::FormatFloat("0000", codigoEvento));
  RepParam("C1", PegarDescricaoEvento(codigoEvento));
}

bool TDemonstRescisaoBase::PreencherEventoMedia(int codigoEvento) {
  if (PegarDescricaoEvento(codigoEvento).empty()) return false;
  const int f = Col(ixCodigoFunc).AsInteger(), c = Col(ixCodigoEmpresa).AsInteger();
  bool resposta = true;
  // C0 and C1 are filled when employee, company and event repeat the last call, or when FCodFunc
  // is 0. ImprimirCompetenciasMedia zeroes FCodFunc before a table, so the table heading gets its
  // event through the second case.
  if (f == FCodFunc && c == FCodEmp && codigoEvento == FCodEvento) {
    PreencherCodigoDescricaoEvento(codigoEvento);
    resposta = false;
  } else if (FCodFunc == 0) {
    PreencherCodigoDescricaoEvento(codigoEvento);
  }
  FCodFunc = f;
  FCodEmp = c;
  FCodEvento = codigoEvento;
  return resposta;
}

void TDemonstRescisaoBase::ImprimirCabecalhoColunasMedia() {
  const auto& m = *FMediaCalculo;
  PreencherEventoMedia(m.Evento);
  RepParam("C9", m.TituloC9);
  RepParam("C10", m.TituloC10);
  RepParam("C11", m.TituloC11);
  // The text "null" marks an average without corrected values; ImprimirCompetenciasMedia leaves
  // the corrected row blank on the same test.
  RepParam("C12", m.TituloC12 == "null" ? std::string() : m.TituloC12);
  RepParam("C13", m.TituloC13);
  RepParam("C14", m.TituloC14);
  RepParam("C42", "Descrição");
  // Asks for room for the heading, the four table rows, the acquisition periods and a closing line
  // together. A cursor not yet opened counts as no periods.
  if (!Cabe({{14, 1}, {15, 4}, {17, cPerAq ? cPerAq->RecordCount() : 0}, {23, 1}})) Rep()->SetCSLIsPageEnd(true);
  ImprimirSecao(14);
}

void TDemonstRescisaoBase::ImprimirPeriodoMedia() {
  const auto& m = *FMediaCalculo;
  RepParam("C3", rtl::DateToStr(m.Data1));
  RepParam("C4", rtl::DateToStr(m.Data2));
  RepParam("C5", rtl::IntToStr(m.Meses));
  RepParam("C6", rtl::IntToStr(m.Contagem));
  RepParam("C7", rtl::IntToStr(m.Divisor));
  const rtl::TDateTime periodo = m.DataPerAquis.Val != 0 ? m.DataPerAquis : FInicioPeriodoAquisRescisao;
  RepParam("C8", periodo.Val != 0 ? rtl::DateToStr(periodo) : std::string());
  if (!Cabe({{28, 1}, {14, 1}, {15, 4}, {17, cPerAq ? cPerAq->RecordCount() : 0}, {23, 1}})) {
    ImprimirSecao(23);
    Rep()->SetCSLIsPageEnd(true);
  }
  ImprimirSecao(28);
}

void TDemonstRescisaoBase::ImprimirCompetenciasMedia() {
  LimparColunas();
  // Rows of FCampos: 0 month label, 1 original value, 2 corrected value, 3 factor, 4 the mark "N"
  // for an unused month.
  for (auto& linha : FCampos) linha.fill({});
  FCodFunc = 0;
  const auto& m = *FMediaCalculo;
  // With fewer than 14 months the unused ones are shown too: 12 months with 3 unused fill 12
  // columns. With 16 months and 2 unused, just the 14 used ones qualify, and the first of them
  // gets no column.
  const bool poucos = m.Competencias.size() < 14;
  size_t mostrados = 0;
  for (const auto& comp : m.Competencias) mostrados += comp->Usada || poucos;
  // The oldest months give up their columns: the last 13 end with the
  // termination's own.
  const size_t semColuna = mostrados > FCampos[0].size() ? mostrados - FCampos[0].size() : 0;
  size_t ordem = 0;
  for (const auto& comp : m.Competencias) {
    if (!comp->Usada && !poucos) continue;
    PegarMediaAtual();
    // Unused months may be displayed, but they do not enter the totals.
    if (comp->Usada) {
      FMediaAtual->ValorOriginal += comp->ValorOriginal;
      FMediaAtual->ValorCorrigido += comp->ValorCorrigido;
    }
    // ordem also advances for months without a column. With semColuna at 1, position 0 is skipped
    // and position 1 lands in column 0.
    if (const size_t posicao = ordem++; posicao >= semColuna) {
      const size_t coluna = posicao - semColuna;
      FCampos[0][coluna] =
          comp->TipoCompetencia != 0 ? rtl::FormatDateTime("mm/yyyy", comp->Competencia) : "Rescisão";
      FCampos[1][coluna] = comp->TextoValor(FHoraCent, FArredondaCentHora);
      FCampos[2][coluna] = m.TituloC12 != "null" ? comp->TextoValorCorrigido(FHoraCent, FArredondaCentHora) : "";
      if (comp->Fator > 0) FCampos[3][coluna] = rtl::FormatFloat("0.0000", comp->Fator);
      if (!comp->Usada) FCampos[4][coluna] = "N";
    }
  }
  // An option whose accumulated original value is not above zero prints no table and so adds
  // nothing to the grand totals.
  if (FMediaAtual != nullptr && FMediaAtual->ValorOriginal > 0) ImprimirTabelaMedia();
}

std::string TDemonstRescisaoBase::TextoTotalHoras(TVarianteRescisao::TTotalHoras forma, double minutos) {
  using F = TVarianteRescisao::TTotalHoras;
  // The variant chooses the form separately for the original and the corrected total. Two of the
  // forms drop the fraction of a minute first, so 90.7 is formatted as 90.
  switch (forma) {
    case F::ValorFormatado:
      return Krolsfuncoes_u::GetValueFormatted(minutos, 1, 1, FHoraCent, FArredondaCentHora, nullptr, false, true);
    case F::HoraTexto:
      return Krolsfuncoes_u::FormatTime(std::trunc(minutos), FHoraCent, "000");
    case F::ReferenciaEvento:
      return Krolsfuncoes_u::GetReferEvent(FCodigoProced, 1, std::trunc(minutos), FCodigoEstrut,
                                           rtl::IntToStr(FRefEvento_1), "1", FHoraCent, FArredondaCentHora,
                                           Krolsfuncoes_u::Mask, false, true, "0", "0");
  }
  return {};
}

void TDemonstRescisaoBase::ImprimirTabelaMedia() {
  if (!Cabe({{10, 1}, {15, 1}, {9, 4}})) {
    if (Cabe({{23, 1}})) RepPrintSection(23);
    Rep()->SetCSLIsPageEnd(true);
  }
  ImprimirCabecalhoColunasMedia();
  // Column j takes entry j - 1 of the chosen row. The italic for unused months is set here, so it
  // must come after any call that resets or sets the style of all columns.
  auto linhaMeses = [&](int linha) {
    for (int j = 1; j <= 13; ++j) {
      if (FCampos[4][j - 1] == "N") DefinirEstiloFonte("Etq" + rtl::IntToStr(j), false, true);
      RepParam("C" + rtl::IntToStr(j), FCampos[linha][j - 1]);
    }
  };
  // Labels of the months.
  LimparColunas();
  // Makes the whole row bold before linhaMeses runs; the reverse order would overwrite the italic
  // of the unused months.
  for (int i = 0; i <= 14; ++i) DefinirEstiloFonte("Etq" + rtl::IntToStr(i), true, false);
  linhaMeses(0);
  RepParam("C0", "Referência");
  RepParam("C14", "Total");
  ImprimirSecao(15);
  // Uncorrected values.
  LimparColunas();
  linhaMeses(1);
  RepParam("C0", "Original");
  RepParam("C14", FMediaValor ? rtl::FormatFloat("#,##0.00", FMediaAtual->ValorOriginal)
                              : TextoTotalHoras(FVariante.TotalOriginalHoras, FMediaAtual->ValorOriginal));
  ImprimirSecao(15);
  // Factors of a value average, when any month has one.
  if (FMediaValor) {
    // Written without clearing the columns first, so the italics of the unused months carry over
    // from the row above.
    bool temFator = false;
    for (int j = 1; j <= 13; ++j) {
      RepParam("C" + rtl::IntToStr(j), FCampos[3][j - 1]);
      temFator = temFator || !FCampos[3][j - 1].empty();
    }
    // A caption wider than the label column goes on under it, word by word,
    // on lines of its own.
    const auto titulo = QuebrarTexto(FMediaCalculo->TituloFator, LarguraObjeto("Etq0"));
    RepParam("C0", titulo.front());
    RepParam("C14", "");
    if (temFator) {
      ImprimirSecao(15);
      for (size_t i = 1; i < titulo.size(); ++i) {
        LimparColunas();
        RepParam("C0", titulo[i]);
        ImprimirSecao(15);
      }
    }
  }
  // Corrected values.
  LimparColunas();
  linhaMeses(2);
  RepParam("C0", "Corr %");
  RepParam("C14", FMediaValor ? rtl::FormatFloat("#,##0.00", FMediaAtual->ValorCorrigido)
                              : TextoTotalHoras(FVariante.TotalCorrigidoHoras, FMediaAtual->ValorCorrigido));
  ImprimirSecao(15);
  // Adds this table's totals to the sums ImprimirTotalGeralMedias prints later; skipping it would
  // leave the table out of the grand total.
  SomarTotalGeralMedia();
}

void TDemonstRescisaoBase::SomarTotalGeralMedia() {
  FTotalGeralOriginal += FMediaAtual->ValorOriginal;
  FTotalGeralCorrigido += FMediaAtual->ValorCorrigido;
}

void TDemonstRescisaoBase::ImprimirTotalGeralMedias() {
  LimparColunas();
  if (!Cabe({{20, 1}, {9, 2}}))
    Rep()->SetCSLIsPageEnd(true);
  else if (Cabe({{15, 1}}))
    ImprimirSecao(20);
  else if (Cabe({{23, 1}}))
    ImprimirSecao(23);
  DefinirEstiloFonte("Etq0", true, false);
  DefinirEstiloFonte("Etq13", true, false);
  // Follows FMediaValor as the last option left it: values get two decimals, hours are cut to
  // whole minutes before formatting.
  auto texto = [&](double v) {
    return FMediaValor ? rtl::FormatFloat("#,##0.00", v)
                       : Krolsfuncoes_u::FormatTime(std::trunc(v), FHoraCent, "000");
  };
  RepParam("C0", "Total");
  RepParam("C13", "Original");
  RepParam("C14", texto(FTotalGeralOriginal));
  ImprimirSecao(15);
  RepParam("C0", "");
  RepParam("C13", "Corr %");
  RepParam("C14", texto(FTotalGeralCorrigido));
  ImprimirSecao(15);
}

void TDemonstRescisaoBase::ImprimirResumoMedia() {
  RepObjProperty("Etiqueta99", "Enabled", Variant("True"));
  // Set on each call in both directions, since one report can print value and hour averages in
  // turn and the labels would keep the previous state.
  const char* horas = FMediaValor ? "False" : "True";
  for (const char* etq : {"Etiqueta92", "Etiqueta93", "Etiqueta97"}) RepObjProperty(etq, "Enabled", Variant(horas));
  if (FMediaValor) {
    for (const char* c : {"C1", "C2", "C3"}) RepParam(c, "");
  } else {
    RepParam("C1", rtl::FormatFloat("#,##0.00", FValorHoraFunc));
    // The gain of the average over the employee's own hour: an average of 12.50 against 10.00
    // shows 2.50.
    RepParam("C2", rtl::FormatFloat("#,##0.00", FMediaCalculo->ValorHoraMedia - FValorHoraFunc));
    RepParam("C3", rtl::FormatFloat("#,##0.00", FMediaCalculo->ValorHoraMedia));
  }
  if (!Cabe({{19, 1}})) ImprimirSecao(23);
  RepParam("C4", FMediaCalculo->Resultado.Texto());
  RepParam("C8", rtl::FormatFloat("#,##0.00", FValorEvento));
  ImprimirSecao(19);
  ImprimirSecao(20);
}

}  // namespace Rescisao
