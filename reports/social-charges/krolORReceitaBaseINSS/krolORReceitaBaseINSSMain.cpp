// Library main: registers the report class when the library loads.
#include "krolORReceitaBaseINSS.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORReceitaBaseINSS);
