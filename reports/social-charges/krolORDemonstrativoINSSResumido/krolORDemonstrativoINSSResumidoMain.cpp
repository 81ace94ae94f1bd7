// Library main: registers the report class when the library loads.
#include "krolORDemonstrativoINSSResumido.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORDemonstrativoINSSResumido);
