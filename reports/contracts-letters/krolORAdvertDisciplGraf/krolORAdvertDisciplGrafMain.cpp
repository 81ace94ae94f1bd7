// Library main: registers the report class when the library loads.
#include "krolORAdvertDisciplGraf.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAdvertDisciplGraf);
