#pragma once
// Establishments per union with capital stock, grouped by union (optionally
// inside company-size groups): the union's address block, the company with
// its capital and partners, its establishments with their capital and, per
// union, the activity and the capital share; counts per union and per size.
#include <string>

#include "db/Kutildb.h"
#include "report/Krwbasedll.h"
#include "rtl/DateTime.h"

// The simple form of this listing has a class of the same name; each lives
// only in its own plug-in.
class TkrolOREstabSind : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.8.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle* Sender, Kpqclass::TkpqParamItem* AParam) override;
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

  // The establishment statement (both halves) with the selection conditions.
  static std::string MontarSQL(const std::string& filtros);
  // The company-size text, empty for an unknown size.
  static std::string TextoPorte(int porte);

 private:
  void Executar();
  void FecharBloco(bool fim);
  void ImprimirSocios(int empresa);
  void Titulo(const std::string& texto);
  void SetVar(const char* nome, int coluna);

  Kutildb::TDataSetPtr curQuery, curEstabCapitalSocial, FCurSocio;
  int ixCODIGOEMPRESA = 0, ixCODIGOESTAB = 0, ixNOMEESTAB = 0, ixCODIGOSIND = 0, ixNOMESIND = 0,
      ixNOMEEMPRESA = 0, ixINSCRFEDERAL = 0, ixDescrTipoLograd = 0, ixENDERECOESTAB = 0, ixNUMENDERESTAB = 0,
      ixBAIRROENDERESTAB = 0, ixLOGRADSIND = 0, ixENDERSIND = 0, ixCOMPLENDER = 0, ixBAIRROSIND = 0,
      ixSIGLAESTADO = 0, ixCEPSIND = 0, ixCODIGOENTID = 0, ixInscrfederalSind = 0, ixNOMEMUNIC = 0,
      ixPORTEEMP = 0, ixCapitalsocial = 0, ixCODIGOATIVFEDERAL = 0, ixDESCRATIVFEDERAL = 0,
      ixCAPITALESTAB = 0, ixEMAIL = 0;
  int FCodigoEmpresaAnt = 0, FCodigoEstabAnt = 0, FCountSind = 0, FCountPorteEmp = 0;
  bool FFinalizouBloco = true, FQuebrarPag = false, FQuebraPorteEmpresa = false, FMostrarSocios = false;
  std::string FSindicato, FPorteEmpresa;
};
