// Library main: registers the report class when the library loads.
#include "krolORLaudoMedico.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORLaudoMedico);
