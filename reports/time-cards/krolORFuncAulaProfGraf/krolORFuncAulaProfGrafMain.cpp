// The library main of the teachers' listing: registers its report class when
// the library loads.
#include "krwBaseDllReg.h"
#include "krolORFuncAulaProfGraf.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncAulaProfGraf);
