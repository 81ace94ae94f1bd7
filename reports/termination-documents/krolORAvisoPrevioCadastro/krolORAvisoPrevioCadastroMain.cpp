// Library main: registers the report class when the library loads.
#include "krolORAvisoPrevioCadastro.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TkrolORAvisoPrevioCadastro);
