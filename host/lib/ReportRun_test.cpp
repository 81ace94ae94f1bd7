// The host's run, in process, on the host test plug-in.
#include "ReportRun.h"

#include <gtest/gtest.h>

#include "DefinitionReader.h"
#include "PluginLoader.h"
#include "RunReport.h"
#include "TestDatabase.h"
#include "rtl/Exception.h"

namespace krwhost {
namespace {

// The texts of the detail lines (section 2) in print order, page by page.
std::vector<std::string> Details(const krw::Document& doc) {
  std::vector<std::string> lines;
  for (const auto& page : doc.Pages)
    for (const auto& s : page.Sections)
      if (s.Number == 2) lines.push_back(s.Objects.at(0).Text);
  return lines;
}

std::string HeaderText(const krw::Document& doc, const std::string& object) {
  for (const auto& o : doc.Pages.at(0).Sections.at(0).Objects)
    if (o.Name == object) return o.Text;
  return "(absent)";
}

TEST(ReportRun, RunsTheReportAsTheHostDoes) {
  const RunResult r = krwtest::RunReport("krwHostTest", "", {{"PLINHAS", "3"}});
  EXPECT_EQ(Details(r.Document), (std::vector<std::string>{"Linha 1", "Linha 2", "Linha 3"}));
  // The configuration hook ran on the report that then printed.
  EXPECT_EQ(HeaderText(r.Document, "lbConfig"), "configurado");
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Title, "Problemas");
  EXPECT_EQ(r.Messages[0].Text, "3 linhas impressas");
  EXPECT_FALSE(r.Aborted);
  EXPECT_FALSE(r.Cancelled);
}

TEST(ReportRun, SilentAbortIsANormalEnd) {
  const RunResult r = krwtest::RunReport("krwHostTest", "", {{"pLinhas", "5"}, {"pAbortar", "3"}});
  EXPECT_TRUE(r.Aborted);
  EXPECT_EQ(Details(r.Document), (std::vector<std::string>{"Linha 1", "Linha 2"}));
}

TEST(ReportRun, ProgressCallbackCancels) {
  RunOptions o;
  o.Deliverable = "krwHostTest";
  o.Params = {{"pLinhas", "50"}};
  int calls = 0;
  o.Progress = [&](int done, int total) {
    ++calls;
    EXPECT_EQ(total, 50);
    return done >= 4;
  };
  const RunResult r = RunReport(o);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_EQ(Details(r.Document).size(), 3u);
  EXPECT_EQ(calls, 4);
}

// The report's own exception reaches the caller; the messages it listed
// before failing are kept.
TEST(ReportRun, FailureKeepsTheMessagesListedBefore) {
  RunOptions o;
  o.Deliverable = "krwHostTest";
  o.Params = {{"pFalhar", "True"}};
  RunResult r;
  try {
    RunReport(o, r);
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Falha pedida pelo teste");
  }
  ASSERT_EQ(r.Messages.size(), 1u);
  EXPECT_EQ(r.Messages[0].Text, "Antes da falha");
}

// A default that does not fit its type is the definition's fault.
TEST(ReportRun, BadDefaultIsADefinitionError) {
  auto def = ReadDefinitionFile(PluginDir() + "/krwHostTest.json");
  def.Params[0].Default = "muitas";
  EXPECT_THROW(krwtest::RunReport("krwHostTest", def), DefinitionError);
}

// The main query is opened before the run with its markers bound from the
// parameters, and its columns show in the layout.
TEST(ReportRun, MainQueryIsBoundFromTheParameters) {
  krwtest::OpenTestDatabase();
  auto def = ReadDefinitionFile(PluginDir() + "/krwHostTest.json");
  def.Queries.push_back({"Step_1", "select cast(:pLinhas as integer) * 2 as DOBRO, 'x' || cast(:pLinhas as varchar(10)) as X "
                                   "from RDB$DATABASE"});
  def.Sections[0].Objects[0].Text = "[DOBRO] [Step_1.X]";
  const RunResult r = krwtest::RunReport("krwHostTest", def, {{"pLinhas", "21"}});
  EXPECT_EQ(HeaderText(r.Document, "lbTitulo"), "42 x21");
}

}  // namespace
}  // namespace krwhost

namespace krwhost {
namespace {

// A selection parameter narrows the query through the filter marker; a text
// that is not a selection never reaches the SQL.
TEST(ReportRun, SelectionFiltersTakeThePlaceOfTheMarker) {
  krwtest::OpenTestDatabase();
  auto def = ReadDefinitionFile(PluginDir() + "/krwHostTest.json");
  krw::ParamDef selecao;
  selecao.Name = "pSelecao";
  def.Params.push_back(selecao);
  krw::QueryDef q;
  q.Name = "Step_1";
  q.Sql =
      "select count(*) as N from (select 1 as C from RDB$DATABASE union all select 2 from RDB$DATABASE "
      "union all select 3 from RDB$DATABASE union all select 4 from RDB$DATABASE) T where 1 = 1 /*FILTERS*/";
  q.Filters.push_back({"pSelecao", "T.C", 1});
  def.Queries.push_back(q);
  def.Sections[0].Objects[0].Text = "[N]";

  const struct {
    const char* selection;
    const char* count;
  } cases[] = {{"", "4"}, {"1;3..4", "3"}, {"2", "1"}};
  for (const auto& c : cases) {
    const RunResult r = krwtest::RunReport("krwHostTest", def, {{"pSelecao", c.selection}});
    EXPECT_EQ(HeaderText(r.Document, "lbTitulo"), c.count) << c.selection;
  }
  EXPECT_THROW(krwtest::RunReport("krwHostTest", def, {{"pSelecao", "1) or (1=1"}}), RunInputError);
}

}  // namespace
}  // namespace krwhost
