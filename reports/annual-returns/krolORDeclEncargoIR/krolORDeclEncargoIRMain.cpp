// Library main: registers the report class when the library loads.
#include "krolORDeclEncargoIR.h"
#include "krwBaseDllReg.h"

using krolORDeclEncargoIR::TkrolORDeclEncargoIR;
KRW_REGISTRAR_CLASSE(TkrolORDeclEncargoIR);
