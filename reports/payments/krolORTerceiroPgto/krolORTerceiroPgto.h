#pragma once
// "Pagamentos a Terceiros": the payments to self-employed workers with, per
// payment, the gross amount, the discounts, the INSS of its services, the
// net amount and the employer's GPS share, grouped by company and, on
// request, establishment, org chart (one or more levels) or other company,
// with a heading when a group opens and the fourteen totals when it closes.
//
// Decisions:
// - "pQuebra" below 1 is taken as 1, above 4 as 4.
// - The walk positions the main dataset on each matrix row by the row's
//   bookmark (the matrix-walk helper's), the row a Locate on the payment's
//   key finds.
// - The GPS origins 2 and 10 owe no employer share; any other origin is
//   judged by the company size and the GPS table (TParteEmpresaGPS).
// - The rounding correction (unrounded total minus the sum of the rounded
//   shares) is each company's own: it goes to the share printed on the
//   company's last payment, when that payment has a share. Totals add the
//   shares as printed, so every total is the sum of its lines.
// - The main query leaves the sums of the service lines at zero (the GPS
//   base at the payment's own): they are summed, before the walk, from the
//   company's lines read once for the competences its payments span, in
//   exact cents, and written into each payment's row, so the row reads as
//   one statement summing them per payment would have given it.
// - "pTotalTerc" shows the number of payments of the whole report on every
//   total line.
#include "ParteEmpresaGPS.h"
#include "report/Krwbasedll.h"

class TkrolORTerceiroPgto : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORTerceiroPgto(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
