// Library main: registers the report class when the library loads.
#include "krolOREstabSindQuebra.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolOREstabSind);
