#pragma once
// The INSS tables by period: one line per period of an INSS table and, when
// asked ("pListarFaixas" 1), its INSS bands and its family-allowance bands
// under their headings.
//
// Decisions:
// - The bands print in the order of their upper limit (ORDER BY LIMITEATE):
//   without it they came in whatever order the database returned them.
// - A heading prints only when its period has bands of that kind.
#include <string>

#include "db/Kutildb.h"
#include "report/Engine.h"

class TkrolORTabelaINSSPer : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.27.1]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  // Runs (first time) or re-runs the cursor for the period's key.
  void Abrir(Kutildb::TDataSetPtr& cursor, const char* sql, const rtl::Variant& valores);
  Kutildb::TDataSetPtr FCurFaixaINSS;
  Kutildb::TDataSetPtr FCurFaixaSalFam;
};
