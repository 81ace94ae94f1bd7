// Library main: registers the report class when the library loads.
#include "krolORFuncAssinatura.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncAssinatura);
