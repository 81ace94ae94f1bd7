// Library main: registers the report class when the library loads.
#include "krolORContratoExperiencia001.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoExperiencia001);
