// The library main of the fixed events listing: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolOREventoFixo.h"

KRW_REGISTRAR_CLASSE(TkrolOREventoFixo);
