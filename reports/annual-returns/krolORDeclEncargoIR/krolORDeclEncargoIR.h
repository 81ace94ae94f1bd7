#pragma once
// The income-tax dependants declaration, one page per employee of the host's
// main query (one row per employee and dependant, the employee's rows
// together): employer and employee heading, one line per dependant with the
// relationship in the declaration's wording, the place line and the
// signatures. With pDecInexistDep "1" the declaration of non-existence of
// dependants ("krolRRDeclInexistDepIRGraf") follows with this report's
// parameters when some selected contract has no dependant valid for income
// tax; its check filters only company and contract (that definition applies
// its own selection).
//
// Decisions:
// - The main query lists only the dependants that count for income tax at
//   the final date (a positive income-tax age limit reached after it, no
//   DEPENDPERIR row covering it: the same test as the check for the second
//   declaration), so an employee signs one declaration or the other, never
//   a list of dependants beside a declaration of having none.
// - The employer is named by code and name, as the declaration of no
//   dependants names it; the employee's address and town print only the
//   parts on file with their separators.
#include <string>

#include "report/Engine.h"

namespace krolORDeclEncargoIR {

class TkrolORDeclEncargoIR : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORDeclEncargoIR(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The relationship of a dependant code in the declaration's wording; ""
  // outside 1 to 22.
  static std::string TextoParentesco(int codigo);

 private:
  void ImprimirDeclaracoes();
  void ImprimirDeclInexistDep();

  bool FDeclInexistDepIR = false;
};

}  // namespace krolORDeclEncargoIR
