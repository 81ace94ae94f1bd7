// The library main of the work-booklet update: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolORAtualizaCart.h"

KRW_REGISTRAR_CLASSE(TkrolORAtualizaCart);
