// The library main of the salary-change simulation: registers its report
// class when the library loads.
#include "krwBaseDllReg.h"
#include "krolORSimulaSalario.h"

KRW_REGISTRAR_CLASSE(TkrolORSimulaSalario);
