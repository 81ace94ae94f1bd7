// Library main: the report class and its registration when the library loads.
#include "RecibosVale.h"
#include "krwBaseDllReg.h"

class TkrolORValeReciboGraf : public Pagamentos::TkrolORValeReciboBase {
 public:
  using Pagamentos::TkrolORValeReciboBase::TkrolORValeReciboBase;
};

KRW_REGISTRAR_CLASSE(TkrolORValeReciboGraf);
