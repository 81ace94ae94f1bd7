// Library main: registers the report class when the library loads.
#include "krolORCompenMObra.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORCompenMObra);
