// The library main of the salary-change listing: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolORSalarioAlterado.h"

KRW_REGISTRAR_CLASSE(TkrolORSalarioAlterado);
