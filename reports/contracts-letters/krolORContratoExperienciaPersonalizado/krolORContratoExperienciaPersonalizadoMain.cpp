// Library main: registers the report class when the library loads.
#include "krolORContratoExperienciaPersonalizado.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoExperienciaPersonalizado);
