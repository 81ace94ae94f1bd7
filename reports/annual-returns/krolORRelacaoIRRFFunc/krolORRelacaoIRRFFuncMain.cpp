// Library main: registers the report class when the library loads.
#include "krolORRelacaoIRRFFunc.h"
#include "krwBaseDllReg.h"

using krolORRelacaoIRRFFunc::TkrolORRelacaoIRRFFunc;
KRW_REGISTRAR_CLASSE(TkrolORRelacaoIRRFFunc);
