// Library main: registers the report class when the library loads.
#include "krolORFaixaPatronalSind.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFaixaPatronalSind);
