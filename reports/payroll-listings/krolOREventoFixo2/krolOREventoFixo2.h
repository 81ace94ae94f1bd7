#pragma once
// TkrolOREventoFixo2: the fixed events of the main query grouped by company,
// optionally establishment and org-chart unit, then by employee (one line per
// event) or by event (one line per employee), with a total line for every
// group (value sum; for an event grouped with "pAgrupar" 1 also the summed
// reference as text) and page breaks at a chosen level. The group-break
// engine walks the main dataset, ordered in memory by the level fields.
//
// Decision: each company starts a page whose header names it ("pEmpresa"),
// whatever level "pQuebraPagina" breaks at, so a page never carries two
// companies under one name.
#include <memory>
#include <string>

#include "db/FieldMapper.h"
#include "payroll/Kquebra.h"
#include "report/Krwbasedll.h"

namespace krolOREventoFixo2 {

// The main query's columns the listing reads, bound by name.
struct TkMapQuery : Db::TkMapeamento {
  Db::TField *CodigoEmpresa = nullptr, *NomeEmpresa = nullptr, *CodigoEstab = nullptr, *NomeEstab = nullptr, *ClassifOrgan = nullptr,
             *DescrOrgan = nullptr, *CodigoPerCalculo = nullptr, *CompetInicial = nullptr, *CompetFinal = nullptr,
             *CodigoFuncContr = nullptr, *NomeFunc = nullptr, *CodigoEvento = nullptr, *DescrEvento = nullptr,
             *Seq = nullptr, *CodigoProced = nullptr, *TipoQuebraCaixa = nullptr, *ReferEvento = nullptr,
             *CodigoEstrut = nullptr, *ReferEvento_1 = nullptr, *HoraCent = nullptr, *ValorEvento = nullptr,
             *CodigoOutEmp = nullptr, *NomeOutEmp = nullptr, *ArrendCentHora = nullptr;
  void Mapear(Db::TkMapeador& m) override;
};

}  // namespace krolOREventoFixo2

class TkrolOREventoFixo2 : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  std::string TextoReferencia(double referencia, const std::string& tipoRefer) const;
  void DoCabecalho(const std::string& texto);
  void DoTotal(const std::string& titulo, bool quebraPagina, const rtl::TkDoubleArray& totais, int contagem);

  krolOREventoFixo2::TkMapQuery* FMapQuery = nullptr;  // owned by the dataset
  std::unique_ptr<Kquebra::TkQuebra> Quebra;
  int FQuebraPagina = 0;
  int FQuebra = 0;
  int FAgrupar = 0;
  int FOrdenar = 0;
};
