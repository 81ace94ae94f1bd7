// Library main: registers the report class when the library loads.
#include "krolORCAT.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORCAT);
