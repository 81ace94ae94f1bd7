#include "PageLayout.h"

#include <algorithm>

#include "Encoding.h"

namespace krwhost {

std::string PageGrid::RowText(size_t row) const {
  std::string text;
  AppendRowText(row, text);
  return text;
}

void PageGrid::AppendRowText(size_t row, std::string& out) const {
  const auto& cells = Rows[row];
  size_t end = cells.size();
  while (end > 0 && cells[end - 1].Char == U' ') --end;
  for (size_t i = 0; i < end; ++i) AppendUtf8(cells[i].Char, out);
}

size_t PageGrid::UsedRows() const {
  size_t n = Rows.size();
  auto blank = [](const std::vector<Cell>& r) {
    return std::all_of(r.begin(), r.end(), [](const Cell& c) { return c.Char == U' '; });
  };
  while (n > 0 && blank(Rows[n - 1])) --n;
  return n;
}

namespace {

void PlaceLine(PageGrid& grid, int row, int column, int span, std::u32string text, const std::string& alignment,
               uint8_t style) {
  if (row < 0 || span <= 0) return;
  if (static_cast<int>(text.size()) > span) text.resize(static_cast<size_t>(span));
  const int len = static_cast<int>(text.size());
  int start = column;
  if (alignment == "right") {
    start = column + span - len;
  } else if (alignment == "center") {
    start = column + (span - len) / 2;
  }
  while (static_cast<int>(grid.Rows.size()) <= row) {
    grid.Rows.emplace_back(static_cast<size_t>(grid.Columns));
  }
  auto& cells = grid.Rows[static_cast<size_t>(row)];
  for (int i = 0; i < len; ++i) {
    const int col = start + i;
    if (col < 0 || col >= grid.Columns) continue;
    cells[static_cast<size_t>(col)] = Cell{text[static_cast<size_t>(i)], style};
  }
}

}  // namespace

PageGrid LayoutPage(const krw::Document& doc, const krw::Page& page) {
  PageGrid grid;
  grid.Columns = std::max(doc.PageColumns, 1);
  grid.Rows.assign(static_cast<size_t>(std::max(doc.PageLines, 1)),
                   std::vector<Cell>(static_cast<size_t>(grid.Columns)));
  for (const auto& section : page.Sections) {
    for (const auto& obj : section.Objects) {
      if (obj.Kind == "image") continue;
      const int column = std::max(obj.Column, 0);
      if (column >= grid.Columns) continue;
      const int toEnd = grid.Columns - column;
      const int span = obj.Width > 0 ? std::min(obj.Width, toEnd) : toEnd;
      const uint8_t style = (obj.Bold ? kBold : kRegular) | (obj.Italic ? kItalic : kRegular);
      std::u32string text = DecodeUtf8(obj.Text);
      if (obj.Kind == "line" && text.empty()) text.assign(static_cast<size_t>(span), U'-');
      int row = section.FirstLine + obj.Line;
      size_t from = 0;
      for (;;) {
        const size_t nl = text.find(U'\n', from);
        std::u32string part = text.substr(from, nl == std::u32string::npos ? std::u32string::npos : nl - from);
        if (!part.empty() && part.back() == U'\r') part.pop_back();
        std::replace(part.begin(), part.end(), U'\t', U' ');
        PlaceLine(grid, row, column, span, std::move(part), obj.Alignment, style);
        if (nl == std::u32string::npos) break;
        from = nl + 1;
        ++row;
      }
    }
  }
  return grid;
}

}  // namespace krwhost
