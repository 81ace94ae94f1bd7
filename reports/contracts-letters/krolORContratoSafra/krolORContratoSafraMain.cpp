// Library main: registers the report class when the library loads.
#include "krolORContratoSafra.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoSafra);
