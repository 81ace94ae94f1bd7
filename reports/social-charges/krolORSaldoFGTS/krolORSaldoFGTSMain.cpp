// Library main: registers the report class when the library loads.
#include "krolORSaldoFGTS.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORSaldoFGTS);
