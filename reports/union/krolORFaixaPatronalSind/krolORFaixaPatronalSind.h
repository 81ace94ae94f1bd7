#pragma once
// The employer union-contribution bracket of each union an establishment is
// bound to at a date: company by company, establishment by establishment, one
// line per union with the bracket of its employer table (period in force)
// whose limits enclose the capital the establishment allots to the union.
#include <string>

#include "db/Kutildb.h"
#include "report/Krwbasedll.h"
#include "rtl/DateTime.h"

class TkrolORFaixaPatronalSind : public Krwbasedll::TkrwBaseDll {
 public:
  enum TQuebraPagina { qbNenhuma = 0, qbEmpresa = 1 };

  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.8.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The bracket statement with the selection conditions in place.
  static std::string MontarSQL(const std::string& filtros);

 private:
  void Executar();

  Kutildb::TDataSetPtr curQuery;
  int ixCODIGOEMPRESA = 0, ixCODIGOESTAB = 0, ixNOMEESTAB = 0, ixCODIGOSIND = 0, ixNOMESIND = 0,
      ixNOMEEMPRESA = 0, ixAPELIDOESTAB = 0, ixCapitalsocialSind = 0, ixCapitalEstab = 0, ixCodigoTabPat = 0, ixDataInicial = 0,
      ixNomeTabPat = 0, ixLimiteInf = 0, ixLimiteSup = 0, ixAliquota = 0, ixParcelaAdic = 0;
  TQuebraPagina QubraPagina = qbNenhuma;
};
