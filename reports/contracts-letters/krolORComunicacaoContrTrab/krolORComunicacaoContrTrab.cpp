#include "krolORComunicacaoContrTrab.h"

#include "rtl/SysUtils.h"

int TkrolORAvisoPrevioCAviPrev::Copias() { return rtl::StrToIntDef(RepParam("pCopias"), 1); }
