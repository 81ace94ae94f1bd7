// Library main: registers the report class when the library loads.
#include "krolORRPA.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORRPA);
