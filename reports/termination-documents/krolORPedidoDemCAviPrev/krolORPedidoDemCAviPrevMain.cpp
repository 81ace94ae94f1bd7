// Library main: registers the report class when the library loads.
#include "krolORPedidoDemCAviPrev.h"
#include "krwBaseDllReg.h"

using krolORPedidoDemCAviPrev::TkrolORPedidoDemCResc;
KRW_REGISTRAR_CLASSE(TkrolORPedidoDemCResc);
