// Library main: registers the report class when the library loads.
#include "krolORAvisoFeriasCRec.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAvisoFeriasCRec);
