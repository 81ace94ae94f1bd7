// The PDF is written by hand, one page at a time: a page's content stream and
// page object go out as soon as the page arrives, and only their offsets stay
// behind for the cross-reference table. Objects 1 to 7 are fixed: the
// catalogue, the page tree (written last, when its kids are known), the four
// Courier fonts and the resources every page shares.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Encoding.h"
#include "PageLayout.h"
#include "Renderers.h"

namespace krwhost {
namespace {

// A4 in points, the margin around the grid, and the line pitch as a multiple
// of the font size. Courier's advance is 0.6 of the font size.
constexpr float kShort = 595.276f;
constexpr float kLong = 841.89f;
constexpr float kMargin = 28.0f;
constexpr float kLinePitch = 1.12f;
constexpr float kAdvance = 0.6f;

constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kFirstFont = 3;  // regular, bold, oblique, bold oblique: the cell styles
constexpr int kResources = 7;
constexpr int kFixedObjects = 7;
constexpr const char* kFontNames[4] = {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"};

float FontSizeFor(float width, float height, int columns, int lines) {
  return std::min((width - 2 * kMargin) / (static_cast<float>(columns) * kAdvance),
                  (height - 2 * kMargin) / (static_cast<float>(lines) * kLinePitch));
}

// Numbers as PDF wants them, whatever the locale: at most two decimals.
void AppendNumber(std::string& out, float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
  while (s.find('.') != std::string_view::npos && (s.back() == '0' || s.back() == '.')) {
    const bool dot = s.back() == '.';
    s.remove_suffix(1);
    if (dot) break;
  }
  out.append(s);
}

// The bytes a literal escapes, by value: a page's text is almost all plain
// bytes, and each is looked up once.
constexpr std::array<bool, 256> kEscapados = [] {
  std::array<bool, 256> t{};
  for (int b = 0; b < 0x20; ++b) t[static_cast<size_t>(b)] = true;
  for (const char b : {'\x7F', '(', ')', '\\'}) t[static_cast<unsigned char>(b)] = true;
  return t;
}();

// A literal string of Windows-1252 bytes: the delimiters escaped, control
// bytes in octal.
void AppendLiteral(std::string& out, std::string_view bytes) {
  out += '(';
  // The bytes between two escapes go out as one run.
  size_t plain = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char ch = bytes[i];
    const auto b = static_cast<unsigned char>(ch);
    if (!kEscapados[b]) continue;
    out.append(bytes.data() + plain, i - plain);
    if (ch == '(' || ch == ')' || ch == '\\') {
      out += '\\';
      out += ch;
    } else {
      char oct[5];
      std::snprintf(oct, sizeof oct, "\\%03o", b);
      out += oct;
    }
    plain = i + 1;
  }
  out.append(bytes.data() + plain, bytes.size() - plain);
  out += ')';
}

// A text string of the document information: plain when ASCII, else UTF-16
// with its byte-order mark.
void AppendTextString(std::string& out, std::string_view utf8) {
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    AppendLiteral(out, utf8);
    return;
  }
  static const char kHex[] = "0123456789ABCDEF";
  auto unit = [&](unsigned u) {
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xF];
  };
  out += "<FEFF";
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c >= 0x10000) {
      c -= 0x10000;
      unit(0xD800 + static_cast<unsigned>(c >> 10));
      unit(0xDC00 + static_cast<unsigned>(c & 0x3FF));
    } else {
      unit(static_cast<unsigned>(c));
    }
  }
  out += '>';
}

