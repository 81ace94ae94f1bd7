// Library main: registers the report class when the library loads.
#include "krolORTerceiroPgto.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORTerceiroPgto);
