/*
 * Checks the JSON definition reader with small inline definitions whose fields or error messages
 * are known in advance, with a missing file, and with the definitions shipped beside the built
 * plugins. The inline tests pass their text to ParseDefinition under the source name t.json, which
 * is why expected messages begin with it. The shipped definitions go through ReadDefinitionFile
 * and then AcceptedParamValue, so that test needs the plugins directory of the build to be filled
 * first.
 */
#include "DefinitionReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "ReportRun.h"
#include "RunReport.h"

namespace krwhost {
namespace {

// Only the reading is tested: the SQL is never run. Section 4 has just its number, to show what
// omitted keys become.
TEST(DefinitionReader, ReadsEveryPart) {
  const auto d = ParseDefinition(R"({
    "name": "krolTeste", "title": "Relação",
    "page": {"lines": 60, "columns": 80},
    "queries": [{"name": "Step_1", "sql": "select 1 from RDB$DATABASE where 1 = :pCodigo"}],
    "params": [{"name": "pCodigo", "type": "integer", "default": "7", "caption": "Código",
                "visible": false, "control": "combo",
                "choices": [{"value": "7", "caption": "Sete"}, {"value": "8"}]}],
    "variables": ["R1", "C0"],
    "sections": [{"number": 3, "height": 2, "role": "header",
                  "objects": [{"name": "lbA", "kind": "field", "line": 1, "column": 4, "width": 9,
                               "text": "[R1]", "alignment": "right", "bold": true, "italic": true,
                               "visible": false}]},
                 {"number": 4}],
    "scripts": ["RolVSetParam", "RolVSetEmpresa"]
  })", "t.json");
  EXPECT_EQ(d.Name, "krolTeste");
  EXPECT_EQ(d.Title, "Relação");
  EXPECT_EQ(d.PageLines, 60);
  EXPECT_EQ(d.PageColumns, 80);
  // ASSERT stops the test here if the size is wrong, so the index on the next line cannot reach
  // outside the vector; the other size checks below do the same.
  ASSERT_EQ(d.Queries.size(), 1u);
  EXPECT_EQ(d.Queries[0].Name, "Step_1");
  ASSERT_EQ(d.Params.size(), 1u);
  const auto& p = d.Params[0];
  EXPECT_EQ(p.Type, "integer");
  EXPECT_EQ(p.Default, "7");
  EXPECT_FALSE(p.Visible);
  EXPECT_EQ(p.Control, "combo");
  ASSERT_EQ(p.Choices.size(), 2u);
  EXPECT_EQ(p.Choices[0], (std::pair<std::string, std::string>("7", "Sete")));
  // The second choice has no caption key, which leaves the empty text in place.
  EXPECT_EQ(p.Choices[1].second, "");
  EXPECT_EQ(d.Variables, (std::vector<std::string>{"R1", "C0"}));
  EXPECT_EQ(d.Scripts, (std::vector<std::string>{"RolVSetParam", "RolVSetEmpresa"}));
  ASSERT_EQ(d.Sections.size(), 2u);
  const auto& o = d.Sections[0].Objects.at(0);
  EXPECT_EQ(d.Sections[0].Role, "header");
  EXPECT_EQ(o.Kind, "field");
  EXPECT_EQ(o.Line, 1);
  EXPECT_EQ(o.Column, 4);
  EXPECT_EQ(o.Width, 9);
  EXPECT_EQ(o.Alignment, "right");
  EXPECT_TRUE(o.Bold && o.Italic);
  EXPECT_FALSE(o.Visible);
  // Omitted keys take the defaults of the definition types.
  EXPECT_EQ(d.Sections[1].Height, 1);
  EXPECT_TRUE(d.Sections[1].Objects.empty());
}

// Each malformed definition names the file and the place of the fault.
TEST(DefinitionReader, ErrorsNameFileAndPath) {
  const struct {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"name": "x", )", "t.json: malformed JSON: parse error at line 1"},
      {R"([1])", "t.json: (top): expected an object"},
      {R"({"title": "x"})", "t.json: name: missing"},
      {R"({"name": "x", "pages": {}})", "t.json: pages: unknown key"},
      {R"({"name": "x", "page": {"lines": "66"}})", "t.json: page.lines: expected an integer"},
      {R"({"name": "x", "page": {"lines": 0}})", "t.json: page.lines: out of range (0)"},
      {R"({"name": "x", "queries": [{"name": "Step_1"}]})", "t.json: queries[0].sql: missing"},
      {R"({"name": "x", "queries": [{"sql": "select 1", "filters": [{"param": "p", "column": "C"}]}]})",
       "t.json: queries[0].sql: filters need the marker /*FILTERS*/"},
      {R"({"name": "x", "queries": [{"sql": "select 1 /*FILTERS*/", "filters": [{"param": "p", "column": "C"}]}]})",
       "t.json: queries[0].filters[0].param: no parameter p"},
      {R"({"name": "x", "queries": [{"sql": "select 1", "labels": ["C"]}]})",
       "t.json: queries[0].labels: expected an object of column: label"},
      {R"({"name": "x", "queries": [{"sql": "select 1", "labels": {"C": 1}}]})",
       "t.json: queries[0].labels.C: expected a text"},
      {R"({"name": "x", "params": [{"name": "p", "type": "money"}]})",
       "t.json: params[0].type: \"money\" is not one of string, integer, float, date, boolean"},
      {R"({"name": "x", "params": [{"name": "pA"}, {"name": "PA"}]})",
       "t.json: params[1].name: duplicate name \"PA\""},
      {R"({"name": "x", "params": [{"name": "pA"}], "variables": ["pa"]})",
       "t.json: variables[0]: duplicate name \"pa\""},
      {R"({"name": "x", "params": [{"name": "p", "choices": [{"caption": "c"}]}]})",
       "t.json: params[0].choices[0].value: missing"},
      {R"({"name": "x", "sections": [{"number": 1}, {"number": 1}]})",
       "t.json: sections[1].number: duplicate section 1"},
      {R"({"name": "x", "sections": [{"number": 1, "objects": [{"name": "a", "line": 1}]}]})",
       "t.json: sections[0].objects[0].line: line 1 is outside a section of height 1"},
      {R"({"name": "x", "sections": [{"number": 1, "objects": [{"name": "a", "bold": 1}]}]})",
       "t.json: sections[0].objects[0].bold: expected true or false"},
      {R"({"name": "x", "page": {"lines": 5}, "sections": [{"number": 1, "height": 6}]})",
       "t.json: sections[0].height: taller than the page"},
      {R"({"name": "x", "plugin": "../lib/krolORX"})", "t.json: plugin: not a deliverable name"},
      {R"({"name": "x", "scripts": ["RolVSetParam", "rolvsetparam"]})",
       "t.json: scripts[1]: duplicate name \"rolvsetparam\""},
      {R"({"name": "x", "scripts": [""]})", "t.json: scripts[0]: expected a non-empty string"},
      {R"({"name": "x", "sections": [{"number": 1, "role": "group"}]})",
       "t.json: sections[0].key: a group section needs a key"},
      {R"({"name": "x", "sections": [{"number": 1, "key": "[pA]"}]})",
       "t.json: sections[0].key: only a group section has a key"},
      // What a parameter accepts: each key on the type it fits.
      {R"({"name": "x", "params": [{"name": "p", "min": 1}]})",
       "t.json: params[0].min: only integer parameters take a range"},
      {R"({"name": "x", "params": [{"name": "p", "type": "integer", "min": 5, "max": 1}]})",
       "t.json: params[0].min: greater than max"},
      {R"({"name": "x", "params": [{"name": "p", "selection": "codes"}]})",
       "t.json: params[0].selection: \"codes\" is not one of numbers, texts"},
      {R"({"name": "x", "params": [{"name": "p", "type": "integer", "selection": "numbers"}]})",
       "t.json: params[0]: only string parameters take a selection, a maxLength or a document"},
      {R"({"name": "x", "params": [{"name": "p", "document": "rg"}]})",
       "t.json: params[0].document: \"rg\" is not one of cpf, cnpj, pis"},
      {R"({"name": "x", "params": [{"name": "p", "maxLength": 0}]})", "t.json: params[0].maxLength: out of range (0)"},
      {R"({"name": "x", "params": [{"name": "p", "selection": "texts"}],
           "queries": [{"sql": "select 1 /*FILTERS*/", "filters": [{"param": "p", "column": "C", "type": 1}]}]})",
       "t.json: queries[0].filters[0].param: parameter p is not a selection of this filter's type"},
  };
  for (const auto& c : cases) {
    try {
      ParseDefinition(c.json, "t.json");
      // Reached only when nothing was thrown. ADD_FAILURE lets the loop go on, so one run shows
      // all rows that were wrongly accepted. An exception of another type is not caught here and
      // ends the test.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const DefinitionError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
    }
  }
}

