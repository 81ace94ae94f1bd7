// The library main of the employees by sex and age listing: registers its
// report class when the library loads.
#include "krolORFuncSexoIdade.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncSexoIdade);
