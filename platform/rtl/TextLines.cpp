/*
 * Cuts a text at its line breaks, then wraps each piece to a width counted in characters, stepping
 * by whole UTF-8 sequences so that no character is split.
 */
#include "TextLines.h"

#include "Utf8.h"

namespace rtl {

namespace {

std::size_t Caracteres(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += utf8::CharLen(s, i)) ++n;
  return n;
}

}  // namespace

std::vector<std::string> LinhasDoMemo(std::string_view texto, std::size_t largura) {
  std::vector<std::string> linhas;
  if (texto.find_first_not_of(" \t\r\n") == std::string_view::npos) return linhas;
  std::size_t de = 0;
  for (;;) {
    const std::size_t nl = texto.find('\n', de);
    std::string_view parte = texto.substr(de, nl == std::string_view::npos ? std::string_view::npos : nl - de);
    if (!parte.empty() && parte.back() == '\r') parte.remove_suffix(1);
    while (largura > 0 && Caracteres(parte) > largura) {
      const std::size_t corte = utf8::ByteOffset(parte, largura);
      const std::size_t branco = parte.rfind(' ', corte);
      // A blank right at corte counts, so "abc def" at width 3 gives "abc" and "def". One at
      // position 0 does not, as it would give an empty line.
      const std::size_t fim = branco != std::string_view::npos && branco > 0 ? branco : corte;
      linhas.emplace_back(parte.substr(0, fim));
      parte.remove_prefix(fim);
      while (!parte.empty() && parte.front() == ' ') parte.remove_prefix(1);
    }
    // Empty pieces are added too, which keeps a blank line between two others.
    linhas.emplace_back(parte);
    if (nl == std::string_view::npos) break;
    de = nl + 1;
  }
  return linhas;
}

}  // namespace rtl
