// Library main: registers the report class when the library loads.
#include "krolORLiquidoFerias.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORLiquidoFerias);
