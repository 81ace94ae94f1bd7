#pragma once
// TkrolORPPPIn133: the occupational-health profile, CPF edition: the legal
// representative and the persons responsible for the environmental records
// are identified by their CPF.
#include "PPP.h"

class TkrolORPPPIn133 : public PPP::TPPPBase {
 public:
  explicit TkrolORPPPIn133(Krwclass::TkrwReport* ARep) : TPPPBase(ARep, PPP::TEdicao::CPF) {}
};
