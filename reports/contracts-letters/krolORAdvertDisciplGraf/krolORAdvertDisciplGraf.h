#pragma once
// The warning letter: the disciplinary letters' walk; it leaves the message
// list as the run has it.
#include "CartaDisciplinar.h"

class TkrolORAdvertDisciplGraf : public CartaDisciplinar::TkrolCartaDisciplinar {
 public:
  explicit TkrolORAdvertDisciplGraf(Krwclass::TkrwReport* ARep);
};
