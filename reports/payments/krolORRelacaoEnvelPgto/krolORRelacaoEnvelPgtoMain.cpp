// Library main: registers the report class when the library loads.
#include "krolORRelacaoEnvelPgto.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORRelacaoEnvelPgto);
