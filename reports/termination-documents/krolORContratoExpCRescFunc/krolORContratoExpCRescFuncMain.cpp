// Library main: registers the report class when the library loads.
#include "krolORContratoExpCRescFunc.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoExpCRescFunc);
