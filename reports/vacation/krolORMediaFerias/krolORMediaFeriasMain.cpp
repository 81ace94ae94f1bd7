// Library main: registers the report class when the library loads.
#include "krolORMediaFerias.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORMediaFerias);
