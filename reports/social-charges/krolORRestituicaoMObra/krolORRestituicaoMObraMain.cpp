// Library main: registers the report class when the library loads.
#include "krolORRestituicaoMObra.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORRestituicaoMObra);
