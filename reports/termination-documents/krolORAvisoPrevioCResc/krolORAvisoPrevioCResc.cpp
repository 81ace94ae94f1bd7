/*
 * Prints one notice letter per termination row that has a notice date and reports the rows that
 * have none. For a dated row the callback fills the report's parameters from the current row: the
 * option lines, two paragraphs worded by the notice code, and the payment date and hour. The
 * callback reads the data set where the loop left it, so the row must not move before the letter
 * is done.
 */
#include "krolORAvisoPrevioCResc.h"

#include <cstdint>
#include <cstdlib>

#include "CartaAviso.h"
#include "db/DataSet.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

using namespace CartaAviso;

void TkrolORAvisoPrevioCResc::PrepararCarta() {
  auto& ds = *DataSetPrincipal();
  auto& params = GetParams();
  const int codigo = ds.FieldByName("AvisoPrevio").AsInteger();
  const auto& resc = ds.FieldByName("DataResc");
  const std::string textoResc = resc.AsString();
  PreparaNomeFuncionario(*this);
  PreencherOpcoesAviso(*this, "Memorando5", codigo == 1 || codigo == 4, resc.AsDateTime(), textoResc, true);

  const auto& aviso = ds.FieldByName("DataAvPrevio");
  const auto& inden = ds.FieldByName("DiasAvInden");
  const auto& trab = ds.FieldByName("DiasAvisoTrab");
  const int inicio = ds.FieldByName("InicioContagem").AsInteger();
  // Codes other than 2 and 4 take the worked wording, 3 included, although the option lines go
  // with 1 and 4 only.
  if (codigo == 2) {
    params.Param("R1").SetAsString(rtl::Format(kIndenizado1, {aviso.AsString()}));
    params.Param("R2").SetAsString(rtl::Format(kIndenizado2, {rtl::TrimLeft(inden.AsString()), "Indenizado"}));
  } else if (codigo == 4) {
    params.Param("R1").SetAsString(rtl::Format(
        kParcial1, {std::to_string(static_cast<std::int64_t>(trab.AsInteger()) + inden.AsInteger()), trab.AsString(),
                    inden.AsString()}));
    params.Param("R2").SetAsString(
        rtl::Format(kContagem2, {rtl::DateToStr(aviso.AsDateTime() + inicio - 1), textoResc}));
  } else {
    // Notice on 01/06/2024, InicioContagem 2 and termination on 30/06/2024: the first day is
    // 02/06, the distance 28, and the letter says 29 days.
    const rtl::TDateTime primeiro = aviso.AsDateTime() + (inicio == 2 ? 1 : 0);
    // Whole days between the two dates whatever their order.
    const auto dias = std::llabs(Kutil::TimeStampDiff(4, primeiro, resc.AsDateTime())) + 1;
    params.Param("R1").SetAsString(rtl::Format(kTrabalhado1, {std::to_string(dias)}));
    params.Param("R2").SetAsString(rtl::Format(kContagem2, {rtl::DateToStr(primeiro), textoResc}));
  }
  RepParam("pDataPgto", DataPgto(RepParam("pDataPgto")));
  // The formatted hour goes to a parameter of its own, so pHoraPgto keeps the typed minutes for
  // the next letter.
  RepParam("pHoraPgto1", HoraPorFormatTime(params.GetValues("pHoraPgto")));
}

void TkrolORAvisoPrevioCResc::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  const int total = ds.RecordCount();
  int feitos = 0;
  while (!ds.Eof()) {
    // Without a notice date there is nothing to count the notice from: the
    // letter would read from the zero date, so it is left out and listed.
    if (ds.FieldByName("DataAvPrevio").IsNull())
      CartaNaoImpressa(*this);
    else
      ImprimirCarta(*this, 8, [this] { PrepararCarta(); });
    ds.Next();
    if (RepShowProgress(++feitos, total)) break;
  }
}
