#include "krolORLaudoMedico.h"

#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

void TkrolORLaudoMedico::Preencher(Db::TkClientDataSet& ds) {
  const bool funcionario = ds.FieldByName("Responsavel").AsInteger() == 1;
  const std::string texto = funcionario
                                ? ds.FieldByName("CodigoFuncContr").AsString() + "-" + ds.FieldByName("NomeFunc").AsString()
                                : ds.FieldByName("CodigoTerc").AsString() + "-" + ds.FieldByName("NomeTerc").AsString();
  RepParam("pFuncTerc", rtl::Copy(texto, 1, 34));
  // The report is dated by its day; the stored time is not printed.
  RepParam("pDataLaudo", rtl::FormatDateTime("dd/mm/yyyy", ds.FieldByName("DataHoraLaudo").AsDateTime()));
}
