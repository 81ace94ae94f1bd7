// Library main: registers the report class when the library loads.
#include "krolORCalculoEvento001.h"
#include "krwBaseDllReg.h"

using krolORCalculoEvento001::TkrolORCalculoEvento001;
KRW_REGISTRAR_CLASSE(TkrolORCalculoEvento001);