// The size and colour components of a JPEG, read from its frame header; false
// when the bytes are not a JPEG this writer can embed as they are.
bool JpegInfo(std::string_view j, int& width, int& height, int& components) {
  if (j.size() < 4 || static_cast<unsigned char>(j[0]) != 0xFF || static_cast<unsigned char>(j[1]) != 0xD8) return false;
  size_t i = 2;
  auto byte = [&](size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(j[k])); };
  while (i + 4 <= j.size()) {
    if (byte(i) != 0xFF) return false;
    const unsigned marker = byte(i + 1);
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    const size_t len = (byte(i + 2) << 8) | byte(i + 3);
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (i + 10 > j.size()) return false;
      height = static_cast<int>((byte(i + 5) << 8) | byte(i + 6));
      width = static_cast<int>((byte(i + 7) << 8) | byte(i + 8));
      components = static_cast<int>(byte(i + 9));
      return width > 0 && height > 0 && (components == 1 || components == 3 || components == 4);
    }
    if (marker == 0xD9 || marker == 0xDA) return false;
    i += 2 + len;
  }
  return false;
}

class PdfPages : public PageRenderer {
 public:
  explicit PdfPages(ByteSink& out) : out_(out) {}

  void Render(const krw::Document& doc, const krw::Page& page) override {
    if (!started_) Start(doc);
    Content(doc, page);
    const std::string recursos = Images(page);
    WritePage(recursos);
    ++pages_;
  }

  void Discard() override {
    out_.Discard();
    started_ = false;
    offset_ = 0;
    offsets_.clear();
    pageObjects_.clear();
    pages_ = 0;
  }

