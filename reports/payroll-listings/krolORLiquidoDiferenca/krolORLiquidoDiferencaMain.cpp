// Library main: registers the report class when the library loads.
#include "krolORLiquidoDiferenca.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORLiquidoDiferenca);
