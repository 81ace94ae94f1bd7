#pragma once
// The cheques: one row of the main query per cheque, its fields turned into
// print variables of section 8. The two-per-row form fills columns 1 and 2 of
// one line (variables suffixed "1"/"2"); the single form prints one cheque
// per line, retrying a refused print up to three calls.
//
// Decisions on points the callers leave open:
// - With an odd number of cheques the two-per-row form clears the seven
//   column-2 variables before printing the last line, so that pre-printed
//   stock never shows the previous line's cheque twice.
#include <string>

#include "report/Engine.h"

namespace Pagamentos {

struct TVarianteCheque {
  bool DuasColunas;  // two cheques per printed line
  const char* Versao;
};

class TkrolORChequeBase : public Krwbasedll::TkrwBaseDll {
 public:
  TkrolORChequeBase(Krwclass::TkrwReport* ARep, const TVarianteCheque& variante)
      : TkrwBaseDll(ARep), FVariante(variante) {}

  std::string Versao() override { return FVariante.Versao; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void ImprimirDuasColunas();
  void ImprimirUmaColuna();
  // Day, month and year of the row's issue date into the variables with the
  // suffix.
  void DefinirData(const std::string& sufixo);

  TVarianteCheque FVariante;
};

}  // namespace Pagamentos
