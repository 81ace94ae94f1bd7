/*
 * Sets both boxes on every row, so no earlier row's state carries over.
 */
#include "krolORAvalTermContrExp.h"

void TkrolORAvalTermContrExp::Preencher(Db::TkClientDataSet& ds) {
  RepObjProperty("Etiqueta8", "Enabled", ds.FieldByName("DiaContrExp").AsInteger() != 0);
  RepObjProperty("Etiqueta9", "Enabled", ds.FieldByName("DiaProrrogContrExp").AsInteger() != 0);
}
