/*
 * Gives each test process its own database file, copied from a template that processes share
 * through the work directory. OpenTestDatabase obtains the template, copies it under the process
 * id and connects the process-wide connection to the copy, whose path is kept in one static
 * ProcessCopy. TestTransaction then works on that same connection, so OpenTestDatabase must come
 * first. At process exit the static's destructor disconnects and deletes the copy.
 */
#include "TestDatabase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "db/CriarBanco.h"
#include "db/Kdmconexao_u.h"
#include "db/Kutildb.h"

namespace krwtest {

namespace fs = std::filesystem;

namespace {

std::string ScriptDir() {
  const char* env = std::getenv("KRW_SOURCE_DIR");
  return std::string(env && *env ? env : KRW_TEST_SOURCE_DIR) + "/database";
}

std::string WorkDir() {
  std::string dir = std::string(KRW_TEST_BINARY_DIR) + "/testdb";
  fs::create_directories(dir);
  return dir;
}

// With no files the result is the minimum time, so an existing template would count as current.
fs::file_time_type Newest(const std::vector<std::string>& files) {
  auto t = fs::file_time_type::min();
  for (const auto& f : files) t = std::max(t, fs::last_write_time(f));
  return t;
}

// Builds the template unless one newer than its scripts exists. An exclusive
// file lock makes concurrent test processes wait for the one that builds.
std::string Template(TestData data) {
  const std::string dir = WorkDir();
  const std::string name = data == TestData::SampleData ? "template-sample.fdb" : "template-schema.fdb";
  const std::string path = dir + "/" + name;
  const std::vector<std::string> scripts = krw::db::ScriptsDoBanco(ScriptDir(), data == TestData::SampleData);

  int fd = ::open((path + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
  if (fd < 0) throw rtl::Exception("Não foi possível criar " + path + ".lock");
  ::flock(fd, LOCK_EX);
  // Releases the lock on every way out: the early return, the normal end and an exception from
  // CriarBanco.
  struct Unlock {
    int fd;
    ~Unlock() {
      ::flock(fd, LOCK_UN);
      ::close(fd);
    }
  } unlock{fd};

  // Checked only after the lock is requested, so a process that waited finds the finished template
  // and does not build it again.
  if (fs::exists(path) && fs::last_write_time(path) > Newest(scripts)) return path;
  // Built under a temporary name and renamed when complete, so an interrupted build never leaves a
  // partial file at the template's path.
  const std::string tmp = path + ".building." + std::to_string(::getpid());
  fs::remove(tmp);
  krw::db::CriarBanco(tmp, scripts);
  fs::rename(tmp, path);
  return path;
}

struct ProcessCopy {
  std::string Path;
  TestData Data = TestData::SchemaOnly;
  // Disconnects before deleting the file. Failures are swallowed because an exception must not
  // leave a destructor.
  ~ProcessCopy() {
    try {
      Kdmconexao_u::kDMConexao().Desconectar();
    } catch (...) {
    }
    std::error_code ec;
    if (!Path.empty()) fs::remove(Path, ec);
  }
};

ProcessCopy& Copy() {
  static ProcessCopy copy;
  return copy;
}

}  // namespace

std::string OpenTestDatabase(TestData data) {
  ProcessCopy& copy = Copy();
  auto& con = Kdmconexao_u::kDMConexao();
  // Asking for the other kind of data, or having lost the connection, discards the copy and makes
  // a fresh one.
  if (!copy.Path.empty() && copy.Data == data && con.Conectado()) return copy.Path;
  con.Desconectar();
  if (!copy.Path.empty()) fs::remove(copy.Path);
  const std::string tmpl = Template(data);
  copy.Path = WorkDir() + "/proc-" + std::to_string(::getpid()) + ".fdb";
  copy.Data = data;
  fs::copy_file(tmpl, copy.Path, fs::copy_options::overwrite_existing);
  Kdmconexao_u::TConfiguracaoConexao cfg;
  cfg.Database = copy.Path;
  con.Conectar(cfg);
  return copy.Path;
}

TestTransaction::TestTransaction() { Kdmconexao_u::kDMConexao().StartTransaction(); }

// A failed rollback is ignored, since throwing here during another exception's unwinding would end
// the process.
TestTransaction::~TestTransaction() {
  try {
    Kdmconexao_u::kDMConexao().RollBack();
  } catch (...) {
  }
}

void TestTransaction::Insert(std::string_view table,
                             std::initializer_list<std::pair<std::string_view, rtl::Variant>> values) {
  std::vector<std::string> cols;
  std::vector<rtl::Variant> row;
  for (const auto& [c, v] : values) {
    cols.emplace_back(c);
    row.push_back(v);
  }
  InsertRows(table, cols, {row});
}

// Columns {"A", "B"} on table T give "INSERT INTO T (A, B) VALUES (:A, :B)", executed once per
// row. Names go into the SQL text as they are while values are bound, so each row must follow the
// column order.
void TestTransaction::InsertRows(std::string_view table, const std::vector<std::string>& columns,
                                 const std::vector<std::vector<rtl::Variant>>& rows) {
  std::string sql = "INSERT INTO " + std::string(table) + " (";
  std::string marks;
  for (size_t i = 0; i < columns.size(); ++i) {
    sql += (i ? ", " : "") + columns[i];
    marks += (i ? ", :" : ":") + columns[i];
  }
  sql += ") VALUES (" + marks + ")";
  for (const auto& row : rows) Kutildb::ExecutarComando(sql, rtl::VarArrayOf(row));
}

void TestTransaction::Exec(std::string_view sql, const rtl::Variant& values) { Kutildb::ExecutarComando(sql, values); }

}  // namespace krwtest
