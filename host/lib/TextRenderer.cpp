#include "PageLayout.h"
#include "Renderers.h"

namespace krwhost {

std::string RenderText(const krw::Document& doc) {
  std::string out;
  for (size_t p = 0; p < doc.Pages.size(); ++p) {
    if (p > 0) out += "\f\n";
    const PageGrid grid = LayoutPage(doc, doc.Pages[p]);
    const size_t used = grid.UsedRows();
    for (size_t r = 0; r < used; ++r) {
      out += grid.RowText(r);
      out += '\n';
    }
  }
  return out;
}

}  // namespace krwhost
