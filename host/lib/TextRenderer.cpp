/*
 * Renders a document as plain text, one page per Render call: the page is laid out on a grid, its
 * used rows become lines, and the sink gets them in one write. RenderText runs the same renderer
 * over the pages a document holds.
 */
#include "PageLayout.h"
#include "Renderers.h"

namespace krwhost {
namespace {

class TextPages : public PageRenderer {
 public:
  explicit TextPages(ByteSink& out) : out_(out) {}

  void Render(const krw::Document& doc, const krw::Page& page) override {
    text_.clear();
    // Separates pages, so the first gets no form feed and none trails the last.
    if (pages_ > 0) text_ += "\f\n";
    LayoutPage(doc, page, grid_);
    const size_t used = grid_.UsedRows();
    for (size_t r = 0; r < used; ++r) {
      grid_.AppendRowText(r, text_);
      text_ += '\n';
    }
    out_.Write(text_);
    ++pages_;
  }

  void Finish(const krw::Document&) override {}

  void Discard() override {
    out_.Discard();
    // The next page rendered counts as the first again.
    pages_ = 0;
  }

 private:
  ByteSink& out_;
  std::string text_;  // one page, reused
  PageGrid grid_;     // likewise
};

}  // namespace

std::unique_ptr<PageRenderer> TextRenderer(ByteSink& out) { return std::make_unique<TextPages>(out); }

std::string RenderText(const krw::Document& doc) {
  StringSink out;
  TextPages r(out);
  for (const auto& page : doc.Pages) r.Render(doc, page);
  r.Finish(doc);
  return std::move(out.Bytes);
}

}  // namespace krwhost
