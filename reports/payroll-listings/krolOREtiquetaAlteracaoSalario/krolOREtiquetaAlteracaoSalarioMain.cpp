// The library main of the salary-change labels: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolOREtiquetaAlteracaoSalario.h"

KRW_REGISTRAR_CLASSE(TkrolOREtiquetaAlteracaoSalario);
