#pragma once
// Position listing: the positions with their required marital statuses, education levels and courses.
#include "CargoListagem.h"

class TkrolORCargoRequisito : public TkCargoListagemBase {
 public:
  explicit TkrolORCargoRequisito(Krwclass::TkrwReport* ARep) : TkCargoListagemBase(ARep, cargolistagem::TTipo::Requisito) {}
};
