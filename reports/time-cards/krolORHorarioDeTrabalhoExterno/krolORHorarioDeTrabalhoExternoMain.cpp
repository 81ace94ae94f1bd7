// The library main of the external work schedule: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolORHorarioDeTrabalhoExterno.h"

KRW_REGISTRAR_CLASSE(TkrolORHorarioDeTrabalhoExterno);
