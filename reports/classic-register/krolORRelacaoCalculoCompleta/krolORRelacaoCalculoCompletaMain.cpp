// The library main of the complete calculation register: registers its
// report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORRelacaoCalculoCompleta.h"

KRW_REGISTRAR_CLASSE(TkrolORRelacaoCalculoCompleta);
