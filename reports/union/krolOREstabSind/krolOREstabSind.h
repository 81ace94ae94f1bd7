#pragma once
// Establishments per union with capital stock, simple form: company by
// company (with its capital), establishment by establishment (with its
// capital), one line per union bound to it at the date with its share.
#include <string>

#include "db/Kutildb.h"
#include "report/Krwbasedll.h"

// The full form of this listing has a class of the same name; each lives
// only in its own plug-in.
class TkrolOREstabSind : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.8.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  static std::string MontarSQL(const std::string& filtros);

 private:
  void Executar();

  Kutildb::TDataSetPtr curQuery, curEstabCapitalSocial;
  int ixCODIGOEMPRESA = 0, ixCODIGOESTAB = 0, ixNOMEESTAB = 0, ixCODIGOSIND = 0, ixNOMESIND = 0,
      ixNOMEEMPRESA = 0, ixAPELIDOESTAB = 0, ixINSCRFEDERAL = 0, ixCapitalsocial = 0, ixCapitalsocialSind = 0,
      ixCapitalSocialEmpresa = 0;
};
