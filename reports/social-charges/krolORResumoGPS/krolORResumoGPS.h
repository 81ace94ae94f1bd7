#pragma once
// "Resumo de GPS": one line per social-security debit (DEBITOGPS) of the main
// query, grouped by company, establishment and org chart, with eight sums
// per group: the insured's, the company's and the third parties'
// contributions, the deductions, the net to collect, the labour-service and
// other compensations and the amount left to compensate. Debits of payment
// form 1 (below the collection limit) are listed only on request; then the
// debits an accumulating debit (form 2) gathered are pulled in from the
// database, and the accumulating debit is printed but summed nowhere.
//
// The run is guarded: a failure adds "<step>: <message>" to the message list
// and the run ends normally.
#include <string>

#include "report/Engine.h"

class TkrolORResumoGPS : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORResumoGPS(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void Executar(std::string& etapa);
};
