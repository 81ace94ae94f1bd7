// The library main of the employee history listing: registers its report
// class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORFuncHist.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncHist);
