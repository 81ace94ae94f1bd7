// The library main of the employees with position and salary listing:
// registers its report class when the library loads.
#include "krolORFuncionario002.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncionario002);
