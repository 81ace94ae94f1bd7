// Library main: registers the report class when the library loads.
#include "krolORFeriasColetSind.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFeriasColetSind);
