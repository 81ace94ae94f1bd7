#pragma once
// UTF-8 stepping shared by the runtime's text routines (not for reports:
// they use StrUtils.h).
#include <cstddef>
#include <string>
#include <string_view>

namespace rtl::utf8 {

// Bytes of the character that starts at s[i] (1 for a byte that does not
// start a valid sequence, so broken text still advances one byte at a time).
inline size_t CharLen(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// Byte offset of the index0-th character (0-based), or s.size() past the end.
inline size_t ByteOffset(std::string_view s, size_t index0) {
  size_t i = 0;
  while (index0 > 0 && i < s.size()) {
    i += CharLen(s, i);
    --index0;
  }
  return i;
}

// The code point of a two-byte character at s[i], or 0 when it is not one.
inline char32_t TwoByte(std::string_view s, size_t i) {
  if (CharLen(s, i) != 2) return 0;
  return static_cast<char32_t>(((static_cast<unsigned char>(s[i]) & 0x1F) << 6) |
                               (static_cast<unsigned char>(s[i + 1]) & 0x3F));
}

inline void AppendTwoByte(std::string& out, char32_t cp) {
  out += static_cast<char>(0xC0 | (cp >> 6));
  out += static_cast<char>(0x80 | (cp & 0x3F));
}

}  // namespace rtl::utf8
