// The library main of the employees-by-union listing with counts: registers
// its report class when the library loads.
#include "krolORFuncionario004.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncionario004);
