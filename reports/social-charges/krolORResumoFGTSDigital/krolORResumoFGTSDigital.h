#pragma once
// FGTS Digital summary of a company's competence: the calculation periods
// whose employer charges fall in it, then the FGTS debits by collection kind
// (termination guide, monthly guide, payroll loans of the worker's credit),
// one line per file modality with the worker counts and the totals.
//
// The debit rows come from TkrolSQLCalculoPatronaleSocial::
// GetSQLResumoFGTSDigital (kinds 1 to 3, then one end row of kind 4 when
// there are debits); the worker counts are this report's own statements.
// The calculation register runs this report's definition by name inside its
// own output, so nothing here prints a header of its own.
#include <string>

#include "db/Kutildb.h"
#include "report/Engine.h"
#include "rtl/DateTime.h"

namespace krolORResumoFGTSDigital {

// The caption of a file modality ("" for a code without one).
std::string CaptionModalidade(int modalidade);
// The worker-count statement of a summary kind (markers :PCODIGOEMPRESA,
// :PCOMPETANTERIOR, :PCOMPET).
std::string SQLQtdTrabalhadores(int tipo);

class TkrolORResumoFGTSDigital : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void ImprimirPeriodos();
  void ImprimirResumo();
  void ImprimirEmprestimo(double valor);
  void ImprimirTotal(int tipo);
  void LimparVariaveis();
  void Secao11SeCouber();
  int QtdTrabalhadores(int tipo);

  int FCodigoEmpresa = 0;
  int FCodigoPerCalculo = 0;
  rtl::TDateTime FCompet = 0;
  Kutildb::TDataSetPtr FCurResumoDebitoFGTS;
  Kutildb::TDataSetPtr FCurPeriodoCalculoEncargos;
  double FSomaValor = 0, FSomaIndenizacao = 0, FEmprestimo = 0;
};

}  // namespace krolORResumoFGTSDigital
