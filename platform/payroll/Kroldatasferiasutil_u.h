#pragma once
// Kroldatasferiasutil_u: date services of a vacation. ControleDatasFeriasUtil()
// gives the process's one TkrolDatasFeriasUtil (it keeps no state between
// calls, so one shared object serves every report).
#include <vector>

#include "rtl/DateTime.h"

namespace Kroldatasferiasutil_u {

class TkrolDatasFeriasUtil {
 public:
  // The days a vacation leaves out (holidays and the like) among the dates of
  // `datas`: the number of distinct days after `aPartirDe`; the zero date
  // counts every one. Decision: a date given twice (or twice at different
  // times of one day) is one day left out, never two, so a repeated row
  // cannot stretch the vacation.
  int PegarDiasDesconsiderar(const std::vector<rtl::TDateTime>& datas, rtl::TDateTime aPartirDe) const;
};

TkrolDatasFeriasUtil& ControleDatasFeriasUtil();

}  // namespace Kroldatasferiasutil_u
