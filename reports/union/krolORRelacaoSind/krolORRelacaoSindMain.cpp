// The library main of the union contribution list por sindicato: registers its
// report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORRelacaoSind.h"

KRW_REGISTRAR_CLASSE(TkrolORRelacaoSind);
