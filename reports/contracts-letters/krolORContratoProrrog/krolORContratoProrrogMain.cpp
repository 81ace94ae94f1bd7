// Library main: registers the report class when the library loads.
#include "krolORContratoProrrog.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoProrrog);
