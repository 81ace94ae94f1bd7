#include "krolORAvisoPrevioFunc.h"

#include "CartaAviso.h"
#include "db/DataSet.h"
#include "payroll/Xextval.h"
#include "rtl/Variant.h"

namespace {
// A text read as an integer the runtime's way: an empty text or one that is
// no number raises.
int Inteiro(const std::string& texto) {
  return rtl::VarAsType(rtl::Variant(texto), rtl::varInteger).AsInteger();
}
}  // namespace

void TkrolORAvisoPrevioFunc::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  ds.First();
  bool linhas = !ds.IsEmpty();
  const int copias = Inteiro(RepParam("pCopias"));
  const int total = linhas ? ds.RecordCount() : 0;
  int impressos = 0;
  int copia = 0;
  CartaAviso::CartaPorPagina(*this, 8);
  while (linhas) {
    RepParam("pDiasExt", Xextval::ValorPorExtenso(Inteiro(RepParam("pDias")), " ", " "));
    RepPrintSection(8);
    if (++copia < copias) continue;
    ds.Next();
    linhas = !ds.Eof();
    ++impressos;
    if (RepShowProgress(impressos, total)) break;
    copia = 0;
  }
}
