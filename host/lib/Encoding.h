#pragma once
// UTF-8 decoding for the renderers: the text renderer places code points on a
// character grid, the PDF renderer needs Windows-1252 bytes for the base fonts.
#include <string>
#include <string_view>

namespace krwhost {

// Code points of a UTF-8 text; a malformed byte becomes U+FFFD and decoding
// goes on with the next byte, so a bad text never stops a rendering.
std::u32string DecodeUtf8(std::string_view s);
// The same, appended to `out` (a buffer reused from text to text).
void AppendDecodedUtf8(std::string_view s, std::u32string& out);
std::string EncodeUtf8(std::u32string_view s);
void AppendUtf8(char32_t c, std::string& out);
// Writes c's one to four bytes at p; answers the position after them.
char* WriteUtf8(char32_t c, char* p);

// Windows-1252 (the PDF base fonts' WinAnsi encoding). A code point the code
// page lacks becomes '?'. The run forms take a whole text at a time: plain
// ASCII and Latin-1 stretches are copied without a look-up per character.
char ToCp1252(char32_t c);
void AppendCp1252(std::u32string_view run, std::string& out);
std::string Utf8ToCp1252(std::string_view s);

}  // namespace krwhost
