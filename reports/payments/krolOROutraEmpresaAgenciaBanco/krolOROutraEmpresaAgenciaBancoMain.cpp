// Library main: registers the report class when the library loads.
#include "krolOROutraEmpresaAgenciaBanco.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolOROutraEmpresaAgenciaBanco);
