// Teacher detail of the event listings: an event's class-type lines (by
// event), the class-type line of an event (by class type) and the teacher
// base-salary lines at the end of a termination.
#include "DemonstRescisao.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"

namespace Rescisao {

using rtl::Variant;

namespace {
bool EhProvento(int tipo) { return tipo == 1 || tipo == 2 || tipo == 4 || tipo == 5; }
// A kind outside both lists, such as 7, fills neither C2 nor C3 in PreencherValoresProfessor.
bool EhDesconto(int tipo) { return tipo == 3 || tipo == 6; }
// Classifications 13 to 16, both ends included, show their base in C0 and their reference as a
// percentage.
bool ClassificacaoComBase(int classif) { return classif >= 13 && classif <= 16; }
}  // namespace

// The value columns of the current teacher row, and its line when its value
// is not 0.
void TDemonstRescisaoBase::PreencherValoresProfessor() {
  // Works on two current rows at once: the teacher row of CurCalculoProf and the event line behind
  // Col. The caller must have placed both, and must have set C5, because the line may be printed
  // at the end of this method.
  auto& cp = *CurCalculoProf;
  const bool comBase = ClassificacaoComBase(Col(ixClassifRescisao).AsInteger());
  const std::string estrut = Col(ixCodigoEstrut).AsString();
  const bool detalhe = EventoEhPensaoJudicial(estrut) || EventoEhPlanoSaude(estrut);
  RepParam("C0", comBase ? rtl::FormatFloat("#,##0.00", ConverterMoeda(cp.FieldByName("BASEEVENTO").AsFloat()))
                         : std::string());
  std::string referencia;
  if (FReferEvento != 0 && !detalhe) {
    // The percentage comes from REFEREVENTO_1, while the other branch formats REFEREVENTO by the
    // event's procedure. An alimony or health-plan event, or one without a reference, leaves C1
    // blank.
    if (comBase || Kutil::InStrArray(cp.FieldByName("CODIGOESTRUT").AsString(),
                                     {"01.01.11.01", "97.09.02", "05.08.11.01", "05.12.11.01", "01.01.14.01",
                                      "05.11.11.01"}))
      referencia = rtl::FormatFloat("#,##0.00 %", cp.FieldByName("REFEREVENTO_1").AsFloat());
    else
      referencia = Krolsfuncoes_u::GetReferEvent(FCodigoProced, Col(ixTipoQuebraCaixa).AsInteger(),
                                                 cp.FieldByName("REFEREVENTO").AsFloat(), FCodigoEstrut,
                                                 rtl::IntToStr(FRefEvento_1), "1", FHoraCent, FArredondaCentHora,
                                                 Krolsfuncoes_u::Mask, false, true, "0", "0");
  }
  RepParam("C1", referencia);
  const double valor = ConverterMoeda(cp.FieldByName("VALOREVENTO").AsFloat());
  if (!detalhe) {
    if (EhProvento(FTipEvent)) RepParam("C2", rtl::FormatFloat("#,##0.00", valor));
    if (EhDesconto(FTipEvent)) RepParam("C3", rtl::FormatFloat("#,##0.00", valor));
  }
  // The columns are set even for a value of 0; what is skipped is the line itself.
  if (valor != 0 && FVariante.ImprimeLinhasProfessor) ImprimirSecao(10);
}

// The event title and one line per class type of the range that stands on
// the event's teacher rows.
void TDemonstRescisaoBase::ImprimirLinhasProfessorPorEvento() {
  auto& cp = *CurCalculoProf;
  // The caller sets the range first. An empty range prints nothing, and a first row with event
  // code 0 prints its lines without a title.
  cp.First();
  if (!cp.IsEmpty() && cp.FieldByName("CODIGOEVENTO").AsInteger() != 0) {
    RepParam("C0", rtl::IntToStr(cp.FieldByName("CODIGOEVENTO").AsInteger()));
    RepParam("C1", cp.FieldByName("DESCREVENTO").AsString());
    LimparColunasValor();
    ImprimirSecao(30);
  }
  for (; !cp.Eof(); cp.Next()) {
    RepParam("C5", rtl::IntToStr(cp.FieldByName("CODIGOPROFTIPOAULA").AsInteger()) + " - " + PegarDescricaoTipoAula());
    PreencherValoresProfessor();
  }
}

void TDemonstRescisaoBase::ImprimirProfessorPorEventoHomologNet() {
  const Variant emp = Col(ixCodigoEmpresa).AsInteger(), contr = Col(ixCodigoFunc).AsInteger(),
                ev = Col(ixCodigoEvento).AsInteger();
  // The range stays on after the return, so a later user of the cursor has to set its own or
  // cancel this one, as ImprimirSalarioBaseProfessor does.
  CurCalculoProf->SetRange({emp, contr, ev}, {emp, contr, ev});
  ImprimirLinhasProfessorPorEvento();
  // Each detailed event closes with its own subtotal.
  ImprimirSubtotalGrupo();
}

void TDemonstRescisaoBase::ImprimirProfessorPorEvento() {
  const Variant emp = Col(ixCodigoEmpresa).AsInteger(), contr = Col(ixCodigoFunc).AsInteger(),
                ev = Col(ixCodigoEvento).AsInteger();
  CurCalculoProf->SetRange({emp, contr, ev}, {emp, contr, ev});
  ImprimirLinhasProfessorPorEvento();
}

void TDemonstRescisaoBase::ImprimirLinhaProfessorTipoAula() { PreencherValoresProfessor(); }

void TDemonstRescisaoBase::ImprimirSalarioBaseProfessor() {
  // The cursor is tested before the guard below binds a reference to it.
  if (!FVariante.ImprimeLinhasProfessor || !CurCalculoProf) return;
  auto& cp = *CurCalculoProf;
  struct CancelarRange {
    Db::TkClientDataSet& ds;
    ~CancelarRange() { ds.CancelRange(); }
  } cancelar{cp};
  // Removes the range an event listing may have left, then selects the whole contract by the first
  // two keys.
  cp.CancelRange();
  cp.SetRange({FCodigoEmpresa, FCodigoFuncContr}, {FCodigoEmpresa, FCodigoFuncContr});
  // Leaves through the guard, so the range is cancelled on this path too. The list needs the
  // hourly-value setting on and the event detail off.
  if (cp.IsEmpty() || !FPDetalharValorHora || FDetalharEventosProfessores != 0) return;
  RepParam("C0", "Salário Base Professor");
  ImprimirSecao(29);
  // Compares each row with the one before: class types 3, 3, 5 print two lines. A type of 0 at the
  // start equals the initial value and prints none.
  int tipoAula = 0;
  for (cp.First(); !cp.Eof(); cp.Next()) {
    const int atual = cp.FieldByName("CODIGOPROFTIPOAULA").AsInteger();
    if (atual == tipoAula) continue;
    RepParam("C0", std::string(15, ' ') + PegarDescricaoTipoAula());
    ImprimirSecao(24);
    tipoAula = atual;
  }
}

}  // namespace Rescisao
