#pragma once
// The teacher experience contract: one contract per employee contract of the
// main query, printed whole on the contract's first row, with a table of the
// teacher's classes between the opening and the closing clauses. The table
// comes from the contract's class records dated up to the admission; without
// them, from the hours per payroll event from the admission on, valued by the
// hourly rate of the teacher's education level in force at admission or the
// contract's own rate of that class type.
#include <string>

#include "ContratoEscala.h"
#include "db/Kutildb.h"

class TkrolORContratoExpProf : public Contratos::TkrolContratoEscala {
 public:
  using TkrolContratoEscala::TkrolContratoEscala;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void ImprimirLinhasPorEvento(int grauInstr);
  void ImprimirLinhasTipoAula();
  void ImprimirLinha(int minutos, double valor);

  Kutildb::TDataSetPtr FCurTipoAula;
  Kutildb::TDataSetPtr FCurHoraAula;
  Kutildb::TDataSetPtr FCurFuncAula;
  Kutildb::TDataSetPtr FCurHorasEvento;
};
