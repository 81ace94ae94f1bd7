// Library main: registers the report class when the library loads.
#include "krolORContab.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(krolORContab::TkrolORContab);
