#include "DefinitionReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace krwhost {
namespace {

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
  };
  for (const auto& c : cases) {
    try {
      ParseDefinition(c.json, "t.json");
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const DefinitionError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
    }
  }
}

TEST(DefinitionReader, MissingFileIsNamed) {
  const std::string path = ::testing::TempDir() + "/nao_existe.json";
  try {
    ReadDefinitionFile(path);
    FAIL();
  } catch (const DefinitionError& e) {
    EXPECT_EQ(std::string(e.what()), path + ": report definition not found or not readable");
  }
}

}  // namespace
}  // namespace krwhost
