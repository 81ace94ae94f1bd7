// The library main of the admitted and dismissed employees listing:
// registers its report class when the library loads.
#include "krolORFuncAdmDem.h"
#include "krwBaseDllReg.h"

using KrolORFuncAdmDem::TkrolORFuncAdmDem;
KRW_REGISTRAR_CLASSE(TkrolORFuncAdmDem);
