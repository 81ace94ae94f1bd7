// Library main: registers the report class when the library loads.
#include "krolORPeriodoAquisReciboFerias.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORPeriodoAquisReciboFerias);
