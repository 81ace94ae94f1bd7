// Library main: the report class and its registration when the library loads.
#include "Cheques.h"
#include "krwBaseDllReg.h"

class TkrolORChequeUnibanco : public Pagamentos::TkrolORChequeBase {
 public:
  explicit TkrolORChequeUnibanco(Krwclass::TkrwReport* ARep) : Pagamentos::TkrolORChequeBase(ARep, {false, "[versao: 1.0.0.0]"}) {}
};

KRW_REGISTRAR_CLASSE(TkrolORChequeUnibanco);
