#pragma once
// The yearly income statement of the partners and directors of each
// company, one line per person (CPF): taxable, exempt, exclusive, profits and
// tax withheld, from the events paid in the base year (by their placement on
// the annual income-tax return) and from the other-income records of the
// person's contracts and partner records. The host's main query gives the
// contracts and partner records with the rows of one CPF together.
//
// Decisions on points the callers leave open:
// - The rows of one CPF are consolidated into one; its dismissal date is the
//   latest, and an empty one (an active contract or partnership) beats any
//   date, so a person active in the base year is never filtered out for an
//   older dismissed contract.
// - Line breaks of the name-check text and of the zero-CPF list are "\n".
// - The companies listed are those the name check reads: the typed companies
//   or those of the processing group; the main query takes them from
//   CondicaoEmpresas, not from the host's company filter.
// - A line's events and other income are read once per company for every
//   CPF of the company's directors and partners and found by the line's CPF
//   (CPFs equal but for trailing spaces are one, as the database compares
//   them). A partner's CPF longer than a person's (14 characters) matches no
//   contract: the line has no events, where the run used to stop with the
//   database's truncation error.
// - The events that can reach the return are read once a run, with their
//   placement and sign, and each company's payroll end dates once a company;
//   both are written into the events' statement, so a calculated event is
//   placed and its period tested without a look-up of its own.
#include <string>

#include "report/Engine.h"

namespace krolORRendSocioDiret {

class TkrolORRendSocioDiret : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORRendSocioDiret(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.1.22.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void AntesConfigurar(Kfracontrole::TkPainel* AParent) override;

 private:
  // Raises when a director's employee name differs from the partner name
  // under the same CPF.
  void VerificarNomes();
  // " and (companies typed or of the group)" on `coluna`; empty for all.
  std::string CondicaoEmpresas(const std::string& coluna) const;
};

}  // namespace krolORRendSocioDiret
