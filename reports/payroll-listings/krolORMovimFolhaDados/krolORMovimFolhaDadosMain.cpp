// The library main of the payroll movement listing (16 columns): registers
// its report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORMovimFolhaDados.h"

KRW_REGISTRAR_CLASSE(TkrolORMovimFolhaDados);
