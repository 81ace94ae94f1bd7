#include "krolOREnvelPgtoVerso.h"

// Each section once, in order; a section refused by the page is not retried
// (the back side is a single page by design).
void TkrolOREnvelPgtoVerso::ImprimirInterno() {
  for (int secao : {8, 9, 10}) RepPrintSection(secao);
}
