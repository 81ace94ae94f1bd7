/*
 * Walks the main query once and looks one row ahead to find each company's last row, so a
 * company's rows must arrive together.
 */
#include "krolORRelacaoAprendizes.h"

#include <string>

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"

void TkrolORRelacaoAprendizes::ImprimirInterno() {
  auto* ds = DataSetPrincipal();
  if (ds == nullptr) return;
  auto& nascimento = ds->FieldByName("DATANASC");
  auto& empresa = ds->FieldByName("CodigoEmpresa");
  auto& preposto = ds->FieldByName("NomePreposto");
  ds->First();
  while (!ds->Eof()) {
    RepParam("EtiqVarIdade", std::to_string(Krolsfuncoes_u::CalcularIdadeAnos(nascimento.AsDateTime())));
    RepPrintSection(8);
    // Company and name are kept before Next, because the fields then read the following row.
    const int empresaAnterior = empresa.AsInteger();
    const std::string responsavel = preposto.AsString();
    ds->Next();
    if (empresaAnterior == 0) continue;
    const bool fim = ds->Eof();
    if (fim || empresa.AsInteger() != empresaAnterior) {
      RepParam("EtiqVarNomeResp", responsavel);
      RepPrintSection(9);
      if (!fim) RepEndOfPage(true);
    }
  }
}
