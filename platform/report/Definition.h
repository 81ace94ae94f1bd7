#pragma once
// A report definition as the host holds it: the main query and further
// queries, the parameters of the panel, the report variables, the page and the
// numbered sections with their layout objects. The host reads it from JSON;
// tests may build one in code.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace krw {

struct ParamDef {
  std::string Name;
  std::string Type = "string";  // "string", "integer", "float", "date", "boolean"
  std::string Default;          // text of the initial value; empty = null
  std::string Caption;
  bool Visible = true;
  std::string Control = "edit";  // "edit", "combo", "linkedit", "checklist"
  std::vector<std::pair<std::string, std::string>> Choices;  // (value, caption)
  // The smallest and largest values the host accepts from the user (integer
  // parameters).
  std::optional<long long> Min = std::nullopt;
  std::optional<long long> Max = std::nullopt;
  // A selection of codes ("1;3..5", "A;B"): 1 numbers, 2 texts, as a query
  // filter's type; 0 when the parameter is no selection. A parameter a query
  // filter names is a selection of that filter's type.
  int Selection = 0;
  // The most characters a text parameter takes (for a selection, each code):
  // the width of the column it is compared with; 0 when unbounded.
  int MaxLength = 0;
  // A document number the user may type with or without its punctuation
  // ("cpf", "cnpj", "pis"): the report receives the digits only.
  std::string Document = {};
  // The name of one of the definition's queries: the parameter defaults to
  // the handle (platform/db Handles.h) of that query's dataset, registered by
  // the host for the run and released after it.
  std::string HandleOf = {};
  // The parameter holds a heading the report writes at run time (a column
  // title that follows the grouping): its text is a caption, which prints
  // whole, not data a column may cut.
  bool Heading = false;
};

struct ObjectDef {
  std::string Name;
  std::string Kind = "label";  // "label", "field", "image", "memo", "richtext", "line"
  int Line = 0;
  int Column = 0;
  int Width = 0;
  // Text with placeholders resolved at print time: [R1] a variable or
  // parameter, [Step_1.COLUMN] or [COLUMN] a column of the main query.
  std::string Text;
  std::string Alignment = "left";
  bool Bold = false;
  bool Italic = false;
  bool Visible = true;
  // How a decimal query column shows in Text: a FormatFloat pattern
  // ("#,##0.00", process separators). Integer columns (days, codes, counts),
  // parameters and variables keep their own text, as does every column when
  // the pattern is empty.
  std::string Format = {};
};

struct SectionDef {
  int Number = 0;
  int Height = 1;
  std::string Role;  // "" (band printed by the report), "header" (page header), "footer", "group"
  // A group section's key: a text template ("[pVariavel]", "[Step_1.COL]").
  std::string Key;
  std::vector<ObjectDef> Objects;
};

// A selection parameter of the panel ("1;3..5", "A;B") that narrows a query:
// when the parameter has a value, " AND " + FilterInterval(Column, value, Type)
// takes the place of the marker /*FILTERS*/ in the query's SQL. Selections are
// not bindable values, so this is the one way panel texts reach a host query,
// and FilterInterval refuses anything that is not a well-formed selection.
struct QueryFilter {
  std::string Param;
  std::string Column;
  int Type = 1;  // 1 numbers, 2 texts
};

inline constexpr const char* kMarcadorFiltros = "/*FILTERS*/";

struct QueryDef {
  std::string Name;  // "Step_1" for the main query by custom
  std::string Sql;   // :pName markers are bound from the parameters of that name
  std::vector<QueryFilter> Filters = {};
  // Display labels of columns (column name, label): what a notice about the
  // column names it by (Db::TField::DisplayLabel).
  std::vector<std::pair<std::string, std::string>> Labels = {};
};

// A label sheet: the section printed into each label (RepPrintLabel), the
// labels across a row, each label's width and height in character cells and
// the gaps between labels (columns between two across, lines between rows),
// and at most Down rows a page (0: as many as fit).
// Labels fill a row left to right, then the next row, then a new page; the
// first row starts below the page headers. Section 0: no label sheet.
struct LabelSheetDef {
  int Section = 0;
  int Across = 1;
  int Down = 0;
  int Width = 0;
  int Height = 1;
  int GapColumns = 0;
  int GapLines = 0;
};

struct ReportDefinition {
  std::string Name;  // definition name, e.g. "krolRRRelacaoCalculo"
  std::string Title;
  // The deliverable whose report class runs this definition when another
  // report runs it nested (RepInterno); empty: the plug-in of the
  // definition's own name, if there is one.
  std::string Plugin;
  int PageLines = 66;
  int PageColumns = 132;
  std::vector<QueryDef> Queries;  // 0 is the main query
  std::vector<ParamDef> Params;
  std::vector<std::string> Variables;
  std::vector<SectionDef> Sections;
  LabelSheetDef Labels;
  // The script functions the definition declares (called by name through
  // the report's function registry, Krwclass::TkRepVar); each runs the
  // implementation registered under its name.
  std::vector<std::string> Scripts = {};
};

}  // namespace krw
