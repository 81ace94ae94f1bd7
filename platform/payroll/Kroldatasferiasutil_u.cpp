/*
 * Counts the distinct calendar days that fall after a start date, through one shared object that
 * holds no data.
 */
#include "payroll/Kroldatasferiasutil_u.h"

#include <cmath>
#include <set>

namespace Kroldatasferiasutil_u {

int TkrolDatasFeriasUtil::PegarDiasDesconsiderar(const std::vector<rtl::TDateTime>& datas,
                                                 rtl::TDateTime aPartirDe) const {
  // Both sides drop the time of day, so a later hour on the start day itself is not counted.
  const double limite = std::floor(aPartirDe);
  std::set<double> dias;
  for (rtl::TDateTime d : datas) {
    const double dia = std::floor(d);
    if (aPartirDe == 0 || dia > limite) dias.insert(dia);
  }
  return static_cast<int>(dias.size());
}

TkrolDatasFeriasUtil& ControleDatasFeriasUtil() {
  static TkrolDatasFeriasUtil util;
  return util;
}

}  // namespace Kroldatasferiasutil_u
