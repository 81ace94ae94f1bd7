// The library main of the medical exams listing: registers its report class
// when the library loads.
#include "krwBaseDllReg.h"
#include "krolORFuncExameMedHist.h"

KRW_REGISTRAR_CLASSE(TkrolORFuncExameMedHist);
