// The library main of the occupational-health profile (CPF edition):
// registers its report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORPPPGrafIn133.h"

KRW_REGISTRAR_CLASSE(TkrolORPPPIn133);
