// The library main of the cost per employee by unit: registers its report
// class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORCalculoRateioFunc001.h"

using KrolORCalculoRateioFunc001::TkrolORCalculoRateioFunc;
KRW_REGISTRAR_CLASSE(TkrolORCalculoRateioFunc);