// A parameter's range, selection, length and document; a parameter a query
// filter names is a selection of the filter's type without saying so.
TEST(DefinitionReader, ReadsWhatAParameterAccepts) {
  // pEstab declares no selection and the filter gives no type, so both the filter's default type
  // and its transfer to the parameter are tested.
  const auto d = ParseDefinition(R"({
    "name": "x",
    "queries": [{"sql": "select 1 from RDB$DATABASE where 1 = 1 /*FILTERS*/",
                 "filters": [{"param": "pEstab", "column": "CODIGOESTAB"}]}],
    "params": [{"name": "pCopias", "type": "integer", "default": "1", "min": 1, "max": 999},
               {"name": "pEstab"},
               {"name": "pOrgan", "selection": "texts", "maxLength": 30},
               {"name": "pCPF", "document": "cpf"}]
  })", "t.json");
  ASSERT_EQ(d.Params.size(), 4u);
  EXPECT_EQ(d.Params[0].Min, 1);
  EXPECT_EQ(d.Params[0].Max, 999);
  // 1 is numbers, the type a filter has when it gives none.
  EXPECT_EQ(d.Params[1].Selection, 1);
  EXPECT_EQ(d.Params[2].Selection, 2);
  EXPECT_EQ(d.Params[2].MaxLength, 30);
  EXPECT_EQ(d.Params[3].Document, "cpf");
  EXPECT_EQ(d.Params[3].Selection, 0);
}

