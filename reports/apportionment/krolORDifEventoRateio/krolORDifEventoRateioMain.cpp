// The library main of the event versus apportionment reconciliation:
// registers its report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORDifEventoRateio.h"

KRW_REGISTRAR_CLASSE(TkrolORDifEventoRateio);
