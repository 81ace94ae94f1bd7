// Library main: registers the report class when the library loads.
#include "krolORFuncLocalFilialOrgan.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncLocalFilialOrgan);
