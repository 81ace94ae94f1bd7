// Library main: registers the report class when the library loads.
#include "krolORContratoTrabalhoVerdeAmarelo.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORContratoTrabalhoVerdeAmarelo);
