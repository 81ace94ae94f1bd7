// The library main of the summary calculation register: registers its
// report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORRelacaoCalculoResumo.h"

KRW_REGISTRAR_CLASSE(TkrolORRelacaoCalculoResumo);
