// Library main: registers the report class when the library loads.
#include "krolORDemonstRescisao.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORDemonstRescisao);
