/*
 * Text functions are held to counting in UTF-8 characters, with positions that start at 1 and 0
 * for "not found". The plain case and comparison functions touch ASCII letters only, while their
 * Ansi counterparts also handle accented ones. Bytes that are not valid UTF-8 must pass through
 * without being lost.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "rtl/StrUtils.h"

using namespace rtl;

TEST(Strings, LengthCopyPosCountCharacters) {
  const std::string s = "Ação—ok";  // ç, ã: 2 bytes; em dash: 3 bytes
  EXPECT_EQ(Length(s), 7);
  EXPECT_EQ(Length(""), 0);
  // The literal is in two pieces because a hexadecimal escape takes in every hex digit that
  // follows, so the "a" would become part of it.
  EXPECT_EQ(Length("\xff" "a"), 2);  // a broken byte counts as one character

  struct Case {
    int index, count;
    const char* expected;
  } cases[] = {
      {1, 3, "Açã"}, {2, 2, "çã"}, {4, 2, "o—"}, {5, 99, "—ok"}, {0, 2, "Aç"}, {-5, 1, "A"}, {8, 1, ""}, {3, 0, ""}, {3, -1, ""},
  };
  // An index below 1 starts at the first character and keeps the full count: 0 with 2 gives "Aç".
  // A start past the end, or a count of zero or less, gives an empty text.
  for (const auto& c : cases) EXPECT_EQ(Copy(s, c.index, c.count), c.expected) << c.index << "," << c.count;
  EXPECT_EQ(Copy(s, 5), "—ok");

  EXPECT_EQ(Pos("o", s), 4);
  EXPECT_EQ(Pos("ok", s), 6);
  EXPECT_EQ(Pos("x", s), 0);
  EXPECT_EQ(Pos("", s), 0);
  // The search starts at the third character, but the answer is still counted from the beginning
  // of the text.
  EXPECT_EQ(Pos("a", "banana", 3), 4);

  std::string d = "São Paulo";
  // Two characters go, "ã" and "o", which are three bytes.
  Delete(d, 2, 2);
  EXPECT_EQ(d, "S Paulo");
}

TEST(Strings, PaddingAndRepetitionInCharacters) {
  EXPECT_EQ(PadLeft("42", 5, '0'), "00042");
  // "ação" has four characters in six bytes, so padding by bytes would add nothing.
  EXPECT_EQ(PadRight("ação", 6), "ação  ");
  EXPECT_EQ(PadLeft("ação", 6, "·"), "··ação");
  EXPECT_EQ(PadLeft("123456", 3), "123456");  // never cut
  EXPECT_EQ(StringOfChar('-', 3), "---");
  EXPECT_EQ(StringOfChar("é", 2), "éé");
  EXPECT_EQ(StringOfChar('-', -1), "");
  EXPECT_EQ(Space(2), "  ");
}

TEST(Strings, TrimRemovesBlanksAndControls) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
  EXPECT_EQ(Trim("   "), "");
}

TEST(Strings, CaseMapping) {
  EXPECT_EQ(UpperCase("ação abc"), "AçãO ABC");  // ASCII only
  EXPECT_EQ(AnsiUpperCase("ação é útil, ÿ"), "AÇÃO É ÚTIL, Ÿ");
  EXPECT_EQ(AnsiLowerCase("CONCEIÇÃO Ÿ"), "conceição ÿ");
  EXPECT_EQ(LowerCase("ÇA"), "Ça");
  EXPECT_EQ(AnsiUpperCase("0x1fa\xff"), "0X1FA\xff");
  // The rest of each word is lowered, and the run of two blanks is kept.
  EXPECT_EQ(Capitalize("JOSÉ DA  silva"), "José Da  Silva");
  EXPECT_EQ(Capitalize("élio"), "Élio");
}

TEST(Strings, Comparisons) {
  EXPECT_EQ(CompareText("abc", "ABC"), 0);
  EXPECT_LT(CompareText("abc", "abd"), 0);
  EXPECT_LT(CompareText("ab", "abc"), 0);
  // The underscore lies between the upper-case and lower-case letters in ASCII, so it sorts after
  // "Z" but would sort before "z".
  EXPECT_GT(CompareText("a_", "AZ"), 0);  // letters compare as upper case
  EXPECT_NE(CompareText("é", "É"), 0);    // ASCII only
  EXPECT_TRUE(SameText("Empresa", "EMPRESA"));
  EXPECT_FALSE(SameText("Empresa", "Empresas"));
  EXPECT_TRUE(AnsiSameText("ação", "AÇÃO"));

  EXPECT_LT(AnsiCompareText("abacaxi", "água"), 0);
  EXPECT_LT(AnsiCompareText("água", "b"), 0);
  // Accents decide only when the texts are otherwise equal; letter case never does, as the next
  // line shows.
  EXPECT_LT(AnsiCompareText("agua", "Água"), 0);  // equal but for the accent: still ordered
  EXPECT_EQ(AnsiCompareText("Água", "ÁGUA"), 0);
}

// A sort keyed by each text's (AnsiFoldText, AnsiUpperCase) once gives
// AnsiCompareText's order and its ties, prefixes and accents included.
TEST(Strings, FoldedFormsOrderAsAnsiCompareText) {
  const std::vector<std::string> textos{"b", "Água", "agua", "ÁGUA", "aguas", "água", "Ág", "", "ç", "C", "é", "E"};
  for (const std::string& a : textos)
    for (const std::string& b : textos) {
      // A pair compares its first parts and looks at the second only on a tie. "agua" and "Água"
      // share the folded form and are told apart by the upper-case one; "Água" and "ÁGUA" agree in
      // both.
      const auto fa = std::pair(AnsiFoldText(a), AnsiUpperCase(a)), fb = std::pair(AnsiFoldText(b), AnsiUpperCase(b));
      const int esperado = AnsiCompareText(a, b);
      EXPECT_EQ(fa < fb, esperado < 0) << a << " / " << b;
      EXPECT_EQ(fa == fb, esperado == 0) << a << " / " << b;
    }
}

TEST(Strings, Numbers) {
  // This is 2 to the power 53 plus one, negated, which a double cannot hold, so a detour through
  // floating point would show.
  EXPECT_EQ(IntToStr(-9007199254740993LL), "-9007199254740993");
  EXPECT_EQ(IntToHex(0xBEEF, 8), "0000BEEF");
  EXPECT_EQ(IntToHex(0x1234567890ULL, 8), "1234567890");  // more digits than asked
  EXPECT_EQ(IntToHex(0, 0), "0");
}

TEST(Strings, ReplaceAndSplit) {
  EXPECT_EQ(StringReplace("a.b.c", ".", ","), "a,b.c");
  EXPECT_EQ(StringReplace("a.b.c", ".", ",", {rfReplaceAll}), "a,b,c");
  EXPECT_EQ(StringReplace("Ação AÇÃO", "ação", "x", {rfReplaceAll, rfIgnoreCase}), "x x");
  EXPECT_EQ(StringReplace("aaa", "", "x", {rfReplaceAll}), "aaa");
  // Replaced text is not searched again; otherwise putting "aa" for "a" would never end.
  EXPECT_EQ(StringReplace("aaa", "a", "aa", {rfReplaceAll}), "aaaaaa");

  EXPECT_EQ(SplitString("a;;b", ";"), (std::vector<std::string>{"a", "", "b"}));
  // Each character of the second argument is a separator by itself, not the whole text together.
  EXPECT_EQ(SplitString("a;b,c", ";,"), (std::vector<std::string>{"a", "b", "c"}));
  // An empty text gives one empty part, not an empty list.
  EXPECT_EQ(SplitString("", ";"), (std::vector<std::string>{""}));
}

// What joins two lines depends on how the next one begins: a leading "-" gives ": ", other text
// gives a blank. A run of line breaks and tabs counts as one join, so "a\n\n\tb" becomes "a b".
TEST(Strings, UmaLinhaFoldsMessagesAndStatuses) {
  const struct {
    const char* texto;
    const char* linha;
  } casos[] = {
      // A sentence wrapped over lines goes on with a blank.
      {"pagamento junto a Folha Mensal\re os valores deverão ser somados.",
       "pagamento junto a Folha Mensal e os valores deverão ser somados."},
      {"Informe o período.\r\nNada foi impresso.", "Informe o período. Nada foi impresso."},
      // A database status: its parts after ": ", their leading "-" dropped.
      {"Dynamic SQL Error\n-SQL error code = -104\n-Token unknown", "Dynamic SQL Error: SQL error code = -104: Token unknown"},
      {"a\n\n\tb", "a b"},
  };
  for (const auto& c : casos) EXPECT_EQ(UmaLinha(c.texto), c.linha) << c.texto;
}
