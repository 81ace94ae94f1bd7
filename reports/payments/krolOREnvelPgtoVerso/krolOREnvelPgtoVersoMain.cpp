// Library main: registers the report class when the library loads.
#include "krolOREnvelPgtoVerso.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolOREnvelPgtoVerso);
