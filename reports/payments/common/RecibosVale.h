#pragma once
// The voucher receipts, one source for the three documents: meals received
// by an employee (lines merge consecutive rows of one type, supplier and unit
// value; each employee ends a page), an advance with its instalments in
// "pCopia" copies, and a continuous premium with amount and days in words
// (a refused print is retried, three calls at most).
#include <string>

#include "db/Kutildb.h"
#include "report/Engine.h"

namespace Pagamentos {

class TkrolORReciboValeBase : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};

class TkrolORRefeicaoReciboBase : public TkrolORReciboValeBase {
 public:
  using TkrolORReciboValeBase::TkrolORReciboValeBase;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
};

// The advance. Its document number is written for every receipt (empty
// when it has none). Its instalments are listed by value, as the statement orders
// them ("order by 1"), not by competence.
class TkrolORValeReciboBase : public TkrolORReciboValeBase {
 public:
  using TkrolORReciboValeBase::TkrolORReciboValeBase;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;

 private:
  std::string TextoParcelas();
  Kutildb::TDataSetPtr FParcelas;
};

class TkrolORPremioValeContinuoBase : public TkrolORReciboValeBase {
 public:
  using TkrolORReciboValeBase::TkrolORReciboValeBase;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
};

}  // namespace Pagamentos
