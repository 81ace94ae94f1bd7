// The days a vacation leaves out: distinct days after a date.
#include <gtest/gtest.h>

#include "payroll/Kroldatasferiasutil_u.h"

TEST(DatasFeriasUtil, DistinctDaysAfterTheDate) {
  auto& util = Kroldatasferiasutil_u::ControleDatasFeriasUtil();
  const rtl::TDateTime d1 = 45000, d2 = 45001, d3 = 45002;
  struct Caso {
    std::vector<rtl::TDateTime> datas;
    rtl::TDateTime aPartirDe;
    int esperado;
  };
  // The starting date itself is left out, so d1 leaves d2 and d3. The fourth case holds d2 twice,
  // once with a time of day, and both count as one day, which with d1 gives 2.
  for (const Caso& c : {Caso{{d1, d2, d3}, 0, 3}, Caso{{d1, d2, d3}, d1, 2}, Caso{{d1, d2, d3}, d3, 0},
                        Caso{{d2, d2 + 0.5, d1}, 0, 2}, Caso{{}, 0, 0}})
    EXPECT_EQ(util.PegarDiasDesconsiderar(c.datas, c.aPartirDe), c.esperado) << c.datas.size() << " " << c.aPartirDe;
}
