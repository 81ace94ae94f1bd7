// Library main: registers the report class when the library loads.
#include "krolORRelacaoValeTransp.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORRelacaoValeTransp);
