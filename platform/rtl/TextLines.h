#pragma once
// A memo's text cut into the lines it prints on, for a report that prints a
// long text line by line or sizes its section to it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// The text's lines (at its line breaks) with every line wider than `largura`
// characters cut at its last blank that fits (the blanks after the cut
// dropped), or at the width when it has none, as the memo prints it. A blank
// text has no lines.
std::vector<std::string> LinhasDoMemo(std::string_view texto, std::size_t largura);

}  // namespace rtl
