// Library main: registers the report class when the library loads.
#include "krolORNotificacaoMTE.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORNotificacaoMTE);
