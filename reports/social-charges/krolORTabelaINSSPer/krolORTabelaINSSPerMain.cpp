// Library main: registers the report class when the library loads.
#include "krolORTabelaINSSPer.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORTabelaINSSPer);
