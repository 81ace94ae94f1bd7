// Library main: registers the report class on load.
#include "TkrwFrameTeste.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrwFrameTeste);
