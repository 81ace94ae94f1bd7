// Library main: registers the report class when the library loads.
#include "krolORTermoHomologacao.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORTermoHomologacao);
