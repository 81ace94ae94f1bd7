/*
 * Fills in and prints one GRFC form per row of the main query. Legendas writes the current row's
 * texts into the form's objects, so it has to run before section 8 is printed and before the data
 * set advances.
 */
#include "krolORGRFCFGTS.h"

#include "db/DataSet.h"
#include "rtl/SysUtils.h"

namespace {
std::string Valor(double v) { return rtl::FormatFloat("##,###,##0.00", v); }
const char* const kCampos[] = {"ValorJAM_Mes", "ValorJAM_Inden", "ValorJAM_MesAnt", "ValorJAM_Multa",
                               "Campo25",      "Campo26",        "Campo27",         "Campo28",
                               "Campo29",      "Campo34"};
}  // namespace

void TkrolORGRFCFGTS::Legendas() {
  auto& ds = *DataSetPrincipal();
  const bool juros = RepParam("pMostrarJuros") == "1";
  struct TLegenda {
    const char *coluna, *rotulo, *objRotulo, *objValor;
  };
  for (const TLegenda& l :
       {TLegenda{"Original", "Valor Original GRFC", "Etiqueta8", "Etiqueta30"},
        TLegenda{"JurosMulta", "Valor Ref. Juros/Multa GRFC", "Etiqueta53", "Etiqueta54"}}) {
    const double v = ds.FieldByName(l.coluna).AsFloat();
    // Label and amount appear together, only for a positive value with the option on; otherwise
    // both are blanked, so no earlier row's text stays.
    const bool mostrar = v > 0 && juros;
    RepObjCaption(l.objRotulo, mostrar ? l.rotulo : "");
    RepObjCaption(l.objValor, mostrar ? Valor(v) : "");
  }
  for (const char* c : kCampos) RepObjCaption(std::string("Step_1.") + c, Valor(ds.FieldByName(c).AsFloat()));
  // Options before the 1988 constitution are printed; an empty date counts as
  // before.
  const auto& opcao = ds.FieldByName("DataOpcaoFGTS");
  // The comparison is strict: 04/10/1988 prints, 05/10/1988 does not.
  const bool antes = opcao.IsNull() || opcao.AsDateTime() < rtl::StrToDate("05/10/1988");
  RepObjCaption("DataOpcaoFGTS", antes ? opcao.AsString() : "");
}

void TkrolORGRFCFGTS::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.IsEmpty()) return;
  const int n = ds.RecordCount();
  int feitos = 0;
  while (!ds.Eof()) {
    Legendas();
    RepPrintSection(8);
    ds.Next();
    // Checked after printing, so cancelling at the first call still leaves one form.
    if (RepShowProgress(++feitos, n)) break;
  }
}
