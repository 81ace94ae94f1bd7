// Library main: registers the report class when the library loads.
#include "krolORAvisoPrevioCAviPrev.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAvisoPrevioCAviPrev);
