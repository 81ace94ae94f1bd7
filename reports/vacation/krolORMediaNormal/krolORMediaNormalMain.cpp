// Library main: registers the report class when the library loads.
#include "krolORMediaNormal.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORMediaNormal);
