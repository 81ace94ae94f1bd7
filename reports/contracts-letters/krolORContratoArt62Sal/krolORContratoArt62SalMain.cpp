// Library main: registers the report class when the library loads.
#include "krolORContratoArt62Sal.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoArt62Sal);
