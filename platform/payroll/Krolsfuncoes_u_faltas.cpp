// Absence days of a termination: the day test, the daily load in force and
// the sum of the absence references.
#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/DateUtils.h"

namespace Krolsfuncoes_u {

int PegarFolhaHoraDia(int folhaHoraDia, int tipoSalario) { return folhaHoraDia == 1 && tipoSalario != 2 ? 1 : 0; }

int PegarCargaHoraDiaria(int codigoEmpresa, int codigoFuncContr, rtl::TDateTime data) {
  auto ds = Kutildb::ExecutarSQL(
      "select E.CargaHorDiaria from FuncEscala A join Escala E on E.CodigoEscala = A.CodigoEscala where "
      "A.CodigoEmpresa = :CodigoEmpresa and A.CodigoFuncContr = :CodigoFuncContr and A.DataInicial = (select "
      "max(B.DataInicial) from FuncEscala B where B.CodigoEmpresa = :CodigoEmpresa and B.CodigoFuncContr = "
      ":CodigoFuncContr and B.DataInicial <= :Data)",
      rtl::VarArrayOf({codigoEmpresa, codigoFuncContr, rtl::Variant(rtl::DateOf(data))}));
  return ds->IsEmpty() ? 0 : ds->Fields(0).AsInteger();
}

double PegarDiasFaltas(Db::TkClientDataSet& ds, int folhaHoraDia, int cargaHoraDiaria) {
  const Db::TBookmark linha = ds.GetBookmark();
  double soma = 0;
  for (ds.First(); !ds.Eof(); ds.Next())
    if (Kutil::InStrArray(ds.FieldByName("CodigoEstrut").AsString(),
                          {"02.07.01.01", "02.07.02.01", "02.07.01.04", "02.07.02.04", "02.07.01.05", "02.07.02.05"}))
      soma += ds.FieldByName("ReferEvento").AsFloat();
  // A termination without events has no row to come back to.
  if (ds.BookmarkValid(linha)) ds.GotoBookmark(linha);
  return folhaHoraDia == 1 ? soma : Kutil::Dividir(soma, cargaHoraDiaria);
}

}  // namespace Krolsfuncoes_u
