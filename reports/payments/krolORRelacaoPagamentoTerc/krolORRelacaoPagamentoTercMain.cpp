// Library main: registers the report class when the library loads.
#include "krolORRelacaoPagamentoTerc.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORRelacaoPagamentoTerc);
