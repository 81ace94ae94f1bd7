/*
 * Prints one cash-bonus request letter, section 8, for each row of the main dataset. The run reads
 * its parameters, checks the period, then builds the company header and hooks DoAfterSection,
 * which prints that header when section 1 ends. Header and hook last only for the run, and each
 * row's company is loaded into the header before its letter prints.
 */
#include "krolORSolicAbonoCRec.h"

#include "CartaFerias.h"
#include "db/DataSet.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

TkrolORSolicAbonoCRec::TkrolORSolicAbonoCRec(Krwclass::TkrwReport* ARep) : TkrwBaseDll(ARep) {
  if (auto* item = GetParams().ParamUnCheck("pImpLocalData")) item->SetValue("1");
}

void TkrolORSolicAbonoCRec::DoAfterSection(Krwclass::TkrwReport*, int Section) {
  if (Section == 1 && FCabecalho) FCabecalho->ImpressaoCabecalho();
}

void TkrolORSolicAbonoCRec::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  // Leaving before VerificarPeriodo means a selection without rows ends quietly even when the
  // period is inverted.
  if (ds.IsEmpty()) return;
  FDataInicial = rtl::StrToDateDef(rtl::Trim(RepParam("pDataInicial")), 0);
  FDataFinal = rtl::StrToDateDef(rtl::Trim(RepParam("pDataFinal")), 0);
  // Blank, unreadable or "0" all become 0 and set the flag.
  FMultiplaSelecaoFilial = rtl::StrToIntDef(rtl::Trim(RepParam("pCodigoEstab")), 0) == 0;
  Ferias::VerificarPeriodo(FDataInicial, FDataFinal);
  const bool temData = ds.FindField("DataSolicAbono") != nullptr;

  // Runs on an exception too, so no callback holding this object stays hooked to the report.
  struct TFim {
    TkrolORSolicAbonoCRec& self;
    ~TFim() {
      self.FCabecalho.reset();
      self.Rep()->OnAfterSection.Remover(&self);
    }
  } fim{*this};
  FCabecalho = std::make_unique<Kcabecalhorelatorio::TkCabecalhoRelatorio>(
      Rep(), false, false, false, false, false, rtl::VarArrayOf({8, 8}), -1, 1, 1, rtl::Trim(RepParam("pCodigoEstab")),
      "", false);
  Rep()->OnAfterSection.Set(this, [this](Krwclass::TkrwReport* s, int sec) { DoAfterSection(s, sec); });

  // Each letter (and each copy) is handed to one person: a page of its own.
  Rep()->GetSections(8)->ForceNewPage = true;
  const int total = ds.RecordCount();
  int linhas = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    FCodigoEstab = ds.FieldByName("CODIGOESTAB").AsInteger();
    FCodigoEmpresa = ds.FieldByName("CODIGOEMPRESA").AsInteger();
    FCabecalho->Executar(FCodigoEmpresa);
    // The exact text chooses; without the request date the letter cannot be
    // dated and gets the blank lines.
    Ferias::AplicarLocalData(*this, RepParam("pImpLocalData"), ds.FieldByName("Nomemunic").AsString(),
                             temData ? ds.FieldByName("DataSolicAbono").AsDateTime() : rtl::TDateTime());
    RepPrintSection(8);
    Rep()->CSLShowProgress(++linhas, total);
  }
}
