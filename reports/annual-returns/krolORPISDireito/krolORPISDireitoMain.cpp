// Library main: registers the report class when the library loads.
#include "krolORPISDireito.h"
#include "krwBaseDllReg.h"

using krolORPISDireito::TkrolORPISDireito;
KRW_REGISTRAR_CLASSE(TkrolORPISDireito);
