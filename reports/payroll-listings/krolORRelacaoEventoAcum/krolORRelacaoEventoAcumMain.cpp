// The library main of the accumulated events listing: registers its report
// class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORRelacaoEventoAcum.h"

KRW_REGISTRAR_CLASSE(TkrolORRelacaoEventoAcum);
