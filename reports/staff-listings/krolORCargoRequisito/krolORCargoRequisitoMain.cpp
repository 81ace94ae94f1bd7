// The library main of the position listing: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolORCargoRequisito.h"

KRW_REGISTRAR_CLASSE(TkrolORCargoRequisito);
