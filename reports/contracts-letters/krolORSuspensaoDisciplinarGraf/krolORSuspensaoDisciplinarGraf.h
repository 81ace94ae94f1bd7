#pragma once
// The suspension letter: the disciplinary letters' walk, with the message
// list prepared under the title "Mensagem".
#include "CartaDisciplinar.h"

class TkrolORSuspensaoDisciplinarGraf : public CartaDisciplinar::TkrolCartaDisciplinar {
 public:
  explicit TkrolORSuspensaoDisciplinarGraf(Krwclass::TkrwReport* ARep);
};
