// Library main: registers the report class when the library loads.
#include "krolORTermoResilicao.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORTermoResilicao);
