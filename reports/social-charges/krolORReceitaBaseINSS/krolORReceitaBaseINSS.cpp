/*
 * Walks the dataset behind the pCurDado handle once and prints section 8 for each row. A row with
 * CodigoEmpresa above 0 fills R0 and R1, and any other fills R2 to R7, so one section serves both
 * kinds through blanked parameters and hidden labels.
 */
#include "krolORReceitaBaseINSS.h"

#include "db/DataSet.h"
#include "db/Handles.h"
#include "rtl/SysUtils.h"

void TkrolORReceitaBaseINSS::ImprimirInterno() {
  auto& ds = krw::db::DataSetDoHandle(static_cast<int>(GetParams().Param("pCurDado").GetAsInteger()));
  static const char* const kEtiquetas[] = {"EtiqComp", "EtiqRecInc", "EtiqrRecTotal",
                                            "EtiqFator", "EtiqPercRec", "EtiqOrigem"};
  ds.First();
  while (!ds.Eof()) {
    for (int i = 0; i <= 7; ++i) RepParam("R" + std::to_string(i), "");
    const int codigo = ds.FieldByName("CodigoEmpresa").AsInteger();
    for (const char* e : kEtiquetas) {
      if (auto* l = Rep()->LabelByName(e)) l->Visible = codigo == 0;
    }
    if (codigo > 0) {
      RepParam("R0", std::to_string(codigo));
      RepParam("R1", ds.FieldByName("NomeEmpresa").AsString());
    } else {
      RepParam("R2", rtl::FormatDateTime("mm/yyyy", ds.FieldByName("Compet").AsDateTime()));
      RepParam("R3", rtl::FormatFloat("#,##0.00", ds.FieldByName("ValorBase").AsFloat()));
      RepParam("R4", rtl::FormatFloat("#,##0.00", ds.FieldByName("ValorReceita").AsFloat()));
      RepParam("R5", rtl::FormatFloat("#,##0.0000", ds.FieldByName("FatorAplicado").AsFloat()));
      RepParam("R6", rtl::FormatFloat("#,##0.00", ds.FieldByName("PercReceita").AsFloat()));
      RepParam("R7", ds.FieldByName("Origem").AsString());
    }
    Rep()->RepPrintSection(8);
    ds.Next();
    // Tests the row after the printed one. Competence rows carry 0, so a new company or the end
    // closes the block with section 9: codes 1, 0, 2, 0 print 8, 8, 9, 8, 8, 9.
    if (ds.Eof() || (ds.FieldByName("CodigoEmpresa").AsInteger() > 0 &&
                     ds.FieldByName("CodigoEmpresa").AsInteger() != codigo)) {
      Rep()->RepPrintSection(9);
    }
  }
}
