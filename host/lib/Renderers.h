#pragma once
// The renderers of the printed document. Both draw the character grid of
// PageLayout.h; the caller writes the result (see OutputFile.h).
#include <string>

#include "report/Document.h"

namespace krwhost {

// Text for terminals and diffs: each page's lines up to its last non-blank
// one, without trailing blanks; a line holding only a form feed separates
// pages (pdftotext marks page ends the same way).
std::string RenderText(const krw::Document& doc);

// PDF with the base fonts (Courier family, so the grid stays a grid) in the
// WinAnsi encoding: UTF-8 texts are converted to Windows-1252 so Portuguese
// accents print. The page is A4, turned so that the font comes out larger.
std::string RenderPdf(const krw::Document& doc);

}  // namespace krwhost
