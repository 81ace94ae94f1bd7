// The library main of the per-employee apportioned register: registers its
// report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORCalculoRateioFunc.h"

using KrolORCalculoRateioFunc::TkrolORCalculoRateioFunc;
KRW_REGISTRAR_CLASSE(TkrolORCalculoRateioFunc);
