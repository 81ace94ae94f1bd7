// The library main of the medical exam form: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolORFuncExameMed.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncExameMed);
