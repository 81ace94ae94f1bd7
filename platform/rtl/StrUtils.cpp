/*
 * Works on UTF-8 text held as bytes, while positions, counts and widths in the character functions
 * are 1-based or counted in whole characters. Those functions translate to byte offsets, cut
 * there, and translate back where a position is returned. Case handling comes in two strengths: a
 * plain one that changes ASCII letters only, and an Ansi one that also maps two-byte Latin
 * letters. Ordering adds a third form, upper case with accents removed, which serves comparisons
 * and is not meant for display.
 */
#include "rtl/StrUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "rtl/Utf8.h"

namespace rtl {

namespace {

// Control characters count as blanks too, so trimming also removes tabs and line ends. The
// unsigned cast keeps the bytes of accented letters from comparing as negative.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case pairs of the two-byte Latin letters (Latin-1 Supplement and Latin
// Extended-A): every mapping stays two bytes long, so upper- and lower-casing
// never moves a byte offset.
char32_t UpperOf(char32_t cp) {
  // The skipped code point is the division sign, which sits among the letters; LowerOf skips the
  // multiplication sign for the same reason.
  if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) return cp - 0x20;
  if (cp == 0xFF) return 0x178;
  // In these ranges the capital is the even code point and its small letter the next odd one, so
  // clearing the low bit gives the capital. In the ranges of the following test the capital is
  // odd, so a small letter steps back by one: U+017E becomes U+017D.
  if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return cp & ~char32_t{1};
  if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return (cp % 2 == 0) ? cp - 1 : cp;
  return cp;
}

char32_t LowerOf(char32_t cp) {
  if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) return cp + 0x20;
  if (cp == 0x178) return 0xFF;
  if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return cp | 1;
  if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return (cp % 2 == 1) ? cp + 1 : cp;
  return cp;
}

// The unaccented upper-case ASCII letter of an accented Latin-1 letter, or 0.
char BaseLetter(char32_t cp) {
  static constexpr char kBase[] =
      // U+00C0 .. U+00FF
      "AAAAAAACEEEEIIII"
      "DNOOOOO\0OUUUUY\0S"
      "AAAAAAACEEEEIIII"
      "DNOOOOO\0OUUUUY\0Y";
  if (cp < 0xC0 || cp > 0xFF) return 0;
  // A zero entry marks a character without a base letter, such as the multiplication sign;
  // FoldForCompare then only upper-cases it.
  return kBase[cp - 0xC0];
}

enum class CaseMode { Upper, Lower };

// Walks whole characters, so a multi-byte letter is never split. Without ansi, or for characters
// longer than two bytes, cp is 0 and the bytes are copied as they stand.
std::string MapCase(std::string_view s, CaseMode mode, bool ansi) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8::CharLen(s, i);
    if (n == 1) {
      out += mode == CaseMode::Upper ? AsciiUpper(s[i]) : AsciiLower(s[i]);
    } else if (char32_t cp = ansi && n == 2 ? utf8::TwoByte(s, i) : 0) {
      utf8::AppendTwoByte(out, mode == CaseMode::Upper ? UpperOf(cp) : LowerOf(cp));
    } else {
      out.append(s.substr(i, n));
    }
    i += n;
  }
  return out;
}

// Upper case without accents, for comparisons.
std::string FoldForCompare(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8::CharLen(s, i);
    char base = 0;
    if (n == 1) {
      out += AsciiUpper(s[i]);
    } else if (n == 2 && (base = BaseLetter(utf8::TwoByte(s, i))) != 0) {
      out += base;
    } else if (n == 2) {
      utf8::AppendTwoByte(out, UpperOf(utf8::TwoByte(s, i)));
    } else {
      out.append(s.substr(i, n));
    }
    i += n;
  }
  return out;
}

int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

std::string Repeat(std::string_view unit, int count) {
  std::string out;
  if (count <= 0) return out;
  out.reserve(unit.size() * static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) out.append(unit);
  return out;
}

// Padding repeats this one whole character. An empty fill stays empty, so padding with it adds
// nothing.
std::string_view FirstChar(std::string_view s) { return s.empty() ? s : s.substr(0, utf8::CharLen(s, 0)); }

}  // namespace

int Length(std::string_view s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); i += utf8::CharLen(s, i)) ++n;
  return n;
}

