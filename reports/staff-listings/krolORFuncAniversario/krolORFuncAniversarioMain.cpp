// The library main of the birthday listing: registers its report class when
// the library loads.
#include "krwBaseDllReg.h"
#include "krolORFuncAniversario.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncAniversario);
