// Library main: registers the report class when the library loads.
#include "krolORContratoExpSRescFunc.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoExpSRescFunc);
