// Library main: registers the report class when the library loads.
#include "krolORPedidoDemCResc.h"
#include "krwBaseDllReg.h"

using krolORPedidoDemCResc::TkrolORPedidoDemCResc;
KRW_REGISTRAR_CLASSE(TkrolORPedidoDemCResc);
