// Library main: registers the report class when the library loads.
#include "krolORContratoExpVenc.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoExpVenc);
