// Library main: registers the report class when the library loads.
#include "krolORRescisaoContratoExpEmp.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORRescisaoContratoExpEmp);
