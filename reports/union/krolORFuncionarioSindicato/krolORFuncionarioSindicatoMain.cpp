// The library main of the employees-by-union listing: registers its report
// class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORFuncionarioSindicato.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncionarioSindicato);
