// Library main: registers the report class when the library loads.
#include "krolORResRecolFGTSEmp.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(krolORResRecolFGTSEmp::TkrolORResRecolFGTSEmp);
