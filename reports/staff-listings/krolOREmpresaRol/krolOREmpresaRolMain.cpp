// The library main of the company register listing: registers its report
// class when the library loads.
#include "krwBaseDllReg.h"
#include "krolOREmpresaRol.h"

KRW_REGISTRAR_CLASSE(TkrolOREmpresaRol);
