// Library main: registers the report class when the library loads.
#include "krolORRequerBenefAssist.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORRequerBenefAssist);
