/*
 * Prints one section per row of the main query, skipping transferred companies and establishments,
 * after showing or hiding the function headings and columns according to a setting of the active
 * company.
 */
#include "krolORFuncCargo.h"

#include "db/DataSet.h"
#include "db/Kutildb.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/HostServices.h"
#include "rtl/SysUtils.h"

bool TkrolORFuncCargo::EmpresaAtivaUsaFuncao() {
  const rtl::Variant ativa = Kdmdbxdatamodel_u::kDMDBXDataModel().GetVariavel("gCodigoEmpresaAtiva");
  const std::string texto = ativa.IsClear() ? std::string() : rtl::Trim(ativa.AsString());
  int empresa = 0;
  if (texto.empty() || !rtl::TryStrToInt(texto, empresa)) return false;
  const rtl::Variant v = Kutildb::kDMSQLDataSet().PegarValorCampo(
      "CFGEMPRESAROL", "UTILFUNCAO", "CODIGOEMPRESA = :CODIGOEMPRESA",
      Kutildb::TValoresNomeados{{"CODIGOEMPRESA", rtl::Variant(empresa)}});
  return !v.IsClear() && v.AsInteger() != 0;
}

void TkrolORFuncCargo::ImprimirInterno() {
  const bool funcao = EmpresaAtivaUsaFuncao();
  // The four objects are switched before the first section 8 is printed, so the headings and every
  // employee line agree.
  for (const char* objeto : {"Etiqueta4", "Etiqueta7", "Step_1.Codigofuncao", "Step_1.Descrfuncao"})
    RepObjProperty(objeto, "Enabled", rtl::Variant(funcao));

  Db::TkClientDataSet* ds = DataSetPrincipal();
  ds->First();
  if (ds->Eof()) return;
  const int total = ds->RecordCount();
  int impressos = 0;
  for (; !ds->Eof(); ds->Next()) {
    // The test gets both codes because either the company or the establishment can be the one
    // transferred.
    if (Krolsfuncoes_u::EhEmpresaTransferidaEscritorio(ds->FieldByName("CODIGOEMPRESA").AsString(),
                                                        ds->FieldByName("CODIGOESTAB").AsString()))
      continue;
    RepPrintSection(8);
    Rep()->CSLShowProgress(++impressos, total);
  }
}
