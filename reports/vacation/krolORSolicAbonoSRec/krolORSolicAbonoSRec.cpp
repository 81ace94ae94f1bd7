#include "krolORSolicAbonoSRec.h"

#include "CartaFerias.h"
#include "db/DataSet.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

void TkrolORSolicAbonoSRec::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  if (ds.IsEmpty()) return;
  FDataInicial = rtl::StrToDateDef(rtl::Trim(RepParam("pDataInicial")), 0);
  FDataFinal = rtl::StrToDateDef(rtl::Trim(RepParam("pDataFinal")), 0);
  FMultiplaSelecaoFilial = rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoEstab")), 0) == 0;
  Ferias::VerificarPeriodo(FDataInicial, FDataFinal);

  struct TFim {
    TkrolORSolicAbonoSRec& self;
    ~TFim() { self.Rep()->OnAfterSection.Remover(&self); }
  } fim{*this};
  Rep()->OnAfterSection.Set(this, [this](Krwclass::TkrwReport* s, int sec) { DoAfterSection(s, sec); });

  // Each letter (and each copy) is handed to one person: a page of its own.
  Rep()->GetSections(8)->ForceNewPage = true;
  const int total = ds.RecordCount();
  int linhas = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    FCodigoEstab = ds.FieldByName("CODIGOESTAB").AsInteger();
    FCodigoEmpresa = ds.FieldByName("CODIGOEMPRESA").AsInteger();
    // One date for every letter of the run; a date that does not read only
    // matters when the letter is dated.
    const std::string opcao = RepParam("pImpLocalData");
    const rtl::TDateTime data =
        opcao == "1" ? rtl::StrToDate(rtl::Trim(RepParam("pDataEmissao"))) : rtl::TDateTime();
    Ferias::AplicarLocalData(*this, opcao, ds.FieldByName("Nomemunic").AsString(), data);
    RepPrintSection(8);
    Rep()->CSLShowProgress(++linhas, total);
  }
}
