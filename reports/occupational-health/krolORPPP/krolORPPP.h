#pragma once
// TkrolORPPP: the occupational-health profile, NIT edition: the legal
// representative and the persons responsible for the environmental records
// are identified by their NIT (PIS or INSS registration).
#include "PPP.h"

class TkrolORPPP : public PPP::TPPPBase {
 public:
  explicit TkrolORPPP(Krwclass::TkrwReport* ARep) : TPPPBase(ARep, PPP::TEdicao::NIT) {}
};
