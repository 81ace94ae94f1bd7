// Library main: registers the report class when the library loads.
#include "krolORSolicAbonoCRec.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORSolicAbonoCRec);
