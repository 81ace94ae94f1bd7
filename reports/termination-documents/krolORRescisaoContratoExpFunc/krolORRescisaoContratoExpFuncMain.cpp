// Library main: registers the report class when the library loads.
#include "krolORRescisaoContratoExpFunc.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORRescisaoContratoExpFunc);
