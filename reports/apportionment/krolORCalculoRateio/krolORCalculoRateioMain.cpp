// The library main of the calculation register with apportionment: registers
// its report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORCalculoRateio.h"

KRW_REGISTRAR_CLASSE(TkrolORCalculoRateio);
