// Library main: registers the report class when the library loads.
#include "krolORGRFCFGTS.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORGRFCFGTS);
