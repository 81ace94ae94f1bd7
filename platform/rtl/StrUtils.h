#pragma once
// UTF-8 text helpers. Every length, index and count is in characters (code
// points), 1-based like the runtime the reports were written against; a byte
// that is not valid UTF-8 counts as one character of its own.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// Characters, not bytes.
int Length(std::string_view s);
// Up to count characters from the index1-th (1-based). An index below 1 reads
// from the first character; a count below 1 or an index past the end gives "".
std::string Copy(std::string_view s, int index1, int count);
// From the index1-th character to the end.
std::string Copy(std::string_view s, int index1);
// 1-based character position of the first sub in s at or after the
// offset-th character, 0 when absent (also for an empty sub).
int Pos(std::string_view sub, std::string_view s, int offset = 1);
// Removes count characters from the index1-th on (in place).
void Delete(std::string& s, int index1, int count);

// Padding to a width in characters; a text already as wide is returned as is.
// fill is one character (may be a multi-byte one such as "·").
std::string PadLeft(std::string_view s, int width, std::string_view fill = " ");
std::string PadRight(std::string_view s, int width, std::string_view fill = " ");
std::string PadLeft(std::string_view s, int width, char fill);
std::string PadRight(std::string_view s, int width, char fill);
std::string StringOfChar(char c, int count);
std::string StringOfChar(std::string_view c, int count);  // one UTF-8 character
std::string Space(int count);

// Blanks and control characters (bytes up to ' ') at the ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Control characters written out ("\n", "\t", "\r", "\x1b"), so that a text
// typed by a user shows as one line and cannot drive a terminal.
std::string EscaparControles(std::string_view s);
// A message of several lines (a database's status lines, each after the
// first starting with "-"; a report's lines broken by "\r\n" or "\r") as one
// line: the lines trimmed, their leading "-" dropped, blank ones skipped,
// joined with ": " (a blank after a line that ends a sentence and before a
// line that goes on with the sentence, starting in lower case); control
// characters escaped.
std::string UmaLinha(std::string_view s);

std::string UpperCase(std::string_view s);      // ASCII letters only
std::string LowerCase(std::string_view s);      // ASCII letters only
std::string AnsiUpperCase(std::string_view s);  // also accented Latin letters (é -> É, ç -> Ç)
std::string AnsiLowerCase(std::string_view s);
// The upper case of a text written into buf, for the look-ups by name that
// run on every printed line: no allocation. Only ASCII texts that fit: false
// for a longer text or one with a byte above 127 (buf then holds nothing of
// use), where the caller takes AnsiUpperCase (for ASCII both give the same).
inline bool AsciiUpperCaseInto(std::string_view s, std::span<char> buf, std::string_view& out) {
  if (s.size() > buf.size()) return false;
  char* p = buf.data();
  for (const char c : s) {
    if (static_cast<unsigned char>(c) > 127) return false;
    *p++ = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  out = std::string_view(buf.data(), s.size());
  return true;
}
// Hash of texts for the unordered maps looked up by std::string_view.
struct THashTexto {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Each word's first letter upper case, the rest lower case (accents included);
// words are separated by blanks. "JOSÉ DA SILVA" -> "José Da Silva".
std::string Capitalize(std::string_view s);

// ASCII case-insensitive ordinal comparison: <0, 0, >0. Letters compare as
// upper case, so "_" sorts after "Z"; other bytes compare by value.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// Case-insensitive for accented letters as well.
bool AnsiSameText(std::string_view a, std::string_view b);
// Order for sorting texts people read: case and accents ignored ("água"
// sorts beside "agua", before "b"); texts equal that way compare by the bytes
// of their upper-case forms, so the order is total.
int AnsiCompareText(std::string_view a, std::string_view b);
// The form AnsiCompareText compares first (upper case, accents dropped): a
// sort over many texts orders the pairs (AnsiFoldText, AnsiUpperCase) of
// each text, made once, as AnsiCompareText orders the texts.
std::string AnsiFoldText(std::string_view s);

std::string IntToStr(int64_t v);
std::string IntToHex(uint64_t v, int digits);  // upper case, at least digits

enum TReplaceFlag : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
// A set of TReplaceFlag: StringReplace(s, "a", "b", {rfReplaceAll}).
struct TReplaceFlags {
  unsigned Bits = 0;
  TReplaceFlags() = default;
  TReplaceFlags(std::initializer_list<TReplaceFlag> flags) {
    for (auto f : flags) Bits |= f;
  }
  bool Has(TReplaceFlag f) const { return (Bits & f) != 0; }
};
// Without rfReplaceAll only the first occurrence is replaced; rfIgnoreCase
// matches accented letters without regard to case too.
std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          TReplaceFlags flags = {});

// Splits at any of the delimiter characters (single bytes); empty fields are
// kept, so "a;;b" gives {"a", "", "b"} and "" gives {""}.
std::vector<std::string> SplitString(std::string_view s, std::string_view delimiters);

}  // namespace rtl
