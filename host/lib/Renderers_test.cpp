/*
 * Checks the printed output from the character grid up to whole documents. Small documents are
 * built in memory and rendered to strings. Text output is compared whole, while a PDF is taken
 * apart again: its page streams are inflated and its cross-reference offsets followed. The
 * background renderer is held to the output of the same renderer run in line, and to passing on a
 * failure of its sink. Encoding and cell styles are also tested on their own, since the PDF text
 * depends on both.
 */
#include "Renderers.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <regex>

#include "Encoding.h"
#include "PageLayout.h"

namespace krwhost {
namespace {

// A width of 0 sets no limit of its own: such a text runs on until the page's last column. Kind
// keeps its default unless a test changes it.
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

  // "Pág 1" has 5 characters, so right-aligned in 8 cells from column 12 it starts at 15. "ab"
  // centred in 6 cells starts at 2, and "ÇÃOxyz" from column 17 loses what passes column 19. Rows
  // after the last text are not printed, although the page has 10.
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
  // The order in this list is the drawing order: "XY" replaces two of the six dashes because it
  // comes after the line.
  p.Sections.push_back(Section(0, {line, Obj(0, 2, 0, "XY"), memo, image}));
  doc.Pages = {p};
  // The "\r\n" makes one break, and the image's text is not printed.
  EXPECT_EQ(RenderText(doc), "--XY--\n um\n dois\n três\n");

  // A line wider than the memo goes on at its last blank that fits; a word
  // longer than the memo is cut at its width.
  doc.PageColumns = 12;
  p.Sections.clear();
  auto largo = Obj(0, 0, 8, "às 08:00 e das 13:00\nsemblancoalgum");
  largo.Kind = "memo";
  p.Sections.push_back(Section(0, {largo}));
  doc.Pages = {p};
  // Widths count characters, not bytes: "às 08:00" fills exactly 8 cells although "à" takes two
  // bytes. "e das 13:00" has 11, so it breaks after "das", and the 14 letters of the last word
  // split into 8 and 6.
  EXPECT_EQ(RenderText(doc), "às 08:00\ne das\n13:00\nsemblanc\noalgum\n");
}

TEST(TextRenderer, RichTextPrintsItsPlainTextWrappedAsAMemo) {
  krw::Document doc;
  doc.PageLines = 4;
  doc.PageColumns = 12;
  krw::Page p;
  auto rtf = Obj(0, 0, 8, "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\b Cl\\'e1usula\\b0\\par de 90 dias\\par}");
  rtf.Kind = "richtext";
  p.Sections.push_back(Section(0, {rtf}));
  doc.Pages = {p};
  // The font table's "Arial" is dropped, \'e1 becomes "á" and \par breaks the line. "de 90 dias"
  // has 10 characters and wraps at 8; the closing \par adds no line.
  EXPECT_EQ(RenderText(doc), "Cláusula\nde 90\ndias\n");
}

TEST(TextRenderer, EmptyPagesStillSeparate) {
  krw::Document doc;
  doc.Pages.resize(2);
  // The form feed stands between pages, not after each one, so two empty pages give a single
  // separator.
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
  // Column 1 lies before both objects and keeps the regular style. Styles are bits that combine,
  // and the PDF picks one of its four fonts by them.
  EXPECT_EQ(grid.Rows[0][1].Style, kRegular);
  EXPECT_EQ(grid.Rows[0][2].Style, kBold);
  EXPECT_EQ(grid.Rows[0][5].Style, kBold | kItalic);
}

TEST(Encoding, Utf8ToCp1252) {
  EXPECT_EQ(Utf8ToCp1252("Ação é"), "A\xE7\xE3o \xE9");
  EXPECT_EQ(Utf8ToCp1252("€ – “x”"), "\x80 \x96 \x93x\x94");
  // The next literals are split because a hex escape takes in every hex digit that follows:
  // "\xFFb" would be read as one escape.
  EXPECT_EQ(Utf8ToCp1252("中"), "?");
  // A stray byte and a cut sequence become one replacement each, then '?'.
  EXPECT_EQ(DecodeUtf8("a\xFF" "b\xC3"), (std::u32string{U'a', U'\uFFFD', U'b', U'\uFFFD'}));
  // Decoded leniently, these two bytes would give "/"; each is replaced instead.
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{U'\uFFFD', U'\uFFFD'}));  // overlong
}

