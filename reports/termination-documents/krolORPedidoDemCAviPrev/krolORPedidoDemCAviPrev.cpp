/*
 * Prints one letter per row of the main query, either a served notice with its day count and dates
 * or an unserved one whose discount is accepted. Parameters are read and cursors opened once; each
 * row then sets its employee range, puts hour and text in the parameters, fills the rest, prints
 * section 2 and cancels the range.
 */
#include "krolORPedidoDemCAviPrev.h"

#include "CartaAviso.h"
#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"
#include "payroll/Kutil.h"
#include "rtl/SysUtils.h"

namespace krolORPedidoDemCAviPrev {

using namespace CartaAviso;

namespace {
const TVarianteAvisoCadastrado kVariante{"Memorando2", "Memorando3", "pHoraPgtoFormat", kMascaraHoraPedido, true,
                                         false};
}

TkrolORPedidoDemCResc::TkrolORPedidoDemCResc(Krwclass::TkrwReport* ARep)
    : TTermoRescisaoBase(ARep), FAviso(*this, kVariante) {}

std::string TkrolORPedidoDemCResc::TextoPedido() {
  auto& ds = *DataSetPrincipal();
  const auto& resc = ds.FieldByName("DataResc");
  const auto& aviso = ds.FieldByName("DataAvPrevio");
  // Counting starts the day after the notice when InicioContagem is 2, otherwise on the notice
  // date.
  const rtl::TDateTime primeiro = aviso.AsDateTime() + (ds.FieldByName("InicioContagem").AsInteger() == 2 ? 1 : 0);
  if (resc.AsDateTime() == aviso.AsDateTime())
    return rtl::Format(kPedidoComDesconto, {DiasTexto(ds.FieldByName("DiasAvReav").AsString(), true)});
  // Both ends count: 01/06/2024 to 30/06/2024 gives 29 + 1 = 30.
  const int64_t dias = Kutil::TimeStampDiff(4, primeiro, resc.AsDateTime()) + 1;
  return rtl::Format(kPedidoCumprido, {DiasTexto(std::to_string(dias)), rtl::DateToStr(primeiro), resc.AsString()});
}

void TkrolORPedidoDemCResc::ImprimirInterno() {
  FAviso.LerParametros();
  FAviso.AbrirCursores();
  auto& ds = *DataSetPrincipal();
  auto& params = GetParams();
  ds.First();
  const int total = ds.RecordCount();
  int feitos = 0;
  CartaPorPagina(*this, 2);
  while (!ds.Eof()) {
    FAviso.DefinirFaixaFuncionario();
    params.SetValues("pHoraPgtoFormat", Krolsfuncoes_u::kFormatStr(
                                            kMascaraHoraPedido, rtl::StrToIntDef(params.GetValues("pHoraPgto"), 0)));
    params.SetValues("pTexto", TextoPedido());
    FAviso.Preencher();
    // The engine's answer is not used: a refused letter is not offered again.
    RepPrintSection(2);
    FAviso.CancelarFaixaFuncionario();
    ds.Next();
    // Cancelling returns before the reset below, so pDataPgto keeps its value.
    if (RepShowProgress(++feitos, total)) return;
  }
  // One blank: the next run prints the date blank unless a date is typed.
  params.SetValues("pDataPgto", " ");
}

}  // namespace krolORPedidoDemCAviPrev
