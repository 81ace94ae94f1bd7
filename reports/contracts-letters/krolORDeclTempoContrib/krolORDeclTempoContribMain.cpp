// Library main: registers the report class when the library loads.
#include "krolORDeclTempoContrib.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORDeclTempoContrib);
