/*
 * Reads the copy count from pCopias, giving 1 for unreadable text.
 */
#include "krolORComunicacaoContrTrab.h"

#include "rtl/SysUtils.h"

namespace KrolORComunicacaoContrTrab {

int TkrolORAvisoPrevioCAviPrev::Copias() { return rtl::StrToIntDef(RepParam("pCopias"), 1); }

}  // namespace KrolORComunicacaoContrTrab
