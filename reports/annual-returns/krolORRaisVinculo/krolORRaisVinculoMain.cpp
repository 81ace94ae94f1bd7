// Library main: registers the report class when the library loads.
#include "krolORRaisVinculo.h"
#include "krwBaseDllReg.h"

using krolORRaisVinculo::TkrolORRaisVinculo;
KRW_REGISTRAR_CLASSE(TkrolORRaisVinculo);
