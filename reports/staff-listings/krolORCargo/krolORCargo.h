#pragma once
// Position listing: the positions with their work activities.
#include "CargoListagem.h"

class TkrolORCargo : public TkCargoListagemBase {
 public:
  explicit TkrolORCargo(Krwclass::TkrwReport* ARep) : TkCargoListagemBase(ARep, cargolistagem::TTipo::Atividade) {}
};
