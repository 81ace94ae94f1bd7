// Library main: registers the report class when the library loads.
#include "krolORControleEntregaEPI.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORControleEntregaEPI);
