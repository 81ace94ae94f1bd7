// Library main: registers the report class when the library loads.
#include "krolORRequerBenefIncapac.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORRequerBenefIncapac);
