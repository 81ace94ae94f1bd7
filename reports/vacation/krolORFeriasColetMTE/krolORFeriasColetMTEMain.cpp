// Library main: registers the report class when the library loads.
#include "krolORFeriasColetMTE.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFeriasColetMTE);
