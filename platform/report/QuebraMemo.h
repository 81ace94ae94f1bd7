#pragma once
// How a memo's line wider than the memo goes on: at its last blank that fits,
// or cut at the width when it has none. The layout draws memos by this rule,
// and a report that sizes a band to its memo counts the lines by it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace krw {

// Characters (code points) of a UTF-8 text.
inline size_t LarguraUtf8(std::string_view bytes) {
  size_t n = 0;
  for (char c : bytes) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Byte offset of the first `n` characters of a UTF-8 text.
inline size_t PrefixoUtf8(std::string_view bytes, size_t n) {
  size_t i = 0;
  for (size_t chars = 0; i < bytes.size(); ++i) {
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80 && chars++ == n) break;
  }
  return i;
}

// The bytes of `linha` that go on the memo's first row of `span` columns
// (all of it when it fits); the rest goes on after its leading blanks.
inline size_t FimDaLinhaMemo(std::string_view linha, int span) {
  if (span <= 0 || LarguraUtf8(linha) <= static_cast<size_t>(span)) return linha.size();
  const size_t corte = PrefixoUtf8(linha, static_cast<size_t>(span));
  const size_t branco = linha.rfind(' ', corte);
  return branco != std::string_view::npos && branco > 0 ? branco : corte;
}

// The rows a memo of `span` columns takes for `texto` (its "\n" lines each
// wrapped by FimDaLinhaMemo); at least one.
inline int LinhasMemo(std::string_view texto, int span) {
  int linhas = 0;
  for (;;) {
    const size_t nl = texto.find('\n');
    std::string_view parte = texto.substr(0, nl);
    if (!parte.empty() && parte.back() == '\r') parte.remove_suffix(1);
    for (;;) {
      ++linhas;
      const size_t fim = FimDaLinhaMemo(parte, span);
      if (fim >= parte.size()) break;
      parte.remove_prefix(fim);
      while (!parte.empty() && parte.front() == ' ') parte.remove_prefix(1);
    }
    if (nl == std::string_view::npos) return linhas;
    texto.remove_prefix(nl + 1);
  }
}

// The lines a memo of `span` columns prints `texto` on, for a report that
// prints a long text line by line or sizes its section to it: its "\n" lines,
// each wrapped by FimDaLinhaMemo with the blanks after a cut dropped. A blank
// text has no lines.
inline std::vector<std::string> LinhasDoMemo(std::string_view texto, int span) {
  std::vector<std::string> linhas;
  if (texto.find_first_not_of(" \t\r\n") == std::string_view::npos) return linhas;
  for (;;) {
    const size_t nl = texto.find('\n');
    std::string_view parte = texto.substr(0, nl);
    if (!parte.empty() && parte.back() == '\r') parte.remove_suffix(1);
    for (;;) {
      const size_t fim = FimDaLinhaMemo(parte, span);
      linhas.emplace_back(parte.substr(0, fim));
      if (fim >= parte.size()) break;
      parte.remove_prefix(fim);
      while (!parte.empty() && parte.front() == ' ') parte.remove_prefix(1);
    }
    if (nl == std::string_view::npos) return linhas;
    texto.remove_prefix(nl + 1);
  }
}

}  // namespace krw
