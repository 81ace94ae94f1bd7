// Library main: registers the report class when the library loads.
#include "krolORAtualizaCPFPIS.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAtualizaCPFPIS);
