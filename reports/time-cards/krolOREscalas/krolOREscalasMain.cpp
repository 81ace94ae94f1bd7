// The library main of the shift-schedule listing: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolOREscalas.h"

KRW_REGISTRAR_CLASSE(TkrolOREscalas);
