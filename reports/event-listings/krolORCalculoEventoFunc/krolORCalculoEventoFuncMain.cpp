// Library main: registers the report class when the library loads.
#include "krolORCalculoEventoFunc.h"
#include "krwBaseDllReg.h"

using krolORCalculoEventoFunc::TkrolORCalculoEventoFunc;
KRW_REGISTRAR_CLASSE(TkrolORCalculoEventoFunc);