// The page contents of a PDF of ours, inflated, in page order.
std::vector<std::string> Contents(const std::string& pdf) {
  std::vector<std::string> pages;
  // Image objects do not match: they name their filter before the length, and it is DCTDecode.
  // What is left is one stream per page.
  const std::regex stream("/Length (\\d+) /Filter /FlateDecode >>\nstream\n");
  for (std::sregex_iterator m(pdf.begin(), pdf.end(), stream), end; m != end; ++m) {
    const size_t at = static_cast<size_t>(m->position() + m->length());
    const auto packed = std::stoul((*m)[1]);
    // The inflated page has to fit these 65536 bytes, or uncompress reports an error and the check
    // below fails.
    std::string plain(1 << 16, '\0');
    uLongf size = plain.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &size,
                         reinterpret_cast<const Bytef*>(pdf.data() + at), packed),
              Z_OK);
    plain.resize(size);
    EXPECT_EQ(pdf.compare(at + packed, 10, "\nendstream"), 0) << "the length covers the stream";
    pages.push_back(plain);
  }
  return pages;
}

// Readers find every object through the cross-reference table; a wrong offset
// is a damaged file (some viewers rebuild the table silently, others refuse).
void ExpectCrossReferencesHold(const std::string& pdf) {
  const size_t startxref = pdf.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  // The 10 skips "startxref\n" itself; stoul then stops at the end of the number.
  const size_t xref = std::stoul(pdf.substr(startxref + 10));
  ASSERT_EQ(pdf.compare(xref, 7, "xref\n0 "), 0);
  // The count includes entry 0, the free one, so a file with 9 objects says 10 and the loop checks
  // 1 to 9.
  const size_t count = std::stoul(pdf.substr(xref + 7));
  // Each entry is exactly 20 bytes: ten digits, a blank, five digits, a blank, the letter, a blank
  // and a newline. Stepping by 20 therefore has to end right at the trailer.
  size_t line = pdf.find('\n', xref + 7) + 1 + 20;  // past the free entry
  for (size_t n = 1; n < count; ++n, line += 20) {
    const size_t offset = std::stoul(pdf.substr(line, 10));
    const std::string head = std::to_string(n) + " 0 obj\n";
    EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << "object " << n;
  }
  EXPECT_EQ(pdf.compare(line, 8, "trailer\n"), 0);
  EXPECT_NE(pdf.find("/Size " + std::to_string(count) + " "), std::string::npos);
}

