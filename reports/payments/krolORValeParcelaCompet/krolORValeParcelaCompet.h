#pragma once
// "Parcelas de Vales da Competência": the instalments of the employees'
// advances discounted in one competence, one line per instalment, a header
// and a total per employee, totals per company, establishment and org chart.
// On request ("pImprimeValAberto" 1) each advance's open balance after the
// competence, and the advances without an instalment in it; for employees
// dismissed whose advance is discounted in the termination
// ("DescontaRescisao" 2) the instalment plus the later ones.
//
// The main query's rows are copied into an in-memory instalment table,
// sorted through a key matrix and walked by the matrix-sorted listings'
// helper.
//
// Decisions:
// - An instalment is of the competence when its month and year are the
//   competence's (the open balance, the advances without an instalment).
// - An employee whose only rows are passed over (dismissed before the
//   competence date) prints neither header nor total.
// - "pQuebra" below 1 is taken as 1, above 3 as 3.
// - The definition lists only advances with an instalment in or after the
//   competence (a repaid advance is not open). Of an advance without an
//   instalment in the competence, the open balance is the whole advance
//   while its deductions have not begun, else the sum of its instalments
//   after the competence.
#include <memory>

#include "db/Kutildb.h"
#include "report/Engine.h"

class TkrolORValeParcelaCompet : public Krwbasedll::TkrwBaseDll {
 public:
  explicit TkrolORValeParcelaCompet(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {}
  ~TkrolORValeParcelaCompet() override;

  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // After section 1: shows the open-balance caption when balances print.
  void DoAfterSection(Krwclass::TkrwReport* Sender, int Section);

 private:
  void Executar();
  bool Coletar();
  std::unique_ptr<Db::TkClientDataSet> FParcelas;
  Kutildb::TDataSetPtr FCursorAberto;
};
