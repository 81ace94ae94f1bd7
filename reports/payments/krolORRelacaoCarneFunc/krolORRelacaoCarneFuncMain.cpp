// Library main: the report class and its registration when the library loads.
#include "Carnes.h"
#include "krwBaseDllReg.h"

class TkrolORRelacaoCarneFunc : public Pagamentos::TkrolORRelacaoCarneBase {
 public:
  explicit TkrolORRelacaoCarneFunc(Krwclass::TkrwReport* ARep) : Pagamentos::TkrolORRelacaoCarneBase(ARep, {true}) {}
};

KRW_REGISTRAR_CLASSE(TkrolORRelacaoCarneFunc);
