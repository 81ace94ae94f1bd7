/*
 * Walks the main rows once, comparing each with the company and establishment of the row before
 * it, and prints block sections where either changes. Rows of one establishment must arrive
 * together, or its block prints again.
 */
#include "krolOREmpresaRol.h"

#include "db/DataSet.h"
#include "rtl/SysUtils.h"

bool TkrolOREmpresaRol::Detalhe() { return rtl::StrToInt(rtl::Trim(RepParam("pImprimeDetalheOrg"))) == 1; }

void TkrolOREmpresaRol::ImprimirInterno() {
  Db::TkClientDataSet* ds = DataSetPrincipal();
  const int total = ds->RecordCount();
  int feitos = 0;
  int empresaAnterior = 0, estabAnterior = 0;
  bool primeiro = true;
  for (ds->First(); !ds->Eof();) {
    const int empresa = ds->FieldByName("CodigoEmpresa").AsInteger();
    const int estab = ds->FieldByName("CodigoEstab").AsInteger();
    // A new company opens with its blocks whatever its first establishment's
    // code is.
    const bool novaEmpresa = primeiro || empresa != empresaAnterior;
    if (novaEmpresa) {
      RepPrintSection(8);
      RepPrintSection(9);
    } else if (estab != estabAnterior) {
      RepPrintSection(9);
      if (Detalhe()) RepPrintSection(10);
    }
    if (Detalhe()) {
      // A new company's unit heading waits until here, after sections 8 and 9; later
      // establishments got theirs above, so no row prints section 10 twice.
      if (novaEmpresa) RepPrintSection(10);
      RepPrintSection(11);
    }
    primeiro = false;
    empresaAnterior = empresa;
    estabAnterior = estab;
    ds->Next();
    RepShowProgress(++feitos, total);
  }
}
