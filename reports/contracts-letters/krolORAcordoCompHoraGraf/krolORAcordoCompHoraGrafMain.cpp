// Library main: registers the report class when the library loads.
#include "krolORAcordoCompHoraGraf.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAcordoCompHoraGraf);
