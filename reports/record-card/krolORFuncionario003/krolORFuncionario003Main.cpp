// Library main: registers the report class when the library loads.
#include "krolORFuncionario003.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncionario003);
