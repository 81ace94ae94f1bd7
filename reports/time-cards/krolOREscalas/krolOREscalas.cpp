#include "krolOREscalas.h"

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "report/HostServices.h"
#include "rtl/StrUtils.h"

void TkrolOREscalas::ImprimirInterno() {
  Db::TkClientDataSet* ds = DataSetPrincipal();
  ds->First();
  const int total = ds->IsEmpty() ? 0 : ds->RecordCount();
  int feitos = 0;
  while (!ds->Eof()) {
    // Read per row, as the setting may change between runs of one session;
    // only the exact text "True" switches to centesimal hours.
    const rtl::Variant horaCent = Kdmdbxdatamodel_u::kDMDBXDataModel().ExternalVar("gHoraCent");
    const char* formato = !horaCent.IsClear() && horaCent.AsString() == "True" ? "THM;AL;EL;FCH;MP(HHH:NN)"
                                                                                : "THM;AL;EL;MP(HHH:NN)";
    for (const char* campo : {"CargaHorMensal", "CargaHorSemanal", "CargaHorDiaria"})
      RepObjCaption(campo, rtl::Trim(Krolsfuncoes_u::kFormatStr(formato, ds->FieldByName(campo).AsVariant())));
    // The engine may refuse the line (no room left): asked again, three
    // calls at most, then the row is skipped.
    for (int tentativa = 0; tentativa < 3 && !RepPrintSection(8); ++tentativa) {
    }
    ++feitos;
    RepShowProgress(feitos, total);
    ds->Next();
  }
}
