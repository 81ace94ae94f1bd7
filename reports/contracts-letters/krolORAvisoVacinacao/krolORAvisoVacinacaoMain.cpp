// Library main: registers the report class when the library loads.
#include "krolORAvisoVacinacao.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAvisoVacinacao);
