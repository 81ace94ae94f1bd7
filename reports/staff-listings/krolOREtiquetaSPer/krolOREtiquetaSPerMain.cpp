// The library main of the time-card labels: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolOREtiquetaSPer.h"

KRW_REGISTRAR_CLASSE(TkrolOREtiquetaSPer);
