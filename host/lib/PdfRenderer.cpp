#include <hpdf.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "Encoding.h"
#include "PageLayout.h"
#include "Renderers.h"

namespace krwhost {
namespace {

// A4 in points, the margin around the grid, and the line pitch as a multiple
// of the font size. Courier's advance is 0.6 of the font size.
constexpr float kShort = 595.276f;
constexpr float kLong = 841.89f;
constexpr float kMargin = 28.0f;
constexpr float kLinePitch = 1.12f;
constexpr float kAdvance = 0.6f;

// libharu reports failures through this handler; it must not throw across the
// C library, so it records the first error and the renderer checks after each
// step that can fail.
struct HaruError {
  HPDF_STATUS Code = HPDF_OK;
  HPDF_STATUS Detail = 0;
};

void OnHaruError(HPDF_STATUS code, HPDF_STATUS detail, void* data) {
  auto* e = static_cast<HaruError*>(data);
  if (e->Code == HPDF_OK) *e = HaruError{code, detail};
}

float FontSizeFor(float width, float height, int columns, int lines) {
  return std::min((width - 2 * kMargin) / (static_cast<float>(columns) * kAdvance),
                  (height - 2 * kMargin) / (static_cast<float>(lines) * kLinePitch));
}

}  // namespace

std::string RenderPdf(const krw::Document& doc) {
  HaruError error;
  std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, void (*)(HPDF_Doc)> pdf(HPDF_New(OnHaruError, &error),
                                                                              HPDF_Free);
  if (!pdf) throw std::runtime_error("PDF: could not create the document");
  auto check = [&](const char* step) {
    if (error.Code != HPDF_OK) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "PDF: %s failed (error 0x%04X, detail %u)", step,
                    static_cast<unsigned>(error.Code), static_cast<unsigned>(error.Detail));
      throw std::runtime_error(buf);
    }
  };

  HPDF_SetCompressionMode(pdf.get(), HPDF_COMP_ALL);
  HPDF_SetInfoAttr(pdf.get(), HPDF_INFO_CREATOR, "krw");
  if (!doc.Title.empty()) HPDF_SetInfoAttr(pdf.get(), HPDF_INFO_TITLE, Utf8ToCp1252(doc.Title).c_str());
  HPDF_Font fonts[4] = {
      HPDF_GetFont(pdf.get(), "Courier", "WinAnsiEncoding"),
      HPDF_GetFont(pdf.get(), "Courier-Bold", "WinAnsiEncoding"),
      HPDF_GetFont(pdf.get(), "Courier-Oblique", "WinAnsiEncoding"),
      HPDF_GetFont(pdf.get(), "Courier-BoldOblique", "WinAnsiEncoding"),
  };
  check("loading the fonts");

  const int columns = std::max(doc.PageColumns, 1);
  const int lines = std::max(doc.PageLines, 1);
  const float portrait = FontSizeFor(kShort, kLong, columns, lines);
  const float landscape = FontSizeFor(kLong, kShort, columns, lines);
  const bool wide = landscape > portrait;
  const float width = wide ? kLong : kShort;
  const float height = wide ? kShort : kLong;
  const float size = std::max(wide ? landscape : portrait, 1.0f);
  const float pitch = size * kLinePitch;
  const float advance = size * kAdvance;

  std::string run;
  for (const auto& page : doc.Pages) {
    HPDF_Page p = HPDF_AddPage(pdf.get());
    HPDF_Page_SetWidth(p, width);
    HPDF_Page_SetHeight(p, height);
    const PageGrid grid = LayoutPage(doc, page);
    const size_t used = grid.UsedRows();
    HPDF_Page_BeginText(p);
    int currentStyle = -1;
    for (size_t r = 0; r < used; ++r) {
      const auto& cells = grid.Rows[r];
      const float y = height - kMargin - static_cast<float>(r + 1) * pitch + (pitch - size);
      // Runs of one style from their first to their last non-blank cell.
      size_t c = 0;
      while (c < cells.size()) {
        if (cells[c].Char == U' ') {
          ++c;
          continue;
        }
        const uint8_t style = cells[c].Style;
        size_t end = c;
        size_t last = c;
        while (end < cells.size() && (cells[end].Style == style || cells[end].Char == U' ')) {
          if (cells[end].Char != U' ') last = end;
          ++end;
        }
        run.clear();
        for (size_t k = c; k <= last; ++k) run.push_back(ToCp1252(cells[k].Char));
        if (currentStyle != style) {
          HPDF_Page_SetFontAndSize(p, fonts[style & 3], size);
          currentStyle = style;
        }
        HPDF_Page_TextOut(p, kMargin + static_cast<float>(c) * advance, y, run.c_str());
        c = last + 1;
      }
    }
    HPDF_Page_EndText(p);
    check("drawing a page");
  }
  if (doc.Pages.empty()) {
    // A PDF needs a page; an empty document prints one blank page.
    HPDF_Page p = HPDF_AddPage(pdf.get());
    HPDF_Page_SetWidth(p, width);
    HPDF_Page_SetHeight(p, height);
  }

  HPDF_SaveToStream(pdf.get());
  check("writing the document");
  std::string bytes(HPDF_GetStreamSize(pdf.get()), '\0');
  HPDF_UINT32 len = static_cast<HPDF_UINT32>(bytes.size());
  HPDF_ReadFromStream(pdf.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &len);
  bytes.resize(len);
  return bytes;
}

}  // namespace krwhost
