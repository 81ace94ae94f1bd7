// Library main: registers the report class when the library loads.
#include "krolOROcorreciasQualificacaoCadastralGraf.h"
#include "krwBaseDllReg.h"

using krolOROcorreciasQualificacaoCadastralGraf::TkrolOROcorreciasQualificacaoCadastralGraf;
KRW_REGISTRAR_CLASSE(TkrolOROcorreciasQualificacaoCadastralGraf);
