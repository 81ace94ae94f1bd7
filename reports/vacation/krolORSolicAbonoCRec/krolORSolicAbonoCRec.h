#pragma once
// "Solicitação de Abono Pecuniário com recibo": the employee's request to
// convert part of each receipt's vacation into the cash bonus, under the
// standard company header, dated by the receipt's request date.
#include <memory>
#include <string>

#include "payroll/Kcabecalhorelatorio.h"
#include "report/Krwbasedll.h"

class TkrolORSolicAbonoCRec : public Krwbasedll::TkrwBaseDll {
 public:
  // The letter is dated by default: pImpLocalData starts at 1. Decision: it
  // is set as the item's initial value, so a value the user typed in the
  // panel stays the one the run reads.
  explicit TkrolORSolicAbonoCRec(Krwclass::TkrwReport* ARep);

  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  void DoAfterSection(Krwclass::TkrwReport* Sender, int Section);

 private:
  std::unique_ptr<Kcabecalhorelatorio::TkCabecalhoRelatorio> FCabecalho;
  int FCodigoEstab = 0;
  int FCodigoEmpresa = 0;
  rtl::TDateTime FDataInicial = 0;
  rtl::TDateTime FDataFinal = 0;
  bool FMultiplaSelecaoFilial = false;
};
