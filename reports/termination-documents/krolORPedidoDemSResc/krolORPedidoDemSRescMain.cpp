// Library main: registers the report class when the library loads.
#include "krolORPedidoDemSResc.h"
#include "krwBaseDllReg.h"

using krolORPedidoDemSResc::TkrolORPedidoDemSResc;
KRW_REGISTRAR_CLASSE(TkrolORPedidoDemSResc);
