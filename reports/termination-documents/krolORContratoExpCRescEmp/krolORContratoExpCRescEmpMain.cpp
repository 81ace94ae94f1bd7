// Library main: registers the report class when the library loads.
#include "krolORContratoExpCRescEmp.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoExpCRescEmp);
