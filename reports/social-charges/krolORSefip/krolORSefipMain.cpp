// The library main of the SEFIP run: registers its report class when the
// library loads.
#include "krwBaseDllReg.h"
#include "krolORSefip.h"

KRW_REGISTRAR_CLASSE(TkrolORSefip);
