// Library main: registers the report class when the library loads.
#include "krolORCalculoEvento.h"
#include "krwBaseDllReg.h"

using krolORCalculoEvento::TkrolORCalculoEvento;
KRW_REGISTRAR_CLASSE(TkrolORCalculoEvento);
