// Library main: registers the report class when the library loads.
#include "krolORAnuidadeHistoricoDetalhe.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAnuidadeHistoricoDetalhe);
