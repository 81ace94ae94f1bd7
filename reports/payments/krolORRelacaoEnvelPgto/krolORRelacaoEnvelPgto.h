#pragma once
// "Envelope de Pagamento": one envelope per employee of a calculation period
// with up to five provent and five discount lines and the period's totals,
// grouped by company, establishment and org chart (group lines, no totals).
//
// Query 0 is walked in the order of a sorted key matrix by the matrix-sorted
// listings' helper.
//
// Decisions:
// - Event references are formatted with the mask of the row's own company,
//   so that every company's envelopes use their own masks.
// - When both 5021 and 5022 are calculated the provent total shows the later
//   row (5022), as the envelope has always shown it.
// - "pQuebra" below 1 is taken as 1, above 3 as 3.
// - Query 0 has a row per period, company and contract with calculated
//   events: the distinct keys are found first and joined to the contract and
//   workplace once. Rows of one contract in several periods come in the
//   order the database gives; the walk orders them by its key matrix, whose
//   first column is the period.
// - The company parameter cannot separate this report: when its separator is
//   the user's choice the panel's box is unticked and a click on it refused.
#include <string>

#include "db/Kutildb.h"
#include "report/Krwbasedll.h"

class TkrolORRelacaoEnvelPgto : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORRelacaoEnvelPgto(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DepoisConfigurar(Kfracontrole::TkPainel* AParent) override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void Executar();
  Kutildb::TDataSetPtr FProventos, FDescontos, FTotais;
};
