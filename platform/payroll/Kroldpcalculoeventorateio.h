#pragma once
// TkrolDPCalculoEventoRateio: the calculated events of a period, made by
// class name (Kutilform::CriarDM) for the event listings and the
// apportionment reports.
//
// Parameters (texts): "pCodigoEmpresa" (the active company),
// "pCodigoPerCalculo" (a selection of period codes), "pCodigoGrupoProc",
// "pCodigoEmpresaFiltro" (a selection of companies), "pUtilizaRateio".
// Executar runs it; FindComponent answers its two datasets:
// - "cdsDados": one row per calculated event (CODIGOEMPRESA, CODIGOFUNCCONTR,
//   CODIGOPERCALCULO, CODIGOESTAB, CLASSIFORGAN, CODIGOEVENTO, CODIGOESTRUT,
//   TIPOEVENTO, DESCREVENTO, CODIGOPROCED, REFEREVENTOEV, VALOREVENTO,
//   BASEEVENTO, REFEREVENTO), ordered by company, contract, period, event.
// - "cdsNumeroEventosFunc": one row per company, establishment and contract;
//   fields 3 and 4 count its provent lines (kinds 1, 2, 5) and discount lines
//   (kinds 3, 6): events below 5000 with a value other than 0, or whose
//   structure prints at zero (EventoImprimeZerado).
//
// Decisions:
// - Companies: the processing group's companies (narrowed by the company
//   selection) when a group is given, else the company selection, else the
//   active company. Both selections pass through FilterInterval, so a text
//   that is no selection raises and never reaches SQL; an empty period
//   selection gives no rows.
// - TIPOEVENTO is EVENTO.TIPOEVENTONUM; REFEREVENTOEV is the stored reference
//   kind (EVENTO.REFEREVENTO) as an integer: 0 number, 1 days, 2 hours in
//   minutes (Krolsfuncoes_u::kReferenciaHoras), 3 percentage.
// - The place (CODIGOESTAB, CLASSIFORGAN) is the FUNCLOCAL row of the
//   period's FUNCPERCALCULO.DATALOCAL when the period has that row, else the
//   one in force at the payroll's last day (DATAFINALFOLHA, or DATAFINAL when
//   the period has none).
// - Only "pUtilizaRateio" "0" (or empty) is built; any other value raises.
// - Each Executar replaces the datasets; they belong to the module, and a
//   caller that frees the module keeps clones (Kutildb::CloneCDS). The module
//   costs one statement per dataset and holds nothing else, so a caller may
//   make one per use.
#include <string>
#include <string_view>

#include "db/Kutildb.h"
#include "report/Kutilform.h"

namespace Kroldpcalculoeventorateio {

class TkrolDPCalculoEventoRateio : public Kutilform::TkDMPowerParam {
 public:
  TkrolDPCalculoEventoRateio();
  void Executar() override;
  Db::TkClientDataSet* FindComponent(std::string_view name) override;

 private:
  std::string Condicoes() const;
  Kutildb::TDataSetPtr FDados, FNumeroEventosFunc;
};

// The structures whose events print even at zero value.
bool EventoImprimeZerado(std::string_view codigoEstrut);

}  // namespace Kroldpcalculoeventorateio
