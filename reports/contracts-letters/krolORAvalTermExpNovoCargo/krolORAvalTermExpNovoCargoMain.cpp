// Library main: registers the report class when the library loads.
#include "krolORAvalTermExpNovoCargo.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAvalTermExpNovoCargo);
