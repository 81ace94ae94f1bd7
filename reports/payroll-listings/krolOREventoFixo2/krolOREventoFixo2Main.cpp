// The library main of the fixed events listing with group totals: registers
// its report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolOREventoFixo2.h"

KRW_REGISTRAR_CLASSE(TkrolOREventoFixo2);
