// Library main: registers the report class when the library loads.
#include "krolORComunicacaoContrTrab.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAvisoPrevioCAviPrev);
