// Library main: registers the report class when the library loads.
#include "krolORFaixaPatronal.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFaixaPatronal);
