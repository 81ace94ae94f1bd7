// Library main: registers the report class when the library loads.
#include "krolORResumoINSS.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORResumoINSS);
