// Library main: registers the report class when the library loads.
#include "krolORCalculoContribPatronal.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORCalculoContribPatronal);
