#pragma once
// Refund of labour-service withholding: per GPS debit of the main query, the
// INSS withheld on the receipts of its competence (to compensate), the part
// the debit compensated and the difference to refund, with totals per
// establishment ("pQuebrapagina" 1: new page per company, 2: per
// establishment) or over the whole listing.
//
// Decisions:
// - The establishment header prints before the first listed debit of each
//   establishment, whatever "pListarRestituir" says.
// - An establishment total closes the group of listed debits when the next
//   listed debit belongs elsewhere or the data end; so in modes 1 and 2 the
//   closing total prints only when listed debits added to the sums since the
//   last total (no line of zeros, none lost when the last rows of the data
//   are not listed). Other modes print the total of the whole listing at the
//   end, zeros for an empty listing.
#include "db/Kutildb.h"
#include "report/Engine.h"

class TkrolORRestituicaoMObra : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
};
