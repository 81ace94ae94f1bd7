// Library main: registers the report class when the library loads.
#include "krolORRelacaoBancaria.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORRelacaoBancaria);
