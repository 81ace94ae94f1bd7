#include "CartaPorLinha.h"

#include "rtl/StrUtils.h"
#include "rtl/SysUtils.h"

namespace CartaPorLinha {

int TkrolCartaPorLinha::CopiasSemPadrao() {
  const std::string texto = rtl::TrimLeft(RepParam("pCopias"));
  return texto.empty() ? 0 : rtl::StrToInt(texto);
}

void TkrolCartaPorLinha::ImprimirInterno() {
  auto& ds = *DataSetPrincipal();
  const int copias = Copias();
  const std::vector<int> secoes = Secoes();
  const int total = ds.RecordCount();
  int feitas = 0;
  // The progress counts the rows done (the members that showed the record
  // number show the same figure but at the last row).
  for (ds.First(); !ds.Eof();) {
    Preencher(ds);
    if (DeveImprimir(ds))
      for (int c = 0; c < copias; ++c)
        for (int s : secoes) ImprimirSecao(s);
    ds.Next();
    ++feitas;
    if (MostraProgresso() && RepShowProgress(feitas, total)) break;
  }
}

}  // namespace CartaPorLinha