TEST(PdfRenderer, WritesPagesWithTheirTextsAndAWholeCrossReference) {
  krw::Document doc;
  doc.Title = "Relação";
  doc.PageLines = 10;
  doc.PageColumns = 40;
  krw::Page p1;
  auto bold = Obj(0, 10, 0, "Ação € 5");
  bold.Bold = true;
  p1.Sections.push_back(Section(0, {Obj(0, 0, 8, "a(b)\\c"), bold}));
  krw::Page p2;
  p2.Sections.push_back(Section(3, {Obj(0, 0, 0, "fim")}));
  doc.Pages = {p1, p2};

  const std::string pdf = RenderPdf(doc);
  // Searching backwards from position 0 can match at the very start and nowhere else.
  ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
  EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
  ExpectCrossReferencesHold(pdf);
  EXPECT_NE(pdf.find("/Type /Pages /Count 2 "), std::string::npos);
  EXPECT_NE(pdf.find("/Title <FEFF00520065006C006100E700E3006F>"), std::string::npos) << "the title as UTF-16";

  const auto pages = Contents(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("(a\\(b\\)\\\\c) Tj"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("/F2 "), std::string::npos) << "bold text in Courier-Bold: " << pages[0];
  // The blanks inside the bold text do not end its run, so it comes out as one string.
  EXPECT_NE(pages[0].find("(A\xE7\xE3o \x80 5) Tj"), std::string::npos) << "WinAnsi bytes: " << pages[0];
  EXPECT_NE(pages[1].find("(fim) Tj"), std::string::npos) << pages[1];
}

// A literal keeps its plain bytes in runs between the escapes: delimiters
// and control bytes at either end and side by side.
TEST(PdfRenderer, LiteralsEscapeDelimitersAndControlBytesWherever) {
  krw::Document doc;
  // Every byte is below 0x80, so the title is written as a literal and not as UTF-16. 0x7F is 177
  // in octal.
  doc.Title = "(a\x01\x7F)b\\";
  const std::string pdf = RenderPdf(doc);
  EXPECT_NE(pdf.find("/Title (\\(a\\001\\177\\)b\\\\)"), std::string::npos) << pdf.substr(0, 400);
}

TEST(PdfRenderer, JpegImagesAreDrawnAndTheTextPageIgnoresThem) {
  // A 32x16 grey JPEG; the second image's bytes are not a JPEG.
  const std::string jpeg =
      std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x10\x00\x20\x01\x01\x11\x00", 15) + "\xFF\xD9";
  krw::Document doc;
  doc.PageLines = 10;
  doc.PageColumns = 40;
  krw::Page p;
  auto img = Obj(0, 2, 4, "");
  img.Kind = "image";
  img.ImageData = jpeg;
  // A copy with the same place and size, so that the bytes alone decide whether it is drawn.
  auto ruim = img;
  ruim.ImageData = "nao e jpeg";
  p.Sections.push_back(Section(1, {img, ruim, Obj(0, 10, 0, "texto")}));
  doc.Pages = {p};
  const std::string pdf = RenderPdf(doc);
  ExpectCrossReferencesHold(pdf);
  // The frame header holds 00 10 for the height and 00 20 for the width, hence 16 and 32, with one
  // component for grey. The length is the 15 header bytes plus the 2 of the end marker.
  EXPECT_NE(pdf.find("/Subtype /Image /Width 32 /Height 16 /ColorSpace /DeviceGray /BitsPerComponent 8 "
                     "/Filter /DCTDecode /Length 17"),
            std::string::npos);
  EXPECT_EQ(pdf.find("/Im2"), std::string::npos) << "bytes that are not a JPEG draw nothing";
  const auto pages = Contents(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find(" cm /Im1 Do Q"), std::string::npos) << pages[0];
  EXPECT_EQ(RenderText(doc), "\n          texto\n");
}

TEST(PdfRenderer, AnEmptyDocumentIsOneBlankPage) {
  const std::string pdf = RenderPdf(krw::Document{});
  ExpectCrossReferencesHold(pdf);
  EXPECT_NE(pdf.find("/Type /Pages /Count 1 "), std::string::npos);
  const auto pages = Contents(pdf);
  ASSERT_EQ(pages.size(), 1u);
  // The blank page still has a content stream, which inflates to nothing.
  EXPECT_EQ(pages[0], "");
}

// A run that selected no rows starts its output again after pages went out.
TEST(PdfRenderer, DiscardStartsTheFileAgain) {
  krw::Document doc;
  krw::Page first;
  first.Sections.push_back(Section(0, {Obj(0, 0, 0, "descartada")}));
  krw::Page kept;
  kept.Sections.push_back(Section(0, {Obj(0, 0, 0, "Nenhum registro")}));
  StringSink out;
  const auto pdf = PdfRenderer(out);
  // Two pages go out before the discard, so page objects or offsets left over from them would show
  // in the count or break the cross-references.
  pdf->Render(doc, first);
  pdf->Render(doc, first);
  pdf->Discard();
  pdf->Render(doc, kept);
  pdf->Finish(doc);
  ExpectCrossReferencesHold(out.Bytes);
  EXPECT_NE(out.Bytes.find("/Type /Pages /Count 1 "), std::string::npos);
  const auto pages = Contents(out.Bytes);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("(Nenhum registro) Tj"), std::string::npos) << pages[0];
}

