/*
 * Reads the payroll type and agreement code of the current row and answers whether to refuse it,
 * leaving the stop to the caller.
 */
#include "BloquearFolhaDissidio.h"

#include <cstdint>

#include "db/DataSet.h"
#include "report/Krwclass.h"

namespace EventosCalculo {

bool BloquearFolhaDissidio(Db::TkClientDataSet& dados, Krwclass::TkrwReport& relatorio) {
  auto& tipo = dados.Fields(dados.FieldByName("CodigoTipoCalc").Index());
  auto& dissidio = dados.Fields(dados.FieldByName("CodigoSindDissidioEmp").Index());
  const auto t = static_cast<uint8_t>(tipo.IsNull() ? 0 : tipo.AsInteger());
  const int d = dissidio.IsNull() ? 0 : dissidio.AsInteger();
  // Type 7 with agreement 12 is refused, with 0 or null it passes; type 5 needs no agreement.
  if (t == 5 || ((t == 7 || t == 9) && d > 0)) {
    relatorio.MsgMensagem(4, kMensagemFolhaDissidio);
    return true;
  }
  return false;
}

}  // namespace EventosCalculo