std::string Copy(std::string_view s, int index1, int count) {
  if (count <= 0) return {};
  if (index1 < 1) index1 = 1;  // the runtime reads from the first character
  // For Copy("ação", 2, 2) b is 1, and the two characters after it take four bytes, so e is 5 and
  // the result is "çã". The second offset is measured from b, hence the addition.
  const size_t b = utf8::ByteOffset(s, static_cast<size_t>(index1 - 1));
  const size_t e = b + utf8::ByteOffset(s.substr(b), static_cast<size_t>(count));
  return std::string(s.substr(b, e - b));
}

std::string Copy(std::string_view s, int index1) {
  if (index1 < 1) index1 = 1;
  return std::string(s.substr(utf8::ByteOffset(s, static_cast<size_t>(index1 - 1))));
}

int Pos(std::string_view sub, std::string_view s, int offset) {
  if (sub.empty() || offset < 1) return 0;
  const size_t from = utf8::ByteOffset(s, static_cast<size_t>(offset - 1));
  const size_t at = s.find(sub, from);
  if (at == std::string_view::npos) return 0;
  // The search runs on bytes, but the result counts characters from the start of s, not from
  // offset: "o" in "ação" is found at byte 5, after three characters, and gives 4.
  return Length(s.substr(0, at)) + 1;
}

void Delete(std::string& s, int index1, int count) {
  // Unlike Copy, a position below 1 is not moved to the first character; the text stays unchanged.
  if (index1 < 1 || count <= 0) return;
  const size_t b = utf8::ByteOffset(s, static_cast<size_t>(index1 - 1));
  const size_t e = b + utf8::ByteOffset(std::string_view(s).substr(b), static_cast<size_t>(count));
  s.erase(b, e - b);
}

std::string PadLeft(std::string_view s, int width, std::string_view fill) {
  // A text already as wide as width gives a zero or negative count, so it comes back whole and is
  // never cut.
  return Repeat(FirstChar(fill), width - Length(s)) + std::string(s);
}

std::string PadRight(std::string_view s, int width, std::string_view fill) {
  return std::string(s) + Repeat(FirstChar(fill), width - Length(s));
}

std::string PadLeft(std::string_view s, int width, char fill) { return PadLeft(s, width, std::string_view(&fill, 1)); }
std::string PadRight(std::string_view s, int width, char fill) {
  return PadRight(s, width, std::string_view(&fill, 1));
}

std::string StringOfChar(char c, int count) { return count > 0 ? std::string(static_cast<size_t>(count), c) : ""; }
std::string StringOfChar(std::string_view c, int count) { return Repeat(FirstChar(c), count); }
std::string Space(int count) { return StringOfChar(' ', count); }

std::string Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

std::string EscaparControles(std::string_view s) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    // Unsigned, so that bytes of accented letters, negative where char is signed, are not taken
    // for control characters. Backslashes pass unchanged, so the escaping cannot be reliably
    // undone.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

std::string UmaLinha(std::string_view s) {
  std::string out;
  size_t start = 0;
  // A "\r\n" pair yields an empty piece between its two characters, which is dropped like a blank
  // line. "Falha\r\n- detalhe" therefore becomes "Falha detalhe": the dash goes and the lower-case
  // start asks for a blank. "Falha\nDetalhe" becomes "Falha: Detalhe".
  while (start <= s.size()) {
    const size_t end = std::min(s.find_first_of("\r\n", start), s.size());
    std::string line = Trim(s.substr(start, end - start));
    if (!out.empty() && !line.empty() && line[0] == '-') line = Trim(std::string_view(line).substr(1));
    if (!line.empty()) {
      // After a sentence's end, or where the line goes on with the sentence
      // (a lower-case start: a message wrapped over lines), a blank; between
      // the parts of a status (a database's lines), ": ".
      const bool frase = !out.empty() && std::string_view(".!?:").find(out.back()) != std::string_view::npos;
      const bool continua = std::islower(static_cast<unsigned char>(line[0])) != 0;
      out += (out.empty() ? "" : frase || continua ? " " : ": ") + line;
    }
    start = end + 1;
  }
  // Line ends are gone by now, so this affects only control characters left inside a line, such as
  // tabs.
  return EscaparControles(out);
}

