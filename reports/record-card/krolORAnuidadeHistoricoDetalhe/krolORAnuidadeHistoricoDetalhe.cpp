/*
 * Walks the rows once and prints by control break: section 8 on a new table, 9 on a new table or
 * date, 10 for each row. The previous table and date live in fields that are updated only after
 * printing, so rows must arrive grouped.
 */
#include "krolORAnuidadeHistoricoDetalhe.h"

#include <string>

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

namespace {

std::string Valor(const Db::TField& f) { return rtl::FormatFloat("#,##0.00", f.AsFloat()); }

}  // namespace

void TkrolORAnuidadeHistoricoDetalhe::ImprimirInterno() {
  auto* ds = DataSetPrincipal();
  if (ds == nullptr || ds->IsEmpty()) return;
  MapAnuidade = &ds->PegarMapeamento<TkAnuidade>();
  const auto& m = *MapAnuidade;
  QuebraPagina = rtl::StrToIntDef(RepParam("pQuebra"), 0);
  FCodigoTabela = 0;
  FDataInicial = 0;
  while (!ds->Eof()) {
    const int tabela = m.CodigoAnuidade->AsInteger();
    const rtl::TDateTime data = rtl::DateOf(m.DataInicial->AsDateTime());
    if (tabela != FCodigoTabela) {
      RepParam("R0", m.CodigoAnuidade->AsString());
      RepParam("R1", m.DescrAnuidade->AsString());
      RepParam("R2", m.ConsAnuidade->AsString());
      RepParam("R3", m.PagarAnuidade->AsString());
      RepParam("R4", m.TempoServico->AsString());
      RepParam("R5", m.TipoAnuidade->AsString());
      RepPrintSection(8);
    }
    if (tabela != FCodigoTabela || data != FDataInicial) {
      // R2 is shared by the three sections, so it is refilled just before each print.
      RepParam("R2", rtl::DateToStr(data));
      RepPrintSection(9);
    }
    RepParam("R1", m.QtdeAnos->AsString());
    RepParam("R2", m.Anuidades->AsString());
    RepParam("R3", Valor(*m.PercValor));
    RepParam("R4", Valor(*m.ValorMinimo));
    RepParam("R5", Valor(*m.ValorMaximo));
    RepPrintSection(10);
    FCodigoTabela = tabela;
    FDataInicial = data;
    ds->Next();
    // The dataset has already advanced while FCodigoTabela still holds the printed row, so the
    // page ends only between two tables, not after the last one.
    if (!ds->Eof() && m.CodigoAnuidade->AsInteger() != FCodigoTabela && QuebraPagina == 1)
      Rep()->SetCSLIsPageEnd(true);
  }
}
