// The library main of the working-hours chart: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolORQuadroHorario.h"

KRW_REGISTRAR_CLASSE(TkrolORQuadroHorario);
