// Library main: registers the report class when the library loads.
#include "krolORRais.h"
#include "krwBaseDllReg.h"

using krolORRais::TkrolORRais;
KRW_REGISTRAR_CLASSE(TkrolORRais);
