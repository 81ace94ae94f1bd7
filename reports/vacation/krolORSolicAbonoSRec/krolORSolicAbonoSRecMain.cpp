// Library main: registers the report class when the library loads.
#include "krolORSolicAbonoSRec.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORSolicAbonoSRec);
