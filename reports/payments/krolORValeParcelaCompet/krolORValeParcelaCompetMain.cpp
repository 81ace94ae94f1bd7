// Library main: registers the report class when the library loads.
#include "krolORValeParcelaCompet.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORValeParcelaCompet);
