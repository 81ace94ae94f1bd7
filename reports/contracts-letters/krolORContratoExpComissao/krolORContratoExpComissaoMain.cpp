// Library main: registers the report class when the library loads.
#include "krolORContratoExpComissao.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoExpComissao);
