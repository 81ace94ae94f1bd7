/*
 * Converts text between UTF-8, code points and Windows-1252. Bad input is replaced, not reported:
 * a byte that begins no valid sequence becomes U+FFFD on decoding, and a code point without a
 * Windows-1252 byte becomes '?'. Utf8ToCp1252 joins the two steps, copying ASCII directly and
 * decoding just the stretches between.
 */
#include "Encoding.h"

#include <array>

namespace krwhost {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  AppendDecodedUtf8(s, out);
  return out;
}

void AppendDecodedUtf8(std::string_view s, std::u32string& out) {
  out.reserve(out.size() + s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07, min = 0x10000;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Checks that the whole sequence fits before its bytes are read. Traced for C3 A9: 0xC3 & 0x1F
    // is 3, then 3 << 6 | 0x29 gives 0xE9, which is é.
    bool ok = i + static_cast<size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + k]);
      if ((cb & 0xC0) != 0x80) {
        ok = false;
      } else {
        c = (c << 6) | (cb & 0x3F);
      }
    }
    // Refuses overlong forms, surrogates and values above 0x10FFFF. Only one byte is skipped, so
    // decoding resumes at the next: C0 80 yields two U+FFFD.
    if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
}

// p needs room for up to four bytes; the result points just past the last one written, and no
// terminator is added.
char* WriteUtf8(char32_t c, char* p) {
  if (c < 0x80) {
    *p++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *p++ = static_cast<char>(0xC0 | (c >> 6));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (c >> 12));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (c >> 18));
    *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return p;
}

void AppendUtf8(char32_t c, std::string& out) {
  char buf[4];
  out.append(buf, static_cast<size_t>(WriteUtf8(c, buf) - buf));
}

std::string EncodeUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) AppendUtf8(c, out);
  return out;
}

namespace {
// Code points of the bytes 0x80..0x9F in Windows-1252 (0 = unassigned).
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

char ToCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (size_t i = 0; i < kHigh.size(); ++i) {
    // Entry 0 holds 0x20AC, so the euro sign becomes 0x80. Code points 0x80 to 0x9F are not in the
    // table and end as '?'.
    if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

void AppendCp1252(std::u32string_view run, std::string& out) {
  const size_t start = out.size();
  // One byte per code point, so the final size is known beforehand and the bytes are written in
  // place.
  out.resize(start + run.size());
  char* p = out.data() + start;
  for (char32_t c : run) *p++ = (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) ? static_cast<char>(c) : ToCp1252(c);
}

std::string Utf8ToCp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    // The ASCII stretch up to the next multi-byte sequence goes over whole.
    size_t j = i;
    while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x80) ++j;
    out.append(s.substr(i, j - i));
    if (j == s.size()) break;
    size_t k = j;
    while (k < s.size() && static_cast<unsigned char>(s[k]) >= 0x80) ++k;
    // The stretch ends at an ASCII byte or the end of the text, and an ASCII byte cannot continue
    // a sequence, so the cut never splits a valid one.
    AppendCp1252(DecodeUtf8(s.substr(j, k - j)), out);
    i = k;
  }
  return out;
}

}  // namespace krwhost
