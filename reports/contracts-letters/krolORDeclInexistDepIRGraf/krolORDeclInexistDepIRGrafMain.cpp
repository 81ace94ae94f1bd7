// Library main: registers the report class when the library loads.
#include "krolORDeclInexistDepIRGraf.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORDeclInexistDepIRGraf);
