// The library main of the occupational-health profile (NIT edition):
// registers its report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORPPP.h"

KRW_REGISTRAR_CLASSE(TkrolORPPP);
