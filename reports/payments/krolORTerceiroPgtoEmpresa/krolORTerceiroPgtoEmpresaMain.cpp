// Library main: registers the report class when the library loads.
#include "krolORTerceiroPgtoEmpresa.h"
#include "krwBaseDllReg.h"

using krolORTerceiroPgtoEmpresa::TkrolORTerceiroPgtoEmpresa;
KRW_REGISTRAR_CLASSE(TkrolORTerceiroPgtoEmpresa);
