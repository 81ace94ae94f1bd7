#pragma once
// The base of the event listings' report classes: the event-reference
// formatter made with the object, the blank and separator lines, the
// striping of the event lines and the section handler that paints the
// sections white when striping is off, the rounding notice after
// configuration, the calculated-events provider with the field positions of
// its events dataset, and the small routines the listings share.
//
// Decisions:
// - DoBeforeSection is installed by InstalarDoBeforeSection and taken off by
//   RemoverDoBeforeSection; the base destructor also takes off every handler
//   the object installed, so a run that fails in between leaves none behind.
#include <memory>
#include <string_view>
#include <vector>

#include "db/Kutildb.h"
#include "payroll/Krolomascevento.h"
#include "report/Engine.h"

namespace EventosCalculo {

class TkrolCalculoEventoBase : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolCalculoEventoBase(Krwclass::TkrwReport* ARep);
  ~TkrolCalculoEventoBase() override;

  // Sections 10 (employee event line) and 13 (group event line).
  std::vector<int> CriarListaSectionsParaZebrar() override { return {10, 13}; }
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;

  void ImprimirLinhaBranco() { RepPrintSection(18); }
  void ImprimirLinhaSeparador() { RepPrintSection(12); }
  // Nothing with striping on (the engine stripes the listed sections);
  // otherwise the section is painted white before it prints.
  void DoBeforeSection(Krwclass::TkrwReport* Sender, int Section);
  void InstalarDoBeforeSection();
  void RemoverDoBeforeSection();

 protected:
  // Loads the run's calculated events (not apportioned): DadosEventos with the
  // positions of its fields below, and NumeroEventos, the event-line counts
  // per employee, indexed by company, establishment and contract. A missing
  // field raises naming it. The report frees both with its other cursors.
  void CriarProvedor();
  // The event lines an employee's block takes: the larger of its provent and
  // discount counts; 0 for an employee without a count row.
  int LinhasEventosFuncionario(const rtl::Variant& empresa, const rtl::Variant& estab,
                               const rtl::Variant& contrato);
  Db::TField& Ev(int ix) const { return DadosEventos->Fields(ix); }

  std::unique_ptr<Krolomascevento::TrolOMascEvento> MascEvento;
  bool FZebrarLinha = false;
  int FCorZebra = 0xFFFFFF;

  Kutildb::TDataSetPtr DadosEventos, NumeroEventos;
  // event-dataset positions
  int eCodigoEmpresa = -1, eCodigoFuncContr = -1, eCodigoPerCalculo = -1, eCodigoEvento = -1,
      eValorEvento = -1, eBaseEvento = -1, eCodigoEstrut = -1, eTipoEvento = -1, eDescrEvento = -1,
      eReferEvento = -1, eCodigoProced = -1, eReferEventoEv = -1;
};

// Events of these structures print even at value 0.
bool EventoImprimeZerado(std::string_view codigoEstrut);
// The other-entities GPS percentage of the company for the month of compet
// (TDadosGPS on the month's last day).
double PegarPercentualGPS(int codigoEmpresa, rtl::TDateTime compet);

}  // namespace EventosCalculo
