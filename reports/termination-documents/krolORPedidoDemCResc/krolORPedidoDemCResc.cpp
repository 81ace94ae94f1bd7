#include "krolORPedidoDemCResc.h"

#include "CartaAviso.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORPedidoDemCResc {

using namespace CartaAviso;

std::string TkrolORPedidoDemCResc::TextoPedido() {
  auto& ds = *DataSetPrincipal();
  const auto& resc = ds.FieldByName("DataResc");
  const auto& aviso = ds.FieldByName("DataAvPrevio");
  // An empty notice date reads as the zero date: no notice was served.
  const rtl::TDateTime dataAviso = aviso.IsNull() ? rtl::TDateTime(0) : aviso.AsDateTime();
  rtl::TDateTime primeiro = dataAviso;
  if (ds.FieldByName("InicioContagem").AsInteger() == 2 && primeiro > 0) primeiro = primeiro + 1;
  const int64_t dias = primeiro == 0 ? 0 : Kutil::TimeStampDiff(4, primeiro, resc.AsDateTime()) + 1;
  if (resc.AsDateTime() != dataAviso && primeiro != 0)
    return rtl::Format(kPedidoCumprido, {DiasTexto(std::to_string(dias)), rtl::DateToStr(primeiro), resc.AsString()});
  if (dias == 0 && ds.FieldByName("DISPENSAAVPREVIO").AsString() == "1") {
    // A waived notice has no day count: the text drops its " de %s".
    std::string texto(kPedidoComDesconto);
    if (const auto p = texto.find(" de %s"); p != std::string::npos) texto.erase(p, 6);
    return texto;
  }
  return rtl::Format(kPedidoComDesconto, {DiasTexto(ds.FieldByName("DiasAvReav").AsString(), true)});
}

void TkrolORPedidoDemCResc::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  auto& params = GetParams();
  ds.First();
  const int total = ds.RecordCount();
  int feitos = 0;
  CartaPorPagina(*this, 2);
  while (!ds.Eof()) {
    params.SetValues("pHoraPgtoFormat", Krolsfuncoes_u::kFormatStr(
                                            kMascaraHoraPedido, rtl::StrToIntDef(params.GetValues("pHoraPgto"), 0)));
    params.SetValues("pTexto", TextoPedido());
    params.SetValues("pDataPgto", DataPgto(params.GetValues("pDataPgto")));
    params.SetValues("pHoraPgtoFormat", HoraPorTexto(kMascaraHoraPedido, params.GetValues("pHoraPgto")));
    // The engine's answer is not used: a refused letter is not offered again.
    RepPrintSection(2);
    ds.Next();
    if (RepShowProgress(++feitos, total)) return;
  }
  // One blank: the next run prints the date blank unless a date is typed.
  params.SetValues("pDataPgto", " ");
}

}  // namespace krolORPedidoDemCResc
