// Library main: registers the report class when the library loads.
#include "krolORRendSocioDiret.h"
#include "krwBaseDllReg.h"

using krolORRendSocioDiret::TkrolORRendSocioDiret;
KRW_REGISTRAR_CLASSE(TkrolORRendSocioDiret);
