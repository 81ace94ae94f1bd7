#pragma once
// The payroll movement listing with 16 event columns (E1 to E16).
#include "MovimFolha.h"

class TkrolORMovimFolhaDados : public TkrolORMovimFolhaBase {
 public:
  explicit TkrolORMovimFolhaDados(Krwclass::TkrwReport* ARep) : TkrolORMovimFolhaBase(ARep, 16) {}
};
