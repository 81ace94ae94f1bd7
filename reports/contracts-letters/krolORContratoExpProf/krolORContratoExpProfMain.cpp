// Library main: registers the report class when the library loads.
#include "krolORContratoExpProf.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoExpProf);
