// Library main: registers the report class when the library loads.
#include "krolORAvisoFeriasSRec.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAvisoFeriasSRec);
