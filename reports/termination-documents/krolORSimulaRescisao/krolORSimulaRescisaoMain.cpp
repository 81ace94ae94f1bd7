// The library main of the termination simulation: registers its report
// class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORSimulaRescisao.h"

KRW_REGISTRAR_CLASSE(TkrolORSimulaRescisao);
