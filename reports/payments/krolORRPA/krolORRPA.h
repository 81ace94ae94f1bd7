#pragma once
// The self-employed payment receipt: per payment of the main query and per
// copy, the amounts summed from the payment's service lines by service code,
// the net amount (written back into the main dataset's row, so the layout
// prints it) and its words, and the INSS rate.
//
// Decisions on points the callers leave open:
// - A payment whose PERCGPS is 0 and whose gross sum is 0 prints the rate 0
//   (the contribution over a zero gross has no quotient).
// - GPS origins 1 and 5 keep the INSS out of the discounts; their meaning
//   beyond that is the payment register's.
#include <string>

#include "db/Kutildb.h"
#include "report/Engine.h"

class TkrolORRPA : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORRPA(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The rate printed: PERCGPS when its integer part is not 0, else the
  // contribution over the gross amount; both rounded half to even.
  static int PercentualGPS(double percGPS, double contribTerc, double valorBruto);

 private:
  void AbrirCursorServicos();
  void ImprimirRecibo();

  Kutildb::TDataSetPtr FCursorTerceiroPgtoServico;
};
