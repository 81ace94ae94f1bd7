// Library main: registers the report class when the library loads.
#include "krolORAvisoPrevioFunc.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAvisoPrevioFunc);
