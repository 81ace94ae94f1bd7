#pragma once
// One page of the printed document as a character grid: what both renderers
// draw, so that the text and the PDF output show the same characters in the
// same cells.
//
// Placement: an object starts at line FirstLine + Line of its page and at its
// column; it fills Width columns (0 = to the end of the page's line), aligned
// left, right or centred inside them and cut at the right end of that span and
// of the page (a right-aligned text gives up its leading blanks first). A memo's further lines ("\n") go on the following lines, and
// a line wider than the memo goes on at its last blank that fits. A
// "line" object with no text is drawn as dashes over its span. Images are not
// drawn: the document carries no picture, only the object's name.
// Objects printed later cover earlier ones in the cells they share. A
// control character of a text (an escape sequence stored in a name) takes a
// cell as "?", a tab or carriage return as a blank: a document never carries
// them raw.
#include <cstdint>
#include <string>
#include <vector>

#include "report/Document.h"

namespace krwhost {

enum CellStyle : uint8_t { kRegular = 0, kBold = 1, kItalic = 2 };

struct Cell {
  char32_t Char = U' ';
  uint8_t Style = kRegular;
};

struct PageGrid {
  int Columns = 0;
  std::vector<std::vector<Cell>> Rows;  // at least PageLines rows
  // For each row, one past the last cell an object wrote (the cells after it
  // are blank): what a grid reused for the next page clears, and where the
  // row's text ends at most.
  std::vector<int> Written;

  // The row as UTF-8 without trailing blanks.
  std::string RowText(size_t row) const;
  void AppendRowText(size_t row, std::string& out) const;
  // Rows up to the last one that shows anything.
  size_t UsedRows() const;
};

PageGrid LayoutPage(const krw::Document& doc, const krw::Page& page);
// The same into a grid kept from page to page: its rows are blanked and
// reused instead of allocated again for every page.
void LayoutPage(const krw::Document& doc, const krw::Page& page, PageGrid& grid);

}  // namespace krwhost
