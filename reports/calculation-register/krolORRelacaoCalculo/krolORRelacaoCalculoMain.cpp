// The library main of the calculation register: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolORRelacaoCalculo.h"

KRW_REGISTRAR_CLASSE(TkrolORRelacaoCalculo);
