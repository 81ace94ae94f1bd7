// Judicial alimony percentages (rules in Krolsfuncoes_u.h).
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"

namespace Krolsfuncoes_u {

// Adds up the percentages of all matching records, so two of 20 and 10 give 30. The flag only
// changes the column summed, PERCFGTS or PERCVALOR; both queries apply the same filter, in which a
// record ending exactly on data still counts.
double PegarPensaoJudicialPercentual(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data, bool fgts) {
  auto ds = Kutildb::ExecutarSQL(
      fgts ? "SELECT SUM(PERCFGTS) FROM PENSAOJUD WHERE CODIGOEMPRESA = :pCodigoEmpresa AND "
             "CODIGOFUNCCONTR = :pCodigoFuncContr AND TIPOPGTO = 1 AND "
             "(DATAFINAL IS NULL OR DATAFINAL >= :pData)"
           : "SELECT SUM(PERCVALOR) FROM PENSAOJUD WHERE CODIGOEMPRESA = :pCodigoEmpresa AND "
             "CODIGOFUNCCONTR = :pCodigoFuncContr AND TIPOPGTO = 1 AND "
             "(DATAFINAL IS NULL OR DATAFINAL >= :pData)",
      rtl::VarArrayOf({codigoEmpresa, codigoFuncContr, data}));
  ds->First();
  return ds->Eof() ? 0.0 : ds->Fields(0).AsFloat();
}

}  // namespace Krolsfuncoes_u
