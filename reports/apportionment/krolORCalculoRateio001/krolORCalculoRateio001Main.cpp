// The library main of the per-unit register, layout 001: registers its
// report class when the library loads.
#include "krolORCalculoRateio001.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORCalculoRateio001);
