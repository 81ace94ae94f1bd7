// Library main: registers the report class when the library loads.
#include "krolORAvisoPrevioCResc.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAvisoPrevioCResc);
