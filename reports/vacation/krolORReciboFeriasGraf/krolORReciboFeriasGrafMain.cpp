// Library main: registers the report class when the library loads.
#include "krolORReciboFerias.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORReciboFerias);
