// Library main: registers the report class when the library loads.
#include "krolORResumoFGTSDigital.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(krolORResumoFGTSDigital::TkrolORResumoFGTSDigital);
