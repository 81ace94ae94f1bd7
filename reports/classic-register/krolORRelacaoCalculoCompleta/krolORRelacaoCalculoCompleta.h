#pragma once
// TkrolORRelacaoCalculoCompleta: the complete calculation register. For one
// competence and calculation type (normal or 13th salary) it walks the GPS
// lines of the month company by company and prints under each line the
// employees whose events belong to it (heading, event lines), breaking at
// four levels: company, establishment, organisational unit and other
// company.
//
// Source files: ...Completa.cpp (the class), ...Execucao.cpp (the run and
// its GPS lines), ...Niveis.cpp (levels, headings, captions and the
// organisational-unit resolution), ...Funcionario.cpp (employee heading and
// situation), ...Eventos.cpp (event lines and their accumulation),
// ...Carregadores.cpp (the event rows of a GPS line), ...Totais.cpp (the
// totals blocks of employees and levels and the blocks of a GPS line).
//
// Decisions:
// - The run's state is one struct (TEstadoCompleta) owned by the run object
//   (TExecucaoCompleta); every cursor and parameter list in it is an owning
//   handle, so it is freed however the run ends (normal end, refusal, cancel,
//   exception).
// - The examination of a new company's lines for an other company walks
//   forward from a save point over the company's lines (the dataset has no
//   buffers to release) and restores the save point: it always ends.
// - Event codes index the catalogue and the value matrices only through
//   range-checked accessors; a row whose code is below 1, like one of 5000
//   and above, is silent (no line, no sums).
// - Skipping a contract that belongs to another GPS line remembers the
//   contract before the approximate key jump (which lands on the next
//   contract's first row), so the walk ends on the skipped contract's last
//   row and the next contract is read.
// - Synthetic output prints each closing group's totals once, under the
//   group's caption, as the analytic output does; a level that stays open
//   prints nothing.
// - An employee's discounts total (and so the net of the totals line) adds
//   kind 3 only: kind 6 is listed without being added, and the base and
//   informative events printed in the discounts column are no discounts.
// - The event rows of an establishment are read once for its consecutive
//   lines (one per organisational unit): the statement runs again only when
//   its company, period, establishment or payroll end changes. The
//   dependants of an other company's lines (the contracts' 5020 of the
//   normal calculation, in the run's companies and periods) are read once a
//   run.
// - The employee headings, the tax rows of a process (which line a contract
//   belongs to) and the leaves in force at the payroll's end or within its
//   period are read once per company and period and found by contract
//   (TLeituraPorContrato; a contract's leaves in the order read, so its
//   latest start and highest sequence first); texts are compared as the database
//   compares them, trailing blanks left out. The unit resolutions, the GPS
//   percentages of a company and the IRRF deduction per dependant of a
//   payment date are looked up once a run.
// - Panel texts reach SQL only through FilterInterval and
//   EmpresasGrupoCalculo; the main dataset's filter is built from the parsed
//   period number; the establishment's registration is read through the
//   bound lookup.
#include <memory>
#include <string>

#include "payroll/Khorasparadia.h"
#include "payroll/Krolomascevento.h"
#include "report/Engine.h"

class TkrolORRelacaoCalculoCompleta : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORRelacaoCalculoCompleta(Krwclass::TkrwReport* ARep);
  ~TkrolORRelacaoCalculoCompleta() override;

  std::string Versao() override;
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamExit(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;

  std::unique_ptr<Khorasparadia::TkHorasParaDia> FHorasParaDia;
  std::unique_ptr<Krolomascevento::TrolOMascEvento> MascEvento;
  unsigned char FExibirRefDias = 1;
};
