// Library main: registers the report class when the library loads.
#include "ProcessoSimulacaoDemonstResAnaliticoRescisao.h"
#include "krwBaseDllReg.h"

KRW_REGISTRAR_CLASSE(TProcessoSimulacaoDemonstResAnaliticoRescisao);
