// Library main: registers the report class when the library loads.
#include "krolORSolicExtratoFGTS.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORSolicExtratoFGTS);
