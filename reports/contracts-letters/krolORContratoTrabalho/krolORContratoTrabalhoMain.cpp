// Library main: registers the report class when the library loads.
#include "krolORContratoTrabalho.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoTrabalho);
