#pragma once
// The INSS summary: one line per GPS debit of the main query (company,
// launch date, payment form) with its net, the INSS plus the third parties'
// share. Debits of payment form 1 print only with "pListarForaLimite" 1, and
// then only when the company has no debit of payment form 2 on that date.
//
// Decisions:
// - ValorINSS (the definition's query) is what the debits collect as INSS:
//   VALORSEGURADO + VALOREMPRESA - VALORDEDUCAO - VALORCOMPENSACAO, summed
//   per company, launch date and payment form; ValorTerceiro is
//   VALORTERCEIRO.
#include <string>

#include "db/Kutildb.h"
#include "report/Engine.h"

class TkrolORResumoINSS : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  bool ExisteFormaDebito2();
  Kutildb::TDataSetPtr FCdsClone;
};
