#pragma once
// Position listing: the positions with their required courses, sections asked again while the engine does not print them.
#include "CargoListagem.h"

class TkrolORCargoReqOrgan : public TkCargoListagemBase {
 public:
  explicit TkrolORCargoReqOrgan(Krwclass::TkrwReport* ARep) : TkCargoListagemBase(ARep, cargolistagem::TTipo::ReqOrgan) {}
};
