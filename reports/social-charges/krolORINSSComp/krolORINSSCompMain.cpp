// Library main: registers the report class when the library loads.
#include "krolORINSSComp.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORINSSComp);
