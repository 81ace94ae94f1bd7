// The library main of the employees by apportionment listing: registers its
// report class when the library loads.
#include "krolORFuncLocado.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncLocado);
