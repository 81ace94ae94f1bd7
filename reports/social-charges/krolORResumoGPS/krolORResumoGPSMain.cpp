// Library main: registers the report class when the library loads.
#include "krolORResumoGPS.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORResumoGPS);
