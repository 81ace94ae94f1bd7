#include "krolORFuncAssinatura.h"

#include "db/DataSet.h"

void TkrolORFuncAssinatura::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  const int total = ds.RecordCount();
  int anterior = 0;
  int progresso = 0;
  for (ds.First(); !ds.Eof();) {
    const int empresa = ds.FieldByName("CODIGOEMPRESA").AsInteger();
    if (empresa != anterior) {
      // Company 0 stands for "no company yet": its rows before any other
      // company print without a heading, and only a real company is closed.
      if (anterior > 0) {
        RepPrintSection(11);
        RepEndOfPage(true);
      }
      anterior = empresa;
      RepPrintSection(9);
      RepPrintSection(10);
    }
    RepPrintSection(8);
    ds.Next();
    RepShowProgress(++progresso, total);
  }
  // The last company is closed like the others (its sheet would otherwise
  // end without the closing text). Rows of company 0 alone got no heading,
  // so they get no closing either.
  if (anterior > 0) RepPrintSection(11);
}
