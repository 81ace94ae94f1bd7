// Library main: the report class and its registration when the library loads.
#include "Cheques.h"
#include "krwBaseDllReg.h"

class TkrolORCheque2Col : public Pagamentos::TkrolORChequeBase {
 public:
  explicit TkrolORCheque2Col(Krwclass::TkrwReport* ARep) : Pagamentos::TkrolORChequeBase(ARep, {true, "[versao: 1.1.1.0]"}) {}
};

KRW_REGISTRAR_CLASSE(TkrolORCheque2Col);
