// Library main: registers the report class when the library loads.
#include "krolORSeguroDesemp.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORSeguroDesemp);
