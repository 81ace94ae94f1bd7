#pragma once
// Kpqutil: counters of the report engine's helpers.

namespace Kpqutil {

// Post-increment: steps the counter and answers its value before the step,
// so numbering slots from a counter at 0 gives 0, 1, 2 ...
inline int iinc(int& contador, int passo = 1) {
  const int antes = contador;
  contador += passo;
  return antes;
}

}  // namespace Kpqutil
