// Library main: the report class and its registration when the library loads.
#include "RecibosVale.h"
#include "krwBaseDllReg.h"

class TkrolORRefeicaoRecibo : public Pagamentos::TkrolORRefeicaoReciboBase {
 public:
  using Pagamentos::TkrolORRefeicaoReciboBase::TkrolORRefeicaoReciboBase;
};

KRW_REGISTRAR_CLASSE(TkrolORRefeicaoRecibo);
