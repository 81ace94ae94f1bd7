// Library main: registers the report class when the library loads.
#include "krolORComunicacaoContrTrab.h"
#include "krwBaseDllReg.h"

using KrolORComunicacaoContrTrab::TkrolORAvisoPrevioCAviPrev;
KRW_REGISTRAR_CLASSE(TkrolORAvisoPrevioCAviPrev);
