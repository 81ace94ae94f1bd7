#pragma once
// TkrolORRelacaoSind: the union contribution list por sindicato (the shared run of the
// contribution lists with this list's variant).
#include "RelacaoGRCS.h"

class TkrolORRelacaoSind : public Sindicato::TRelacaoGRCSBase {
 public:
  explicit TkrolORRelacaoSind(Krwclass::TkrwReport* ARep)
      : TRelacaoGRCSBase(ARep, Sindicato::TVarianteGRCS{true, true, true}) {}
};
