#include "Renderers.h"

#include <gtest/gtest.h>

#include "Encoding.h"
#include "PageLayout.h"

namespace krwhost {
namespace {

krw::PrintedObject Obj(int line, int column, int width, std::string text, std::string alignment = "left") {
  krw::PrintedObject o;
  o.Line = line;
  o.Column = column;
  o.Width = width;
  o.Text = std::move(text);
  o.Alignment = std::move(alignment);
  return o;
}

krw::PrintedSection Section(int firstLine, std::vector<krw::PrintedObject> objects) {
  krw::PrintedSection s;
  s.FirstLine = firstLine;
  s.Objects = std::move(objects);
  return s;
}

TEST(TextRenderer, PlacesObjectsOnTheGrid) {
  krw::Document doc;
  doc.PageLines = 10;
  doc.PageColumns = 20;
  krw::Page p1;
  p1.Sections.push_back(Section(0, {Obj(0, 0, 0, "Relação"), Obj(0, 12, 8, "Pág 1", "right")}));
  // Second line of a two-line section; a centred, a cut and an accented text.
  p1.Sections.push_back(Section(2, {Obj(1, 0, 6, "ab", "center"), Obj(1, 6, 4, "abcdefgh"),
                                    Obj(1, 17, 0, "ÇÃOxyz")}));
  krw::Page p2;
  p2.Sections.push_back(Section(1, {Obj(0, 2, 0, "fim")}));
  doc.Pages = {p1, p2};

  EXPECT_EQ(RenderText(doc),
            "Relação        Pág 1\n"
            "\n"
            "\n"
            "  ab  abcd       ÇÃO\n"
            "\f\n"
            "\n"
            "  fim\n");
}

TEST(TextRenderer, LaterObjectsCoverEarlierOnesAndMemosWrapLines) {
  krw::Document doc;
  doc.PageLines = 5;
  doc.PageColumns = 10;
  krw::Page p;
  auto line = Obj(0, 0, 6, "");
  line.Kind = "line";
  auto memo = Obj(1, 1, 0, "um\ndois\r\ntrês");
  memo.Kind = "memo";
  auto image = Obj(0, 0, 0, "logo.bmp");
  image.Kind = "image";
  p.Sections.push_back(Section(0, {line, Obj(0, 2, 0, "XY"), memo, image}));
  doc.Pages = {p};
  EXPECT_EQ(RenderText(doc), "--XY--\n um\n dois\n três\n");
}

TEST(TextRenderer, EmptyPagesStillSeparate) {
  krw::Document doc;
  doc.Pages.resize(2);
  EXPECT_EQ(RenderText(doc), "\f\n");
  EXPECT_EQ(RenderText(krw::Document{}), "");
}

TEST(PageLayout, KeepsStyleOfEachCell) {
  krw::Document doc;
  doc.PageLines = 2;
  doc.PageColumns = 8;
  auto bold = Obj(0, 2, 0, "ab");
  bold.Bold = true;
  auto italic = Obj(0, 5, 0, "c");
  italic.Italic = true;
  italic.Bold = true;
  krw::Page p;
  p.Sections.push_back(Section(0, {bold, italic}));
  const auto grid = LayoutPage(doc, p);
  EXPECT_EQ(grid.Rows[0][1].Style, kRegular);
  EXPECT_EQ(grid.Rows[0][2].Style, kBold);
  EXPECT_EQ(grid.Rows[0][5].Style, kBold | kItalic);
}

TEST(Encoding, Utf8ToCp1252) {
  EXPECT_EQ(Utf8ToCp1252("Ação é"), "A\xE7\xE3o \xE9");
  EXPECT_EQ(Utf8ToCp1252("€ – “x”"), "\x80 \x96 \x93x\x94");
  EXPECT_EQ(Utf8ToCp1252("中"), "?");
  // A stray byte and a cut sequence become one replacement each, then '?'.
  EXPECT_EQ(DecodeUtf8("a\xFF" "b\xC3"), (std::u32string{U'a', U'\uFFFD', U'b', U'\uFFFD'}));
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{U'\uFFFD', U'\uFFFD'}));  // overlong
}

}  // namespace
}  // namespace krwhost
