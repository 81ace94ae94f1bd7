// Library main: registers the report class when the library loads.
#include "krolOREmpAnotacao.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolOREmpAnotacao);
