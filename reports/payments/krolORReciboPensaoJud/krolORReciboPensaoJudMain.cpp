// Library main: registers the report class when the library loads.
#include "krolORReciboPensaoJud.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORReciboPensaoJud);
