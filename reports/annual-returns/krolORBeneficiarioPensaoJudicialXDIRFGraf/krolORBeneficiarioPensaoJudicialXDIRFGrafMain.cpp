// Library main: registers the report class when the library loads.
#include "krolORBeneficiarioPensaoJudicialXDIRFGraf.h"
#include "krwBaseDllReg.h"

using krolORBeneficiarioPensaoJudicialXDIRFGraf::TkrolORBeneficiarioPensaoJudicialXDIRFGraf;
KRW_REGISTRAR_CLASSE(TkrolORBeneficiarioPensaoJudicialXDIRFGraf);
