/*
 * Prints contribution bands as a three-level control break over the main query: table header
 * (section 8), start date (section 9), band (section 10). ImprimirInterno compares each row only
 * with the one before it, so the rows must arrive grouped by table and then by date. The Imprimir
 * helpers read the current row through the ix positions, which therefore have to be resolved
 * before the loop.
 */
#include "krolORFaixaPatronal.h"

#include "db/DataSet.h"
#include "rtl/DateUtils.h"

namespace {

std::string Valor(Db::TkClientDataSet& ds, int campo) {
  return rtl::FormatFloat("#,##0.00", ds.Fields(campo).AsFloat());
}

}  // namespace

void TkrolORFaixaPatronal::ImprimirTabela(Db::TkClientDataSet& ds) {
  GetParams().SetValues("R0", std::to_string(ds.Fields(ixCodigoTabelaPatronal).AsInteger()));
  GetParams().SetValues("R1", ds.Fields(ixDescrTabelaPatronal).AsString());
  Rep()->RepPrintSection(8);
}

void TkrolORFaixaPatronal::ImprimirPeriodo(Db::TkClientDataSet& ds) {
  GetParams().SetValues("R2", rtl::DateToStr(ds.Fields(ixDataInicial).AsDateTime()));
  Rep()->RepPrintSection(9);
}

void TkrolORFaixaPatronal::ImprimirFaixa(Db::TkClientDataSet& ds) {
  GetParams().SetValues("R3", Valor(ds, ixLimiteDe));
  GetParams().SetValues("R4", Valor(ds, ixLimiteAte));
  GetParams().SetValues("R5", Valor(ds, ixAliquota));
  GetParams().SetValues("R6", Valor(ds, ixParcelaAdic));
  Rep()->RepPrintSection(10);
}

void TkrolORFaixaPatronal::ImprimirInterno() {
  auto* ds = DataSetPrincipal();
  if (ds == nullptr || ds->IsEmpty()) return;
  // A blank or non-numeric choice falls back to 0, meaning no page break.
  QuebraPagina = rtl::StrToIntDef(RepParam("pQuebra"), 0) == 1 ? TkQuebra::qbEmpresa : TkQuebra::qbNenhuma;
  ixLimiteDe = ds->FieldByName("LimiteDe").Index();
  ixLimiteAte = ds->FieldByName("LimiteAte").Index();
  ixAliquota = ds->FieldByName("Aliquota").Index();
  ixParcelaAdic = ds->FieldByName("ParcelaAdic").Index();
  ixCodigoTabelaPatronal = ds->FieldByName("CodigoTabelaPatronal").Index();
  ixDescrTabelaPatronal = ds->FieldByName("DescrTabelaPatronal").Index();
  ixDataInicial = ds->FieldByName("DataInicial").Index();
  FCodigoTabelaPat = 0;
  FDataInicial = 0;
  ds->First();
  while (!ds->Eof()) {
    const int tabela = ds->Fields(ixCodigoTabelaPatronal).AsInteger();
    // Dropping the time of day keeps rows of one day under a single date heading.
    const rtl::TDateTime data = rtl::DateOf(ds->Fields(ixDataInicial).AsDateTime());
    if (tabela != FCodigoTabelaPat) ImprimirTabela(*ds);
    // The table is tested too, so a date shared by tables 7 and 8 prints under both.
    if (tabela != FCodigoTabelaPat || data != FDataInicial) ImprimirPeriodo(*ds);
    ImprimirFaixa(*ds);
    FCodigoTabelaPat = tabela;
    FDataInicial = data;
    ds->Next();
    // Looks at the next row after advancing, so the break is requested only when another table
    // follows and no blank page trails the last one.
    if (!ds->Eof() && ds->Fields(ixCodigoTabelaPatronal).AsInteger() != FCodigoTabelaPat &&
        QuebraPagina == TkQuebra::qbEmpresa) {
      Rep()->SetCSLIsPageEnd(true);
    }
  }
}
