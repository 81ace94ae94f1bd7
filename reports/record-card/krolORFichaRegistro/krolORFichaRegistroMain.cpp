// The library main of the employee record card: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolORFichaRegistro.h"

KRW_REGISTRAR_CLASSE(TkrolORFichaRegistro);
