#pragma once
// The plain text of a rich-text (RTF) document, as the text and PDF renderers
// and the stored contract models need it.
#include <string>
#include <string_view>

namespace Kutil {

// Control words are dropped; \par and \line become line breaks, \tab a tab,
// \page and \sect line breaks; \'hh is read as code page 1252 and \uN as
// Unicode (its \ucN fallback characters skipped), both written as UTF-8; the
// destination groups (font, colour and style tables, info, pictures and every
// \* group) are skipped. The document's last paragraph mark ends the text and
// adds no empty line. A text that is not an RTF document (it does not open
// with "{\rtf") is a plain text and comes back as it went in.
//
// The document is stored by users and comes back as they left it: malformed
// input (unbalanced braces, a truncated control word or hex escape, an empty
// text) gives what can be read, never an exception.
std::string RTFToTXT(std::string_view rtf);

}  // namespace Kutil
