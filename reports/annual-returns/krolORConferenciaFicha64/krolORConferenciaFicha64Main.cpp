// Library main: registers the report class when the library loads.
#include "krolORConferenciaFicha64.h"
#include "krwBaseDllReg.h"

using krolORConferenciaFicha64::TkrolORConferenciaFicha64;
KRW_REGISTRAR_CLASSE(TkrolORConferenciaFicha64);
