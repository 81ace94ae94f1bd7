#pragma once
// The family-allowance card: one line per dependant row of the main query,
// at most nine lines a card, one card per page, each closed by its footer.
// "pListarDep" "0" leaves out the dependants whose right ended before the
// emission date (birth date plus the age limit in years; the end day itself
// is listed). The definition lists the dependants who can give the right to
// the allowance (children, stepchildren, adopted children, wards, disabled
// children and minors under guardianship: kinships 01, 11, 13, 15, 18 and 21)
// of the contracts active at the emission date, and gives one without an age
// limit the family-allowance limit of 14 years.
//
// Decisions:
// - Parents, spouses and other relatives never give the right, so they are
//   not on the card. Every listed row is age-tested: no kinship of ours is
//   spared the test, so "pListarSemDependentesInformados", which would list
//   such rows, has none to act on and is kept hidden in the definition.
#include "report/Engine.h"
#include "rtl/DateTime.h"

class TkrolORFichaSalFam : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  // Contracts' dependants by birth date when "oStep_1" is -1, else the main
  // query's order; then the first row.
  void ConfigurarOrdenacaoQuery();
  // Whether the current row is left off the card.
  bool Pular();
  // The next row after the current one that will be printed, as (company,
  // contract); false when none follows. The cursor comes back to its row.
  bool ProximaImpressa(int& empresa, int& contrato);
};
