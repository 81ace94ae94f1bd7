// Library main: registers the report class when the library loads.
#include "krolORAcordoProrrogHora.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAcordoProrrogHora);