// The shipped definitions: every default passes its own parameter's checks
// (a report runs with its defaults), and every count and level is bounded, so
// no value a user types can make a run grow without end.
TEST(DefinitionReader, ShippedDefinitionsBoundTheirCountsAndAcceptTheirDefaults) {
  // regex_match tests the whole name, so pCopias and pQuantCopia count as copies but a longer name
  // such as pCopiasX would not. A new count or level parameter under another name escapes the
  // bounds below until it is added here.
  const std::regex copies("p(Copias|Copia|QuantCopia|NumeroCopias)"), levels("pNivelOrg(ram)?"),
      breaks("pQuebra(Pagina)?");
  int read = 0;
  for (const auto& e : std::filesystem::directory_iterator(krwtest::BinaryDir() + "/plugins")) {
    if (e.path().extension() != ".json") continue;
    const auto d = ReadDefinitionFile(e.path().string());
    ++read;
    for (const auto& p : d.Params) {
      const std::string where = e.path().filename().string() + " " + p.Name;
      // Runs for each parameter, before the name rules, so a bad default is reported for names
      // outside the three patterns too.
      EXPECT_NO_THROW(AcceptedParamValue(p, p.Default)) << where;
      if (std::regex_match(p.Name, copies)) {
        EXPECT_TRUE(p.Min == 1 && p.Max == 999) << where;
      } else if (std::regex_match(p.Name, levels)) {
        EXPECT_TRUE(p.Min == 0 && p.Max == 15) << where;
      } else if (std::regex_match(p.Name, breaks) && p.Type == "integer" && p.Choices.empty()) {
        // For this pattern the limits may be any pair, as long as both are given; a non-integer,
        // or a parameter with a list of choices, is left out.
        EXPECT_TRUE(p.Min && p.Max) << where;
      }
      // A combo with choices must list its own default. The comparison is with the stored value,
      // the first of the pair, and not the caption: default "7" needs a choice whose value is "7".
      if (p.Control == "combo" && !p.Choices.empty()) {
        EXPECT_TRUE(std::any_of(p.Choices.begin(), p.Choices.end(), [&](const auto& c) { return c.first == p.Default; }))
            << where;
      }
    }
  }
  // Without this the test would pass on an empty directory, as the loop would check nothing.
  EXPECT_GT(read, 100);
}

TEST(DefinitionReader, MissingFileIsNamed) {
  const std::string path = ::testing::TempDir() + "/nao_existe.json";
  try {
    ReadDefinitionFile(path);
    // Reached if no exception came; it ends the test without entering the handler.
    FAIL();
  } catch (const DefinitionError& e) {
    // Compared whole, unlike the table above: the message starts with the path exactly as it was
    // passed in.
    EXPECT_EQ(std::string(e.what()), path + ": report definition not found or not readable");
  }
}

}  // namespace
}  // namespace krwhost
