// Library main: registers the report class when the library loads.
#include "krolORFichaSalFam.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFichaSalFam);
