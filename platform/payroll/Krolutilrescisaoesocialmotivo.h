#pragma once
// The eSocial dismissal reason of a termination cause (CAUSARESCISAO's
// MOTIVOESOCIAL) and whether it is in force (ESOCIALMOTIVODESLIG).
#include "rtl/DateTime.h"

namespace Krolutilrescisaoesocialmotivo {

class TkrolUtilRescisaoESocialMotivo {
 public:
  // Raises, naming the reason and the date, when the cause's eSocial reason
  // is not in force at the date (or is not among the reasons). A cause
  // without an eSocial reason, or cause 0, checks nothing.
  static void VerificarVigenciaMotivoESocial(int codigoCausa, rtl::TDateTime data);
};

}  // namespace Krolutilrescisaoesocialmotivo
