#pragma once
// "Períodos Aquisitivos X Recibos de Férias": each acquisition period of the
// selected employees with the vacation receipts paid against it (one line per
// receipt; a period without receipt gets one line), its leave and absence
// days, and for an open period the balance of days still due at the base
// date after each receipt in turn, with the months until ("A") or since ("V")
// the period's end.
//
// Decisions:
// - The balance is the signed difference between the days earned and the
//   days used so far: an overdrawn period shows a negative balance (as the
//   scheduling listing shows its own); 0 prints empty.
// - Counting by day, the months earned are the days of service from the
//   period's start to its current end divided by 30.41666667 (the days of an
//   average month), as in the scheduling listing: the twelfths service
//   already counts whole months.
// - Rows of a company or establishment transferred to another office are
//   left out, and are not counted in the progress either.
// - Each company's rows print under a line naming it (section 3) and are
//   closed by that company's line count (section 2), also after a cancel.
// - A termination's receipt stores no end: it ends on its start + days - 1.
// - The establishment (for the transfers), the union and its convention are
//   the contract's in force at the base date (Kcontratoemvigor::TContratoEmVigor),
//   read apart from the periods; an establishment selection joins the
//   statement to the workplace in force by then (the latest FUNCLOCAL row by
//   the base date), which the selection's condition reads.
#include <functional>
#include <optional>
#include <string>

#include "payroll/Kcontratoemvigor.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/Krwbasedll.h"
#include "rtl/DateTime.h"

class TkrolORPeriodoAquisReciboFerias : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORPeriodoAquisReciboFerias(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}
  ~TkrolORPeriodoAquisReciboFerias() override;

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void AntesConfigurar(Kfracontrole::TkPainel* AParent) override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void DoBeforeOpen(Kpqclass::TkpqQuery* query);
  // The days of the current row: leave and absence texts; answers the balance.
  double Dias();

  rtl::TDateTime FDataBase = 0;
  // Each company's leaves, absences, workplaces, unions and transfers, read
  // once a run.
  std::optional<Krolsfuncoes_u::TAfastamentosPeriodos> FAfastamentos;
  Krolsfuncoes_u::TEmpresasTransferidas FTransferidas;
  Kcontratoemvigor::TContratoEmVigor FEmVigor;
  std::function<void(Kpqclass::TkpqQuery*)> FOnBeforeOpen;
  double FDiasUsados = 0;
  int FEmpresaAnterior = 0, FContratoAnterior = 0;
  rtl::TDateTime FInicioAnterior = 0;
};
