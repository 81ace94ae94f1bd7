// Library main: registers the report class when the library loads.
#include "krolORAvalTermContrExp.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAvalTermContrExp);
