/*
 * Prints one label per employee, turning the schedule array into four time texts that go to
 * pHorario1 to pHorario4. The array decoding is a free function that receives the time formatting
 * as a callback, which ImprimirInterno binds to the derived class's TextoHora.
 */
#include "EtiquetaHorario.h"

#include "db/DataSet.h"
#include "payroll/Krolsfuncoes_u.h"

namespace etiquetahorario {

THorarios HorariosDaEscala(const rtl::Variant& escala, const TTextoHora& texto) {
  THorarios h;
  if (!escala.IsArray()) return h;
  const int n = escala[0].AsInteger();
  if (n != 4 && n != 6) return h;
  const int slots = n == 6 ? 4 : 2;
  const int dias = escala.HighBound() / n;
  for (int k = 1; k <= slots; ++k) {
    bool usado = false;
    // The last day is left out, so a one-day schedule gives no times. With n = 6, slot 1 of the
    // second day (d = 1) is element 8.
    for (int d = 0; d + 1 < dias && !usado; ++d) usado = escala[d * n + k + 1].AsInteger() != -1;
    if (!usado) continue;
    const rtl::Variant primeiro = escala[k + 1];
    if (primeiro.AsInteger() != -1) h[static_cast<size_t>(k - 1)] = texto(primeiro);
  }
  if (n == 4 && dias > 1) h[2] = h[3] = " ";
  return h;
}

}  // namespace etiquetahorario

void TkEtiquetaHorarioBase::ImprimirInterno() {
  Db::TkClientDataSet* ds = DataSetPrincipal();
  const int total = ds->RecordCount();
  int feitos = 0;
  const etiquetahorario::TTextoHora texto = [this](const rtl::Variant& m) { return TextoHora(m); };
  for (ds->First(); !ds->Eof();) {
    const rtl::Variant escala = Krolsfuncoes_u::Escalas(ds->FieldByName("CodigoEscala").AsInteger(), 1, 4, true);
    const etiquetahorario::THorarios h = etiquetahorario::HorariosDaEscala(escala, texto);
    for (size_t i = 0; i < h.size(); ++i) RepParam("pHorario" + std::to_string(i + 1), h[i]);
    RepPrintLabel();
    ds->Next();
    RepShowProgress(++feitos, total);
  }
}
