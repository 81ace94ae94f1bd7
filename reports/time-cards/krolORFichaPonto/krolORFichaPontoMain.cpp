// The library main of the time card: registers its report class when the
// library loads.
#include "krwBaseDllReg.h"
#include "krolORFichaPonto.h"

KRW_REGISTRAR_CLASSE(TkrolORFichaPonto);
