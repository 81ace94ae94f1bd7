#pragma once
// The payroll movement listing with 11 event columns (E1 to E11).
#include "MovimFolha.h"

class TkrolORMovimFolha : public TkrolORMovimFolhaBase {
 public:
  explicit TkrolORMovimFolha(Krwclass::TkrwReport* ARep) : TkrolORMovimFolhaBase(ARep, 11) {}
};
