#pragma once
// The printed document: what a run produced, page by page, with the texts each
// layout object showed at the moment its section printed. Tests assert on it;
// the host's renderers turn it into text and PDF, page by page as the run
// goes (PageSink). Positions are in character cells: a page is PageLines
// lines of PageColumns columns.
#include <string>
#include <string_view>
#include <vector>

namespace krw {

struct PrintedObject {
  std::string Name;
  std::string Kind;       // "label", "field", "image", "memo", "richtext", "line"
  int Line = 0;           // line inside the section, from 0
  int Column = 0;         // column, from 0
  int Width = 0;          // columns the object may fill; 0 = to the end of the line
  std::string Text;       // the text shown at print time (UTF-8)
  std::string Alignment;  // "left" (default), "right", "center"
  bool Bold = false;
  bool Italic = false;
  int FontSize = 0;       // points; 0 = the renderer's size
  std::string ImageData;  // an image object's bytes (JPEG); empty for none
};

struct PrintedSection {
  int Number = 0;     // section number of the definition
  int Height = 1;     // lines it took
  int FirstLine = 0;  // line of the page where it starts, from 0
  std::string Color;  // background "$RRGGBB" (striping); empty for none
  std::vector<PrintedObject> Objects;
};

struct Page {
  int Number = 1;  // page number as shown (restarts with SetPageNo)
  std::vector<PrintedSection> Sections;
};

struct Message {
  std::string Title;  // title the report chose with MsgConfigurar ("Problemas", "Erro" ...)
  int Kind = 0;       // 0, 1 or 4
  std::string Text;
};

// A fault the layout check found (report/VerificacaoLayout.h): the report
// (definition name), section and object, the kind of fault, the first text
// that showed it and how many times it was seen.
struct LayoutFault {
  std::string Report;
  int Section = 0;
  std::string Object;
  std::string Kind;
  std::string Text;
  int Count = 1;
};

struct Document {
  std::string Title;
  int PageLines = 66;
  int PageColumns = 132;
  std::vector<Page> Pages;
  // The layout check's records (empty while the check is off).
  std::vector<LayoutFault> Faltas = {};
};

// One line of a right-aligned object wider than its span gives up its
// leading blanks first, so that a padded number keeps its digits against the
// right edge. What the layout places and what the layout check measures.
inline std::string_view SemBrancosQueNaoCabem(std::string_view linha, int span, std::string_view alinhamento) {
  if (alinhamento != "right" || span <= 0) return linha;
  size_t chars = 0;
  for (char c : linha) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  while (chars > static_cast<size_t>(span) && !linha.empty() && linha.front() == ' ') {
    linha.remove_prefix(1);
    --chars;
  }
  return linha;
}

// Takes a run's pages one at a time, each as soon as nothing can change it
// any more (its footers printed), so that a run need not hold its whole
// document (see TkrwReport::SetDestinoPaginas). `doc` gives the title and the
// page size; its Pages are not the pages taken so far.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual void Take(const Document& doc, Page&& page) = 0;
  // Forgets every page taken so far: the run starts its document again (a
  // run that selected no rows replaces what it printed by one page).
  virtual void Discard() = 0;
};

}  // namespace krw
