// Library main: registers the report class when the library loads.
#include "krolOROutraEmpPgto.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolOROutraEmpPgto);
