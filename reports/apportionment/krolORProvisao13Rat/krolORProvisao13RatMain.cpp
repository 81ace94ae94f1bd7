// The library main of the 13th-salary provision by unit: registers its
// report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORProvisao13Rat.h"

KRW_REGISTRAR_CLASSE(TkrolORProvisao13Rat);
