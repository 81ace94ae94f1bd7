// The library main of the birthday listing: registers its report class when
// the library loads.
#include "krolORFuncAniversario.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncAniversario);
