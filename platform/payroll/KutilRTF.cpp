#include "payroll/KutilRTF.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Kutil {
namespace {

// Code page 1252 from 0x80 to 0x9F (0 where the code page has no character);
// the rest of the upper half is Latin-1, the code point itself.
constexpr char32_t kCp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void Utf8(std::string& out, char32_t c) {
  if (c == 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t DoCp1252(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return kCp1252[b - 0x80] ? kCp1252[b - 0x80] : 0xFFFD;
  return b;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Destino(std::string_view palavra) {
  for (std::string_view d : {"fonttbl", "colortbl", "stylesheet", "info", "pict", "listtable", "listoverridetable",
                             "revtbl", "rsidtbl", "generator", "xmlnstbl", "themedata", "datastore", "latentstyles",
                             "header", "footer", "headerl", "headerr", "headerf", "footerl", "footerr", "footerf",
                             "object", "fldinst", "filetbl", "pgdsctbl", "mmathPr"})
    if (palavra == d) return true;
  return false;
}

struct TGrupo {
  bool Pular = false;   // inside a destination that prints nothing
  int Uc = 1;           // fallback characters after a \uN
};

}  // namespace

std::string RTFToTXT(std::string_view rtf) {
  // What is not an RTF document is a plain text already.
  const size_t inicio = rtf.find_first_not_of(" \t\r\n");
  if (inicio == std::string_view::npos || rtf.substr(inicio, 5) != "{\\rtf") return std::string(rtf);
  std::string out;
  out.reserve(rtf.size());
  std::vector<TGrupo> pilha{TGrupo{}};
  int pularFallback = 0;  // fallback characters still to skip after a \uN
  char32_t alta = 0;      // a high surrogate waiting for its low half
  // The output of the last paragraph mark, dropped if nothing follows it.
  size_t fimUltimoPar = std::string::npos;

  auto texto = [&](char32_t c) {
    if (pilha.back().Pular) return;
    if (pularFallback > 0) {
      --pularFallback;
      return;
    }
    if (alta) {
      Utf8(out, 0xFFFD);
      alta = 0;
    }
    Utf8(out, c);
  };
  auto quebra = [&](char c, bool paragrafo) {
    if (pilha.back().Pular) return;
    pularFallback = 0;
    out += c;
    if (paragrafo) fimUltimoPar = out.size();
  };

  size_t i = 0;
  const size_t n = rtf.size();
  while (i < n) {
    const char c = rtf[i];
    if (c == '{') {
      pilha.push_back(pilha.back());
      ++i;
      // "{\*\dest ...}" is a destination a reader may skip whole.
      if (i + 1 < n && rtf[i] == '\\' && rtf[i + 1] == '*') {
        pilha.back().Pular = true;
        i += 2;
      }
      continue;
    }
    if (c == '}') {
      if (pilha.size() > 1) pilha.pop_back();  // an unbalanced brace closes nothing
      pularFallback = 0;
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {  // line breaks of the file itself mean nothing
      ++i;
      continue;
    }
    if (c != '\\') {
      if (static_cast<unsigned char>(c) < 0x80) {
        texto(static_cast<char32_t>(c));
      } else if (!pilha.back().Pular && pularFallback == 0) {
        out += c;  // bytes an RTF writer never leaves raw: kept as they are
      }
      ++i;
      continue;
    }
    // A control word or symbol.
    ++i;
    if (i >= n) break;  // a lone backslash at the end
    const char s = rtf[i];
    if (s == '\\' || s == '{' || s == '}') {
      texto(static_cast<char32_t>(s));
      ++i;
      continue;
    }
    if (s == '\'') {
      const int h1 = i + 1 < n ? Hex(rtf[i + 1]) : -1;
      const int h2 = i + 2 < n ? Hex(rtf[i + 2]) : -1;
      if (h1 >= 0 && h2 >= 0) {
        texto(DoCp1252(static_cast<unsigned char>(h1 * 16 + h2)));
        i += 3;
      } else {
        i += 1 + (h1 >= 0 ? 1 : 0);  // a truncated escape gives nothing
      }
      continue;
    }
    if (s == '\r' || s == '\n') {  // "\" before a line break is a paragraph
      quebra('\n', true);
      ++i;
      continue;
    }
    if (!((s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z'))) {
      // Control symbols: \~ non-breaking space, \_ non-breaking hyphen, \-
      // optional hyphen (nothing), the others nothing.
      if (s == '~') texto(0x00A0);
      else if (s == '_') texto('-');
      ++i;
      continue;
    }
    const size_t ini = i;
    while (i < n && ((rtf[i] >= 'a' && rtf[i] <= 'z') || (rtf[i] >= 'A' && rtf[i] <= 'Z'))) ++i;
    const std::string_view palavra = rtf.substr(ini, i - ini);
    bool temNumero = false;
    bool negativo = false;
    int64_t numero = 0;
    if (i < n && rtf[i] == '-') {
      negativo = true;
      ++i;
    }
    while (i < n && rtf[i] >= '0' && rtf[i] <= '9') {
      if (numero < 1000000000) numero = numero * 10 + (rtf[i] - '0');
      temNumero = true;
      ++i;
    }
    if (negativo) numero = -numero;
    if (i < n && rtf[i] == ' ') ++i;  // the delimiting space belongs to the word

    if (palavra == "par" || palavra == "line" || palavra == "page" || palavra == "sect" || palavra == "row") {
      quebra('\n', palavra == "par");
    } else if (palavra == "tab" || palavra == "cell") {
      quebra('\t', false);
    } else if (palavra == "u" && temNumero) {
      char32_t cp = static_cast<char32_t>(numero < 0 ? numero + 65536 : numero);
      if (!pilha.back().Pular) {
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          if (alta) Utf8(out, 0xFFFD);
          alta = cp;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF && alta) {
          Utf8(out, 0x10000 + ((alta - 0xD800) << 10) + (cp - 0xDC00));
          alta = 0;
        } else {
          if (alta) Utf8(out, 0xFFFD);
          alta = 0;
          Utf8(out, cp);
        }
        pularFallback = pilha.back().Uc;
      }
    } else if (palavra == "bin" && temNumero) {
      i += std::min(static_cast<size_t>(numero < 0 ? 0 : numero), n - i);  // binary data
    } else if (palavra == "uc" && temNumero) {
      pilha.back().Uc = numero < 0 ? 0 : static_cast<int>(numero > 16 ? 16 : numero);
    } else if (Destino(palavra)) {
      pilha.back().Pular = true;
    } else if (palavra == "emdash") {
      texto(0x2014);
    } else if (palavra == "endash") {
      texto(0x2013);
    } else if (palavra == "bullet") {
      texto(0x2022);
    } else if (palavra == "lquote") {
      texto(0x2018);
    } else if (palavra == "rquote") {
      texto(0x2019);
    } else if (palavra == "ldblquote") {
      texto(0x201C);
    } else if (palavra == "rdblquote") {
      texto(0x201D);
    }
    // Every other control word only formats.
  }
  if (alta) Utf8(out, 0xFFFD);
  if (fimUltimoPar == out.size() && !out.empty()) out.pop_back();
  return out;
}

}  // namespace Kutil
