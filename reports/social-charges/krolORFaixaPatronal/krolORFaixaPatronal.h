#pragma once
// The employer union-contribution tables with their bands: per table its code
// and description, per start date the date, per band its share-capital limits,
// rate and fixed amount. "pQuebra" 1 starts each table after the first on a
// new page.
#include "db/Kutildb.h"
#include "report/Engine.h"
#include "rtl/SysUtils.h"

class TkrolORFaixaPatronal : public Krwbasedll::TkrwBaseDll {
 public:
  enum class TkQuebra : unsigned char { qbNenhuma, qbEmpresa };

  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  void ImprimirTabela(Db::TkClientDataSet& ds);
  void ImprimirPeriodo(Db::TkClientDataSet& ds);
  void ImprimirFaixa(Db::TkClientDataSet& ds);

  int FCodigoTabelaPat = 0;
  rtl::TDateTime FDataInicial = 0;
  int ixLimiteDe = 0, ixLimiteAte = 0, ixAliquota = 0, ixParcelaAdic = 0;
  int ixCodigoTabelaPatronal = 0, ixDescrTabelaPatronal = 0, ixDataInicial = 0;
  TkQuebra QuebraPagina = TkQuebra::qbNenhuma;
};
