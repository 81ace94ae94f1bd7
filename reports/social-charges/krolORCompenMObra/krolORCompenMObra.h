#pragma once
// Receipts with INSS withheld against the GPS debits that compensated
// labour-service withholding: per company and establishment of the main
// query, the receipts and their total, the compensations and their total,
// and the balance still to be refunded (withheld - compensated, kept when
// negative).
//
// Decision: the other company's name is looked up with its code bound as an
// integer; a null code gives the empty name without a look-up.
#include "report/Engine.h"

class TkrolORCompenMObra : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
