// Library main: registers the report class when the library loads.
#include "krolORAgendarFerias.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAgendarFerias);
