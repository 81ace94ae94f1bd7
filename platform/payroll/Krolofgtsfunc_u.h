#pragma once
// The FGTS balance of a contract, month by month.
//
// GerarFGTS lists one item per FGTS competence of the contract, from the
// month of the later of admission and FGTS option date up to the month of
// the issue date, in ascending date order; each item is dated on the
// competence's last day and carries the running balance after that month's
// deposits. The deposits of a competence are, by mode:
//   1 the collected deposits (DEBITOFGTSFUNC.VALORCREDITO),
//   2 the deposits due (DEBITOFGTSFUNC.VALORDEVIDO + VALORADICDEVIDO),
//   3 the FGTS the payroll calculated (CALCULOEVENTO of the events of
//     structure "08.01.02", by the calculation period's competence).
// Monthly and 13th-salary rows of a competence both count. No interest or
// monetary correction is added: the balance is the plain sum of deposits.
// A mode other than 1, 2 or 3 counts as 3.
//
// Decisions:
// - A report that walks many contracts names them first (Antecipar): their
//   deposits are read by ranges of contract codes, one statement a range, summed
//   per contract and competence by the database, and GerarFGTS finds them in
//   memory. A contract not named is read on its own when asked. Each read
//   runs up to the issue month's last day: a competence is wholly before or
//   after the first month a contract counts, so dropping the earlier months'
//   sums gives the sums of the contract's own range exactly.
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "rtl/SysUtils.h"

namespace Krolofgtsfunc_u {

struct TItemSaldoFGTS {
  rtl::TDateTime Data = 0;  // the competence's last day
  double Saldo = 0;         // the balance after the competence's deposits
};

class TrolOFGTSFunc {
 public:
  // The list belongs to the caller. A null option date (0) is ignored; an
  // issue date before the first competence gives an empty list.
  std::vector<TItemSaldoFGTS> GerarFGTS(int codigoEmpresa, int codigoFuncContr, int modo, rtl::TDateTime dataAdm,
                                        rtl::TDateTime dataOpcaoFGTS, rtl::TDateTime dataEmissao);
  // Reads ahead the deposits of these contracts of the company for the mode
  // and issue date GerarFGTS will be asked with.
  void Antecipar(int codigoEmpresa, const std::vector<int>& contratos, int modo, rtl::TDateTime dataEmissao);

 private:
  // Per contract read, its deposits by competence (year * 100 + month),
  // ascending; keyed by company, contract, mode (1, 2, 3) and the last day.
  std::map<std::tuple<int, int, int, double>, std::vector<std::pair<int, double>>> FDepositos;
};

}  // namespace Krolofgtsfunc_u
