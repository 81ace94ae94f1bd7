// Library main: registers the report class when the library loads.
#include "krolORContratoExpSRescEmp.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoExpSRescEmp);
