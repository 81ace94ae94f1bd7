// Library main: registers the report class when the library loads.
#include "krolORLiquidoRescisao.h"
#include "krwBaseDllReg.h"

using krolORLiquidoRescisao::TkrolORLiquidoRescisao;
KRW_REGISTRAR_CLASSE(TkrolORLiquidoRescisao);
