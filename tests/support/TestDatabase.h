#pragma once
// The test database. A template is built from the scripts of database/schema/
// (and, for tests that want it, database/sample/) once per build of the scripts, safely
// under ctest -j; each test process connects the process connection to its
// own copy, removed when the process ends. Tests insert the rows that show a
// behaviour inside a TestTransaction, which rolls them back.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/Variant.h"

namespace krwtest {

enum class TestData { SchemaOnly, SampleData };

// Connects kDMConexao to this process's copy of the template (built first if
// needed). Calling it again keeps the open connection when the same kind of
// data is asked for. Returns the copy's path.
std::string OpenTestDatabase(TestData data = TestData::SchemaOnly);

// A read-write transaction opened on construction and rolled back on
// destruction: whatever the test inserted disappears with it.
class TestTransaction {
 public:
  TestTransaction();
  ~TestTransaction();
  TestTransaction(const TestTransaction&) = delete;
  TestTransaction& operator=(const TestTransaction&) = delete;

  // INSERT INTO table (columns...) VALUES (bound values...).
  void Insert(std::string_view table, std::initializer_list<std::pair<std::string_view, rtl::Variant>> values);
  // Several rows of the same columns.
  void InsertRows(std::string_view table, const std::vector<std::string>& columns,
                  const std::vector<std::vector<rtl::Variant>>& rows);
  // Any statement with ":name" markers bound in order of first appearance.
  void Exec(std::string_view sql, const rtl::Variant& values = {});
};

}  // namespace krwtest
