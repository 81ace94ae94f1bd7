#pragma once
// The annuity (length-of-service bonus) tables of the main query: per table
// its header, per validity date a sub-header, per band its years, annuities,
// percentage or value and limits. "pQuebra" 1 starts each table after the
// first on a new page. The main query gives the rows in table and date order
// and the table's coded settings (base, payment, service time, kind) as
// their texts, which the headers print as they come.
#include "db/DataSet.h"
#include "db/FieldMapper.h"
#include "report/Engine.h"
#include "rtl/DateTime.h"

struct TkAnuidade : Db::TkMapeamento {
  Db::TField *CodigoAnuidade = nullptr, *DataInicial = nullptr, *DescrAnuidade = nullptr,
             *ConsAnuidade = nullptr, *PagarAnuidade = nullptr, *TempoServico = nullptr,
             *TipoAnuidade = nullptr, *QtdeAnos = nullptr, *Anuidades = nullptr, *PercValor = nullptr,
             *ValorMinimo = nullptr, *ValorMaximo = nullptr;
  void Mapear(Db::TkMapeador& m) override {
    m("CodigoAnuidade", CodigoAnuidade)("DataInicial", DataInicial)("DescrAnuidade", DescrAnuidade)(
        "ConsAnuidade", ConsAnuidade)("PagarAnuidade", PagarAnuidade)("TempoServico", TempoServico)(
        "TipoAnuidade", TipoAnuidade)("QtdeAnos", QtdeAnos)("Anuidades", Anuidades)("PercValor", PercValor)(
        "ValorMinimo", ValorMinimo)("ValorMaximo", ValorMaximo);
  }
};

class TkrolORAnuidadeHistoricoDetalhe : public Krwbasedll::TkrwBaseDll {
 public:
  using TkrwBaseDll::TkrwBaseDll;
  std::string Versao() override { return "[versao: 1.1.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamEnter(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}
  void DoParamExit(Kfracontrole::TkFraControle*, Kpqclass::TkpqParamItem*) override {}

 private:
  TkAnuidade* MapAnuidade = nullptr;
  // The previous row's table and date. Both start at 0, so a table whose
  // code is 0 gets no header on its first row.
  int FCodigoTabela = 0;
  rtl::TDateTime FDataInicial = 0;
  int QuebraPagina = 0;
};
