// Library main: registers the report class when the library loads.
#include "krolORRelacaoCheque.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORRelacaoCheque);
