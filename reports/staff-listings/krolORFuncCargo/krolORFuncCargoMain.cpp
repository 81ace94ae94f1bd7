// The library main of the employees by function and position: registers its
// report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORFuncCargo.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncCargo);
