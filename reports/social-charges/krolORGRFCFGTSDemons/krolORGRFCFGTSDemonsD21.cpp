/*
 * Prints section 8 row by row until the data ends or the progress call asks to stop.
 */
#include "krolORGRFCFGTSDemonsD21.h"

#include "db/DataSet.h"

void TkrolORGRFCFGTSDemons::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  if (ds.IsEmpty()) return;
  const int n = ds.RecordCount();
  int feitos = 0;
  while (!ds.Eof()) {
    RepPrintSection(8);
    ds.Next();
    if (RepShowProgress(++feitos, n)) break;
  }
}
