// The library main of the union contribution list por tipo: registers its
// report class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORRelacaoGRCS.h"

KRW_REGISTRAR_CLASSE(TkrolORRelacaoGRCS);
