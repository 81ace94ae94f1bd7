// The library main of the payroll movement listing (11 columns): registers
// its report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORMovimFolha.h"

KRW_REGISTRAR_CLASSE(TkrolORMovimFolha);
