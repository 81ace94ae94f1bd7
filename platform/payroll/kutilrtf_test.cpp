// The plain text of stored rich-text documents, including the broken ones
// users leave behind.
#include <gtest/gtest.h>

#include "payroll/KutilRTF.h"

namespace {

TEST(RTFToTXT, PlainTextOfADocument) {
  const struct {
    const char* caso;
    std::string rtf;
    std::string texto;
  } casos[] = {
      {"paragraphs, tab, line; formatting and file line breaks dropped; the last mark adds no line",
       "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\r\n"
       "\\pard\\b CONTRATO\\b0\\par\r\nCl\\'e1usula 1\\tab Prazo\\line de 90 dias\\par\r\n}",
       "CONTRATO\nCláusula 1\tPrazo\nde 90 dias"},
      {"code page 1252 above 0x7F", "{\\rtf1 \\'80 \\'93a\\'94 \\'e7\\'e3o}", "€ “a” ção"},
      {"unicode with its fallback skipped", "{\\rtf1 S\\u227?o Jo\\u227\\'e3o \\uc2\\u8364??x}", "São João €x"},
      {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},
      {"escaped braces and backslash", "{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
      {"ignorable destinations and info skipped",
       "{\\rtf1{\\*\\generator Editor;}{\\info{\\title T}}{\\stylesheet{\\s1 Normal;}}Texto}", "Texto"},
      {"control symbols", "{\\rtf1 a\\~b\\_c\\-d}", "a\u00A0b-cd"},
      {"binary data skipped", "{\\rtf1 a{\\*\\blipuid x}\\bin4 {}\\x\\b b}", "ab"},
      {"a text that is not a document comes back as it is", "Linha 1\nLinha 2 {com chaves} e \\barra",
       "Linha 1\nLinha 2 {com chaves} e \\barra"},
      {"empty", "", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(Kutil::RTFToTXT(c.rtf), c.texto) << c.caso;
}

// Damage costs as little text as possible: a bad hex escape loses only its mark, and an impossible
// code point becomes U+FFFD with its fallback still skipped. A binary length beyond the end takes
// all that remains.
TEST(RTFToTXT, MalformedDocumentsGiveWhatCanBeReadAndNeverThrow) {
  const struct {
    const char* caso;
    std::string rtf;
    std::string texto;
  } casos[] = {
      {"unclosed groups", "{\\rtf1 {\\b negrito", "negrito"},
      {"extra closing braces", "{\\rtf1 a}}}b}", "ab"},
      {"truncated control word", "{\\rtf1 texto\\pa", "texto"},
      {"lone backslash at the end", "{\\rtf1 texto\\", "texto"},
      {"truncated hex escape", "{\\rtf1 a\\'e", "a"},
      {"bad hex escape", "{\\rtf1 a\\'zzb}", "azzb"},
      {"unicode out of range", "{\\rtf1 \\u99999999999?x}", "\uFFFDx"},
      {"lone low surrogate", "{\\rtf1 \\u-8704?x}", "\uFFFDx"},
      {"huge binary length", "{\\rtf1 a\\bin999999999999 bbbb}", "a"},
      {"only the header", "{\\rtf1", ""},
  };
  for (const auto& c : casos) {
    // Declared outside the macro so that the text can still be compared, and the case named, after
    // a throw.
    std::string r;
    EXPECT_NO_THROW(r = Kutil::RTFToTXT(c.rtf)) << c.caso;
    EXPECT_EQ(r, c.texto) << c.caso;
  }
}

}  // namespace
