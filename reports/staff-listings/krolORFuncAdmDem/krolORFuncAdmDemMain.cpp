// The library main of the admitted and dismissed employees listing:
// registers its report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORFuncAdmDem.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncAdmDem);
