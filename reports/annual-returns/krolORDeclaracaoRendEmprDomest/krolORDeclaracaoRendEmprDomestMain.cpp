// Library main: registers the report class when the library loads.
#include "krolORDeclaracaoRendEmprDomest.h"
#include "krwBaseDllReg.h"

using krolORDeclaracaoRendEmprDomest::TkrolORDeclaracaoRendEmprDomest;
KRW_REGISTRAR_CLASSE(TkrolORDeclaracaoRendEmprDomest);
