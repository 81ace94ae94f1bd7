// Library main: registers the report class when the library loads.
#include "krolORFuncAtivo.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncAtivo);
