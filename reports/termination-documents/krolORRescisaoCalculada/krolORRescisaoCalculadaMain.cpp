// Library main: registers the report class when the library loads.
#include "krolORRescisaoCalculada.h"
#include "krwBaseDllReg.h"

using krolORRescisaoCalculada::TkrolORLiquidoRescisao;
KRW_REGISTRAR_CLASSE(TkrolORLiquidoRescisao);
