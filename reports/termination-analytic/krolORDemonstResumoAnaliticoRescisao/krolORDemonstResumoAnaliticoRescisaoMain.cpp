// Library main: registers the report class when the library loads.
#include "krolORDemonstResumoAnaliticoRescisao.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORDemonstResumoAnaliticoRescisao);
