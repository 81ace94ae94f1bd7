#include "krolORControleEntregaEPI.h"

#include <algorithm>

#include "db/DataSet.h"

void TkrolORControleEntregaEPI::ImprimirInterno() {
  auto* ds = DataSetPrincipal();
  if (ds == nullptr || ds->IsEmpty()) return;
  const int copias = std::max(1, GetParams().Param("pNumeroCopias").GetAsInteger());
  const int total = ds->RecordCount();
  int feitos = 0;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    for (int i = 0; i < copias; ++i) {
      RepPrintSection(8);
      // Each delivery line takes a line of the page, so the loop ends.
      while (Rep()->CSLCanPrintSection(std::vector<Krwclass::TSecaoLinhas>{{9, 1}})) RepPrintSection(9);
      RepEndOfPage(true);
    }
    Rep()->CSLShowProgress(++feitos, total);
  }
}
