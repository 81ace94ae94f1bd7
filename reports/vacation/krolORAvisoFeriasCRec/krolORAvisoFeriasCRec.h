#pragma once
// "Aviso de Férias com recibo": the vacation notice of each vacation receipt
// of the main query (receipts with vacation days only), with the vacation
// period (less the cash-bonus days when they come first, or stretched by the
// days the vacation leaves out when they come last), the payment sentence,
// the fractioning declaration and the place and date of the letter.
//
// Decisions:
// - The filter "DiasFerias > 0" stays on the host's dataset after the run.
// - Termination receipts (no stored end) stay selectable; their vacation ends
//   on its start + days - 1 and the return is the day after.
// - A receipt without its notice date gets the blank place and date lines.
// - Each notice starts a page of its own.
// - The instalments of the payment sentence are read with the receipt's
//   company, contract and dates bound as values.
#include <memory>
#include <string>

#include "payroll/Kaviso.h"
#include "report/Krwbasedll.h"

class TkrolORAvisoFeriasCRec : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORAvisoFeriasCRec(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.26.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void Executar();
  std::string TextoFerias(bool abono);
  void PreencherTextoDataPgto();

  std::unique_ptr<Kaviso::TkAviso> FAvisos;
};
