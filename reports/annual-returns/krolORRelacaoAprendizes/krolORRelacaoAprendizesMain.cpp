// Library main: registers the report class when the library loads.
#include "krolORRelacaoAprendizes.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORRelacaoAprendizes);