// On its own thread a renderer writes the very bytes it writes in line, a
// start-again included, and every page waits its turn however many come.
TEST(BackgroundRenderer, WritesWhatTheRendererWritesInLine) {
  krw::Document doc;
  doc.Title = "Relação";
  doc.PageLines = 12;
  doc.PageColumns = 40;
  std::vector<krw::Page> pages;
  for (int i = 0; i < 100; ++i) {
    krw::Page p;
    p.Number = i + 1;
    // The remainder keeps the first line between 0 and 9, inside the 12 lines of the page.
    p.Sections.push_back(Section(i % 10, {Obj(0, 0, 0, "página " + std::to_string(i + 1))}));
    pages.push_back(p);
  }
  // The sink is declared before the renderers that write to it, so it outlives them. Take receives
  // its page as an rvalue, so each run hands over copies and leaves the shared pages intact for
  // the next.
  auto run = [&](bool background, bool pdf) {
    StringSink out;
    auto direct = pdf ? PdfRenderer(out) : TextRenderer(out);
    auto r = background ? BackgroundRenderer(std::move(direct)) : std::move(direct);
    for (int i = 0; i < 5; ++i) r->Take(doc, krw::Page(pages[static_cast<size_t>(i)]));
    r->Discard();
    for (const auto& p : pages) r->Take(doc, krw::Page(p));
    r->Finish(doc);
    // The five discarded pages must not be counted.
    EXPECT_EQ(r->PageCount(), pages.size());
    return out.Bytes;
  };
  for (bool pdf : {false, true}) {
    const std::string emLinha = run(false, pdf);
    EXPECT_EQ(run(true, pdf), emLinha) << (pdf ? "pdf" : "text");
  }
}

// A write that fails on the writing thread reaches the run at its next step,
// and no page after the failed one is written.
TEST(BackgroundRenderer, AFailedWriteIsThrownToTheRun) {
  struct Falha : ByteSink {
    void Write(std::string_view bytes) override {
      // Just the third write fails. A later one would succeed and raise the counter, which is how
      // the last check can tell that none came.
      if (++writes == 3) throw OutputError("disco cheio");
      Bytes.append(bytes);
    }
    void Discard() override { Bytes.clear(); }
    int writes = 0;
    std::string Bytes;
  } out;
  krw::Document doc;
  krw::Page p;
  p.Sections.push_back(Section(0, {Obj(0, 0, 0, "x")}));
  auto r = BackgroundRenderer(TextRenderer(out));
  bool lancou = false;
  // Which Take meets the failure depends on how far the other thread has got; Wait is the last
  // point at which it can surface.
  try {
    for (int i = 0; i < 1000; ++i) r->Take(doc, krw::Page(p));
    r->Wait();
  } catch (const OutputError& e) {
    lancou = true;
    EXPECT_STREQ(e.what(), "disco cheio");
  }
  EXPECT_TRUE(lancou);
  // The failure stays with the renderer: having been thrown once, it is thrown again here.
  EXPECT_THROW(r->Finish(doc), OutputError);
  EXPECT_EQ(out.writes, 3);
}

TEST(Encoding, RunsConvertToCp1252AsCharactersDo) {
  const std::u32string run = U"Ação – “€” 中 ÿ\x7F";
  // The leading "x" shows that the conversion appends to the string and keeps what it already
  // held.
  std::string whole = "x";
  AppendCp1252(run, whole);
  std::string one = "x";
  for (char32_t c : run) one.push_back(ToCp1252(c));
  EXPECT_EQ(whole, one);
  EXPECT_EQ(whole, "xA\xE7\xE3o \x96 \x93\x80\x94 ? \xFF\x7F");
  // ASCII stretches between multi-byte sequences, and a cut sequence inside one.
  EXPECT_EQ(Utf8ToCp1252("ab\xC3\xA7" "cd\xC3" "e"), "ab\xE7" "cd?e");
}

}  // namespace
}  // namespace krwhost
