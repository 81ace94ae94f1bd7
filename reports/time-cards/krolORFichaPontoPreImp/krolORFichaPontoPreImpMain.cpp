// The library main of the pre-printed time card: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolORFichaPontoPreImp.h"

KRW_REGISTRAR_CLASSE(TkrolORFichaPontoPreImp);
