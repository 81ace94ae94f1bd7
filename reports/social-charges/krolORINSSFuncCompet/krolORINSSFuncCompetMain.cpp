// Library main: registers the report class when the library loads.
#include "krolORINSSFuncCompet.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORINSSFuncCompet);