  void Finish(const krw::Document& doc) override {
    if (!started_) Start(doc);
    if (pages_ == 0) {
      // A PDF needs a page; an empty document prints one blank page.
      content_.clear();
      WritePage();
    }
    offsets_.push_back(0);
    const int info = static_cast<int>(offsets_.size());
    std::string& s = chunk_;
    s.clear();
    Begin(s, kPageTree);
    s += "<< /Type /Pages /Count ";
    s += std::to_string(pageObjects_.size());
    s += " /Kids [";
    for (size_t i = 0; i < pageObjects_.size(); ++i) {
      if (i % 8 == 0) s += '\n';
      s += std::to_string(pageObjects_[i]);
      s += " 0 R ";
    }
    s += "] >>\nendobj\n";
    Begin(s, info);
    s += "<< /Producer (krw) /Creator (krw)";
    if (!doc.Title.empty()) {
      s += " /Title ";
      AppendTextString(s, doc.Title);
    }
    s += " >>\nendobj\n";
    const uint64_t xref = offset_ + s.size();
    s += "xref\n0 ";
    s += std::to_string(offsets_.size() + 1);
    s += "\n0000000000 65535 f \n";
    char entry[24];
    for (uint64_t o : offsets_) {
      std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(o));
      s += entry;
    }
    s += "trailer\n<< /Size ";
    s += std::to_string(offsets_.size() + 1);
    s += " /Root 1 0 R /Info ";
    s += std::to_string(info);
    s += " 0 R >>\nstartxref\n";
    s += std::to_string(xref);
    s += "\n%%EOF\n";
    Emit(s);
  }

 private:
  // The header, the fixed objects but the page tree, and the page geometry.
  void Start(const krw::Document& doc) {
    started_ = true;
    const int columns = std::max(doc.PageColumns, 1);
    const int lines = std::max(doc.PageLines, 1);
    const float portrait = FontSizeFor(kShort, kLong, columns, lines);
    const float landscape = FontSizeFor(kLong, kShort, columns, lines);
    const bool wide = landscape > portrait;
    width_ = wide ? kLong : kShort;
    height_ = wide ? kShort : kLong;
    size_ = std::max(wide ? landscape : portrait, 1.0f);
    pitch_ = size_ * kLinePitch;
    advance_ = size_ * kAdvance;

    offsets_.assign(kFixedObjects, 0);
    std::string& s = chunk_;
    s = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    Begin(s, kCatalog);
    s += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    for (int f = 0; f < 4; ++f) {
      Begin(s, kFirstFont + f);
      s += "<< /Type /Font /Subtype /Type1 /BaseFont /";
      s += kFontNames[f];
      s += " /Encoding /WinAnsiEncoding >>\nendobj\n";
    }
    Begin(s, kResources);
    s += "<< /ProcSet [/PDF /Text] /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R >> >>\nendobj\n";
    Emit(s);
  }

  // The page's text operators into content_: runs of one style from their
  // first to their last non-blank cell, each placed at its cell.
  void Content(const krw::Document& doc, const krw::Page& page) {
    content_.clear();
    LayoutPage(doc, page, grid_);
    const PageGrid& grid = grid_;
    const size_t used = grid.UsedRows();
    if (used == 0) return;
    content_ += "BT\n";
    int currentStyle = -1;
    for (size_t r = 0; r < used; ++r) {
      const auto& cells = grid.Rows[r];
      const float y = height_ - kMargin - static_cast<float>(r + 1) * pitch_ + (pitch_ - size_);
      const size_t width = std::min(cells.size(), static_cast<size_t>(grid.Written[r]));  // blank after it
      size_t c = 0;
      while (c < width) {
        if (cells[c].Char == U' ') {
          ++c;
          continue;
        }
        const uint8_t style = cells[c].Style;
        size_t end = c;
        size_t last = c;
        while (end < width && (cells[end].Style == style || cells[end].Char == U' ')) {
          if (cells[end].Char != U' ') last = end;
          ++end;
        }
        run_.clear();
        for (size_t k = c; k <= last; ++k) run_.push_back(cells[k].Char);
        bytes_.clear();
        AppendCp1252(run_, bytes_);
        if (currentStyle != style) {
          content_ += "/F";
          content_ += static_cast<char>('1' + (style & 3));
          content_ += ' ';
          AppendNumber(content_, size_);
          content_ += " Tf\n";
          currentStyle = style;
        }
        content_ += "1 0 0 1 ";
        AppendPosicao(kMargin + static_cast<float>(c) * advance_);
        content_ += ' ';
        AppendPosicao(y);
        content_ += " Tm ";
        AppendLiteral(content_, bytes_);
        content_ += " Tj\n";
        c = last + 1;
      }
    }
    content_ += "ET\n";
  }

  // The page's JPEG images: each goes out as an image object drawn at its
  // object's cell, as wide as the object (its own width in cells when it
  // gives none) and as tall as its proportions make it. Answers the page's
  // own resources naming them, or "" when the page has none (the shared
  // resources serve it). Bytes that are not a JPEG draw nothing.
  std::string Images(const krw::Page& page) {
    std::string nomes;
    int n = 0;
    for (const auto& section : page.Sections)
      for (const auto& obj : section.Objects) {
        if (obj.Kind != "image" || obj.ImageData.empty()) continue;
        int w = 0, h = 0, comps = 0;
        if (!JpegInfo(obj.ImageData, w, h, comps)) continue;
        const int objeto = static_cast<int>(offsets_.size()) + 1;
        offsets_.push_back(0);
        std::string& s = chunk_;
        s.clear();
        Begin(s, objeto);
        s += "<< /Type /XObject /Subtype /Image /Width ";
        s += std::to_string(w);
        s += " /Height ";
        s += std::to_string(h);
        s += comps == 1 ? " /ColorSpace /DeviceGray" : comps == 3 ? " /ColorSpace /DeviceRGB" : " /ColorSpace /DeviceCMYK";
        s += " /BitsPerComponent 8 /Filter /DCTDecode /Length ";
        s += std::to_string(obj.ImageData.size());
        s += " >>\nstream\n";
        s += obj.ImageData;
        s += "\nendstream\nendobj\n";
        Emit(s);
        ++n;
        const std::string nome = "Im" + std::to_string(n);
        nomes += "/" + nome + " " + std::to_string(objeto) + " 0 R ";
        const float largura = static_cast<float>(obj.Width > 0 ? obj.Width : w) * advance_;
        const float altura = largura * static_cast<float>(h) / static_cast<float>(w);
        const float x = kMargin + static_cast<float>(std::max(obj.Column, 0)) * advance_;
        const float topo = height_ - kMargin - static_cast<float>(section.FirstLine + obj.Line) * pitch_;
        content_ += "q ";
        AppendNumber(content_, largura);
        content_ += " 0 0 ";
        AppendNumber(content_, altura);
        content_ += ' ';
        AppendNumber(content_, x);
        content_ += ' ';
        AppendNumber(content_, topo - altura);
        content_ += " cm /" + nome + " Do Q\n";
      }
    if (n == 0) return {};
    return "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R >> "
           "/XObject << " + nomes + ">> >>";
  }

  // The content stream of content_ and its page object; recursos, when not
  // empty, is the page's own resource dictionary.
  void WritePage(const std::string& recursos = {}) {
    uLongf packed = compressBound(static_cast<uLong>(content_.size()));
    packed_.resize(packed);
    // The fastest level: a page's text operators repeat so much that it
    // packs them nearly as tight as the default level, in a fraction of the time.
    if (compress2(reinterpret_cast<Bytef*>(packed_.data()), &packed, reinterpret_cast<const Bytef*>(content_.data()),
                  static_cast<uLong>(content_.size()), Z_BEST_SPEED) != Z_OK) {
      throw std::runtime_error("PDF: não foi possível comprimir uma página");
    }
    const int stream = static_cast<int>(offsets_.size()) + 1;
    const int pageObject = stream + 1;
    offsets_.push_back(0);
    offsets_.push_back(0);
    pageObjects_.push_back(pageObject);

    std::string& s = chunk_;
    s.clear();
    Begin(s, stream);
    s += "<< /Length ";
    s += std::to_string(packed);
    s += " /Filter /FlateDecode >>\nstream\n";
    s.append(packed_.data(), packed);
    s += "\nendstream\nendobj\n";
    Begin(s, pageObject);
    s += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    AppendNumber(s, width_);
    s += ' ';
    AppendNumber(s, height_);
    s += "] /Resources ";
    s += recursos.empty() ? std::string("7 0 R") : recursos;
    s += " /Contents ";
    s += std::to_string(stream);
    s += " 0 R >>\nendobj\n";
    Emit(s);
  }

  // Opens object `n` in `s`, which goes out at offset_.
  void Begin(std::string& s, int n) {
    offsets_[static_cast<size_t>(n - 1)] = offset_ + s.size();
    s += std::to_string(n);
    s += " 0 obj\n";
  }

  void Emit(const std::string& s) {
    out_.Write(s);
    offset_ += s.size();
  }

  // A text's position as AppendNumber writes it. The same columns and lines
  // come back on every page and formatting a number is most of a text's
  // cost, so each value's text is kept, by the value's bits, in a slot of a
  // small table (a value meeting another in its slot just replaces it).
  void AppendPosicao(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Posicao& p = posicoes_[(bits * 2654435761u) >> (32 - kBitsPosicoes)];
    if (!p.Usada || p.Bits != bits) {
      p.Texto.clear();
      AppendNumber(p.Texto, v);
      p.Bits = bits;
      p.Usada = true;
    }
    content_ += p.Texto;
  }

  struct Posicao {
    uint32_t Bits = 0;
    bool Usada = false;
    std::string Texto;
  };
  static constexpr int kBitsPosicoes = 9;

  ByteSink& out_;
  bool started_ = false;
  float width_ = kShort, height_ = kLong, size_ = 1, pitch_ = 1, advance_ = 1;
  uint64_t offset_ = 0;
  std::vector<uint64_t> offsets_;  // of objects 1, 2 ...
  std::vector<int> pageObjects_;
  // Buffers reused from page to page.
  std::string chunk_, content_, bytes_, packed_;
  std::u32string run_;
  PageGrid grid_;
  std::array<Posicao, size_t{1} << kBitsPosicoes> posicoes_;
};

}  // namespace

std::unique_ptr<PageRenderer> PdfRenderer(ByteSink& out) { return std::make_unique<PdfPages>(out); }

std::string RenderPdf(const krw::Document& doc) {
  StringSink out;
  PdfPages r(out);
  for (const auto& page : doc.Pages) r.Render(doc, page);
  r.Finish(doc);
  return std::move(out.Bytes);
}

}  // namespace krwhost
