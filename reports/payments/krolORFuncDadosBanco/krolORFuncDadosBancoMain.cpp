// Library main: registers the report class when the library loads.
#include "krolORFuncDadosBanco.h"
#include "krwBaseDllReg.h"

using KrolORFuncDadosBanco::TkrolORFuncAdmDem;
KRW_REGISTRAR_CLASSE(TkrolORFuncAdmDem);
