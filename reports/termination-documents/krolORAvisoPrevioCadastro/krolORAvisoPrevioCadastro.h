#pragma once
// "Aviso Prévio Cadastrado": the employees with a registered notice of
// dismissal (without a termination, with one, or all), sorted and grouped
// by company, establishment, org chart and dismissal cause, with a header
// when a group opens, a line per employee with the end of the notice period
// and the employee count of each group. Groups may start a new page (page
// numbers restarting) or, in the continuous mode, follow each other with a
// title per company. The panel may pick a batch of collective notices
// instead of the other selections.
//
// Decisions:
// - Org-chart levels: with "pNivelOrg" k >= 1 the levels 5 to 4 + k key on
//   the code cut to 1..k levels, and the cause level (when "pQuebra" asks
//   for it) follows them; the sort holds the code cut to k levels, then the
//   cause, so every group's rows stand together. With 0 or 1 the cause is
//   level 6 as ever.
// - The run is guarded: a failure goes to the message list and the run ends
//   normally; the rows the type filter deleted are restored in every case.
// - A notice without a termination yet has the termination date the
//   termination will have, the last day worked (the notice's worked days
//   from the first day counted, the notice date when nothing is worked);
//   the date selection and the order by termination date use it, as the
//   employer's notice letter does. The end of the notice period counts the
//   indemnified days too.
#include <string>

#include "TermoRescisaoBase.h"

class TkrolORAvisoPrevioCadastro : public TermosRescisao::TTermoRescisaoBase {
 public:
  using TTermoRescisaoBase::TTermoRescisaoBase;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  // A batch disables, empties and (the dates) no longer requires the other
  // selections; "pComLote" tells whether one is chosen.
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The end of the notice period: empty without a notice date; otherwise
  // the notice date plus the indemnified, worked and recovered days, one
  // less when the notice date counts as the first day (InicioContagem 1).
  static std::string DataFimAvisoPrevio(rtl::TDateTime dataAviso, int diasInden, int diasTrab, int diasReav,
                                        int inicioContagem);

 private:
  void Executar();
  std::string FValorOriginalEtqEmpresa;
};
