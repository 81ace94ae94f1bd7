#pragma once
// TkrolDPCalculoEventoRateio: the calculated events of a selection of
// companies and periods, whole or split over their apportionment units
// (other company, cost centre, class type), for the registers and listings
// that read them. Made by class name (Kutilform::CriarDM); the caller sets
// the parameters as texts, runs it, finds the results by name, clones them
// and frees the provider.
//
//   auto* dm = Kutilform::CriarDMComo<Kutilform::TkDMPowerParam>("TkrolDPCalculoEventoRateio", "Relatorio");
//   dm->GetParams().Param("pCodigoPerCalculo").SetAsString("202404");  ... the others
//   dm->Executar();
//   auto dados = Kutildb::CloneCDS(*dm->FindComponent("cdsDados"));
//   Kutilform::DestruirDM("TkrolDPCalculoEventoRateio", "Relatorio");
//
// Parameters (texts): pCodigoEmpresa (the active company), pCodigoPerCalculo
// (a selection of periods), pCodigoGrupoProc, pCodigoEmpresaFiltro (a
// selection of companies), pUtilizaRateio ("1" the shares, anything else the
// whole events).
//
// Results:
// - "cdsDados": one row per calculated event (CALCULOEVENTO) of the
//   companies and periods (the normal calculation, COMPLEMENTAR 0), with the
//   contract's place in the period (FUNCPERCALCULO.DATALOCAL when the period
//   has that row, else the FUNCLOCAL row in force at DATAFINALFOLHA, or at
//   DATAFINAL when the period has none): CodigoEmpresa, CodigoFuncContr,
//   CodigoPerCalculo, CodigoEstab, ClassifOrgan, CodigoEvento, CodigoEstrut,
//   TipoEvento (EVENTO.TIPOEVENTONUM), DescrEvento, CodigoProced,
//   ReferEventoEv (EVENTO.REFEREVENTO as an integer: 0 number, 1 days,
//   2 hours in minutes, Krolsfuncoes_u::kReferenciaHoras, 3 percentage),
//   ValorEvento,
//   BaseEvento, ReferEvento, CodigoOutEmp, CodigoCentroCusto,
//   CodigoProfTipoAula, ValorEventoRateio, BaseEventoRateio,
//   ReferEventoRateio. A null procedure, reference kind, base or reference
//   of the event reads 0. Ordered by company, contract, period, event.
//   With pUtilizaRateio "1" an event with CALCULORATEIO rows gives one row
//   per share (the share's unit codes and values beside the event's whole
//   values); an event without shares, and every event otherwise, gives one
//   row with null unit codes and share values equal to the whole ones.
// - "cdsNumeroEventosFunc": one row per company, establishment and contract
//   with at least one such line: CodigoEmpresa, CodigoEstab, CodigoFuncContr, then
//   at positions 3 and 4 the number of its event lines (codes below 5000
//   with a value other than 0, or of a structure EventoImprimeZerado) that are
//   provents (kinds 1, 2, 5) and that are discounts (kinds 3, 6). Indexed
//   on its first three columns.
//
// Decisions:
// - Companies: the companies of processing group pCodigoGrupoProc within
//   pCodigoEmpresaFiltro when a group is given; else pCodigoEmpresaFiltro
//   when not empty; else pCodigoEmpresa. Companies and periods reach the SQL
//   only through Kutilinclusao::FilterInterval (type 1), so a text that is
//   not a selection is refused with its error. An empty company or period
//   selection (a group without companies) gives no rows, never every row.
// - A run is cheap enough to make a provider per GPS line: the events are one
//   statement, the contracts' places one more (plus one per contract without
//   its FUNCPERCALCULO row), each place put beside its contract's events in
//   memory; the line counts are counted from the events read. The results
//   belong to the provider; clones stay readable after it is freed.
#include <string>
#include <string_view>

#include "db/Kutildb.h"
#include "report/Krwbasedll.h"
#include "report/Kutilform.h"

namespace Kroldpcalculoeventorateio {

class TkrolDPCalculoEventoRateio : public Kutilform::TkDMPowerParam {
 public:
  TkrolDPCalculoEventoRateio();
  void Executar() override;
  Db::TkClientDataSet* FindComponent(std::string_view name) override;

  // The company and period conditions (AND-prefixed) for a column prefix.
  std::string Condicoes(std::string_view alias) const;

 private:
  Kutildb::TDataSetPtr FDados;
  Kutildb::TDataSetPtr FNumeroEventosFunc;
};

void RegistrarTkrolDPCalculoEventoRateio();

// The calculated events of a report's run, as the registers and listings
// ask the provider for them: the report's "pEmpresaAtiva" (the provider's
// company), "pCodigoPerCalculo", "pCodigoGrupoProc" and "pCodigoEmpresa" (its
// company filter); `rateio` asks for the apportioned shares. The provider is
// made and freed here, also when a step fails; the datasets handed back are
// clones the caller owns.
struct TEventosCalculados {
  Kutildb::TDataSetPtr Dados;          // "cdsDados"
  Kutildb::TDataSetPtr NumeroEventos;  // "cdsNumeroEventosFunc"
};
TEventosCalculados CarregarEventosCalculados(const Krwbasedll::TkrwBaseDll& relatorio, bool rateio);

// The provider's company and period conditions (AND-prefixed, on `alias`'s
// columns) for a report's run, as CarregarEventosCalculados would apply
// them: for a report that reads the calculated events it needs itself.
std::string CondicoesEventosCalculados(const Krwbasedll::TkrwBaseDll& relatorio, std::string_view alias);

// The structures whose events print even at zero value.
bool EventoImprimeZerado(std::string_view codigoEstrut);

}  // namespace Kroldpcalculoeventorateio
