#pragma once
// The renderers of the printed document. Both draw the character grid of
// PageLayout.h, one page at a time: a renderer is the run's page sink and
// writes each page to its byte sink (see OutputFile.h) as it arrives, so that
// neither the run nor the renderer holds the whole document.
#include <memory>
#include <string>

#include "OutputFile.h"
#include "report/Document.h"

namespace krwhost {

class PageRenderer : public krw::PageSink {
 public:
  void Take(const krw::Document& doc, krw::Page&& page) override { Render(doc, page); }
  // Starts the output again, as if no page had been written.
  void Discard() override = 0;
  // Returns once every page taken so far is written, or its writing failed
  // (a renderer that writes as it takes has nothing to wait for).
  virtual void Wait() {}
  // Writes one page after those already written.
  virtual void Render(const krw::Document& doc, const krw::Page& page) = 0;
  // Writes what follows the last page. `doc` is the run's document (its
  // title and page size; the pages it still holds are not rendered).
  virtual void Finish(const krw::Document& doc) = 0;
  // Pages written so far.
  size_t PageCount() const { return pages_; }

 protected:
  size_t pages_ = 0;
};

// Text for terminals and diffs: each page's lines up to its last non-blank
// one, without trailing blanks; a line holding only a form feed separates
// pages (pdftotext marks page ends the same way).
std::unique_ptr<PageRenderer> TextRenderer(ByteSink& out);

// PDF with the base fonts (Courier family, so the grid stays a grid) in the
// WinAnsi encoding: UTF-8 texts are converted to Windows-1252 so Portuguese
// accents print. The page is A4, turned so that the font comes out larger.
// Each page's content is compressed and written as it arrives; the page tree
// and the cross-reference table follow the last page. An empty document is
// one blank page.
std::unique_ptr<PageRenderer> PdfRenderer(ByteSink& out);

// Renders and writes the pages of `inner` on a thread of its own, so that a
// run goes on printing while its earlier pages are laid out, compressed and
// written. At most a few pages wait in between (memory stays flat), in the
// order they came. A failure of the writing thread is thrown from the next
// Take, Discard, Wait or Finish, as `inner` would have thrown it; SIGINT and
// SIGTERM are never delivered to that thread.
std::unique_ptr<PageRenderer> BackgroundRenderer(std::unique_ptr<PageRenderer> inner);

// A whole document at once, through the same renderers.
std::string RenderText(const krw::Document& doc);
std::string RenderPdf(const krw::Document& doc);

}  // namespace krwhost
