// Library main: registers the report class when the library loads.
#include "krolORAvisoPrevioSResc.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAvisoPrevioSResc);
