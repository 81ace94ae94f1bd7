// Library main: registers the report class when the library loads.
#include "krolORSuspensaoDisciplinarGraf.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORSuspensaoDisciplinarGraf);
