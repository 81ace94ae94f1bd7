#pragma once
// The employer union contribution of each establishment towards each of its
// unions: the capital allotted to the union falls into a band of the union's
// employer table, and the contribution is capital * rate / 100 + the band's
// fixed amount. One statement computes it; the report lists per company,
// establishment and union the establishment-union line and the contribution
// line, with contribution and capital totals per union, establishment and
// company.
#include "db/Kutildb.h"
#include "report/Engine.h"
#include "rtl/SysUtils.h"

class TkrolORCalculoContribPatronal : public Krwbasedll::TkrwBaseDll {
 public:
  enum class TkQuebra : unsigned char { qbNenhuma, qbEmpresa, qbEstab };

  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.8.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void AbrirCursorContribuicao(rtl::TDateTime data);
  void Var(const char* nome, const std::string& valor);
  std::string Texto(int campo);
  std::string Valor(int campo);
  void ImprimirCabecalhoEmpresa();
  void ImprimirCabecalhoEstab();
  void ImprimirCabecalhoSind();
  void ImprimirEstabSind();
  void ImprimirContribuicao();
  void ImprimirTotalSind();
  void ImprimirTotalEstab();
  void ImprimirTotalEmpresa();

  Kutildb::TDataSetPtr curQuery;
  int ixTipo = 0, ixCODIGOEMPRESA = 0, ixCODIGOESTAB = 0, ixNOMEESTAB = 0, ixCODIGOSIND = 0, ixNOMESIND = 0;
  int ixNOMEEMPRESA = 0, ixAPELIDOESTAB = 0, ixCapitalsocial = 0, ixCodigoTabPat = 0, ixCodigoAtivFederal = 0;
  int ixDescrAtivFederal = 0, ixNomeTabPat = 0, ixAliquota = 0, ixParcelaAdic = 0, ixValorDebito = 0;
  TkQuebra QuebraPagina = TkQuebra::qbNenhuma;
  double FTotalSind = 0, FTotalEstab = 0, FTotalEmpresa = 0;
  double FCapitalSind = 0, FCapitalEstab = 0, FCapitalEmpresa = 0;
};
