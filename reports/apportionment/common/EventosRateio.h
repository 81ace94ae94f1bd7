#pragma once
// The period's calculated events and their shares as the apportioned
// registers read them: the definition's events query gives the rows as
// stored (Parte 0 a calculated event, 1 a share of one; columns Parte,
// CodigoEmpresa, CodigoFuncContr, CodigoPerCalculo, CodigoOutEmp,
// CodigoCentroCusto, CodigoProfTipoAula, CodigoEvento, ValorEvento) and the
// run puts each unit's rows together here, with one read of the event
// catalogue.
//
// Decisions:
// - A share gives one row, with the share's value and the sum of its
//   event's calculated rows (company, contract, period, event: the original
//   calculation and any complementary one) as the whole value; a share whose
//   event was not calculated gives none.
// - A contract with no share at all (of a catalogued event or not) keeps its
//   calculated events whole: one row each, no unit codes, the value twice.
// - An event missing from the catalogue gives no row.
// - The rows are ordered by company, contract, period, other company, cost
//   centre, class type (each without a code first) and event; rows equal in
//   all of these keep the query's order.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/DataSet.h"

namespace Rateio {

struct TLinhaEvento {
  int Empresa = 0, Contrato = 0, Periodo = 0;
  std::optional<int> OutEmp;
  std::optional<int64_t> Centro;
  std::optional<int> TipoAula;
  int Evento = 0;
  double Valor = 0, ValorRateio = 0;
  const std::pair<std::string, int>* Catalogo = nullptr;  // structure, procedure
};

class TEventosRateio {
 public:
  using TIterador = std::vector<TLinhaEvento>::const_iterator;
  // Reads the catalogue and builds the rows from the events query's
  // dataset, walked from its first row (a filter set on it holds).
  void Montar(Db::TkClientDataSet& eventos);
  // The rows of a contract in a period, in the order above.
  std::pair<TIterador, TIterador> DoContrato(int empresa, int contrato, int periodo) const;

 private:
  // Event code: structure and procedure.
  std::unordered_map<int, std::pair<std::string, int>> FCatalogo;
  std::vector<TLinhaEvento> FLinhas;
};

// The lines of a per-employee register of a period: one per contract of
// `contratos` (the report's main query: the period's contracts with at least
// CodigoEmpresa, CodigoPerCalculo, CodigoFuncContr, CodigoEstab and
// DataFinalFolha) and unit of its shares in `eventos` (the events query), a
// contract without shares once, without unit (left out when `soComUnidade`:
// a unit selection is set, and selects the shares), with the contracts'
// columns, then ValorSal (the salary in force at the payroll's end: the
// latest start on or before it, then the highest sequence; none without that
// end) and the unit's codes and names (CodigoOutEmp, NomeOutEmp,
// CodigoCentroCusto, DescrCentroCusto, CodigoProfTipoAula,
// DescrProfTipoAula; the centre and class type of the contract's company),
// typed as a statement joining them gives them. Ordered by period, company,
// establishment, other company, cost centre, class type (a code absent
// first) and contract; a contract's units differ, so no two lines tie.
std::unique_ptr<Db::TkClientDataSet> LinhasDoPeriodo(Db::TkClientDataSet& contratos, Db::TkClientDataSet& eventos,
                                                     int periodo, bool soComUnidade);

}  // namespace Rateio
