// Library main: registers the report class when the library loads.
#include "krolOREstabSind.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolOREstabSind);
