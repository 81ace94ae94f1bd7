// Library main: registers the report class when the library loads.
#include "krolORGRFCFGTSDemonsD21.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORGRFCFGTSDemons);
