// Library main: registers the report class when the library loads.
#include "krolORCadastroPISCont.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORCadastroPISCont);
