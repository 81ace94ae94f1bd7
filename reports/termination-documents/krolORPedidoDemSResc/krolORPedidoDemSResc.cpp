#include "krolORPedidoDemSResc.h"

#include "CartaAviso.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace krolORPedidoDemSResc {

using namespace CartaAviso;

void TkrolORPedidoDemSResc::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  auto& params = GetParams();
  ds.First();
  const int total = ds.RecordCount();
  const int tipo = rtl::StrToIntDef(params.GetValues("pTipoAviso"), 0);
  int feitos = 0;
  CartaPorPagina(*this, 2);
  while (!ds.Eof()) {
    params.SetValues("pHoraPgtoFormat", Krolsfuncoes_u::kFormatStr(
                                            kMascaraHoraPedido, rtl::StrToIntDef(params.GetValues("pHoraPgto"), 0)));
    const std::string textoDias = params.GetValues("pDias");
    const std::string dias = DiasTexto(textoDias);
    const rtl::TDateTime primeiro =
        rtl::StrToDate(params.GetValues("pDataAviso")) + rtl::StrToIntDef(params.GetValues("pInicioContagem"), 0);
    const std::string textoPrimeiro = rtl::DateToStr(primeiro);
    const std::string textoUltimo =
        rtl::DateToStr(rtl::StrToDate(textoPrimeiro) + (rtl::StrToIntDef(textoDias, 0) - 1));
    switch (tipo) {
      case 1: RepParam("pTexto", rtl::Format(kPedidoComDesconto, {dias})); break;
      case 2: RepParam("pTexto", rtl::Format(kPedidoCumprido, {dias, textoPrimeiro, textoUltimo})); break;
      case 3: RepParam("pTexto", rtl::Format(kPedidoSemDesconto, {dias})); break;
      // The parameter set outlives the run: an unknown kind prints no text
      // rather than an earlier letter's.
      default: RepParam("pTexto", std::string()); break;
    }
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

}  // namespace krolORPedidoDemSResc
