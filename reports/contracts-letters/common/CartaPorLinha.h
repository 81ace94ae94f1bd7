#pragma once
// The small letters printed from the main query share one walk: per row the
// member fills its variables, then prints its sections, as many copies as it
// asks; after each row the progress is reported and a cancel ends the walk.
// Each member is this walk with its own variant (copies, fill, sections).
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "report/Krwbasedll.h"

namespace CartaPorLinha {

class TkrolCartaPorLinha : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;

  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 protected:
  // Copies of the sections per row, read once before the walk.
  virtual int Copias() { return 1; }
  // The evaluations' pCopias: blank (leading blanks trimmed) prints nothing,
  // any other text must be a whole number (a bad one fails the run).
  int CopiasSemPadrao();
  // The row's variables and layout properties.
  virtual void Preencher(Db::TkClientDataSet&) {}
  // Whether the row gets its document (asked after Preencher).
  virtual bool DeveImprimir(Db::TkClientDataSet&) { return true; }
  // Whether the walk reports its progress (and can be cancelled).
  virtual bool MostraProgresso() const { return true; }
  // The sections of one copy, in print order.
  virtual std::vector<int> Secoes() const { return {8}; }
  // Prints one section of a copy; true when the engine printed it.
  virtual bool ImprimirSecao(int secao) { return RepPrintSection(secao); }
};

}  // namespace CartaPorLinha
