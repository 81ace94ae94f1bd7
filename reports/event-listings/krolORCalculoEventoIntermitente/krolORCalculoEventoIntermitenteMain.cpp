// Library main: registers the report class when the library loads.
#include "krolORCalculoEventoIntermitente.h"
#include "krwBaseDllReg.h"

using krolORCalculoEventoIntermitente::TkrolORCalculoEventoIntermitente;
KRW_REGISTRAR_CLASSE(TkrolORCalculoEventoIntermitente);
