// Library main: registers the report class when the library loads.
#include "krolORProvisaoFerias.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORProvisaoFerias);
