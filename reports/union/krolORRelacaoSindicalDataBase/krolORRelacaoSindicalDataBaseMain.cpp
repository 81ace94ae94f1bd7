// Library main: registers the report class when the library loads.
#include "krolORRelacaoSindicalDataBase.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORRelacaoSindicalDataBase);
