// Library main: the report class and its registration when the library loads.
#include "Carnes.h"
#include "krwBaseDllReg.h"

class TkrolORRelacaoCarneTerc : public Pagamentos::TkrolORRelacaoCarneBase {
 public:
  explicit TkrolORRelacaoCarneTerc(Krwclass::TkrwReport* ARep) : Pagamentos::TkrolORRelacaoCarneBase(ARep, {false}) {}
};

KRW_REGISTRAR_CLASSE(TkrolORRelacaoCarneTerc);
