/*
 * Prints section 8 once per row of the main dataset, with the selected event codes written to the
 * column parameters just before. The codes come from one query run ahead of the loop, whose cursor
 * is rewound after each row.
 */
#include "MovimFolha.h"

#include "db/Kutildb.h"
#include "db/Kutilinclusao.h"
#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

void TkrolORMovimFolhaBase::ImprimirInterno() {
  auto& params = GetParams();
  Db::TkClientDataSet* ds = DataSetPrincipal();
  const int total = ds->RecordCount();
  ds->First();
  for (int i = 1; i <= FColunas; ++i) params.SetValues("E" + std::to_string(i), "");

  // The selection reaches the statement only through FilterInterval, which
  // refuses anything but codes, lists and intervals.
  const std::string selecao = RepParam("pEvento");
  Kutildb::TDataSetPtr eventos;
  // Tells whether eventos stands on a code. It stays false for a blank selection, so the null
  // cursor is not read.
  bool temEvento = false;
  if (!rtl::Trim(selecao).empty()) {
    eventos = Kutildb::ExecutarSQL("select CodigoEvento from Evento where 0 = 0 and " +
                                       Kutilinclusao::FilterInterval(std::vector<std::string>{"CodigoEvento"}, selecao,
                                                                     std::vector<int>{1}, false, 0) +
                                       " order by CodigoEvento asc",
                                   nullptr, false, false, -1, "", nullptr, true);
    eventos->First();
    temEvento = !eventos->Eof();
  }

  int feitos = 0;
  while (!ds->Eof()) {
    // With 2 codes and 5 columns, E3 to E5 keep the blanks set above.
    for (int i = 1; temEvento && i <= FColunas; ++i) {
      params.SetValues("E" + std::to_string(i), eventos->FieldByName("CodigoEvento").AsString());
      eventos->Next();
      temEvento = !eventos->Eof();
    }
    RepPrintSection(8);
    if (eventos) {
      eventos->First();
      temEvento = !eventos->Eof();
    }
    ds->Next();
    ++feitos;
    if (RepShowProgress(feitos, total)) break;
  }
}
