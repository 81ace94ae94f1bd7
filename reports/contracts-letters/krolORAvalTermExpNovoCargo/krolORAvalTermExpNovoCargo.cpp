/*
 * Looks up, for each row, the latest position that started strictly before the row's DataInicial
 * and hands its description to the letter as pCargoAnt. The per-row walk of the base class calls
 * Preencher, which keeps a single cursor between calls and only changes its parameter values.
 */
#include "krolORAvalTermExpNovoCargo.h"

#include "rtl/StrUtils.h"

namespace {

// Positions are kept per company: the position row is matched on the
// contract's company too, or another company's position of the same code
// would be named.
constexpr const char* kSQLCargoAnterior =
    "select c.DescrCargo,       c.CBO  from FuncCargo fc,       Cargo c where fc.CodigoEmpresa = :pCodigoEmpresa   "
    "and fc.CodigoFuncContr = :pCodigoFuncContr   and fc.DataInicial = (select MAX(fcc.DataInicial)                  "
    "         from FuncCargo fcc                          where fcc.CodigoEmpresa = fc.CodigoEmpresa                 "
    "           and fcc.CodigoFuncContr = fc.CodigoFuncContr                            and fcc.DataInicial < "
    ":pDataInicial)   and fc.CodigoCargo = c.CodigoCargo   and c.CodigoEmpresa = fc.CodigoEmpresa order by 1";

}  // namespace

void TkrolORAvalTermExpNovoCargo::ImprimirInterno() {
  // Holds a reference, so the destructor frees whatever cursor Preencher has opened by then, even
  // when the walk throws.
  struct TFim {
    Kutildb::TDataSetPtr& cursor;
    ~TFim() { Kutildb::DestruirSQL(cursor); }
  } fim{FCargoAnterior};
  TkrolCartaPorLinha::ImprimirInterno();
}

void TkrolORAvalTermExpNovoCargo::Preencher(Db::TkClientDataSet& ds) {
  // Ten characters keep the date, as in 29/07/2024, and drop any time after it.
  RepParam("pVctoContr", rtl::Copy(ds.FieldByName("VctoContr").AsString(), 1, 10));
  // Cleared first, or a row without an earlier position would print the previous row's.
  RepParam("pCargoAnt", "");
  const Kutildb::TValoresNomeados valores{{"pCodigoEmpresa", ds.FieldByName("CodigoEmpresa").AsInteger()},
                                          {"pCodigoFuncContr", ds.FieldByName("CodigoFuncContr").AsInteger()},
                                          {"pDataInicial", ds.FieldByName("DataInicial").AsDateTime()}};
  if (!FCargoAnterior)
    FCargoAnterior = Kutildb::ExecutarSQL(kSQLCargoAnterior, valores);
  else
    Kutildb::RefreshSQL(FCargoAnterior, valores);
  FCargoAnterior->First();
  if (!FCargoAnterior->Eof()) RepParam("pCargoAnt", FCargoAnterior->FieldByName("DescrCargo").AsString());
}