std::string TrimLeft(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(0, e));
}

std::string UpperCase(std::string_view s) { return MapCase(s, CaseMode::Upper, false); }
std::string LowerCase(std::string_view s) { return MapCase(s, CaseMode::Lower, false); }
std::string AnsiFoldText(std::string_view s) { return FoldForCompare(s); }

std::string AnsiUpperCase(std::string_view s) { return MapCase(s, CaseMode::Upper, true); }
std::string AnsiLowerCase(std::string_view s) { return MapCase(s, CaseMode::Lower, true); }

std::string Capitalize(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  bool wordStart = true;
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8::CharLen(s, i);
    const std::string_view ch = s.substr(i, n);
    out += wordStart ? AnsiUpperCase(ch) : AnsiLowerCase(ch);
    // Only a blank starts a new word, so "guarda-chuva" gives "Guarda-chuva", while short words
    // get a capital as well: "joão da silva" gives "João Da Silva".
    wordStart = n == 1 && IsBlank(s[i]);
    i += n;
  }
  return out;
}

int CompareText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(AsciiUpper(a[i]));
    const auto y = static_cast<unsigned char>(AsciiUpper(b[i]));
    // Bytes compare unsigned, so an accented letter sorts after all ASCII letters, and "ç" differs
    // from "Ç".
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

// Accents count here: "agua" and "água" are different, though they share the folded form used for
// ordering.
bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiUpperCase(a) == AnsiUpperCase(b); }

int AnsiCompareText(std::string_view a, std::string_view b) {
  // The folded texts decide first, which puts "água" before "b". On a tie the upper-case texts
  // decide, accents included, so "agua" comes before "Água". Texts differing only in the case of
  // mapped letters give 0.
  if (int c = AnsiFoldText(a).compare(AnsiFoldText(b))) return Sign(c);
  return Sign(AnsiUpperCase(a).compare(AnsiUpperCase(b)));
}

std::string IntToStr(int64_t v) { return std::to_string(v); }

std::string IntToHex(uint64_t v, int digits) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
  std::string hex(buf, r.ptr);
  for (auto& c : hex) c = AsciiUpper(c);
  // digits is a minimum: 255 with 4 gives "00FF", while a longer number keeps all its digits.
  if (static_cast<int>(hex.size()) < digits) hex.insert(0, static_cast<size_t>(digits) - hex.size(), '0');
  return hex;
}

std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          TReplaceFlags flags) {
  if (oldPattern.empty()) return std::string(s);
  // Case mapping keeps byte lengths, so offsets found in the upper-case
  // copies are offsets in the originals.
  const bool ignoreCase = flags.Has(rfIgnoreCase);
  const std::string hay = ignoreCase ? AnsiUpperCase(s) : std::string();
  const std::string needle = ignoreCase ? AnsiUpperCase(oldPattern) : std::string();
  const std::string_view h = ignoreCase ? std::string_view(hay) : s;
  const std::string_view p = ignoreCase ? std::string_view(needle) : oldPattern;
  std::string out;
  size_t from = 0;
  for (size_t at = h.find(p); at != std::string_view::npos; at = h.find(p, from)) {
    out.append(s.substr(from, at - from));
    out.append(newPattern);
    // The search resumes after the match in the source, so inserted text is never searched again
    // and matches do not overlap: replacing all "aa" in "aaa" with "b" gives "ba".
    from = at + p.size();
    if (!flags.Has(rfReplaceAll)) break;
  }
  out.append(s.substr(from));
  return out;
}

std::vector<std::string> SplitString(std::string_view s, std::string_view delimiters) {
  std::vector<std::string> out;
  size_t from = 0;
  // Each byte of delimiters separates on its own, so they must be ASCII characters; a multi-byte
  // one would cut through letters sharing a byte with it. Neighbouring delimiters give empty
  // parts: "a;;b" split at ";" gives three.
  for (size_t at = s.find_first_of(delimiters); at != std::string_view::npos;
       at = s.find_first_of(delimiters, from)) {
    out.emplace_back(s.substr(from, at - from));
    from = at + 1;
  }
  // The rest is added even when empty, so the result has at least one part, and a trailing
  // delimiter adds an empty last one.
  out.emplace_back(s.substr(from));
  return out;
}

}  // namespace rtl
