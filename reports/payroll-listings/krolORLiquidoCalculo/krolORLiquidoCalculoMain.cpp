// The library main of the net pay listing: registers its report class when
// the library loads.
#include "krwBaseDllReg.h"
#include "krolORLiquidoCalculo.h"

KRW_REGISTRAR_CLASSE(TkrolORLiquidoCalculo);
