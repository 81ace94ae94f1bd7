// Library main: the report class and its registration when the library loads.
#include "RecibosVale.h"
#include "krwBaseDllReg.h"

class TkrolORPremioValeContinuo : public Pagamentos::TkrolORPremioValeContinuoBase {
 public:
  using Pagamentos::TkrolORPremioValeContinuoBase::TkrolORPremioValeContinuoBase;
};

KRW_REGISTRAR_CLASSE(TkrolORPremioValeContinuo);
