// The library main of the employees-by-position listing: registers its
// report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORFuncCargoPorCargo.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncCargoPorCargo);
