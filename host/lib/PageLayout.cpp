#include "PageLayout.h"

#include <algorithm>

#include "Encoding.h"
#include "payroll/KutilRTF.h"
#include "report/QuebraMemo.h"

namespace krwhost {

std::string PageGrid::RowText(size_t row) const {
  std::string text;
  AppendRowText(row, text);
  return text;
}

void PageGrid::AppendRowText(size_t row, std::string& out) const {
  const auto& cells = Rows[row];
  size_t end = row < Written.size() ? std::min(static_cast<size_t>(Written[row]), cells.size()) : cells.size();
  while (end > 0 && cells[end - 1].Char == U' ') --end;
  // At most four bytes a cell, written in place.
  const size_t at = out.size();
  out.resize(at + 4 * end);
  char* const begin = out.data() + at;
  char* p = begin;
  for (size_t i = 0; i < end; ++i) {
    const char32_t c = cells[i].Char;
    if (c < 0x80) {
      *p++ = static_cast<char>(c);
    } else {
      p = WriteUtf8(c, p);
    }
  }
  out.resize(at + static_cast<size_t>(p - begin));
}

size_t PageGrid::UsedRows() const {
  size_t n = Rows.size();
  auto blank = [this](size_t row) {
    const auto& r = Rows[row];
    const auto end = row < Written.size() ? r.begin() + std::min(static_cast<size_t>(Written[row]), r.size()) : r.end();
    return std::all_of(r.begin(), end, [](const Cell& c) { return c.Char == U' '; });
  };
  while (n > 0 && blank(n - 1)) --n;
  return n;
}

namespace {

bool Ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void AddRows(PageGrid& grid, size_t rows) {
  while (grid.Rows.size() < rows) grid.Rows.emplace_back(static_cast<size_t>(grid.Columns));
  grid.Written.resize(grid.Rows.size(), 0);
}

// One line of an object's text (UTF-8, without its line break): cut to the
// span, aligned inside it, tabs and carriage returns shown as blanks and any
// other control character as "?". `wide` is a buffer for a
// text that is not plain ASCII.
void PlaceLine(PageGrid& grid, int row, int column, int span, std::string_view bytes, const std::string& alignment,
               uint8_t style, std::u32string& wide) {
  if (row < 0 || span <= 0) return;
  const bool ascii = Ascii(bytes);
  if (!ascii) {
    wide.clear();
    AppendDecodedUtf8(bytes, wide);
  }
  const size_t count = ascii ? bytes.size() : wide.size();
  const int len = static_cast<int>(std::min(count, static_cast<size_t>(span)));
  int start = column;
  if (alignment == "right") {
    start = column + span - len;
  } else if (alignment == "center") {
    start = column + (span - len) / 2;
  }
  AddRows(grid, static_cast<size_t>(row) + 1);
  auto& cells = grid.Rows[static_cast<size_t>(row)];
  int& written = grid.Written[static_cast<size_t>(row)];
  for (int i = 0; i < len; ++i) {
    const int col = start + i;
    if (col < 0 || col >= grid.Columns) continue;
    char32_t c = ascii ? static_cast<char32_t>(bytes[static_cast<size_t>(i)]) : wide[static_cast<size_t>(i)];
    if (c == U'\t' || c == U'\r') {
      c = U' ';
    } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
      c = U'?';  // a control character of the data never reaches a terminal or a printer raw
    }
    cells[static_cast<size_t>(col)] = Cell{c, style};
    written = std::max(written, col + 1);
  }
}

}  // namespace

PageGrid LayoutPage(const krw::Document& doc, const krw::Page& page) {
  PageGrid grid;
  LayoutPage(doc, page, grid);
  return grid;
}

void LayoutPage(const krw::Document& doc, const krw::Page& page, PageGrid& grid) {
  const int columns = std::max(doc.PageColumns, 1);
  const size_t lines = static_cast<size_t>(std::max(doc.PageLines, 1));
  if (grid.Columns != columns || grid.Written.size() != grid.Rows.size()) {
    grid.Columns = columns;
    grid.Rows.clear();
    grid.Written.clear();
  }
  // Blank what the last page wrote; rows a memo added below the page go.
  for (size_t r = 0; r < grid.Rows.size() && r < lines; ++r) {
    std::fill_n(grid.Rows[r].begin(), grid.Written[r], Cell{});
    grid.Written[r] = 0;
  }
  if (grid.Rows.size() > lines) {
    grid.Rows.resize(lines);
    grid.Written.resize(lines);
  }
  AddRows(grid, lines);

  std::u32string wide;
  std::string dashes, plain;
  for (const auto& section : page.Sections) {
    for (const auto& obj : section.Objects) {
      if (obj.Kind == "image") continue;
      const int column = std::max(obj.Column, 0);
      if (column >= grid.Columns) continue;
      const int toEnd = grid.Columns - column;
      const int span = obj.Width > 0 ? std::min(obj.Width, toEnd) : toEnd;
      const uint8_t style = (obj.Bold ? kBold : kRegular) | (obj.Italic ? kItalic : kRegular);
      std::string_view text = obj.Text;
      const bool memo = obj.Kind == "memo" || obj.Kind == "richtext";
      if (obj.Kind == "richtext") {
        plain = Kutil::RTFToTXT(obj.Text);
        text = plain;
      }
      if (obj.Kind == "line" && text.empty()) {
        dashes.assign(static_cast<size_t>(span), '-');
        text = dashes;
      }
      int row = section.FirstLine + obj.Line;
      size_t from = 0;
      for (;;) {
        const size_t nl = text.find('\n', from);
        std::string_view part = text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
        if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
        // A memo's line wider than the memo goes on at its last blank that
        // fits, or is cut at the width when it has none.
        while (memo && span > 0 && krw::LarguraUtf8(part) > static_cast<size_t>(span)) {
          const size_t fim = krw::FimDaLinhaMemo(part, span);
          PlaceLine(grid, row++, column, span, part.substr(0, fim), obj.Alignment, style, wide);
          part.remove_prefix(fim);
          while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        }
        PlaceLine(grid, row, column, span, memo ? part : krw::SemBrancosQueNaoCabem(part, span, obj.Alignment),
                  obj.Alignment, style, wide);
        if (nl == std::string_view::npos) break;
        from = nl + 1;
        ++row;
      }
    }
  }
}

}  // namespace krwhost
