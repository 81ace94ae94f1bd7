// The library main of the calculation register with apportionment: registers
// its report class when the library loads.
#include "krolORCalculoRateio.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORCalculoRateio);
